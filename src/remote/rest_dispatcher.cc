#include "remote/rest_dispatcher.h"

#include <exception>
#include <filesystem>

#include "remote/call_arguments.h"
#include "remote/call_refused.h"
#include "remote/method_registry.h"
#include "remote/operation_aborted.h"
#include "remote/reply_body.h"
#include "remote/rest_target.h"
#include "remote/session_store.h"
#include "text/ascii_text.h"

namespace remote {

namespace {

constexpr std::string_view kSessionKey = "dssession=";
constexpr unsigned kStatusOk = 200;
constexpr unsigned kStatusCreated = 201;
constexpr unsigned kStatusBadRequest = 400;
constexpr unsigned kStatusForbidden = 403;
constexpr unsigned kStatusNotFound = 404;
constexpr unsigned kStatusMethodNotAllowed = 405;
constexpr unsigned kStatusError = 500;
// Sent in the Allow header of a 405 reply; it lists exactly the verbs is_rest_verb accepts.
constexpr std::string_view kAllowedVerbs = "GET, POST, PUT, DELETE";

bool is_rest_verb(std::string_view verb) {
  return verb == "GET" || verb == "POST" || verb == "PUT" || verb == "DELETE";
}

// error_reply fixes status 500; this keeps its JSON error body and replaces only the status, for
// faults of the request itself.
HttpReply wire_error(unsigned status, std::string_view text) {
  HttpReply reply = error_reply(text);
  reply.status = status;
  return reply;
}

// Example: id "ab12" with a lifetime of 1200000 ms gives
// "dssession=ab12,dssessionexpires=1200000". Callers pass the store's idle timeout as the
// lifetime.
std::string session_pragma(const std::string& id, std::chrono::milliseconds lifetime) {
  return std::string(kSessionKey) + id + ",dssessionexpires=" + std::to_string(lifetime.count());
}

// An unregistered method and a registered but uncallable one are both refused before any argument
// is read.
const PublishedMethod& callable_method(const MethodRegistry& registry, const std::string& name) {
  const PublishedMethod* method = registry.find(name);
  if (!method) throw CallRefused("Método " + name + " não encontrado");
  if (!method->callable())
    throw CallRefused("O método " + name + " não pode ser chamado remotamente");
  return *method;
}

// Runs the method in its session and builds the reply, success or error.
HttpReply invoke(const HttpCall& call, const PublishedMethod& method, ArgumentValues& arguments,
                 SessionStore::Call& session, std::chrono::milliseconds session_lifetime) {
  const std::string pragma = session_pragma(session.session_id(), session_lifetime);
  HttpReply reply;
  try {
    ReplyBody body = success_body(method.invoker(session.module(), arguments));
    // PUT answers 201; GET, POST and DELETE answer 200.
    reply = {call.verb == "PUT" ? kStatusCreated : kStatusOk,
             std::move(body.content_type),
             std::move(body.text),
             {},
             {},
             std::move(body.blocks)};
  } catch (const OperationAborted& aborted) {
    // An abort is answered with its text but, unlike the two branches below, is not written to the
    // session's log.
    reply = error_reply(aborted.what());
  } catch (const std::filesystem::filesystem_error& error) {
    // The full text, with its paths, stays in the server's log; the reply
    // says what went wrong without showing the server's folders.
    session.module().log(method.signature.name + " - " + error.what());
    // Only the error code's message reaches the client; what(), which carries the paths, goes to
    // the log alone.
    reply = error_reply("Erro de arquivo: " + error.code().message());
  } catch (const std::exception& error) {
    session.module().log(method.signature.name + " - " + error.what());
    reply = error_reply(error.what());
  }
  reply.pragma = pragma;
  reply.method = method.signature.name;
  return reply;
}

// A new session opens at once (it reaches no database); an existing one only
// when no other call of it runs.
std::optional<SessionStore::Call> open_without_waiting(SessionStore& sessions,
                                                       const std::optional<std::string>& id) {
  // A missing or empty id means a new session, as in SessionStore::open. A known id goes through
  // try_open, which yields nothing when the session is busy, expired or unknown.
  if (!id || id->empty()) return sessions.open(std::nullopt);
  return sessions.try_open(*id);
}

}  // namespace

// Scans comma-separated items. Example: "no-cache, dssession=42,dssessionexpires=9" yields "42"
// from the second item after trimming. Only the first matching item counts, and an item of just
// "dssession=" gives an empty id, which callers treat as no session.
std::optional<std::string> session_id_from_pragma(std::string_view pragma) {
  while (!pragma.empty()) {
    const std::size_t comma = pragma.find(',');
    const std::string_view item = text::trimmed(pragma.substr(0, comma));
    if (item.substr(0, kSessionKey.size()) == kSessionKey) {
      return std::string(item.substr(kSessionKey.size()));
    }
    // On the last item comma is npos, and npos + 1 wraps to 0, so without this break the loop
    // would never end.
    if (comma == std::string_view::npos) break;
    pragma.remove_prefix(comma + 1);
  }
  return std::nullopt;
}

HttpReply error_reply(std::string_view text) {
  return {kStatusError, std::string(kJsonContentType), error_body(text), {}, {}};
}

RestDispatcher::RestDispatcher(const MethodRegistry& registry, SessionStore& sessions)
    : registry_(registry), sessions_(sessions) {}

// The verb is checked first, so an unsupported verb gets 405 with Allow even when the path is also
// bad.
HttpReply RestDispatcher::handle(const HttpCall& call) const {
  if (!is_rest_verb(call.verb)) {
    HttpReply reply = wire_error(kStatusMethodNotAllowed, "Verbo HTTP não suportado: " + call.verb);
    reply.allow = kAllowedVerbs;
    return reply;
  }
  try {
    // Exceptions leaving run() are mapped below by kind, and the final catch-all means nothing
    // escapes handle().
    return run(call);
  } catch (const PathNotFound& error) {
    return wire_error(kStatusNotFound, error.what());
  } catch (const MalformedTarget& error) {
    return wire_error(kStatusBadRequest, error.what());
  } catch (const SessionExpired& error) {
    // An expired or unknown session gets 403 with session_expired_body rather than the generic
    // error body.
    return {kStatusForbidden,
            std::string(kJsonContentType),
            session_expired_body(error.what()),
            {},
            {}};
  } catch (const std::exception& error) {
    return error_reply(error.what());
  } catch (...) {
    return error_reply("Erro desconhecido");
  }
}

// A call without a session id finds its method and arguments before a
// session is opened, so a refused call leaves no session behind. A call of an
// existing session opens it first, so that its refusals too carry the
// session's Pragma like every other reply of the session.
HttpReply RestDispatcher::run(const HttpCall& call) const {
  const RestTarget target = parse_rest_target(call.target);
  std::optional<std::string> session_id = session_id_from_pragma(call.pragma);
  if (!session_id) session_id = target.session_id;
  const auto method_of = [&] {
    return &callable_method(registry_, method_name_for(call.verb, target.method_segment));
  };

  if (!session_id || session_id->empty()) {
    const PublishedMethod* method = method_of();
    ArgumentValues arguments = collect_arguments(method->signature, target.segments, call.body);
    SessionStore::Call session = sessions_.open(std::nullopt);
    return invoke(call, *method, arguments, session, sessions_.idle_timeout());
  }
  // Blocks while another call of this session runs, and throws SessionExpired for an unknown or
  // expired id, which handle() answers with 403.
  SessionStore::Call session = sessions_.open(session_id);
  try {
    const PublishedMethod* method = method_of();
    ArgumentValues arguments = collect_arguments(method->signature, target.segments, call.body);
    return invoke(call, *method, arguments, session, sessions_.idle_timeout());
  } catch (const std::exception& error) {
    // The Call in session is still alive here, so its id is valid. Its destructor afterwards ends
    // the call and releases the session.
    HttpReply reply = error_reply(error.what());
    reply.pragma = session_pragma(session.session_id(), sessions_.idle_timeout());
    return reply;
  }
}

// Only callable methods placed inline are tried. Any exception, from parsing, argument conversion
// or opening, yields nothing, so that handle() on a worker thread can answer it with the right
// status.
std::optional<HttpReply> RestDispatcher::try_handle_inline(const HttpCall& call) const {
  try {
    const RestTarget target = parse_rest_target(call.target);
    const PublishedMethod* method =
        registry_.find(method_name_for(call.verb, target.method_segment));
    if (!method || !method->callable() || method->placement != Placement::kInline)
      return std::nullopt;
    std::optional<std::string> session_id = session_id_from_pragma(call.pragma);
    if (!session_id) session_id = target.session_id;
    ArgumentValues arguments = collect_arguments(method->signature, target.segments, call.body);
    std::optional<SessionStore::Call> session = open_without_waiting(sessions_, session_id);
    // A busy, expired or unknown session defers the call to handle() without a reply.
    if (!session) return std::nullopt;
    return invoke(call, *method, arguments, *session, sessions_.idle_timeout());
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace remote
