#pragma once

// One client connection of the HTTP host. Internal to the remote library.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/buffer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include "remote/http_exchange.h"
#include "remote/http_server_options.h"
#include "remote/server_stream.h"
#include "remote/text_blocks.h"

namespace remote {

class AccessGate;
class CallRouter;

// What every connection of one server shares. Thread-safe.
class ConnectionShared {
 public:
  // `tls` is null for plain HTTP.
  ConnectionShared(const HttpServerOptions& options, const CallRouter& router,
                   const AccessGate& access, boost::asio::ssl::context* tls,
                   boost::asio::thread_pool& workers)
      : options_(options), router_(router), access_(access), tls_(tls), workers_(workers) {}

  const HttpServerOptions& options() const { return options_; }
  const CallRouter& router() const { return router_; }
  const AccessGate& access() const { return access_; }
  boost::asio::ssl::context* tls() const { return tls_; }
  boost::asio::thread_pool& workers() { return workers_; }

  // Calls taken on whose reply is not written yet. try_start_call() takes a
  // call on, or refuses it (false) once the server is stopping.
  bool try_start_call();
  void call_finished();
  std::size_t calls_in_flight() const;
  // Waits until no call is in flight or `deadline` passes; true when none is.
  bool wait_for_calls(std::chrono::milliseconds deadline);

  // Once set, no call is taken on and replies close their connection.
  void begin_stopping();
  bool stopping() const;

 private:
  const HttpServerOptions& options_;
  const CallRouter& router_;
  const AccessGate& access_;
  boost::asio::ssl::context* tls_;
  boost::asio::thread_pool& workers_;

  mutable std::mutex mutex_;
  std::condition_variable calls_done_;
  std::size_t calls_in_flight_ = 0;  // guarded by mutex_
  bool stopping_ = false;            // guarded by mutex_
};

// Reads requests one after the other (keep-alive), runs each on the worker
// pool and writes its reply. Owns itself through the handlers in flight: it
// goes away when the connection closes.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  // A connection belongs to one network thread's io_context: its handlers run
  // there, one at a time.
  using Executor = ServerStream::executor_type;
  using Socket = ServerStream::Socket;

  HttpConnection(Socket socket, ConnectionShared& shared);
  void start();

 private:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;

  void on_handshake(boost::beast::error_code error);
  void read_header();
  bool refused_at_the_door();
  void on_header(boost::beast::error_code error);
  void send_continue();
  void read_body();
  void on_body(boost::beast::error_code error);
  void run_call();
  void run_on_worker(HttpCall call, bool keep_alive);
  void send(HttpReply reply, bool keep_alive, bool counts_as_call);
  void on_write(bool counts_as_call, boost::beast::error_code error);
  void on_read_error(boost::beast::error_code error);
  void close();

  ServerStream stream_;
  boost::asio::ip::address client_;  // the peer, for the allow-list
  // When the request being served arrived, for the latency metrics.
  std::chrono::steady_clock::time_point request_started_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  boost::beast::http::response<boost::beast::http::empty_body> continue_;
  std::string response_;  // the reply being written, as it goes on the wire
  // A large reply's body blocks, sent after `response_` where they lie, and the
  // buffers of the one gathered write.
  TextBlocks response_blocks_;
  std::vector<boost::asio::const_buffer> write_buffers_;
  bool keep_alive_ = true;  // whether the connection stays open after it
  ConnectionShared& shared_;
};

}  // namespace remote
