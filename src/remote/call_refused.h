#pragma once

#include <stdexcept>

namespace remote {

// A call the remote-method layer turns down before any method runs: a path
// outside the service, an unknown or local-only method, an argument that does
// not convert, an unknown or expired session. what() is the reply's error text.
class CallRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace remote
