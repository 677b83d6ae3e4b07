#pragma once

#include <random>
#include <string>
#include <vector>

namespace reliability {

using Random = std::mt19937_64;

// One kind of request no well-behaved client sends, and how to make one.
struct RequestKind {
  const char* name;
  std::string (*make)(Random& random);
};

// The malformed-HTTP kinds: garbage, broken request lines, methods the server
// does not serve, oversized and broken headers, lying or broken body framing,
// hostile targets (NUL, control characters, bad percent escapes, 5,000
// characters, parent steps), pipelined and truncated requests.
const std::vector<RequestKind>& malformed_request_kinds();

// Random bytes of a length below `most`, NUL and CR LF included.
std::string random_bytes(Random& random, std::size_t most);

}  // namespace reliability
