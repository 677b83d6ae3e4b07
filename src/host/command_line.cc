#include "host/command_line.h"

#include <cstdlib>

#include "host/options_table.h"

namespace host {
namespace {

// Splits "--name=value" into its parts; `value` stays empty without "=".
struct OptionWord {
  std::string name;
  std::optional<std::string> value;
};

OptionWord split_option(const std::string& word) {
  std::size_t equals = word.find('=');
  if (equals == std::string::npos) return {word, std::nullopt};
  return {word.substr(0, equals), word.substr(equals + 1)};
}

class ArgumentReader {
 public:
  explicit ArgumentReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}
  bool done() const { return next_ >= arguments_.size(); }
  OptionWord next_option() {
    const std::string& word = arguments_[next_++];
    if (word.rfind("--", 0) != 0) throw UsageError("argumento inesperado: '" + word + "'");
    return split_option(word);
  }
  // The option's value: after "=" or the next word.
  std::string value_of(const OptionWord& option) {
    if (option.value) return *option.value;
    if (done()) throw UsageError(option.name + " precisa de um valor");
    return arguments_[next_++];
  }

 private:
  const std::vector<std::string>& arguments_;
  std::size_t next_ = 0;
};

void apply_environment(CommandLine& line, const EnvironmentReader& environment) {
  for (const OptionSpec& spec : option_table()) {
    if (spec.variable.empty()) continue;
    const std::string variable(spec.variable);
    if (auto value = environment(variable.c_str())) {
      (spec.apply_variable ? spec.apply_variable : spec.apply)(line, spec.variable, *value);
    }
  }
}

void apply_option(CommandLine& line, ArgumentReader& reader, const OptionWord& option) {
  const OptionSpec* spec = find_option(option.name);
  if (spec == nullptr) throw UsageError("opção desconhecida: '" + option.name + "'");
  if (spec->value_name.empty()) {
    if (option.value) throw UsageError(option.name + " não aceita valor");
    spec->apply(line, spec->name, {});
  } else {
    spec->apply(line, spec->name, reader.value_of(option));
  }
}

// "texto (padrão: X) (VARIAVEL)", the meaning of an option with what goes with it.
std::string described(const OptionSpec& spec, bool with_variable) {
  std::string text(spec.help);
  const std::string fallback = spec.shown_default();
  if (!fallback.empty()) text += " (padrão: " + fallback + ")";
  if (with_variable && !spec.variable.empty()) text += " (" + std::string(spec.variable) + ")";
  return text;
}

std::string option_with_value(const OptionSpec& spec) {
  return std::string(spec.name) +
         (spec.value_name.empty() ? "" : " " + std::string(spec.value_name));
}

// Characters, not bytes, so that "ENDEREÇO" lines up with the others.
std::size_t width(const std::string& text) {
  std::size_t characters = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++characters;
  }
  return characters;
}

// Markdown reads a backslash as an escape and "|" as a cell border.
std::string markdown_cell(const std::string& text) {
  std::string cell;
  for (char c : text) {
    if (c == '\\' || c == '|') cell += '\\';
    cell += c;
  }
  return cell;
}

}  // namespace

std::optional<std::string> process_environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

CommandLine parse_command_line(const std::vector<std::string>& arguments,
                               const EnvironmentReader& environment) {
  CommandLine line;
  apply_environment(line, environment);
  ArgumentReader reader(arguments);
  while (!reader.done()) apply_option(line, reader, reader.next_option());
  return line;
}

std::size_t pool_capacity(const CommandLine& line) {
  return line.pool_size != 0 ? line.pool_size : static_cast<std::size_t>(line.workers);
}

std::string usage_text(const std::string& program_name) {
  constexpr std::size_t kHelpColumn = 26;
  std::string text = "Uso: " + program_name +
                     " [opções]\n\nServidor de sincronismo móvel do VORN Gestão.\n\nOpções:\n";
  for (const OptionSpec& spec : option_table()) {
    std::string left = "  " + option_with_value(spec);
    left += width(left) < kHelpColumn ? std::string(kHelpColumn - width(left), ' ')
                                      : "\n" + std::string(kHelpColumn, ' ');
    text += left + described(spec, true) + "\n";
  }
  return text;
}

std::string options_markdown() {
  std::string table = "| Option | Variable | Default | Meaning |\n|---|---|---|---|\n";
  for (const OptionSpec& spec : option_table()) {
    const std::string fallback = spec.shown_default();
    table += "| `" + option_with_value(spec) + "` | " +
             (spec.variable.empty() ? "—" : "`" + std::string(spec.variable) + "`") + " | " +
             (fallback.empty() ? "—" : markdown_cell(fallback)) + " | " +
             markdown_cell(std::string(spec.help)) + " |\n";
  }
  return table;
}

}  // namespace host
