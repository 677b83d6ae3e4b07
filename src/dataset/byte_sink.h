#pragma once

#include <string_view>

namespace dataset {

// Where a stage of the encoding pipeline hands its bytes on.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

}  // namespace dataset
