/*
 * Implements the untyped half of envelope reading. read_envelope pulls "id", "ref", "type" and
 * "fields" out of one JSON object, and text_value turns scalars into text. BuiltObjects keeps, for
 * one call, a record of each object by id plus two weight counters. The typed reader calls begin
 * before it fills an object and complete after, so referenced can tell a finished object from one
 * that still encloses the ref.
 */
#include "transfer/envelope_reader_state.h"

#include <algorithm>
#include <charconv>

#include "transfer/conversion_error.h"

namespace transfer::detail {
namespace {

std::string quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// An absent key gives nullopt. A key that is present but holds no integer fitting int64 throws
// instead of counting as absent.
std::optional<std::int64_t> whole_number(const boost::json::object& envelope, std::string_view key,
                                         std::string_view where) {
  const boost::json::value* value = envelope.if_contains(key);
  if (value == nullptr) return std::nullopt;
  if (value->is_int64()) return value->get_int64();
  // Boost.JSON stores integers above INT64_MAX as uint64, and those are refused, as is any double,
  // even 1.0.
  if (value->is_uint64() && value->get_uint64() <= static_cast<std::uint64_t>(INT64_MAX)) {
    return static_cast<std::int64_t>(value->get_uint64());
  }
  throw ConversionError("O valor de " + quote(key) + " em " + std::string(where) +
                        " não é um número inteiro");
}

// std::to_chars without a precision writes the shortest text that reads back as the same double:
// 0.1 gives "0.1" and 2.0 gives "2".
std::string number_text(double number) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, result.ptr);
}

}  // namespace

EnvelopeParts read_envelope(const boost::json::object& envelope, std::string_view where) {
  EnvelopeParts parts;
  parts.id = whole_number(envelope, "id", where);
  // "id" wins: an envelope that has both keys is read as a new object, and its "ref" is ignored.
  if (!parts.id) {
    parts.ref = whole_number(envelope, "ref", where);
    if (!parts.ref) {
      throw ConversionError("Objeto sem \"id\" nem \"ref\" em " + std::string(where));
    }
    // A ref envelope returns here, so its "type" and "fields" are neither checked nor used.
    return parts;
  }
  const boost::json::value* type = envelope.if_contains("type");
  if (type == nullptr || !type->is_string()) {
    throw ConversionError("Objeto sem \"type\" em " + std::string(where));
  }
  parts.type = type->get_string();
  // The "fields" key may be absent, which leaves parts.fields null, but when present it must be an
  // object.
  if (const boost::json::value* fields = envelope.if_contains("fields")) {
    if (!fields->is_object()) {
      throw ConversionError("\"fields\" de " + quote(parts.type) + " não é um objeto");
    }
    // parts.type and parts.fields point into envelope, so parts is only usable while that JSON
    // value lives.
    parts.fields = &fields->get_object();
  }
  return parts;
}

std::string text_value(const boost::json::value& value, std::string_view field) {
  switch (value.kind()) {
    case boost::json::kind::string: return std::string(value.get_string());
    // Integers keep their exact digits (42 gives "42"), while doubles go through number_text.
    case boost::json::kind::int64: return std::to_string(value.get_int64());
    case boost::json::kind::uint64: return std::to_string(value.get_uint64());
    case boost::json::kind::double_: return number_text(value.get_double());
    case boost::json::kind::null: return {};
    default: break;
  }
  // Booleans, arrays and objects end up here.
  throw ConversionError("O campo " + quote(field) + " espera um texto");
}

void BuiltObjects::begin(std::int64_t id, std::string_view type, const void* object) {
  // This is an assignment, not an emplace, so a repeated id overwrites the earlier record, and
  // later refs reach the newer object.
  built_[id] = Built{std::string(type), object, false};
}

// at() relies on begin having recorded this id earlier in the same call.
void BuiltObjects::complete(std::int64_t id) { built_.at(id).complete = true; }

const void* BuiltObjects::referenced(std::int64_t ref, const std::string& expected_type,
                                     std::string_view where) const {
  auto found = built_.find(ref);
  if (found == built_.end()) {
    throw ConversionError("\"ref\" " + std::to_string(ref) + " em " + std::string(where) +
                          " não corresponde a nenhum objeto anterior");
  }
  const Built& built = found->second;
  // An object is incomplete while its own fields are still being read, so a ref to it from inside
  // would copy a half-built tree, and it could form a cycle.
  if (!built.complete) {
    throw ConversionError("\"ref\" " + std::to_string(ref) + " em " + std::string(where) +
                          " aponta para um objeto que o contém");
  }
  // The type check is what makes the reader's static_cast of the returned pointer match the
  // object's real class.
  if (built.type != expected_type) {
    throw ConversionError("\"ref\" " + std::to_string(ref) + " em " + std::string(where) +
                          " aponta para " + quote(built.type) + ", esperado " +
                          quote(expected_type));
  }
  return built.object;
}

void BuiltObjects::charge_copy(std::size_t weight, std::string_view where) {
  // The copies are summed over the whole call, and the check runs before the reader clones, so the
  // copy that crosses the limit is never made.
  copied_weight_ += weight;
  // A body that reads 5,000 units may copy up to 1,048,576 units in all; one that reads 2,000,000
  // may copy 2,000,000.
  if (copied_weight_ > std::max(read_weight_, kCopyAllowance)) {
    throw ConversionError("As \"ref\" em " + std::string(where) +
                          " copiam mais do que o JSON traz");
  }
}

}  // namespace transfer::detail
