#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "report/picture.h"

namespace services::sales {

// The company's stored logo as a picture for the document: PNG or JPEG bytes
// are decoded; no bytes give no logo; anything else (another format, a damaged
// or oversized file) gives no logo and one line through `log` saying why. A
// logo never stops the document.
std::optional<report::Picture> company_logo(std::string_view bytes,
                                            const std::function<void(const std::string&)>& log);

}  // namespace services::sales
