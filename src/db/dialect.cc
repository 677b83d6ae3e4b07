#include "db/dialect.h"

#include <algorithm>
#include <cctype>

#include "db/database_error.h"
#include "db/names.h"
#include "db/procedure_call.h"

namespace db {
namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

// Positions of "+" and "-" outside parentheses and quoted literals, skipping
// signs that open the expression or follow another operator.
std::vector<std::size_t> top_level_operators(std::string_view text) {
  // operand_seen records whether the last token was an operand, so a sign at the start or after an
  // operator counts as unary. In "LAST_DAY(ADD_MONTHS(SYSDATE, -4)) + 1" the "-4" is at depth 2,
  // and only the "+" is found. In "X + -1" only the "+" is found.
  std::vector<std::size_t> found;
  int depth = 0;
  bool quoted = false;
  bool operand_seen = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '\'') quoted = false;  // a doubled quote reopens at once
      continue;
    }
    if (c == '\'') {
      quoted = true;
      operand_seen = true;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      // A closing parenthesis ends an operand, so a sign right after it counts as binary.
      --depth;
      operand_seen = true;
    } else if ((c == '+' || c == '-') && depth == 0) {
      if (operand_seen) found.push_back(i);
      operand_seen = false;
    } else if (!std::isspace(static_cast<unsigned char>(c))) {
      operand_seen = true;
    }
  }
  return found;
}

std::string join(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

std::vector<std::string> oracle_arguments(const std::vector<CallArgument>& arguments) {
  std::vector<std::string> texts;
  for (const CallArgument& argument : arguments) {
    texts.push_back(argument.name.empty() ? argument.expression
                                          : argument.name + " => " + argument.expression);
  }
  return texts;
}

std::vector<std::string> positional_arguments(std::string_view function,
                                              const std::vector<CallArgument>& arguments,
                                              const ProcedureDescription& routine) {
  // There is one slot per routine argument, and `given` marks which slots are filled, so a slot
  // filled twice or one past the end throws. For routine arguments (A, B, C) and the call (x, C =>
  // z), x goes to slot 0 and z to slot 2, giving "x, NULL, z".
  std::vector<std::string> texts(routine.arguments.size());
  std::vector<bool> given(routine.arguments.size(), false);
  auto place = [&](std::size_t index, const std::string& expression) {
    if (index >= texts.size() || given[index]) {
      throw InvalidSqlValue(std::string(function) +
                            ": argumento repetido ou excedente na posição " +
                            std::to_string(index + 1));
    }
    texts[index] = expression;
    given[index] = true;
  };
  std::size_t next = 0;
  for (const CallArgument& argument : arguments) {
    if (argument.name.empty()) {
      place(next++, argument.expression);
      continue;
    }
    auto named =
        std::find_if(routine.arguments.begin(), routine.arguments.end(),
                     [&](const ProcedureArgument& a) { return same_name(a.name, argument.name); });
    if (named == routine.arguments.end()) {
      throw InvalidSqlValue(std::string(function) + ": argumento '" + argument.name +
                            "' não existe");
    }
    place(static_cast<std::size_t>(named - routine.arguments.begin()), argument.expression);
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!given[i]) texts[i] = "NULL";
  }
  return texts;
}

}  // namespace

Dialect Dialect::from_dbms_name(std::string_view dbms_name) {
  std::string upper = to_upper(dbms_name);
  // The name is upper-cased first, so "MariaDB" and "mysql" both match.
  bool stand_in =
      upper.find("MARIADB") != std::string::npos || upper.find("MYSQL") != std::string::npos;
  return Dialect(stand_in ? Kind::StandIn : Kind::Oracle);
}

std::string Dialect::day_arithmetic(std::string_view expression) const {
  std::vector<std::size_t> operators = top_level_operators(expression);
  if (operators.empty()) {
    throw InvalidSqlValue("Expressão sem soma ou subtração de dias: '" + std::string(expression) +
                          "'");
  }
  // Only the first top-level operator splits the date from the days. After a "+", the rest is
  // summed as days: "D + 1 - 2" becomes "(D + INTERVAL (1 - 2) DAY)" with the same value. "D - 1 +
  // 2" would become D minus three days instead of D plus one, which is why it is refused.
  std::size_t at = operators.front();
  char sign = expression[at];
  if (sign == '-' && operators.size() > 1) {
    throw InvalidSqlValue("Subtração de dias ambígua: '" + std::string(expression) + "'");
  }
  // The checks run before the Oracle return, so a text without a top-level operator is refused on
  // Oracle too.
  if (is_oracle()) return std::string(expression);
  std::string_view date = trim(expression.substr(0, at));
  std::string_view days = trim(expression.substr(at + 1));
  return "(" + std::string(date) + " " + sign + " INTERVAL (" + std::string(days) + ") DAY)";
}

std::string Dialect::first_day_of_next_month(std::string_view date) const {
  return day_arithmetic("LAST_DAY(" + std::string(date) + ") + 1");
}

std::string Dialect::money_text(std::string_view number) const {
  if (is_oracle()) return "TO_CHAR(" + std::string(number) + ", 'FM999G999G990D90')";
  return "FORMAT(" + std::string(number) + ", 2, 'de_DE')";
}

std::string Dialect::date_in_text(std::string_view date) const {
  if (is_oracle()) return std::string(date);
  return "TO_CHAR(" + std::string(date) + ", 'DD/MM/RR')";
}

std::string Dialect::number_text(std::string_view number) const {
  if (is_oracle()) return "TO_CHAR(" + std::string(number) + ")";
  return "TO_CHAR_NUMBER(" + std::string(number) + ")";
}

std::string Dialect::date_text(std::string_view date) const {
  if (is_oracle()) return "TO_CHAR(" + std::string(date) + ")";
  return "TO_CHAR(" + std::string(date) + ", 'DD/MM/RR')";
}

std::string Dialect::function_call(std::string_view function,
                                   const std::vector<CallArgument>& arguments,
                                   const ProcedureDescription* standin_routine) const {
  // The order check runs on both dialects, before any routine description is needed.
  bool named_seen = false;
  for (const CallArgument& argument : arguments) {
    if (!argument.name.empty())
      named_seen = true;
    else if (named_seen) {
      throw InvalidSqlValue(std::string(function) + ": argumento posicional depois de um nomeado");
    }
  }
  std::vector<std::string> texts;
  if (is_oracle()) {
    texts = oracle_arguments(arguments);
  } else if (standin_routine) {
    texts = positional_arguments(function, arguments, *standin_routine);
  } else {
    throw InvalidSqlValue(std::string(function) + ": descrição dos argumentos ausente");
  }
  return std::string(function) + "(" + join(texts) + ")";
}

}  // namespace db
