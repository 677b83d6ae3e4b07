#pragma once

// Splits an SQL text into words and symbols the way a database's own lexer
// does, leaving out blanks, comments and the insides of quoted literals and
// quoted names. Two dialects, because Oracle and the stand-in (MariaDB in its
// Oracle mode) disagree on what hides text: a backslash inside a literal,
// "--" without a blank after it, "#", back-quoted names and "/*!...*/"
// (which MariaDB runs). Whoever must know what a database will see reads the
// text in both.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services::namedqueries {

enum class SqlDialect { kOracle, kMariaDb };

struct SqlToken {
  enum class Kind { kWord, kSymbol };
  Kind kind;
  std::string text;  // words in upper case; a symbol is one character
};

enum class LexProblem {
  kUnclosed,            // a literal, a quoted name or a comment runs to the end
  kAlternativeQuoting,  // Oracle's q'[...]' literal
};

struct LexResult {
  std::vector<SqlToken> tokens;
  std::optional<LexProblem> problem;  // when set, `tokens` is incomplete
};

LexResult sql_tokens(std::string_view sql, SqlDialect dialect);

}  // namespace services::namedqueries
