#include "services/utility/utility_methods.h"

#include "db/sequence.h"
#include "db/sql_values.h"
#include "remote/call_context.h"

namespace services::utility {

std::string ProximoCodigo(remote::CallContext& context, const std::string& vSequence) {
  // Checked before the connection is leased: a refused name never reaches the database.
  const std::string sequence = db::identifier(vSequence);
  return db::next_value(context.connection(), sequence);
}

}  // namespace services::utility
