#pragma once

#include <string>
#include <vector>

#include "db/connection.h"
#include "support/standin.h"

namespace test_support {

// Rows a test keeps in the stand-in under keys of its own: `deletes` run
// first (clearing what an interrupted run left behind), then `inserts`; the
// deletes run again when the object goes. Each statement commits on its own.
class SeededRows {
 public:
  SeededRows(std::vector<std::string> inserts, std::vector<std::string> deletes)
      : deletes_(std::move(deletes)) {
    remove();
    for (const std::string& sql : inserts) db_.execute(sql);
  }
  ~SeededRows() {
    try {
      remove();
    } catch (...) {
      // A test that could not clean up leaves rows that the next run deletes first.
    }
  }
  SeededRows(const SeededRows&) = delete;
  SeededRows& operator=(const SeededRows&) = delete;

  db::Connection& connection() { return db_; }

 private:
  void remove() {
    for (const std::string& sql : deletes_) db_.execute(sql);
  }

  db::Connection db_{standin_settings()};
  std::vector<std::string> deletes_;
};

}  // namespace test_support
