/*
 * Reads an "Authorization: Basic" header and checks the result against the configured users.
 * basic_credentials trims the header and splits the scheme at the first space. It matches the
 * scheme without regard to case, Base64-decodes the rest and splits name from password at the
 * first colon. known_user compares SHA-256 digests with CRYPTO_memcmp across every user.
 */
#include "remote/basic_credentials.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>

#include "remote/access_options.h"
#include "text/ascii_text.h"

namespace remote {

namespace {

constexpr std::string_view kScheme = "basic";

std::optional<std::string> decoded_base64(std::string_view text) {
  // Only padded Base64 whose length is a multiple of 4 is accepted, and an empty text is refused.
  // The buffer holds 3 bytes for each 4 characters.
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::string bytes(text.size() / 4 * 3, '\0');
  const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                     reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size()));
  if (length < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as decoded zero bytes.
  std::size_t size = static_cast<std::size_t>(length);
  // One byte is dropped for each trailing '='. For example, "YTo=" decodes to 3 bytes and keeps 2,
  // "a:", while "YTpi" keeps all 3, "a:b".
  for (std::size_t pad = text.size(); pad > 0 && text[pad - 1] == '=' && size > 0; --pad) --size;
  bytes.resize(size);
  return bytes;
}

std::array<unsigned char, SHA256_DIGEST_LENGTH> digest(std::string_view text) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> value{};
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), value.data());
  return value;
}

// Equal texts, compared through their digests so that neither the length nor
// the first differing byte shows in the time taken.
bool same_secret(std::string_view a, std::string_view b) {
  const auto first = digest(a);
  const auto second = digest(b);
  return CRYPTO_memcmp(first.data(), second.data(), first.size()) == 0;
}

}  // namespace

std::optional<HttpUser> basic_credentials(std::string_view authorization) {
  authorization = text::trimmed(authorization);
  const std::size_t space = authorization.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  // The scheme is lowercased first, so "BASIC" and "Basic" both match.
  if (text::lower_case(authorization.substr(0, space)) != kScheme) return std::nullopt;
  const std::optional<std::string> pair =
      decoded_base64(text::trimmed(authorization.substr(space + 1)));
  if (!pair) return std::nullopt;
  const std::size_t colon = pair->find(':');
  // The split is at the first colon, so a password may contain colons but a name cannot: "ana:x:y"
  // gives name ana and password x:y.
  if (colon == std::string::npos) return std::nullopt;
  return HttpUser{pair->substr(0, colon), pair->substr(colon + 1)};
}

bool known_user(const HttpUser& offered, const std::vector<HttpUser>& users) {
  bool known = false;
  for (const HttpUser& user : users) {
    // Every user is compared, so the time does not tell which name exists.
    const bool same =
        same_secret(user.name, offered.name) & same_secret(user.password, offered.password);
    known = known || same;
  }
  return known;
}

}  // namespace remote
