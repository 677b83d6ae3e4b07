#pragma once

// A request and its reply as the dispatcher sees them, free of any HTTP
// library so the wire rules can be tested without sockets.

#include <string>

#include "remote/text_blocks.h"

namespace remote {

struct HttpCall {
  std::string verb;    // "GET", "POST", ...
  std::string target;  // path and query, as sent
  std::string pragma;  // the Pragma fields joined by commas, empty when absent
  std::string body;
};

struct HttpReply {
  unsigned status = 200;
  std::string content_type;
  std::string body;
  std::string pragma;                 // the Pragma header to send, empty for none
  std::string allow = {};             // the Allow header of a 405 reply, empty for none
  TextBlocks body_blocks = {};        // sent after `body`, as they are (a large reply)
  std::string www_authenticate = {};  // the challenge of a 401 reply, empty for none
  // The published method that answered, for the request metrics; empty when
  // the request reached none.
  std::string method = {};
};

}  // namespace remote
