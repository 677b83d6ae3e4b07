/*
 * Turns a device's number text into a plain decimal with a point. Blanks around it and one sign
 * are taken off, the text is split at the comma (or else at the point), both sides must be digits,
 * and then the zeros at the ends are dropped.
 */
#include "db/device_decimal.h"

#include "db/database_error.h"

namespace db {
namespace {

// Oracle's NUMBER keeps 38 significant digits; a longer text is no quantity or price.
constexpr std::size_t kMaxDigits = 38;

[[noreturn]] void refuse(std::string_view text) {
  throw InvalidSqlValue("Valor inválido para número decimal: '" + std::string(text) + "'");
}

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::string> device_decimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string_view number = trim_blanks(text);
  bool negative = false;
  // Only one sign is taken off; a second sign, as in "+-5", stays in the integer part and is
  // refused there.
  if (!number.empty() && (number.front() == '-' || number.front() == '+')) {
    negative = number.front() == '-';
    number.remove_prefix(1);
  }
  // The comma is the decimal separator; a point is one only where no comma appears.
  std::size_t separator = number.find(',');
  if (separator == std::string_view::npos) separator = number.find('.');
  std::string_view integer = number.substr(0, separator);
  std::string_view fraction =
      separator == std::string_view::npos ? std::string_view() : number.substr(separator + 1);
  // Both sides need at least one digit, so "5," and ",5" are refused, and so is a text of blanks
  // only, which is not empty. The 38-digit limit counts digits before any zeros are dropped.
  bool valid = all_digits(integer) &&
               (separator == std::string_view::npos || all_digits(fraction)) &&
               integer.size() + fraction.size() <= kMaxDigits;
  if (!valid) refuse(text);

  while (integer.size() > 1 && integer.front() == '0') integer.remove_prefix(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  std::string plain(integer);
  if (!fraction.empty()) plain += "." + std::string(fraction);
  // For "-0,0" the integer part is "0" and the fraction is empty, so plain is "0" and no sign is
  // added.
  if (negative && plain != "0") plain.insert(0, "-");
  return plain;
}

std::string decimal_literal(std::string_view text) { return device_decimal(text).value_or("NULL"); }

}  // namespace db
