#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "remote/call_context.h"

namespace services::sales {

// The memory of the documents (orders) the last order-history download of a
// session sent, which the list of items still to deliver reads afterwards. It
// lives in the session's slot (sent_documents() below), so it lasts as long as
// its session and is never shared.
//
// Not thread-safe: it belongs to one session, whose calls run one at a time.
class SentDocuments {
 public:
  struct Document {
    std::string tipo;  // the kind text the history sent ("Orçamento", ...)
    std::string codigo;
    std::string sequencia;  // "0" for kinds without sequences
    std::string cd_cliente;
  };

  void clear() { documents_.clear(); }

  // Adds `document` unless one of the same kind, code and sequence is kept
  // already (a document listed twice, once per invoiced delivery, is kept
  // once; a budget listed with two sequences is kept twice).
  void remember(Document document) {
    const bool known =
        std::any_of(documents_.begin(), documents_.end(), [&document](const Document& kept) {
          return kept.tipo == document.tipo && kept.codigo == document.codigo &&
                 kept.sequencia == document.sequencia;
        });
    if (!known) documents_.push_back(std::move(document));
  }

  // In the order they were first remembered.
  const std::vector<Document>& documents() const { return documents_; }

 private:
  std::vector<Document> documents_;
};

// The session's memory, empty until its first order-history download.
inline SentDocuments& sent_documents(remote::CallContext& context) {
  return context.session_slot<SentDocuments>();
}

}  // namespace services::sales
