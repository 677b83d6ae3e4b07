#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "remote/http_exchange.h"

namespace remote {

class MethodRegistry;
class SessionStore;

// The remote-call rules from request to reply: finds the method the path and
// verb name, opens the session of the Pragma header or SESSIONID parameter (a
// new one without), converts the arguments, runs the method with the session
// module and builds {"result":[...]} or the error reply {"error":"<text>"}
// (status 500). A successful PUT answers 201. Replies of calls that reached a
// session carry "Pragma: dssession=<id>,dssessionexpires=<ms>", refusals of a
// call in an existing session included. Faults of the request itself are 4xx:
// a verb other than GET, POST, PUT and DELETE 405 with Allow, a path outside
// the REST root 404, a target that is no path 400.
//
// An exception other than OperationAborted leaving a method is also written to
// the session's log, as the method name, " - " and the error text.
//
// Thread-safe; handle() blocks while another call of the same session runs and
// while the method works, so it belongs on a worker thread. try_handle_inline()
// never blocks and may run on the network thread.
class RestDispatcher {
 public:
  // `registry` and `sessions` must outlive the dispatcher.
  RestDispatcher(const MethodRegistry& registry, SessionStore& sessions);

  // Never throws.
  HttpReply handle(const HttpCall& call) const;

  // The reply, when the call's method runs inline (Placement::kInline) and its
  // session is new (opening one reaches no database; its module logs one line)
  // or exists and is free; otherwise nothing, and the call belongs to
  // handle() on a worker thread (which also answers every kind of error).
  // Never blocks, never throws.
  std::optional<HttpReply> try_handle_inline(const HttpCall& call) const;

 private:
  HttpReply run(const HttpCall& call) const;

  const MethodRegistry& registry_;
  SessionStore& sessions_;
};

// The session id of a Pragma header ("dssession=<id>[,...]"), if any.
std::optional<std::string> session_id_from_pragma(std::string_view pragma);

// An error reply: status 500, {"error":"<text>"}.
HttpReply error_reply(std::string_view text);

}  // namespace remote
