/*
 * Stores each picture of an uploaded photo list as a file and records it in its owner's ERP table.
 * SincronizarFotos hands run_upload one callback that builds a PhotoWriter over the upload's
 * connection and feeds it each non-null TFotos, and a second callback that deletes the files the
 * shared PictureStore wrote. For each picture, write() splits the scanner code into a kind prefix
 * and a key. find_target() then picks the folder, sequence number and file name, and
 * store_picture() passes the bytes, a FileReference and the record() callback to the store.
 * Failures inside store_picture are logged and skipped; failures before it propagate to
 * run_upload.
 */
#include "services/files/files_methods.h"

#include <memory>
#include <string>

#include "db/connection.h"
#include "db/sequence.h"
#include "db/sql_values.h"
#include "remote/call_context.h"
#include "services/common/checa_parametro.h"
#include "services/common/error_kinds.h"
#include "services/common/pictures/image_root.h"
#include "services/common/pictures/name_part.h"
#include "services/common/pictures/picture_store.h"
#include "services/common/upload/upload_convention.h"
#include "services/files/photo_kind.h"
#include "services/files/supplier_lookup.h"
#include "transfer/ut_fotos.h"

namespace services::files {

namespace {

using pictures::is_safe_name_part;
using pictures::PictureStore;

// Where one picture goes, once its owner is known.
struct PhotoTarget {
  std::string folder;  // ERP form
  std::string file_name;
  std::string number;    // from the kind's sequence; "" for the operator's photo
  std::string supplier;  // supplier kinds only
};

// One SincronizarFotos call: the writing stage, picture by picture.
class PhotoWriter {
 public:
  // Holds references only, so the writer must not outlive the call context, the store or the
  // connection it was built with.
  PhotoWriter(remote::CallContext& context, PictureStore& store, db::Connection& connection)
      : context_(context), store_(store), connection_(connection) {}

  void write(const transfer::TFotos& foto) {
    // The first seven characters name the kind and the rest is the key: "ENTRADA123" gives
    // "ENTRADA" and "123". A code of seven characters or fewer leaves the key "".
    const std::string prefix = foto.FScanner.substr(0, 7);
    const std::string key = foto.FScanner.size() > 7 ? foto.FScanner.substr(7) : std::string();
    const PhotoKind* kind = find_photo_kind(prefix);
    // An unknown prefix skips the picture without a log line.
    if (kind == nullptr) return;
    // Operator photos are named after the operator code; every other kind is named after the key.
    const std::string& name_part = kind->owner == PhotoOwner::Operator ? foto.FCd_Operador : key;
    // Checked before any folder is made or sequence value drawn, so a refused name leaves nothing
    // behind.
    if (!is_safe_name_part(name_part)) {
      context_.log("ERRO - Tipo: " + std::string(kind->description) + " - " + key +
                   " |Erro: nome recusado, contém separador de pasta ou \"..\": " + name_part);
      return;
    }
    PhotoTarget target;
    // False only when a supplier kind finds no supplier; that picture is dropped without a log
    // line.
    if (!find_target(*kind, key, foto, target)) return;
    store_picture(*kind, key, foto, target);
  }

 private:
  std::string parameter(const char* key) { return Checa_Parametro(context_, key, false); }
  // A folder parameter pictures are filed under; an empty one fails the upload.
  std::string image_root(const char* key) {
    return pictures::require_image_root(key, parameter(key));
  }

  // Text "NREG - DS_DOCUMENTO" of the document the parameter CODIGO_DOCUMENTO_LGPD names, or ""
  // when no row matches. In that case the customer folder ends in key + "\\".
  std::string customer_document() {
    const db::ResultSet rows = connection_.query(
        "SELECT NREG||' - '||DS_DOCUMENTO DOCUMENTO FROM DOCUMENTO_CADASTRO_CLIENTE WHERE NREG = ?",
        {parameter("CODIGO_DOCUMENTO_LGPD")});
    return rows.empty() ? std::string() : rows.text(0, "DOCUMENTO");
  }

  // Folder, number and file name of a picture; false when it is to be skipped.
  bool find_target(const PhotoKind& kind, const std::string& key, const transfer::TFotos& foto,
                   PhotoTarget& target) {
    switch (kind.owner) {
      case PhotoOwner::Supplier: {
        // Looked up with the kind's prefix, so the same key can mean a stock entry, a bill or a
        // supplier code depending on the kind.
        target.supplier = find_supplier(connection_, kind.prefix, key);
        if (target.supplier.empty()) return false;
        const std::string documents = image_root("CAMINHO_DADOS_CLIENTE");
        // The documents root is made first; the supplier folder below it is made after the switch.
        store_.make_folder(documents);
        target.folder = documents + "Fornecedor\\" + target.supplier;
        break;
      }
      case PhotoOwner::Operator: target.folder = image_root("CAMINHO_FOTO_OPERADOR"); break;
      case PhotoOwner::Product: target.folder = image_root("CAMINHO_IMAGEM_PRODUTO"); break;
      case PhotoOwner::Customer:
        // The document text is queried again for every customer picture.
        target.folder = image_root("CAMINHO_DADOS_CLIENTE") + key + "\\" + customer_document();
        break;
    }
    store_.make_folder(target.folder);
    // The number is drawn before the file is written, so a picture that later fails still consumes
    // a sequence value.
    if (!kind.sequence.empty()) target.number = db::next_value(connection_, kind.sequence);
    target.file_name = photo_file_name(kind, target.number, key, foto.FCd_Operador);
    return true;
  }

  // Called by the store with the path it wrote, so each branch writes one row that points at the
  // stored file. The number is converted to an integer literal, or left "" for kinds without a
  // sequence.
  void record(const PhotoKind& kind, const std::string& key, const transfer::TFotos& foto,
              const PhotoTarget& target, const std::string& path) {
    const std::string number =
        target.number.empty() ? std::string() : db::integer_value(target.number);
    switch (kind.owner) {
      case PhotoOwner::Operator:
        // No row for the operator: nothing would ever refer to the file.
        if (connection_.execute("UPDATE OPERADOR SET FOTO = " + db::quoted(target.file_name) +
                                " WHERE CD_OPERADOR = " + db::quoted(foto.FCd_Operador)) == 0) {
          throw Refused("Operador " + foto.FCd_Operador + " não encontrado");
        }
        return;
      case PhotoOwner::Product:
        connection_.execute("INSERT INTO IMAGEM_PRODUTO (NREG, CD_PRODUTO, CD_IMAGEM) VALUES (" +
                            number + ", " + db::quoted(key) + ", " + db::quoted(path) + ")");
        return;
      case PhotoOwner::Customer:
        connection_.execute(
            "INSERT INTO DADOS_CADASTRAIS_CLIENTE (NREG, CD_CLIENTE, CAMINHO) VALUES (" + number +
            ", " + db::quoted(key) + ", " + db::quoted(path) + ")");
        return;
      case PhotoOwner::Supplier: {
        // The device's own file name is kept as the attachment name when given; otherwise the
        // generated one is used.
        const std::string& attachment =
            foto.FNome_Arquivo.empty() ? target.file_name : foto.FNome_Arquivo;
        connection_.execute(
            " INSERT INTO DADOS_CADASTRAIS_FORNECEDOR(CD_DADOS_CADASTRAIS_FORNECEDOR, "
            "CD_FORNECEDOR, TIPO, "
            "CHAVE, CAMINHO, TIPO_CADASTRO, DT_CADASTRO, CD_OPERADOR, NOME_ANEXO) VALUES (" +
            number + ", " + db::quoted(target.supplier) + ", " + db::quoted(kind.type_code) + ", " +
            db::quoted(record_key(kind, key)) + ", " + db::quoted(path) + ", " + " 'A', " +
            " SYSDATE, " + db::quoted(foto.FCd_Operador) + ", " + db::quoted(attachment) + ")");
        return;
      }
    }
  }

  // The row that refers to the picture once the upload commits (what the
  // start-up recovery asks the database after a crash).
  static pictures::FileReference reference(const PhotoKind& kind, const PhotoTarget& target) {
    const std::string path = PictureStore::erp_file_path(target.folder, target.file_name);
    switch (kind.owner) {
      case PhotoOwner::Operator: return {"OPERADOR", "FOTO", target.file_name};
      case PhotoOwner::Product: return {"IMAGEM_PRODUTO", "CD_IMAGEM", path};
      case PhotoOwner::Customer: return {"DADOS_CADASTRAIS_CLIENTE", "CAMINHO", path};
      // Supplier breaks out so that the return after the switch serves it.
      case PhotoOwner::Supplier: break;
    }
    return {"DADOS_CADASTRAIS_FORNECEDOR", "CAMINHO", path};
  }

  // Writes the file and its record; a failure here costs this picture only
  // (and takes its file back).
  void store_picture(const PhotoKind& kind, const std::string& key, const transfer::TFotos& foto,
                     const PhotoTarget& target) {
    // Built before the try so that both the success and the error log lines carry the kind, key
    // and path.
    const std::string where = std::string(kind.description) + " - " + key + " |Foto: " +
                              PictureStore::erp_file_path(target.folder, target.file_name);
    try {
      store_.store_recorded(
          target.folder, target.file_name, foto.FFoto, reference(kind, target),
          [&](const std::string& path) { record(kind, key, foto, target, path); });
      context_.log("Gravando Tipo: " + where);
    } catch (const std::exception& error) {
      // The exception is swallowed here, so the loop in SincronizarFotos goes on with the next
      // picture.
      context_.log("ERRO - Tipo: " + where + " |Erro: " + error.what());
    }
  }

  remote::CallContext& context_;
  PictureStore& store_;
  db::Connection& connection_;
};

}  // namespace

bool SincronizarFotos(remote::CallContext& context, const boost::json::value& JSONFotos) {
  static const upload::UploadTexts kTexts{"SincronizarFotos",
                                          "Criando variáveis para receber logísticas...",
                                          "Lista Fotos não associada!"};
  // Created outside both callbacks so that the cleanup callback deletes the files the writer
  // stored.
  PictureStore store(context);
  return upload::run_upload<transfer::TListaFotos>(
      context, JSONFotos, kTexts,
      [&](db::Connection& connection, const transfer::TListaFotos& fotos) {
        PhotoWriter writer(context, store, connection);
        for (const auto& foto : fotos.FListaFotos) {
          // Null entries in the list are skipped.
          if (foto) writer.write(*foto);
        }
        return std::string();
      },
      [&] { store.delete_written_files(); });
}

}  // namespace services::files
