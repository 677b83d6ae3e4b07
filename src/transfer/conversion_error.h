#pragma once

#include <stdexcept>

namespace transfer {

// Raised when a JSON value cannot be turned into transfer objects: the root is
// not an object, a "type" names a class not expected at that place, a field is
// unknown to its class, a value has the wrong kind, or a "ref" names no object
// built before. what() says what was found and where. Whatever had been built
// is released before the error leaves the reader.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace transfer
