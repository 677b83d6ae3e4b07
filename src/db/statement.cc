/*
 * Wraps one ODBC statement handle: it prepares SQL or runs it directly, binds input and output
 * parameters from Value, and turns results into ResultSet rows of text. Each bound position owns a
 * Buffer in buffers_, at index position minus one, and the driver reads or writes that storage
 * when the statement executes, so the buffers must outlive execute(). A call goes prepare or
 * run_directly, then bind_input/bind_output for each position, then execute, then fetch_all or
 * affected_rows. After that, finish_results drains any further results and output() reads OUT
 * values. Cells are fetched column by column with SQLGetData and converted to text_form.h's forms.
 */
#include "db/statement.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "db/database_error.h"
#include "db/text_form.h"

namespace db::odbc {
namespace {

// Size in bytes of each OUT buffer, terminator included; the driver may write at most 32767
// characters of an OUT value.
constexpr SQLLEN kOutputTextCapacity = 32768;
// Input text longer than this many bytes is described to the driver as SQL_LONGVARCHAR, and
// shorter text as SQL_VARCHAR.
constexpr std::size_t kLongTextThreshold = 4000;

ColumnKind kind_of(SQLSMALLINT sql_type, SQLSMALLINT scale) {
  switch (sql_type) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_BIT: return ColumnKind::Integer;
    case SQL_DECIMAL:
    // An exact type with no decimal places counts as an integer: NUMERIC(10,0) is Integer, while
    // NUMERIC(10,2) is Decimal.
    case SQL_NUMERIC: return scale == 0 ? ColumnKind::Integer : ColumnKind::Decimal;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: return ColumnKind::Float;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATETIME:
    case SQL_TIMESTAMP: return ColumnKind::DateTime;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return ColumnKind::Binary;
    // Character types and any type the driver reports that is not listed here are read as text.
    default: return ColumnKind::Text;
  }
}

DateTimeParts parts_of(const SQL_TIMESTAMP_STRUCT& ts) {
  // The fraction field is dropped, so values carry whole seconds only.
  return {ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second};
}

// Reads a character or binary cell in chunks so no length limit applies.
std::optional<std::string> read_bytes(const Handle& stmt, SQLUSMALLINT column, SQLSMALLINT c_type) {
  std::string value;
  char chunk[8192];
  // For SQL_C_CHAR the driver writes a terminating NUL into every chunk, so a full chunk holds
  // only 8191 bytes of data; binary chunks use all 8192.
  const SQLLEN usable = c_type == SQL_C_CHAR ? sizeof chunk - 1 : sizeof chunk;
  for (;;) {
    SQLLEN indicator = 0;
    SQLRETURN rc = SQLGetData(stmt.get(), column, c_type, chunk, sizeof chunk, &indicator);
    // SQL_NO_DATA means nothing of this column remains, and the loop stops with what it has
    // gathered.
    if (rc == SQL_NO_DATA) break;
    check(rc, stmt);
    if (indicator == SQL_NULL_DATA) return std::nullopt;
    // The indicator gives the bytes still remaining. For a 20000-character text it reads 20000, so
    // 8191 bytes are appended; next 11809, so another 8191; then 3618, which fits, so those bytes
    // are appended and the loop ends.
    bool truncated = indicator == SQL_NO_TOTAL || indicator > usable;
    value.append(chunk, truncated ? usable : indicator);
    if (!truncated) break;
  }
  return value;
}

std::optional<std::string> read_cell(const Handle& stmt, SQLUSMALLINT column, ColumnKind kind) {
  switch (kind) {
    // Dates are read into a timestamp struct rather than as driver text, so their form does not
    // depend on session settings.
    case ColumnKind::DateTime: {
      SQL_TIMESTAMP_STRUCT ts{};
      SQLLEN indicator = 0;
      check(SQLGetData(stmt.get(), column, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &indicator), stmt);
      if (indicator == SQL_NULL_DATA) return std::nullopt;
      return date_time_text(parts_of(ts));
    }
    case ColumnKind::Integer:
    case ColumnKind::Decimal:
    case ColumnKind::Float: {
      // Numbers are fetched as the driver's text and then normalised by decimal_text.
      auto raw = read_bytes(stmt, column, SQL_C_CHAR);
      if (!raw) return std::nullopt;
      return decimal_text(*raw);
    }
    case ColumnKind::Binary: return read_bytes(stmt, column, SQL_C_BINARY);
    case ColumnKind::Text: break;
  }
  return read_bytes(stmt, column, SQL_C_CHAR);
}

// Dates leave procedures as text in ODBC's canonical "yyyy-mm-dd hh:mm:ss"
// form (drivers differ in whether they honour a timestamp buffer for OUT
// parameters, but all of them can write this text).
DateTimeParts parse_canonical_timestamp(const char* text) {
  DateTimeParts parts;
  int fields = std::sscanf(text, "%d-%d-%d %d:%d:%d", &parts.year, &parts.month, &parts.day,
                           &parts.hour, &parts.minute, &parts.second);
  // Fewer than three fields read means not even a date was found; with exactly three, the time
  // fields keep DateTimeParts' defaults.
  if (fields < 3) throw DatabaseError(std::string("Data inválida devolvida pelo banco: ") + text);
  return parts;
}

}  // namespace

// Allocates the statement handle under the given connection; Handle throws DatabaseError when
// allocation fails.
Statement::Statement(SQLHDBC connection) : handle_(SQL_HANDLE_STMT, connection) {}

void Statement::prepare(std::string_view sql) {
  check(SQLPrepare(handle_.get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.data())),
                   static_cast<SQLINTEGER>(sql.size())),
        handle_);
}

Statement::Buffer& Statement::buffer_at(SQLUSMALLINT position) {
  // Positions count from 1, and the vector grows to the highest position bound so far, so binding
  // position 3 first also creates empty buffers for 1 and 2.
  if (buffers_.size() < position) buffers_.resize(position);
  return buffers_[position - 1];
}

void Statement::bind_input(SQLUSMALLINT position, const Value& value) {
  Buffer& buffer = buffer_at(position);
  switch (value.kind()) {
    case Value::Kind::Number: return bind_number(position, buffer, value.text());
    case Value::Kind::DateTime: return bind_date_time(position, buffer, value.date_time());
    case Value::Kind::Text:
    case Value::Kind::Null: break;
  }
  // Text and NULL share the same path; for NULL the indicator becomes SQL_NULL_DATA, so the text
  // bytes are ignored.
  bind_text(position, buffer, value.text(), value.is_null());
}

void Statement::bind_text(SQLUSMALLINT position, Buffer& buffer, const std::string& text,
                          bool null) {
  // The text is copied into the buffer because the driver reads it only at execute time, after the
  // caller's string may be gone.
  buffer.bytes = text;
  buffer.indicator = null ? SQL_NULL_DATA : static_cast<SQLLEN>(buffer.bytes.size());
  SQLSMALLINT sql_type = buffer.bytes.size() > kLongTextThreshold ? SQL_LONGVARCHAR : SQL_VARCHAR;
  // An empty text still declares a column size of 1.
  SQLULEN column_size = std::max<SQLULEN>(buffer.bytes.size(), 1);
  check(SQLBindParameter(handle_.get(), position, SQL_PARAM_INPUT, SQL_C_CHAR, sql_type,
                         column_size, 0, buffer.bytes.data(),
                         static_cast<SQLLEN>(buffer.bytes.size()), &buffer.indicator),
        handle_);
}

// `number` is a Value's plain form ("-12", "2.5"). Whole numbers that fit go
// as 64-bit integers and keep every digit; longer whole numbers go as digit
// text, which needs no decimal separator and so reads the same under any
// session language; numbers with decimals go as doubles, exact to 15
// significant digits.
void Statement::bind_number(SQLUSMALLINT position, Buffer& buffer, const std::string& number) {
  const char* first = number.data();
  const char* last = first + number.size();
  buffer.indicator = 0;
  if (number.find('.') == std::string::npos) {
    auto [end, error] = std::from_chars(first, last, buffer.integer);
    // The whole text must parse: "-12" binds as a BIGINT, while "12345678901234567890" overflows
    // int64 and falls through to digit text bound as SQL_DECIMAL.
    if (error == std::errc() && end == last) {
      check(SQLBindParameter(handle_.get(), position, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0,
                             0, &buffer.integer, 0, &buffer.indicator),
            handle_);
      return;
    }
    buffer.bytes = number;
    buffer.indicator = static_cast<SQLLEN>(buffer.bytes.size());
    check(SQLBindParameter(handle_.get(), position, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_DECIMAL,
                           buffer.bytes.size(), 0, buffer.bytes.data(), buffer.indicator,
                           &buffer.indicator),
          handle_);
    return;
  }
  // std::from_chars ignores the locale, so "2.5" parses the same way under any language setting.
  auto [end, error] = std::from_chars(first, last, buffer.real);
  if (error != std::errc() || end != last) {
    // Text with anything left after the number, such as "1.2.3", is refused here, before anything
    // is bound.
    throw InvalidSqlValue("Valor inválido para número decimal: '" + number + "'");
  }
  check(SQLBindParameter(handle_.get(), position, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                         &buffer.real, 0, &buffer.indicator),
        handle_);
}

void Statement::bind_date_time(SQLUSMALLINT position, Buffer& buffer, const DateTimeParts& parts) {
  buffer.timestamp.year = static_cast<SQLSMALLINT>(parts.year);
  buffer.timestamp.month = static_cast<SQLUSMALLINT>(parts.month);
  buffer.timestamp.day = static_cast<SQLUSMALLINT>(parts.day);
  buffer.timestamp.hour = static_cast<SQLUSMALLINT>(parts.hour);
  buffer.timestamp.minute = static_cast<SQLUSMALLINT>(parts.minute);
  buffer.timestamp.second = static_cast<SQLUSMALLINT>(parts.second);
  // The fraction is always zero; 19 below is the character count of the form written beside it.
  buffer.timestamp.fraction = 0;
  buffer.indicator = 0;
  constexpr SQLULEN kTimestampDigits = 19;  // "yyyy-mm-dd hh:mm:ss"
  check(SQLBindParameter(handle_.get(), position, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP,
                         SQL_TYPE_TIMESTAMP, kTimestampDigits, 0, &buffer.timestamp,
                         sizeof buffer.timestamp, &buffer.indicator),
        handle_);
}

void Statement::bind_output(SQLUSMALLINT position, const Value& value, bool also_input,
                            OutputKind kind) {
  Buffer& buffer = buffer_at(position);
  buffer.output = true;
  buffer.kind = kind;
  SQLSMALLINT direction = also_input ? SQL_PARAM_INPUT_OUTPUT : SQL_PARAM_OUTPUT;
  // The buffer is filled to full capacity with NULs, and the driver writes the OUT value into it
  // after execution.
  buffer.bytes.assign(static_cast<std::size_t>(kOutputTextCapacity), '\0');
  if (also_input && !value.is_null()) {
    // An IN OUT value is cut to capacity minus one so that a NUL remains; a NULL input and a pure
    // OUT both start as SQL_NULL_DATA.
    std::size_t length = std::min(value.text().size(), buffer.bytes.size() - 1);
    std::copy_n(value.text().data(), length, buffer.bytes.data());
    buffer.indicator = static_cast<SQLLEN>(length);
  } else {
    buffer.indicator = SQL_NULL_DATA;
  }
  // Dates are declared as timestamps to the database but received as C text; output() then parses
  // that text with parse_canonical_timestamp.
  SQLSMALLINT sql_type = kind == OutputKind::DateTime ? SQL_TYPE_TIMESTAMP : SQL_VARCHAR;
  check(SQLBindParameter(handle_.get(), position, direction, SQL_C_CHAR, sql_type,
                         kOutputTextCapacity - 1, 0, buffer.bytes.data(), kOutputTextCapacity,
                         &buffer.indicator),
        handle_);
}

// Only stores the text; execute() then uses SQLExecDirect instead of the prepared statement, and
// an empty text falls back to SQLExecute.
void Statement::run_directly(std::string_view sql) { direct_sql_ = sql; }

void Statement::execute() {
  if (direct_sql_.empty()) {
    check(SQLExecute(handle_.get()), handle_);
    return;
  }
  check(SQLExecDirect(handle_.get(), reinterpret_cast<SQLCHAR*>(direct_sql_.data()),
                      static_cast<SQLINTEGER>(direct_sql_.size())),
        handle_);
}

ResultSet Statement::fetch_all() {
  SQLSMALLINT column_count = 0;
  check(SQLNumResultCols(handle_.get(), &column_count), handle_);
  std::vector<Column> columns;
  columns.reserve(column_count);
  for (SQLUSMALLINT i = 1; i <= column_count; ++i) {
    // The driver cuts a longer column name to fit these 256 bytes.
    SQLCHAR name[256] = {0};
    SQLSMALLINT name_length = 0, sql_type = 0, scale = 0, nullable = 0;
    SQLULEN size = 0;
    check(SQLDescribeCol(handle_.get(), i, name, sizeof name, &name_length, &sql_type, &size,
                         &scale, &nullable),
          handle_);
    // Only SQL_NO_NULLS marks a column as not nullable; SQL_NULLABLE_UNKNOWN counts as nullable.
    columns.push_back({reinterpret_cast<const char*>(name), kind_of(sql_type, scale),
                       static_cast<int>(size), scale, nullable != SQL_NO_NULLS});
  }
  std::vector<Row> rows;
  // A statement without a result set, such as an UPDATE, has zero columns, so it returns an empty
  // result without calling SQLFetch.
  if (column_count == 0) return ResultSet(std::move(columns), std::move(rows));
  for (;;) {
    SQLRETURN rc = SQLFetch(handle_.get());
    if (rc == SQL_NO_DATA) break;
    check(rc, handle_);
    std::vector<std::string> values(columns.size());
    std::vector<bool> nulls(columns.size());
    // Columns are read in ascending order, the order ODBC drivers accept for SQLGetData by
    // default.
    for (SQLUSMALLINT i = 0; i < columns.size(); ++i) {
      auto cell = read_cell(handle_, i + 1, columns[i].kind);
      // A NULL cell keeps "" as its text and is flagged in nulls.
      nulls[i] = !cell.has_value();
      if (cell) values[i] = std::move(*cell);
    }
    rows.emplace_back(std::move(values), std::move(nulls));
  }
  return ResultSet(std::move(columns), std::move(rows));
}

std::int64_t Statement::affected_rows() {
  SQLLEN count = 0;
  check(SQLRowCount(handle_.get(), &count), handle_);
  // By ODBC rules the driver reports -1 when it cannot tell the count.
  return count;
}

// Calls SQLMoreResults until SQL_NO_DATA; by ODBC rules, OUT parameter values are only guaranteed
// once every result has been processed.
void Statement::finish_results() {
  for (;;) {
    SQLRETURN rc = SQLMoreResults(handle_.get());
    if (rc == SQL_NO_DATA) break;
    check(rc, handle_);
  }
}

std::optional<std::string> Statement::output(SQLUSMALLINT position) const {
  // A position that was never bound throws std::out_of_range, while a position bound only as input
  // reads as NULL.
  const Buffer& buffer = buffers_.at(position - 1);
  if (!buffer.output || buffer.indicator == SQL_NULL_DATA) return std::nullopt;
  // MariaDB Connector/ODBC reports a NULL OUT value as an empty text of
  // length 0; no number or date is spelled that way, so it is NULL.
  if (buffer.kind != OutputKind::Text && (buffer.indicator == 0 || buffer.bytes[0] == '\0'))
    return std::nullopt;
  switch (buffer.kind) {
    case OutputKind::DateTime:
      return date_time_text(parse_canonical_timestamp(buffer.bytes.c_str()));
    case OutputKind::Number: return decimal_text(buffer.bytes.c_str());
    case OutputKind::Text: break;
  }
  // With SQL_NO_TOTAL the length comes from the NUL terminator; otherwise the reported length is
  // clipped to capacity minus one, so only bytes the buffer holds are returned.
  std::size_t length = buffer.indicator == SQL_NO_TOTAL
                           ? std::char_traits<char>::length(buffer.bytes.c_str())
                           : std::min<std::size_t>(buffer.indicator, buffer.bytes.size() - 1);
  return buffer.bytes.substr(0, length);
}

}  // namespace db::odbc
