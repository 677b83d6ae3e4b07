#pragma once

#include <string_view>

namespace dataset {

// The column types a dataset can carry, named after the identifiers the
// storage stream writes for them ("dtInt32", "dtWideString", ...). Only the
// types a query result needs are offered.
enum class DataType {
  kBoolean,        // dtBoolean: two bytes, FF FF or 00 00
  kInt16,          // dtInt16
  kInt32,          // dtInt32
  kInt64,          // dtInt64
  kDouble,         // dtDouble: IEEE double
  kFmtBcd,         // dtFmtBCD: packed decimal digits; Precision and Scale
  kDate,           // dtDate: day number, 0001-01-01 is day 1
  kTime,           // dtTime: milliseconds since midnight
  kDateTime,       // dtDateTime: milliseconds since day 0 of the calendar
  kDateTimeStamp,  // dtDateTimeStamp: year, month, ... and milliseconds as separate fields
  kAnsiString,     // dtAnsiString: Windows-1252 bytes; Size in characters
  kWideString,     // dtWideString: UTF-16LE; Size in characters
  kMemo,           // dtMemo: long Windows-1252 text
  kWideMemo,       // dtWideMemo: long UTF-16LE text
  kByteString,     // dtByteString: bytes; Size in bytes
  kBlob,           // dtBlob: long bytes
};

// The identifier written for `type` ("dtWideString").
std::string_view identifier(DataType type);

// Values of these types are written after all the others in each row.
bool is_late(DataType type);

// Types held out of the row (memo and blob): their columns carry BlobData.
bool is_blob(DataType type);

// Types whose columns must declare a Size that no value exceeds.
bool needs_size(DataType type);

}  // namespace dataset
