#pragma once

#include <string>
#include <string_view>

namespace services {

// How a list download was asked for: `vTipo` "T" counts, "I" returns the rows
// numbered `vInicio` to `vFim` (1-based, both included), anything else
// (lower case "t" included) returns every row.
struct ListRequest {
  std::string vTipo;
  int vInicio = 0;
  int vFim = 0;
};

// The five arguments most lists are called with, by their wire names:
// `vData` (no list filters by it), the operator's code, then the request.
struct ListArguments {
  std::string vData;
  std::string vCd_Operador;
  std::string vTipo;
  int vInicio = 0;
  int vFim = 0;

  ListRequest request() const { return {vTipo, vInicio, vFim}; }
};

enum class ListMode { Count, Window, All };

// The mode `vTipo` selects; compared exactly and case-sensitively.
ListMode list_mode(std::string_view vTipo);

}  // namespace services
