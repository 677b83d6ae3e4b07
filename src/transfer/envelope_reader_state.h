#pragma once

// The untyped half of unmarshalling, shared by every transfer class: reading
// the envelope's keys, turning scalar JSON values into texts, and remembering
// the objects built so far so that a later "ref" can name them. Used by
// envelope_reader.h; not meant to be called elsewhere.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

namespace transfer::detail {

// The keys of one envelope. Exactly one of id and ref is set.
struct EnvelopeParts {
  std::string_view type;
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> ref;
  const boost::json::object* fields = nullptr;  // null when the envelope has none
};

// Reads "type", "id", "ref" and "fields" of `envelope`; `where` names its
// place for messages. Throws ConversionError when neither "id" nor "ref" is a
// whole number, when "type" is missing for a new object or "fields" is not an
// object.
EnvelopeParts read_envelope(const boost::json::object& envelope, std::string_view where);

// A JSON string or number as a text field's value (a number in its shortest
// decimal form); null as "". Throws ConversionError for any other kind.
std::string text_value(const boost::json::value& value, std::string_view field);

// Objects built during one conversion, by id. Not thread-safe; one per call.
class BuiltObjects {
 public:
  // Records a new object (still being filled). A second object with the same id
  // replaces the first for later references.
  void begin(std::int64_t id, std::string_view type, const void* object);
  // Marks the object complete: from now on a "ref" may copy it.
  void complete(std::int64_t id);
  // The object `ref` names, which must be complete and of `expected_type`.
  // Throws ConversionError otherwise (unknown id, an object that contains the
  // reference, another class).
  const void* referenced(std::int64_t ref, const std::string& expected_type,
                         std::string_view where) const;

  // What the JSON spells out itself: one unit per object plus the bytes of
  // every text read.
  void count_read(std::size_t weight) { read_weight_ += weight; }
  // Charges the copy a "ref" makes (weight counted the same way). A ref copies
  // a whole object, so a small body with many refs to one large object would
  // otherwise grow without bound in memory; copies may together hold at most
  // as much as the JSON spelled out, or kCopyAllowance when that is more.
  // Throws ConversionError beyond that.
  void charge_copy(std::size_t weight, std::string_view where);

  static constexpr std::size_t kCopyAllowance = 1024 * 1024;

 private:
  struct Built {
    std::string type;
    const void* object = nullptr;
    bool complete = false;
  };
  std::unordered_map<std::int64_t, Built> built_;
  std::size_t read_weight_ = 0;
  std::size_t copied_weight_ = 0;
};

}  // namespace transfer::detail
