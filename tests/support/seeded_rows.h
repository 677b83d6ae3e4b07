#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "db/connection.h"
#include "support/standin.h"

namespace test_support {

// Test rows of one domain in the key range the test owns (the catalogue tests
// use codes 9902xx and 9903xx, and so on; each test file its own range). The
// cleaning statements remove everything in that range: they run first, so
// that what an aborted run left behind goes, then the seeding statements, and
// the cleaning again when the object goes. Its own connection, in automatic
// commit.
class SeededRows {
 public:
  SeededRows(std::vector<std::string> seed, std::vector<std::string> clean)
      : clean_(std::move(clean)) {
    run(clean_);
    run(seed);
  }
  ~SeededRows() {
    try {
      run(clean_);
    } catch (...) {
      // A failed clean-up must not hide the test's own failure.
    }
  }
  SeededRows(const SeededRows&) = delete;
  SeededRows& operator=(const SeededRows&) = delete;

  db::Connection& connection() { return connection_; }

 private:
  void run(const std::vector<std::string>& statements) {
    for (const std::string& sql : statements) connection_.execute(sql);
  }

  db::Connection connection_{standin_settings()};
  std::vector<std::string> clean_;
};

// Rows of the sample table EXEMPLO_MOVIMENTO that carry one test's own
// description, for tests of transactions: inserted on any connection, counted
// and removed on the helper's own.
class ExampleMovements {
 public:
  ExampleMovements()
      : tag_("movimento-" +
             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())),
        rows_({}, {"DELETE FROM EXEMPLO_MOVIMENTO WHERE DS_MOVIMENTO = '" + tag_ + "'"}) {}

  void insert(db::Connection& connection) const {
    connection.execute(
        "INSERT INTO EXEMPLO_MOVIMENTO (CD_MOVIMENTO, DS_MOVIMENTO) VALUES (SEQ_EXEMPLO.NEXTVAL, "
        "?)",
        {tag_});
  }
  long count() {
    return std::stol(
        rows_.connection()
            .query("SELECT COUNT(*) QTD FROM EXEMPLO_MOVIMENTO WHERE DS_MOVIMENTO = ?", {tag_})
            .text(0, "QTD"));
  }
  void remove() {
    rows_.connection().execute("DELETE FROM EXEMPLO_MOVIMENTO WHERE DS_MOVIMENTO = ?", {tag_});
  }

 private:
  std::string tag_;
  SeededRows rows_;
};

}  // namespace test_support
