#pragma once

#include <string>
#include <string_view>

namespace services::files {

// Whom a picture of SincronizarFotos belongs to, which decides its folder and
// its ERP record.
enum class PhotoOwner {
  Supplier,  // supplier folder, DADOS_CADASTRAIS_FORNECEDOR
  Operator,  // CAMINHO_FOTO_OPERADOR, OPERADOR.FOTO
  Product,   // CAMINHO_IMAGEM_PRODUTO, IMAGEM_PRODUTO
  Customer,  // customer document folder, DADOS_CADASTRAIS_CLIENTE
};

// One kind of picture, chosen by the first seven characters of FScanner.
struct PhotoKind {
  std::string_view prefix;
  PhotoOwner owner;
  std::string_view type_code;    // TIPO of the supplier record ("E", "ST", ...)
  std::string_view description;  // the kind's name in log lines ("Entrada", ...)
  std::string_view sequence;     // where the file's number comes from ("" for none)
};

// The kind for `prefix`, or nullptr when pictures with that prefix are skipped.
const PhotoKind* find_photo_kind(std::string_view prefix);

// The picture's file name: number + "_ENTRADA_" + key + ".jpg" and so on
// (for "SERVTER" every ";" of the key becomes "_"; "Foto_" + operator + ".jpg"
// for the operator; "LGPD_" + key + "_" + number + ".jpg" for consent forms).
std::string photo_file_name(const PhotoKind& kind, std::string_view number, std::string_view key,
                            std::string_view cd_operador);

// The key the supplier record keeps in CHAVE: the service code (the text
// before the first ";") for "SERVTER", the whole key otherwise.
std::string record_key(const PhotoKind& kind, std::string_view key);

}  // namespace services::files
