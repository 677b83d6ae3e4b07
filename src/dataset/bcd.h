#pragma once

#include <string>
#include <string_view>

namespace dataset {

// Appends a decimal number in the storage stream's packed form: one byte L
// (the bytes that follow), one byte with the digit count P, one byte with the
// sign (bit 7) and the decimal places S, then P digits two per byte, most
// significant first, a last unused nibble zero. "12.50" → 04 04 02 12 50,
// "-0.05" → 04 03 82 00 50.
//
// `number` is a plain decimal: optional sign, digits, optional "." or ","
// and digits. Leading zeros of the integer part are dropped (one is kept);
// fraction digits are kept as given, except that a number needing more than
// 64 digits loses fraction digits, rounded half away from zero. Throws
// DatasetError for any other text or for more than 64 integer digits.
void append_bcd(std::string& out, std::string_view number);

}  // namespace dataset
