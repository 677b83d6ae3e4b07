#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "db/text_form.h"

namespace db {

// A value bound to a statement or procedure parameter, with its type.
//
// Texts stay texts. An empty text is NULL, which is what Oracle makes of ''
// anyway; saying so here gives the stand-in the same meaning (it would store ''
// or refuse it in a number). Numbers travel as numbers and dates as timestamps,
// so neither depends on the session's language settings.
//
// A text given for a NUMBER or DATE argument of a stored procedure is converted
// by the procedure call (see Connection::call_procedure); a "?" parameter is
// bound with the kind the caller built.
class Value {
 public:
  enum class Kind { Null, Text, Number, DateTime };

  Value() = default;  // NULL
  Value(std::nullopt_t) {}
  Value(const char* text) : Value(std::string_view(text)) {}
  Value(std::string_view text);
  Value(std::string text);
  Value(const std::optional<std::string>& text);

  // A number from digits with an optional sign and decimals after a comma or,
  // where no comma appears, after a point ("2,5", "-0,75", "2.5", "+3"). An
  // empty text is NULL. Throws InvalidSqlValue for anything else ("1.234,5",
  // "abc", "1e5"). See device_decimal.h.
  static Value number(std::string_view text);
  static Value integer(long long number);
  static Value date_time(const DateTimeParts& parts);

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::Null; }
  // Text: the text; Number: its plain form ("-2.5", "12"); DateTime:
  // "yyyy-mm-dd hh:mm:ss"; NULL: "".
  const std::string& text() const { return text_; }
  // The parts of a DateTime value (zero for other kinds).
  const DateTimeParts& date_time() const { return date_time_; }

  bool operator==(const Value& other) const;

 private:
  Kind kind_ = Kind::Null;
  std::string text_;
  DateTimeParts date_time_;
};

}  // namespace db
