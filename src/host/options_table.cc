/*
 * Declares every program option once, in a static table whose entries pair a name, an environment
 * variable and help text with function pointers that write one CommandLine field. Each entry comes
 * from option or list_option, combining a Kind struct, which parses and checks the text and shows
 * a default, with an accessor lambda that picks the field. Binding joins the two into plain
 * functions. Callers find an entry with find_option and call apply, or apply_variable when it is
 * set for an environment value. Text that does not fit throws UsageError naming the option or
 * variable.
 */
#include "host/options_table.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

#include "db/connection_settings.h"
#include "host/listener_ports.h"
#include "remote/client_network.h"

namespace host {
namespace {

using std::chrono::milliseconds;

// How the text of one kind of value reaches its field and how the field's
// default reads in the help.

std::uint64_t positive_integer(std::string_view source, const std::string& text,
                               std::uint64_t largest) {
  // Parses the whole text as an unsigned decimal and accepts only 1 to `largest`. from_chars
  // rejects signs and leading spaces, and the end check rejects trailing characters. So "12" gives
  // 12, while "12s", "0", "-3" and "" throw, as does a number too big for 64 bits.
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
      value > largest) {
    throw UsageError(std::string(source) + " espera um número inteiro positivo, recebeu '" + text +
                     "'");
  }
  return value;
}

// Copies the value as given, an empty one included; show prints the field's current default.
struct Text {
  static void read(std::string& field, std::string_view, const std::string& value) {
    field = value;
  }
  static std::string show(const std::string& field) { return field; }
};

// Fills the optional path from the text. show is blank because both path options supply their
// default text through the overload that takes shown_default.
struct Path {
  static void read(std::optional<std::filesystem::path>& field, std::string_view,
                   const std::string& value) {
    field = value;
  }
  static std::string show(const std::optional<std::filesystem::path>&) { return {}; }
};

// Calls listener_ports only to check the text, turning its invalid_argument into a UsageError
// prefixed with the source. The field keeps the raw text, not the parsed result.
struct Port {
  static void read(std::optional<std::string>& field, std::string_view source,
                   const std::string& value) {
    try {
      listener_ports(value);
    } catch (const std::invalid_argument& error) {
      throw UsageError(std::string(source) + ": " + error.what());
    }
    field = value;
  }
  static std::string show(const std::optional<std::string>&) { return {}; }
};

// Casts only after positive_integer has capped the value at the field type's maximum, so a 16-bit
// unsigned field given "70000" throws instead of wrapping. show leaves a zero default blank, so
// the help lists a default only for a field that starts non-zero.
struct Count {
  template <class Integer>
  static void read(Integer& field, std::string_view source, const std::string& value) {
    field =
        static_cast<Integer>(positive_integer(source, value, std::numeric_limits<Integer>::max()));
  }
  template <class Integer>
  static std::string show(const Integer& field) {
    return field == 0 ? std::string() : std::to_string(field);
  }
};

// The text is whole seconds, capped at the int32 maximum and stored as milliseconds, so "30"
// becomes 30000 ms. show truncates back to seconds, so a 1500 ms default shows as 1.
struct Seconds {
  static void read(milliseconds& field, std::string_view source, const std::string& value) {
    constexpr std::uint64_t kLargest = std::numeric_limits<std::int32_t>::max();
    field = std::chrono::seconds(positive_integer(source, value, kLargest));
  }
  static std::string show(const milliseconds& field) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(field).count());
  }
};

struct PathMapping {
  using Mappings = std::vector<std::pair<std::string, std::string>>;
  // Splits at the first "=", so "a=b=c" maps "a" to "b=c". Text with no "=", or with nothing
  // before it, throws; an empty destination such as "a=" is accepted.
  static std::pair<std::string, std::string> one(std::string_view source, const std::string& text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
      throw UsageError(std::string(source) + " espera ORIGEM=DESTINO, recebeu '" + text + "'");
    }
    return {text.substr(0, equals), text.substr(equals + 1)};
  }
  // Each occurrence on the command line appends one pair, so repeated options build up in order.
  static void read(Mappings& field, std::string_view source, const std::string& value) {
    field.push_back(one(source, value));
  }
  // The variable holds the pairs separated by ";".
  static void read_list(Mappings& field, std::string_view source, const std::string& value) {
    std::size_t start = 0;
    // The "<=" lets the piece after the last ";" be read, and empty pieces are skipped:
    // "a=b;;c=d;" gives the pairs a to b and c to d. An empty value adds nothing.
    while (start <= value.size()) {
      std::size_t end = value.find(';', start);
      if (end == std::string::npos) end = value.size();
      if (end > start) field.push_back(one(source, value.substr(start, end - start)));
      start = end + 1;
    }
  }
  static std::string show(const Mappings&) { return {}; }
};

// The dataset's text form, one of two words.
struct EnvelopeName {
  // The match is exact and case-sensitive, so "Plain" throws.
  static void read(std::string& field, std::string_view source, const std::string& value) {
    if (value != "plain" && value != "builder") {
      throw UsageError(std::string(source) + " espera plain ou builder, recebeu '" + value + "'");
    }
    field = value;
  }
  static std::string show(const std::string& field) { return field; }
};

// The dataset storage format versions the writer knows.
struct DatasetVersion {
  // positive_integer first rejects non-numbers and 0, then the range narrows to 9 to 16, so "8"
  // and "17" throw with the version message.
  static void read(int& field, std::string_view source, const std::string& value) {
    const std::uint64_t version = positive_integer(source, value, std::numeric_limits<int>::max());
    if (version < 9 || version > 16) {
      throw UsageError(std::string(source) + " espera uma versão de 9 a 16, recebeu '" + value +
                       "'");
    }
    field = static_cast<int>(version);
  }
  static std::string show(const int& field) { return std::to_string(field); }
};

// A zlib level; none set means zlib's own default.
struct CompressionLevel {
  // positive_integer already rules out 0, so only the upper bound needs checking. show is blank
  // because the option's default text comes from the overload.
  static void read(std::optional<int>& field, std::string_view source, const std::string& value) {
    const std::uint64_t level = positive_integer(source, value, std::numeric_limits<int>::max());
    if (level > 9) {
      throw UsageError(std::string(source) + " espera um nível de 1 a 9, recebeu '" + value + "'");
    }
    field = static_cast<int>(level);
  }
  static std::string show(const std::optional<int>&) { return {}; }
};

// A file the program reads; empty means none.
struct File {
  // The text becomes the path as it is; nothing here checks that the file exists.
  static void read(std::filesystem::path& field, std::string_view, const std::string& value) {
    field = value;
  }
  static std::string show(const std::filesystem::path&) { return {}; }
};

// Client networks in CIDR form; the variable holds them separated by ",".
struct Networks {
  // ClientNetwork::parse is called only to check the text; the field stores the text as written,
  // not the parsed network.
  static void read(std::vector<std::string>& field, std::string_view source,
                   const std::string& value) {
    try {
      remote::ClientNetwork::parse(value);
    } catch (const std::invalid_argument& error) {
      throw UsageError(std::string(source) + ": " + error.what());
    }
    field.push_back(value);
  }
  static void read_list(std::vector<std::string>& field, std::string_view source,
                        const std::string& value) {
    std::size_t start = 0;
    while (start <= value.size()) {
      std::size_t end = value.find(',', start);
      if (end == std::string::npos) end = value.size();
      const std::string network = value.substr(start, end - start);
      if (!network.empty()) read(field, source, network);
      start = end + 1;
    }
  }
  static std::string show(const std::vector<std::string>&) { return {}; }
};

// A switch that sets its field to `kValue`; its variable says yes or no
// ("1" or "0"), so a service's environment file can turn it either way.
// Entered with list_option, whose variable reader is read_list.
template <bool kValue>
struct Flag {
  // The command-line form takes no value and always sets kValue. The variable form accepts only
  // the listed words, matched case-sensitively. For Flag<false>, used by --no-operations-paths,
  // "1" sets the field to false.
  static void read(bool& field, std::string_view, const std::string&) { field = kValue; }
  static void read_list(bool& field, std::string_view source, const std::string& value) {
    if (value == "1" || value == "sim" || value == "true") {
      field = kValue;
    } else if (value == "0" || value == "nao" || value == "não" || value == "false") {
      field = !kValue;
    } else {
      throw UsageError(std::string(source) + " espera 1 ou 0, recebeu '" + value + "'");
    }
  }
  static std::string show(const bool&) { return {}; }
};

struct Switch {
  // Sets true whatever value is passed, so giving the switch twice has the same effect as once.
  static void read(bool& field, std::string_view, const std::string&) { field = true; }
  static std::string show(const bool&) { return {}; }
};

template <DisplayMode kMode>
struct Display {
  static void read(DisplayMode& field, std::string_view, const std::string&) {
    // A display option given after the other one throws, while the same one repeated is accepted.
    // Starting from kAuto, "--headless --window" first sets kHeadless; the second call then sees a
    // field that is neither kAuto nor kWindow.
    if (field != DisplayMode::kAuto && field != kMode) {
      throw UsageError("--headless e --window não podem ser usados juntos");
    }
    field = kMode;
  }
  static std::string show(const DisplayMode&) { return {}; }
};

// An entry of the table: `Kind` reads and shows the field that `Access`
// (a captureless lambda from CommandLine& to the field) reaches.
template <class Kind, class Access>
struct Binding {
  // Access{} default-constructs the captureless lambda, which C++20 allows, so these functions
  // need no state and fit OptionSpec's plain function pointers. apply_list is instantiated only
  // where list_option takes its address, so a Kind without read_list still works with option.
  static void apply(CommandLine& line, std::string_view source, const std::string& value) {
    Kind::read(Access{}(line), source, value);
  }
  static void apply_list(CommandLine& line, std::string_view source, const std::string& value) {
    Kind::read_list(Access{}(line), source, value);
  }
  static std::string shown_default() {
    // Builds a fresh default CommandLine on each call and reads the field, so the help shows
    // whatever CommandLine's own initializers set.
    CommandLine defaults;
    return Kind::show(Access{}(defaults));
  }
};

template <class Kind, class Access>
constexpr OptionSpec option(std::string_view name, std::string_view variable,
                            std::string_view value_name, std::string_view help, Access) {
  // apply_variable stays nullptr, so the same apply also reads the environment value.
  return {name,
          variable,
          value_name,
          help,
          &Binding<Kind, Access>::apply,
          nullptr,
          &Binding<Kind, Access>::shown_default};
}

// The same with a default shown from elsewhere (a layer's own default).
template <class Kind, class Access>
constexpr OptionSpec option(std::string_view name, std::string_view variable,
                            std::string_view value_name, std::string_view help, Access,
                            std::string (*shown_default)()) {
  // Used where the default the help should show is not the field's initial value, for example a
  // file search order or another option's value.
  return {name, variable, value_name, help, &Binding<Kind, Access>::apply, nullptr, shown_default};
}

// A repeatable option whose variable holds a list.
template <class Kind, class Access>
constexpr OptionSpec list_option(std::string_view name, std::string_view variable,
                                 std::string_view value_name, std::string_view help,
                                 Access access) {
  // The command line still goes through apply, one item per occurrence; only the environment value
  // is split into a list by read_list.
  OptionSpec spec = option<Kind>(name, variable, value_name, help, access);
  spec.apply_variable = &Binding<Kind, Access>::apply_list;
  return spec;
}

// The order here is the order of the help. Entries with an empty variable are command-line only.
const std::array kOptions = {
    option<Path>(
        "--config", "", "ARQUIVO", "arquivo de configuração",
        [](auto& line) -> auto& { return line.config; },
        [] { return std::string("vornsync.ini na pasta do programa, depois em /etc/vornsync/"); }),
    option<Path>(
        "--home", "", "PASTA",
        "pasta do programa: LOG, Imagem_Mobile, Relatorio, Erro_imagem, Uploads_pendentes",
        [](auto& line) -> auto& { return line.home; },
        [] { return std::string("a pasta do executável"); }),
    option<Port>(
        "--port", "", "PORTA", "porta HTTP desta execução; substitui PORTA_SINCRONISMO do arquivo",
        [](auto& line) -> auto& { return line.port; }),
    option<Display<DisplayMode::kHeadless>>(
        "--headless", "", "", "sem janela; o log da tela vai para a saída padrão",
        [](auto& line) -> auto& { return line.display; }),
    option<Display<DisplayMode::kWindow>>(
        "--window", "", "", "exige a janela (falha sem display)",
        [](auto& line) -> auto& { return line.display; }),
    option<Count>(
        "--retry-seconds", "", "N",
        "sem operador, intervalo entre tentativas de conexão, em segundos",
        [](auto& line) -> auto& { return line.retry_seconds; }),
    option<Text>(
        "--cipher-key", "VORNSYNC_CIPHER_KEY", "CHAVE",
        "chave de 98 caracteres da cifra do arquivo",
        [](auto& line) -> auto& { return line.cipher_key; },
        [] { return std::string("a chave embutida"); }),
    option<Text>(
        "--odbc-driver", "VORNSYNC_ODBC_DRIVER", "NOME",
        "driver ODBC registrado em /etc/odbcinst.ini",
        [](auto& line) -> auto& { return line.odbc_driver; },
        [] { return db::ConnectionSettings{}.driver; }),
    option<Text>(
        "--odbc-connection-string", "VORNSYNC_ODBC_CONNECTION_STRING", "TEXTO",
        "string de conexão ODBC completa, no lugar de driver e credenciais (prefira a variável: a "
        "linha de comando é visível a outros usuários)",
        [](auto& line) -> auto& { return line.odbc_connection_string; }),
    option<Text>(
        "--listen", "VORNSYNC_LISTEN", "ENDEREÇO", "endereço em que o HTTP escuta",
        [](auto& line) -> auto& { return line.listen_address; }),
    option<Count>(
        "--workers", "VORNSYNC_WORKERS", "N", "chamadas atendidas ao mesmo tempo",
        [](auto& line) -> auto& { return line.workers; }),
    option<Text>(
        "--cript-key", "VORNSYNC_CRIPT_KEY", "CHAVE", "chave da função CRIPT do ERP",
        [](auto& line) -> auto& { return line.cript_key; },
        [] { return std::string("a chave do ERP"); }),
    list_option<PathMapping>(
        "--path-map", "VORNSYNC_PATH_MAP", "ORIGEM=DESTINO",
        "troca o prefixo ORIGEM dos caminhos gravados no ERP (por exemplo "
        "\\\\SERVIDOR\\Imagens\\) pela pasta local DESTINO; repetível; na variável, pares "
        "separados por ';'",
        [](auto& line) -> auto& { return line.path_mappings; }),
    option<Count>(
        "--picture-limit", "VORNSYNC_PICTURE_LIMIT", "BYTES",
        "maior foto aceita num envio, já decodificada; uma maior é recusada e as outras gravadas",
        [](auto& line) -> auto& { return line.picture_limit; }),
    option<Count>(
        "--body-limit", "VORNSYNC_BODY_LIMIT", "BYTES",
        "maior corpo de requisição aceito (fotos em Base64)",
        [](auto& line) -> auto& { return line.http.body_limit; }),
    option<Count>(
        "--header-limit", "VORNSYNC_HEADER_LIMIT", "BYTES",
        "maior linha de requisição com cabeçalhos aceita",
        [](auto& line) -> auto& { return line.http.header_limit; }),
    option<Seconds>(
        "--read-timeout", "VORNSYNC_READ_TIMEOUT", "SEGUNDOS",
        "prazo para chegarem a linha e os cabeçalhos de uma requisição; também o de uma conexão "
        "ociosa",
        [](auto& line) -> auto& { return line.http.read_timeout; }),
    option<Seconds>(
        "--body-timeout", "VORNSYNC_BODY_TIMEOUT", "SEGUNDOS",
        "prazo para chegar o corpo de uma requisição",
        [](auto& line) -> auto& { return line.http.body_timeout; }),
    option<Seconds>(
        "--write-timeout", "VORNSYNC_WRITE_TIMEOUT", "SEGUNDOS", "prazo para enviar uma resposta",
        [](auto& line) -> auto& { return line.http.write_timeout; }),
    option<Seconds>(
        "--stop-deadline", "VORNSYNC_STOP_DEADLINE", "SEGUNDOS",
        "ao parar, prazo para as chamadas em andamento terminarem e responderem; as que passarem "
        "dele são canceladas (um envio é desfeito) e também respondem",
        [](auto& line) -> auto& { return line.http.stop_deadline; }),
    option<Seconds>(
        "--session-timeout", "VORNSYNC_SESSION_TIMEOUT", "SEGUNDOS",
        "uma sessão termina após esse tempo sem chamadas",
        [](auto& line) -> auto& { return line.http.sessions.idle_timeout; }),
    option<Count>(
        "--max-sessions", "VORNSYNC_MAX_SESSIONS", "N",
        "sessões vivas no máximo; além disso sai a ociosa usada há mais tempo, "
        "primeiro entre as que atenderam uma só chamada",
        [](auto& line) -> auto& { return line.http.sessions.max_sessions; }),
    option<Count>(
        "--pool-size", "VORNSYNC_POOL_SIZE", "N", "conexões com o banco de dados",
        [](auto& line) -> auto& { return line.pool_size; },
        [] { return std::string("o valor de --workers"); }),
    option<Seconds>(
        "--pool-wait", "VORNSYNC_POOL_WAIT", "SEGUNDOS",
        "espera por uma conexão livre antes de a chamada falhar",
        [](auto& line) -> auto& { return line.pool_wait; }),
    option<Seconds>(
        "--db-connect-timeout", "VORNSYNC_DB_CONNECT_TIMEOUT", "SEGUNDOS",
        "prazo para abrir uma conexão com o banco de dados; fora do ar, a chamada recebe o erro "
        "depois dele",
        [](auto& line) -> auto& { return line.db_connect_timeout; }),
    option<Count>(
        "--named-query-time-limit", "VORNSYNC_NAMED_QUERY_TIME_LIMIT", "SEGUNDOS",
        "segundos até o banco interromper uma consulta do RetornaSelect",
        [](auto& line) -> auto& { return line.named_query_time_limit; }),
    option<EnvelopeName>(
        "--dataset-envelope", "VORNSYNC_DATASET_ENVELOPE", "plain|builder",
        "forma do texto do dataset do RetornaSelect: plain ou builder, para aparelhos de versões "
        "até 10.2",
        [](auto& line) -> auto& { return line.dataset_envelope; }),
    option<DatasetVersion>(
        "--dataset-version", "VORNSYNC_DATASET_VERSION", "N",
        "versão do formato binário do dataset, 9 a 16",
        [](auto& line) -> auto& { return line.dataset_version; }),
    option<CompressionLevel>(
        "--dataset-compression", "VORNSYNC_DATASET_COMPRESSION", "N",
        "comprime o dataset com o zlib neste nível, 1 (mais rápido) a 9 (menor; 6 é o da "
        "plataforma), em vez do ISA-L",
        [](auto& line) -> auto& { return line.dataset_compression; },
        [] { return std::string("ISA-L, nível 1"); }),
    option<File>(
        "--tls-certificate", "VORNSYNC_TLS_CERTIFICATE", "ARQUIVO",
        "certificado PEM (com os intermediários); com --tls-key, a porta HTTP passa a falar só "
        "HTTPS",
        [](auto& line) -> auto& { return line.http.tls.certificate_file; }),
    option<File>(
        "--tls-key", "VORNSYNC_TLS_KEY", "ARQUIVO", "chave privada PEM do certificado, sem senha",
        [](auto& line) -> auto& { return line.http.tls.key_file; }),
    list_option<Flag<true>>(
        "--basic-auth", "VORNSYNC_BASIC_AUTH", "",
        "exige autenticação HTTP Basic dos usuários da seção [USUARIOS_HTTP] do arquivo; na "
        "variável, 1 ou 0",
        [](auto& line) -> auto& { return line.http.access.basic_authentication; }),
    list_option<Networks>(
        "--allow-network", "VORNSYNC_ALLOW_NETWORKS", "REDE",
        "só atende clientes desta rede CIDR (por exemplo 10.0.0.0/8); repetível; na variável, "
        "redes separadas por ','",
        [](auto& line) -> auto& { return line.http.access.allowed_networks; }),
    list_option<Flag<false>>(
        "--no-operations-paths", "VORNSYNC_NO_OPERATIONS_PATHS", "",
        "desliga /health, /ready e /metrics; na variável, 1 ou 0",
        [](auto& line) -> auto& { return line.http.operations.enabled; }),
    option<Seconds>(
        "--ready-timeout", "VORNSYNC_READY_TIMEOUT", "SEGUNDOS",
        "prazo para o banco responder à consulta de /ready antes da resposta 503",
        [](auto& line) -> auto& { return line.http.operations.ready_timeout; }),
    option<Switch>(
        "--check-config", "", "",
        "lê e decifra o arquivo de configuração, confere os arquivos TLS e os usuários de "
        "--basic-auth quando ligados, conecta ao banco uma vez e termina: 0 se tudo está certo, 1 "
        "erro no arquivo, 3 erro no banco",
        [](auto& line) -> auto& { return line.check_config; }),
    option<Switch>(
        "--version", "", "", "mostra a versão", [](auto& line) -> auto& { return line.version; }),
    option<Switch>(
        "--help", "", "", "mostra esta ajuda", [](auto& line) -> auto& { return line.help; }),
    option<Switch>(
        "--options-table", "", "", "mostra as opções como a tabela Markdown de docs/operations.md",
        [](auto& line) -> auto& { return line.options_table; }),
};

}  // namespace

// The span views the static array, so it stays valid for the whole run of the program.
std::span<const OptionSpec> option_table() { return kOptions; }

const OptionSpec* find_option(std::string_view name) {
  // Linear search by exact name: "--work" does not match "--workers", and an unknown name gives
  // nullptr. If two entries shared a name, only the first would be found.
  for (const OptionSpec& spec : kOptions) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

}  // namespace host
