/*
 * Checks host::parse_command_line, which turns program arguments and environment variables into a
 * host::CommandLine, and host::usage_text. The parse helper supplies a map as the environment, so
 * each test controls both sources. The tests cover defaults and the separate-value and "="
 * spellings. They also cover options overriding VORNSYNC_* variables, the Portuguese messages
 * carried by host::UsageError, the help text naming each option, and the ranges of the named query
 * and dataset settings.
 */
#include "host/command_line.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Arguments = std::vector<std::string>;

host::CommandLine parse(const Arguments& arguments,
                        const std::map<std::string, std::string>& environment = {}) {
  // The lookup returns nullopt for a name not in the map, standing for an unset variable. The map
  // is captured by reference, so it must outlive the call.
  return host::parse_command_line(arguments, [&](const char* name) -> std::optional<std::string> {
    auto found = environment.find(name);
    if (found == environment.end()) return std::nullopt;
    return found->second;
  });
}

TEST(CommandLine, DefaultsWithoutArguments) {
  // With no arguments and no variables, the optional fields stay empty, the display mode is
  // automatic and the retry interval is 30 seconds.
  host::CommandLine line = parse({});
  EXPECT_FALSE(line.config);
  EXPECT_FALSE(line.home);
  EXPECT_FALSE(line.port);
  EXPECT_EQ(line.display, host::DisplayMode::kAuto);
  EXPECT_EQ(line.retry_seconds, 30);
  EXPECT_EQ(line.cipher_key, "");
  EXPECT_EQ(line.odbc_driver, "");
  EXPECT_FALSE(line.help);
  EXPECT_FALSE(line.version);
}

TEST(CommandLine, EveryOptionInBothSpellings) {
  // Options alternate between "--name value" and "--name=value". --path-map is given twice, and
  // both mappings are kept in order, each split at its '=' into source and target.
  host::CommandLine line = parse({"--config",
                                  "/etc/x.ini",
                                  "--home=/srv/v",
                                  "--port",
                                  "2110",
                                  "--headless",
                                  "--retry-seconds=5",
                                  "--cipher-key",
                                  "K",
                                  "--odbc-driver=MariaDB Unicode",
                                  "--odbc-connection-string",
                                  "DSN=erp;",
                                  "--listen",
                                  "127.0.0.1",
                                  "--workers=4",
                                  "--cript-key",
                                  "CR",
                                  "--path-map",
                                  "\\\\SRV\\Img\\=/srv/img/",
                                  "--path-map=X:\\=/mnt/x/",
                                  "--version",
                                  "--help"});
  EXPECT_EQ(line.config, std::filesystem::path("/etc/x.ini"));
  EXPECT_EQ(line.home, std::filesystem::path("/srv/v"));
  EXPECT_EQ(line.port, "2110");
  EXPECT_EQ(line.display, host::DisplayMode::kHeadless);
  EXPECT_EQ(line.retry_seconds, 5);
  EXPECT_EQ(line.cipher_key, "K");
  EXPECT_EQ(line.odbc_driver, "MariaDB Unicode");
  EXPECT_EQ(line.odbc_connection_string, "DSN=erp;");
  EXPECT_EQ(line.listen_address, "127.0.0.1");
  EXPECT_EQ(line.workers, 4);
  EXPECT_EQ(line.cript_key, "CR");
  using Mapping = std::pair<std::string, std::string>;
  EXPECT_EQ(line.path_mappings,
            (std::vector<Mapping>{{"\\\\SRV\\Img\\", "/srv/img/"}, {"X:\\", "/mnt/x/"}}));
  EXPECT_TRUE(line.version);
  EXPECT_TRUE(line.help);
  // --window is checked on its own because --headless and --window together are refused.
  EXPECT_EQ(parse({"--window"}).display, host::DisplayMode::kWindow);
}

TEST(CommandLine, OptionsWinOverTheEnvironment) {
  const std::map<std::string, std::string> environment = {
      {"VORNSYNC_CIPHER_KEY", "CHAVE-AMBIENTE"},
      {"VORNSYNC_ODBC_DRIVER", "Driver Ambiente"},
      {"VORNSYNC_ODBC_CONNECTION_STRING", "DSN=ambiente;"},
      {"VORNSYNC_LISTEN", "::1"},
      {"VORNSYNC_WORKERS", "8"},
      {"VORNSYNC_CRIPT_KEY", "CRIPT-AMBIENTE"},
      {"VORNSYNC_PATH_MAP", "A:\\=/a/;;B:\\=/b/"},
  };
  // The path map variable holds two mappings, A and B, and must give exactly two entries, with B's
  // target second.
  host::CommandLine from_environment = parse({}, environment);
  EXPECT_EQ(from_environment.cipher_key, "CHAVE-AMBIENTE");
  EXPECT_EQ(from_environment.odbc_driver, "Driver Ambiente");
  EXPECT_EQ(from_environment.odbc_connection_string, "DSN=ambiente;");
  EXPECT_EQ(from_environment.listen_address, "::1");
  EXPECT_EQ(from_environment.workers, 8);
  EXPECT_EQ(from_environment.cript_key, "CRIPT-AMBIENTE");
  ASSERT_EQ(from_environment.path_mappings.size(), 2u);
  EXPECT_EQ(from_environment.path_mappings[1].second, "/b/");
  // An option given on the command line replaces the variable's value for the same setting.
  host::CommandLine overridden =
      parse({"--cipher-key=CHAVE", "--odbc-driver", "Outro"}, environment);
  EXPECT_EQ(overridden.cipher_key, "CHAVE");
  EXPECT_EQ(overridden.odbc_driver, "Outro");
}

TEST(CommandLine, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    Arguments arguments;
    const char* message_part;
  };
  // Each case is matched by a substring of the message, so the wording around it can change. A
  // value given after "=" fails the same way as a separate one.
  const Case cases[] = {
      {{"--porta", "211"}, "opção desconhecida: '--porta'"},
      {{"servidor"}, "argumento inesperado: 'servidor'"},
      {{"--config"}, "--config precisa de um valor"},
      {{"--port", "abc"}, "--port: 'abc' não é um valor inteiro válido"},
      {{"--port", "70000"}, "--port: Porta inválida"},
      {{"--retry-seconds", "0"}, "--retry-seconds espera um número inteiro positivo"},
      {{"--retry-seconds=x"}, "--retry-seconds espera um número inteiro positivo"},
      {{"--headless", "--window"}, "não podem ser usados juntos"},
      {{"--headless=sim"}, "--headless não aceita valor"},
      {{"--workers", "0"}, "--workers espera um número inteiro positivo"},
      {{"--path-map", "sem-igual"}, "--path-map espera ORIGEM=DESTINO"},
      {{"--path-map", "=/destino"}, "--path-map espera ORIGEM=DESTINO"},
  };
  // If parse returns, the case fails; an exception other than UsageError escapes the loop and
  // fails the test.
  for (const Case& c : cases) {
    try {
      parse(c.arguments);
      ADD_FAILURE() << "accepted: " << c.arguments.front();
    } catch (const host::UsageError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos) << error.what();
    }
  }
}

TEST(CommandLine, HelpNamesEveryOption) {
  // Only the text of each option has to appear somewhere in the help; the program name is passed
  // in.
  const std::string help = host::usage_text("vornsync");
  for (const char* option :
       {"--config", "--home", "--port", "--headless", "--window", "--retry-seconds", "--cipher-key",
        "--odbc-driver", "--odbc-connection-string", "--listen", "--workers", "--cript-key",
        "--path-map", "--version", "--help"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

// RetornaSelect's settings: the statement time limit and the dataset's
// envelope variant and storage version.
TEST(CommandLine, NamedQuerySettings) {
  // The defaults are 30 seconds for the statement limit, the plain envelope, version 15 and no
  // compression.
  const host::CommandLine defaults = parse({});
  EXPECT_EQ(defaults.named_query_time_limit, 30);
  EXPECT_EQ(defaults.dataset_envelope, "plain");
  EXPECT_EQ(defaults.dataset_version, 15);
  EXPECT_EQ(defaults.dataset_compression, std::nullopt);

  // Options win over variables for the same setting: the limit is 5, not 9, and the version is 10,
  // not 16.
  const host::CommandLine given =
      parse({"--named-query-time-limit", "5", "--dataset-envelope=builder", "--dataset-version",
             "10", "--dataset-compression", "1"},
            {{"VORNSYNC_NAMED_QUERY_TIME_LIMIT", "9"}, {"VORNSYNC_DATASET_VERSION", "16"}});
  EXPECT_EQ(given.named_query_time_limit, 5);
  EXPECT_EQ(given.dataset_envelope, "builder");
  EXPECT_EQ(given.dataset_version, 10);
  EXPECT_EQ(given.dataset_compression, 1);

  // With variables only, each of the four settings is taken from its variable.
  const host::CommandLine environment = parse({}, {{"VORNSYNC_NAMED_QUERY_TIME_LIMIT", "9"},
                                                   {"VORNSYNC_DATASET_ENVELOPE", "builder"},
                                                   {"VORNSYNC_DATASET_VERSION", "11"},
                                                   {"VORNSYNC_DATASET_COMPRESSION", "9"}});
  EXPECT_EQ(environment.named_query_time_limit, 9);
  EXPECT_EQ(environment.dataset_envelope, "builder");
  EXPECT_EQ(environment.dataset_version, 11);
  EXPECT_EQ(environment.dataset_compression, 9);

  // Compression 0 gets the positive-integer message while 10 gets the range message, so positivity
  // is checked before the 1 to 9 range. Versions 8 and 17 fall on either side of 9 to 16.
  const std::pair<Arguments, const char*> bad[] = {
      {{"--named-query-time-limit", "0"},
       "--named-query-time-limit espera um número inteiro positivo"},
      {{"--dataset-envelope", "10.2"}, "--dataset-envelope espera plain ou builder"},
      {{"--dataset-version", "8"}, "--dataset-version espera uma versão de 9 a 16"},
      {{"--dataset-version", "17"}, "--dataset-version espera uma versão de 9 a 16"},
      {{"--dataset-compression", "0"}, "--dataset-compression espera um número inteiro positivo"},
      {{"--dataset-compression", "10"}, "--dataset-compression espera um nível de 1 a 9"},
  };
  // arguments.back() puts the refused value into the failure message.
  for (const auto& [arguments, message] : bad) {
    try {
      parse(arguments);
      ADD_FAILURE() << "accepted: " << arguments.front() << " " << arguments.back();
    } catch (const host::UsageError& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
  // The four settings must also be named in the help.
  const std::string help = host::usage_text("vornsync");
  for (const char* option : {"--named-query-time-limit", "--dataset-envelope", "--dataset-version",
                             "--dataset-compression"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
