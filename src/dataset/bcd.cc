/*
 * Parses a plain decimal into a sign, one ASCII digit string and a scale. It trims the number to
 * at most 64 digits by rounding off fraction digits, then writes the packed header bytes and the
 * digit nibbles.
 */
#include "dataset/bcd.h"

#include <algorithm>

#include "dataset/dataset_error.h"
#include "dataset/little_endian.h"

namespace dataset {
namespace {

constexpr std::size_t kMaxDigits = 64;

struct Decimal {
  bool negative = false;
  std::string digits;  // integer digits then fraction digits, ASCII
  std::size_t scale = 0;
};

bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Decimal parse(std::string_view number) {
  Decimal value;
  std::string_view rest = number;
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    value.negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  // Either '.' or ',' is taken as the point; a second separator leaves a non-digit in the fraction
  // and is rejected.
  std::size_t point = rest.find_first_of(".,");
  std::string_view whole = rest.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : rest.substr(point + 1);
  // A lone sign or a lone point is rejected, while "5." and ".5" are accepted.
  if ((whole.empty() && fraction.empty()) || !all_digits(whole) || !all_digits(fraction)) {
    throw DatasetError("Valor decimal inválido: " + std::string(number));
  }
  // find_first_not_of gives npos for all-zero text, so min clamps it and "000" becomes empty, then
  // "0".
  whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
  value.digits = whole.empty() ? "0" : std::string(whole);
  value.digits += fraction;
  value.scale = fraction.size();
  return value;
}

// Drops the last `count` digits, rounding half away from zero.
void drop_fraction_digits(Decimal& value, std::size_t count) {
  // The first dropped digit decides the rounding: digits "12345" with count 2 look at '4' and keep
  // "123".
  bool round_up = value.digits[value.digits.size() - count] >= '5';
  value.digits.resize(value.digits.size() - count);
  value.scale -= count;
  if (!round_up) return;
  for (auto digit = value.digits.rbegin(); digit != value.digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return;
    }
    *digit = '0';
  }
  // Reached only when every kept digit was 9, so "99" rounded up becomes "00" and then "100", one
  // digit longer.
  value.digits.insert(value.digits.begin(), '1');
}

void fit_in_max_digits(Decimal& value) {
  while (value.digits.size() > kMaxDigits && value.scale > 0) {
    drop_fraction_digits(value, std::min(value.digits.size() - kMaxDigits, value.scale));
  }
  if (value.digits.size() > kMaxDigits) {
    throw DatasetError("Valor decimal com mais de 64 dígitos: " + value.digits);
  }
}

}  // namespace

void append_bcd(std::string& out, std::string_view number) {
  Decimal value = parse(number);
  fit_in_max_digits(value);
  // A zero never gets the sign bit, so "-0.00" packs as positive.
  bool is_zero = value.digits.find_first_not_of('0') == std::string::npos;
  const std::size_t precision = value.digits.size();
  // L counts the P and S bytes plus the digit bytes: 5 digits need 3 digit bytes, so L is 5.
  append_uint8(out, static_cast<std::uint8_t>(2 + (precision + 1) / 2));
  append_uint8(out, static_cast<std::uint8_t>(precision));
  append_uint8(out,
               static_cast<std::uint8_t>((value.negative && !is_zero ? 0x80 : 0) | value.scale));
  for (std::size_t i = 0; i < precision; i += 2) {
    int high = value.digits[i] - '0';
    // An odd digit count leaves the last low nibble zero.
    int low = i + 1 < precision ? value.digits[i + 1] - '0' : 0;
    append_uint8(out, static_cast<std::uint8_t>(high << 4 | low));
  }
}

}  // namespace dataset
