#pragma once

#include <string>

#include "db/procedure_call.h"

namespace services::sales {

// The text of an ERP procedure's output at `position`, counted from 0 in the
// procedure's declared order (the count the order calls are written in); ""
// for NULL. Read by position, not by name: the positions are what the ERP's
// procedures promise, their argument names are their own.
inline std::string output_text(const db::ProcedureResult& result, int position) {
  return result.at(position + 1).value_or("");
}

}  // namespace services::sales
