#include "transfer/ut_fotos.h"

#include "transfer/envelope_reader.h"

namespace transfer {

std::unique_ptr<TListaFotos> JSONToFotos(const boost::json::value& json) {
  return from_json<TListaFotos>(json);
}

}  // namespace transfer
