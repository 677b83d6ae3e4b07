#pragma once

// Building statements from text safely. A value that enters a statement quoted
// goes through quoted(); a value that enters as it stands is first checked by
// one of the validators, which return it unchanged (blanks trimmed) or throw
// InvalidSqlValue naming what was expected.

#include <string>
#include <string_view>

namespace db {

// An SQL string literal: single quotes around, inner single quotes doubled.
std::string quoted(std::string_view value);

// The literal for a value the server writes: "NULL" for an empty text,
// quoted(value) otherwise. Oracle reads '' as NULL anyway; the stand-in would
// store '' (or refuse it in a number or date column), so every value written
// into a row goes through here.
std::string quoted_or_null(std::string_view value);

// An optionally signed run of digits ("42", "-7").
std::string integer_value(std::string_view value);

// An optionally signed number with at most one decimal point ("12", "-3.75").
std::string decimal_value(std::string_view value);

// A database object name, optionally qualified once ("SEQ_PEDIDO",
// "VORN.SEQ_PEDIDO"): a letter, then letters, digits, "_", "$" or "#".
std::string identifier(std::string_view value);

}  // namespace db
