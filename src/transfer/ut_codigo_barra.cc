/*
 * Gives the barcode list its JSON form through the shared to_json writer.
 */
#include "transfer/ut_codigo_barra.h"

#include "transfer/envelope_writer.h"

namespace transfer {

boost::json::value Codigo_BarraToJSON(const TListaCodigo_Barra* lista) { return to_json(lista); }

}  // namespace transfer
