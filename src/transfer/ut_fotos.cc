/*
 * Holds the single instantiation of from_json for the picture list.
 */
#include "transfer/ut_fotos.h"

#include "transfer/envelope_reader.h"

namespace transfer {

template std::unique_ptr<TListaFotos> from_json<TListaFotos>(const boost::json::value& json);

}  // namespace transfer
