/*
 * Executes a bound statement and hands its rows over one at a time, each column read typed. The
 * constructor sets the optional query timeout, executes the statement and describes the result
 * columns, mapping each ODBC type code to an SqlType. next() fetches a row and reads every column
 * with SQLGetData into one reused Value per column, choosing the C type by SqlType. A lost link
 * found while fetching is reported through the callback given at construction, before the error is
 * rethrown.
 */
#include "db/cursor.h"

#include <algorithm>

#include "db/database_error.h"
#include "db/statement.h"
#include "db/text_form.h"

namespace db {
namespace {

// Any code not listed maps to Other, which is later read as text.
SqlType sql_type_of(SQLSMALLINT code) {
  switch (code) {
    case SQL_BIT: return SqlType::Bit;
    case SQL_TINYINT: return SqlType::TinyInt;
    case SQL_SMALLINT: return SqlType::SmallInt;
    case SQL_INTEGER: return SqlType::Integer;
    case SQL_BIGINT: return SqlType::BigInt;
    case SQL_DECIMAL:
    case SQL_NUMERIC: return SqlType::Decimal;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: return SqlType::Float;
    case SQL_TYPE_DATE:
    case SQL_DATE: return SqlType::Date;
    case SQL_TYPE_TIME:
    case SQL_TIME: return SqlType::Time;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: return SqlType::Timestamp;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR: return SqlType::Text;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR: return SqlType::LongText;
    case SQL_BINARY:
    case SQL_VARBINARY: return SqlType::Binary;
    case SQL_LONGVARBINARY: return SqlType::LongBinary;
    default: return SqlType::Other;
  }
}

// Reads a character or binary value whole into `out`, whose capacity is
// reused from row to row; false for NULL.
bool read_whole(const odbc::Handle& stmt, SQLUSMALLINT column, SQLSMALLINT c_type,
                std::string& out) {
  // Character data needs room for a terminator that SQLGetData writes; binary data does not.
  // Example: with capacity 0 and a 600-character value, the first piece is 256, and the indicator
  // says 600, so 256 are kept and the next piece is 344. The second call reports 344 remaining,
  // which fits, and the string ends at 600.
  const std::size_t terminator = c_type == SQL_C_CHAR ? 1 : 0;
  // The first piece fills the capacity already there (and no more, or every
  // row would grow the string again: its capacity doubles on each resize
  // past it).
  std::size_t piece = std::max<std::size_t>(out.capacity(), 256 + terminator) - terminator;
  // clear() keeps the capacity, which the next row's first piece reuses.
  out.clear();
  for (;;) {
    const std::size_t at = out.size();
    out.resize(at + piece + terminator);
    SQLLEN indicator = 0;
    SQLRETURN rc = SQLGetData(stmt.get(), column, c_type, out.data() + at,
                              static_cast<SQLLEN>(piece + terminator), &indicator);
    // SQL_NO_DATA on a later call means the previous piece was the last, so only what arrived
    // before is kept.
    if (rc == SQL_NO_DATA) {
      out.resize(at);
      return true;
    }
    odbc::check(rc, stmt);
    if (indicator == SQL_NULL_DATA) {
      out.clear();
      return false;
    }
    if (indicator != SQL_NO_TOTAL && static_cast<std::size_t>(indicator) <= piece) {
      out.resize(at + static_cast<std::size_t>(indicator));
      return true;
    }
    // Truncated: `piece` bytes arrived; the indicator told what was left.
    out.resize(at + piece);
    // When the driver cannot tell the remaining length, each further piece is twice the last.
    piece = indicator == SQL_NO_TOTAL ? piece * 2 : static_cast<std::size_t>(indicator) - piece;
  }
}

// Suited to fixed-size C types, where the buffer length passed is just the size of out.
template <typename T>
bool read_fixed(const odbc::Handle& stmt, SQLUSMALLINT column, SQLSMALLINT c_type, T& out) {
  SQLLEN indicator = 0;
  odbc::check(SQLGetData(stmt.get(), column, c_type, &out, sizeof out, &indicator), stmt);
  return indicator != SQL_NULL_DATA;
}

// ODBC's fraction field counts billionths of a second, and it is copied unchanged.
Timestamp timestamp_of(const SQL_TIMESTAMP_STRUCT& ts) {
  return {ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second, ts.fraction};
}

}  // namespace

Cursor::Cursor(std::unique_ptr<odbc::Statement> statement, const CursorOptions& options,
               std::function<void()> on_connection_lost)
    : statement_(std::move(statement)), on_connection_lost_(std::move(on_connection_lost)) {
  const odbc::Handle& stmt = statement_->handle();
  // The limit is in seconds, and zero or less leaves the statement without a timeout. It must be
  // set before execute().
  if (options.time_limit.count() > 0) {
    odbc::check(
        SQLSetStmtAttr(
            stmt.get(), SQL_ATTR_QUERY_TIMEOUT,
            reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(options.time_limit.count())), 0),
        stmt);
  }
  statement_->execute();
  describe_columns();
}

Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;
Cursor::~Cursor() = default;

void Cursor::describe_columns() {
  const odbc::Handle& stmt = statement_->handle();
  SQLSMALLINT count = 0;
  // Names longer than the 256-byte buffer are truncated by the driver. Unknown nullability counts
  // as nullable; only SQL_NO_NULLS gives false.
  odbc::check(SQLNumResultCols(stmt.get(), &count), stmt);
  columns_.reserve(count);
  for (SQLUSMALLINT i = 1; i <= count; ++i) {
    SQLCHAR name[256] = {0};
    SQLSMALLINT name_length = 0, code = 0, scale = 0, nullable = 0;
    SQLULEN size = 0;
    odbc::check(SQLDescribeCol(stmt.get(), i, name, sizeof name, &name_length, &code, &size, &scale,
                               &nullable),
                stmt);
    columns_.push_back({reinterpret_cast<const char*>(name), sql_type_of(code),
                        static_cast<std::size_t>(size), scale, nullable != SQL_NO_NULLS});
  }
  // One Value per column, reused on every row.
  values_.resize(columns_.size());
}

bool Cursor::next() {
  // A statement that produced no result columns has no rows, so nothing is fetched.
  if (columns_.empty()) return false;
  try {
    SQLRETURN rc = SQLFetch(statement_->handle().get());
    if (rc == SQL_NO_DATA) return false;
    odbc::check(rc, statement_->handle());
    // Columns are read in ascending order, as SQLGetData requires unless a driver allows any
    // order.
    for (std::size_t i = 0; i < columns_.size(); ++i) read_value(i);
    return true;
  } catch (const DatabaseError& error) {
    if (error.connection_lost() && on_connection_lost_) on_connection_lost_();
    throw;
  }
}

void Cursor::read_value(std::size_t index) {
  const odbc::Handle& stmt = statement_->handle();
  const auto column = static_cast<SQLUSMALLINT>(index + 1);
  // Only the field matching the column's type is written. For date types on NULL, moment still
  // takes the zeroed struct.
  Value& value = values_[index];
  switch (columns_[index].type) {
    case SqlType::Bit:
    case SqlType::TinyInt:
    case SqlType::SmallInt:
    case SqlType::Integer:
    case SqlType::BigInt:
      // All integer kinds, bits included, are read as signed 64-bit.
      value.null = !read_fixed(stmt, column, SQL_C_SBIGINT, value.integer);
      return;
    case SqlType::Float: value.null = !read_fixed(stmt, column, SQL_C_DOUBLE, value.real); return;
    case SqlType::Date:
    case SqlType::Time:
    case SqlType::Timestamp: {
      SQL_TIMESTAMP_STRUCT ts{};
      value.null = !read_fixed(stmt, column, SQL_C_TYPE_TIMESTAMP, ts);
      value.moment = timestamp_of(ts);
      return;
    }
    case SqlType::Decimal:
      // Exact numbers are read as text, so no precision is lost, and only a non-NULL value is
      // passed through decimal_text().
      value.null = !read_whole(stmt, column, SQL_C_CHAR, value.text);
      if (!value.null) value.text = decimal_text(value.text);
      return;
    case SqlType::Binary:
    case SqlType::LongBinary:
      // Raw bytes go into the text field; no terminator is counted for binary.
      value.null = !read_whole(stmt, column, SQL_C_BINARY, value.text);
      return;
    case SqlType::Text:
    case SqlType::LongText:
    case SqlType::Other: value.null = !read_whole(stmt, column, SQL_C_CHAR, value.text); return;
  }
}

}  // namespace db
