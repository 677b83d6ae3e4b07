/*
 * Picks the deflater for a Compressor: kIsal gets ISA-L, and every other value, kZlib included,
 * gets zlib.
 */
#include "dataset/raw_deflater.h"

#include "dataset/isal_deflater.h"
#include "dataset/zlib_deflater.h"

namespace dataset {

std::unique_ptr<RawDeflater> make_raw_deflater(Compressor compressor, int level) {
  switch (compressor) {
    case Compressor::kIsal: return make_isal_deflater(level);
    case Compressor::kZlib: break;
  }
  return make_zlib_deflater(level);
}

}  // namespace dataset
