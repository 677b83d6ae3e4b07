// The test reader against the public sample: if it reads a stream the
// platform wrote, and refuses broken copies of it, it can judge ours.

#include <gtest/gtest.h>

#include <functional>

#include "dataset_reader.h"
#include "sample_a.h"

namespace dataset_test {
namespace {

TEST(DatasetReader, ReadsThePublicSampleA) {
  const std::string stream = sample_a_stream();
  ASSERT_EQ(stream.size(), 1030u);
  ReadStorage storage = read_storage(stream);
  EXPECT_EQ(storage.version, 15);
  EXPECT_TRUE(storage.updates_registry);
  EXPECT_EQ(storage.save_point, 5u);
  EXPECT_EQ(storage.dictionary, sample_a_names());
  EXPECT_EQ(storage.table.name, "FDMemTable1");
  EXPECT_EQ(storage.table.source_name, "Table");
  ASSERT_EQ(storage.table.columns.size(), 1u);
  const ReadColumn& ville = storage.table.columns[0];
  EXPECT_EQ(ville.name, "Ville");
  EXPECT_EQ(ville.source_name, "Ville");
  EXPECT_EQ(ville.source_id, 1);
  EXPECT_EQ(ville.data_type, "dtAnsiString");
  EXPECT_EQ(ville.size, 15);
  EXPECT_EQ(ville.origin_column_name, "City");
  EXPECT_EQ(ville.source_size, 15);
  EXPECT_EQ(ville.flags, (std::set<std::string>{"Searchable", "AllowNull", "Base", "OAllowNull",
                                                "OInUpdate", "OInWhere"}));
  EXPECT_EQ(storage.table.row_ids, (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
  std::vector<std::vector<ReadValue>> expected = {
      {"Kirkland"}, {"London"}, {"Redmond"}, {"Seattle"}, {"Tacoma"}};
  EXPECT_EQ(storage.table.rows, expected);
}

TEST(DatasetReader, PublishedBase64InflatesToSampleA) {
  EXPECT_EQ(inflate_zlib(decode_base64_lenient(sample_a_base64())), sample_a_stream());
}

TEST(DatasetReader, RefusesRawDeflateAndGarbage) {
  std::string compressed = decode_base64_lenient(sample_a_base64());
  EXPECT_THROW(inflate_zlib(compressed.substr(2)), FormatError);  // no zlib header
  EXPECT_THROW(inflate_zlib(compressed.substr(0, compressed.size() - 4)), FormatError);
  EXPECT_THROW(inflate_zlib(compressed + "x"), FormatError);
}

// Damaged copies of sample A, each of which the devices' reader would refuse.
TEST(DatasetReader, RefusesDamagedStreams) {
  struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
  };
  const Damage damages[] = {
      {"signature", [](std::string& s) { s[0] = 'X'; }},
      {"unknown version", [](std::string& s) { s[4] = 40; }},
      {"byte after the dictionary", [](std::string& s) { s += '\x01'; }},
      {"dictionary offset past the end", [](std::string& s) { s[9] = 0x10; }},
      // Size 15 → 5: "Kirkland" no longer fits its column.
      {"value longer than Size", [](std::string& s) { s[0x89] = 5; }},
      // TabID 0 → 1.
      {"table id", [](std::string& s) { s[0x43] = 1; }},
      // The table's TabID and EnforceConstraints swapped.
      {"property out of order",
       [](std::string& s) {
         s.replace(0x41, 9, std::string("\x07\x00\x00\x06\x00\x00\x00\x00\x00", 9));
       }},
      // SourceName (dict 5) renamed to TabID (dict 6): an integer where a text was.
      {"property of the wrong kind", [](std::string& s) { s[0x31] = 0x06; }},
      // The first row's value index 0 → 1: a column that does not exist.
      {"value of no column", [](std::string& s) { s[0xC7] = 1; }},
      // The end marker of the first Original replaced by a begin marker.
      {"unclosed object", [](std::string& s) { s[0xD5] = '\xFF'; }},
      {"object name outside the dictionary", [](std::string& s) { s[0x0D] = '\x40'; }},
  };
  for (const Damage& damage : damages) {
    std::string stream = sample_a_stream();
    damage.apply(stream);
    EXPECT_THROW(read_storage(stream), FormatError) << damage.what;
  }
}

}  // namespace
}  // namespace dataset_test
