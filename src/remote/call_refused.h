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

// A call naming a session this server does not hold: it expired, the server
// restarted, or a balancer sent the device to another instance. The devices'
// client library forgets its session id only on a 403 whose JSON carries a
// SessionExpired member, so this refusal gets that reply and the device's next
// call opens a new session instead of repeating the dead id.
class SessionExpired : public CallRefused {
 public:
  using CallRefused::CallRefused;
};

}  // namespace remote
