/*
 * Turns the environment and the argument list into a CommandLine. The environment is applied
 * first, then each argument word is read in order and overwrites what the environment set, so
 * options win. Every value is checked as it is read, and any problem is raised as UsageError,
 * whose Portuguese text is shown to the operator. ArgumentReader walks the words, split_option
 * separates an inline value, and the small validators return the parsed value or throw.
 */
#include "host/command_line.h"

#include <charconv>
#include <cstdlib>

#include "host/listener_ports.h"

namespace host {
namespace {

// Splits "--name=value" into its parts; `value` stays empty without "=".
struct OptionWord {
  std::string name;
  std::optional<std::string> value;
};

OptionWord split_option(const std::string& word) {
  // The split is at the first '=', so '--path-map=A=B' gives the name '--path-map' and the value
  // 'A=B'. '--port=' gives an empty value that still counts as present.
  std::size_t equals = word.find('=');
  if (equals == std::string::npos) return {word, std::nullopt};
  return {word.substr(0, equals), word.substr(equals + 1)};
}

int positive_integer(const std::string& option, const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars takes no leading plus, space or trailing text, and it flags overflow. So '+5', '
  // 5', '5x' and '99999999999' all fail, and so do 0 and negatives.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1) {
    throw UsageError(option + " espera um número inteiro positivo, recebeu '" + text + "'");
  }
  return value;
}

std::string checked_port(const std::string& text) {
  try {
    // Only the validation matters here: the parsed ports are discarded and the text is kept as
    // given. listener_ports' invalid_argument is rewrapped so the caller sees a UsageError.
    listener_ports(text);
  } catch (const std::invalid_argument& error) {
    throw UsageError(std::string("--port: ") + error.what());
  }
  return text;
}

class ArgumentReader {
 public:
  explicit ArgumentReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}
  bool done() const { return next_ >= arguments_.size(); }
  OptionWord next_option() {
    const std::string& word = arguments_[next_++];
    // Every word consumed here must be an option, so a stray word, such as a file name without its
    // option, is refused.
    if (word.rfind("--", 0) != 0) throw UsageError("argumento inesperado: '" + word + "'");
    return split_option(word);
  }
  // The option's value: after "=" or the next word.
  std::string value_of(const OptionWord& option) {
    if (option.value) return *option.value;
    if (done()) throw UsageError(option.name + " precisa de um valor");
    // The next word is taken whatever it is, so '--config --home' makes '--home' the settings
    // path.
    return arguments_[next_++];
  }

 private:
  // This is a reference, so the vector given to the constructor must outlive the reader.
  const std::vector<std::string>& arguments_;
  std::size_t next_ = 0;
};

std::string dataset_envelope(const std::string& option, const std::string& text) {
  // The match is exact and lower-case, so 'Plain' is refused.
  if (text != "plain" && text != "builder") {
    throw UsageError(option + " espera plain ou builder, recebeu '" + text + "'");
  }
  return text;
}

int compression_level(const std::string& option, const std::string& text) {
  // Positivity is checked first and the upper bound second, so '0' fails with the positive-integer
  // message and '10' with the 1-to-9 one.
  const int level = positive_integer(option, text);
  if (level > 9) throw UsageError(option + " espera um nível de 1 a 9, recebeu '" + text + "'");
  return level;
}

int dataset_version(const std::string& option, const std::string& text) {
  const int version = positive_integer(option, text);
  if (version < 9 || version > 16) {
    throw UsageError(option + " espera uma versão de 9 a 16, recebeu '" + text + "'");
  }
  return version;
}

std::pair<std::string, std::string> path_mapping(const std::string& text) {
  std::size_t equals = text.find('=');
  // An empty origin is refused but an empty destination is not: 'X:=' maps 'X:' to an empty
  // prefix.
  if (equals == std::string::npos || equals == 0) {
    throw UsageError("--path-map espera ORIGEM=DESTINO, recebeu '" + text + "'");
  }
  return {text.substr(0, equals), text.substr(equals + 1)};
}

void apply_environment(CommandLine& line, const EnvironmentReader& environment) {
  // A bad variable throws here even when the same option on the command line would have replaced
  // it, because the environment is applied before any argument.
  if (auto address = environment("VORNSYNC_LISTEN")) line.listen_address = *address;
  if (auto workers = environment("VORNSYNC_WORKERS")) {
    line.workers = positive_integer("VORNSYNC_WORKERS", *workers);
  }
  if (auto key = environment("VORNSYNC_CRIPT_KEY")) line.cript_key = *key;
  if (auto mappings = environment("VORNSYNC_PATH_MAP")) {
    std::size_t start = 0;
    // Splits at ';' and skips empty pieces, so 'A=B;;C=D;' yields two mappings. The loop ends when
    // start passes size() after the last piece.
    while (start <= mappings->size()) {
      std::size_t end = mappings->find(';', start);
      if (end == std::string::npos) end = mappings->size();
      if (end > start) line.path_mappings.push_back(path_mapping(mappings->substr(start, end - start)));
      start = end + 1;
    }
  }
  if (auto seconds = environment("VORNSYNC_NAMED_QUERY_TIME_LIMIT")) {
    line.named_query_time_limit = positive_integer("VORNSYNC_NAMED_QUERY_TIME_LIMIT", *seconds);
  }
  if (auto envelope = environment("VORNSYNC_DATASET_ENVELOPE")) {
    line.dataset_envelope = dataset_envelope("VORNSYNC_DATASET_ENVELOPE", *envelope);
  }
  if (auto level = environment("VORNSYNC_DATASET_COMPRESSION")) {
    line.dataset_compression = compression_level("VORNSYNC_DATASET_COMPRESSION", *level);
  }
  if (auto version = environment("VORNSYNC_DATASET_VERSION")) {
    line.dataset_version = dataset_version("VORNSYNC_DATASET_VERSION", *version);
  }
  // VORNSYNC_CIPHER_KEY feeds the settings-file cipher; VORNSYNC_CRIPT_KEY above is a separate
  // key.
  if (auto key = environment("VORNSYNC_CIPHER_KEY")) line.cipher_key = *key;
  if (auto driver = environment("VORNSYNC_ODBC_DRIVER")) line.odbc_driver = *driver;
  if (auto text = environment("VORNSYNC_ODBC_CONNECTION_STRING")) {
    line.odbc_connection_string = *text;
  }
}

void set_display(CommandLine& line, DisplayMode mode) {
  // Repeating the same mode is accepted; only --headless together with --window conflicts, in
  // either order.
  if (line.display != DisplayMode::kAuto && line.display != mode) {
    throw UsageError("--headless e --window não podem ser usados juntos");
  }
  line.display = mode;
}

void refuse_value(const OptionWord& option) {
  // Even an empty inline value, as in '--help=', counts as given and is refused.
  if (option.value) throw UsageError(option.name + " não aceita valor");
}

}  // namespace

std::optional<std::string> process_environment(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to the empty string counts as unset, so it leaves the default in place.
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

CommandLine parse_command_line(const std::vector<std::string>& arguments,
                               const EnvironmentReader& environment) {
  CommandLine line;
  apply_environment(line, environment);
  ArgumentReader reader(arguments);
  // A field set twice keeps its last value, except --path-map, which appends to the list that
  // VORNSYNC_PATH_MAP may already have filled.
  while (!reader.done()) {
    OptionWord option = reader.next_option();
    const std::string& name = option.name;
    if (name == "--config") {
      line.config = reader.value_of(option);
    } else if (name == "--home") {
      line.home = reader.value_of(option);
    } else if (name == "--port") {
      line.port = checked_port(reader.value_of(option));
    } else if (name == "--retry-seconds") {
      // --retry-seconds is read only here; apply_environment has no variable for it.
      line.retry_seconds = positive_integer(name, reader.value_of(option));
    } else if (name == "--cipher-key") {
      line.cipher_key = reader.value_of(option);
    } else if (name == "--odbc-driver") {
      line.odbc_driver = reader.value_of(option);
    } else if (name == "--odbc-connection-string") {
      line.odbc_connection_string = reader.value_of(option);
    } else if (name == "--listen") {
      line.listen_address = reader.value_of(option);
    } else if (name == "--workers") {
      line.workers = positive_integer(name, reader.value_of(option));
    } else if (name == "--cript-key") {
      line.cript_key = reader.value_of(option);
    } else if (name == "--path-map") {
      line.path_mappings.push_back(path_mapping(reader.value_of(option)));
    } else if (name == "--named-query-time-limit") {
      line.named_query_time_limit = positive_integer(name, reader.value_of(option));
    } else if (name == "--dataset-envelope") {
      line.dataset_envelope = dataset_envelope(name, reader.value_of(option));
    } else if (name == "--dataset-compression") {
      line.dataset_compression = compression_level(name, reader.value_of(option));
    } else if (name == "--dataset-version") {
      line.dataset_version = dataset_version(name, reader.value_of(option));
    } else if (name == "--headless") {
      refuse_value(option);
      set_display(line, DisplayMode::kHeadless);
    } else if (name == "--window") {
      refuse_value(option);
      set_display(line, DisplayMode::kWindow);
    } else if (name == "--check-config") {
      refuse_value(option);
      line.check_config = true;
    } else if (name == "--version") {
      refuse_value(option);
      line.version = true;
    } else if (name == "--help") {
      refuse_value(option);
      line.help = true;
    } else {
      // Names are matched exactly, so abbreviations and single-dash forms land here.
      throw UsageError("opção desconhecida: '" + name + "'");
    }
  }
  return line;
}

std::string usage_text(const std::string& program_name) {
  // The raw string keeps the help's line breaks and alignment as written. The defaults and ranges
  // it states must stay in step with CommandLine and the parsers above.
  return "Uso: " + program_name + R"( [opções]

Servidor de sincronismo móvel do VORN Gestão.

Opções:
  --config ARQUIVO        arquivo de configuração (padrão: vornsync.ini na pasta do
                          programa, depois em /etc/vornsync/)
  --home PASTA            pasta do programa: LOG, Imagem_Mobile, Relatorio, Erro_imagem
                          (padrão: a pasta do executável)
  --port PORTA            porta HTTP; substitui PORTA_SINCRONISMO do arquivo
  --headless              sem janela; o log da tela vai para a saída padrão
  --window                exige a janela (falha sem display)
  --retry-seconds N       sem operador, intervalo entre tentativas de conexão (padrão 30)
  --cipher-key CHAVE      chave de 98 caracteres da cifra do arquivo (VORNSYNC_CIPHER_KEY)
  --odbc-driver NOME      driver ODBC (VORNSYNC_ODBC_DRIVER)
  --odbc-connection-string TEXTO
                          string de conexão ODBC completa (VORNSYNC_ODBC_CONNECTION_STRING)
  --listen ENDEREÇO       endereço em que o HTTP escuta (padrão 0.0.0.0; VORNSYNC_LISTEN)
  --workers N             chamadas simultâneas e conexões com o banco (padrão 32; VORNSYNC_WORKERS)
  --cript-key CHAVE       chave da função CRIPT do ERP (VORNSYNC_CRIPT_KEY)
  --path-map ORIGEM=DESTINO
                          troca o prefixo ORIGEM dos caminhos gravados no ERP por DESTINO;
                          repetível (VORNSYNC_PATH_MAP, pares separados por ';')
  --named-query-time-limit N
                          segundos até o banco interromper uma consulta do RetornaSelect
                          (padrão 30; VORNSYNC_NAMED_QUERY_TIME_LIMIT)
  --dataset-envelope plain|builder
                          forma do texto do dataset do RetornaSelect: plain (padrão) ou
                          builder, para aparelhos de versões até 10.2 (VORNSYNC_DATASET_ENVELOPE)
  --dataset-version N     versão do formato binário do dataset, 9 a 16 (padrão 15;
                          VORNSYNC_DATASET_VERSION)
  --dataset-compression N nível zlib do dataset, 1 (mais rápido) a 9 (menor); padrão o do
                          zlib, 6 (VORNSYNC_DATASET_COMPRESSION)
  --check-config          lê e decifra o arquivo de configuração, conecta ao banco uma vez
                          e termina: 0 se tudo está certo, 1 erro no arquivo, 3 erro no banco
  --version               mostra a versão
  --help                  mostra esta ajuda
)";
}

}  // namespace host
