/*
 * Reads one ERP parameter either from the single-row table PARAMETROS (one column per parameter)
 * or from the key-value table PARAMETRO. Checa_Parametro chooses the reader, and each reader may
 * also append a display row describing what it read.
 */
#include "services/common/checa_parametro.h"

#include "db/connection.h"
#include "db/sql_values.h"

namespace services {
namespace {

std::string parametro_antigo(remote::CallContext& context, const std::string& parametro,
                             std::vector<ParametroTela>* tela) {
  // SELECT * brings every column, so has_column can test any parameter name without building the
  // column into the SQL.
  db::ResultSet rows = context.connection().query("SELECT * FROM PARAMETROS");
  if (!rows.has_column(parametro)) {
    context.log("O parâmetro " + parametro + " não existe!");
    return {};
  }
  // An existing column on an empty table still yields "" and still appends a display row.
  std::string valor = rows.empty() ? std::string() : rows.text(0, parametro);
  // Nothing is appended when the column is missing, because the function has already returned.
  if (tela != nullptr) tela->push_back({"Antigo", parametro, parametro, valor});
  return valor;
}

std::string parametro_novo(remote::CallContext& context, const std::string& parametro,
                           std::vector<ParametroTela>* tela) {
  db::ResultSet rows =
      context.connection().query("SELECT * FROM PARAMETRO WHERE CHAVE = " + db::quoted(parametro));
  // An unknown key returns "" without a display row.
  if (rows.empty()) {
    // The operator's message box becomes one log line: its line break is a blank.
    context.log("Parâmetro não encontrado : \"" + parametro + "\"");
    return {};
  }
  const std::string& valor_longo = rows.text(0, "VALOR_LONGO");
  // For example, VALOR_LONGO "" and VALOR "10" give "10", while any non-empty VALOR_LONGO wins
  // over VALOR.
  std::string valor = valor_longo.empty() ? rows.text(0, "VALOR") : valor_longo;
  if (tela != nullptr) tela->push_back({"Novo", parametro, rows.text(0, "DS_PARAMETRO"), valor});
  return valor;
}

}  // namespace

std::string Checa_Parametro(remote::CallContext& context, const std::string& Parametro,
                            bool Par_Antigo, std::vector<ParametroTela>* vCDSParametroTela) {
  return Par_Antigo ? parametro_antigo(context, Parametro, vCDSParametroTela)
                    : parametro_novo(context, Parametro, vCDSParametroTela);
}

}  // namespace services
