/*
 * Formats money texts for display and sums decimal texts, each through the database layer's text
 * conversions. An empty text stands for SQL NULL in all three functions.
 */
#include "services/common/money.h"

#include "db/text_form.h"
#include "services/common/exact_decimal.h"

namespace services {

std::string currency_text(std::string_view number) {
  if (number.empty()) return "";
  const std::string amount = db::money_text(number);
  // The minus sign is moved in front of the currency symbol, so "-3" shows as "-R$ 3,00" and not
  // "R$ -3,00".
  if (amount.front() == '-') return "-R$ " + amount.substr(1);
  return "R$ " + amount;
}

std::string money_field(std::string_view number) {
  return number.empty() ? db::money_text("0") : db::money_text(number);
}

std::string decimal_sum(const std::vector<std::string>& numbers) {
  ExactDecimal total;
  for (const std::string& number : numbers) {
    // An empty text is skipped and adds nothing. Every other text goes through db::decimal_text
    // before ExactDecimal parses it.
    if (!number.empty()) total = total + ExactDecimal::parse(db::decimal_text(number));
  }
  return total.plain_text();
}

}  // namespace services
