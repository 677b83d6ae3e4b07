#pragma once

namespace dataset {

// The deflate implementation that compresses a dataset's bytes. Both write
// standard deflate inside the zlib stream, so any zlib reader (the devices'
// among them) inflates either to the same bytes; they differ in speed and in
// how small the reply comes out.
enum class Compressor {
  // zlib, what the platform itself uses: levels 1 (fastest) to 9 (smallest),
  // -1 for zlib's default, 6.
  kZlib,
  // Intel's ISA-L deflate (igzip): levels 0 to 3, -1 for its default, 1.
  // Several times faster than zlib's fastest level, for a reply between
  // zlib's levels 1 and 6 in size.
  kIsal,
};

}  // namespace dataset
