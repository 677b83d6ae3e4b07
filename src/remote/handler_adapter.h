#pragma once

// Turns a typed handler into the uniform form the dispatcher calls. Domain code
// does not use this file directly: MethodRegistry::add does.
//
// Handler parameter types and the argument kinds they stand for:
//   std::string, const std::string&             text (a null argument reads "")
//   std::optional<std::string>                  text (a null argument reads nullopt)
//   std::int32_t / std::int64_t / bool          int32 / int64 / boolean (null reads 0/false)
//   boost::json::value, const boost::json::value&  JSON value
//   T& (non-const reference to one of the above) out argument of that kind
// Return types: void, std::string, std::int32_t, std::int64_t, bool,
// boost::json::value, TransferObject, Stream, JsonText (a JSON result kind).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/json/value.hpp>

#include "remote/call_context.h"
#include "remote/method_signature.h"
#include "remote/method_values.h"

namespace remote {

// Arguments as the wire layer hands them over: one per input argument, each
// already of its declared kind (string, int64, bool, any JSON) or null.
using ArgumentValues = std::vector<boost::json::value>;
using Invoker = std::function<CallOutcome(CallContext&, ArgumentValues&)>;

namespace detail {

template <typename T>
struct ValueTraits;  // defined only for the supported types

template <>
struct ValueTraits<std::string> {
  static constexpr ArgKind kind = ArgKind::Text;
  static std::string from(boost::json::value& v) {
    return v.is_string() ? std::string(v.get_string()) : std::string();
  }
  static boost::json::value to(const std::string& v) { return boost::json::value(v); }
};

template <>
struct ValueTraits<std::optional<std::string>> {
  static constexpr ArgKind kind = ArgKind::Text;
  static std::optional<std::string> from(boost::json::value& v) {
    if (v.is_string()) return std::string(v.get_string());
    return std::nullopt;
  }
  static boost::json::value to(const std::optional<std::string>& v) {
    return v ? boost::json::value(*v) : boost::json::value(nullptr);
  }
};

template <>
struct ValueTraits<std::int32_t> {
  static constexpr ArgKind kind = ArgKind::Int32;
  static std::int32_t from(boost::json::value& v) {
    return v.is_int64() ? static_cast<std::int32_t>(v.get_int64()) : 0;
  }
  static boost::json::value to(std::int32_t v) { return boost::json::value(v); }
};

template <>
struct ValueTraits<std::int64_t> {
  static constexpr ArgKind kind = ArgKind::Int64;
  static std::int64_t from(boost::json::value& v) { return v.is_int64() ? v.get_int64() : 0; }
  static boost::json::value to(std::int64_t v) { return boost::json::value(v); }
};

template <>
struct ValueTraits<bool> {
  static constexpr ArgKind kind = ArgKind::Boolean;
  static bool from(boost::json::value& v) { return v.is_bool() && v.get_bool(); }
  static boost::json::value to(bool v) { return boost::json::value(v); }
};

template <>
struct ValueTraits<boost::json::value> {
  static constexpr ArgKind kind = ArgKind::Json;
  static boost::json::value from(boost::json::value& v) { return std::move(v); }
  static boost::json::value to(const boost::json::value& v) { return v; }
};

// A handler parameter: by value or const reference is an input, a non-const
// lvalue reference an out argument.
template <typename P>
struct ParamTraits {
  using Stored = std::remove_cvref_t<P>;
  static constexpr bool out =
      std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;
  static constexpr ArgKind kind = ValueTraits<Stored>::kind;
};

template <typename R>
struct ResultTraits;
template <>
struct ResultTraits<void> {
  static constexpr ResultKind kind = ResultKind::None;
};
template <>
struct ResultTraits<std::string> {
  static constexpr ResultKind kind = ResultKind::Text;
};
template <>
struct ResultTraits<std::int32_t> {
  static constexpr ResultKind kind = ResultKind::Int32;
};
template <>
struct ResultTraits<std::int64_t> {
  static constexpr ResultKind kind = ResultKind::Int64;
};
template <>
struct ResultTraits<bool> {
  static constexpr ResultKind kind = ResultKind::Boolean;
};
template <>
struct ResultTraits<boost::json::value> {
  static constexpr ResultKind kind = ResultKind::Json;
};
template <>
struct ResultTraits<TransferObject> {
  static constexpr ResultKind kind = ResultKind::Transfer;
};
template <>
struct ResultTraits<Stream> {
  static constexpr ResultKind kind = ResultKind::Stream;
};
template <>
struct ResultTraits<JsonText> {
  static constexpr ResultKind kind = ResultKind::Json;
};

// The C++ shape of a handler, compared with the declaration at registration.
struct HandlerShape {
  std::vector<Parameter> parameters;  // names left empty
  ResultKind result;
};

// Throws std::invalid_argument when `shape` does not fit `signature`.
void check_handler_shape(const MethodSignature& signature, const HandlerShape& shape);

template <typename P>
typename ParamTraits<P>::Stored take_argument(ArgumentValues& inputs, std::size_t& next) {
  if constexpr (ParamTraits<P>::out) {
    return typename ParamTraits<P>::Stored{};
  } else {
    return ValueTraits<typename ParamTraits<P>::Stored>::from(inputs.at(next++));
  }
}

template <typename P, typename Stored>
decltype(auto) pass_argument(Stored& value) {
  if constexpr (std::is_lvalue_reference_v<P>) {
    return (value);
  } else {
    return std::move(value);
  }
}

template <typename R>
void store_result(CallOutcome& outcome, R&& value) {
  using Plain = std::remove_cvref_t<R>;
  if constexpr (std::is_same_v<Plain, Stream>) {
    outcome.stream = std::forward<R>(value);
  } else if constexpr (std::is_same_v<Plain, TransferObject>) {
    outcome.result = std::forward<R>(value).json;
  } else if constexpr (std::is_same_v<Plain, JsonText>) {
    outcome.json_text = std::forward<R>(value).text;
  } else {
    outcome.result = ValueTraits<Plain>::to(value);
  }
}

template <typename R, typename... P>
struct HandlerAdapter {
  using Function = std::function<R(CallContext&, P...)>;

  static HandlerShape shape() {
    return {{Parameter{{}, ParamTraits<P>::kind, ParamTraits<P>::out}...}, ResultTraits<R>::kind};
  }

  static Invoker invoker(Function function) {
    return [function = std::move(function)](CallContext& context, ArgumentValues& inputs) {
      [[maybe_unused]] std::size_t next = 0;
      // Braced initialisation evaluates left to right, so inputs are taken in order.
      std::tuple<typename ParamTraits<P>::Stored...> values{take_argument<P>(inputs, next)...};
      CallOutcome outcome;
      std::apply(
          [&](auto&... value) {
            if constexpr (std::is_void_v<R>) {
              function(context, pass_argument<P>(value)...);
            } else {
              store_result(outcome, function(context, pass_argument<P>(value)...));
            }
            (collect_out<P>(outcome, value), ...);
          },
          values);
      return outcome;
    };
  }

  template <typename Param, typename Stored>
  static void collect_out(CallOutcome& outcome, const Stored& value) {
    if constexpr (ParamTraits<Param>::out)
      outcome.out_values.push_back(ValueTraits<Stored>::to(value));
  }
};

template <typename R, typename... P>
HandlerAdapter<R, P...> adapter_for(std::function<R(CallContext&, P...)>*);

}  // namespace detail
}  // namespace remote
