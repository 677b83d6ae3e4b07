/*
 * Generates HTTP requests that each break the protocol in one way, as raw bytes for the fuzzer.
 * Most generators pick a variant from a fixed table or draw a size, then assemble it through
 * request, which joins a request line, a header block and a body. random_bytes supplies raw noise.
 * malformed_request_kinds names each generator, and all of them draw from the Random passed in.
 */
#include "malformed_requests.h"

namespace reliability {

namespace {

// Well-formed targets start with this prefix, so variants differ only in what follows it.
const std::string kRoot = "/datasnap/rest/TServerMethods1/";

// Value in [0, most); a most of zero gives 0.
std::size_t below(Random& random, std::size_t most) { return most == 0 ? 0 : random() % most; }

template <class T, std::size_t N>
const T& pick(Random& random, const T (&items)[N]) {
  return items[below(random, N)];
}

// Each header in headers must end in its own CRLF, so that the added CRLF forms the blank line.
// E.g. request("GET /") gives "GET /\r\nHost: x\r\n\r\n".
std::string request(const std::string& line, const std::string& headers = "Host: x\r\n",
                    const std::string& body = "") {
  return line + "\r\n" + headers + "\r\n" + body;
}

// Up to 4095 random bytes, possibly none.
std::string garbage(Random& random) { return random_bytes(random, 4096); }

std::string broken_request_line(Random& random) {
  // Each line departs from a valid request line in one way: a missing part, an extra field, odd
  // spacing, a bad version or a control byte.
  static const char* const kLines[] = {
      "GET",
      "GET /",
      "GET / HTTP/9.9",
      "GET / HTTP/1.1 extra",
      "/ HTTP/1.1",
      " GET / HTTP/1.1",
      "GET  / HTTP/1.1",
      "GET / HTTX/1.1",
      "GET / HTTP/1",
      "GET\t/\tHTTP/1.1",
      "G\x01T / HTTP/1.1",
      "GET / HTTP/1.1\r",
      "GET http://[::1 HTTP/1.1",
      "GET * HTTP/1.1",
      "GET  HTTP/1.1",
  };
  return request(pick(random, kLines));
}

std::string unsupported_method(Random& random) {
  static const char* const kMethods[] = {"HEAD",     "OPTIONS", "TRACE", "PATCH", "CONNECT",
                                         "PROPFIND", "BREW",    "get",   "G-E-T", "MKCOL"};
  return request(std::string(pick(random, kMethods)) + " " + kRoot + "EchoString/x HTTP/1.1");
}

std::string oversized_header(Random& random) {
  // A header value of 16384 to 81919 bytes.
  return request(
      "GET " + kRoot + "EchoString/x HTTP/1.1",
      "Host: x\r\nX-Grande: " + std::string(16 * 1024 + below(random, 64 * 1024), 'a') + "\r\n");
}

std::string many_headers(Random& random) {
  std::string headers = "Host: x\r\n";
  // 100 to 3099 extra headers, named X-0, X-1 and so on, so that no name repeats.
  const std::size_t count = 100 + below(random, 3000);
  for (std::size_t i = 0; i < count; ++i) headers += "X-" + std::to_string(i) + ": v\r\n";
  return request("GET " + kRoot + "EchoString/x HTTP/1.1", headers);
}

std::string broken_header(Random& random) {
  static const char* const kHeaders[] = {
      "Host x\r\n",
      ": vazio\r\n",
      "Host: x\r\n continua\r\n",
      "Ho st: x\r\n",
      "Host: \x01\x02\r\n",
      "Host: x\r\nPragma: dssession=\r\n",
      "Host: x\r\nPragma: dssession="
      "\xff\xfe"
      "\r\n",
      "Host: x\r\nPragma: "
      "dssession=,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\r\n",
      "Host: x\nX: y\n",
      "Host: x\r\nContent-Type: application/json; charset=\x80\r\n",
  };
  return request("GET " + kRoot + "EchoString/x HTTP/1.1", pick(random, kHeaders));
}

std::string lying_length(Random& random) {
  // The body is always the seven bytes ["abc"], so each value misstates it. Values are negative,
  // non-numeric or past 64 bits, give a list, or fold a second Content-Length in through CRLF.
  static const char* const kLengths[] = {"-1",
                                         "abc",
                                         "99999999999999999999",
                                         "1, 2",
                                         " ",
                                         "0x10",
                                         "+5",
                                         "18446744073709551616",
                                         "5\r\nContent-Length: 7"};
  return request("POST " + kRoot + "%22EchoString%22 HTTP/1.1",
                 "Host: x\r\nContent-Length: " + std::string(pick(random, kLengths)) + "\r\n",
                 "[\"abc\"]");
}

std::string broken_chunks(Random& random) {
  static const char* const kBodies[] = {
      "zz\r\nabc\r\n0\r\n\r\n",        "3\r\nabc",
      "ffffffffffffffffff\r\nabc\r\n", "3;ext=\x01\r\nabc\r\n0\r\n\r\n",
      "-3\r\nabc\r\n0\r\n\r\n",        "3\r\nabcdef\r\n0\r\n\r\n",
      "0\r\nTrailer: \x7f\r\n\r\n"};
  return request("POST " + kRoot + "%22EchoString%22 HTTP/1.1",
                 "Host: x\r\nTransfer-Encoding: chunked\r\n", pick(random, kBodies));
}

std::string chunked_and_length(Random&) {
  // Content-Length 4 disagrees with the chunked body, so the server must choose one framing or
  // refuse.
  return request("POST " + kRoot + "%22EchoString%22 HTTP/1.1",
                 "Host: x\r\nContent-Length: 4\r\nTransfer-Encoding: chunked\r\n",
                 "7\r\n[\"abc\"]\r\n0\r\n\r\n");
}

std::string truncated_body(Random& random) {
  // Announces 100 to 100099 bytes but sends four, so the body never completes.
  return request(
      "POST " + kRoot + "%22EchoString%22 HTTP/1.1",
      "Host: x\r\nContent-Length: " + std::to_string(100 + below(random, 100000)) + "\r\n",
      "[\"ab");
}

std::string truncated_head(Random& random) {
  const std::string whole =
      request("GET " + kRoot + "EchoString/abc HTTP/1.1", "Host: x\r\nPragma: a\r\n");
  // Keeps 0 to size-1 bytes and never the whole request; e.g. a 60-byte request gives a prefix of
  // 0 to 59 bytes.
  return whole.substr(0, below(random, whole.size()));
}

std::string hostile_target(Random& random) {
  // Held as std::string because the entries are built from kRoot; this local static is initialized
  // on first call, after kRoot.
  static const std::string kTargets[] = {
      kRoot + "EchoString/a%00b",
      kRoot + "EchoString/%",
      kRoot + "EchoString/%G1%zz",
      kRoot + "EchoString/%C0%AF%E0%80%AF",
      kRoot + "EchoString/\x01\x02",
      kRoot + "RemoveArquivo/..%2F..%2F..%2Fetc",
      kRoot + "RemoveArquivo/%2Fetc%00%2FImagem_Mobile",
      kRoot + "RemoveArquivo/Imagem_Mobile%5C001%00%5C..%5C..%5CLOG",
      "/datasnap/rest/TServerMethods1/../../../../etc/passwd",
      "/datasnap/rest/",
      "/",
      "//////",
      "/datasnap/rest/TServerMethods1/" + std::string(5000, 'a'),
      kRoot + "RemoveArquivo/" + std::string(5000, 'b'),
      kRoot + "EchoString/" + std::string(12000, '%'),
      kRoot + "EchoString?SESSIONID=" + std::string(300, 'x'),
      kRoot + "EchoString/x?a=%00&&&===&" + std::string(200, '&'),
      "http://outro/datasnap/rest/TServerMethods1/EchoString/x",
      kRoot + "EchoString/\xff\xfe\xfd",
  };
  return request("GET " + pick(random, kTargets) + " HTTP/1.1");
}

std::string pipelined(Random& random) {
  const std::string good = request("GET " + kRoot + "EchoString/a HTTP/1.1");
  // A valid request, up to 199 random bytes, then the same request again.
  return good + random_bytes(random, 200) + good;
}

std::string http10_and_upgrade(Random& random) {
  static const char* const kHeaders[] = {
      "Connection: Upgrade\r\nUpgrade: websocket\r\n", "Connection: keep-alive, close, x\r\n",
      "Expect: 100-continue\r\nContent-Length: 7\r\n", "Connection: \r\n"};
  // About half use HTTP/1.0, each with one of the header sets.
  const char* version = random() % 2 ? "HTTP/1.0" : "HTTP/1.1";
  return request(std::string("POST ") + kRoot + "%22EchoString%22 " + version,
                 std::string("Host: x\r\n") + pick(random, kHeaders), "[\"abc\"]");
}

}  // namespace

std::string random_bytes(Random& random, std::size_t most) {
  // Length is 0 to most-1; each byte takes the low eight bits of its own draw.
  std::string bytes(below(random, most), '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

const std::vector<RequestKind>& malformed_request_kinds() {
  // Built once on first call; the fuzzer cycles through these by index, so their order sets the
  // rotation.
  static const std::vector<RequestKind> kKinds = {
      {"random bytes", garbage},
      {"broken request line", broken_request_line},
      {"unsupported method", unsupported_method},
      {"oversized header", oversized_header},
      {"too many headers", many_headers},
      {"broken header", broken_header},
      {"lying Content-Length", lying_length},
      {"broken chunks", broken_chunks},
      {"chunked and Content-Length", chunked_and_length},
      {"truncated body", truncated_body},
      {"truncated head", truncated_head},
      {"hostile target", hostile_target},
      {"pipelined with garbage", pipelined},
      {"HTTP/1.0, Upgrade, Expect", http10_and_upgrade},
  };
  return kKinds;
}

}  // namespace reliability
