/*
 * Turns number and date texts into the regional text forms and reads dates back. parse_decimal
 * splits a number into sign, integer digits and fraction digits, moving the point for any exponent
 * through apply_exponent and normalising through trim_zeros. decimal_text and money_text build
 * their output from those parts; money_text rounds through increment and groups through
 * group_thousands. parse_date_time_text tries fixed templates in turn through read_template, which
 * fills DateTimeParts one digit at a time and drops impossible moments with is_real_moment. The
 * functions share no state.
 */
#include "db/text_form.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "db/database_error.h"

namespace db {
namespace {

// A number split into sign, integer digits and fraction digits, exponent applied.
struct DecimalParts {
  // Set only by a leading '-'; trim_zeros clears it when no digit other than zero remains.
  bool negative = false;
  std::string integer;   // no leading zeros, may be empty for 0
  std::string fraction;  // no trailing zeros
};

[[noreturn]] void not_a_number(std::string_view text) {
  throw InvalidSqlValue("Valor numérico inválido: '" + std::string(text) + "'");
}

void trim_zeros(DecimalParts& parts) {
  std::size_t first = parts.integer.find_first_not_of('0');
  parts.integer = first == std::string::npos ? "" : parts.integer.substr(first);
  std::size_t last = parts.fraction.find_last_not_of('0');
  parts.fraction = last == std::string::npos ? "" : parts.fraction.substr(0, last + 1);
  // A zero such as "-0.00" ends with both strings empty, so the sign is dropped and the callers
  // never print "-0".
  if (parts.integer.empty() && parts.fraction.empty()) parts.negative = false;
}

// Moves the decimal point `shift` places (positive: right).
void apply_exponent(DecimalParts& parts, long shift) {
  // Example: "12.5" with shift -3 gives digits "125" and point -1. One zero is prepended ("0125",
  // point 0), so integer becomes "" and fraction "0125", which is 0.0125. With shift +3, point 5
  // pads to "12500" and the fraction is empty.
  std::string digits = parts.integer + parts.fraction;
  long point = static_cast<long>(parts.integer.size()) + shift;
  if (point < 0) {
    digits.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  } else if (point > static_cast<long>(digits.size())) {
    digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
  }
  parts.integer = digits.substr(0, static_cast<std::size_t>(point));
  parts.fraction = digits.substr(static_cast<std::size_t>(point));
}

DecimalParts parse_decimal(std::string_view text) {
  DecimalParts parts;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // Leading spaces and a single sign are accepted. Either '.' or ',' then marks the fraction, but
  // only once, so a second separator stops the loop and fails the end check below.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) parts.negative = text[i++] == '-';
  bool in_fraction = false;
  bool any_digit = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      (in_fraction ? parts.fraction : parts.integer) += c;
      any_digit = true;
    } else if ((c == '.' || c == ',') && !in_fraction) {
      in_fraction = true;
    } else {
      break;
    }
  }
  // A text with no digits at all, such as "-", "." or "", is rejected here, before any exponent is
  // read.
  if (!any_digit) not_a_number(text);
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    char* end = nullptr;
    std::string exponent(text.substr(i + 1));
    long shift = std::strtol(exponent.c_str(), &end, 10);
    // An empty exponent ("1E") must be rejected explicitly because strtol then returns 0 with end
    // at the terminator. The ±400 bound limits how many zeros apply_exponent may add.
    if (exponent.empty() || *end != '\0' || shift > 400 || shift < -400) not_a_number(text);
    apply_exponent(parts, shift);
    // The exponent consumed the rest of the text, so the trailing check below passes.
    i = text.size();
  }
  while (i < text.size() && text[i] == ' ') ++i;
  if (i != text.size()) not_a_number(text);
  trim_zeros(parts);
  return parts;
}

// Adds one unit in the last place of a digit string ("129" → "130", "99" → "100").
std::string increment(std::string digits) {
  // Runs from the last digit, turning each '9' into '0' and carrying left. If every digit was '9',
  // a leading "1" is added; an empty string gives "1".
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  return "1" + digits;
}

std::string group_thousands(const std::string& digits) {
  std::string grouped;
  std::size_t count = 0;
  // Builds from the right and puts a '.' after every third digit unless it is the first one:
  // "1234567" gives "1.234.567", and "123" stays without a dot.
  for (std::size_t i = digits.size(); i-- > 0;) {
    grouped.insert(grouped.begin(), digits[i]);
    if (++count % 3 == 0 && i > 0) grouped.insert(grouped.begin(), '.');
  }
  return grouped;
}

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool is_real_moment(const DateTimeParts& p) {
  static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The year and month are checked first because the month indexes kDaysInMonth below. Seconds
  // stop at 59.
  if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12) return false;
  int days = kDaysInMonth[p.month - 1] + (p.month == 2 && is_leap_year(p.year) ? 1 : 0);
  return p.day >= 1 && p.day <= days && p.hour >= 0 && p.hour < 24 && p.minute >= 0 &&
         p.minute < 60 && p.second >= 0 && p.second < 60;
}

// The field a template letter stands for ("DD/MM/YYYY hh:mm:ss"), or nullptr.
int* field_of(char letter, DateTimeParts& parts) {
  switch (letter) {
    case 'D': return &parts.day;
    case 'M': return &parts.month;
    case 'Y': return &parts.year;
    case 'h': return &parts.hour;
    case 'm': return &parts.minute;
    case 's': return &parts.second;
    default: return nullptr;
  }
}

// Reads `text` against a template such as "DD/MM/YYYY hh:mm": each letter
// stands for one digit of its field, every other character must appear as is.
std::optional<DateTimeParts> read_template(std::string_view text, std::string_view form) {
  // Because the lengths must match, each template letter reads exactly one character. Fields
  // missing from the template stay zero, such as the seconds for "DD/MM/YYYY hh:mm".
  if (text.size() != form.size()) return std::nullopt;
  DateTimeParts parts;
  for (std::size_t i = 0; i < form.size(); ++i) {
    int* field = field_of(form[i], parts);
    if (!field) {
      // Case matters: 'M' is the month and 'm' is the minute. Any other character must match
      // literally, such as '/', '-', ':' or ' '.
      if (text[i] != form[i]) return std::nullopt;
    } else if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      *field = *field * 10 + (text[i] - '0');
    } else {
      return std::nullopt;
    }
  }
  // Digits accumulate per field, so "YYYY" reading "2024" builds 2, 20, 202 and then 2024.
  if (!is_real_moment(parts)) return std::nullopt;
  return parts;
}

}  // namespace

std::optional<DateTimeParts> parse_date_time_text(std::string_view text) {
  // Forms of equal length differ in their separators, so at most one form can match a given text;
  // the first match is returned.
  static constexpr std::string_view kForms[] = {
      "DD/MM/YYYY", "DD/MM/YYYY hh:mm", "DD/MM/YYYY hh:mm:ss", "YYYY-MM-DD", "YYYY-MM-DD hh:mm:ss",
  };
  for (std::string_view form : kForms) {
    if (auto parts = read_template(text, form)) return parts;
  }
  return std::nullopt;
}

std::string decimal_text(std::string_view number) {
  DecimalParts parts = parse_decimal(number);
  std::string text = parts.negative ? "-" : "";
  // An empty integer part prints as "0", so "-.5" gives "-0,5".
  text += parts.integer.empty() ? "0" : parts.integer;
  if (!parts.fraction.empty()) text += "," + parts.fraction;
  return text;
}

std::string date_time_text(const DateTimeParts& p) {
  char buffer[32];
  // When the hour, minute and second are all zero, only the date is printed.
  if (p.hour == 0 && p.minute == 0 && p.second == 0) {
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", p.day, p.month, p.year);
  } else {
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", p.day, p.month, p.year,
                  p.hour, p.minute, p.second);
  }
  return buffer;
}

std::string money_text(std::string_view number) {
  DecimalParts parts = parse_decimal(number);
  std::string fraction = parts.fraction;
  // Only the third decimal decides the rounding, and later digits are cut off: "0.0049" keeps
  // "004" and rounds down to "0,00".
  fraction.resize(3, '0');
  std::string cents = (parts.integer.empty() ? "0" : parts.integer) + fraction.substr(0, 2);
  // Rounding is applied to the magnitude, with the sign added later, so it goes away from zero.
  // For example, "0.995" gives cents "099"; the '5' raises this to "100", which prints as "1,00".
  if (fraction[2] >= '5') cents = increment(cents);
  std::size_t first = cents.find_first_not_of('0');
  bool zero = first == std::string::npos;
  cents = zero ? "000" : cents.substr(first);
  // Padding to at least three digits keeps one integer digit: "0.05" gives "005", which strips to
  // "5", pads back to "005" and prints as "0,05".
  if (cents.size() < 3) cents.insert(0, 3 - cents.size(), '0');
  std::string integer = cents.substr(0, cents.size() - 2);
  // A value that rounds to zero loses its sign, so "-0.004" gives "0,00".
  std::string text = parts.negative && !zero ? "-" : "";
  return text + group_thousands(integer) + "," + cents.substr(cents.size() - 2);
}

}  // namespace db
