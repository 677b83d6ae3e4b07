#pragma once

// How a published method looks on the wire: its name, its arguments in order
// and its result. Domain code builds these with the arg:: and result:: helpers
// when it registers a method (see method_registry.h).

#include <string>
#include <string_view>
#include <vector>

namespace remote {

// The kind of one argument. Object stands for what cannot travel over HTTP
// (an event's sender, a client-side table, a database connection): a method
// with such an argument is listed but refuses remote calls.
enum class ArgKind { Text, Int32, Int64, Boolean, Json, Object };

// The kind of a method's result. Transfer is a list holder already marshalled
// into its JSON envelope (null for a nil list); Stream is a run of bytes.
enum class ResultKind { None, Text, Int32, Int64, Boolean, Json, Transfer, Stream };

// One declared argument. `out` arguments are set by the method and travel in
// the reply in front of the result; they take no value from the request.
struct Parameter {
  std::string name;
  ArgKind kind = ArgKind::Text;
  bool out = false;

  // The same argument marked as an out argument.
  Parameter as_out() const { return {name, kind, true}; }
};

struct MethodSignature {
  std::string name;
  std::vector<Parameter> parameters;
  ResultKind result = ResultKind::None;

  // False when an argument is of kind Object.
  bool can_travel() const;
};

std::string_view kind_name(ArgKind kind);
std::string_view kind_name(ResultKind kind);

namespace arg {
inline Parameter text(std::string name) { return {std::move(name), ArgKind::Text}; }
inline Parameter int32(std::string name) { return {std::move(name), ArgKind::Int32}; }
inline Parameter int64(std::string name) { return {std::move(name), ArgKind::Int64}; }
inline Parameter boolean(std::string name) { return {std::move(name), ArgKind::Boolean}; }
inline Parameter json(std::string name) { return {std::move(name), ArgKind::Json}; }
inline Parameter object(std::string name) { return {std::move(name), ArgKind::Object}; }
}  // namespace arg

namespace result {
inline constexpr ResultKind none = ResultKind::None;
inline constexpr ResultKind text = ResultKind::Text;
inline constexpr ResultKind int32 = ResultKind::Int32;
inline constexpr ResultKind int64 = ResultKind::Int64;
inline constexpr ResultKind boolean = ResultKind::Boolean;
inline constexpr ResultKind json = ResultKind::Json;
inline constexpr ResultKind transfer = ResultKind::Transfer;
inline constexpr ResultKind stream = ResultKind::Stream;
}  // namespace result

}  // namespace remote
