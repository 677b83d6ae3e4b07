/*
 * Turns the rows that describe_arguments_sql() reads from ALL_ARGUMENTS into a routine
 * description, builds the ODBC call text for it, converts caller-given text into the number or
 * date each argument expects, and reads OUT values back. make_description keeps one argument per
 * position and drops the return-value row, so call_text writes exactly one "?" per kept argument.
 * argument_value converts each given value before it is bound. ProcedureResult keeps that same
 * argument list next to the fetched values, so a lookup by name turns into a lookup by position.
 */
#include "db/procedure_call.h"

#include <algorithm>

#include "db/database_error.h"
#include "db/names.h"
#include "db/text_form.h"

namespace db {
namespace {

// One shared empty optional, so at() can hand back a reference that stays valid for positions with
// no stored value.
const std::optional<std::string> kNull;

}  // namespace

ArgumentType argument_type(std::string_view data_type) {
  // rfind(..., 0) == 0 is a starts-with test, so "TIMESTAMP" followed by any precision or zone
  // suffix counts as DateTime, while "DATE" must match exactly.
  if (data_type == "DATE" || data_type.rfind("TIMESTAMP", 0) == 0) return ArgumentType::DateTime;
  static constexpr std::string_view kNumberTypes[] = {
      "NUMBER",       "INTEGER",     "FLOAT",          "BINARY_DOUBLE",
      "BINARY_FLOAT", "PLS_INTEGER", "BINARY_INTEGER",
  };
  // Names are compared exactly; any type not in this list, VARCHAR2 and CHAR among them, falls
  // through to Text.
  for (std::string_view number_type : kNumberTypes) {
    if (data_type == number_type) return ArgumentType::Number;
  }
  return ArgumentType::Text;
}

Value argument_value(const ProcedureArgument& argument, const Value& given) {
  // Only text is converted; numbers, dates and NULL are already in the form the binder needs.
  if (given.kind() != Value::Kind::Text) return given;
  switch (argument_type(argument.data_type)) {
    // The parse error is rethrown with the argument's name in it, so the caller can tell which
    // argument held the bad text.
    case ArgumentType::Number: try { return Value::number(given.text());
      } catch (const InvalidSqlValue&) {
        throw InvalidSqlValue("Valor inválido para o número " + argument.name + ": '" +
                              given.text() + "'");
      }
    case ArgumentType::DateTime:
      // parse_date_time_text yields nothing for text that does not fit the date form, and that
      // case throws here.
      if (auto parts = parse_date_time_text(given.text())) return Value::date_time(*parts);
      throw InvalidSqlValue("Valor inválido para a data " + argument.name + ": '" + given.text() +
                            "'");
    case ArgumentType::Text: break;
  }
  return given;
}

std::string ProcedureDescription::call_text() const {
  std::string placeholders;
  // With three arguments this builds "?, ?, ?"; with none it stays empty, giving "NAME()".
  for (std::size_t i = 0; i < arguments.size(); ++i) placeholders += i == 0 ? "?" : ", ?";
  // A function runs inside a SELECT so its return value comes back as a one-row result, e.g.
  // "PKG.F" with two arguments gives "SELECT PKG.F(?, ?) FROM DUAL"; a procedure uses the ODBC
  // escape "{CALL PKG.P(?)}".
  if (is_function) return "SELECT " + qualified_name + "(" + placeholders + ") FROM DUAL";
  return "{CALL " + qualified_name + "(" + placeholders + ")}";
}

const std::optional<std::string>& ProcedureResult::at(int position) const {
  // Positions outside 1..size read as NULL instead of throwing; at(0), the return value's
  // position, is one of them.
  if (position < 1 || static_cast<std::size_t>(position) > values_.size()) return kNull;
  return values_[position - 1];
}

const std::optional<std::string>& ProcedureResult::value(std::string_view name) const {
  for (const ProcedureArgument& argument : arguments_) {
    // The first argument whose name matches without regard to case wins, and its ALL_ARGUMENTS
    // position is read through at().
    if (same_name(argument.name, name)) return at(argument.position);
  }
  throw DatabaseError("Parâmetro '" + std::string(name) + "' não existe no procedimento");
}

std::string ProcedureResult::text(std::string_view name) const { return value(name).value_or(""); }

// index 0 reads at(1), the first declared argument.
std::string ProcedureResult::output_text(int index) const { return at(index + 1).value_or(""); }

std::string describe_arguments_sql() {
  // Overloads and nested record fields (DATA_LEVEL > 0) are not used by the server.
  return "SELECT ARGUMENT_NAME, POSITION, IN_OUT, DATA_TYPE FROM ALL_ARGUMENTS"
         " WHERE NVL(PACKAGE_NAME, ' ') = NVL(?, ' ') AND OBJECT_NAME = ? AND DATA_LEVEL = 0"
         " ORDER BY POSITION";
}

// Every other text, "IN" and unknown ones included, is treated as input.
ArgumentDirection direction_from_text(std::string_view in_out) {
  if (in_out == "OUT") return ArgumentDirection::Out;
  if (in_out == "IN/OUT") return ArgumentDirection::InOut;
  return ArgumentDirection::In;
}

ProcedureDescription make_description(std::string qualified_name,
                                      const std::vector<ProcedureArgument>& rows) {
  // A routine that does not exist returns no rows at all, so an empty list means the name is
  // unknown.
  if (rows.empty()) {
    throw DatabaseError("Procedimento " + qualified_name + " não encontrado em ALL_ARGUMENTS");
  }
  ProcedureDescription description;
  description.qualified_name = std::move(qualified_name);
  for (const ProcedureArgument& row : rows) {
    // The position-0 row is a function's return value: it marks the description as a function and
    // is kept out of arguments, so it gets no placeholder.
    if (row.position == 0) {
      description.is_function = true;
      continue;
    }
    // A routine without arguments is listed with one row without a name.
    if (row.name.empty()) continue;
    // When several rows share a position, only the first one seen is kept, so each position yields
    // exactly one placeholder.
    bool seen = std::any_of(description.arguments.begin(), description.arguments.end(),
                            [&](const ProcedureArgument& a) { return a.position == row.position; });
    if (!seen) description.arguments.push_back(row);
  }
  return description;
}

}  // namespace db
