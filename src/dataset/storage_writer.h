#pragma once

// The platform's binary dataset storage stream ("ADBS"), written row by row:
//
//   header (12 bytes)  "ADBS", version, two zero bytes, offset of the dictionary
//   token stream       Manager { TableList { Table { ColumnList, ..., RowList } },
//                                RelationList, UpdatesJournal }
//   dictionary         the names the tokens refer to by index, to the end
//
// The header's offset is only known once the last row is written, so the
// header is handed back by finish() instead of being written first: the body
// can go on into a compressor while rows are still being read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dataset/byte_sink.h"
#include "dataset/cell.h"
#include "dataset/column.h"
#include "dataset/name_dictionary.h"
#include "dataset/row_cursor.h"
#include "dataset/storage_options.h"

namespace dataset {

class StorageWriter {
 public:
  static constexpr std::size_t kHeaderSize = 12;

  // Throws DatasetError for a version outside 9..16.
  StorageWriter(ByteSink& body, StorageOptions options);

  // Writes everything up to the first row. Throws DatasetError for more
  // columns than a row can index (254) or a text column without a size.
  void begin(const std::vector<Column>& columns);

  // Writes one row (one cell per column). Throws DatasetError for a value its
  // column cannot carry; nothing usable is left in the body then.
  void write_row(const std::vector<Cell>& row);

  // Writes the end of the stream and the dictionary into the body and returns
  // the 12 header bytes that belong in front of it.
  std::string finish();

 private:
  void begin_object(std::string_view name);
  void begin_object(std::uint16_t name_index);
  void end_object();
  void property_name(std::string_view name);
  void boolean_property(std::string_view name, bool value);
  void int32_property(std::string_view name, std::int32_t value);
  void uint32_property(std::string_view name, std::uint32_t value);
  void string_property(std::string_view name, std::string_view value);
  void enum_property(std::string_view name, std::string_view value);
  void write_table_properties();
  void write_column(const Column& column, int position);
  void flush_when_full();
  void flush();

  ByteSink& body_;
  StorageOptions options_;
  NameDictionary names_;
  std::string buffer_;
  std::uint64_t flushed_ = 0;
  std::vector<Column> columns_;
  std::vector<std::size_t> value_order_;  // column positions: plain types, then late ones
  // The names every row uses, looked up once (at the first row, so that the
  // dictionary keeps the order of first use).
  struct RowNames {
    std::uint16_t row = 0;
    std::uint16_t row_id = 0;
    std::uint16_t original = 0;
  } row_names_;
  std::uint32_t rows_ = 0;
};

// Writes every row of `rows` into `body`; returns the header for its front.
std::string write_storage(RowCursor& rows, ByteSink& body, const StorageOptions& options);

// The whole stream, header included, held in memory: for small datasets.
std::string storage_stream(RowCursor& rows, const StorageOptions& options = {});

}  // namespace dataset
