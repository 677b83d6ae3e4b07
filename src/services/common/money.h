#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace services {

// Money in the host's Brazilian currency form with two decimals:
// "1234.5" → "R$ 1.234,50", "-3" → "-R$ 3,00" (cents rounded half away from
// zero). An empty value (SQL NULL) stays empty. Throws db::InvalidSqlValue
// when the text is not a number.
std::string currency_text(std::string_view number);

// A money column of the order history in the "#,##0.00" form ("1234.5" →
// "1.234,50"); an empty value (SQL NULL) reads "0,00". Throws
// db::InvalidSqlValue when the text is not a number.
std::string money_field(std::string_view number);

// The exact sum of numbers in the database layer's text form ("12,5",
// "-0,25"); empty values count as 0. The result has a decimal point and no
// trailing zeros ("12.25", "0"). Throws db::InvalidSqlValue when a text is not
// a number.
std::string decimal_sum(const std::vector<std::string>& numbers);

}  // namespace services
