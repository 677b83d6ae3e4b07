/*
 * Appends one non-NULL cell in its column type's storage encoding. Integers of narrow types are
 * range-checked, dates and times go through calendar helpers, and texts and bytes are
 * length-prefixed. Text and size checks go through append_counted. BCD and calendar errors pass
 * through naming_column so that the message names the column.
 */
#include "dataset/value_encoding.h"

#include <limits>

#include "dataset/bcd.h"
#include "dataset/calendar.h"
#include "dataset/dataset_error.h"
#include "dataset/little_endian.h"
#include "dataset/text_encoding.h"

namespace dataset {
namespace {

// A text or byte value: uint32 byte length, then the bytes. `encode` appends
// the bytes and returns their length in the unit the column's Size counts.
template <typename Encode>
void append_counted(std::string& out, const Column& column, Encode&& encode) {
  // The byte length is known only after encoding, so a zero placeholder is patched at the end.
  const std::size_t length_at = out.size();
  append_uint32(out, 0);
  const std::size_t start = out.size();
  const std::size_t units = encode();
  // The check uses the unit count `encode` returns, but the stored length is in bytes. A wide
  // "Ação" is checked as 4 against Size and stored as 8 bytes.
  if (needs_size(column.type) && units > static_cast<std::size_t>(column.size)) {
    throw DatasetError("Valor com " + std::to_string(units) + " caracteres na coluna " +
                       column.name + ", declarada com " + std::to_string(column.size));
  }
  store_uint32_at(out, length_at, static_cast<std::uint32_t>(out.size() - start));
}

// Runs `work`, adding the column's name to a DatasetError it raises.
template <typename Work>
void naming_column(const Column& column, Work&& work) {
  // Only DatasetError is rewrapped; any other exception passes through unchanged.
  try {
    work();
  } catch (const DatasetError& error) {
    throw DatasetError(std::string(error.what()) + " na coluna " + column.name);
  }
}

template <typename Int>
Int checked_integer(const Column& column, std::int64_t value) {
  // The value must fit Int's range. For example, 40000 in an Int16 column throws, because the
  // maximum is 32767.
  if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
    throw DatasetError("Valor " + std::to_string(value) + " fora do intervalo da coluna " +
                       column.name);
  }
  return static_cast<Int>(value);
}

void append_moment(std::string& out, const Column& column, const Moment& m) {
  switch (column.type) {
    case DataType::kDate: append_int32(out, day_number(m)); return;
    case DataType::kTime: append_int32(out, milliseconds_of_day(m)); return;
    // Date, Time and DateTime each have a single numeric form. Any other moment type falls through
    // to the field-by-field layout below.
    case DataType::kDateTime: append_double(out, date_time_milliseconds(m)); return;
    default: break;
  }
  // Both calls are made only for their checks, and their results are discarded.
  day_number(m);  // validates the date and time before writing their fields
  milliseconds_of_day(m);
  // The layout is the year as int16, then month, day, hour, minute and second as uint16, and the
  // milliseconds as uint32.
  append_int16(out, static_cast<std::int16_t>(m.year));
  for (int part : {m.month, m.day, m.hour, m.minute, m.second}) {
    append_uint16(out, static_cast<std::uint16_t>(part));
  }
  append_uint32(out, static_cast<std::uint32_t>(m.millisecond));
}

}  // namespace

void append_value(std::string& out, const Column& column, const Cell& cell) {
  switch (column.type) {
    // True is stored with all 16 bits set, false as 0.
    case DataType::kBoolean: append_uint16(out, cell.integer != 0 ? 0xFFFF : 0); return;
    case DataType::kInt16:
      append_int16(out, checked_integer<std::int16_t>(column, cell.integer));
      return;
    case DataType::kInt32:
      append_int32(out, checked_integer<std::int32_t>(column, cell.integer));
      return;
    // Int64 and Double take the cell's value without a range check.
    case DataType::kInt64: append_int64(out, cell.integer); return;
    case DataType::kDouble: append_double(out, cell.real); return;
    case DataType::kFmtBcd: naming_column(column, [&] { append_bcd(out, cell.text); }); return;
    case DataType::kDate:
    case DataType::kTime:
    case DataType::kDateTime:
    case DataType::kDateTimeStamp:
      naming_column(column, [&] { append_moment(out, column, cell.moment); });
      return;
    case DataType::kAnsiString:
    case DataType::kMemo:
      // Each Windows-1252 character is one byte, so bytes and characters count the same against
      // Size.
      append_counted(out, column, [&] { return append_windows1252(out, cell.text); });
      return;
    case DataType::kWideString:
    case DataType::kWideMemo:
      append_counted(out, column, [&] { return append_utf16le(out, cell.text); });
      return;
    // Bytes are copied as they are, and their count is checked against Size when the type needs
    // one.
    case DataType::kByteString:
    case DataType::kBlob:
      append_counted(out, column, [&] {
        out += cell.text;
        return cell.text.size();
      });
      return;
  }
}

}  // namespace dataset
