#pragma once

#include <stdexcept>

namespace services::files {

// Raised when picture bytes cannot be decoded or encoded in the expected
// format (a corrupt file, a PNG named .jpg); what() is the codec's message.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace services::files
