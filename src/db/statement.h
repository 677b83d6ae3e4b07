#pragma once

// Internal to db/: one ODBC statement with its bound parameters, either
// prepared then executed (run many times) or executed directly (run once).

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/odbc_handle.h"
#include "db/parameters.h"
#include "db/result_set.h"

namespace db::odbc {

// How an output parameter is read back.
enum class OutputKind { Text, Number, DateTime };

class Statement {
 public:
  explicit Statement(SQLHDBC connection);

  void prepare(std::string_view sql);
  // Parameters are 1-based, as in ODBC. Buffers live as long as the statement.
  // An input is bound with its value's kind: texts as text, numbers as
  // integers or doubles, dates as timestamps, NULL as a NULL text.
  void bind_input(SQLUSMALLINT position, const Value& value);
  // An output comes back as text; an IN OUT value goes in as its text form.
  void bind_output(SQLUSMALLINT position, const Value& value, bool also_input, OutputKind kind);
  // Keeps `sql` to be sent as it is by execute(), unprepared: a statement run
  // once costs one exchange with the database that way, where prepare() then
  // execute() costs two.
  void run_directly(std::string_view sql);
  // Runs the prepared statement, or sends the text given to run_directly().
  void execute();

  // Reads every row of the current result set in text form.
  ResultSet fetch_all();
  // Rows changed by an INSERT, UPDATE or DELETE.
  std::int64_t affected_rows();
  // Consumes any further result sets; output parameters are readable after it.
  void finish_results();
  // An output parameter in text form; nullopt for NULL.
  std::optional<std::string> output(SQLUSMALLINT position) const;

  // The ODBC statement, for readers that fetch row by row (cursor.h).
  const Handle& handle() const { return handle_; }

 private:
  struct Buffer {
    std::string bytes;
    SQLBIGINT integer = 0;
    double real = 0;
    SQL_TIMESTAMP_STRUCT timestamp{};
    SQLLEN indicator = 0;
    OutputKind kind = OutputKind::Text;
    bool output = false;
  };
  Buffer& buffer_at(SQLUSMALLINT position);
  void bind_text(SQLUSMALLINT position, Buffer& buffer, const std::string& text, bool null);
  void bind_number(SQLUSMALLINT position, Buffer& buffer, const std::string& number);
  void bind_date_time(SQLUSMALLINT position, Buffer& buffer, const DateTimeParts& parts);

  Handle handle_;
  std::string direct_sql_;      // empty when prepared
  std::deque<Buffer> buffers_;  // deque: addresses stay put while growing
};

}  // namespace db::odbc
