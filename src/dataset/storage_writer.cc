/*
 * Writes the dataset storage stream into a memory buffer that is handed to a ByteSink in chunks of
 * about 64 KiB. Objects and properties refer to names by their index in a NameDictionary, which is
 * appended after the token stream. Calls must come in this order: the constructor, begin() with
 * the columns, write_row() once per row, then finish(). finish() closes the objects begin() left
 * open, appends the dictionary, flushes the buffer and returns the 12-byte header. write_storage
 * drives this sequence from a RowCursor, and storage_stream also joins the header and body into
 * one string.
 */
#include "dataset/storage_writer.h"

#include <limits>

#include "dataset/dataset_error.h"
#include "dataset/little_endian.h"
#include "dataset/text_encoding.h"
#include "dataset/value_encoding.h"

namespace dataset {
namespace {

// An object is this marker plus one byte of its name's index, closed by kEndObject. A property
// instead starts with a two-byte name index.
constexpr std::uint8_t kBeginObject = 0xFF;
constexpr std::uint8_t kEndObject = 0xFE;
// The constructor refuses any version outside kOldestVersion..kNewestVersion.
constexpr std::uint16_t kOldestVersion = 9;
constexpr std::uint16_t kNewestVersion = 16;
// Versions below this one name the row list "TableRowList" instead of "RowList".
constexpr std::uint16_t kFirstVersionWithRowList = 10;
// From this version on, finish() writes an empty Changes object inside UpdatesJournal.
constexpr std::uint16_t kFirstVersionWithChanges = 11;
// A row value starts with its column index; an index whose low byte is FE or
// FF would read as an object marker, so a row can index 254 columns.
constexpr std::size_t kMaxColumns = 254;
// flush_when_full runs only after a whole row, so the buffer can pass this size by up to one row.
// Every such write to the sink ends on a row boundary.
constexpr std::size_t kFlushSize = 64 * 1024;

// Values the in-memory tables of the platform write for their table, copied
// so that the devices' reader meets what it always meets.
constexpr std::int32_t kMinimumCapacity = 50;
constexpr std::uint32_t kLocale = 0;

// Collects the body in a string so that storage_stream can put the header in front of it.
class StringSink : public ByteSink {
 public:
  explicit StringSink(std::string& out) : out_(out) {}
  void write(std::string_view bytes) override { out_ += bytes; }

 private:
  std::string& out_;
};

}  // namespace

// The sink is held by reference, so it must outlive every call up to finish().
StorageWriter::StorageWriter(ByteSink& body, StorageOptions options)
    : body_(body), options_(std::move(options)) {
  if (options_.version < kOldestVersion || options_.version > kNewestVersion) {
    throw DatasetError("Versão do formato de dataset não suportada: " +
                       std::to_string(options_.version));
  }
}

// Looking up a name puts it into the dictionary on first use, so the dictionary follows the order
// in which names are first written.
void StorageWriter::begin_object(std::string_view name) { begin_object(names_.index_of(name)); }

void StorageWriter::begin_object(std::uint16_t name_index) {
  append_uint8(buffer_, kBeginObject);
  // An object's name index takes one byte, while a property's takes two.
  append_uint8(buffer_, static_cast<std::uint8_t>(name_index));
}

void StorageWriter::end_object() { append_uint8(buffer_, kEndObject); }

void StorageWriter::property_name(std::string_view name) {
  append_uint16(buffer_, names_.index_of(name));
}

void StorageWriter::boolean_property(std::string_view name, bool value) {
  property_name(name);
  append_uint8(buffer_, value ? 1 : 0);
}

void StorageWriter::int32_property(std::string_view name, std::int32_t value) {
  property_name(name);
  append_int32(buffer_, value);
}

void StorageWriter::uint32_property(std::string_view name, std::uint32_t value) {
  property_name(name);
  append_uint32(buffer_, value);
}

void StorageWriter::string_property(std::string_view name, std::string_view value) {
  property_name(name);
  // The byte length is unknown until the text is converted, so a zero placeholder is written first
  // and patched afterwards.
  const std::size_t length_at = buffer_.size();
  append_uint32(buffer_, 0);
  const std::size_t units = append_utf16le(buffer_, value);
  // The length counts bytes, two per UTF-16 unit: "Ação" gives 4 units and stores 8.
  store_uint32_at(buffer_, length_at, static_cast<std::uint32_t>(2 * units));
}

// The value's name is registered before the property's, as the platform does,
// so that the dictionary comes out in the same order.
void StorageWriter::enum_property(std::string_view name, std::string_view value) {
  std::uint16_t value_index = names_.index_of(value);
  property_name(name);
  append_uint16(buffer_, value_index);
}

// Properties equal to the reader's default are left out; the ones written
// here differ from it. A table whose CheckNotNull is off loads a NULL even in
// a column the database reported as NOT NULL.
void StorageWriter::write_table_properties() {
  string_property("Name", options_.table_name);
  // SourceName is written only when the options give one.
  if (!options_.table_source_name.empty()) {
    string_property("SourceName", options_.table_source_name);
  }
  int32_property("TabID", 0);
  boolean_property("EnforceConstraints", false);
  uint32_property("Locale", kLocale);
  int32_property("MinimumCapacity", kMinimumCapacity);
  boolean_property("CheckNotNull", false);
}

// Column properties in the order the reader asks for them; Boolean
// attributes only when true.
void StorageWriter::write_column(const Column& column, int position) {
  // The check runs before anything of the column is buffered.
  if (needs_size(column.type) && column.size <= 0) {
    throw DatasetError("Coluna " + column.name + " sem tamanho declarado");
  }
  const bool has_size = needs_size(column.type);
  const bool is_text = column.type == DataType::kAnsiString || column.type == DataType::kWideString;
  begin_object("Column");
  string_property("Name", column.name);
  string_property("SourceName", column.name);
  // SourceID is 1-based, so the first column gets 1.
  int32_property("SourceID", position + 1);
  enum_property("DataType", identifier(column.type));
  // Precision and Scale appear only for FmtBcd, and only when they are positive.
  if (column.type == DataType::kFmtBcd) {
    if (column.precision > 0) int32_property("Precision", column.precision);
    if (column.scale > 0) int32_property("Scale", column.scale);
  }
  if (has_size) int32_property("Size", column.size);
  if (!is_blob(column.type)) boolean_property("Searchable", true);
  if (column.nullable) boolean_property("AllowNull", true);
  if (is_blob(column.type)) boolean_property("BlobData", true);
  boolean_property("Base", true);
  if (column.nullable) boolean_property("OAllowNull", true);
  boolean_property("OInUpdate", true);
  boolean_property("OInWhere", true);
  // OriginColName falls back to the column's own name when no origin name is given.
  string_property("OriginColName", column.origin_name.empty() ? column.name : column.origin_name);
  if (is_text) int32_property("SourceSize", column.size);
  end_object();
}

void StorageWriter::begin(const std::vector<Column>& columns) {
  // The check runs before anything is buffered, so a refused result leaves the body untouched.
  if (columns.size() > kMaxColumns) {
    throw DatasetError("Resultado com " + std::to_string(columns.size()) +
                       " colunas; o dataset aceita no máximo " + std::to_string(kMaxColumns));
  }
  columns_ = columns;
  // value_order_ is built in two passes, plain types first and late types second. With three
  // columns where only column 0 is late, the order is 1, 2, 0.
  for (bool late : {false, true}) {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (is_late(columns_[i].type) == late) value_order_.push_back(i);
    }
  }
  begin_object("Manager");
  boolean_property("UpdatesRegistry", true);
  begin_object("TableList");
  begin_object("Table");
  write_table_properties();
  begin_object("ColumnList");
  for (std::size_t i = 0; i < columns_.size(); ++i) write_column(columns_[i], static_cast<int>(i));
  end_object();
  begin_object("ConstraintList");
  end_object();
  begin_object("ViewList");
  end_object();
  // Manager, TableList, Table and this row list stay open for the rows and are closed by finish().
  begin_object(options_.version < kFirstVersionWithRowList ? "TableRowList" : "RowList");
}

void StorageWriter::write_row(const std::vector<Cell>& row) {
  if (row.size() != columns_.size()) {
    throw DatasetError("Linha com " + std::to_string(row.size()) + " valores para " +
                       std::to_string(columns_.size()) + " colunas");
  }
  // The row names are looked up at the first row only. With no rows they never enter the
  // dictionary.
  if (rows_ == 0) {
    row_names_.row = names_.index_of("Row");
    row_names_.row_id = names_.index_of("RowID");
    row_names_.original = names_.index_of("Original");
  }
  begin_object(row_names_.row);
  append_uint16(buffer_, row_names_.row_id);
  // RowID is the 0-based number of the row in the stream.
  append_uint32(buffer_, rows_);
  begin_object(row_names_.original);
  for (std::size_t position : value_order_) {
    const Cell& cell = row[position];
    if (cell.null) continue;  // a NULL is an absent value
    // Each present value is keyed by its column position. This is why begin() limits columns to
    // kMaxColumns.
    append_uint16(buffer_, static_cast<std::uint16_t>(position));
    append_value(buffer_, columns_[position], cell);
  }
  end_object();
  end_object();
  ++rows_;
  // The buffer is flushed only after a complete row has been appended.
  flush_when_full();
}

std::string StorageWriter::finish() {
  // These three closes match the objects begin() left open after ViewList.
  end_object();  // row list
  end_object();  // Table
  end_object();  // TableList
  begin_object("RelationList");
  end_object();
  begin_object("UpdatesJournal");
  // SavePoint equals the number of rows written and is left out when there are none.
  if (rows_ > 0) uint32_property("SavePoint", rows_);
  if (options_.version >= kFirstVersionWithChanges) {
    begin_object("Changes");
    end_object();
  }
  end_object();
  end_object();  // Manager
  // The dictionary starts after the header, everything already flushed and what is still buffered.
  // For example, 12 + 65536 + 100 = 65648.
  const std::uint64_t dictionary_offset = kHeaderSize + flushed_ + buffer_.size();
  // The header keeps the offset in 32 bits, so a larger offset is refused before the dictionary is
  // written.
  if (dictionary_offset > std::numeric_limits<std::uint32_t>::max()) {
    throw DatasetError("Dataset grande demais para o formato (mais de 4 GB)");
  }
  names_.append_entries(buffer_);
  flush();

  // The 12 bytes are 4 of magic, 2 of version, 2 zero bytes and 4 of dictionary offset, which is
  // kHeaderSize.
  std::string header = "ADBS";
  append_uint16(header, options_.version);
  append_uint16(header, 0);
  append_uint32(header, static_cast<std::uint32_t>(dictionary_offset));
  return header;
}

void StorageWriter::flush_when_full() {
  if (buffer_.size() >= kFlushSize) flush();
}

void StorageWriter::flush() {
  body_.write(buffer_);
  flushed_ += buffer_.size();
  buffer_.clear();
}

std::string write_storage(RowCursor& rows, ByteSink& body, const StorageOptions& options) {
  // The writer's order is followed: begin with the cursor's columns, one write_row per row, then
  // finish.
  StorageWriter writer(body, options);
  writer.begin(rows.columns());
  std::vector<Cell> row;
  while (rows.next(row)) writer.write_row(row);
  return writer.finish();
}

std::string storage_stream(RowCursor& rows, const StorageOptions& options) {
  std::string body;
  StringSink sink(body);
  // The body is complete once write_storage returns, so the returned header goes in front of it.
  std::string stream = write_storage(rows, sink, options);
  stream += body;
  return stream;
}

}  // namespace dataset
