#pragma once

#include <cstddef>
#include <string>

namespace db {

// The kinds of column types the database reports, as far as reading their
// values typed matters (the ODBC SQL types grouped).
enum class SqlType {
  Bit,
  TinyInt,
  SmallInt,
  Integer,
  BigInt,
  Decimal,  // exact numbers: Oracle NUMBER, DECIMAL, NUMERIC
  Float,    // approximate numbers: REAL, FLOAT, DOUBLE
  Date,
  Time,
  Timestamp,   // Oracle DATE and TIMESTAMP; the stand-in's DATETIME
  Text,        // CHAR, VARCHAR2 and their national forms
  LongText,    // CLOB, TEXT
  Binary,      // RAW, VARBINARY
  LongBinary,  // BLOB
  Other,       // anything else; read as text
};

// A result column as the driver describes it (SQLDescribeCol).
struct ColumnDescription {
  std::string name;
  SqlType type = SqlType::Text;
  std::size_t size = 0;  // characters of a text, digits of a number, bytes of a binary; 0 unknown
  int scale = 0;         // decimal places of an exact number; fraction digits of a timestamp
  bool nullable = true;  // false only when the database says NOT NULL
};

}  // namespace db
