#pragma once

#include <string>

#include "remote/call_context.h"
#include "services/common/row_view.h"

namespace services {

// The words a list method puts into its log lines:
//   "Preparando para receber " + count_words + ". Total: " + QTD   (count mode)
//   "Obtendo " + row_words + ": " + the row's name_column           (each row)
//   "Obtendo " + row_words                                           (no name_column)
//   entity + " - Processo Finalizado."  then closing_dashes          (end)
struct ListLog {
  std::string count_words;
  std::string row_words;
  std::string name_column;
  std::string entity;
  // The line after the closing text (a few lists close with a longer one).
  std::string closing_dashes = "----------------------------";
};

void log_count(remote::CallContext& context, const ListLog& words, const std::string& total);
void log_row(remote::CallContext& context, const ListLog& words, const RowView& row);
void log_closing(remote::CallContext& context, const ListLog& words);

}  // namespace services
