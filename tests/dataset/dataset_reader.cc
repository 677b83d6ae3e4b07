/*
 * Parses the text that container_text produces so tests can check it. read_container walks the
 * JSON envelope with EnvelopeReader, decodes the base64 payload leniently, inflates it with zlib
 * and passes the bytes to StorageReader. StorageReader reads the header and the trailing name
 * dictionary first, because every object, property and enum value in the stream is named by an
 * index into that dictionary. It then walks the nested objects between header and dictionary,
 * matches each property against version-dependent schema tables, and turns each row value into
 * canonical text. Any departure from the expected layout throws FormatError naming what was found.
 */
#include "dataset_reader.h"

#include <iconv.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <boost/json.hpp>
#include <charconv>
#include <cstring>
#include <map>
#include <memory>

namespace dataset_test {
namespace {

// ---------------------------------------------------------------- text

std::string to_utf8(std::string_view bytes, const char* from) {
  // The output buffer allows four bytes per input byte plus four, more than a conversion from
  // one-byte or two-byte units can need. Invalid or incomplete input throws, and the unique_ptr
  // closes the descriptor on every exit, the throw included.
  iconv_t cd = iconv_open("UTF-8", from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw FormatError(std::string("iconv: ") + from);
  std::unique_ptr<void, int (*)(iconv_t)> closer(cd, iconv_close);
  std::string in(bytes);
  std::string out(bytes.size() * 4 + 4, '\0');
  char* in_ptr = in.data();
  size_t in_left = in.size();
  char* out_ptr = out.data();
  size_t out_left = out.size();
  if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<size_t>(-1)) {
    throw FormatError(std::string("texto inválido em ") + from);
  }
  out.resize(out.size() - out_left);
  return out;
}

// Dictionary names are matched to the expected object and property names with this comparison, so
// only ASCII case may differ.
bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// ---------------------------------------------------------------- bytes

class Bytes {
 public:
  // A forward cursor whose readable limit end_ may be smaller than the data's size. The storage
  // reader uses this to stop object reads at the dictionary offset. Every read goes through need,
  // so a short stream throws FormatError instead of reading out of range.
  Bytes(std::string_view data, std::size_t end) : data_(data), end_(end) {}

  std::size_t position() const { return position_; }
  bool at_end() const { return position_ >= end_; }

  // Testing position_ > end_ first keeps end_ - position_ from wrapping around.
  void need(std::size_t count) const {
    if (position_ > end_ || end_ - position_ < count) {
      throw FormatError("fim inesperado do fluxo na posição " + std::to_string(position_));
    }
  }
  std::uint8_t peek_byte() const {
    need(1);
    return static_cast<std::uint8_t>(data_[position_]);
  }
  // Reads without advancing, in host byte order like read, so a caller can look at the next
  // property or column index before consuming it.
  std::uint16_t peek_u16() const {
    need(2);
    std::uint16_t value;
    std::memcpy(&value, data_.data() + position_, 2);
    return value;
  }
  // memcpy imposes no alignment on the stream, and the value is taken in host byte order.
  template <typename T>
  T read() {
    need(sizeof(T));
    T value;
    std::memcpy(&value, data_.data() + position_, sizeof(T));
    position_ += sizeof(T);
    return value;
  }
  std::string read_bytes(std::size_t count) {
    need(count);
    std::string value(data_.substr(position_, count));
    position_ += count;
    return value;
  }

 private:
  std::string_view data_;
  std::size_t end_;
  std::size_t position_ = 0;
};

// ---------------------------------------------------------------- schema

enum class Kind { kBoolean, kInteger, kLongWord, kString, kEnum };

// One expected property: its dictionary name, how its value is encoded, and since, the first
// storage version in which it may appear.
struct Spec {
  std::string_view name;
  Kind kind;
  int since = 0;  // first version with the property
};

// Booleans fill boolean, integers and long words fill number, and strings and enum names fill
// text.
struct Value {
  bool boolean = false;
  std::int64_t number = 0;
  std::string text;
};
using Properties = std::map<std::string, Value, std::less<>>;

// Each schema table lists properties in the only order they may appear. A property may be absent,
// but properties() rejects one found out of this order or in a version below its since.
const Spec kManager[] = {
    {"Name", Kind::kString},
    {"CaseSensitive", Kind::kBoolean},
    {"EnforceConstraints", Kind::kBoolean},
    {"Locale", Kind::kLongWord},
    {"UpdatesRegistry", Kind::kBoolean},
    {"Round2Scale", Kind::kBoolean},
    {"CheckPrecision", Kind::kBoolean, 14},
    {"StrsTrim2Len", Kind::kBoolean, 7},
    {"CheckNotNull", Kind::kBoolean},
    {"CheckReadOnly", Kind::kBoolean, 6},
};

const Spec kTable[] = {
    {"Name", Kind::kString},
    {"SourceName", Kind::kString},
    {"SourceID", Kind::kInteger},
    {"TabID", Kind::kInteger},
    {"CaseSensitive", Kind::kBoolean},
    {"EnforceConstraints", Kind::kBoolean},
    {"Locale", Kind::kLongWord},
    {"MinimumCapacity", Kind::kInteger},
    {"Nested", Kind::kBoolean},
    {"Round2Scale", Kind::kBoolean},
    {"CheckPrecision", Kind::kBoolean, 14},
    {"StrsTrim2Len", Kind::kBoolean, 7},
    {"CheckNotNull", Kind::kBoolean},
    {"CheckReadOnly", Kind::kBoolean, 6},
    {"InlineDataSize", Kind::kInteger, 12},
};

const Spec kColumn[] = {
    {"Name", Kind::kString},
    {"SourceName", Kind::kString},
    {"SourceID", Kind::kInteger},
    {"DataType", Kind::kEnum},
    {"Precision", Kind::kInteger},
    {"Scale", Kind::kInteger},
    {"Size", Kind::kInteger},
    {"Searchable", Kind::kBoolean},
    {"AllowNull", Kind::kBoolean},
    {"FixedLen", Kind::kBoolean},
    {"BlobData", Kind::kBoolean},
    {"ReadOnly", Kind::kBoolean},
    {"AutoInc", Kind::kBoolean},
    {"ROWID", Kind::kBoolean},
    {"Default", Kind::kBoolean},
    {"RowVersion", Kind::kBoolean},
    {"Internal", Kind::kBoolean},
    {"Calculated", Kind::kBoolean},
    {"Volatile", Kind::kBoolean},
    {"Unnamed", Kind::kBoolean},
    {"Virtual", Kind::kBoolean},
    {"Base", Kind::kBoolean, 7},
    {"Expr", Kind::kBoolean, 7},
    {"AutoIncrement", Kind::kBoolean},
    {"AutoIncrementSeed", Kind::kInteger},
    {"AutoIncrementStep", Kind::kInteger},
    {"Caption", Kind::kString},
    {"Expression", Kind::kString},
    {"OAllowNull", Kind::kBoolean},
    {"OUnique", Kind::kBoolean},
    {"OReadOnly", Kind::kBoolean},
    {"OInUpdate", Kind::kBoolean},
    {"OInWhere", Kind::kBoolean},
    {"OInKey", Kind::kBoolean},
    {"OAfterInsChanged", Kind::kBoolean},
    {"OAfterUpdChanged", Kind::kBoolean},
    {"OriginTabName", Kind::kString, 2},
    {"OriginColName", Kind::kString, 2},
    {"SourceDataType", Kind::kEnum},
    {"SourcePrecision", Kind::kInteger},
    {"SourceScale", Kind::kInteger},
    {"SourceSize", Kind::kInteger},
    {"SourceDataTypeName", Kind::kString},
    {"SourceDirectory", Kind::kString},
    {"SourceGenerator", Kind::kString},
};

const Spec kRow[] = {
    {"RowID", Kind::kLongWord},
    {"RowState", Kind::kEnum},
    {"RowPriorState", Kind::kEnum},
};

const Spec kJournal[] = {{"SavePoint", Kind::kLongWord}};

// Single marker bytes that open and close every object.
constexpr std::uint8_t kBegin = 0xFF;
constexpr std::uint8_t kEnd = 0xFE;

// Late types are written after all other values of a row. Blob types must carry the BlobData flag,
// and sized types need a positive Size that bounds each value's length.
const std::set<std::string, std::less<>> kLateTypes = {"dtByteString", "dtBlob",      "dtMemo",
                                                       "dtWideMemo",   "dtXML",       "dtHBlob",
                                                       "dtHMemo",      "dtWideHMemo", "dtHBFile"};
const std::set<std::string, std::less<>> kBlobTypes = {
    "dtBlob", "dtMemo", "dtWideMemo", "dtXML", "dtHBlob", "dtHMemo", "dtWideHMemo", "dtHBFile"};
const std::set<std::string, std::less<>> kSizedTypes = {"dtAnsiString", "dtWideString",
                                                        "dtByteString"};

// ---------------------------------------------------------------- values

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
// Pads to at least three digits: 5 becomes "005" and 45 becomes "045".
std::string three(int n) { return (n < 100 ? "0" : "") + two(n); }

// Day 1 is 0001-01-01; counted through days since 1970-01-01 (day 719163).
std::string date_of_day(std::int64_t day) {
  // z counts days from a March-based origin, so the leap day falls at the end of each computed
  // year. era is a 400-year block of 146097 days, floored for negative z. Day 1 gives z = 306, era
  // 0, doe 306, yoe 0, doy 306, mp 10, d 1 and m 1. Since m ≤ 2 the year becomes 1, so the result
  // is 0001-01-01.
  std::int64_t z = day - 719163 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t y = yoe + era * 400;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
  // Years under four digits are padded with zeros; longer ones are kept whole.
  std::string year = std::to_string(y);
  return std::string(4 - std::min<std::size_t>(4, year.size()), '0') + year + "-" +
         two(static_cast<int>(m)) + "-" + two(static_cast<int>(d));
}

// Milliseconds within a day: 49530250 becomes 13:45:30.250. Hours are not reduced modulo 24.
std::string time_of_ms(std::int64_t ms) {
  return two(static_cast<int>(ms / 3600000)) + ":" + two(static_cast<int>(ms / 60000 % 60)) + ":" +
         two(static_cast<int>(ms / 1000 % 60)) + "." + three(static_cast<int>(ms % 1000));
}

// Byte 0 is the digit count and byte 1 holds the sign in its high bit and the scale in its low six
// bits. The digits follow two per byte, high nibble first. Example: precision 15 and scale 2 need
// 2 + (15 + 1) / 2 = 10 bytes. With digits 000000000123450 and the sign set, the whole part
// 0000000001234 becomes 1234 and the text is -1234.50.
std::string bcd_text(const std::string& raw) {
  if (raw.size() < 2) throw FormatError("BCD curto demais");
  const int precision = static_cast<std::uint8_t>(raw[0]);
  const int sign_scale = static_cast<std::uint8_t>(raw[1]);
  const int scale = sign_scale & 0x3F;
  if (precision < 1 || precision > 64 || scale > precision ||
      raw.size() < 2 + static_cast<std::size_t>((precision + 1) / 2)) {
    throw FormatError("BCD inválido");
  }
  std::string digits;
  for (int i = 0; i < precision; ++i) {
    int byte = static_cast<std::uint8_t>(raw[2 + i / 2]);
    int digit = i % 2 == 0 ? byte >> 4 : byte & 0x0F;
    if (digit > 9) throw FormatError("dígito BCD inválido");
    digits += static_cast<char>('0' + digit);
  }
  // Leading zeros are dropped from the whole part only, so an all-zero whole part reads as 0 and
  // the fraction keeps all scale digits.
  std::string whole = digits.substr(0, precision - scale);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  if (whole.empty()) whole = "0";
  std::string text = (sign_scale & 0x80 ? "-" : "") + whole;
  if (scale > 0) text += "." + digits.substr(precision - scale);
  return text;
}

// to_chars with no format gives the shortest text that reads back as the same double, so 0.1 reads
// as "0.1".
std::string double_text(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Reads one row value of `type`; `units` receives the length that Size counts.
std::string read_value(Bytes& in, const std::string& type, std::size_t& units) {
  // units stays 0 for types that Size does not bound. Booleans are two bytes, any non-zero value
  // reading as true.
  units = 0;
  if (type == "dtBoolean") return in.read<std::uint16_t>() != 0 ? "true" : "false";
  if (type == "dtSByte") return std::to_string(in.read<std::int8_t>());
  if (type == "dtByte") return std::to_string(in.read<std::uint8_t>());
  if (type == "dtInt16") return std::to_string(in.read<std::int16_t>());
  if (type == "dtUInt16") return std::to_string(in.read<std::uint16_t>());
  if (type == "dtInt32") return std::to_string(in.read<std::int32_t>());
  if (type == "dtUInt32") return std::to_string(in.read<std::uint32_t>());
  if (type == "dtInt64") return std::to_string(in.read<std::int64_t>());
  if (type == "dtUInt64") return std::to_string(in.read<std::uint64_t>());
  if (type == "dtSingle") return double_text(in.read<float>());
  if (type == "dtDouble") return double_text(in.read<double>());
  if (type == "dtBCD" || type == "dtFmtBCD") {
    // A one-byte length of at most 34, then the layout that bcd_text reads.
    std::uint8_t length = in.read<std::uint8_t>();
    if (length > 34) throw FormatError("BCD com mais de 34 bytes");
    return bcd_text(in.read_bytes(length));
  }
  if (type == "dtDate") return date_of_day(in.read<std::int32_t>());
  if (type == "dtTime") return time_of_ms(in.read<std::int32_t>());
  if (type == "dtDateTime") {
    // A double count of milliseconds, truncated to whole milliseconds. Its day part uses the same
    // numbering as dtDate, and the remainder is the time of day.
    auto ms = static_cast<std::int64_t>(in.read<double>());
    return date_of_day(ms / 86400000) + " " + time_of_ms(ms % 86400000);
  }
  if (type == "dtDateTimeStamp") {
    // A signed 16-bit year, then month, day, hour, minute and second as unsigned 16-bit fields,
    // then a 32-bit fraction printed with at least three digits.
    int year = in.read<std::int16_t>();
    int fields[5];
    for (int& field : fields) field = in.read<std::uint16_t>();
    std::uint32_t fraction = in.read<std::uint32_t>();
    std::string y = std::to_string(year);
    return std::string(4 - std::min<std::size_t>(4, y.size()), '0') + y + "-" + two(fields[0]) +
           "-" + two(fields[1]) + " " + two(fields[2]) + ":" + two(fields[3]) + ":" +
           two(fields[4]) + "." + three(static_cast<int>(fraction));
  }
  if (type == "dtAnsiString" || type == "dtMemo" || type == "dtHMemo") {
    std::string raw = in.read_bytes(in.read<std::uint32_t>());
    // Each Windows-1252 byte is one character, so Size is compared with the byte count.
    units = raw.size();
    return to_utf8(raw, "WINDOWS-1252");
  }
  if (type == "dtWideString" || type == "dtWideMemo" || type == "dtXML" || type == "dtWideHMemo") {
    std::string raw = in.read_bytes(in.read<std::uint32_t>());
    if (raw.size() % 2 != 0) throw FormatError("texto UTF-16 com número ímpar de bytes");
    // Wide text counts UTF-16 code units, so a character outside the basic plane counts twice
    // against Size.
    units = raw.size() / 2;
    return to_utf8(raw, "UTF-16LE");
  }
  if (type == "dtByteString" || type == "dtBlob" || type == "dtHBlob" || type == "dtHBFile") {
    std::string raw = in.read_bytes(in.read<std::uint32_t>());
    units = raw.size();
    return raw;
  }
  // Types that no branch above handles are rejected, so an unexpected type fails the test rather
  // than skipping bytes.
  throw FormatError("tipo de coluna que este leitor não conhece: " + type);
}

// ---------------------------------------------------------------- stream

class StorageReader {
 public:
  // in_ starts with a limit of 0 and is replaced once read knows the dictionary offset.
  StorageReader(std::string_view bytes) : bytes_(bytes), in_(bytes, 0) {}

  ReadStorage read() {
    // After the dictionary is loaded, the object stream is limited to end at the dictionary
    // offset, and its 12 header bytes are skipped.
    read_header_and_dictionary();
    in_ = Bytes(bytes_, dictionary_offset_);
    in_.read_bytes(12);
    ReadStorage storage;
    storage.version = version_;
    storage.dictionary = dictionary_;
    // Order of objects: Manager with its properties, then a TableList holding one Table, then an
    // empty RelationList. An UpdatesJournal follows only when UpdatesRegistry is set, with an
    // empty Changes object from version 11. Then Manager closes.
    begin("Manager");
    Properties manager = properties(kManager);
    storage.updates_registry = flag(manager, "UpdatesRegistry");
    begin("TableList");
    storage.table = read_table();
    end();
    begin("RelationList");
    end();
    if (storage.updates_registry) {
      storage.has_journal = true;
      begin("UpdatesJournal");
      Properties journal = properties(kJournal);
      if (auto found = journal.find("SavePoint"); found != journal.end()) {
        storage.save_point = static_cast<std::uint32_t>(found->second.number);
      }
      if (version_ >= 11) {
        begin("Changes");
        end();
      }
      end();
    }
    end();
    // The Manager must close exactly where the dictionary begins.
    if (in_.position() != dictionary_offset_) {
      throw FormatError("bytes entre o fim do Manager e o dicionário");
    }
    return storage;
  }

 private:
  // Header layout: four signature bytes, a 16-bit version from 9 to 16, a skipped 16-bit field,
  // and the 32-bit dictionary offset. The dictionary runs from that offset to the end as entries
  // of a 16-bit byte length followed by UTF-16LE text.
  void read_header_and_dictionary() {
    if (bytes_.size() < 12 || bytes_.substr(0, 4) != "ADBS")
      throw FormatError("assinatura ADBS ausente");
    Bytes header(bytes_, 12);
    header.read_bytes(4);
    version_ = header.read<std::uint16_t>();
    if (version_ < 9 || version_ > 16)
      throw FormatError("versão desconhecida " + std::to_string(version_));
    header.read<std::uint16_t>();
    dictionary_offset_ = header.read<std::uint32_t>();
    if (dictionary_offset_ < 12 || dictionary_offset_ > bytes_.size()) {
      throw FormatError("deslocamento do dicionário fora do fluxo");
    }
    Bytes entries(bytes_.substr(dictionary_offset_), bytes_.size() - dictionary_offset_);
    while (!entries.at_end()) {
      std::uint16_t length = entries.read<std::uint16_t>();
      if (length % 2 != 0) throw FormatError("entrada do dicionário com bytes ímpares");
      dictionary_.push_back(to_utf8(entries.read_bytes(length), "UTF-16LE"));
    }
  }

  // Object names use a one-byte index, while property names and enum values use two bytes. All of
  // them resolve here.
  const std::string& name(std::size_t index) const {
    if (index >= dictionary_.size())
      throw FormatError("índice fora do dicionário: " + std::to_string(index));
    if (index == 254 || index == 255)
      throw FormatError("índice reservado usado: " + std::to_string(index));
    return dictionary_[index];
  }

  // An object opens with the 0xFF marker and a one-byte index of its name, which must equal object
  // apart from case. The reported position is that of the marker.
  void begin(std::string_view object) {
    if (in_.read<std::uint8_t>() != kBegin) {
      throw FormatError("esperado início de " + std::string(object) + " na posição " +
                        std::to_string(in_.position() - 1));
    }
    const std::string& found = name(in_.read<std::uint8_t>());
    if (!same_name(found, object))
      throw FormatError("esperado " + std::string(object) + ", achado " + found);
  }

  bool next_is_begin() const { return in_.peek_byte() == kBegin; }
  bool next_is_end() const { return in_.peek_byte() == kEnd; }

  void end() {
    if (in_.read<std::uint8_t>() != kEnd) {
      throw FormatError("esperado fim de objeto na posição " + std::to_string(in_.position() - 1));
    }
  }

  // A property is a 16-bit name index followed by its value. Properties are read until the next
  // byte opens or closes an object. next_spec only moves forward, so each property must match a
  // spec after the previous match. A repeat, an unknown name, or a property whose since is above
  // the version runs next_spec to N and throws.
  template <std::size_t N>
  Properties properties(const Spec (&specs)[N]) {
    Properties found;
    std::size_t next_spec = 0;
    while (!next_is_begin() && !next_is_end()) {
      const std::string& property = name(in_.peek_u16());
      while (next_spec < N &&
             !(same_name(specs[next_spec].name, property) && version_ >= specs[next_spec].since)) {
        ++next_spec;
      }
      if (next_spec == N)
        throw FormatError("propriedade fora de ordem ou desconhecida: " + property);
      in_.read<std::uint16_t>();
      Value value;
      switch (specs[next_spec].kind) {
        case Kind::kBoolean: {
          std::uint8_t byte = in_.read<std::uint8_t>();
          if (byte > 1) throw FormatError("booleano inválido em " + property);
          value.boolean = byte == 1;
          break;
        }
        case Kind::kInteger: value.number = in_.read<std::int32_t>(); break;
        case Kind::kLongWord: value.number = in_.read<std::uint32_t>(); break;
        case Kind::kString: {
          std::uint32_t length = in_.read<std::uint32_t>();
          if (length % 2 != 0) throw FormatError("texto com bytes ímpares em " + property);
          value.text = to_utf8(in_.read_bytes(length), "UTF-16LE");
          break;
        }
        // An enum value is a 16-bit dictionary index kept as its name, such as a DataType like
        // dtInt32.
        case Kind::kEnum: value.text = name(in_.read<std::uint16_t>()); break;
      }
      found.emplace(std::string(specs[next_spec].name), std::move(value));
      ++next_spec;
    }
    return found;
  }

  static bool flag(const Properties& properties, std::string_view key) {
    auto found = properties.find(key);
    return found != properties.end() && found->second.boolean;
  }
  static std::int64_t number(const Properties& properties, std::string_view key,
                             std::int64_t fallback) {
    auto found = properties.find(key);
    return found == properties.end() ? fallback : found->second.number;
  }
  static std::string text(const Properties& properties, std::string_view key) {
    auto found = properties.find(key);
    return found == properties.end() ? std::string() : found->second.text;
  }

  ReadTable read_table() {
    begin("Table");
    Properties table_properties = properties(kTable);
    // The fallback -1 makes a missing TabID fail as well as a non-zero one.
    if (number(table_properties, "TabID", -1) != 0) throw FormatError("TabID da tabela não é 0");
    ReadTable table;
    table.name = text(table_properties, "Name");
    table.source_name = text(table_properties, "SourceName");
    begin("ColumnList");
    while (!next_is_end()) table.columns.push_back(read_column());
    end();
    begin("ConstraintList");
    end();
    begin("ViewList");
    end();
    // Inside the Table, ColumnList comes first, then empty ConstraintList and ViewList objects,
    // then the rows. The row list's name depends on the version.
    begin(version_ <= 9 ? "TableRowList" : "RowList");
    while (!next_is_end()) read_row(table);
    end();
    end();
    return table;
  }

  ReadColumn read_column() {
    begin("Column");
    Properties p = properties(kColumn);
    end();
    ReadColumn column;
    column.name = text(p, "Name");
    column.source_name = text(p, "SourceName");
    column.source_id = static_cast<int>(number(p, "SourceID", 0));
    column.data_type = text(p, "DataType");
    column.precision = static_cast<int>(number(p, "Precision", 0));
    column.scale = static_cast<int>(number(p, "Scale", 0));
    column.size = static_cast<int>(number(p, "Size", 0));
    column.origin_column_name = text(p, "OriginColName");
    column.source_size = static_cast<int>(number(p, "SourceSize", 0));
    // Only booleans stored as true become flags, named as in kColumn, so an absent flag and a
    // false one look the same.
    for (const Spec& spec : kColumn) {
      if (spec.kind == Kind::kBoolean && flag(p, spec.name)) column.flags.emplace(spec.name);
    }
    if (column.data_type.empty()) throw FormatError("coluna sem DataType: " + column.name);
    if (kSizedTypes.count(column.data_type) && column.size <= 0) {
      throw FormatError("coluna de texto sem Size: " + column.name);
    }
    if (kBlobTypes.count(column.data_type) && !column.flags.count("BlobData")) {
      throw FormatError("coluna blob sem BlobData: " + column.name);
    }
    return column;
  }

  // Inside Original, each value is a 16-bit column index followed by the value. There are two
  // passes, non-late types first and late types second, each in ascending column order. When the
  // next index is not column i, column i is left NULL. For example, with a blob in column 0 and an
  // integer in column 1, the stream holds column 1's value first.
  void read_row(ReadTable& table) {
    begin("Row");
    Properties p = properties(kRow);
    // The row's ID is required because the tests compare row_ids with the write order.
    if (!p.count("RowID")) throw FormatError("linha sem RowID");
    table.row_ids.push_back(static_cast<std::uint32_t>(p.at("RowID").number));
    begin("Original");
    std::vector<ReadValue> row(table.columns.size());
    for (bool late : {false, true}) {
      for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const ReadColumn& column = table.columns[i];
        if (kLateTypes.count(column.data_type) != static_cast<std::size_t>(late)) continue;
        if (next_is_end() || in_.peek_u16() != i) continue;  // absent: NULL
        in_.read<std::uint16_t>();
        std::size_t units = 0;
        row[i] = read_value(in_, column.data_type, units);
        if (kSizedTypes.count(column.data_type) && units > static_cast<std::size_t>(column.size)) {
          throw FormatError("valor maior que o Size da coluna " + column.name);
        }
      }
    }
    end();  // a value left here was out of order, duplicated or of no column
    end();
    table.rows.push_back(std::move(row));
  }

  std::string_view bytes_;
  Bytes in_;
  std::uint16_t version_ = 0;
  std::uint32_t dictionary_offset_ = 0;
  std::vector<std::string> dictionary_;
};

// ---------------------------------------------------------------- envelope

class EnvelopeReader {
 public:
  // The envelope must have exactly one pair, whose name string and payload string use the same
  // variant. The payload is decoded from base64, inflated and read as storage.
  ReadContainer read(std::string_view json) {
    boost::json::value root;
    try {
      root = boost::json::parse(json);
    } catch (const std::exception& error) {
      throw FormatError(std::string("JSON inválido: ") + error.what());
    }
    ReadContainer container;
    const auto& sets = fields_of(root, "Data.FireDACJSONReflect.TFDJSONDataSets", {"FDataSets"});
    const auto& members =
        fields_of(sets.at("FDataSets"), "System.JSON.TJSONObject", {"FMembers", "FOwned"});
    expect_true(members.at("FOwned"));
    const auto& list = members.at("FMembers");
    if (!list.is_array() || list.get_array().size() != 1)
      throw FormatError("FMembers deve ter um par");
    const auto& pair = fields_of(list.get_array()[0], "System.JSON.TJSONPair",
                                 {"FJsonString", "FJsonValue", "FOwned"});
    expect_true(pair.at("FOwned"));
    ReadVariant name_variant;
    container.dataset_name = json_string(pair.at("FJsonString"), name_variant);
    container.base64_text = json_string(pair.at("FJsonValue"), container.variant);
    if (name_variant != container.variant)
      throw FormatError("as duas strings em formas diferentes");
    container.storage = read_storage(inflate_zlib(decode_base64_lenient(container.base64_text)));
    return container;
  }

 private:
  // Checks {"type","id","fields"} in that order, the type, the id in visiting
  // order and the exact field names; returns the fields.
  const boost::json::object& fields_of(const boost::json::value& value, std::string_view type,
                                       std::initializer_list<std::string_view> names) {
    // last_id_ grows by one on each call, so ids must run 1, 2, 3 in the order read visits
    // objects: the data-set holder, its object, the pair, then the name string and the value
    // string, each followed by its builder in the builder variant. Key order is checked by
    // iterating the parsed object.
    if (!value.is_object()) throw FormatError("esperado objeto " + std::string(type));
    const auto& object = value.get_object();
    std::vector<std::string_view> keys;
    for (const auto& member : object) keys.push_back(member.key());
    if (keys != std::vector<std::string_view>{"type", "id", "fields"}) {
      throw FormatError("objeto sem type/id/fields em ordem: " + std::string(type));
    }
    if (object.at("type") != boost::json::value(type)) {
      throw FormatError("type esperado " + std::string(type) + ", achado " +
                        boost::json::serialize(object.at("type")));
    }
    if (object.at("id") != boost::json::value(++last_id_)) {
      throw FormatError("id fora da ordem de visita em " + std::string(type));
    }
    const auto& fields = object.at("fields");
    if (!fields.is_object()) throw FormatError("fields não é objeto em " + std::string(type));
    std::vector<std::string_view> field_names;
    for (const auto& member : fields.get_object()) field_names.push_back(member.key());
    if (field_names != std::vector<std::string_view>(names)) {
      throw FormatError("campos inesperados em " + std::string(type));
    }
    return fields.get_object();
  }

  // Every FOwned in the envelope must be exactly true; FOwned is the only field checked here.
  static void expect_true(const boost::json::value& value) {
    if (value != boost::json::value(true)) throw FormatError("FOwned diferente de true");
  }

  // Each byte that is not a 10xxxxxx continuation byte starts a character. Lead bytes from 0xF0
  // count two units, for a surrogate pair. "😀" is four bytes and two units, and "ç" is two bytes
  // and one unit.
  static std::size_t utf16_length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      auto byte = static_cast<unsigned char>(utf8[i]);
      if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
  }

  std::string json_string(const boost::json::value& value, ReadVariant& variant) {
    if (!value.is_object() || !value.get_object().contains("fields"))
      throw FormatError("string sem fields");
    // The variant is chosen by whether the string's fields contain FStrBuffer.
    bool builder = value.at("fields").as_object().contains("FStrBuffer");
    if (builder) {
      variant = ReadVariant::kStringBuilder;
      const auto& string_fields =
          fields_of(value, "System.JSON.TJSONString", {"FStrBuffer", "FOwned"});
      expect_true(string_fields.at("FOwned"));
      const auto& buffer =
          fields_of(string_fields.at("FStrBuffer"), "System.SysUtils.TStringBuilder",
                    {"FData", "FLength", "FMaxCapacity"});
      std::string data(buffer.at("FData").as_string());
      if (buffer.at("FLength") !=
          boost::json::value(static_cast<std::int64_t>(utf16_length(data)))) {
        throw FormatError("FLength diferente do tamanho do texto");
      }
      if (buffer.at("FMaxCapacity") != boost::json::value(2147483647)) {
        throw FormatError("FMaxCapacity inesperado");
      }
      return data;
    }
    variant = ReadVariant::kPlainValue;
    const auto& string_fields =
        fields_of(value, "System.JSON.TJSONString", {"FValue", "FIsNull", "FOwned"});
    if (string_fields.at("FIsNull") != boost::json::value(false))
      throw FormatError("FIsNull diferente de false");
    expect_true(string_fields.at("FOwned"));
    return std::string(string_fields.at("FValue").as_string());
  }

  std::int64_t last_id_ = 0;
};

}  // namespace

// Used directly on inflated bytes by tests that skip the envelope.
ReadStorage read_storage(std::string_view bytes) { return StorageReader(bytes).read(); }

// Output is collected in 16 KiB chunks until the end of the zlib stream.
std::string inflate_zlib(std::string_view compressed) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw FormatError("inflateInit");
  std::unique_ptr<z_stream, int (*)(z_stream*)> closer(&z, inflateEnd);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  z.avail_in = static_cast<uInt>(compressed.size());
  std::string out;
  std::array<char, 16384> chunk;
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    z.next_out = reinterpret_cast<Bytef*>(chunk.data());
    z.avail_out = chunk.size();
    result = inflate(&z, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) throw FormatError("zlib inválido");
    out.append(chunk.data(), chunk.size() - z.avail_out);
    // Z_OK with all input used and output space left means the stream stops before its end.
    // Without this check the loop would never finish on truncated input.
    if (result == Z_OK && z.avail_in == 0 && z.avail_out != 0) throw FormatError("zlib truncado");
  }
  // Input left after the end of the stream is rejected.
  if (z.avail_in != 0) throw FormatError("bytes depois do fim do zlib");
  return out;
}

// Every character outside the alphabet is skipped, including CR, LF and padding. Each kept
// character adds 6 bits, and a byte is emitted once 8 or more bits are pending. Fewer than 8 bits
// left at the end are dropped. At most 13 pending bits are ever read, so bits shifted out of the
// unsigned accumulator are never needed.
std::string decode_base64_lenient(std::string_view text) {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    std::size_t value = kAlphabet.find(c);
    if (value == std::string_view::npos) continue;  // line breaks, padding
    bits = bits << 6 | static_cast<unsigned>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

// A fresh EnvelopeReader starts its id count at 0 for each container.
ReadContainer read_container(std::string_view json) { return EnvelopeReader().read(json); }

}  // namespace dataset_test
