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

// A request path outside the service's REST root: nothing there to call, so
// the reply is 404 rather than a method error.
class PathNotFound : public CallRefused {
 public:
  using CallRefused::CallRefused;
};

// A request target that is not a well-formed path: a fault of the request
// itself (400).
class MalformedTarget : public CallRefused {
 public:
  using CallRefused::CallRefused;
};

}  // namespace remote
