#pragma once

#include <functional>
#include <string>

namespace remote {

// Where the session modules write their log lines: the host's P_Gera_Log of the
// session module (screen and monthly file). Must accept lines from many
// threads at once.
using LogSink = std::function<void(const std::string&)>;

}  // namespace remote
