#pragma once

#include <optional>
#include <string>
#include <vector>

namespace db {

// A statement or procedure parameter in text form; std::nullopt is SQL NULL.
using Param = std::optional<std::string>;
using Params = std::vector<Param>;

}  // namespace db
