/*
 * Gives the parameter list its JSON form through the shared to_json writer.
 */
#include "transfer/ut_parametro.h"

#include "transfer/envelope_writer.h"

namespace transfer {

boost::json::value ParametroToJSON(const TListaParametro* lista) { return to_json(lista); }

}  // namespace transfer
