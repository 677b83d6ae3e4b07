#pragma once

#include <string>

namespace host {

// Tells the service manager how the server stands, through systemd's notify
// protocol (a unit of Type=notify waits for READY=1 before it counts the
// service as started). Without a manager listening (NOTIFY_SOCKET unset, as
// when started from a terminal) every call does nothing; a failure to send is
// ignored, since the server runs the same whether or not the manager hears it.

// A free text shown by `systemctl status`.
void notify_service_status(const std::string& text);
// READY=1: the database answered and the server listens on `http_port`.
void notify_service_ready(int http_port);
// STOPPING=1: a stop was asked for; running calls are being finished.
void notify_service_stopping();

}  // namespace host
