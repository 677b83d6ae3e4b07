#pragma once

#include <boost/json/fwd.hpp>

namespace remote {
class CallContext;
}

namespace services::files {

// SincronizarFotos: stores the pictures of a marshalled TListaFotos as files
// under the folders the ERP parameters name and records each one in the ERP
// table of its owner (supplier documents, the operator's photo, product
// pictures, customer documents), all in one transaction.
//
// Follows the upload convention (services/common/upload): a JSON value that
// does not convert logs "SincronizarFotos - Erro:..." and throws
// remote::OperationAborted; JSON null logs "Lista Fotos não associada!" and
// returns false. A picture whose decoding, file or record fails is logged with
// "ERRO - Tipo: " and skipped; any other failure deletes the files written so
// far, rolls back and returns false. A device-supplied name part (key,
// operator) holding "/", "\" or ".." is refused for that picture: nothing is
// written for it.
bool SincronizarFotos(remote::CallContext& context, const boost::json::value& JSONFotos);

}  // namespace services::files
