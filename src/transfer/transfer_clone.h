#pragma once

#include <memory>
#include <string>

#include <boost/mp11/algorithm.hpp>

#include "transfer/transfer_class.h"

namespace transfer {

// A deep copy of `original`: texts copied, every element of every array copied
// in turn (missing elements stay missing). The copy owns its whole tree.
template <TransferClass T>
std::unique_ptr<T> clone(const T& original);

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

}  // namespace detail

template <TransferClass T>
std::unique_ptr<T> clone(const T& original) {
  auto copy = std::make_unique<T>();
  boost::mp11::mp_for_each<transfer_fields<T>>([&](auto field) {
    detail::copy_field((*copy).*field.pointer, original.*field.pointer);
  });
  return copy;
}

}  // namespace transfer
