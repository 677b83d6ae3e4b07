/*
 * Gives the service list its JSON form through the shared to_json writer.
 */
#include "transfer/ut_servico.h"

#include "transfer/envelope_writer.h"

namespace transfer {

boost::json::value ServicoToJSON(const TListaServico* lista) { return to_json(lista); }

}  // namespace transfer
