#pragma once

// The devices' decimal numbers. Devices write numbers as text with the
// Brazilian decimal comma ("2,5", "-0,75"); older screens send a point
// instead ("2.5"). This is the one parser for that text: digits with an
// optional sign and optional decimals after one comma, or after one point when
// no comma appears. Group separators, exponents, blanks inside and every other
// character are refused, so "1.234,5" (grouped) and "abc" are conversion
// errors, which roll an upload back.
//
// The parsed value goes to the database as a number: bound with
// Value::number(), or written into the statement with decimal_literal() as an
// unquoted literal with a point, which Oracle reads the same whatever the
// session's language settings (a quoted '2,5' would depend on them).

#include <optional>
#include <string>
#include <string_view>

namespace db {

// The plain form of a device number: optional "-", digits without leading
// zeros, and "." with the decimals without trailing zeros ("2,50" → "2.5",
// "+007" → "7", "-0,0" → "0"). std::nullopt for an empty text. Blanks around
// the number are ignored. Throws InvalidSqlValue ("Valor inválido para número
// decimal: '<text>'") for anything else, or for more than 38 digits.
std::optional<std::string> device_decimal(std::string_view text);

// The number as an unquoted SQL literal ("2.5", "-0.75"), or "NULL" for an
// empty text. Throws InvalidSqlValue like device_decimal().
std::string decimal_literal(std::string_view text);

}  // namespace db
