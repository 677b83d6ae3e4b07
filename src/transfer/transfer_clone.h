#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <boost/mp11/algorithm.hpp>

#include "transfer/transfer_class.h"

namespace transfer {

// A deep copy of `original`: texts copied, every element of every array copied
// in turn (missing elements stay missing). The copy owns its whole tree.
template <TransferClass T>
std::unique_ptr<T> clone(const T& original);

// The size of the tree under `object`: one per object plus the bytes of every
// text, counting nested elements (what clone() has to copy).
template <TransferClass T>
std::size_t tree_weight(const T& object);

namespace detail {

inline void copy_field(std::string& target, const std::string& source) { target = source; }

template <TransferClass E>
void copy_field(TransferArray<E>& target, const TransferArray<E>& source) {
  target.clear();
  target.reserve(source.size());
  for (const auto& element : source) {
    target.push_back(element ? clone(*element) : nullptr);
  }
}

inline std::size_t field_weight(const std::string& text) { return text.size(); }

template <TransferClass E>
std::size_t field_weight(const TransferArray<E>& elements) {
  std::size_t weight = 0;
  for (const auto& element : elements) {
    if (element) weight += tree_weight(*element);
  }
  return weight;
}

}  // namespace detail

template <TransferClass T>
std::unique_ptr<T> clone(const T& original) {
  auto copy = std::make_unique<T>();
  boost::mp11::mp_for_each<transfer_fields<T>>(
      [&](auto field) { detail::copy_field((*copy).*field.pointer, original.*field.pointer); });
  return copy;
}

template <TransferClass T>
std::size_t tree_weight(const T& object) {
  std::size_t weight = 1;
  boost::mp11::mp_for_each<transfer_fields<T>>(
      [&](auto field) { weight += detail::field_weight(object.*field.pointer); });
  return weight;
}

}  // namespace transfer
