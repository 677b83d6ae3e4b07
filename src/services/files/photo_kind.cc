/*
 * Maps the seven-character prefix of a picture to its kind and builds the names that kind uses:
 * the file name written to disk and the key kept in the supplier record. All kinds live in one
 * constant table, so find_photo_kind returns pointers that stay valid for the whole program. The
 * name functions branch on the kind's prefix and owner.
 */
#include "services/files/photo_kind.h"

#include <algorithm>
#include <array>

namespace services::files {

namespace {

constexpr std::string_view kSupplierSequence = "SEQ_DADOS_CAD_FORNECEDOR";
constexpr std::string_view kCustomerSequence = "SEQ_DADOS_CADASTRAIS_CLIENTE";

// "LGPDFOR", a supplier's consent form, is filed like the other supplier
// documents, the key being the supplier's code.
constexpr std::array<PhotoKind, 9> kKinds = {{
    {"ENTRADA", PhotoOwner::Supplier, "E", "Entrada", kSupplierSequence},
    {"COPAGAR", PhotoOwner::Supplier, "P", "C. Pagar", kSupplierSequence},
    {"FORNECE", PhotoOwner::Supplier, "F", "Fornecedor", kSupplierSequence},
    {"COLETA_", PhotoOwner::Supplier, "C", "Coleta", kSupplierSequence},
    {"SERVTER", PhotoOwner::Supplier, "ST", "Serviço de terceiro", kSupplierSequence},
    {"LGPDFOR", PhotoOwner::Supplier, "LG", "LGPD", kSupplierSequence},
    {"OPERADO", PhotoOwner::Operator, "O", "Operador", ""},
    {"PRODUTO", PhotoOwner::Product, "PR", "Produto", kSupplierSequence},
    {"LGPDCLI", PhotoOwner::Customer, "LC", "LGPD - Cliente", kCustomerSequence},
}};

// Only the supplier and product kinds reach here, because photo_file_name returns earlier for the
// operator and both LGPD kinds; FORNECE and COLETA_ share "_FORNECEDOR_".
std::string file_word(std::string_view prefix) {
  if (prefix == "ENTRADA") return "_ENTRADA_";
  if (prefix == "COPAGAR") return "_PAGAR_";
  if (prefix == "SERVTER") return "_SERVTER_";
  if (prefix == "PRODUTO") return "_Produto_";
  return "_FORNECEDOR_";  // FORNECE, COLETA_
}

}  // namespace

const PhotoKind* find_photo_kind(std::string_view prefix) {
  const auto found = std::find_if(kKinds.begin(), kKinds.end(),
                                  [&](const PhotoKind& kind) { return kind.prefix == prefix; });
  // Only an exact match counts, so a prefix not in the table, or one of another length, gives
  // nullptr.
  return found == kKinds.end() ? nullptr : &*found;
}

std::string photo_file_name(const PhotoKind& kind, std::string_view number, std::string_view key,
                            std::string_view cd_operador) {
  // For example cd_operador "12" gives "Foto_12.jpg"; number and key are ignored, so each operator
  // has one file name.
  if (kind.owner == PhotoOwner::Operator) return "Foto_" + std::string(cd_operador) + ".jpg";
  if (kind.prefix == "LGPDCLI" || kind.prefix == "LGPDFOR") {
    // For example key "55" and number "7" give "LGPD_55_7.jpg".
    return "LGPD_" + std::string(key) + "_" + std::string(number) + ".jpg";
  }
  std::string name_key(key);
  // For example number "3" and key "10;20" give "3_SERVTER_10_20.jpg".
  if (kind.prefix == "SERVTER") std::replace(name_key.begin(), name_key.end(), ';', '_');
  return std::string(number) + file_word(kind.prefix) + name_key + ".jpg";
}

std::string record_key(const PhotoKind& kind, std::string_view key) {
  if (kind.prefix != "SERVTER") return std::string(key);
  // For key "10;20" this keeps "10"; without a ";" find gives npos and substr keeps the whole key.
  return std::string(key.substr(0, key.find(';')));
}

}  // namespace services::files
