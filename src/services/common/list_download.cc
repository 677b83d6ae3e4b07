/*
 * Runs a list request's generated statement, with the source's bound parameters, on the call's
 * connection.
 */
#include "services/common/list_download.h"

namespace services {

db::ResultSet open_list(remote::CallContext& context, const ListRequest& request,
                        const ListSource& source) {
  return context.connection().query(list_statement(request, source), source.params);
}

}  // namespace services
