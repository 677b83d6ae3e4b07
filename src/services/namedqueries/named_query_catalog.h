#pragma once

// The keys of RetornaSelect and the statement each stands for.

#include <string>
#include <string_view>
#include <vector>

#include "services/namedqueries/named_query_request.h"

namespace services::namedqueries {

struct NamedQueryKey {
  std::string_view name;
  KeyStatement statement;
};

// The nineteen keys in the order they are tested.
const std::vector<NamedQueryKey>& named_query_keys();

// The statement a call runs: the statement of the first key equal to vTipo
// (exactly: case and blanks count), or nothing for an unknown key, followed by
// vWhere verbatim with no separator. `request` has had the "NULL" rule
// applied. Throws what the key's statement throws.
std::string retorna_select_statement(const NamedQueryRequest& request,
                                     const StatementContext& context);

}  // namespace services::namedqueries
