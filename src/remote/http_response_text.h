#pragma once

// A reply as it travels on the wire. Internal to the remote library.

#include <string>

#include "remote/http_exchange.h"

namespace remote {

// The whole HTTP/1.1 response for `reply` in one piece: status line with the
// standard reason phrase, Content-Type, Pragma, Allow and WWW-Authenticate when the reply has them,
// Content-Length, "Connection: close" when the connection closes after it, the
// blank line and the body. Composed directly rather than through a general
// message serializer: a reply is written with one send of one buffer, which
// halves the network thread's work for a small reply.
std::string http_response_text(const HttpReply& reply, bool keep_alive);

}  // namespace remote
