#pragma once

// The body of the host's replies, as a Beast body type: a text followed by
// blocks that are written to the socket where they lie, so that a large
// reply (a named query's dataset) is never joined into one string. Internal
// to the remote library; only writing is supported.

#include <cstdint>
#include <string>
#include <utility>

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/optional/optional.hpp>

#include "remote/text_blocks.h"

namespace remote {

struct ReplyTextBody {
  struct value_type {
    std::string text;
    TextBlocks blocks;
  };

  static std::uint64_t size(const value_type& body) {
    return body.text.size() + body.blocks.size();
  }

  // Hands out the text, then each block, one buffer at a time.
  class writer {
   public:
    using const_buffers_type = boost::asio::const_buffer;

    template <bool isRequest, class Fields>
    writer(const boost::beast::http::header<isRequest, Fields>&, const value_type& body)
        : body_(body) {}

    void init(boost::beast::error_code& error) { error = {}; }

    boost::optional<std::pair<const_buffers_type, bool>> get(boost::beast::error_code& error) {
      error = {};
      const std::size_t pieces = body_.blocks.blocks.size() + 1;
      while (next_ < pieces) {
        const std::string_view piece =
            next_ == 0 ? std::string_view(body_.text) : body_.blocks.blocks[next_ - 1];
        ++next_;
        if (!piece.empty()) {
          return std::make_pair(const_buffers_type(piece.data(), piece.size()), next_ < pieces);
        }
      }
      return boost::none;
    }

   private:
    const value_type& body_;
    std::size_t next_ = 0;
  };
};

}  // namespace remote
