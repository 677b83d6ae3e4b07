#pragma once

#include "host/log.h"
#include "host/remote_server_control.h"

namespace host {

// Stand-in for the remote-method server until the HTTP host is plugged into
// main: it only logs what it was asked to do. Thread-safe as the log is.
class NoRemoteServer : public RemoteServerControl {
 public:
  explicit NoRemoteServer(Log& log) : log_(log) {}
  void start(int http_port) override;
  void stop() override;

 private:
  Log& log_;
  bool running_ = false;
};

}  // namespace host
