/*
 * Gives the basic-data list its JSON form through the shared to_json writer.
 */
#include "transfer/ut_dados_basico.h"

#include "transfer/envelope_writer.h"

namespace transfer {

boost::json::value DadosBasicoToJSON(const TListaDadosBasico* lista) { return to_json(lista); }

}  // namespace transfer
