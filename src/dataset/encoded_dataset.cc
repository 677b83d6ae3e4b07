#include "dataset/encoded_dataset.h"

#include "dataset/background_sink.h"
#include "dataset/storage_writer.h"
#include "dataset/zlib_writer.h"

namespace dataset {

std::size_t append_encoded_dataset(TextOutput& out, RowCursor& rows, const StorageOptions& options,
                                   LineBreakForm breaks, int compression_level,
                                   Compressor compressor) {
  Base64Lines base64(out, breaks);
  ZlibWriter zlib(base64, StorageWriter::kHeaderSize, compression_level, compressor);
  std::string header;
  {
    // Compression, the costliest stage, runs beside the reading and encoding
    // of the rows instead of after each block of them.
    BackgroundSink compressing(zlib);
    header = write_storage(rows, compressing, options);
    compressing.finish();
  }
  zlib.finish(header);
  base64.finish();
  base64.rewrite_prefix(zlib.leading_bytes());
  return base64.text_length();
}

}  // namespace dataset
