#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db {

enum class ArgumentDirection { In, Out, InOut };

// One argument as the database describes it (ALL_ARGUMENTS).
struct ProcedureArgument {
  std::string name;
  int position = 0;  // 1-based; 0 is a function's return value
  ArgumentDirection direction = ArgumentDirection::In;
  std::string data_type;  // "NUMBER", "VARCHAR2", "DATE", ...
};

struct ProcedureDescription {
  std::string qualified_name;  // "PACKAGE.NAME" or "NAME"
  std::vector<ProcedureArgument> arguments;  // by position, return value excluded
  bool is_function = false;

  // The text that calls it with one "?" per argument.
  std::string call_text() const;
};

// The outcome of a call: OUT and IN OUT values by position, and a function's
// return value; each in text form, std::nullopt for NULL.
class ProcedureResult {
 public:
  ProcedureResult() = default;
  ProcedureResult(std::vector<ProcedureArgument> arguments,
                  std::vector<std::optional<std::string>> values,
                  std::optional<std::string> return_value)
      : arguments_(std::move(arguments)),
        values_(std::move(values)),
        return_value_(std::move(return_value)) {}

  // Value at a 1-based position (std::nullopt for IN positions and NULLs).
  const std::optional<std::string>& at(int position) const;
  // Value of the argument named `name` (case-insensitive); throws DatabaseError
  // when the procedure has no such argument.
  const std::optional<std::string>& value(std::string_view name) const;
  // Text of the argument named `name`, "" for NULL.
  std::string text(std::string_view name) const;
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

}  // namespace db
