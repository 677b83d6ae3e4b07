#include "services/common/pictures/base64.h"

#include <algorithm>
#include <boost/archive/iterators/base64_from_binary.hpp>
#include <boost/archive/iterators/binary_from_base64.hpp>
#include <boost/archive/iterators/dataflow_exception.hpp>
#include <boost/archive/iterators/transform_width.hpp>

// Boost.Serialization's dataflow iterators do the alphabet work (and reject a
// character outside it); they know nothing of padding, so the padding rules of
// RFC 4648 are handled here.

namespace services::pictures {

namespace {

namespace it = boost::archive::iterators;
using DecodingIterator =
    it::transform_width<it::binary_from_base64<std::string::const_iterator>, 8, 6>;
using EncodingIterator =
    it::base64_from_binary<it::transform_width<std::string_view::const_iterator, 6, 8>>;

std::string without_blanks(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (c != '\r' && c != '\n' && c != ' ' && c != '\t') compact.push_back(c);
  }
  return compact;
}

// Number of "=" at the end; throws when padding is malformed or misplaced.
std::size_t padding_of(const std::string& compact) {
  if (compact.size() % 4 != 0) throw InvalidBase64("Texto Base64 com tamanho inválido");
  const std::size_t first_pad = compact.find('=');
  if (first_pad == std::string::npos) return 0;
  const std::size_t padding = compact.size() - first_pad;
  if (padding > 2 || compact.find_first_not_of('=', first_pad) != std::string::npos) {
    throw InvalidBase64("Texto Base64 com preenchimento inválido");
  }
  return padding;
}

}  // namespace

std::string decode_base64(std::string_view text) {
  std::string compact = without_blanks(text);
  const std::size_t padding = padding_of(compact);
  // Each "=" stands for six zero bits; 'A' is the alphabet's zero.
  std::replace(compact.end() - static_cast<std::ptrdiff_t>(padding), compact.end(), '=', 'A');
  try {
    std::string bytes(DecodingIterator(compact.cbegin()), DecodingIterator(compact.cend()));
    bytes.resize(bytes.size() - padding);
    return bytes;
  } catch (const it::dataflow_exception&) {
    throw InvalidBase64("Caractere inválido no texto Base64");
  }
}

std::string encode_base64(std::string_view bytes) {
  std::string text(EncodingIterator(bytes.cbegin()), EncodingIterator(bytes.cend()));
  text.append((4 - text.size() % 4) % 4, '=');
  return text;
}

}  // namespace services::pictures
