#pragma once

#include <cstddef>

#include "dataset/base64_lines.h"
#include "dataset/compressor.h"
#include "dataset/row_cursor.h"
#include "dataset/storage_options.h"
#include "dataset/text_output.h"

namespace dataset {

// Appends the text form of a dataset to `out`: every row of `rows` in the
// binary storage stream, in a zlib stream (ZlibWriter: `compressor` at
// `compression_level`), in Base64 with a line break after every 76
// characters. The rows are read one at a time and each stage passes its bytes
// on at once, so `out` ends up holding the only copy of the encoded dataset.
// Compression and Base64 run on a thread of their own (BackgroundSink), a few
// 64 KiB blocks behind the rows; `out` is written from that thread until the
// call returns.
//
// Returns the text's length as its reader counts it (UTF-16 units; a line
// break is two). On an exception `out` holds part of a text: discard it.
std::size_t append_encoded_dataset(TextOutput& out, RowCursor& rows, const StorageOptions& options,
                                   LineBreakForm breaks, int compression_level,
                                   Compressor compressor);

}  // namespace dataset
