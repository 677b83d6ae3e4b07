#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/value.h"

namespace db {

enum class ArgumentDirection { In, Out, InOut };

// What an argument's DATA_TYPE means to the server.
enum class ArgumentType { Text, Number, DateTime };
ArgumentType argument_type(std::string_view data_type);

// One argument as the database describes it (ALL_ARGUMENTS).
struct ProcedureArgument {
  std::string name;
  int position = 0;  // counts from 1, as ALL_ARGUMENTS does; 0 is a function's return value
  ArgumentDirection direction = ArgumentDirection::In;
  std::string data_type;  // "NUMBER", "VARCHAR2", "DATE", ...
};

struct ProcedureDescription {
  std::string qualified_name;                // "PACKAGE.NAME" or "NAME"
  std::vector<ProcedureArgument> arguments;  // by position, return value excluded
  bool is_function = false;

  // The text that calls it with one "?" per argument.
  std::string call_text() const;
};

// The outcome of a call: OUT and IN OUT values by name or by position, and a
// function's return value; each in text form, std::nullopt for NULL.
//
// Positions count from 1, as Oracle's ALL_ARGUMENTS.POSITION does: the first
// argument is at(1). A description that counts from 0 means at(p + 1). Prefer
// value(name) / text(name): the names are declared by the database (the
// stand-in declares them for every routine it offers), so a reading by name
// cannot slip by one.
class ProcedureResult {
 public:
  ProcedureResult() = default;
  ProcedureResult(std::vector<ProcedureArgument> arguments,
                  std::vector<std::optional<std::string>> values,
                  std::optional<std::string> return_value)
      : arguments_(std::move(arguments)),
        values_(std::move(values)),
        return_value_(std::move(return_value)) {}

  // Value at a position counted from 1 (std::nullopt for IN positions and NULLs).
  const std::optional<std::string>& at(int position) const;
  // Value of the argument named `name` (case-insensitive); throws DatabaseError
  // when the procedure has no such argument.
  const std::optional<std::string>& value(std::string_view name) const;
  // Text of the argument named `name`, "" for NULL.
  std::string text(std::string_view name) const;
  // Text of the output at `index`, counted from 0 in the routine's declared
  // order (at(index + 1)); "" for NULL and for IN positions. For routines whose
  // outputs are promised by position rather than by name (the ERP's order
  // routines: their argument names are their own), read with the same count
  // their arguments were filled with.
  std::string output_text(int index) const;
  const std::optional<std::string>& return_value() const { return return_value_; }

 private:
  std::vector<ProcedureArgument> arguments_;
  std::vector<std::optional<std::string>> values_;
  std::optional<std::string> return_value_;
};

// The statement that reads a procedure's description; its two parameters are
// the package name ("" for a stand-alone routine) and the routine name.
std::string describe_arguments_sql();

// Builds a description from the rows of describe_arguments_sql(). Throws
// DatabaseError when the routine is unknown.
ProcedureDescription make_description(std::string qualified_name,
                                      const std::vector<ProcedureArgument>& rows);

ArgumentDirection direction_from_text(std::string_view in_out);

// The value bound for `argument` when the caller gave `given`. A text for a
// NUMBER argument becomes a number (device_decimal.h: "2,5", "2.5"), a text
// for a DATE argument a date (text_form.h: "dd/mm/yyyy[ hh:mm[:ss]]"), so
// neither depends on the session's language; NULL, an empty text and values
// of every other kind are bound as given. Throws InvalidSqlValue naming the
// argument when the text is no number or date.
Value argument_value(const ProcedureArgument& argument, const Value& given);

}  // namespace db
