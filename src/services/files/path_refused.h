#pragma once

#include <stdexcept>

namespace services::files {

// Raised when a path or a name part would lead outside the folder it is meant
// for (a device-supplied name with a separator or "..", a folder outside the
// server's scratch folders). Nothing has been written or deleted when it is thrown.
class PathRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace services::files
