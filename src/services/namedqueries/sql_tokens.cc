#include "services/namedqueries/sql_tokens.h"

#include <cctype>

namespace services::namedqueries {
namespace {

// A word may begin with a digit in MariaDB ("1A" is a name there); Oracle
// reads "1INTO" as the number 1 and the word INTO.
bool is_word_start(unsigned char c, SqlDialect dialect) {
  return std::isalpha(c) || c == '_' || c >= 0x80 ||
         (std::isdigit(c) && dialect == SqlDialect::kMariaDb);
}

bool is_word_part(unsigned char c, SqlDialect dialect) {
  return std::isalnum(c) || c == '_' || c >= 0x80 || c == '$' ||
         (c == '#' && dialect == SqlDialect::kOracle);
}

class Lexer {
 public:
  Lexer(std::string_view sql, SqlDialect dialect) : sql_(sql), dialect_(dialect) {}

  LexResult run() {
    while (!result_.problem && at_ < sql_.size()) step();
    return std::move(result_);
  }

 private:
  bool mariadb() const { return dialect_ == SqlDialect::kMariaDb; }
  char peek(std::size_t ahead = 0) const {
    return at_ + ahead < sql_.size() ? sql_[at_ + ahead] : '\0';
  }
  bool starts_with(std::string_view text) const { return sql_.substr(at_, text.size()) == text; }

  void step() {
    const auto c = static_cast<unsigned char>(peek());
    if (std::isspace(c)) {
      ++at_;
    } else if (c == '\'') {
      skip_quoted('\'', mariadb());
    } else if (c == '"') {
      skip_quoted('"', false);
    } else if (c == '`' && mariadb()) {
      skip_quoted('`', false);
    } else if (starts_with("/*")) {
      block_comment();
    } else if (starts_with("--") && (!mariadb() || ends_dash_comment(peek(2)))) {
      skip_line();
    } else if (c == '#' && mariadb()) {
      skip_line();
    } else if (is_word_start(c, dialect_)) {
      word();
    } else if (std::isdigit(c)) {
      number();
    } else {
      result_.tokens.push_back({SqlToken::Kind::kSymbol, std::string(1, static_cast<char>(c))});
      ++at_;
    }
  }

  // MariaDB takes "--" as a comment only when a blank or control character
  // (or the end) follows it.
  static bool ends_dash_comment(char next) {
    return next == '\0' || static_cast<unsigned char>(next) <= ' ';
  }

  // Skips a quoted literal or name; a doubled quote stands for itself, and in
  // MariaDB's literals a backslash escapes the next character.
  void skip_quoted(char quote, bool backslash_escapes) {
    ++at_;
    while (at_ < sql_.size()) {
      char c = sql_[at_];
      if (backslash_escapes && c == '\\') {
        at_ += 2;
      } else if (c == quote && peek(1) == quote) {
        at_ += 2;
      } else if (c == quote) {
        ++at_;
        return;
      } else {
        ++at_;
      }
    }
    result_.problem = LexProblem::kUnclosed;
  }

  // MariaDB runs the inside of "/*! ... */" and "/*M! ... */": there it is
  // read on as text, its closing "*/" becoming two symbols.
  void block_comment() {
    if (mariadb() && (starts_with("/*!") || starts_with("/*M!"))) {
      at_ += starts_with("/*!") ? 3 : 4;
      return;
    }
    std::size_t end = sql_.find("*/", at_ + 2);
    if (end == std::string_view::npos) {
      result_.problem = LexProblem::kUnclosed;
      return;
    }
    at_ = end + 2;
  }

  void skip_line() {
    std::size_t end = sql_.find('\n', at_);
    at_ = end == std::string_view::npos ? sql_.size() : end + 1;
  }

  void word() {
    const std::size_t start = at_;
    while (at_ < sql_.size() && is_word_part(static_cast<unsigned char>(sql_[at_]), dialect_))
      ++at_;
    std::string text(sql_.substr(start, at_ - start));
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Oracle's q'<delimiter>...<delimiter>' (also nq'...'): a literal whose end
    // this lexer does not look for; such a text is refused rather than guessed.
    if (!mariadb() && peek() == '\'' && (text == "Q" || text == "NQ")) {
      result_.problem = LexProblem::kAlternativeQuoting;
      return;
    }
    result_.tokens.push_back({SqlToken::Kind::kWord, std::move(text)});
  }

  // Oracle: the digits only; a letter after them starts a word.
  void number() {
    const std::size_t start = at_;
    while (at_ < sql_.size() && std::isdigit(static_cast<unsigned char>(sql_[at_]))) ++at_;
    result_.tokens.push_back({SqlToken::Kind::kWord, std::string(sql_.substr(start, at_ - start))});
  }

  std::string_view sql_;
  SqlDialect dialect_;
  std::size_t at_ = 0;
  LexResult result_;
};

}  // namespace

LexResult sql_tokens(std::string_view sql, SqlDialect dialect) { return Lexer(sql, dialect).run(); }

}  // namespace services::namedqueries
