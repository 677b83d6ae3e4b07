#pragma once

#include "dataset/raw_deflater.h"

namespace dataset {

// RawDeflater with ISA-L's igzip: levels 0 to 3, -1 for its default (1).
std::unique_ptr<RawDeflater> make_isal_deflater(int level);

}  // namespace dataset
