/*
 * Tests the storage stream writer and the encoders it builds on: packed BCD decimals, the
 * calendar's day and millisecond counts, UTF-8 to UTF-16LE text and the name dictionary. The main
 * check writes the public sample's single-column table through MemoryRows and compares the result
 * with the sample stream byte for byte. The other tests pin exact bytes or numbers for each
 * encoder, including rounding and carries. They also list the inputs each encoder must refuse with
 * DatasetError.
 */
#include "dataset/storage_writer.h"

#include <gtest/gtest.h>

#include "dataset/bcd.h"
#include "dataset/calendar.h"
#include "dataset/dataset_error.h"
#include "dataset/name_dictionary.h"
#include "dataset/text_encoding.h"
#include "dataset_reader.h"
#include "memory_rows.h"
#include "sample_a.h"

namespace dataset_test {
namespace {

using dataset::DataType;

// Turns small integers into a byte string, each value cut to a char, so expected output can be
// written as hex values including zero bytes.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// The public sample's table, written by our writer, comes out byte for byte
// as the platform wrote it (but for the two header bytes it leaves
// uninitialised, which we write as zeros).
TEST(StorageWriter, WritesSampleAByteForByte) {
  // Only name, type, size and origin name are set here; everything else the sample holds for this
  // column, such as its flags, has to come from column() and the writer.
  dataset::Column ville = column("Ville", DataType::kAnsiString, 15);
  ville.origin_name = "City";
  std::vector<std::vector<dataset::Cell>> rows;
  for (const char* city : {"Kirkland", "London", "Redmond", "Seattle", "Tacoma"}) {
    rows.push_back({text_cell(city)});
  }
  MemoryRows cursor({ville}, rows);
  // The version is left at its default, so matching the sample means the writer writes version 15
  // unless told otherwise.
  dataset::StorageOptions options;
  options.table_name = "FDMemTable1";
  options.table_source_name = "Table";

  std::string expected = sample_a_stream();
  expected[6] = 0;
  expected[7] = 0;
  EXPECT_EQ(dataset::storage_stream(cursor, options), expected);
}

TEST(StorageWriter, RefusesVersionsItDoesNotKnow) {
  MemoryRows cursor({}, {});
  // Versions 0, 8 and 17 must each be refused with DatasetError, while 15 is written in the test
  // above.
  for (std::uint16_t version : {0, 8, 17}) {
    dataset::StorageOptions options;
    options.version = version;
    EXPECT_THROW(dataset::storage_stream(cursor, options), dataset::DatasetError) << version;
  }
}

TEST(Bcd, PacksDigitsSignAndScale) {
  // Expected output has three header bytes: a length byte counting the bytes after it, the digit
  // count, and the scale with 0x80 set for a negative number. The digits follow, packed two per
  // byte with the high nibble first and padded with a zero nibble. For example, "-0.05" gives 04,
  // 3 digits (005), 0x82, then 00 50. Negative zero loses its sign, leading zeros shrink to one
  // integer digit, and a comma works as the decimal separator.
  const std::pair<const char*, std::string> cases[] = {
      {"12.50", bytes({0x04, 0x04, 0x02, 0x12, 0x50})},
      {"-0.05", bytes({0x04, 0x03, 0x82, 0x00, 0x50})},
      {"123.45", bytes({0x05, 0x05, 0x02, 0x12, 0x34, 0x50})},
      {"1234,5", bytes({0x05, 0x05, 0x01, 0x12, 0x34, 0x50})},
      {"0", bytes({0x03, 0x01, 0x00, 0x00})},
      {"-0", bytes({0x03, 0x01, 0x00, 0x00})},
      {"-000.000", bytes({0x04, 0x04, 0x03, 0x00, 0x00})},
      {"0007", bytes({0x03, 0x01, 0x00, 0x70})},
      {"+42", bytes({0x03, 0x02, 0x00, 0x42})},
      {",5", bytes({0x03, 0x02, 0x01, 0x05})},
      {"9876543210987654321",
       bytes({0x0C, 0x13, 0x00, 0x98, 0x76, 0x54, 0x32, 0x10, 0x98, 0x76, 0x54, 0x32, 0x10})},
  };
  // Each case starts from an empty buffer, so the expected bytes are the whole output of one call.
  for (const auto& [number, expected] : cases) {
    std::string out;
    dataset::append_bcd(out, number);
    EXPECT_EQ(out, expected) << number;
  }
}

TEST(Bcd, RoundsFractionDigitsBeyondSixtyFour) {
  // 1 integer digit and 70 fraction digits: the last 7 are dropped ("5000000"),
  // which rounds the last kept "1" up.
  std::string number = "0." + std::string(63, '1') + "5" + std::string(6, '0');
  std::string out;
  dataset::append_bcd(out, number);
  // Three header bytes (length, digit count, scale) followed by 64 digits packed two per byte into
  // 32 bytes.
  ASSERT_EQ(out.size(), 2u + 1 + 32);
  EXPECT_EQ(static_cast<unsigned char>(out[1]), 64);  // digits
  EXPECT_EQ(static_cast<unsigned char>(out[2]), 63);  // scale
  EXPECT_EQ(static_cast<unsigned char>(out.back()), 0x12) << "…1|5 rounds to …2";

  std::string carry;
  dataset::append_bcd(carry, "9." + std::string(70, '9'));
  // A 9 followed by seventy 9s rounds up to 10.000…, so the digits gain an integer place and the
  // first packed byte, after the three header bytes, reads 1 then 0.
  EXPECT_EQ(static_cast<unsigned char>(carry[3]), 0x10) << "carries into a new integer digit";
}

TEST(Bcd, RefusesWhatIsNotAPlainDecimal) {
  // Refused inputs: empty text, a lone sign or separator, letters, an exponent, two separators, an
  // inner space and a trailing sign.
  for (const char* bad : {"", "-", ".", "abc", "1e5", "1.2.3", "1 000", "12-"}) {
    std::string out;
    EXPECT_THROW(dataset::append_bcd(out, bad), dataset::DatasetError) << bad;
  }
  std::string out;
  // 65 integer digits cannot be shortened by rounding away fraction digits, so more than 64 of
  // them is an error.
  EXPECT_THROW(dataset::append_bcd(out, std::string(65, '9')), dataset::DatasetError);
}

TEST(Calendar, CountsDaysFromYearOneAndMillisecondsFromMidnight) {
  using dataset::Moment;
  // Day 1 is 1 January of year 1; 30 December 1899, for example, is day 693594.
  const std::pair<Moment, std::int32_t> days[] = {
      {{1, 1, 1}, 1},          {{1899, 12, 30}, 693594}, {{1995, 2, 2}, 728326},
      {{2024, 3, 15}, 738960}, {{2000, 2, 29}, 730179},  {{9999, 12, 31}, 3652059},
  };
  for (const auto& [moment, day] : days) EXPECT_EQ(dataset::day_number(moment), day) << moment.year;
  // 13:45:30 gives (13 × 3600 + 45 × 60 + 30) × 1000 = 49,530,000.
  EXPECT_EQ(dataset::milliseconds_of_day({1, 1, 1, 13, 45, 30}), 49530000);
  // Day 738960 × 86,400,000 ms plus 49,530,000 ms gives 63,846,193,530,000, a whole number a
  // double holds exactly.
  EXPECT_EQ(dataset::date_time_milliseconds({2024, 3, 15, 13, 45, 30}), 63846193530000.0);
  // With no time fields the moment is midnight: 728326 × 86,400,000 = 62,927,366,400,000.
  EXPECT_EQ(dataset::date_time_milliseconds({1995, 2, 2}), 62927366400000.0);
}

TEST(Calendar, RefusesDatesAndTimesThatDoNotExist) {
  // Fields run year, month, day, hour, minute, second, millisecond, and each case breaks one of
  // them. The cases are 29 February in a non-leap year, year 0, month 13, 31 April, hour 24,
  // minute 60, year 10000 and millisecond 1000.
  const dataset::Moment bad[] = {
      {2023, 2, 29},    {0, 1, 1},           {2024, 13, 1}, {2024, 4, 31},
      {2024, 1, 1, 24}, {2024, 1, 1, 0, 60}, {10000, 1, 1}, {2024, 1, 1, 0, 0, 0, 1000}};
  for (const dataset::Moment& moment : bad) {
    EXPECT_THROW(dataset::date_time_milliseconds(moment), dataset::DatasetError)
        << moment.year << "-" << moment.month << "-" << moment.day << " " << moment.hour;
  }
}

// Texts are appended after what the buffer holds; a byte that is not UTF-8
// becomes U+FFFD instead of breaking the stream.
TEST(TextEncoding, Utf16UnitsAppendedAfterWhatIsThere) {
  struct Case {
    std::string utf8;
    std::string bytes;
    std::size_t units;
  };
  const Case cases[] = {
      {"", "", 0},
      {"Aé", std::string("A\0\xE9\0", 4), 2},
      {"€", "\xAC\x20", 1},
      {"😀", std::string("\x3D\xD8\x00\xDE", 4), 2},
      {"a\xFF"
       "b",
       std::string("a\0\xFD\xFF"
                   "b\0",
                   6),
       3},
      {"\xC3", "\xFD\xFF", 1},
      {std::string(300, 'x'),
       [] {
         std::string units;
         for (int i = 0; i < 300; ++i) units += std::string("x\0", 2);
         return units;
       }(),
       300},
  };
  for (const Case& c : cases) {
    // Starting from "ab" shows that the text is appended rather than written over. The return
    // value counts UTF-16 units, not bytes: an emoji takes a surrogate pair (2 units), and a stray
    // or truncated UTF-8 byte becomes one U+FFFD.
    std::string out = "ab";
    EXPECT_EQ(dataset::append_utf16le(out, c.utf8), c.units) << c.utf8;
    EXPECT_EQ(out, "ab" + c.bytes) << c.utf8;
  }
}

TEST(NameDictionary, SkipsTheTwoReservedIndices) {
  dataset::NameDictionary names;
  // Names n0 to n253 take indices 0 to 253 in order of first use.
  for (int i = 0; i < 254; ++i) EXPECT_EQ(names.index_of("n" + std::to_string(i)), i);
  // Indices 254 and 255 are reserved, so the 255th name jumps to 256, and size also counts the two
  // reserved entries (257).
  EXPECT_EQ(names.index_of("n254"), 256);
  EXPECT_EQ(names.index_of("n0"), 0) << "a known name keeps its index";
  EXPECT_EQ(names.size(), 257u);
  std::string entries;
  names.append_entries(entries);
  // Entry 254 is "<end>" and 255 "<begin>", right after the 254 names.
  std::size_t offset = 0;
  // Each entry is a one-byte length (the byte count of its UTF-16LE text), a zero byte, then the
  // text, so skipping 2 + length reaches the next entry.
  for (int i = 0; i < 254; ++i) offset += 2 + static_cast<unsigned char>(entries[offset]);
  std::string end_placeholder = bytes({10, 0, '<', 0, 'e', 0, 'n', 0, 'd', 0, '>', 0});
  EXPECT_EQ(entries.substr(offset, end_placeholder.size()), end_placeholder);
}

}  // namespace
}  // namespace dataset_test
