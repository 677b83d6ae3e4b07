#pragma once

// Reading a marshalled tree back, declared for code that must not see the
// JSON library (an upload method names only its list class). The definition
// and its rules are in envelope_reader.h; each upload unit instantiates it for
// its list holder in its own source:
//
//   ut_fotos.h:   extern template std::unique_ptr<TListaFotos> from_json<TListaFotos>(const
//   boost::json::value&); ut_fotos.cc:  template std::unique_ptr<TListaFotos>
//   from_json<TListaFotos>(const boost::json::value&);

#include <memory>

#include <boost/json/fwd.hpp>

#include "transfer/transfer_class.h"

namespace transfer {

// The tree `json` describes, rooted in a T; null for JSON null. Throws
// ConversionError. The caller owns the result.
template <TransferClass T>
std::unique_ptr<T> from_json(const boost::json::value& json);

}  // namespace transfer
