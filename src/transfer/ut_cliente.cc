/*
 * Marshals a customer list into a JSON envelope through the generic value writer.
 */
#include "transfer/ut_cliente.h"

#include "transfer/envelope_writer.h"

namespace transfer {

boost::json::value ClienteToJSON(const TListaCliente* lista) { return to_json(lista); }

}  // namespace transfer
