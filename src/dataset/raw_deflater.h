#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "dataset/compressor.h"

namespace dataset {

// A deflate stream (RFC 1951) without any wrapper, fed piece by piece: the
// part of ZlibWriter that one Compressor or another does.
class RawDeflater {
 public:
  using Emit = std::function<void(std::string_view)>;

  virtual ~RawDeflater() = default;

  // Compresses all of `input`, handing the output ready so far to `emit`.
  // With `last`, ends the stream (its final block) and hands over the rest.
  // Throws DatasetError when the library fails.
  virtual void deflate(std::string_view input, bool last, const Emit& emit) = 0;

  // The level's class for the zlib header: 0 fastest, 1 fast, 2 default,
  // 3 smallest.
  virtual int level_class() const = 0;
};

// `level`: -1 for the compressor's default, else within its range (see
// Compressor). Throws std::invalid_argument for a level outside it.
std::unique_ptr<RawDeflater> make_raw_deflater(Compressor compressor, int level);

}  // namespace dataset
