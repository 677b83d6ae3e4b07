#pragma once

// The server's regional (Brazilian) text form of database values. Every column
// value reaches transfer objects through these functions, so a number or a
// date looks the same whichever statement produced it.

#include <optional>
#include <string>
#include <string_view>

namespace db {

struct DateTimeParts {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// A number as the database driver spells it ("1234.50", "-.5", "1E+20",
// "1234,5") → digits with a decimal comma, no grouping, no trailing zeros, no
// exponent ("1234,5", "-0,5", "100000000000000000000"). Throws InvalidSqlValue
// when the text is not a number.
std::string decimal_text(std::string_view number);

// "dd/mm/yyyy", or "dd/mm/yyyy hh:mm:ss" when the time is not midnight.
std::string date_time_text(const DateTimeParts& parts);

// The inverse of date_time_text() for texts that arrive for DATE arguments:
// "dd/mm/yyyy", "dd/mm/yyyy hh:mm" or "dd/mm/yyyy hh:mm:ss", and ODBC's
// canonical "yyyy-mm-dd[ hh:mm:ss]". std::nullopt when the text is none of
// these or names no real day or time (31/02/2024, 24:00).
std::optional<DateTimeParts> parse_date_time_text(std::string_view text);

// Money in the "#,##0.00" form: "1234.5" → "1.234,50", "-0.004" → "0,00".
// Rounds half away from zero at the second decimal place.
std::string money_text(std::string_view number);

}  // namespace db
