/*
 * Builds the status line, headers and inline body of an HTTP/1.1 response as one string; the
 * caller writes body_blocks after it, and Content-Length counts them too.
 */
#include "remote/http_response_text.h"

#include <boost/beast/http/status.hpp>

namespace remote {

std::string http_response_text(const HttpReply& reply, bool keep_alive) {
  const auto reason =
      boost::beast::http::obsolete_reason(static_cast<boost::beast::http::status>(reply.status));
  const std::string length = std::to_string(reply.body.size() + reply.body_blocks.size());
  std::string text;
  // The reserve leaves out body_blocks, since only the inline body is appended here.
  text.reserve(128 + reply.pragma.size() + reply.content_type.size() + reply.body.size());
  text.append("HTTP/1.1 ").append(std::to_string(reply.status)).append(" ");
  text.append(reason.data(), reason.size()).append("\r\n");
  text.append("Content-Type: ").append(reply.content_type).append("\r\n");
  if (!reply.pragma.empty()) text.append("Pragma: ").append(reply.pragma).append("\r\n");
  if (!reply.allow.empty()) text.append("Allow: ").append(reply.allow).append("\r\n");
  if (!reply.www_authenticate.empty()) {
    text.append("WWW-Authenticate: ").append(reply.www_authenticate).append("\r\n");
  }
  text.append("Content-Length: ").append(length).append("\r\n");
  // HTTP/1.1 connections stay open by default, so only closing needs a header.
  if (!keep_alive) text.append("Connection: close\r\n");
  text.append("\r\n").append(reply.body);
  return text;
}

}  // namespace remote
