/*
 * Implements ExactDecimal, a signed count of units at a decimal scale held in a 128-bit integer,
 * capped at 38 significant digits and scale 30. It parses text with comma or dot, adds, subtracts,
 * compares, rounds half-to-even and prints without trailing zeros. Every step that can grow the
 * units goes through times_ten or checked, which throw db::InvalidSqlValue past the cap.
 */
#include "services/common/exact_decimal.h"

#include <algorithm>

#include "db/database_error.h"

namespace services {

namespace {

__extension__ typedef __int128 Units;

constexpr int kMaxScale = 30;

// 10^38 - 1: the largest count of units with 38 significant digits.
constexpr Units kMaxUnits = [] {
  Units value = 1;
  for (int i = 0; i < 38; ++i) value *= 10;
  return value - 1;
}();

[[noreturn]] void refuse(std::string_view text) {
  throw db::InvalidSqlValue("Valor inválido para número decimal: '" + std::string(text) + "'");
}

[[noreturn]] void too_large() { throw db::InvalidSqlValue("Valor decimal grande demais"); }

// The bound is (10^38-1)/10 = 10^37-1, so after a multiply and one added digit the value is at
// most 10^38-1.
Units times_ten(Units value) {
  if (value > kMaxUnits / 10 || value < -(kMaxUnits / 10)) too_large();
  return value * 10;
}

Units power_of_ten(int exponent) {
  Units value = 1;
  for (int i = 0; i < exponent; ++i) value = times_ten(value);
  return value;
}

}  // namespace

ExactDecimal ExactDecimal::checked(Units units, int scale) {
  if (units > kMaxUnits || units < -kMaxUnits || scale > kMaxScale) too_large();
  return ExactDecimal(units, scale);
}

// For example, "-12,50" becomes units -1250 at scale 2. Leading zeros cost nothing, because
// times_ten(0) is 0.
ExactDecimal ExactDecimal::parse(std::string_view text) {
  const bool signed_text = !text.empty() && (text[0] == '-' || text[0] == '+');
  const bool negative = signed_text && text[0] == '-';
  std::size_t at = signed_text ? 1 : 0;
  Units units = 0;
  int scale = 0;
  bool separator = false;
  bool digits = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == ',' || c == '.') {
      if (separator) refuse(text);
      separator = true;
      continue;
    }
    if (c < '0' || c > '9') refuse(text);
    units = times_ten(units) + (c - '0');
    digits = true;
    if (separator) ++scale;
  }
  // This refuses "", "-", "." and "7.", but accepts ",5" as 0.5.
  if (!digits || (separator && scale == 0)) refuse(text);
  return checked(negative ? -units : units, scale);
}

// The lower scale is raised to match. For example, 1.5 (15, scale 1) against 2.25 (225, scale 2)
// becomes 150 at scale 2.
void ExactDecimal::align(ExactDecimal& a, ExactDecimal& b) {
  while (a.scale_ < b.scale_) a = ExactDecimal(times_ten(a.units_), a.scale_ + 1);
  while (b.scale_ < a.scale_) b = ExactDecimal(times_ten(b.units_), b.scale_ + 1);
}

ExactDecimal ExactDecimal::operator+(const ExactDecimal& other) const {
  ExactDecimal a = *this;
  ExactDecimal b = other;
  align(a, b);
  // The sum can pass 38 digits even when both sides are within the cap, hence checked.
  return checked(a.units_ + b.units_, a.scale_);
}

ExactDecimal ExactDecimal::operator-(const ExactDecimal& other) const { return *this + (-other); }

ExactDecimal ExactDecimal::operator-() const { return ExactDecimal(-units_, scale_); }

ExactDecimal ExactDecimal::abs() const { return units_ < 0 ? -*this : *this; }

// Aligning first makes 1.50 equal 1.5.
bool ExactDecimal::operator==(const ExactDecimal& other) const {
  ExactDecimal a = *this;
  ExactDecimal b = other;
  align(a, b);
  return a.units_ == b.units_;
}

ExactDecimal ExactDecimal::rounded(int places) const {
  places = std::max(places, 0);
  // Negative places count as 0, and a value already at or below the scale is returned unpadded.
  if (scale_ <= places) return *this;
  const Units divisor = power_of_ten(scale_ - places);
  Units kept = units_ / divisor;
  const Units rest = units_ % divisor;  // same sign as units_
  const Units twice_rest = (rest < 0 ? -rest : rest) * 2;
  // Ties go to the even neighbour. Rounding 2.345 to 2 places gives kept 234 and twice_rest 10 ==
  // divisor, and 234 is even, so the result is 2.34. For 2.355 it gives 2.36, and for -2.355 it
  // gives -2.36, because C++ remainders take the dividend's sign.
  const bool away = twice_rest > divisor || (twice_rest == divisor && kept % 2 != 0);
  if (away) kept += units_ < 0 ? -1 : 1;
  return ExactDecimal(kept, places);
}

// For example, units 5 at scale 3 give "0.005", and units 1200 at scale 2 give "12".
std::string ExactDecimal::plain_text() const {
  Units magnitude = units_ < 0 ? -units_ : units_;
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude != 0);
  if (digits.size() <= static_cast<std::size_t>(scale_))
    digits.insert(0, scale_ + 1 - digits.size(), '0');
  std::string whole = digits.substr(0, digits.size() - scale_);
  std::string fraction = digits.substr(digits.size() - scale_);
  // When the fraction is all zeros, find_last_not_of returns npos, and npos + 1 wraps to 0, which
  // clears it.
  fraction.erase(fraction.find_last_not_of('0') + 1);
  if (!fraction.empty()) whole += "." + fraction;
  return (units_ < 0 ? "-" : "") + whole;
}

}  // namespace services
