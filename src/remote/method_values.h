#pragma once

// Result types a published method may return besides the plain C++ ones
// (std::string, std::int32_t, std::int64_t, bool, boost::json::value).

#include <cstdint>
#include <optional>
#include <vector>

#include <boost/json/value.hpp>

#include "remote/text_blocks.h"

namespace remote {

// A list holder already marshalled into its JSON envelope; a null value is a
// nil list and travels as null.
struct TransferObject {
  boost::json::value json;
};

// Bytes of a stream result, from the stream's current position to its end.
struct Stream {
  std::vector<std::uint8_t> bytes;
};

// A JSON value already written as text, for results too large to build as a
// boost::json::value and serialise again (the dataset container of a named
// query). The reply places the text as it is where the result goes. The
// method vouches that it is one valid JSON value.
struct JsonText {
  TextBlocks text;
};

// What one call produced: the out arguments in declaration order, then the
// result (absent for methods without a result). A stream result is kept as
// bytes so the reply can send it raw when it is the only output.
struct CallOutcome {
  std::vector<boost::json::value> out_values;
  std::optional<boost::json::value> result;
  std::optional<Stream> stream;
  std::optional<TextBlocks> json_text = {};  // the result, when it came as JsonText
};

}  // namespace remote
