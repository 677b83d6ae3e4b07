#pragma once

#include <cstdint>
#include <string>

#include "remote/method_values.h"

namespace remote {
class CallContext;
}

namespace services::sales {

// GerarPDF: the quotation `vCodigo` as a PDF document. The file is written as
// "Operador_" + vOperador + "_Cotacao.pdf" in the "Relatorio" folder of the
// program folder (created when missing; an older file of that name is
// replaced); the result is the bytes this call wrote and `Size` their count.
// `vTipoPedido` and `vTipoRelatorio` are accepted and not used.
//
// A code that matches no quotation still gives a document, with empty header
// fields and no rows. Two calls for the same operator at once each get their
// own document; the file ends up holding one of them, whole.
//
// Errors reach the caller: PathRefused when `vOperador` could lead out
// of the folder (nothing is written), db::InvalidSqlValue when `vCodigo` is
// not an integer, db::DatabaseError, std::filesystem::filesystem_error,
// std::runtime_error from the PDF writer.
remote::Stream GerarPDF(remote::CallContext& context, const std::string& vTipoPedido, const std::string& vCodigo,
                        const std::string& vTipoRelatorio, const std::string& vOperador, std::int64_t& Size);

}  // namespace services::sales
