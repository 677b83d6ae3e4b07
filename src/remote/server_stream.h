#pragma once

// The byte stream of one client connection, plain TCP or TLS over it, chosen
// when the connection is accepted. Internal to the remote library.

#include <optional>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core/basic_stream.hpp>

namespace remote {

// Reads and writes go through TLS when the server has a TLS context, straight
// to TCP otherwise; the timeouts of the TCP stream apply to both, handshake
// included. Models Asio's AsyncReadStream and AsyncWriteStream for callback
// handlers, which is what Beast's and Asio's composed operations pass.
class ServerStream {
 public:
  using executor_type = boost::asio::io_context::executor_type;
  using Socket = boost::asio::basic_stream_socket<boost::asio::ip::tcp, executor_type>;
  using Tcp = boost::beast::basic_stream<boost::asio::ip::tcp, executor_type,
                                         boost::beast::unlimited_rate_policy>;

  // `tls` is null for plain HTTP; else it must outlive the stream.
  ServerStream(Socket socket, boost::asio::ssl::context* tls) : tcp_(std::move(socket)) {
    if (tls) tls_.emplace(tcp_, *tls);
  }
  ServerStream(const ServerStream&) = delete;
  ServerStream& operator=(const ServerStream&) = delete;

  executor_type get_executor() { return tcp_.get_executor(); }
  // The TCP stream, for its timeouts and its socket.
  Tcp& tcp() { return tcp_; }
  bool secure() const { return tls_.has_value(); }

  // TLS: the server side of the handshake. REQUIRES: secure().
  template <class Handler>
  void async_handshake(Handler&& handler) {
    tls_->async_handshake(boost::asio::ssl::stream_base::server, std::forward<Handler>(handler));
  }

  template <class Buffers, class Handler>
  void async_read_some(const Buffers& buffers, Handler&& handler) {
    if (tls_) return tls_->async_read_some(buffers, std::forward<Handler>(handler));
    tcp_.async_read_some(buffers, std::forward<Handler>(handler));
  }

  template <class Buffers, class Handler>
  void async_write_some(const Buffers& buffers, Handler&& handler) {
    if (tls_) return tls_->async_write_some(buffers, std::forward<Handler>(handler));
    tcp_.async_write_some(buffers, std::forward<Handler>(handler));
  }

 private:
  Tcp tcp_;
  std::optional<boost::asio::ssl::stream<Tcp&>> tls_;  // declared after tcp_, which it uses
};

}  // namespace remote
