/*
 * Decides whether device-written SQL may run by tokenizing it and scanning the tokens.
 * device_sql_refusal lexes the text once as Oracle and once as MariaDB, and stops at the first
 * problem: a lexing failure, or a rule broken in refusal_in. Only text that passes under both
 * readings gets nullopt.
 */
#include "services/namedqueries/device_sql_guard.h"

#include <vector>

#include "services/namedqueries/sql_tokens.h"

namespace services::namedqueries {
namespace {

constexpr const char* kNotAQuery =
    "Comando recusado: só é aceita uma consulta que comece com SELECT ou WITH.";
constexpr const char* kSemicolon =
    "Comando recusado: o caractere ';' não é aceito (apenas uma consulta por vez).";
constexpr const char* kInto = "Comando recusado: consultas com INTO não são aceitas.";
constexpr const char* kForUpdate = "Comando recusado: consultas com FOR UPDATE não são aceitas.";
constexpr const char* kUnclosed =
    "Comando recusado: texto entre aspas ou comentário sem fechamento.";
constexpr const char* kAlternativeQuoting =
    "Comando recusado: literais no formato q'...' não são aceitos.";

bool is_word(const SqlToken& token, std::string_view text) {
  return token.kind == SqlToken::Kind::kWord && token.text == text;
}

std::optional<std::string> refusal_in(const std::vector<SqlToken>& tokens) {
  // An empty token list is refused as not a query, the same as one that starts with any other
  // token.
  if (tokens.empty() || !(is_word(tokens.front(), "SELECT") || is_word(tokens.front(), "WITH"))) {
    return kNotAQuery;
  }
  // Only word and symbol tokens are matched. Tokens of other kinds, such as a literal holding ';',
  // never trigger a refusal.
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const SqlToken& token = tokens[i];
    if (token.kind == SqlToken::Kind::kSymbol && token.text == ";") return kSemicolon;
    if (is_word(token, "INTO")) return kInto;
    // FOR is refused only when the very next token is UPDATE. The bound check keeps a final FOR
    // from reading past the end.
    if (is_word(token, "FOR") && i + 1 < tokens.size() && is_word(tokens[i + 1], "UPDATE")) {
      return kForUpdate;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> device_sql_refusal(std::string_view sql) {
  // Text that one dialect lexes as harmless may read differently under the other, so both readings
  // must pass.
  for (SqlDialect dialect : {SqlDialect::kOracle, SqlDialect::kMariaDb}) {
    LexResult lexed = sql_tokens(sql, dialect);
    if (lexed.problem == LexProblem::kUnclosed) return kUnclosed;
    if (lexed.problem == LexProblem::kAlternativeQuoting) return kAlternativeQuoting;
    if (auto refusal = refusal_in(lexed.tokens)) return refusal;
  }
  return std::nullopt;
}

}  // namespace services::namedqueries
