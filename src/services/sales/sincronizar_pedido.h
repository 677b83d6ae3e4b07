#pragma once

#include <cstdint>

#include <boost/json/fwd.hpp>

namespace remote {
class CallContext;
}

namespace services::sales {

// SincronizarPedido: writes the documents of a marshalled TListaPedido into
// the ERP, all in one transaction: for each document the header (a new one
// through PCK_GESTAO_WEB.P_GERA_PEDIDO, an existing one by updating its
// payment terms or, for a quotation sent with FStatus "E", its status, with a
// notice to the mobile users), its product and service items, the surcharge
// grid, the taxes, the recalculated totals, the due dates and, when asked, the
// closing. vCodigoRetorno is set to the document's code (64 bits).
//
// Follows the upload convention (services/common/upload): JSON that does not
// convert logs "SincronizarPedido - Erro:..." and throws
// remote::OperationAborted; JSON null logs "Lista Pedido não associada!" and
// returns false. True only when everything was committed. The call is rolled
// back and answers False, with vCodigoRetorno 0, when any statement fails,
// when a device number is not a decimal, when a document's kind is none of
// "C", "V", "S", "O", or when the ERP refuses the header of any document of
// the call ("Erro ao gerar <name>: <text>"): one refused document keeps the
// whole call from being written. An item or service the ERP refuses is
// logged ("Erro ao inserir produto : ..." / "Erro ao inserir serviço : ...")
// and left out; the document is written without it.
//
// A document sent again after a lost reply, without the code the first reply
// carried, is created a second time: nothing identifies a resent document.
bool SincronizarPedido(remote::CallContext& context, const boost::json::value& JSONPedido,
                       std::int64_t& vCodigoRetorno);

}  // namespace services::sales
