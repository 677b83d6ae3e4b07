/*
 * Runs in-memory rows through dataset::container_text and parses the resulting text back with
 * read_container. That reader checks the JSON envelope, inflates the base64 payload and decodes
 * the binary storage. The tests cover every column type and NULL, sizes counted in characters,
 * both envelope variants, every compressor, the line breaking of the base64 text and the storage
 * versions. They also cover the inputs that container_text must refuse with an exception. Values
 * are compared through the reader's canonical text for each type, so each case states what a value
 * reads as rather than its bytes.
 */
#include <gtest/gtest.h>

#include "dataset/container_writer.h"
#include "dataset/dataset_error.h"
#include "dataset_reader.h"
#include "memory_rows.h"

namespace dataset_test {
namespace {

using dataset::DataType;

// One column per type, each with a value, a canonical reading of it, and the
// column metadata the reader must find.
struct TypeCase {
  dataset::Column column;
  dataset::Cell value;
  // The reader's text for the value. For blob and byte-string columns it is the raw bytes
  // themselves, so those strings are built with an explicit length to keep an embedded zero byte.
  std::string reads_as;
};

// The reader must find this precision and scale unchanged in the column metadata.
dataset::Column bcd_column(std::string name, int precision, int scale) {
  dataset::Column c = column(std::move(name), DataType::kFmtBcd);
  c.precision = precision;
  c.scale = scale;
  return c;
}

// The values sit at edges: the int16 minimum, the int32 maximum, and an int64 beyond a double's
// exact integer range. 0.1 must read back in its shortest form, and times keep milliseconds.
std::vector<TypeCase> every_type() {
  // A blob first: its value must still come after the plain ones in a row.
  return {
      {column("FOTO", DataType::kBlob), text_cell(std::string("\x89PNG\0\xFF", 6)),
       std::string("\x89PNG\0\xFF", 6)},
      {column("ATIVO", DataType::kBoolean), integer_cell(1), "true"},
      {column("QTD", DataType::kInt16), integer_cell(-32768), "-32768"},
      {column("CODIGO", DataType::kInt32), integer_cell(2147483647), "2147483647"},
      {column("NREG", DataType::kInt64), integer_cell(-9007199254740993), "-9007199254740993"},
      {column("FATOR", DataType::kDouble), real_cell(0.1), "0.1"},
      {bcd_column("VALOR", 15, 2), text_cell("-1234.50"), "-1234.50"},
      {column("DT_ENTREGA", DataType::kDate), moment_cell(2024, 3, 15), "2024-03-15"},
      {column("HORARIO", DataType::kTime), moment_cell(1, 1, 1, 13, 45, 30, 250), "13:45:30.250"},
      {column("DT_PEDIDO", DataType::kDateTime), moment_cell(1995, 2, 2, 23, 59, 59),
       "1995-02-02 23:59:59.000"},
      {column("DT_MARCA", DataType::kDateTimeStamp), moment_cell(2024, 12, 31, 8, 5, 1, 999),
       "2024-12-31 08:05:01.999"},
      {column("NO_CLIENTE", DataType::kWideString, 20), text_cell("São João d'Álvares"),
       "São João d'Álvares"},
      {column("DS_ANSI", DataType::kAnsiString, 10), text_cell("Ação €"), "Ação €"},
      {column("OBS_ANSI", DataType::kMemo), text_cell("memorando Ç"), "memorando Ç"},
      {column("OBSERVACAO", DataType::kWideMemo), text_cell("linha 1\r\nlinha 2 😀"),
       "linha 1\r\nlinha 2 😀"},
      {column("HASH", DataType::kByteString, 4), text_cell(std::string("\0\1\2", 3)),
       std::string("\0\1\2", 3)},
  };
}

// Each test sees the written text only through the reader, so a layout the reader rejects fails
// the test with a FormatError.
ReadContainer round_trip(const std::vector<dataset::Column>& columns,
                         std::vector<std::vector<dataset::Cell>> rows,
                         const dataset::ContainerOptions& options = {}) {
  MemoryRows cursor(columns, std::move(rows));
  return read_container(dataset::container_text(cursor, options));
}

TEST(Container, EveryTypeRoundTripsAndNullIsNullInEveryType) {
  std::vector<TypeCase> cases = every_type();
  std::vector<dataset::Column> columns;
  std::vector<dataset::Cell> values;
  std::vector<dataset::Cell> nulls;
  for (const TypeCase& c : cases) {
    columns.push_back(c.column);
    values.push_back(c.value);
    nulls.push_back(null_cell());
  }
  // Values, then NULLs, then values again. The third row checks that every type still reads
  // correctly after a row of NULLs.
  ReadContainer container = round_trip(columns, {values, nulls, values});

  // No dataset_name is set in the options, and the name read back is QSQL, both in the envelope
  // and as the table name.
  EXPECT_EQ(container.dataset_name, "QSQL");
  const ReadTable& table = container.storage.table;
  EXPECT_EQ(table.name, "QSQL");
  ASSERT_EQ(table.columns.size(), cases.size());
  ASSERT_EQ(table.rows.size(), 3u);
  // Row IDs count from 0 in write order, and the journal's save point equals the number of rows
  // written, here 3.
  EXPECT_EQ(table.row_ids, (std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_EQ(container.storage.save_point, 3u);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const dataset::Column& written = cases[i].column;
    const ReadColumn& read = table.columns[i];
    EXPECT_EQ(read.name, written.name);
    // SourceID is 1-based: column i carries source id i + 1.
    EXPECT_EQ(read.source_id, static_cast<int>(i + 1));
    EXPECT_EQ(read.data_type, dataset::identifier(written.type));
    // Size is expected only for types where needs_size holds; the others read back 0.
    EXPECT_EQ(read.size, dataset::needs_size(written.type) ? written.size : 0) << written.name;
    EXPECT_EQ(read.precision, written.precision) << written.name;
    EXPECT_EQ(read.scale, written.scale) << written.name;
    // Every column built by every_type is expected to allow NULL. BlobData is set on blob types
    // and Searchable on the rest, never both.
    EXPECT_TRUE(read.flags.count("AllowNull")) << written.name;
    EXPECT_EQ(read.flags.count("BlobData"), dataset::is_blob(written.type) ? 1u : 0u)
        << written.name;
    EXPECT_EQ(read.flags.count("Searchable"), dataset::is_blob(written.type) ? 0u : 1u)
        << written.name;
    EXPECT_EQ(table.rows[0][i], cases[i].reads_as) << written.name;
    EXPECT_EQ(table.rows[1][i], std::nullopt) << written.name;
    EXPECT_EQ(table.rows[2][i], cases[i].reads_as) << written.name;
  }
}

TEST(Container, EmptyTextIsNotNull) {
  ReadContainer container =
      round_trip({column("A", DataType::kWideString, 5), column("B", DataType::kWideMemo)},
                 {{text_cell(""), text_cell("")}});
  // An empty string must be written as a present value of length zero, so it reads as "" rather
  // than as the absent value that means NULL.
  EXPECT_EQ(container.storage.table.rows[0], (std::vector<ReadValue>{"", ""}));
}

// A column built with nullable false must carry neither AllowNull nor OAllowNull, and its value
// must still round-trip.
TEST(Container, NotNullColumnsOmitAllowNull) {
  ReadContainer container = round_trip(
      {column("CD_CLIENTE", DataType::kInt32, 0, /*nullable=*/false)}, {{integer_cell(7)}});
  const ReadColumn& read = container.storage.table.columns[0];
  EXPECT_FALSE(read.flags.count("AllowNull"));
  EXPECT_FALSE(read.flags.count("OAllowNull"));
  EXPECT_EQ(container.storage.table.rows[0][0], "7");
}

// With no rows the column list is still written, and the save point is 0.
TEST(Container, EmptyResultKeepsItsColumns) {
  ReadContainer container = round_trip(
      {column("NR_PEDIDO", DataType::kInt32), column("NO_CLIENTE", DataType::kWideString, 60)}, {});
  EXPECT_EQ(container.storage.table.columns.size(), 2u);
  EXPECT_TRUE(container.storage.table.rows.empty());
  EXPECT_EQ(container.storage.save_point, 0u);
}

// Zero columns are accepted, and rows holding no values still count as rows.
TEST(Container, NoColumnsAtAll) {
  ReadContainer empty = round_trip({}, {});
  EXPECT_TRUE(empty.storage.table.columns.empty());
  EXPECT_TRUE(empty.storage.table.rows.empty());

  ReadContainer rows_without_values = round_trip({}, {{}, {}});
  EXPECT_EQ(rows_without_values.storage.table.rows.size(), 2u);
}

TEST(Container, LongAccentedTexts) {
  std::string long_text;
  while (long_text.size() < 4000) long_text += "Açaí à beça. ";
  // 2,000 characters exactly, accents included (each accent is two UTF-8 bytes).
  std::string two_thousand;
  std::size_t characters = 0;
  // A byte whose top three bits are 110 starts a two-byte UTF-8 sequence, so it is copied with its
  // continuation byte as one character. The loop stops at exactly 2000 characters, which take more
  // than 2000 bytes.
  for (std::size_t i = 0; characters < 2000; ++characters) {
    std::size_t width = (static_cast<unsigned char>(long_text[i]) & 0xE0) == 0xC0 ? 2 : 1;
    two_thousand += long_text.substr(i, width);
    i += width;
  }
  // Size counts characters, not UTF-8 bytes, so this text must fit both the size-2000 wide column
  // and the size-2000 ANSI column. The memo has no size and takes twice as much.
  ReadContainer container = round_trip(
      {column("TEXTO", DataType::kWideString, 2000), column("MEMO", DataType::kWideMemo),
       column("ANSI", DataType::kAnsiString, 2000)},
      {{text_cell(two_thousand), text_cell(two_thousand + two_thousand), text_cell(two_thousand)}});
  EXPECT_EQ(container.storage.table.rows[0],
            (std::vector<ReadValue>{two_thousand, two_thousand + two_thousand, two_thousand}));
}

TEST(Container, BothEnvelopeVariantsCarryTheSameDataset) {
  std::vector<dataset::Column> columns = {column("A", DataType::kInt32)};
  // Both variants must carry identical rows, and the reader reports which variant it found. The
  // last check pins kPlainValue as the default.
  for (auto variant :
       {dataset::EnvelopeVariant::kStringBuilder, dataset::EnvelopeVariant::kPlainValue}) {
    dataset::ContainerOptions options;
    options.envelope = variant;
    ReadContainer container = round_trip(columns, {{integer_cell(1)}, {integer_cell(2)}}, options);
    EXPECT_EQ(container.variant, variant == dataset::EnvelopeVariant::kStringBuilder
                                     ? ReadVariant::kStringBuilder
                                     : ReadVariant::kPlainValue);
    EXPECT_EQ(container.storage.table.rows, (std::vector<std::vector<ReadValue>>{{"1"}, {"2"}}));
  }
  EXPECT_EQ(dataset::ContainerOptions().envelope, dataset::EnvelopeVariant::kPlainValue);
}

// The device inflates the same bytes whichever compressor and level wrote
// them; only the reply's size differs.
TEST(Container, EveryCompressorCarriesTheSameBytes) {
  using dataset::Compressor;
  std::vector<dataset::Column> columns;
  std::vector<dataset::Cell> values;
  for (const TypeCase& c : every_type()) {
    columns.push_back(c.column);
    values.push_back(c.value);
  }
  // 3000 copies of the all-types row make a payload large enough that the compressor and level
  // change the compressed output.
  const std::vector<std::vector<dataset::Cell>> rows(3000, values);
  auto storage_bytes = [&](Compressor compressor, int level) {
    dataset::ContainerOptions options;
    options.compressor = compressor;
    options.compression_level = level;
    MemoryRows cursor(columns, rows);
    const ReadContainer container = read_container(dataset::container_text(cursor, options));
    EXPECT_EQ(container.storage.table.rows.size(), rows.size());
    // Comparing the inflated storage rather than the base64 text lets each compressor and level
    // emit different compressed bytes while requiring the same data.
    return inflate_zlib(decode_base64_lenient(container.base64_text));
  };
  // zlib at level -1 is the reference for every other choice.
  const std::string expected = storage_bytes(Compressor::kZlib, -1);
  const std::pair<Compressor, int> choices[] = {{Compressor::kZlib, 1},
                                                {Compressor::kZlib, 9},
                                                {Compressor::kIsal, -1},
                                                {Compressor::kIsal, 0},
                                                {Compressor::kIsal, 3}};
  for (const auto& [compressor, level] : choices) {
    // EXPECT_TRUE on the comparison keeps a mismatch from printing both large byte strings.
    EXPECT_TRUE(storage_bytes(compressor, level) == expected)
        << (compressor == Compressor::kIsal ? "ISA-L " : "zlib ") << level;
  }
}

// The envelope text of each variant, word for word, with the dataset's text
// in its place.
TEST(Container, EnvelopeTextOfEachVariant) {
  // In the plain variant each string is an object with FValue, FIsNull and FOwned. The ids run 1
  // to 5 in the order the objects nest.
  const std::string kPlain =
      R"({"type":"Data.FireDACJSONReflect.TFDJSONDataSets","id":1,"fields":{"FDataSets":)"
      R"({"type":"System.JSON.TJSONObject","id":2,"fields":{"FMembers":[)"
      R"({"type":"System.JSON.TJSONPair","id":3,"fields":{"FJsonString":)"
      R"({"type":"System.JSON.TJSONString","id":4,"fields":{"FValue":"QSQL","FIsNull":false,"FOwned":true}},)"
      R"("FJsonValue":{"type":"System.JSON.TJSONString","id":5,"fields":{"FValue":"<B64>","FIsNull":false,"FOwned":true}},)"
      R"("FOwned":true}}],"FOwned":true}}}})";
  // In the builder variant each string wraps a builder object whose FLength is the text length and
  // whose FMaxCapacity is fixed, so the ids run 1 to 7. <LEN> marks where that length goes.
  const std::string kBuilder =
      R"({"type":"Data.FireDACJSONReflect.TFDJSONDataSets","id":1,"fields":{"FDataSets":)"
      R"({"type":"System.JSON.TJSONObject","id":2,"fields":{"FMembers":[)"
      R"({"type":"System.JSON.TJSONPair","id":3,"fields":{"FJsonString":)"
      R"({"type":"System.JSON.TJSONString","id":4,"fields":{"FStrBuffer":)"
      R"({"type":"System.SysUtils.TStringBuilder","id":5,"fields":{"FData":"QSQL","FLength":4,"FMaxCapacity":2147483647}},"FOwned":true}},)"
      R"("FJsonValue":{"type":"System.JSON.TJSONString","id":6,"fields":{"FStrBuffer":)"
      R"({"type":"System.SysUtils.TStringBuilder","id":7,"fields":{"FData":"<B64>","FLength":<LEN>,"FMaxCapacity":2147483647}},"FOwned":true}},)"
      R"("FOwned":true}}],"FOwned":true}}}})";
  for (auto variant :
       {dataset::EnvelopeVariant::kStringBuilder, dataset::EnvelopeVariant::kPlainValue}) {
    dataset::ContainerOptions options;
    options.envelope = variant;
    // 40 rows make the base64 text longer than one line, so the check at the end finds a CRLF.
    std::vector<std::vector<dataset::Cell>> rows(40, {text_cell("uma linha qualquer")});
    MemoryRows cursor({column("T", DataType::kWideString, 30)}, rows);
    std::string text = dataset::container_text(cursor, options);
    ReadContainer container = read_container(text);

    // Inside the JSON each CR and LF of the base64 text appears as an escape, so the expected text
    // takes the escaped form. <LEN> takes the unescaped length.
    std::string escaped = container.base64_text;
    for (std::size_t at; (at = escaped.find("\r\n")) != std::string::npos;)
      escaped.replace(at, 2, "\\r\\n");
    std::string expected = variant == dataset::EnvelopeVariant::kPlainValue ? kPlain : kBuilder;
    expected.replace(expected.find("<B64>"), 5, escaped);
    if (auto at = expected.find("<LEN>"); at != std::string::npos) {
      expected.replace(at, 5, std::to_string(container.base64_text.size()));
    }
    EXPECT_EQ(text, expected);
    EXPECT_NE(container.base64_text.find("\r\n"), std::string::npos)
        << "long enough to break lines";
  }
}

// The base64 text must break into lines of exactly 76 characters joined by CRLF. The last line
// holds 1 to 76 characters, and nothing may fall outside the base64 alphabet and CRLF.
TEST(Container, Base64LinesOfSeventySixCharacters) {
  std::vector<std::vector<dataset::Cell>> rows;
  for (int i = 0; i < 500; ++i)
    rows.push_back({integer_cell(i * 7919), text_cell(std::to_string(i * i))});
  ReadContainer container =
      round_trip({column("N", DataType::kInt64), column("T", DataType::kWideString, 12)}, rows);
  const std::string& text = container.base64_text;
  std::size_t start = 0;
  std::size_t lines = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2, ++lines) {
    EXPECT_EQ(end - start, 76u) << "line " << lines;
  }
  EXPECT_GT(lines, 2u);
  EXPECT_GT(text.size() - start, 0u);
  EXPECT_LE(text.size() - start, 76u) << "the last line";
  EXPECT_EQ(text.find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=\r\n"),
            std::string::npos);
  EXPECT_EQ(container.storage.table.rows.size(), 500u);
  // The last row is i = 499: 499 × 7919 = 3951581 and 499 × 499 = 249001.
  EXPECT_EQ(container.storage.table.rows[499], (std::vector<ReadValue>{"3951581", "249001"}));
}

// Version 9 names its row list TableRowList and later versions RowList. From version 11 the
// journal holds a Changes object, and the default version is 15.
TEST(Container, StorageVersionsAndTheirLayouts) {
  for (std::uint16_t version : {9, 10, 11, 15, 16}) {
    dataset::ContainerOptions options;
    options.storage.version = version;
    ReadContainer container =
        round_trip({column("A", DataType::kWideString, 3)}, {{text_cell("abc")}}, options);
    EXPECT_EQ(container.storage.version, version);
    EXPECT_EQ(container.storage.table.rows[0][0], "abc");
    const auto& names = container.storage.dictionary;
    auto has = [&](const char* name) {
      return std::find(names.begin(), names.end(), name) != names.end();
    };
    EXPECT_EQ(has("TableRowList"), version <= 9) << version;
    EXPECT_EQ(has("RowList"), version > 9) << version;
    EXPECT_EQ(has("Changes"), version >= 11) << version;
  }
  EXPECT_EQ(dataset::ContainerOptions().storage.version, 15);
}

TEST(Container, RefusesWhatTheDevicesCouldNotLoad) {
  struct Refusal {
    const char* what;
    std::vector<dataset::Column> columns;
    std::vector<dataset::Cell> row;
  };
  // "çça" is three characters in a size-2 column, 40000 is above the int16 maximum of 32767, and
  // year 0 comes before 0001-01-01.
  const Refusal refusals[] = {
      {"text longer than its size", {column("T", DataType::kWideString, 3)}, {text_cell("abcd")}},
      {"ANSI text longer than its size",
       {column("T", DataType::kAnsiString, 2)},
       {text_cell("çça")}},
      {"bytes longer than their size", {column("B", DataType::kByteString, 1)}, {text_cell("ab")}},
      {"text without a size", {column("T", DataType::kWideString, 0)}, {text_cell("a")}},
      {"integer out of its range", {column("Q", DataType::kInt16)}, {integer_cell(40000)}},
      {"date before year one", {column("D", DataType::kDate)}, {moment_cell(0, 12, 31)}},
      {"decimal that is not a number", {column("V", DataType::kFmtBcd)}, {text_cell("1,2,3")}},
  };
  for (const Refusal& refusal : refusals) {
    MemoryRows cursor(refusal.columns, {refusal.row});
    // Default options are used, and each case must throw DatasetError.
    EXPECT_THROW(dataset::container_text(cursor), dataset::DatasetError) << refusal.what;
  }
}

// 254 columns are accepted, and the last one, index 253, still reads its own value. A 255th column
// is refused even with no rows.
TEST(Container, AtMostTwoHundredFiftyFourColumns) {
  std::vector<dataset::Column> columns;
  for (int i = 0; i < 254; ++i)
    columns.push_back(column("C" + std::to_string(i), DataType::kInt32));
  std::vector<dataset::Cell> row(254, integer_cell(5));
  row[253] = integer_cell(253);
  ReadContainer container = round_trip(columns, {row});
  EXPECT_EQ(container.storage.table.rows[0][253], "253");

  columns.push_back(column("C254", DataType::kInt32));
  MemoryRows cursor(columns, {});
  EXPECT_THROW(dataset::container_text(cursor), dataset::DatasetError);
}

TEST(Container, RefusesADatasetNameThatIsNotPlain) {
  // An empty name, a space, a quote or a non-ASCII letter must each make container_text throw
  // std::invalid_argument.
  for (const char* name : {"", "Q SQL", "QSQL\"", "Ação"}) {
    dataset::ContainerOptions options;
    options.dataset_name = name;
    MemoryRows cursor({}, {});
    EXPECT_THROW(dataset::container_text(cursor, options), std::invalid_argument) << name;
  }
}

TEST(Container, ErrorFromTheRowSourcePassesThrough) {
  // The cursor yields rows 1 to 3 and throws on the fourth call to next. The test expects
  // std::runtime_error to reach the caller of container_text.
  class Failing : public dataset::RowCursor {
   public:
    const std::vector<dataset::Column>& columns() const override { return columns_; }
    bool next(std::vector<dataset::Cell>& row) override {
      if (++calls_ > 3) throw std::runtime_error("conexão perdida");
      row = {integer_cell(calls_)};
      return true;
    }

   private:
    std::vector<dataset::Column> columns_{column("N", DataType::kInt32)};
    int calls_ = 0;
  };
  Failing cursor;
  EXPECT_THROW(dataset::container_text(cursor), std::runtime_error);
}

}  // namespace
}  // namespace dataset_test
