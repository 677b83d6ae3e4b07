#pragma once

#include <cstdint>
#include <string>

namespace dataset {

// A calendar value; which fields count depends on the column type (a kDate
// ignores the time, a kTime ignores the date).
struct Moment {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// One value of a row. The column's DataType says which member holds it:
//   kBoolean (0 or 1), kInt16, kInt32, kInt64   integer
//   kDouble                                     real
//   kFmtBcd                                     text: a plain decimal, "-1234.5" or "-1234,5"
//   kAnsiString, kWideString, kMemo, kWideMemo  text: UTF-8
//   kByteString, kBlob                          text: the bytes
//   kDate, kTime, kDateTime, kDateTimeStamp     moment
// A cursor refills the same cells row after row, so texts keep their capacity.
struct Cell {
  bool null = true;
  std::int64_t integer = 0;
  double real = 0;
  std::string text;
  Moment moment;
};

}  // namespace dataset
