#pragma once

namespace remote {

class MethodRegistry;

// Publishes the session module's own methods, in the class's order: the two
// event handlers FDConnectionAfterConnect and DSServerModuleCreate (listed,
// not callable remotely), FormataFone, EchoString, ReverseString, MudaSQL,
// ProximoCodigo and P_Gera_Log.
//
// ProximoCodigo inserts the sequence name into its statement as it stands, so
// the name must be a plain database identifier; anything else is refused with
// an error reply before the database is reached.
void register_utility_methods(MethodRegistry& registry);

}  // namespace remote
