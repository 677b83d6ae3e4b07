#include "remote/http_connection.h"

#include <optional>
#include <utility>

#include <boost/asio/buffer.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "metrics/server_metrics.h"
#include "remote/access_gate.h"
#include "remote/call_router.h"
#include "remote/http_response_text.h"
#include "remote/reply_body.h"
#include "remote/rest_dispatcher.h"

namespace remote {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace net = boost::asio;

namespace {

constexpr unsigned kHttpVersion = 11;

constexpr std::string_view kStoppingText = "Servidor parando; tente novamente";

HttpReply protocol_error(http::status status, std::string_view text) {
  HttpReply reply = error_reply(text);
  reply.status = static_cast<unsigned>(status);
  return reply;
}

// Pragma is a list header: a client may send its directives ("no-cache",
// "dssession=...") in separate fields, which mean the same as one field with
// the values joined by commas.
std::string pragma_directives(const http::fields& fields) {
  std::string joined;
  const auto [first, last] = fields.equal_range(http::field::pragma);
  for (auto field = first; field != last; ++field) {
    if (!joined.empty()) joined += ',';
    joined.append(field->value().data(), field->value().size());
  }
  return joined;
}

bool is_parse_error(const beast::error_code& error) {
  return error.category() == http::make_error_code(http::error::bad_method).category() &&
         error != http::error::end_of_stream && error != http::error::partial_message;
}

}  // namespace

bool ConnectionShared::try_start_call() {
  std::lock_guard lock(mutex_);
  if (stopping_) return false;
  ++calls_in_flight_;
  return true;
}

std::size_t ConnectionShared::calls_in_flight() const {
  std::lock_guard lock(mutex_);
  return calls_in_flight_;
}

void ConnectionShared::call_finished() {
  std::lock_guard lock(mutex_);
  if (--calls_in_flight_ == 0) calls_done_.notify_all();
}

bool ConnectionShared::wait_for_calls(std::chrono::milliseconds deadline) {
  std::unique_lock lock(mutex_);
  return calls_done_.wait_for(lock, deadline, [this] { return calls_in_flight_ == 0; });
}

void ConnectionShared::begin_stopping() {
  std::lock_guard lock(mutex_);
  stopping_ = true;
}

bool ConnectionShared::stopping() const {
  std::lock_guard lock(mutex_);
  return stopping_;
}

HttpConnection::HttpConnection(Socket socket, ConnectionShared& shared)
    : stream_(std::move(socket), shared.tls()),
      continue_(http::status::continue_, kHttpVersion),
      shared_(shared) {}

void HttpConnection::start() {
  beast::error_code ignored;
  stream_.tcp().socket().set_option(net::ip::tcp::no_delay(true), ignored);
  client_ = stream_.tcp().socket().remote_endpoint(ignored).address();
  if (!stream_.secure()) {
    net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->read_header(); });
    return;
  }
  // A client that connects and never completes the handshake is dropped after
  // the read timeout, like one that never sends its request.
  stream_.tcp().expires_after(shared_.options().read_timeout);
  net::dispatch(stream_.get_executor(), [self = shared_from_this()] {
    self->stream_.async_handshake([self](beast::error_code error) { self->on_handshake(error); });
  });
}

void HttpConnection::on_handshake(beast::error_code error) {
  if (error) return close();  // not TLS, an untrusted certificate on the client's side, a timeout
  read_header();
}

void HttpConnection::read_header() {
  parser_.emplace();
  parser_->header_limit(shared_.options().header_limit);
  parser_->body_limit(shared_.options().body_limit);
  stream_.tcp().expires_after(shared_.options().read_timeout);
  http::async_read_header(stream_, buffer_, *parser_,
                          [self = shared_from_this()](beast::error_code error, std::size_t) {
                            self->on_header(error);
                          });
}

void HttpConnection::on_header(beast::error_code error) {
  if (error) return on_read_error(error);
  request_started_ = std::chrono::steady_clock::now();
  if (refused_at_the_door()) return;
  if (parser_->is_done()) return run_call();
  if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) return send_continue();
  read_body();
}

// A client outside the allowed networks, or without valid credentials, is
// answered from its headers alone: its body is never read, so the connection
// closes after the refusal unless the request has none.
bool HttpConnection::refused_at_the_door() {
  const auto& header = parser_->get();
  std::optional<HttpReply> refusal =
      shared_.access().refusal(client_, header[http::field::authorization]);
  if (!refusal) return false;
  const bool counted = shared_.try_start_call();  // false while stopping: nothing to drain
  send(std::move(*refusal), parser_->is_done() && header.keep_alive(), counted);
  return true;
}

// Clients that announce a large upload wait for this before sending the body.
void HttpConnection::send_continue() {
  stream_.tcp().expires_after(shared_.options().write_timeout);
  http::async_write(stream_, continue_,
                    [self = shared_from_this()](beast::error_code error, std::size_t) {
                      if (error) return self->close();
                      self->read_body();
                    });
}

void HttpConnection::read_body() {
  stream_.tcp().expires_after(shared_.options().body_timeout);
  http::async_read(
      stream_, buffer_, *parser_,
      [self = shared_from_this()](beast::error_code error, std::size_t) { self->on_body(error); });
}

void HttpConnection::on_body(beast::error_code error) {
  if (error) return on_read_error(error);
  run_call();
}

void HttpConnection::run_call() {
  Request request = parser_->release();
  // A reply to HEAD carries a body (the 405 error) that the client will not
  // read; closing after it keeps the next reply from being misread.
  const bool keep_alive = request.keep_alive() && request.method() != http::verb::head;
  HttpCall call{std::string(request.method_string()), std::string(request.target()),
                pragma_directives(request), std::move(request.body())};
  stream_.tcp().expires_never();
  if (!shared_.try_start_call()) {
    // A stop is under way: the device tries again later, elsewhere or after the restart.
    return send(protocol_error(http::status::service_unavailable, kStoppingText), false, false);
  }
  if (std::optional<HttpReply> reply = shared_.router().try_handle_inline(call)) {
    send(std::move(*reply), keep_alive, true);
    return;
  }
  run_on_worker(std::move(call), keep_alive);
}

void HttpConnection::run_on_worker(HttpCall call, bool keep_alive) {
  metrics::ServerMetrics& metrics = metrics::server_metrics();
  metrics.calls_waiting.add();
  net::post(shared_.workers(), [self = shared_from_this(), call = std::move(call), keep_alive,
                                &metrics] {
    metrics.calls_waiting.subtract();
    HttpReply reply;
    {
      const metrics::GaugeHold running(metrics.calls_running);
      reply = self->shared_.router().handle(call);
    }
    net::post(self->stream_.get_executor(), [self, reply = std::move(reply), keep_alive]() mutable {
      self->send(std::move(reply), keep_alive, true);
    });
  });
}

void HttpConnection::send(HttpReply reply, bool keep_alive, bool counts_as_call) {
  metrics::server_metrics().record_request(reply.method, reply.status,
                                           std::chrono::steady_clock::now() - request_started_);
  keep_alive_ = keep_alive && !shared_.stopping();
  response_ = http_response_text(reply, keep_alive_);
  response_blocks_ = std::move(reply.body_blocks);
  write_buffers_.clear();
  write_buffers_.emplace_back(response_.data(), response_.size());
  for (std::string_view block : response_blocks_.blocks) {
    if (!block.empty()) write_buffers_.emplace_back(block.data(), block.size());
  }
  stream_.tcp().expires_after(shared_.options().write_timeout);
  net::async_write(
      stream_, write_buffers_,
      [self = shared_from_this(), counts_as_call](beast::error_code error, std::size_t) {
        self->on_write(counts_as_call, error);
      });
}

void HttpConnection::on_write(bool counts_as_call, beast::error_code error) {
  if (counts_as_call) shared_.call_finished();
  response_blocks_ = {};  // lets a large reply's memory go
  if (error || !keep_alive_) return close();
  read_header();
}

void HttpConnection::on_read_error(beast::error_code error) {
  request_started_ = std::chrono::steady_clock::now();
  if (error == http::error::body_limit) {
    return send(
        protocol_error(http::status::payload_too_large, "Corpo da requisição grande demais"), false,
        false);
  }
  if (error == http::error::header_limit) {
    return send(protocol_error(http::status::request_header_fields_too_large,
                               "Cabeçalho da requisição grande demais"),
                false, false);
  }
  if (is_parse_error(error)) {
    return send(protocol_error(http::status::bad_request, "Requisição malformada"), false, false);
  }
  close();  // the client left, stalled past the timeout, or the link broke
}

void HttpConnection::close() {
  beast::error_code ignored;
  stream_.tcp().socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
  stream_.tcp().close();
}

}  // namespace remote
