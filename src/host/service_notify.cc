/*
 * Sends systemd notify messages through sd_notify. Each public call builds one state string, with
 * newline-separated assignments when it reports more than one field.
 */
#include "host/service_notify.h"

#include <systemd/sd-daemon.h>

namespace host {
namespace {

void notify(const std::string& state) { sd_notify(0, state.c_str()); }

}  // namespace

void notify_service_status(const std::string& text) { notify("STATUS=" + text); }

void notify_service_ready(int http_port) {
  notify("READY=1\nSTATUS=Servidor ativo na porta " + std::to_string(http_port));
}

void notify_service_stopping() { notify("STOPPING=1\nSTATUS=Parando"); }

}  // namespace host
