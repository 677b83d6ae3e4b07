/*
 * Tests the host command line's option table. Each limit can come from an option or an environment
 * variable, the option wins over the variable, and bad values raise UsageError. The help text and
 * the table in docs/operations.md must both match the same table.
 */
#include "host/options_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

namespace {

using std::chrono::seconds;

// Answers environment lookups only from the given map, returning nullopt for any other name, so no
// test depends on the real process environment.
host::CommandLine parse(const std::vector<std::string>& arguments,
                        const std::map<std::string, std::string>& environment = {}) {
  return host::parse_command_line(arguments, [&](const char* name) -> std::optional<std::string> {
    auto found = environment.find(name);
    if (found == environment.end()) return std::nullopt;
    return found->second;
  });
}

// Each limit with its option, its variable, a value and where it lands.
struct LimitCase {
  const char* option;
  const char* variable;
  const char* value;
  // Turns a parsed CommandLine into one integer; for a duration it returns the count, which is
  // what expected is compared with.
  std::function<std::uint64_t(const host::CommandLine&)> field;
  std::uint64_t expected;
};

// Timeouts are given in seconds and land as milliseconds: "7" for --read-timeout gives a count of
// 7000. The pool size is read through pool_capacity, not from a field.
const LimitCase kLimits[] = {
    {"--picture-limit", "VORNSYNC_PICTURE_LIMIT", "4096", [](auto& l) { return l.picture_limit; },
     4096},
    {"--body-limit", "VORNSYNC_BODY_LIMIT", "2048", [](auto& l) { return l.http.body_limit; },
     2048},
    {"--header-limit", "VORNSYNC_HEADER_LIMIT", "512", [](auto& l) { return l.http.header_limit; },
     512},
    {"--read-timeout", "VORNSYNC_READ_TIMEOUT", "7",
     [](auto& l) { return l.http.read_timeout.count(); }, 7000},
    {"--body-timeout", "VORNSYNC_BODY_TIMEOUT", "8",
     [](auto& l) { return l.http.body_timeout.count(); }, 8000},
    {"--write-timeout", "VORNSYNC_WRITE_TIMEOUT", "9",
     [](auto& l) { return l.http.write_timeout.count(); }, 9000},
    {"--session-timeout", "VORNSYNC_SESSION_TIMEOUT", "60",
     [](auto& l) { return l.http.sessions.idle_timeout.count(); }, 60000},
    {"--max-sessions", "VORNSYNC_MAX_SESSIONS", "100",
     [](auto& l) { return l.http.sessions.max_sessions; }, 100},
    {"--pool-size", "VORNSYNC_POOL_SIZE", "5", [](auto& l) { return host::pool_capacity(l); }, 5},
    {"--pool-wait", "VORNSYNC_POOL_WAIT", "3", [](auto& l) { return l.pool_wait.count(); }, 3000},
    {"--stop-deadline", "VORNSYNC_STOP_DEADLINE", "4",
     [](auto& l) { return l.http.stop_deadline.count(); }, 4000},
    {"--db-connect-timeout", "VORNSYNC_DB_CONNECT_TIMEOUT", "6",
     [](auto& l) { return l.db_connect_timeout.count(); }, 6000},
};

TEST(OptionsTable, EveryLimitIsSettableByItsOptionAndItsVariable) {
  for (const LimitCase& c : kLimits) {
    SCOPED_TRACE(c.option);
    EXPECT_EQ(c.field(parse({c.option, c.value})), c.expected);
    EXPECT_EQ(c.field(parse({}, {{c.variable, c.value}})), c.expected);
    // Uses the name=value form with the variable set to 1, so getting expected shows that the
    // option overrode the variable.
    EXPECT_EQ(c.field(parse({std::string(c.option) + "=" + c.value}, {{c.variable, "1"}})),
              c.expected)
        << "the option wins over the variable";
    // Zero is refused for every limit, so each must be a positive integer.
    EXPECT_THROW(parse({c.option, "0"}), host::UsageError);
    // The exact message, in Portuguese, names the variable and quotes the value it rejected.
    try {
      parse({}, {{c.variable, "muitos"}});
      ADD_FAILURE() << "accepted " << c.variable << "=muitos";
    } catch (const host::UsageError& error) {
      EXPECT_EQ(std::string(error.what()),
                std::string(c.variable) + " espera um número inteiro positivo, recebeu 'muitos'");
    }
  }
}

TEST(OptionsTable, WithoutSettingsTheLimitsAreTheHostsDefaults) {
  const host::CommandLine line = parse({});
  const remote::HttpServerOptions defaults;
  EXPECT_EQ(line.http.body_limit, defaults.body_limit);
  EXPECT_EQ(line.http.read_timeout, defaults.read_timeout);
  // The idle timeout defaults to 20 minutes, which the help text shows as 1200 seconds.
  EXPECT_EQ(line.http.sessions.idle_timeout, std::chrono::minutes(20));
  EXPECT_EQ(line.http.stop_deadline, seconds(30));
  EXPECT_EQ(line.db_connect_timeout, seconds(15));
  // With no pool size set, the capacity follows the worker count: 32 by default, 6 with --workers
  // 6.
  EXPECT_EQ(host::pool_capacity(line), 32u) << "as many connections as workers";
  EXPECT_EQ(host::pool_capacity(parse({"--workers", "6"})), 6u);
}

TEST(OptionsTable, HelpShowsEachOptionWithItsDefaultAndVariable) {
  const std::string help = host::usage_text("vornsync");
  for (const host::OptionSpec& spec : host::option_table()) {
    EXPECT_NE(help.find(std::string(spec.name)), std::string::npos) << spec.name;
    if (!spec.variable.empty()) {
      EXPECT_NE(help.find("(" + std::string(spec.variable) + ")"), std::string::npos);
    }
  }
  // The exact lines fix the layout. A short name and value keeps its description on the same line,
  // while --session-timeout SEGUNDOS is too long for the column and wraps to an indented second
  // line.
  EXPECT_NE(help.find("  --workers N             chamadas atendidas ao mesmo tempo (padrão: 32) "
                      "(VORNSYNC_WORKERS)\n"),
            std::string::npos);
  EXPECT_NE(help.find("  --session-timeout SEGUNDOS\n                          uma sessão termina "
                      "após esse tempo sem "
                      "chamadas (padrão: 1200) (VORNSYNC_SESSION_TIMEOUT)\n"),
            std::string::npos);
}

TEST(OptionsTable, TheOperationsDocShowsTheTableTheProgramPrints) {
  std::ifstream in(VORNSYNC_OPERATIONS_DOC);
  const std::string doc{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string begin = "<!-- options-table: vornsync --options-table -->\n";
  const std::string end = "<!-- /options-table -->";
  // The doc text between the two markers must equal options_markdown exactly, so any change to the
  // table means regenerating that part of the doc.
  const std::size_t from = doc.find(begin);
  const std::size_t to = doc.find(end);
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  EXPECT_EQ(doc.substr(from + begin.size(), to - from - begin.size()), host::options_markdown())
      << "regenerate the table of docs/operations.md with build/src/host/vornsync --options-table";
}

TEST(OptionsTable, NamesAreUniqueAndSwitchesTakeNoValue) {
  std::map<std::string_view, int> seen;
  for (const host::OptionSpec& spec : host::option_table()) {
    // The counter is 1 only the first time a name is seen, so a duplicate fails on its second
    // entry.
    EXPECT_EQ(++seen[spec.name], 1) << spec.name;
    EXPECT_TRUE(spec.name.starts_with("--")) << spec.name;
    // An empty value_name marks a switch, and giving a switch a value with = is a usage error.
    if (spec.value_name.empty()) {
      EXPECT_THROW(parse({std::string(spec.name) + "=x"}), host::UsageError) << spec.name;
      // A switch's variable, when it has one, says yes or no.
      if (!spec.variable.empty()) {
        EXPECT_THROW(parse({}, {{std::string(spec.variable), "talvez"}}), host::UsageError)
            << spec.name;
      }
    }
  }
}

TEST(OptionsTable, WhoMayCallAndTheOperationsPaths) {
  const host::CommandLine defaults = parse({});
  EXPECT_FALSE(defaults.http.tls.enabled());
  EXPECT_FALSE(defaults.http.access.basic_authentication);
  EXPECT_TRUE(defaults.http.access.allowed_networks.empty());
  EXPECT_TRUE(defaults.http.operations.enabled);

  // Mixes the separate-value and name=value forms; --allow-network may repeat, and its values
  // build up in the order given.
  const host::CommandLine options =
      parse({"--tls-certificate", "/etc/vornsync/cert.pem", "--tls-key=/etc/vornsync/key.pem",
             "--basic-auth", "--allow-network", "10.0.0.0/8", "--allow-network=::1",
             "--no-operations-paths", "--ready-timeout", "2"});
  EXPECT_EQ(options.http.tls.certificate_file, "/etc/vornsync/cert.pem");
  EXPECT_EQ(options.http.tls.key_file, "/etc/vornsync/key.pem");
  EXPECT_TRUE(options.http.access.basic_authentication);
  EXPECT_EQ(options.http.access.allowed_networks, (std::vector<std::string>{"10.0.0.0/8", "::1"}));
  EXPECT_FALSE(options.http.operations.enabled);
  EXPECT_EQ(options.http.operations.ready_timeout, seconds(2));

  const host::CommandLine variables =
      parse({}, {{"VORNSYNC_BASIC_AUTH", "1"},
                 {"VORNSYNC_ALLOW_NETWORKS", "10.0.0.0/8,,192.168.0.0/16"},
                 {"VORNSYNC_NO_OPERATIONS_PATHS", "1"}});
  EXPECT_TRUE(variables.http.access.basic_authentication);
  EXPECT_EQ(variables.http.access.allowed_networks,
            (std::vector<std::string>{"10.0.0.0/8", "192.168.0.0/16"}));
  EXPECT_FALSE(variables.http.operations.enabled);

  const host::CommandLine switched_off =
      parse({}, {{"VORNSYNC_BASIC_AUTH", "0"}, {"VORNSYNC_NO_OPERATIONS_PATHS", "0"}});
  EXPECT_FALSE(switched_off.http.access.basic_authentication);
  EXPECT_TRUE(switched_off.http.operations.enabled);

  // A prefix length of 33 is longer than an IPv4 address allows, and one list item that is not a
  // network rejects the whole variable.
  EXPECT_THROW(parse({"--allow-network", "10.0.0.0/33"}), host::UsageError);
  EXPECT_THROW(parse({}, {{"VORNSYNC_ALLOW_NETWORKS", "10.0.0.0/8,rede"}}), host::UsageError);
}

}  // namespace
