/*
 * Builds Value objects. Every text constructor passes through the std::string constructor, which
 * turns an empty text into NULL. The named factories set the kind and fill text_ with the plain
 * form that equality compares.
 */
#include "db/value.h"

#include <cstdio>

#include "db/device_decimal.h"

namespace db {

Value::Value(std::string_view text) : Value(std::string(text)) {}

Value::Value(std::string text) : text_(std::move(text)) {
  kind_ = text_.empty() ? Kind::Null : Kind::Text;
}

Value::Value(const std::optional<std::string>& text) : Value(text ? *text : std::string()) {}

Value Value::number(std::string_view text) {
  Value value;
  std::optional<std::string> plain = device_decimal(text);
  // When device_decimal yields nothing, the value stays NULL.
  if (!plain) return value;
  value.kind_ = Kind::Number;
  value.text_ = std::move(*plain);
  return value;
}

Value Value::integer(long long number) {
  Value value;
  value.kind_ = Kind::Number;
  value.text_ = std::to_string(number);
  return value;
}

Value Value::date_time(const DateTimeParts& parts) {
  Value value;
  value.kind_ = Kind::DateTime;
  value.date_time_ = parts;
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", parts.year, parts.month,
                parts.day, parts.hour, parts.minute, parts.second);
  value.text_ = buffer;
  return value;
}

// The DateTime parts are not compared; their text already carries every part.
bool Value::operator==(const Value& other) const {
  return kind_ == other.kind_ && text_ == other.text_;
}

}  // namespace db
