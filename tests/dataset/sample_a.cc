/*
 * Builds the public sample stream A in memory for the dataset tests. Its token bytes are kept as a
 * hex listing, and its name dictionary as a list of strings that is appended after the tokens in
 * the stream's own length-plus-UTF-16LE form. sample_a_stream joins the two parts. sample_a_base64
 * returns the same stream as published after compression and Base64, so tests can check that
 * decoding it gives the built stream. The functions only convert text into bytes; the content
 * itself is fixed data.
 */
#include "sample_a.h"

#include <sstream>

namespace dataset_test {
namespace {

// Read by sample_a_tokens as whitespace-separated hex tokens; spacing and line breaks carry no
// meaning, and each token becomes exactly one byte.
constexpr const char* kTokensHex = R"(
41 44 42 53 0F 00 87 40 4C 01 00 00 FF 00 01 00
01 FF 02 FF 03 04 00 16 00 00 00 46 00 44 00 4D
00 65 00 6D 00 54 00 61 00 62 00 6C 00 65 00 31
00 05 00 0A 00 00 00 54 00 61 00 62 00 6C 00 65
00 06 00 00 00 00 00 07 00 00 08 00 00 00 00 00
09 00 32 00 00 00 0A 00 00 FF 0B FF 0C 04 00 0A
00 00 00 56 00 69 00 6C 00 6C 00 65 00 05 00 0A
00 00 00 56 00 69 00 6C 00 6C 00 65 00 0D 00 01
00 00 00 0F 00 0E 00 10 00 0F 00 00 00 11 00 01
12 00 01 13 00 01 14 00 01 15 00 01 16 00 01 17
00 08 00 00 00 43 00 69 00 74 00 79 00 18 00 0F
00 00 00 FE FE FF 19 FE FF 1A FE FF 1B FF 1C 1D
00 00 00 00 00 FF 1E 00 00 08 00 00 00 4B 69 72
6B 6C 61 6E 64 FE FE FF 1C 1D 00 01 00 00 00 FF
1E 00 00 06 00 00 00 4C 6F 6E 64 6F 6E FE FE FF
1C 1D 00 02 00 00 00 FF 1E 00 00 07 00 00 00 52
65 64 6D 6F 6E 64 FE FE FF 1C 1D 00 03 00 00 00
FF 1E 00 00 07 00 00 00 53 65 61 74 74 6C 65 FE
FE FF 1C 1D 00 04 00 00 00 FF 1E 00 00 06 00 00
00 54 61 63 6F 6D 61 FE FE FE FE FE FF 1F FE FF
20 21 00 05 00 00 00 FF 22 FE FE FE
)";

// Kept exactly as published, CR LF pairs included, so the lenient Base64 decoder in the tests has
// to step over them.
constexpr const char* kBase64 =
    "eJxtUu1S00AUPQsFa60lxooVa/0YX0CeQGh1Bq3oUNTfaxtKhjTLtAEHXoC3znr2ZlNTppnZzd5z\r\n"
    "7se5d/dgcDjawd3HoQIsFJTdsJs17AL4jAG+IcIMp9D4g4TnD9hCg9x/ZBvuewDU5fAQ+9zpYh/Z\r\n"
    "Zk18fyGmp/Pdumc/ZkFgBy0E3IEnUCHUU6g21DOoXajnkrbPiAw36IhXntsXud3L7UvbfSVFba8o\r\n"
    "/zWeXyQ6ndCDjPKMUzg06cSkBb7hcWrGSTSZmTJgs0KMIp1lSVQQtUqmUz02M527z77O7Zu37Irs\r\n"
    "O9otjksj5ZqyuTl6+IlLTGhntBc44T5lKwvac7YTVsY49HijgtVxzPOMpzZGMLhi1JhWiZa+R7yo\r\n"
    "9/jEymf0Knz6PKW+kmbulKcFmqxjyGvJ36Nex8TMdsXVJ37JNV6Ou49z+o1xwZqG2DH93NW1JX8i\r\n"
    "UelSe3MFDVY0O40dziLDgeiKyTptrv6UvgOZkmZHN9Tgeh+Ru/W9R2RcnvPlbELmcUoM/i5V1XFI\r\n"
    "fiEx39fwIdEj1qveSuCx39LpnGuPiNM1FW1FR+vvoVTYXTvtciqBPPiIOkqkxZdgKva2txv+72YV\r\n"
    "rKhw99WR95OI7ljqlfHde+/si9dYxIXUqXFN5gfxQltLblbL7F3EP1SJx8c=";

}  // namespace

std::string sample_a_tokens() {
  // Setting std::hex on each extraction parses every token as hexadecimal. The loop ends at the
  // end of the text or at the first token that is not hex. The cast keeps only the low byte of a
  // value.
  std::istringstream hex(kTokensHex);
  std::string bytes;
  unsigned value;
  while (hex >> std::hex >> value) bytes += static_cast<char>(value);
  return bytes;
}

const std::vector<std::string>& sample_a_names() {
  // A function-local static, built once on first call and returned by reference, so every caller
  // shares one vector; a name's position in it is its dictionary index (SourceName is 5, TabID is
  // 6).
  static const std::vector<std::string> names = {"Manager",
                                                 "UpdatesRegistry",
                                                 "TableList",
                                                 "Table",
                                                 "Name",
                                                 "SourceName",
                                                 "TabID",
                                                 "EnforceConstraints",
                                                 "Locale",
                                                 "MinimumCapacity",
                                                 "CheckNotNull",
                                                 "ColumnList",
                                                 "Column",
                                                 "SourceID",
                                                 "dtAnsiString",
                                                 "DataType",
                                                 "Size",
                                                 "Searchable",
                                                 "AllowNull",
                                                 "Base",
                                                 "OAllowNull",
                                                 "OInUpdate",
                                                 "OInWhere",
                                                 "OriginColName",
                                                 "SourceSize",
                                                 "ConstraintList",
                                                 "ViewList",
                                                 "RowList",
                                                 "Row",
                                                 "RowID",
                                                 "Original",
                                                 "RelationList",
                                                 "UpdatesJournal",
                                                 "SavePoint",
                                                 "Changes"};
  return names;
}

std::string sample_a_stream() {
  std::string stream = sample_a_tokens();
  for (const std::string& name : sample_a_names()) {
    // The length is the name's UTF-16LE byte count as a little-endian uint16; writing size × 2 as
    // the low byte and a zero high byte holds for names under 128 characters, e.g. "Manager" gives
    // 14, 0.
    stream += static_cast<char>(name.size() * 2);
    stream += '\0';
    // Following each character with a zero byte gives its UTF-16LE unit, which matches for ASCII
    // names such as these.
    for (char c : name) {
      stream += c;
      stream += '\0';
    }
  }
  return stream;
}

// Returns the literal as it stands; decoding and inflating are left to the tests.
std::string sample_a_base64() { return kBase64; }

}  // namespace dataset_test
