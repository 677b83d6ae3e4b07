/*
 * Formats money values and sums decimal values, all given in the database layer's text form.
 * currency_text and money_field hand the number to db::money_text. decimal_sum instead parses each
 * non-empty number into a whole count of units, brings every count to the largest scale it saw,
 * adds them in 64 bits and prints the total with a point and no trailing fraction zeros. Any
 * overflow along the way throws db::InvalidSqlValue.
 */
#include "services/sales/money.h"

#include <algorithm>
#include <cstdint>

#include "db/database_error.h"
#include "db/text_form.h"

namespace services::sales {

namespace {

// A number as a whole count of 10^-scale units.
struct FixedPoint {
  // The value times 10^scale, signed.
  std::int64_t units = 0;
  // How many digits followed the comma; 0 when there was no comma.
  std::size_t scale = 0;
};

[[noreturn]] void too_large() { throw db::InvalidSqlValue("Soma de valores grande demais"); }

std::int64_t times_ten(std::int64_t value) {
  std::int64_t result = 0;
  // Each digit appended multiplies by ten, so this is where long inputs overflow.
  if (__builtin_mul_overflow(value, 10, &result)) too_large();
  return result;
}

// `number` in decimal_text's form: optional "-", digits, optional "," and digits.
FixedPoint fixed_point(const std::string& number) {
  FixedPoint value;
  const bool negative = !number.empty() && number.front() == '-';
  const std::size_t comma = number.find(',');
  // Example: "-12,50" has its comma at index 3 and size 6, so scale = 6 - 3 - 1 = 2.
  value.scale = comma == std::string::npos ? 0 : number.size() - comma - 1;
  for (char c : number) {
    // Skips the '-' and the ',', so the digits join into one count: "-12,50" gives 1250.
    if (c < '0' || c > '9') continue;
    value.units = times_ten(value.units);
    if (__builtin_add_overflow(value.units, c - '0', &value.units)) too_large();
  }
  // The sign is applied only after all digits, giving -1250 for "-12,50".
  if (negative) value.units = -value.units;
  return value;
}

// Only raises the scale, one factor of ten per missing digit: 1250 at scale 2 becomes 12500 at
// scale 3. A target below value.scale leaves units unchanged.
std::int64_t rescaled(FixedPoint value, std::size_t scale) {
  for (std::size_t i = value.scale; i < scale; ++i) value.units = times_ten(value.units);
  return value.units;
}

std::string point_text(std::int64_t units, std::size_t scale) {
  const bool negative = units < 0;
  // Takes the magnitude through unsigned negation, so the most negative int64 also prints as
  // digits.
  std::string digits = std::to_string(negative ? -static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units));
  // Pads so at least one digit stays before the point: units 5 at scale 2 becomes "005", then "0"
  // and "05".
  if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
  std::string text = digits.substr(0, digits.size() - scale);
  std::string fraction = digits.substr(digits.size() - scale);
  // Drops trailing fraction zeros: 1250 at scale 2 splits into "12" and "50", which prints as
  // "12.5"; an all-zero fraction prints no point at all.
  fraction.erase(fraction.find_last_not_of('0') + 1);
  if (!fraction.empty()) text += "." + fraction;
  return (negative ? "-" : "") + text;
}

}  // namespace

std::string currency_text(std::string_view number) {
  if (number.empty()) return "";
  const std::string amount = db::money_text(number);
  // Puts the minus sign before the currency prefix, not between the prefix and the digits.
  if (amount.front() == '-') return "-R$ " + amount.substr(1);
  return "R$ " + amount;
}

std::string money_field(std::string_view number) {
  // A missing value shows as the money form of zero rather than empty.
  return number.empty() ? db::money_text("0") : db::money_text(number);
}

std::string decimal_sum(const std::vector<std::string>& numbers) {
  std::vector<FixedPoint> values;
  std::size_t scale = 0;
  for (const std::string& number : numbers) {
    // Empty entries are skipped, so an empty or all-empty list sums to "0".
    if (number.empty()) continue;
    values.push_back(fixed_point(db::decimal_text(number)));
    scale = std::max(scale, values.back().scale);
  }
  std::int64_t total = 0;
  for (const FixedPoint& value : values) {
    // Each value is rescaled to the common scale before adding, so "1,5" and "2,25" add as 150 +
    // 225 = 375 at scale 2, which prints as "3.75".
    if (__builtin_add_overflow(total, rescaled(value, scale), &total)) too_large();
  }
  return point_text(total, scale);
}

}  // namespace services::sales
