#include "services/common/list_download.h"

#include "services/common/list_statement.h"

namespace services {

db::ResultSet open_list(remote::CallContext& context, const ListRequest& request,
                        std::string_view inner_statement, std::string_view key_column) {
  return context.connection().query(list_statement(request, inner_statement, key_column));
}

}  // namespace services
