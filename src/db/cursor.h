#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/column_description.h"

namespace db {

namespace odbc {
class Statement;
}

struct CursorOptions {
  // The database stops the statement after this long (whole seconds; zero
  // means no limit).
  std::chrono::seconds time_limit{0};
};

// A date, time or timestamp value as the database holds it.
struct Timestamp {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::uint32_t nanosecond = 0;
};

// The rows of a running query, read one at a time with their values typed,
// for results too large to fetch at once. Made by Connection::open_cursor().
// REQUIRES: the connection outlives the cursor and runs nothing else while it
// is open. Every failure is a DatabaseError.
class Cursor {
 public:
  Cursor(Cursor&&) noexcept;
  Cursor& operator=(Cursor&&) noexcept;
  ~Cursor();

  const std::vector<ColumnDescription>& columns() const { return columns_; }

  // Reads the next row; false when there is none left.
  bool next();

  // Values of the current row, by 0-based column. Each column is read in the
  // form its type gives: integer() for Bit to BigInt; real() for Float;
  // moment() for Date, Time and Timestamp; text() for the rest: Decimal as a
  // plain decimal with a comma ("-1234,5"), Text, LongText and Other as UTF-8,
  // Binary and LongBinary as the bytes.
  bool is_null(std::size_t column) const { return values_.at(column).null; }
  std::int64_t integer(std::size_t column) const { return values_.at(column).integer; }
  double real(std::size_t column) const { return values_.at(column).real; }
  const std::string& text(std::size_t column) const { return values_.at(column).text; }
  const Timestamp& moment(std::size_t column) const { return values_.at(column).moment; }

 private:
  friend class Connection;
  // Runs `statement` (prepared, parameters bound); `on_connection_lost` is
  // told when a failure means the link is gone.
  Cursor(std::unique_ptr<odbc::Statement> statement, const CursorOptions& options,
         std::function<void()> on_connection_lost);

  struct Value {
    bool null = true;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
    Timestamp moment;
  };
  void describe_columns();
  void read_value(std::size_t column);

  std::unique_ptr<odbc::Statement> statement_;
  std::function<void()> on_connection_lost_;
  std::vector<ColumnDescription> columns_;
  std::vector<Value> values_;
};

}  // namespace db
