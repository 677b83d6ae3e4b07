#pragma once

#include <string>
#include <vector>

#include "remote/call_context.h"

namespace services {

// One row of the display table Checa_Parametro fills on request.
struct ParametroTela {
  std::string PARAMETRO;  // "Antigo" (table PARAMETROS) or "Novo" (table PARAMETRO)
  std::string CHAVE;
  std::string DS_PARAMETRO;
  std::string VALOR;
};

// The value of the ERP parameter `Parametro` as text, "" when it is not set.
//   Par_Antigo true:  the column named `Parametro` of the first row of the
//                     single-row table PARAMETROS.
//   Par_Antigo false: the row of PARAMETRO whose CHAVE is exactly `Parametro`:
//                     its VALOR_LONGO when not empty, else its VALOR.
// A missing parameter is no error: the result is "" and the operator is told
// through a log line ("O parâmetro X não existe!" / "Parâmetro não encontrado :
// "X""). When `vCDSParametroTela` is given, one row describing what was read is
// appended to it. Database errors (db::DatabaseError) reach the caller.
std::string Checa_Parametro(remote::CallContext& context, const std::string& Parametro,
                            bool Par_Antigo,
                            std::vector<ParametroTela>* vCDSParametroTela = nullptr);

}  // namespace services
