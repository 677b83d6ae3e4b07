/*
 * Gives the operator list its JSON form through the shared to_json writer.
 */
#include "transfer/ut_operador.h"

#include "transfer/envelope_writer.h"

namespace transfer {

boost::json::value OperadorToJSON(const TListaOperador* lista) { return to_json(lista); }

}  // namespace transfer
