#pragma once

// Unmarshalling: an envelope (see envelope_writer.h) → a tree of transfer
// objects of the expected root class. Strict: the root must be a JSON object
// whose class is the expected one; every "type" must be the class its place
// holds; every key of "fields" must be a field of the class; text fields take
// strings or numbers (a number as its text), array fields take arrays; null
// empties a field and gives a missing element inside an array. A "ref" pair
// set stands for a copy of the complete object built earlier under that id;
// those copies may together hold at most as much as the JSON spells out itself
// (see BuiltObjects::charge_copy). Fields the JSON does not mention stay empty.
//
// Failure: ConversionError (conversion_error.h); whatever was built is
// released. Thread-safe for distinct values.

#include <memory>
#include <string>
#include <string_view>

#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include "transfer/conversion_error.h"
#include "transfer/envelope_reader_state.h"
#include "transfer/list_reader.h"
#include "transfer/transfer_class.h"
#include "transfer/transfer_clone.h"

namespace transfer {
namespace detail {

template <TransferClass T>
std::unique_ptr<T> read_object(const boost::json::value& item, BuiltObjects& built,
                               std::string_view where);

inline void read_field(std::string& target, const boost::json::value& value, BuiltObjects& built,
                       std::string_view field) {
  target = text_value(value, field);
  built.count_read(target.size());
}

template <TransferClass E>
void read_field(TransferArray<E>& target, const boost::json::value& value, BuiltObjects& built,
                std::string_view field) {
  target.clear();
  if (value.is_null()) return;
  if (!value.is_array()) {
    throw ConversionError("O campo \"" + std::string(field) + "\" espera uma lista");
  }
  const boost::json::array& items = value.get_array();
  target.reserve(items.size());
  for (const boost::json::value& item : items) target.push_back(read_object<E>(item, built, field));
}

// Applies one pair of "fields" to the field of the same name.
template <TransferClass T>
void apply_pair(T& object, std::string_view name, const boost::json::value& value,
                BuiltObjects& built) {
  bool applied = false;
  boost::mp11::mp_for_each<transfer_fields<T>>([&](auto field) {
    if (applied || name != field.name) return;
    read_field(object.*field.pointer, value, built, field.name);
    applied = true;
  });
  if (!applied) {
    throw ConversionError("A classe \"" + type_name<T>() + "\" não tem o campo \"" +
                          std::string(name) + "\"");
  }
}

template <TransferClass T>
std::unique_ptr<T> read_object(const boost::json::value& item, BuiltObjects& built,
                               std::string_view where) {
  if (item.is_null()) return nullptr;
  if (!item.is_object()) {
    throw ConversionError("Elemento de \"" + std::string(where) + "\" não é um objeto");
  }
  EnvelopeParts parts = read_envelope(item.get_object(), where);
  if (parts.ref) {
    const T& original = *static_cast<const T*>(built.referenced(*parts.ref, type_name<T>(), where));
    built.charge_copy(tree_weight(original), where);
    return clone(original);
  }
  if (parts.type != type_name<T>()) {
    throw ConversionError("Classe \"" + std::string(parts.type) + "\" inesperada em \"" +
                          std::string(where) + "\", esperada \"" + type_name<T>() + "\"");
  }
  auto object = std::make_unique<T>();
  built.count_read(1);
  built.begin(*parts.id, parts.type, object.get());
  if (parts.fields != nullptr) {
    for (const auto& pair : *parts.fields) apply_pair(*object, pair.key(), pair.value(), built);
  }
  built.complete(*parts.id);
  return object;
}

}  // namespace detail

// The tree `json` describes, rooted in a T; null for JSON null. The caller owns
// the result. Declared in list_reader.h.
template <TransferClass T>
std::unique_ptr<T> from_json(const boost::json::value& json) {
  if (json.is_null()) return nullptr;
  if (!json.is_object()) throw ConversionError("O JSON recebido não é um objeto");
  const boost::json::value* type = json.get_object().if_contains("type");
  if (type != nullptr && type->is_string() && type->get_string() != type_name<T>()) {
    throw ConversionError("O JSON recebido é um \"" + std::string(type->get_string()) +
                          "\", esperado \"" + type_name<T>() + "\"");
  }
  detail::BuiltObjects built;
  return detail::read_object<T>(json, built, type_name<T>());
}

}  // namespace transfer
