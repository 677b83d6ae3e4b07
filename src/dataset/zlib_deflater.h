#pragma once

#include "dataset/raw_deflater.h"

namespace dataset {

// RawDeflater with zlib: levels 1 to 9, -1 for zlib's default (6).
std::unique_ptr<RawDeflater> make_zlib_deflater(int level);

}  // namespace dataset
