#pragma once

// A list holder is a transfer class with exactly one field, an array of its
// element class (TListaCliente: FListaCliente of TCliente). These helpers let
// generic code reach that array without knowing the field's name.

#include <boost/mp11/algorithm.hpp>

#include "transfer/transfer_class.h"

namespace transfer {

template <TransferClass List>
struct list_holder_traits {
  static_assert(boost::mp11::mp_size<transfer_fields<List>>::value == 1,
                "a list holder has exactly one field");
  using field = boost::mp11::mp_front<transfer_fields<List>>;
  using array = std::remove_cvref_t<decltype(std::declval<List&>().*field::pointer)>;
  static_assert(is_transfer_array_v<array>, "the field of a list holder is an array");
  using element = typename is_transfer_array<array>::element;
};

// The element class of a list holder (TCliente for TListaCliente).
template <TransferClass List>
using list_element_t = typename list_holder_traits<List>::element;

// The array of a list holder.
template <TransferClass List>
TransferArray<list_element_t<List>>& list_items(List& list) {
  return list.*list_holder_traits<List>::field::pointer;
}

}  // namespace transfer
