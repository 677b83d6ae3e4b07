/*
 * Builds the standard five-argument list, in the order the published list methods take their
 * parameters after the context.
 */
#include "services/common/list_methods.h"

namespace services {

std::vector<remote::Parameter> standard_list_arguments() {
  using remote::arg::int32;
  using remote::arg::text;
  return {text("vData"), text("vCd_Operador"), text("vTipo"), int32("vInicio"), int32("vFim")};
}

}  // namespace services
