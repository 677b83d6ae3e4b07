#pragma once

#include <string_view>
#include <vector>

namespace services::utility {

// The characters (UTF-8 code points) of `text`, each as the bytes that encode
// it, in order. A byte that does not start a complete, valid sequence counts
// as one character of its own, so every byte of `text` belongs to exactly one
// entry. The views point into `text`.
std::vector<std::string_view> utf8_characters(std::string_view text);

}  // namespace services::utility
