#pragma once

#include <functional>
#include <string>

namespace db {
class Dialect;
}

namespace services::namedqueries {

// The six texts a device sends to RetornaSelect.
struct NamedQueryRequest {
  std::string vTipo;               // the key that selects the statement
  std::string vWhere;              // appended verbatim to the statement
  std::string vOperador;           // the calling operator, where a key needs it
  std::string vOutrasInformacoes;  // free values whose meaning depends on the key
  std::string vOutrasInformacoes2;
  std::string vOutrasInformacoes3;
};

// The "NULL" rule: each of vWhere, vOperador and the three free values that is
// exactly "NULL" becomes empty. vTipo keeps its text ("NULL" is then an
// unknown key).
NamedQueryRequest with_null_rule(NamedQueryRequest request);

// What building a key's statement may consult besides the request.
struct StatementContext {
  // The SQL text that differs between Oracle and the stand-in.
  const db::Dialect& dialect;
  // The value of an ERP parameter as Checa_Parametro reads it, "" when
  // missing. Called only for the parameters the key's variant depends on.
  std::function<std::string(const std::string& key)> parametro;
};

// Builds the statement of one key. Values from the request enter quoted
// (db::quoted) unless the key's description says otherwise.
using KeyStatement = std::string (*)(const NamedQueryRequest&, const StatementContext&);

}  // namespace services::namedqueries
