#pragma once

#include <span>
#include <string>
#include <string_view>

#include "host/command_line.h"

namespace host {

// One option of the program, declared once: its name, its environment
// variable, its help and the field it sets. The help text and the options
// table of docs/operations.md are made from these entries, and the default they show is read from
// the field of a default CommandLine, so nothing is written twice.
struct OptionSpec {
  std::string_view name;        // "--workers"
  std::string_view variable;    // "VORNSYNC_WORKERS"; empty when none
  std::string_view value_name;  // "N"; empty for a switch without value
  std::string_view help;        // one line, Portuguese
  // Puts a value from the command line or the environment into the field;
  // throws UsageError naming `source` (the option or the variable). A switch
  // gets an empty value.
  void (*apply)(CommandLine& line, std::string_view source, const std::string& value);
  // The same for the environment, when it reads differently (a list); nullptr
  // when `apply` serves.
  void (*apply_variable)(CommandLine& line, std::string_view source, const std::string& value);
  // The default as the help shows it; "" when there is none to show.
  std::string (*shown_default)();
};

// Every option, in the order the help lists them.
std::span<const OptionSpec> option_table();

// The entry for `name`, or nullptr.
const OptionSpec* find_option(std::string_view name);

}  // namespace host
