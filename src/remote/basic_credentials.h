#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace remote {

struct HttpUser;

// The name and password of an "Authorization: Basic <base64 of name:password>"
// header; nothing when the header is absent, of another scheme or not valid
// Base64 holding a colon.
std::optional<HttpUser> basic_credentials(std::string_view authorization);

// Whether `offered` names one of `users` with its password. The passwords are
// compared in time that does not depend on where they differ.
bool known_user(const HttpUser& offered, const std::vector<HttpUser>& users);

}  // namespace remote
