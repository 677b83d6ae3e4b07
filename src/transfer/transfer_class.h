#pragma once

// What makes a struct a transfer class: a unit name, a class name and its
// fields described with BOOST_DESCRIBE_STRUCT, in declaration order. Every
// field is either a text (std::string) or a TransferArray of another transfer
// class. The envelope writer and reader work from that description alone, so a
// new class needs no conversion code of its own:
//
//   struct TContato {
//     static constexpr std::string_view kUnit = "utContato";
//     static constexpr std::string_view kClass = "TContato";
//     std::string FNome;
//     TransferArray<TTelefone> FTelefones;
//   };
//   BOOST_DESCRIBE_STRUCT(TContato, (), (FNome, FTelefones))
//
// The field names are the JSON keys; the order of the BOOST_DESCRIBE_STRUCT
// list is the key order on the wire.

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>

namespace transfer {

// An array field. It owns its elements; a null entry is a missing element
// (written as JSON null).
template <class T>
using TransferArray = std::vector<std::unique_ptr<T>>;

template <class T>
concept TransferClass = requires {
  { T::kUnit } -> std::convertible_to<std::string_view>;
  { T::kClass } -> std::convertible_to<std::string_view>;
}
&&boost::describe::has_describe_members<T>::value;

// The envelope's "type": unit + "." + class, for example "utCliente.TCliente".
template <TransferClass T>
const std::string& type_name() {
  static const std::string name = std::string(T::kUnit) + "." + std::string(T::kClass);
  return name;
}

// The public fields of T in declaration order (a Boost.Mp11 list of descriptors
// with ::name and ::pointer).
template <class T>
using transfer_fields = boost::describe::describe_members<T, boost::describe::mod_public>;

template <class T>
struct is_transfer_array : std::false_type {};
template <class T>
struct is_transfer_array<TransferArray<T>> : std::true_type {
  using element = T;
};

template <class T>
inline constexpr bool is_transfer_array_v = is_transfer_array<T>::value;

// Field kinds the envelope knows; anything else in a described class is a
// mistake caught at compile time.
template <class Field>
inline constexpr bool is_text_field_v = std::is_same_v<Field, std::string>;

}  // namespace transfer
