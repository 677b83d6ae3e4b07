#pragma once

#include <string>

namespace remote {

// A fresh session id: 128 bits from the kernel's cryptographic random source
// (getrandom(2), which draws from the same pool as /dev/urandom; read a block
// of ids at a time), written as 32
// lower-case hexadecimal digits. Throws std::system_error when the kernel
// cannot supply random bytes.
std::string new_session_id();

}  // namespace remote
