#include "services/common/list_log.h"

namespace services {

void log_count(remote::CallContext& context, const ListLog& words, const std::string& total) {
  context.log("Preparando para receber " + words.count_words + ". Total: " + total);
}

void log_row(remote::CallContext& context, const ListLog& words, const RowView& row) {
  if (words.name_column.empty()) {
    context.log("Obtendo " + words.row_words);
  } else {
    context.log("Obtendo " + words.row_words + ": " + row.text(words.name_column));
  }
}

void log_closing(remote::CallContext& context, const ListLog& words) {
  context.log(words.entity + " - Processo Finalizado.");
  context.log(words.closing_dashes);
}

}  // namespace services
