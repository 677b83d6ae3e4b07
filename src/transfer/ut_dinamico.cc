/*
 * Gives the dynamic-field list its JSON form through the shared to_json writer.
 */
#include "transfer/ut_dinamico.h"

#include "transfer/envelope_writer.h"

namespace transfer {

boost::json::value DinamicoToJSON(const TListaDinamico* lista) { return to_json(lista); }

}  // namespace transfer
