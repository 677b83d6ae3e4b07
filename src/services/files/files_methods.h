#pragma once

// Photos and files: the attachment upload and the published method that
// empties a scratch folder.

#include <string>

#include <boost/json/fwd.hpp>

namespace remote {
class CallContext;
class MethodRegistry;
}  // namespace remote

namespace services::files {

// Publishes RemoveArquivo (vCaminho: text, no result) and SincronizarFotos
// (JSONFotos: JSON value, Boolean result). Call once at start-up.
void register_files_methods(remote::MethodRegistry& registry);

// RemoveArquivo: deletes every file directly inside the folder `vCaminho`
// (sub-folders stay; a Windows-form path is accepted and translated like a
// database path; a relative one is taken under the program folder). The folder
// must be one of the server's scratch folders or lie inside one; otherwise
// services::PathRefused is thrown and nothing is deleted.
void RemoveArquivo(remote::CallContext& context, const std::string& vCaminho);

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
