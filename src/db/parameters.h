#pragma once

#include <vector>

#include "db/value.h"

namespace db {

// A statement or procedure parameter: a text (empty is NULL), a number, a date
// or NULL; see value.h. Texts, std::nullopt and std::optional<std::string>
// convert implicitly, so {"2", std::nullopt} is a parameter list.
using Param = Value;
using Params = std::vector<Value>;

}  // namespace db
