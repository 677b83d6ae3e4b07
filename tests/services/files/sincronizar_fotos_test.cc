/*
 * Exercises SincronizarFotos, which takes a JSON list of TFotos, files each picture under a folder
 * chosen by its scanner prefix, writes the matching row, logs each step and answers True or False.
 * Pictures are built with the fixture's foto and json_of. Results are read back from rows whose
 * path holds tag_, from files_written under the temporary root, and from the context's log lines.
 * A picture that cannot be decoded, is too large, has an unsafe name part, fails its INSERT or
 * names an unknown operator is logged with "ERRO - Tipo: ", and the upload still commits. A
 * missing image root or any other failing statement rolls back, deletes the files already written
 * and returns False.
 */
#include "services/files/files_methods.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "metrics/server_metrics.h"
#include "remote/operation_aborted.h"
#include "sample_pictures.h"
#include "support/failure_points.h"
#include "support/photo_upload_fixture.h"

namespace {

using services::files::SincronizarFotos;

class SincronizarFotosTest : public test_support::PhotoUploadFixture {
 protected:
  // One sample JPEG shared by the tests; its size also sets the picture limit in the limit test.
  const std::string picture_ = test_support::sample_jpeg();

  bool upload(std::vector<std::unique_ptr<transfer::TFotos>> fotos) {
    // Serialises the list with json_of and passes it with the fixture's context, as one call of
    // the method.
    return SincronizarFotos(context_, json_of(std::move(fotos)));
  }
  // True when any log line so far starts with `start`; the lines go on with paths that vary, so
  // tests match on prefixes.
  bool logged_line_starting(const std::string& start) const {
    return std::any_of(context_.lines().begin(), context_.lines().end(),
                       [&](const std::string& line) { return line.starts_with(start); });
  }
  db::ResultSet supplier_records(const std::string& tipo) {
    // Only rows whose CAMINHO holds tag_ are counted, so rows of other data do not interfere;
    // NUMERO is the record key that the stored file name contains.
    return db_.query(
        "SELECT CD_DADOS_CADASTRAIS_FORNECEDOR NUMERO, CD_FORNECEDOR, CHAVE, CAMINHO, "
        "TIPO_CADASTRO, CD_OPERADOR, "
        "NOME_ANEXO, DT_CADASTRO FROM DADOS_CADASTRAIS_FORNECEDOR WHERE INSTR(CAMINHO, ?) > 0 AND "
        "TIPO = ?",
        {tag_, tipo});
  }
};

// One supplier document per prefix: its owner, its name and the record's key.
struct SupplierCase {
  // What foto puts in the picture as its scanned code: a prefix followed by a key.
  const char* scanner;
  // The TIPO value that supplier_records selects the case's row by.
  const char* tipo;
  // Expected CD_FORNECEDOR, which is also the subfolder under dados\Fornecedor; for ENTRADA,
  // COPAGAR and COLETA it is not in the scanned code.
  const char* supplier;
  const char* name_before_number;  // "" when the name starts with the number
  const char* name_after_number;
  // Expected CHAVE of the row: the key part of the scanned code, or for SERVTER its part before
  // the semicolon.
  const char* chave;
  const char* nome_arquivo;  // sent by the device; "" lets the file name stand in
};

// Five cases put the record number first in the name, and LGPDFOR puts it between LGPD_346_ and
// .jpg. If the SERVTER row gets NUMERO 17, its file is 17_SERVTER_12_345.jpg in
// dados\Fornecedor\345.
const SupplierCase kSupplierCases[] = {
    {"ENTRADA5001", "E", "345", "", "_ENTRADA_5001.jpg", "5001", "Nota fiscal 5001"},
    {"COPAGAR7001", "P", "345", "", "_PAGAR_7001.jpg", "7001", ""},
    {"FORNECE345", "F", "345", "", "_FORNECEDOR_345.jpg", "345", ""},
    {"COLETA_8001", "C", "346", "", "_FORNECEDOR_8001.jpg", "8001", ""},
    {"SERVTER12;345", "ST", "345", "", "_SERVTER_12_345.jpg", "12", ""},
    {"LGPDFOR346", "LG", "346", "LGPD_346_", ".jpg", "346", ""},
};

TEST_F(SincronizarFotosTest, EverySupplierPrefixStoresItsFileInTheSupplierFolderWithItsRecord) {
  std::vector<std::unique_ptr<transfer::TFotos>> fotos;
  for (const SupplierCase& c : kSupplierCases)
    fotos.push_back(foto(c.scanner, picture_, c.nome_arquivo));
  // All six go in one upload, so each prefix must be routed on its own within a single call.
  ASSERT_TRUE(upload(std::move(fotos)));

  for (const SupplierCase& c : kSupplierCases) {
    SCOPED_TRACE(c.scanner);
    const db::ResultSet records = supplier_records(c.tipo);
    ASSERT_EQ(records.size(), 1u) << ::testing::PrintToString(context_.lines());
    const std::string number = records.text(0, "NUMERO");
    // The number is known only from the row, so the expected name is built from it; for LGPDFOR
    // with NUMERO 9 this gives LGPD_346_9.jpg.
    const std::string file_name = c.name_before_number + number + c.name_after_number;
    // erp_root_ is the ERP-side path that rows store; the file itself is read under root_ with the
    // same subfolders.
    const std::string folder = erp_root_ + "dados\\Fornecedor\\" + c.supplier;
    EXPECT_EQ(records.text(0, "CAMINHO"), folder + "\\" + file_name);
    EXPECT_EQ(records.text(0, "CD_FORNECEDOR"), c.supplier);
    EXPECT_EQ(records.text(0, "CHAVE"), c.chave);
    EXPECT_EQ(records.text(0, "TIPO_CADASTRO"), "A");
    EXPECT_EQ(records.text(0, "CD_OPERADOR"), "9901");
    EXPECT_FALSE(records.text(0, "DT_CADASTRO").empty());
    // NOME_ANEXO is the device's nome_arquivo when one was sent, otherwise the stored file name.
    EXPECT_EQ(records.text(0, "NOME_ANEXO"),
              *c.nome_arquivo ? std::string(c.nome_arquivo) : file_name);
    EXPECT_EQ(
        test_support::read_file(root_.path() / "dados" / "Fornecedor" / c.supplier / file_name),
        picture_);
  }
  EXPECT_EQ(context_.lines().front(), "Criando variáveis para receber logísticas...");
  // The ST key appears in the log as sent, semicolon included.
  EXPECT_TRUE(logged_line_starting("Gravando Tipo: Serviço de terceiro - 12;345 |Foto: " +
                                   erp_root_ + "dados\\Fornecedor\\345\\"));
  EXPECT_EQ(context_.lines().back(), "----------------------------");
  EXPECT_EQ(context_.lines()[context_.lines().size() - 2], "Processo Finalizado.");
}

TEST_F(SincronizarFotosTest, OperatorProductAndCustomerPicturesGoToTheirFoldersAndRecords) {
  std::vector<std::unique_ptr<transfer::TFotos>> fotos;
  fotos.push_back(foto("OPERADO", picture_));
  fotos.push_back(foto("PRODUTO990001", picture_));
  fotos.push_back(foto("LGPDCLI4242", picture_));
  ASSERT_TRUE(upload(std::move(fotos)));

  // OPERADO carries no code of its own: the operator comes from the picture's FCd_Operador, here
  // 9901, as the tests that change that field show.
  EXPECT_EQ(db_.query("SELECT FOTO FROM OPERADOR WHERE CD_OPERADOR = 9901").text(0, "FOTO"),
            "Foto_9901.jpg");
  EXPECT_EQ(test_support::read_file(root_.path() / "operadores" / "Foto_9901.jpg"), picture_);

  const db::ResultSet product = db_.query(
      "SELECT NREG, CD_PRODUTO, CD_IMAGEM, AO_EXCLUIDA, TAMANHO_IMG, AO_MOBILE FROM IMAGEM_PRODUTO "
      "WHERE INSTR(CD_IMAGEM, ?) > 0",
      {tag_});
  ASSERT_EQ(product.size(), 1u);
  // Product files are named NREG_Produto_code.jpg, so the expected name is built from the row read
  // back.
  const std::string product_file = product.text(0, "NREG") + "_Produto_990001.jpg";
  EXPECT_EQ(product.text(0, "CD_PRODUTO"), "990001");
  EXPECT_EQ(product.text(0, "CD_IMAGEM"), erp_root_ + "produtos\\" + product_file);
  // Three one-letter columns compared in one string.
  EXPECT_EQ(product.text(0, "AO_EXCLUIDA") + product.text(0, "TAMANHO_IMG") +
                product.text(0, "AO_MOBILE"),
            "NNS");
  EXPECT_EQ(test_support::read_file(root_.path() / "produtos" / product_file), picture_);

  const db::ResultSet customer = db_.query(
      "SELECT NREG, CD_CLIENTE, CAMINHO FROM DADOS_CADASTRAIS_CLIENTE WHERE INSTR(CAMINHO, ?) > 0",
      {tag_});
  ASSERT_EQ(customer.size(), 1u);
  // Customer consent files put the client code before the row's NREG: for NREG 3 the file is
  // LGPD_4242_3.jpg.
  const std::string customer_file = "LGPD_4242_" + customer.text(0, "NREG") + ".jpg";
  EXPECT_EQ(customer.text(0, "CD_CLIENTE"), "4242");
  EXPECT_EQ(customer.text(0, "CAMINHO"),
            erp_root_ + "dados\\4242\\1 - Termo de consentimento LGPD\\" + customer_file);
  EXPECT_EQ(test_support::read_file(root_.path() / "dados" / "4242" /
                                    "1 - Termo de consentimento LGPD" / customer_file),
            picture_);
}

TEST_F(SincronizarFotosTest, PicturesWithoutOwnerOrWithUnknownPrefixAreSkippedSilently) {
  std::vector<std::unique_ptr<transfer::TFotos>> fotos;
  fotos.push_back(foto("ENTRADA5002", picture_));    // entry without supplier
  fotos.push_back(foto("ENTRADA999999", picture_));  // no such entry
  fotos.push_back(foto("SERVTER12;346", picture_));  // 346 does not provide service 12
  fotos.push_back(foto("QUALQUER1", picture_));
  fotos.push_back(foto("", picture_));
  ASSERT_TRUE(upload(std::move(fotos)));
  // Skipped pictures, unlike refused ones, leave no ERRO line: the log holds only its opening and
  // closing lines.
  EXPECT_TRUE(files_written().empty());
  EXPECT_EQ(supplier_records("E").size(), 0u);
  EXPECT_EQ(context_.lines(),
            (std::vector<std::string>{"Criando variáveis para receber logísticas...",
                                      "Processo Finalizado.", "----------------------------"}));
}

TEST_F(SincronizarFotosTest, UndecodablePictureIsLoggedAndTheOthersAreStoredAndCommitted) {
  std::vector<std::unique_ptr<transfer::TFotos>> fotos;
  fotos.push_back(foto("FORNECE345", picture_));
  // Replaces the picture after foto built it, so only decoding fails for this one.
  fotos.back()->FFoto = "isto não é base64!";
  fotos.push_back(foto("PRODUTO990001", picture_));
  ASSERT_TRUE(upload(std::move(fotos)));

  // The failure line names the type, the key and the folder the file would have gone to.
  EXPECT_TRUE(logged_line_starting("ERRO - Tipo: Fornecedor - 345 |Foto: " + erp_root_ +
                                   "dados\\Fornecedor\\345\\"));
  EXPECT_EQ(supplier_records("F").size(), 0u);
  EXPECT_EQ(
      db_.query("SELECT NREG FROM IMAGEM_PRODUTO WHERE INSTR(CD_IMAGEM, ?) > 0", {tag_}).size(), 1u)
      << "committed";
  // Only the product's file; the supplier's was never written.
  EXPECT_EQ(files_written().size(), 1u);
}

TEST_F(SincronizarFotosTest, FailureAfterFilesWereWrittenDeletesThemRollsBackAndReturnsFalse) {
  // The operator's folder cannot be created: a file stands where it should be.
  test_support::write_file(root_.path() / "bloqueio", "x");
  // The operator folder would lie under a plain file, so creating it fails; OPERADO is last, after
  // two pictures were already written.
  set_parameter("CAMINHO_FOTO_OPERADOR", erp_root_ + "bloqueio\\fotos");
  std::vector<std::unique_ptr<transfer::TFotos>> fotos;
  fotos.push_back(foto("PRODUTO990001", picture_));
  fotos.push_back(foto("ENTRADA5001", picture_));
  fotos.push_back(foto("OPERADO", picture_));
  EXPECT_FALSE(upload(std::move(fotos)));

  // Only the blocking file remains: both pictures written before the failure were deleted.
  EXPECT_EQ(files_written(), std::vector<std::string>{"bloqueio"})
      << "the pictures written are gone";
  EXPECT_EQ(
      db_.query("SELECT NREG FROM IMAGEM_PRODUTO WHERE INSTR(CD_IMAGEM, ?) > 0", {tag_}).size(),
      0u);
  EXPECT_EQ(supplier_records("E").size(), 0u) << "rolled back";
  const auto& lines = context_.lines();
  ASSERT_GE(lines.size(), 4u);
  // The last four lines: one deletion per written file, then the error, then the separator.
  EXPECT_TRUE(lines[lines.size() - 4].starts_with("Deletando arquivo : " + erp_root_))
      << lines[lines.size() - 4];
  EXPECT_TRUE(lines[lines.size() - 3].starts_with("Deletando arquivo : " + erp_root_))
      << lines[lines.size() - 3];
  EXPECT_TRUE(lines[lines.size() - 2].starts_with("Erro: ")) << lines[lines.size() - 2];
  EXPECT_EQ(lines.back(), "----------------------------");
}

TEST_F(SincronizarFotosTest, NamePartsWithSeparatorsOrParentStepsAreRefusedAndNothingIsWritten) {
  std::vector<std::unique_ptr<transfer::TFotos>> fotos;
  // Each name part tries to leave its folder: backslash parent steps, a forward slash, a bare
  // "..", and below an operator code with parent steps.
  fotos.push_back(foto("PRODUTO..\\..\\fora", picture_));
  fotos.push_back(foto("PRODUTO1/2", picture_));
  fotos.push_back(foto("LGPDCLI..", picture_));
  fotos.push_back(foto("OPERADO", picture_));
  fotos.back()->FCd_Operador = "../../fora";
  ASSERT_TRUE(upload(std::move(fotos)));

  EXPECT_TRUE(files_written().empty());
  // The folder one level above root_, where "..\..\fora" under it could have landed.
  EXPECT_FALSE(std::filesystem::exists(root_.path().parent_path() / "fora"));
  EXPECT_EQ(
      db_.query("SELECT NREG FROM IMAGEM_PRODUTO WHERE INSTR(CD_IMAGEM, ?) > 0", {tag_}).size(),
      0u);
  const auto refusals =
      std::count_if(context_.lines().begin(), context_.lines().end(),
                    [](const std::string& line) { return line.starts_with("ERRO - Tipo: "); });
  // One refusal line per picture, four in all: none of them is skipped silently.
  EXPECT_EQ(refusals, 4);
}

// An image root left empty or missing in PARAMETRO fails the whole upload:
// nothing may be filed under the disk's root or the working folder.
TEST_F(SincronizarFotosTest, MissingOrEmptyImageRootFailsTheUploadAndWritesNothingAnywhere) {
  struct RootCase {
    const char* parameter;
    const char* scanner;
    bool missing;  // no row at all; otherwise an empty value
  };
  // An empty and a missing product root, an empty operator root and a missing customer root.
  // ENTRADA5001 is in each upload, so its supplier record must not survive the failure.
  const RootCase kCases[] = {
      {"CAMINHO_IMAGEM_PRODUTO", "PRODUTO990001", false},
      {"CAMINHO_IMAGEM_PRODUTO", "PRODUTO990001", true},
      {"CAMINHO_FOTO_OPERADOR", "OPERADO", false},
      {"CAMINHO_DADOS_CLIENTE", "LGPDCLI4242", true},
  };
  for (const RootCase& c : kCases) {
    SCOPED_TRACE(std::string(c.parameter) + (c.missing ? " missing" : " empty"));
    set_parameter(c.parameter, "");
    // The row is emptied first, then deleted when the case wants it missing.
    if (c.missing) db_.execute("DELETE FROM PARAMETRO WHERE CHAVE = ?", {std::string(c.parameter)});
    // Entry counts before the upload; equal counts afterwards show nothing was created at the disk
    // root or in the working folder.
    const auto before_root = std::distance(std::filesystem::directory_iterator("/"), {});
    const auto before_here = std::distance(std::filesystem::directory_iterator("."), {});
    context_.clear_lines();
    std::vector<std::unique_ptr<transfer::TFotos>> fotos;
    fotos.push_back(foto("ENTRADA5001", picture_));
    fotos.push_back(foto(c.scanner, picture_));
    EXPECT_FALSE(upload(std::move(fotos)));

    EXPECT_TRUE(files_written().empty()) << ::testing::PrintToString(files_written());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("/"), {}), before_root);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), before_here);
    EXPECT_EQ(supplier_records("E").size(), 0u) << "rolled back";
    const auto& lines = context_.lines();
    ASSERT_GE(lines.size(), 2u);
    // rfind from position 0 is a starts-with test; the error line must also name the parameter
    // that was empty or missing.
    EXPECT_EQ(lines[lines.size() - 2].rfind("Erro: ", 0), 0u) << lines[lines.size() - 2];
    EXPECT_NE(lines[lines.size() - 2].find(c.parameter), std::string::npos)
        << lines[lines.size() - 2];
    // Restores a usable root so the next case fails only on its own parameter.
    set_parameter(c.parameter, erp_root_ + "raiz");
  }
}

TEST_F(SincronizarFotosTest, PictureAboveTheSizeLimitIsRefusedAloneAndTheSmallOnesAreStored) {
  const std::string thirty_megabytes(30 * 1024 * 1024, 'x');
  std::vector<std::unique_ptr<transfer::TFotos>> fotos;
  fotos.push_back(foto("FORNECE345", picture_));
  fotos.push_back(foto("PRODUTO990001", thirty_megabytes));
  fotos.push_back(foto("OPERADO", picture_));
  // The size failure costs only its own picture: FORNECE345 and OPERADO are stored, which gives
  // two files.
  ASSERT_TRUE(upload(std::move(fotos))) << "the upload still answers True";

  EXPECT_TRUE(
      logged_line_starting("ERRO - Tipo: Produto - 990001 |Foto: " + erp_root_ + "produtos\\"));
  EXPECT_TRUE(std::any_of(context_.lines().begin(), context_.lines().end(),
                          [](const std::string& line) {
                            return line.find("acima do limite de 20971520 bytes") !=
                                   std::string::npos;
                          }))
      << ::testing::PrintToString(context_.lines());
  EXPECT_EQ(
      db_.query("SELECT NREG FROM IMAGEM_PRODUTO WHERE INSTR(CD_IMAGEM, ?) > 0", {tag_}).size(),
      0u);
  EXPECT_EQ(supplier_records("F").size(), 1u);
  EXPECT_EQ(files_written().size(), 2u) << ::testing::PrintToString(files_written());
}

TEST_F(SincronizarFotosTest, TheSizeLimitCountsDecodedBytesAndAPictureAtTheLimitPasses) {
  // The limit equals the sample's decoded size: FORNECE345, exactly at it, is stored, and
  // PRODUTO990001, one byte over, is refused.
  context_.mutable_options().picture_limit = picture_.size();
  std::vector<std::unique_ptr<transfer::TFotos>> fotos;
  fotos.push_back(foto("FORNECE345", picture_));
  fotos.push_back(foto("PRODUTO990001", picture_ + "x"));
  ASSERT_TRUE(upload(std::move(fotos)));
  EXPECT_EQ(supplier_records("F").size(), 1u) << "exactly at the limit";
  EXPECT_EQ(
      db_.query("SELECT NREG FROM IMAGEM_PRODUTO WHERE INSTR(CD_IMAGEM, ?) > 0", {tag_}).size(), 0u)
      << "one byte above";
  EXPECT_TRUE(logged_line_starting("ERRO - Tipo: Produto - 990001 |Foto: "));
}

TEST_F(SincronizarFotosTest, PictureWhoseRecordFailsHasItsFileDeletedAtOnce) {
  // The counters are process-wide, so the test compares increases, not absolute values.
  const metrics::ServerMetrics& counted = metrics::server_metrics();
  const std::uint64_t stored_before = counted.pictures_stored.value();
  const std::uint64_t refused_before = counted.pictures_refused.value();
  std::vector<std::unique_ptr<transfer::TFotos>> fotos;
  fotos.push_back(foto("PRODUTOabc", picture_));  // CD_PRODUTO is a number
  fotos.push_back(foto("FORNECE345", picture_));
  ASSERT_TRUE(upload(std::move(fotos)));
  EXPECT_EQ(counted.pictures_stored.value() - stored_before, 1u);
  EXPECT_EQ(counted.pictures_refused.value() - refused_before, 1u) << "its file was taken back";

  EXPECT_TRUE(logged_line_starting("ERRO - Tipo: Produto - abc |Foto: "));
  EXPECT_TRUE(logged_line_starting("Deletando arquivo : " + erp_root_));
  EXPECT_EQ(supplier_records("F").size(), 1u);
  const std::vector<std::string> files = files_written();
  ASSERT_EQ(files.size(), 1u) << ::testing::PrintToString(files);
  // The only file left is the supplier's; the product's was written and then deleted when its
  // INSERT failed.
  EXPECT_TRUE(files[0].starts_with("dados/Fornecedor/345/")) << files[0];
}

// An operator photo is recorded by an UPDATE: one that finds no operator
// takes its file back; one whose row already names the file (the same photo
// sent again) keeps it.
TEST_F(SincronizarFotosTest, OperatorPhotoOfAnUnknownOperatorLeavesNoFileAndAResentOneStays) {
  std::vector<std::unique_ptr<transfer::TFotos>> unknown;
  unknown.push_back(foto("OPERADO", picture_));
  unknown.back()->FCd_Operador = "9909";  // no such operator
  ASSERT_TRUE(upload(std::move(unknown)));
  EXPECT_TRUE(logged_line_starting("ERRO - Tipo: "));
  EXPECT_TRUE(files_written().empty()) << ::testing::PrintToString(files_written());

  // The second round is the resend: both rounds write the same name, so a file lost on the resend
  // would show in the read below.
  for (int round = 0; round < 2; ++round) {
    std::vector<std::unique_ptr<transfer::TFotos>> fotos;
    fotos.push_back(foto("OPERADO", picture_));
    ASSERT_TRUE(upload(std::move(fotos)));
  }
  EXPECT_EQ(db_.query("SELECT FOTO FROM OPERADOR WHERE CD_OPERADOR = 9901").text(0, "FOTO"),
            "Foto_9901.jpg");
  EXPECT_EQ(test_support::read_file(root_.path() / "operadores" / "Foto_9901.jpg"), picture_);
}

TEST_F(SincronizarFotosTest, JsonNullReturnsFalseAndUnconvertibleJsonAborts) {
  // A JSON null is answered with False and one log line, without throwing.
  EXPECT_FALSE(SincronizarFotos(context_, boost::json::value(nullptr)));
  EXPECT_EQ(context_.lines().back(), "Lista Fotos não associada!");

  context_.clear_lines();
  // An object whose class does not convert to the expected list: the call logs two lines and then
  // throws.
  const auto wrong_class = boost::json::parse(R"({"type":"utFotos.TFotos","id":1,"fields":{}})");
  EXPECT_THROW(SincronizarFotos(context_, wrong_class), remote::OperationAborted);
  ASSERT_EQ(context_.lines().size(), 2u);
  EXPECT_TRUE(context_.lines()[1].starts_with("SincronizarFotos - Erro:")) << context_.lines()[1];
  EXPECT_TRUE(files_written().empty());
}

// Failing each database operation of an upload in turn. A record's own INSERT
// costs only its picture (logged "ERRO - Tipo: ", file deleted, upload committed);
// any other statement or the commit costs the whole upload: no record, no
// file, False.
TEST_F(SincronizarFotosTest, FailingAtEachStatementInTurnLeavesNothingOrOnlyThatPicture) {
  // Rebuilt for each run, because the list of unique_ptr is moved into json_of.
  const auto fotos_json = [this] {
    std::vector<std::unique_ptr<transfer::TFotos>> fotos;
    fotos.push_back(foto("ENTRADA5001", picture_));
    fotos.push_back(foto("PRODUTO990001", picture_));
    fotos.push_back(foto("LGPDCLI4242", picture_));
    return json_of(std::move(fotos));
  };
  // Rows of this test in the three tables the upload writes; the three pictures give one each, so
  // 3 when nothing fails.
  const auto records = [this] {
    return db_.query("SELECT CAMINHO FROM DADOS_CADASTRAIS_FORNECEDOR WHERE INSTR(CAMINHO, ?) > 0",
                     {tag_})
               .size() +
           db_.query("SELECT CAMINHO FROM DADOS_CADASTRAIS_CLIENTE WHERE INSTR(CAMINHO, ?) > 0",
                     {tag_})
               .size() +
           db_.query("SELECT CD_IMAGEM FROM IMAGEM_PRODUTO WHERE INSTR(CD_IMAGEM, ?) > 0", {tag_})
               .size();
  };
  // Runs the upload once for each database operation, failing that one. It takes a context
  // factory, the run, a function of the result, a reset between runs and the check for each point.
  test_support::for_each_failure_point<bool>(
      [this] {
        auto context = std::make_unique<test_support::FakeCallContext>();
        // A new context per run keeps each run's log separate, while its options copy the
        // fixture's paths and limits.
        context->mutable_options() = context_.options();
        return context;
      },
      [&](test_support::FakeCallContext& context) {
        return SincronizarFotos(context, fotos_json());
      },
      [](const bool& result) { return result; },
      [this] {
        // Between runs the rows and the whole temporary root are removed, and the root is created
        // again empty.
        remove_records();
        std::filesystem::remove_all(root_.path());
        std::filesystem::create_directories(root_.path());
      },
      [&](const test_support::FailurePoint& point, const bool& result,
          test_support::FakeCallContext& context) {
        const std::string failure = "Falha provocada: " + point.statement;
        // A failed INSERT costs one record: two of three records and their two files remain, and
        // that picture's log line ends with the injected failure.
        if (point.statement.find("INSERT INTO ") != std::string::npos) {
          EXPECT_TRUE(result);
          EXPECT_EQ(records(), 2u);
          EXPECT_EQ(files_written().size(), 2u) << "the picture's file is deleted with its record";
          EXPECT_TRUE(std::any_of(
              context.lines().begin(), context.lines().end(), [&](const std::string& line) {
                return line.starts_with("ERRO - Tipo: ") && line.ends_with(" |Erro: " + failure);
              }));
        } else {
          // Any other statement loses everything: no rows, no files, and the last-but-one line
          // carries the error.
          EXPECT_FALSE(result);
          EXPECT_EQ(records(), 0u);
          std::vector<std::string> folders_only = files_written();
          EXPECT_TRUE(folders_only.empty()) << ::testing::PrintToString(folders_only);
          EXPECT_EQ(context.lines().at(context.lines().size() - 2), "Erro: " + failure);
        }
      });
}

}  // namespace
