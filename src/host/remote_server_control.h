#pragma once

namespace host {

// What the bootstrap needs of the remote-method server: it (re)starts it on the
// HTTP port at the beginning of every connection pass, before the database is
// reached, so devices can already call while the operator is being asked.
class RemoteServerControl {
 public:
  virtual ~RemoteServerControl() = default;
  // Starts listening on `http_port`. Throws std::exception (message shown to the
  // operator) when it cannot, for example when the port is in use.
  virtual void start(int http_port) = 0;
  // Stops listening and drops the sessions; does nothing when not running.
  // Must not throw.
  virtual void stop() = 0;
};

}  // namespace host
