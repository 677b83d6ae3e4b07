/*
 * Builds request bodies for the fuzzer as raw JSON text. Small generators pick from fixed tables
 * or draw sizes with the Random they are given, and splice the pieces together through envelope
 * and photo_list. hostile_json_kinds pairs each generator with a name, and json_targets lists the
 * POST paths the bodies go to. Every draw comes from the one Random passed in, so within one build
 * the bodies depend only on the seed and the order of calls.
 */
#include "hostile_json.h"

namespace reliability {

namespace {

// Returns a value in [0, most), e.g. below(r, 12) gives 0 to 11; a most of zero gives 0 instead of
// taking a modulo by zero.
std::size_t below(Random& random, std::size_t most) { return most == 0 ? 0 : random() % most; }

template <class T, std::size_t N>
const T& pick(Random& random, const T (&items)[N]) {
  return items[below(random, N)];
}

std::string repeated(const std::string& part, std::size_t times) {
  std::string text;
  // Reserves the final length once, since deep_nesting asks for up to about 100000 copies.
  text.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += part;
  return text;
}

// A JSON string literal with hostile content: controls, quotes, escapes,
// NUL, separators and parent steps, SQL quotes; unless `parses`, also lone
// surrogates, invalid UTF-8 bytes and broken escapes, which the JSON parser
// itself must refuse.
std::string hostile_string(Random& random, bool parses = false) {
  // Entries are written as they must appear inside a JSON string literal, with escapes already in
  // place, so they are appended without further escaping.
  static const char* const kParsing[] = {
      "a",   "\\\"",     "\\\\",    "\\u0000", "\\n",     "\\u001f", "..",          "/", "\\\\\\\\",
      "%00", "\xc3\xa7", "PRODUTO", "OPERADO", "ENTRADA", "'",       "' OR 1=1 --", ";", "9"};
  static const char* const kBreaking[] = {"\\ud800",  "\\udfff\\ud800", "\xff",
                                          "\xc0\xaf", "\\x41",          "\\u00"};
  std::string text = "\"";
  // Zero to eleven parts; zero parts gives the empty literal "".
  const std::size_t parts = below(random, 12);
  for (std::size_t i = 0; i < parts; ++i) {
    // The condition binds as (!parses && random() % 4 == 0). With parses set, no draw is spent on
    // it and only kParsing is used; otherwise about one part in four comes from kBreaking.
    text += !parses && random() % 4 == 0 ? pick(random, kBreaking) : pick(random, kParsing);
  }
  return text + "\"";
}

// Returns one JSON value as text. Choice 0 gives a scalar from the table, 1 a hostile string, 2 an
// array and 3 an object with hostile-string keys; each container holds zero to four values built
// one level deeper.
std::string random_value(Random& random, int depth) {
  // Mixes text that strict JSON refuses, such as NaN, 01, +1 and 0x10, with numbers beyond double
  // or 64-bit integer range.
  static const char* const kScalars[] = {"null",
                                         "true",
                                         "false",
                                         "0",
                                         "-0",
                                         "1e999",
                                         "-1e-999",
                                         "1.5",
                                         "123456789012345678901234567890",
                                         "-9223372036854775809",
                                         "NaN",
                                         "Infinity",
                                         "01",
                                         "1.",
                                         ".5",
                                         "+1",
                                         "0x10",
                                         "\"\""};
  // Past depth 4 only scalars and strings are drawn, which ends the recursion. A call at depth 0
  // nests containers at most five levels, and a call at depth 5 gets no container at all.
  const std::size_t choice = below(random, depth > 4 ? 2 : 4);
  if (choice == 0) return pick(random, kScalars);
  if (choice == 1) return hostile_string(random);
  std::string text = choice == 2 ? "[" : "{";
  const std::size_t items = below(random, 5);
  for (std::size_t i = 0; i < items; ++i) {
    if (i > 0) text += ",";
    if (choice == 3) text += hostile_string(random) + ":";
    text += random_value(random, depth + 1);
  }
  return text + (choice == 2 ? "]" : "}");
}

// Splices its arguments in as raw JSON text with no escaping, so string values must arrive already
// quoted, and ids or fields may be any text, valid or not.
std::string envelope(const std::string& type, const std::string& id, const std::string& fields) {
  return "{\"type\":" + type + ",\"id\":" + id + ",\"fields\":" + fields + "}";
}

std::string photo(Random& random, const std::string& scanner, const std::string& base64) {
  // The id is 2 to 101, never the 1 that photo_list gives its list. The three text fields use
  // hostile_string with parses set, so they stay parseable, while scanner and base64 are inserted
  // as given.
  return envelope("\"utFotos.TFotos\"", std::to_string(2 + below(random, 100)),
                  "{\"FScanner\":" + scanner + ",\"FCd_Operador\":" + hostile_string(random, true) +
                      ",\"FDt_Foto\":" + hostile_string(random, true) + ",\"FNome_Arquivo\":" +
                      hostile_string(random, true) + ",\"FFoto\":" + base64 + "}");
}

std::string photo_list(const std::string& items) {
  // items is the comma-separated inside of the FListaFotos array; passing another list here nests
  // envelopes as deep_envelope does.
  return envelope("\"utFotos.TListaFotos\"", "1", "{\"FListaFotos\":[" + items + "]}");
}

std::string deep_nesting(Random& random) {
  // Depth is 10 to 100009; e.g. a depth of 2 gives [[]] or {"a":{"a":1}}.
  const std::size_t depth = 10 + below(random, 100000);
  return random() % 2 ? repeated("[", depth) + repeated("]", depth)
                      : repeated("{\"a\":", depth) + "1" + repeated("}", depth);
}

std::string deep_envelope(Random& random) {
  std::string inner = "null";
  const std::size_t depth = 1 + below(random, 2000);
  // Each pass wraps the previous text as the only item of a new list, so a depth of 2 gives
  // photo_list(photo_list("null")); depth runs from 1 to 2000.
  for (std::size_t i = 0; i < depth; ++i) inner = photo_list(inner);
  return inner;
}

std::string exotic_numbers(Random& random) {
  // At depth 5, random_value returns only scalars or hostile strings, which may not parse, for
  // both the id and the FListaFotos value.
  return envelope("\"utFotos.TListaFotos\"", random_value(random, 5),
                  "{\"FListaFotos\":" + random_value(random, 5) + "}");
}

std::string broken_text(Random& random) {
  // Whole bodies, many of them truncated or carrying trailing text, comments, trailing commas,
  // single quotes or broken escapes.
  static const char* const kTexts[] = {"",
                                       "{",
                                       "[",
                                       "{\"type\":",
                                       "\xef\xbb\xbf{}",
                                       "{} {}",
                                       "{}garbage",
                                       "/* c */ {}",
                                       "{\"a\":1,}",
                                       "[1,]",
                                       "{'a':1}",
                                       "{\"a\" 1}",
                                       "\"\\u12\"",
                                       "\"\xed\xa0\x80\"",
                                       "nul",
                                       "tru",
                                       "[\"\\",
                                       "{\"\\ud800\":1}"};
  return pick(random, kTexts);
}

std::string wrong_envelope(Random& random) {
  static const char* const kTypes[] = {"\"utFotos.TFotos\"",
                                       "\"\"",
                                       "1",
                                       "null",
                                       "[]",
                                       "\"utFotos.\"",
                                       "\".\"",
                                       "\"utPedido.TListaPedido\"",
                                       "\"a.b.c\"",
                                       "\"utFotos.TListaFotos\\u0000\""};
  static const char* const kFields[] = {"null",
                                        "[]",
                                        "1",
                                        "\"x\"",
                                        "{}",
                                        "{\"FListaFotos\":null}",
                                        "{\"FListaFotos\":{}}",
                                        "{\"FListaFotos\":[null,1,\"x\",[],{}]}",
                                        "{\"FListaFotos\":[1],\"FListaFotos\":[2]}",
                                        "{\"Outro\":[]}"};
  // Type, id and fields are drawn separately, so valid and invalid parts mix freely; depth 4 lets
  // the id hold at most one container level.
  return envelope(pick(random, kTypes), random_value(random, 4), pick(random, kFields));
}

std::string huge_strings(Random& random) {
  // One to 2097152 'A' characters, used as both scanner and picture of one photo, so the body
  // carries the string twice.
  const std::string big = "\"" + std::string(1 + below(random, 2 * 1024 * 1024), 'A') + "\"";
  return photo_list(photo(random, big, big));
}

std::string many_items(Random& random) {
  // 1000 to 20999 null items.
  const std::size_t count = 1000 + below(random, 20000);
  std::string items;
  // Only the first item goes without a leading comma.
  for (std::size_t i = 0; i < count; ++i) items += (i ? ",null" : "null");
  return photo_list(items);
}

std::string hostile_pictures(Random& random) {
  static const char* const kScanners[] = {"\"OPERADO\"",
                                          "\"PRODUTOabc\"",
                                          "\"PRODUTO..\\\\..\\\\x\"",
                                          "\"FORNECE\\u0000345\"",
                                          "\"LGPDCLI../../etc\"",
                                          "\"ENTRADA5001/..\"",
                                          "\"SERVTER;;;;\"",
                                          "\"COLETA_\\n\"",
                                          "\"\"",
                                          "\"PRODUTO99999999999999999999\""};
  static const char* const kBase64[] = {"\"\"",
                                        "\"====\"",
                                        "\"A\"",
                                        "\"@@@@\"",
                                        "\"AAAA====AAAA\"",
                                        "\"/9j/4AAQSkZJRgABAQ==\"",
                                        "\"\\u0000\\u0000\"",
                                        "\"QUJD\"",
                                        "\"QUJDRA==\"",
                                        "\"Q\\nUJD\""};
  std::string items;
  // One to twenty photos, each drawing its own scanner and Base64.
  const std::size_t count = 1 + below(random, 20);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) items += ",";
    items += photo(random, pick(random, kScanners), pick(random, kBase64));
  }
  return photo_list(items);
}

// Starts at depth 0, so containers may nest up to five levels.
std::string random_json(Random& random) { return random_value(random, 0); }

}  // namespace

const std::vector<JsonKind>& hostile_json_kinds() {
  // Built once on first call. The fuzzer takes kinds by index modulo this size, so their order
  // sets the rotation.
  static const std::vector<JsonKind> kKinds = {
      {"deep nesting", deep_nesting},     {"nested envelopes", deep_envelope},
      {"exotic numbers", exotic_numbers}, {"broken JSON text", broken_text},
      {"wrong envelope", wrong_envelope}, {"huge strings", huge_strings},
      {"too many items", many_items},     {"hostile pictures", hostile_pictures},
      {"random JSON", random_json},
  };
  return kKinds;
}

const std::vector<std::string>& json_targets() {
  // Three targets put the method name between %22 quotes and one leaves it bare. The fuzzer moves
  // to the next target after each full round of kinds.
  static const std::vector<std::string> kTargets = {
      "/datasnap/rest/TServerMethods1/%22SincronizarFotos%22",
      "/datasnap/rest/TServerMethods1/%22SincronizarPedido%22",
      "/datasnap/rest/TServerMethods1/%22EchoString%22",
      "/datasnap/rest/TServerMethods1/SincronizarFotos",
  };
  return kTargets;
}

}  // namespace reliability
