#pragma once

#include <exception>

namespace remote {

// Ends a call without a message of its own: the device receives an error reply
// with the framework's standard text. Upload methods use it after logging why
// their argument could not be converted.
class OperationAborted : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

}  // namespace remote
