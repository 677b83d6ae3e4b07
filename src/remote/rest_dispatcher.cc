#include "remote/rest_dispatcher.h"

#include <exception>

#include "remote/call_arguments.h"
#include "remote/call_refused.h"
#include "remote/method_registry.h"
#include "remote/operation_aborted.h"
#include "remote/reply_body.h"
#include "remote/rest_target.h"
#include "remote/session_store.h"

namespace remote {

namespace {

constexpr std::string_view kSessionKey = "dssession=";
constexpr unsigned kStatusOk = 200;
constexpr unsigned kStatusCreated = 201;
constexpr unsigned kStatusError = 500;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string session_pragma(const std::string& id, std::chrono::milliseconds lifetime) {
  return std::string(kSessionKey) + id + ",dssessionexpires=" + std::to_string(lifetime.count());
}

const PublishedMethod& callable_method(const MethodRegistry& registry, const std::string& name) {
  const PublishedMethod* method = registry.find(name);
  if (!method) throw CallRefused("Method " + name + " not found");
  if (!method->callable()) throw CallRefused("Method " + name + " cannot be called remotely");
  return *method;
}

// Runs the method in its session and builds the reply, success or error.
HttpReply invoke(const HttpCall& call, const PublishedMethod& method,
                 ArgumentValues& arguments, SessionStore::Call& session,
                 std::chrono::milliseconds session_lifetime) {
  const std::string pragma = session_pragma(session.session_id(), session_lifetime);
  HttpReply reply;
  try {
    ReplyBody body = success_body(method.invoker(session.module(), arguments));
    reply = {call.verb == "PUT" ? kStatusCreated : kStatusOk, std::move(body.content_type),
             std::move(body.text), {}, std::move(body.blocks)};
  } catch (const OperationAborted& aborted) {
    reply = error_reply(aborted.what());
  } catch (const std::exception& error) {
    session.module().log(method.signature.name + " - " + error.what());
    reply = error_reply(error.what());
  }
  reply.pragma = pragma;
  return reply;
}

}  // namespace

std::optional<std::string> session_id_from_pragma(std::string_view pragma) {
  while (!pragma.empty()) {
    const std::size_t comma = pragma.find(',');
    const std::string_view item = trimmed(pragma.substr(0, comma));
    if (item.substr(0, kSessionKey.size()) == kSessionKey) {
      return std::string(item.substr(kSessionKey.size()));
    }
    if (comma == std::string_view::npos) break;
    pragma.remove_prefix(comma + 1);
  }
  return std::nullopt;
}

HttpReply error_reply(std::string_view text) {
  return {kStatusError, std::string(kJsonContentType), error_body(text), {}};
}

RestDispatcher::RestDispatcher(const MethodRegistry& registry, SessionStore& sessions)
    : registry_(registry), sessions_(sessions) {}

HttpReply RestDispatcher::handle(const HttpCall& call) const {
  try {
    return run(call);
  } catch (const std::exception& error) {
    return error_reply(error.what());
  } catch (...) {
    return error_reply("Unknown error");
  }
}

HttpReply RestDispatcher::run(const HttpCall& call) const {
  const RestTarget target = parse_rest_target(call.target);
  const PublishedMethod& method =
      callable_method(registry_, method_name_for(call.verb, target.method_segment));
  std::optional<std::string> session_id = session_id_from_pragma(call.pragma);
  if (!session_id) session_id = target.session_id;

  ArgumentValues arguments = collect_arguments(method.signature, target.segments, call.body);
  SessionStore::Call session = sessions_.open(session_id);
  return invoke(call, method, arguments, session, sessions_.idle_timeout());
}

std::optional<HttpReply> RestDispatcher::try_handle_inline(const HttpCall& call) const {
  try {
    const RestTarget target = parse_rest_target(call.target);
    const PublishedMethod* method = registry_.find(method_name_for(call.verb, target.method_segment));
    if (!method || !method->callable() || method->placement != Placement::kInline) return std::nullopt;
    std::optional<std::string> session_id = session_id_from_pragma(call.pragma);
    if (!session_id) session_id = target.session_id;
    // A new session creates a session module, which checks the database.
    if (!session_id || session_id->empty()) return std::nullopt;
    ArgumentValues arguments = collect_arguments(method->signature, target.segments, call.body);
    std::optional<SessionStore::Call> session = sessions_.try_open(*session_id);
    if (!session) return std::nullopt;
    return invoke(call, *method, arguments, *session, sessions_.idle_timeout());
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace remote
