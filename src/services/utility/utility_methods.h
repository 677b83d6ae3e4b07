#pragma once

// The session module's own methods, which belong to no domain: FormataFone,
// EchoString, ReverseString, MudaSQL, ProximoCodigo and P_Gera_Log, and the two
// event handlers the class publishes.

#include <string>

namespace remote {
class CallContext;
class MethodRegistry;
}  // namespace remote

namespace services::utility {

// Publishes, in the class's order: the event handlers FDConnectionAfterConnect
// and DSServerModuleCreate (listed, not callable remotely), FormataFone,
// EchoString, ReverseString, MudaSQL, ProximoCodigo and P_Gera_Log. The
// methods that neither block nor touch the database run on the network thread.
void register_utility_methods(remote::MethodRegistry& registry);

// ProximoCodigo: the next value of the database sequence `vSequence`, as text.
// The name enters the statement as it stands, so it must be a plain database
// identifier; anything else is refused (db::InvalidSqlValue) before the
// database is reached. An unknown sequence is the database's error.
std::string ProximoCodigo(remote::CallContext& context, const std::string& vSequence);

}  // namespace services::utility
