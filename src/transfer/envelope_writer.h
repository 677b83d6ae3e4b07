#pragma once

// Marshalling: a tree of transfer objects → its envelope,
//   {"type": unit.class, "id": n, "fields": {field: value, ...}}
// with ids given depth-first from 1 (an object's id comes before those of the
// objects it holds), fields in declaration order, texts as strings (never
// null), empty arrays as null and missing elements as null. Trees built from
// TransferArray never hold one object twice, so no "ref" pair is ever written.
//
// Two outputs with the same content: a boost::json::value (for the remote
// host's reply, which embeds it) and the JSON text directly (cheaper when the
// text is all that is wanted). Both leave the tree untouched; neither throws
// except std::bad_alloc. Thread-safe for distinct trees.

#include <cstdint>
#include <string>

#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include "transfer/json_text.h"
#include "transfer/transfer_class.h"

namespace transfer {
namespace detail {

class ValueWriter {
 public:
  template <TransferClass T>
  boost::json::value write(const T& object) {
    boost::json::object envelope;
    envelope.reserve(3);
    envelope.emplace("type", type_name<T>());
    envelope.emplace("id", ++last_id_);
    boost::json::object fields;
    fields.reserve(boost::mp11::mp_size<transfer_fields<T>>::value);
    boost::mp11::mp_for_each<transfer_fields<T>>(
        [&](auto field) { fields.emplace(field.name, write_field(object.*field.pointer)); });
    envelope.emplace("fields", std::move(fields));
    return envelope;
  }

 private:
  boost::json::value write_field(const std::string& text) { return boost::json::string(text); }

  template <TransferClass E>
  boost::json::value write_field(const TransferArray<E>& elements) {
    if (elements.empty()) return nullptr;
    boost::json::array items;
    items.reserve(elements.size());
    for (const auto& element : elements) {
      if (element) {
        items.push_back(write(*element));
      } else {
        items.push_back(nullptr);
      }
    }
    return items;
  }

  std::int64_t last_id_ = 0;
};

class TextWriter {
 public:
  explicit TextWriter(std::string& out) : out_(out) {}

  template <TransferClass T>
  void write(const T& object) {
    out_ += "{\"type\":";
    append_json_string(out_, type_name<T>());
    out_ += ",\"id\":";
    out_ += std::to_string(++last_id_);
    out_ += ",\"fields\":{";
    bool first = true;
    boost::mp11::mp_for_each<transfer_fields<T>>([&](auto field) {
      if (!first) out_ += ',';
      first = false;
      out_ += '"';
      out_ += field.name;
      out_ += "\":";
      write_field(object.*field.pointer);
    });
    out_ += "}}";
  }

 private:
  void write_field(const std::string& text) { append_json_string(out_, text); }

  template <TransferClass E>
  void write_field(const TransferArray<E>& elements) {
    if (elements.empty()) {
      out_ += "null";
      return;
    }
    out_ += '[';
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (i > 0) out_ += ',';
      if (elements[i]) {
        write(*elements[i]);
      } else {
        out_ += "null";
      }
    }
    out_ += ']';
  }

  std::string& out_;
  std::int64_t last_id_ = 0;
};

}  // namespace detail

// The envelope of `root` as a JSON value; JSON null when `root` is null.
template <TransferClass T>
boost::json::value to_json(const T* root) {
  if (root == nullptr) return nullptr;
  return detail::ValueWriter().write(*root);
}

// The envelope of `root` as JSON text; "null" when `root` is null.
template <TransferClass T>
std::string to_json_text(const T* root) {
  if (root == nullptr) return "null";
  std::string out;
  detail::TextWriter(out).write(*root);
  return out;
}

}  // namespace transfer
