/*
 * Holds the single instantiation of from_json for the order list.
 */
#include "transfer/ut_pedido.h"

#include "transfer/envelope_reader.h"

namespace transfer {

template std::unique_ptr<TListaPedido> from_json<TListaPedido>(const boost::json::value& json);

}  // namespace transfer
