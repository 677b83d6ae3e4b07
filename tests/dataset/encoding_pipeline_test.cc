/*
 * Tests for the writer's building blocks: the Base64Lines encoder, the ChunkedText buffer and the
 * ZlibWriter. Input is fed in pieces of varying size, so any state an encoder carries between
 * writes gets exercised. Results are checked against fixed vectors or decoded back with the
 * reader's decode_base64_lenient and inflate_zlib. The ZlibWriter tests rebuild the final stream
 * by splicing leading_bytes() over the start of what the sink received, because the header only
 * arrives at finish().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "dataset/base64_lines.h"
#include "dataset/chunked_text.h"
#include "dataset/zlib_writer.h"
#include "dataset_reader.h"

namespace dataset_test {
namespace {

using dataset::Base64Lines;
using dataset::LineBreakForm;

// Writes "prefixo:" first so the encoder must append to existing output rather than overwrite it,
// then strips those 8 characters. The input goes in slices of `piece` bytes with a shorter last
// slice; "foobar" with piece 4 is written as "foob" then "ar". `length`, when given, receives
// text_length() after finish().
std::string encode_in_pieces(std::string_view bytes, std::size_t piece, LineBreakForm form,
                             std::size_t* length = nullptr) {
  std::string out = "prefixo:";
  dataset::StringOutput output(out);
  Base64Lines encoder(output, form);
  for (std::size_t at = 0; at < bytes.size(); at += piece) encoder.write(bytes.substr(at, piece));
  encoder.finish();
  if (length) *length = encoder.text_length();
  return out.substr(8);
}

// Deterministic for a given seed; each generator output is truncated to its low byte.
std::string random_bytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(generator());
  return bytes;
}

TEST(Base64Lines, EncodesTheStandardVectorsWhateverThePieces) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xFF\xFE\xFD", "//79"},
  };
  for (const auto& [input, expected] : vectors) {
    // Piece sizes of 1, 2 and 7 make three-byte groups straddle separate write calls.
    for (std::size_t piece : {1u, 2u, 3u, 7u}) {
      EXPECT_EQ(encode_in_pieces(input, piece, LineBreakForm::kRaw), expected)
          << input << " in pieces of " << piece;
    }
  }
}

TEST(Base64Lines, BreaksLinesAfterEverySeventySixCharacters) {
  // Each 57 bytes encode to 19 groups, which is one 76-character line. For 200 bytes: 3 × 57 =
  // 171, and the remaining 29 bytes need 10 groups, giving 40 characters.
  const std::pair<std::size_t, std::vector<std::size_t>> cases[] = {
      {56, {76}},  // the last group padded
      {57, {76}},  // exactly one line: no break at the end
      {58, {76, 4}}, {114, {76, 76}}, {200, {76, 76, 76, 40}},
  };
  for (const auto& [size, expected] : cases) {
    std::string text = encode_in_pieces(random_bytes(size, 1), 5, LineBreakForm::kRaw);
    std::vector<std::size_t> lengths;
    std::size_t start = 0;
    // Splits on CRLF; the text after the last break is pushed separately below.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lengths.push_back(end - start);
    }
    lengths.push_back(text.size() - start);
    EXPECT_EQ(lengths, expected) << size << " bytes";
    // Every CR is paired with an LF, and a break appears only between lines, so breaks = lines −
    // 1, with none at the end.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'),
              std::count(text.begin(), text.end(), '\n'));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(expected.size() - 1));
  }
}

TEST(Base64Lines, JsonFormEscapesBreaksAndCountsThemAsTwoCharacters) {
  const std::string input = random_bytes(300, 2);
  std::size_t raw_length = 0;
  std::size_t json_length = 0;
  std::string raw = encode_in_pieces(input, 64, LineBreakForm::kRaw, &raw_length);
  std::string json = encode_in_pieces(input, 64, LineBreakForm::kJsonEscaped, &json_length);
  EXPECT_EQ(raw_length, raw.size());
  // In the JSON form each break is written as the four characters \r\n, yet text_length() equals
  // the raw size, so each break counts as two characters.
  EXPECT_EQ(json_length, raw.size());
  std::string unescaped = json;
  for (std::size_t at; (at = unescaped.find("\\r\\n")) != std::string::npos;) {
    unescaped.replace(at, 4, "\r\n");
  }
  EXPECT_EQ(unescaped, raw);
  EXPECT_EQ(decode_base64_lenient(raw), input);
}

TEST(Base64Lines, RewritesItsFirstCharacters) {
  std::string out;
  dataset::StringOutput output(out);
  Base64Lines encoder(output, LineBreakForm::kRaw);
  // Calling rewrite_prefix() before finish() is refused.
  EXPECT_THROW(encoder.rewrite_prefix(""), std::logic_error) << "before finish()";
  encoder.write(std::string(21, '\0'));
  encoder.write("tail");
  encoder.finish();
  // 21 zero bytes are 28 characters; "foobar" is 6 bytes, which replaces the first two groups, and
  // the bytes after them are untouched.
  encoder.rewrite_prefix("foobar");
  EXPECT_EQ(decode_base64_lenient(out), "foobar" + std::string(15, '\0') + "tail");
  EXPECT_THROW(encoder.rewrite_prefix("fooba"), std::logic_error);
}

// The piece sizes include an empty append and pieces larger than a block. The overwrite at kBlock
// − 2 spans the boundary between the first two blocks.
TEST(ChunkedText, GrowsByBlocksAndOverwritesAcrossThem) {
  constexpr std::size_t kBlock = dataset::ChunkedText::kBlockSize;
  dataset::ChunkedText text;
  std::string expected;
  for (std::size_t piece : {1u, 1000u, 70000u, 0u, 65535u, 3u}) {
    std::string part = random_bytes(piece, static_cast<unsigned>(piece));
    text.append(part);
    expected += part;
  }
  ASSERT_EQ(text.size(), expected.size());
  text.overwrite(kBlock - 2, "abcd");
  expected.replace(kBlock - 2, 4, "abcd");
  EXPECT_EQ(text.str(), expected);
  std::vector<std::string_view> blocks = text.blocks();
  // Every block is full except the last, so the count is the size divided by the block size,
  // rounded up.
  ASSERT_EQ(blocks.size(), (expected.size() + kBlock - 1) / kBlock);
  for (std::size_t i = 0; i + 1 < blocks.size(); ++i) EXPECT_EQ(blocks[i].size(), kBlock);
  // One byte past the end raises out_of_range.
  EXPECT_THROW(text.overwrite(expected.size() - 1, "xy"), std::out_of_range);
}

// A sink that keeps everything, Base64 aside.
class Collect : public dataset::ByteSink {
 public:
  void write(std::string_view bytes) override { bytes_ += bytes; }
  std::string bytes_;
};

// Whatever the compressor, the stream inflates to the header written last
// followed by the body.
TEST(ZlibWriter, InflatesToTheLateHeaderFollowedByTheBody) {
  for (dataset::Compressor compressor : {dataset::Compressor::kZlib, dataset::Compressor::kIsal}) {
    for (std::size_t body_size : {0u, 1u, 100u, 70000u, 1000000u}) {
      // Half random bytes and half repeated 'x', so each body mixes data that compresses poorly
      // with data that compresses well.
      const std::string body =
          random_bytes(body_size / 2, 3) + std::string(body_size - body_size / 2, 'x');
      Collect sink;
      // The second argument matches the 12-byte header passed to finish(); its zero placeholder
      // shows up at offset 7.
      dataset::ZlibWriter zlib(sink, 12, dataset::ZlibWriter::kDefaultLevel, compressor);
      for (std::size_t at = 0; at < body.size(); at += 4096)
        zlib.write(std::string_view(body).substr(at, 4096));
      const std::string header = "ADBSheader12";
      zlib.finish(header);
      std::string compressed = sink.bytes_;
      ASSERT_EQ(compressed.substr(0, 1), "\x78");
      EXPECT_EQ(compressed.substr(7, 12), std::string(12, '\0'))
          << "the placeholder went out first";
      const std::string& leading = zlib.leading_bytes();
      // Three bytes map to one four-character Base64 group, so the leading bytes cover whole
      // groups.
      ASSERT_EQ(leading.size() % 3, 0u);
      ASSERT_GE(leading.size(), 19u);
      compressed.replace(0, leading.size(), leading);
      EXPECT_EQ(inflate_zlib(compressed), header + body) << body_size;
    }
  }
}

// Any level inflates to the same bytes; the second byte names the level's
// class as zlib writes it.
TEST(ZlibWriter, EachLevelInflatesAndNamesItsClass) {
  using dataset::Compressor;
  // 25,000 bytes, so the size check below requires the stream to be under 12,500 bytes.
  const std::string body = random_bytes(5000, 7) + std::string(20000, 'z');
  struct Case {
    Compressor compressor;
    int level;
    const char* header;
  };
  // The expected first two bytes per compressor and level. For kIsal, the default level and levels
  // 0 and 1 produce the same bytes as zlib level 1, and levels 2 and 3 the same as zlib level 3.
  const Case cases[] = {
      {Compressor::kZlib, dataset::ZlibWriter::kDefaultLevel, "\x78\x9C"},
      {Compressor::kZlib, 1, "\x78\x01"},
      {Compressor::kZlib, 3, "\x78\x5E"},
      {Compressor::kZlib, 6, "\x78\x9C"},
      {Compressor::kZlib, 9, "\x78\xDA"},
      {Compressor::kIsal, dataset::ZlibWriter::kDefaultLevel, "\x78\x01"},
      {Compressor::kIsal, 0, "\x78\x01"},
      {Compressor::kIsal, 1, "\x78\x01"},
      {Compressor::kIsal, 2, "\x78\x5E"},
      {Compressor::kIsal, 3, "\x78\x5E"},
  };
  for (const auto& [compressor, level, header] : cases) {
    Collect sink;
    dataset::ZlibWriter zlib(sink, 4, level, compressor);
    zlib.write(body);
    zlib.finish("HEAD");
    std::string compressed = sink.bytes_;
    EXPECT_EQ(compressed.substr(0, 2), header) << level;
    compressed.replace(0, zlib.leading_bytes().size(), zlib.leading_bytes());
    EXPECT_EQ(inflate_zlib(compressed), "HEAD" + body) << level;
    EXPECT_LT(compressed.size(), body.size() / 2) << "compressed at all, level " << level;
  }
  // The constructor itself throws for these levels, before anything is written.
  const std::pair<Compressor, int> refused[] = {{Compressor::kZlib, 0},
                                                {Compressor::kZlib, 10},
                                                {Compressor::kZlib, -2},
                                                {Compressor::kIsal, 4},
                                                {Compressor::kIsal, -2}};
  for (const auto& [compressor, level] : refused) {
    Collect sink;
    EXPECT_THROW(dataset::ZlibWriter(sink, 4, level, compressor), std::invalid_argument) << level;
  }
}

}  // namespace
}  // namespace dataset_test
