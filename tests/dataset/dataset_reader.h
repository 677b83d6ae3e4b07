#pragma once

// A reader of the dataset container of our own, for the tests: written from
// the format's description, sharing no code with the writer in src/dataset.
// It is strict where the devices' reader is strict (property order, unknown
// properties, sizes, value order, the stream ending with the dictionary) and
// raises FormatError naming what it found.

#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dataset_test {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ReadColumn {
  std::string name;
  std::string source_name;
  int source_id = 0;
  std::string data_type;  // identifier, "dtWideString"
  int precision = 0;
  int scale = 0;
  int size = 0;
  std::set<std::string> flags;  // Boolean attributes and options written as true
  std::string origin_column_name;
  int source_size = 0;
};

// A row value in a canonical text form; nullopt for NULL.
//   dtBoolean "true"/"false"; integers in decimal; dtDouble shortest round-trip
//   form ("0.25"); BCD "-12.50" (digits as stored, one leading zero kept);
//   dtDate "2024-03-15"; dtTime "13:45:30.000"; dtDateTime and
//   dtDateTimeStamp "2024-03-15 13:45:30.125"; texts as UTF-8; bytes as they are.
using ReadValue = std::optional<std::string>;

struct ReadTable {
  std::string name;
  std::string source_name;
  std::vector<ReadColumn> columns;
  std::vector<std::uint32_t> row_ids;
  std::vector<std::vector<ReadValue>> rows;
};

struct ReadStorage {
  std::uint16_t version = 0;
  bool updates_registry = false;
  ReadTable table;
  bool has_journal = false;
  std::uint32_t save_point = 0;
  std::vector<std::string> dictionary;
};

enum class ReadVariant { kStringBuilder, kPlainValue };

struct ReadContainer {
  ReadVariant variant = ReadVariant::kPlainValue;
  std::string dataset_name;
  std::string base64_text;  // as unescaped from JSON, line breaks included
  ReadStorage storage;
};

// The binary storage stream.
ReadStorage read_storage(std::string_view bytes);

// zlib (RFC 1950) inflated; a raw deflate or gzip stream is refused.
std::string inflate_zlib(std::string_view compressed);

// Base64 decoded the lenient way the devices do it: characters outside the
// alphabet (line breaks) are skipped.
std::string decode_base64_lenient(std::string_view text);

// The whole container: the JSON envelope in either variant, then the text.
ReadContainer read_container(std::string_view json);

}  // namespace dataset_test
