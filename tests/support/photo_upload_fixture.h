/*
 * Sets up a photo-upload test whose files and rows can be told apart from those of any other run.
 * The constructor builds a tag from the clock, maps the ERP root "\\SERVIDOR\<tag>\" onto a
 * temporary folder and points the path parameters below that root. It also makes sure the owner
 * rows the pictures are filed under exist. Tests build upload bodies with foto and json_of, then
 * check results through local and files_written. The destructor deletes the rows carrying the tag
 * and restores every parameter it changed.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json/value.hpp>

#include "db/connection.h"
#include "services/common/pictures/base64.h"
#include "services/common/pictures/path_mapping.h"
#include "support/fake_call_context.h"
#include "support/standin.h"
#include "support/temporary_folder.h"
#include "transfer/envelope_writer.h"
#include "transfer/ut_fotos.h"

namespace test_support {

// A picture upload against the stand-in with folders of its own: the ERP
// parameters point to "\\SERVIDOR\<tag>\...", which the path mapping sends to
// a temporary folder. The parameters are put back and the records this
// test wrote (found by the tag in their paths) removed afterwards.
class PhotoUploadFixture : public ::testing::Test {
 protected:
  PhotoUploadFixture() {
    // The tag is "t" plus the tick count modulo 1000000000, so at most nine digits. remove_records
    // finds this run's rows by searching for the tag inside their paths.
    tag_ = "t" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000000);
    erp_root_ = "\\\\SERVIDOR\\" + tag_ + "\\";
    // The mapping's target ends in "/" so that the rest of an ERP path is appended below the
    // temporary folder. root_ is declared before context_, so the folder exists by the time this
    // line runs.
    context_.mutable_options().path_mappings = {{erp_root_, root_.path().string() + "/"}};
    context_.mutable_options().program_folder = root_.path() / "programa";
    // Each set_parameter call records the key's earlier value in saved_parameters_, which the
    // destructor uses to restore it.
    set_parameter("CAMINHO_DADOS_CLIENTE", erp_root_ + "dados\\");
    set_parameter("CAMINHO_FOTO_OPERADOR", erp_root_ + "operadores");
    set_parameter("CAMINHO_IMAGEM_PRODUTO", erp_root_ + "produtos");
    set_parameter("CODIGO_DOCUMENTO_LGPD", "1");
    ensure_owners();
  }

  // The destructor body runs before the members are destroyed, so db_ is still open here and root_
  // is removed only afterwards.
  ~PhotoUploadFixture() override {
    remove_records();
    // Operator 9901 is the row that ensure_owners inserts and that foto puts into every picture.
    db_.execute("DELETE FROM OPERADOR WHERE CD_OPERADOR = 9901");
    // Keys are restored in reverse order. If a key was set twice, its first saved entry, which
    // holds the value from before the fixture, is written last and so wins.
    for (auto it = saved_parameters_.rbegin(); it != saved_parameters_.rend(); ++it) {
      db_.execute("DELETE FROM PARAMETRO WHERE CHAVE = ?", {it->first});
      // A key that had no row before the test is only deleted, so it ends up absent again.
      if (it->second)
        db_.execute("INSERT INTO PARAMETRO (CHAVE, VALOR) VALUES (?, ?)", {it->first, *it->second});
    }
  }

  // The records this test's uploads wrote, found by the tag in their paths.
  void remove_records() {
    // INSTR(...) > 0 matches any CAMINHO that contains the tag anywhere, whichever parameter
    // folder the file went to.
    for (const char* table : {"DADOS_CADASTRAIS_FORNECEDOR", "DADOS_CADASTRAIS_CLIENTE"}) {
      db_.execute(std::string("DELETE FROM ") + table + " WHERE INSTR(CAMINHO, ?) > 0", {tag_});
    }
    // Product images are matched on CD_IMAGEM rather than a CAMINHO column.
    db_.execute("DELETE FROM IMAGEM_PRODUTO WHERE INSTR(CD_IMAGEM, ?) > 0", {tag_});
  }

  void set_parameter(const std::string& key, const std::string& value) {
    // An empty result means the key had no row, which is saved as nullopt. Otherwise the VALOR of
    // the first row is saved.
    const db::ResultSet old = db_.query("SELECT VALOR FROM PARAMETRO WHERE CHAVE = ?", {key});
    saved_parameters_.emplace_back(
        key, old.empty() ? std::nullopt : std::optional<std::string>(old.text(0, "VALOR")));
    // Deleting before inserting makes the write work whether or not the key already had a row.
    db_.execute("DELETE FROM PARAMETRO WHERE CHAVE = ?", {key});
    db_.execute("INSERT INTO PARAMETRO (CHAVE, VALOR) VALUES (?, ?)", {key, value});
  }

  // The owners the pictures below are filed under (the demo rows; put back
  // when a test database lacks them).
  void ensure_owners() {
    // INSERT IGNORE leaves rows that already exist untouched. The two link tables use NOT EXISTS
    // instead: FORNECEDOR_COLETA checks only CD_COLETA 8001, so an existing link to another
    // supplier is kept, while FORNECEDOR_SERV_TERCEIRO checks the pair 12/345. Entry 5002 is
    // seeded with no supplier.
    for (const char* sql : {
             "INSERT IGNORE INTO FORNECEDOR (CD_FORNECEDOR) VALUES (345), (346)",
             "INSERT IGNORE INTO ENTRADA_ESTOQUE (NR_ENTRADA, CD_FORNECEDOR) VALUES (5001, 345), "
             "(5002, NULL)",
             "INSERT IGNORE INTO CONTAS_PAGAR (NR_CONTA, CD_FORNECEDOR) VALUES (7001, 345)",
             "INSERT IGNORE INTO COLETA (CD_COLETA) VALUES (8001)",
             "INSERT INTO FORNECEDOR_COLETA (CD_COLETA, CD_FORNECEDOR) SELECT 8001, 346 FROM DUAL "
             "WHERE NOT EXISTS "
             "(SELECT 1 FROM FORNECEDOR_COLETA WHERE CD_COLETA = 8001)",
             "INSERT IGNORE INTO SERVICO_TERCEIRO (CD_SERVICO_TER) VALUES (12)",
             "INSERT INTO FORNECEDOR_SERV_TERCEIRO (CD_SERVICO_TER, CD_FORNECEDOR) SELECT 12, 345 "
             "FROM DUAL WHERE NOT "
             "EXISTS (SELECT 1 FROM FORNECEDOR_SERV_TERCEIRO WHERE CD_SERVICO_TER = 12 AND "
             "CD_FORNECEDOR = 345)",
             "INSERT IGNORE INTO DOCUMENTO_CADASTRO_CLIENTE (NREG, DS_DOCUMENTO) VALUES (1, 'Termo "
             "de consentimento LGPD')",
             "INSERT IGNORE INTO OPERADOR (CD_OPERADOR) VALUES (9901)",
         }) {
      db_.execute(sql);
    }
  }

  // Builds one picture record with operator 9901 and a fixed date. The raw bytes are
  // base64-encoded into FFoto, and nome_arquivo defaults to "".
  static std::unique_ptr<transfer::TFotos> foto(const std::string& scanner,
                                                const std::string& bytes,
                                                const std::string& nome_arquivo = "") {
    auto foto = std::make_unique<transfer::TFotos>();
    foto->FScanner = scanner;
    foto->FCd_Operador = "9901";
    foto->FDt_Foto = "01/02/2024 10:00:00";
    foto->FNome_Arquivo = nome_arquivo;
    foto->FFoto = services::pictures::encode_base64(bytes);
    return foto;
  }

  // The list takes ownership of the pictures and is serialised into the JSON envelope that an
  // upload call receives.
  static boost::json::value json_of(std::vector<std::unique_ptr<transfer::TFotos>> fotos) {
    transfer::TListaFotos lista;
    lista.FListaFotos = std::move(fotos);
    return transfer::to_json(&lista);
  }

  // Translates an ERP path through the context options set in the constructor, so a path under
  // erp_root_ resolves into the temporary folder.
  std::filesystem::path local(const std::string& erp_path) const {
    return services::pictures::local_path(erp_path, context_.options());
  }

  // Every file under the temporary folder, relative to it.
  std::vector<std::string> files_written() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_.path())) {
      if (entry.is_regular_file())
        found.push_back(std::filesystem::relative(entry.path(), root_.path()).string());
    }
    // Sorting makes the result independent of the order in which the directory is walked, so tests
    // can compare it against a fixed list.
    std::sort(found.begin(), found.end());
    return found;
  }

  TemporaryFolder root_;
  FakeCallContext context_;
  // Each fixture opens its own connection from standin_settings when it is constructed.
  db::Connection db_{standin_settings()};
  std::string tag_;
  std::string erp_root_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_parameters_;
};

}  // namespace test_support
