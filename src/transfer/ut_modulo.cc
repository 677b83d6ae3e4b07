/*
 * Gives the module list its JSON form through the shared to_json writer.
 */
#include "transfer/ut_modulo.h"

#include "transfer/envelope_writer.h"

namespace transfer {

boost::json::value ModuloToJSON(const TListaModulo* lista) { return to_json(lista); }

}  // namespace transfer
