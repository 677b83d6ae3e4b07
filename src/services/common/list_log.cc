/*
 * Formats the progress, count and closing log lines of list downloads and writes each one through
 * the call context's log.
 */
#include "services/common/list_log.h"

#include <utility>

namespace services {

RowLine obtaining(std::string words, std::string column) {
  // The "Obtendo ...: " prefix is built once, when the RowLine is made; each call only appends the
  // row's column text.
  return [words = "Obtendo " + std::move(words) + ": ",
          column = std::move(column)](const RowView& row) { return words + row.text(column); };
}

RowLine obtaining(std::string words) {
  return [line = "Obtendo " + std::move(words)](const RowView&) { return line; };
}

void log_count(remote::CallContext& context, const ListLog& words, const std::string& total) {
  context.log("Preparando para receber " + words.count_words + ". Total: " + total);
}

void log_row(remote::CallContext& context, const ListLog& words, const RowView& row) {
  context.log(words.row_line(row));
}

void log_closing(remote::CallContext& context, const ListLog& words) {
  // The end of a list always writes two lines: the finished line, then the dashes separator.
  context.log(words.entity + " - Processo Finalizado.");
  context.log(std::string(words.closing_dashes));
}

}  // namespace services
