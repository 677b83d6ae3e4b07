/*
 * Tests encode_base64 and decode_base64 with the standard alphabet and "=" padding. The RFC 4648
 * vectors are checked both ways. All byte values are round-tripped at three lengths so every
 * padding case occurs. Blanks and line breaks are skipped when decoding, and malformed text raises
 * InvalidBase64.
 */
#include "services/common/pictures/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using services::InvalidBase64;
using services::pictures::decode_base64;
using services::pictures::encode_base64;

// The test vectors of RFC 4648, section 10.
const std::pair<const char*, const char*> kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
  for (const auto& [bytes, text] : kVectors) {
    EXPECT_EQ(encode_base64(bytes), text) << bytes;
    EXPECT_EQ(decode_base64(text), bytes) << text;
  }
}

TEST(Base64Test, RoundTripsEveryByteValue) {
  std::string bytes;
  for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
  // 256, 255 and 254 bytes leave remainders 1, 0 and 2 when divided by 3, so the encoding ends
  // with two "=", none, and one.
  for (std::size_t length : {bytes.size(), bytes.size() - 1, bytes.size() - 2}) {
    const std::string part = bytes.substr(0, length);
    EXPECT_EQ(decode_base64(encode_base64(part)), part) << length;
  }
  // The check relies on some 6-bit group of the 256 bytes being 62, which the standard alphabet
  // writes as "+".
  EXPECT_NE(encode_base64(bytes).find('+'), std::string::npos) << "standard alphabet, not URL-safe";
}

TEST(Base64Test, SkipsLineBreaksAndBlanks) {
  EXPECT_EQ(decode_base64("Zm9v\r\nYmFy\n"), "foobar");
  EXPECT_EQ(decode_base64(" Zm9v Yg== "), "foob");
}

TEST(Base64Test, RefusesWhatIsNotBase64) {
  // Cases: length not a multiple of four, a foreign character, "=" inside, too much padding, data
  // after padding, URL-safe letters, and non-ASCII text.
  for (const char* text :
       {"Zm9", "Zm9v!", "Zm=v", "Z===", "Zg==Zg==", "@@@@", "Zm9vYmFy_-==", "não é base64"}) {
    EXPECT_THROW(decode_base64(text), InvalidBase64) << text;
  }
}

}  // namespace
