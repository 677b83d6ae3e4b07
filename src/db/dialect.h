#pragma once

// The few places where the ERP's Oracle and the MariaDB stand-in need
// different SQL text. Statements are written in forms that mean the same on
// both wherever one exists (explicit JOIN ... ON instead of "(+)",
// CAST(x AS VARCHAR2(n)) instead of TO_CHAR(number), numeric literals in NVL,
// NULLIF(q, 0) under a division); only what has no common form comes from
// here. Each helper returns Oracle's text unchanged on Oracle, so statements
// stay exactly as the ERP knows them, and a text that runs and means the same
// on the stand-in.

#include <string>
#include <string_view>
#include <vector>

namespace db {

struct ProcedureDescription;

// One argument of a function call: `name` empty for a positional argument,
// otherwise the argument's name for Oracle's "NAME => expression" notation.
struct CallArgument {
  CallArgument(std::string expression_text, std::string argument_name = {})
      : expression(std::move(expression_text)), name(std::move(argument_name)) {}

  std::string expression;
  std::string name;
};

class Dialect {
 public:
  enum class Kind { Oracle, StandIn };

  explicit Dialect(Kind kind = Kind::Oracle) : kind_(kind) {}
  // From the driver's DBMS name (ODBC's SQL_DBMS_NAME): "MariaDB" or "MySQL"
  // is the stand-in, anything else is taken for Oracle.
  static Dialect from_dbms_name(std::string_view dbms_name);

  Kind kind() const { return kind_; }
  bool is_oracle() const { return kind_ == Kind::Oracle; }

  // Days added to or taken from a date. `expression` is Oracle's text: a date,
  // one "+" or "-" outside parentheses and quotes, and a number of days
  // ("SYSDATE + 360", "SYSDATE+1", "SYSDATE - F_VERIFICA_PARAMETRO('X')",
  // "LAST_DAY(ADD_MONTHS(SYSDATE, -4)) + 1"). Oracle: the text as given.
  // Stand-in: "(<date> + INTERVAL (<days>) DAY)"; there "date + n" would be a
  // number (yyyymmddhhmmss + n) that is no valid time whenever the seconds are
  // below 40 or the hour is about to end. Throws InvalidSqlValue when the text
  // has no such operator, or when a "-" is followed by a further "+" or "-".
  std::string day_arithmetic(std::string_view expression) const;

  // The first day of the month after the month of `date`. Oracle:
  // "LAST_DAY(<date>) + 1" (keeps the time of day of `date`); stand-in: the
  // same through day_arithmetic (midnight). Wrap it in TRUNC for a day.
  std::string first_day_of_next_month(std::string_view date) const;

  // A number as money text with the session's separators and two decimals.
  // Oracle: "TO_CHAR(<number>, 'FM999G999G990D90')" ("1.234,50" in a
  // Brazilian session); stand-in: "FORMAT(<number>, 2, 'de_DE')", which has
  // the same separators (MariaDB's pt_BR has no thousands separator).
  std::string money_text(std::string_view number) const;

  // A date as it reads when joined into a text ('Data: ' || <date>). Oracle
  // uses the session's date format, "DD/MM/RR" for Brazil, so the text is the
  // date as given; stand-in: "TO_CHAR(<date>, 'DD/MM/RR')".
  std::string date_in_text(std::string_view date) const;

  // A number as text, as where Oracle joins a number into a text ('Qtde: ' ||
  // <number>) or TO_CHAR(<number>) without a mask. Oracle: "TO_CHAR(<number>)",
  // which in a Brazilian session (NLS_NUMERIC_CHARACTERS ',.') prints "1" for
  // 1.0000, "2,5", ",5" for 0.5 and "-,5", without trailing zeros, group
  // separators or exponent. Stand-in: "TO_CHAR_NUMBER(<number>)", its stored
  // function with the same text; MariaDB's own TO_CHAR refuses numbers and a
  // stored function cannot take a built-in's name, and a number joined into a
  // text there would print with its column's scale ("1.0000").
  std::string number_text(std::string_view number) const;

  // A date as text in the session's date format, TO_CHAR(<date>) without a
  // mask. Oracle: "TO_CHAR(<date>)" ("13/12/26" under the Brazilian format
  // "DD/MM/RR"); stand-in: "TO_CHAR(<date>, 'DD/MM/RR')", where a maskless
  // TO_CHAR would give "2026-12-13 00:00:00".
  std::string date_text(std::string_view date) const;

  // A call of `function` ("PCK_VENDA.F_CALCULA_VENDA_PRODUTO") with positional
  // arguments first and named ones after them. Oracle: "F(a, b, NAME => x)".
  // Stand-in routines take neither names nor defaults, so there every
  // argument goes by position: the positional ones first, each named one at
  // its position in `standin_routine` (the stand-in's ALL_ARGUMENTS), "NULL"
  // in the others. Throws InvalidSqlValue for a positional argument after a
  // named one, and on the stand-in for a name the routine lacks, a position
  // given twice or a missing description.
  std::string function_call(std::string_view function, const std::vector<CallArgument>& arguments,
                            const ProcedureDescription* standin_routine) const;

 private:
  Kind kind_;
};

}  // namespace db
