#pragma once

#include <functional>
#include <string>

#include "remote/call_context.h"
#include "services/common/closing_dashes.h"
#include "services/common/row_view.h"

namespace services {

// The progress line a list logs for one row, computed from the row.
using RowLine = std::function<std::string(const RowView& row)>;

// "Obtendo " + words + ": " + the row's `column`: the line most lists log.
RowLine obtaining(std::string words, std::string column);
// "Obtendo " + words, the same for every row.
RowLine obtaining(std::string words);

// The log lines of a list method:
//   "Preparando para receber " + count_words + ". Total: " + QTD   (count mode)
//   row_line(row)                                                   (each row)
//   entity + " - Processo Finalizado."  then closing_dashes         (end)
// A list whose row line is not the "Obtendo" form writes its own RowLine:
//   [](const RowView& row) { return row.text("LINHA") + " - Obtendo imagem: " + ...; }
struct ListLog {
  std::string count_words;
  RowLine row_line;
  std::string entity;
  std::string_view closing_dashes = kClosingDashes;
};

void log_count(remote::CallContext& context, const ListLog& words, const std::string& total);
void log_row(remote::CallContext& context, const ListLog& words, const RowView& row);
void log_closing(remote::CallContext& context, const ListLog& words);

}  // namespace services
