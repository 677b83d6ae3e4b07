/*
 * Tests of the catalogue lists sent to mobile devices: products, groups and product pictures for
 * operator 9902. The fixture writes picture files under the fixture's `img` folder, then inserts
 * rows that name them by the ERP-style path from `erp_picture`, paired with DELETE statements for
 * the same codes. Tests call `GetListaProduto`, `GetListaGrupo_Produto` and
 * `GetListaImagem_Produto` directly or through a `MethodRegistry`. They check the returned
 * transfer objects, the lines logged in `context_` and the scratch folder the picture list fills.
 * In these calls, mode "T" asks for a single count row, and "I" with two bounds asks for a window
 * of the rows.
 */
#include <gtest/gtest.h>

#include <map>

#include <boost/json/value.hpp>

#include "remote/method_registry.h"
#include "sample_pictures.h"
#include "services/catalog/catalog_methods.h"
#include "services/common/pictures/base64.h"
#include "services/common/pictures/jpeg_codec.h"
#include "services/files/files_methods.h"
#include "support/photo_upload_fixture.h"
#include "support/published_call.h"
#include "support/seeded_rows.h"

namespace {

using namespace services::catalog;

// A catalogue of its own for operator 9902 (warehouse 9902), with pictures in
// the fixture's temporary folder:
//   990201 price 10.5, minimum 6, stock 5, JPEG picture (an older PNG row too)
//   990202 no price, no minimum, stock -4, PNG picture
//   990203 no stock row (picture present)      990204 not sent to mobiles
//   990205 picture file missing                990206 corrupt picture file
//   990207 no picture
class CatalogListsTest : public test_support::PhotoUploadFixture {
 protected:
  CatalogListsTest() {
    // 990205.jpg is never written, so its row names a missing file. 990207 gets no picture row at
    // all.
    write_picture("990201.jpg", test_support::sample_jpeg(95));
    // Older PNG picture for 990201, inserted with the lower NREG so the tests can check that the
    // newer JPEG row is the one sent.
    write_picture("990201_antiga.png", test_support::sample_png());
    write_picture("990202.png", test_support::sample_png());
    write_picture("990203.jpg", test_support::sample_jpeg(95));
    // Text bytes under a .jpg name make the corrupt picture of 990206.
    write_picture("990206.jpg", "não é uma imagem");
    // 990203's only stock row is in warehouse 1, not 9902. 990204 has AO_ENVIA_MOBILE 'N'. The
    // DELETE list removes rows that name a product, group or operator before removing the row they
    // name.
    rows_ = std::make_unique<test_support::SeededRows>(
        std::vector<std::string>{
            std::string("INSERT INTO OPERADOR (CD_OPERADOR, CD_ESTOQUE) VALUES (9902, 9902)"),
            std::string("INSERT INTO GRUPO (CD_GRUPO, DS_GRUPO) VALUES (99021, 'Grupo B teste'), "
                        "(99022, 'Grupo A teste')"),
            std::string("INSERT INTO GRUPO_MOBILE (CD_OPERADOR, CD_GRUPO) VALUES ('9902', 99021), "
                        "('9902', 99022)"),
            std::string(
                "INSERT INTO PRODUTO (CD_PRODUTO, NO_PRODUTO, CODIGO_BARRA, VL_VENDA, VL_CUSTO, "
                "QTD_MINIMA, CD_GRUPO,"
                " DINAMICO1, ATIVO, AO_ENVIA_MOBILE) VALUES"
                " (990201, 'Produto um', '7899020100001', 10.5, 7.25, 6, 99021, 'azul', 'S', 'S'),"
                " (990202, 'Produto dois', NULL, NULL, NULL, NULL, 99022, NULL, 'S', 'S'),"
                " (990203, 'Produto três', NULL, 1, 1, 1, 99021, NULL, 'S', 'S'),"
                " (990204, 'Produto quatro', NULL, 1, 1, 1, 99021, NULL, 'S', 'N'),"
                " (990205, 'Produto cinco', NULL, 1, 1, 1, 99021, NULL, 'S', 'S'),"
                " (990206, 'Produto seis', NULL, 1, 1, 1, 99021, NULL, 'S', 'S'),"
                " (990207, 'Produto sete', NULL, 1, 1, 1, 99021, NULL, 'S', 'S')"),
            std::string("INSERT INTO PRODUTO_ESTOQUE (CD_ESTOQUE, CD_PRODUTO, QTD_ESTOQUE) VALUES "
                        "(9902, 990201, 5),"
                        " (9902, 990202, -4), (9902, 990204, 1), (9902, 990205, 1), (9902, 990206, "
                        "1), (9902, 990207, 1),"
                        " (1, 990203, 9)"),
            "INSERT INTO IMAGEM_PRODUTO (NREG, CD_PRODUTO, CD_IMAGEM) VALUES"
            " (99020101, 990201, " +
                quoted_picture("990201_antiga.png") +
                "),"
                " (99020102, 990201, " +
                quoted_picture("990201.jpg") +
                "),"
                " (99020201, 990202, " +
                quoted_picture("990202.png") +
                "),"
                " (99020301, 990203, " +
                quoted_picture("990203.jpg") +
                "),"
                " (99020501, 990205, " +
                quoted_picture("990205.jpg") +
                "),"
                " (99020601, 990206, " +
                quoted_picture("990206.jpg") + ")",
        },
        std::vector<std::string>{
            "DELETE FROM IMAGEM_PRODUTO WHERE CD_PRODUTO BETWEEN 990200 AND 990299",
            "DELETE FROM PRODUTO_ESTOQUE WHERE CD_PRODUTO BETWEEN 990200 AND 990299",
            "DELETE FROM PRODUTO WHERE CD_PRODUTO BETWEEN 990200 AND 990299",
            "DELETE FROM GRUPO_MOBILE WHERE CD_OPERADOR = '9902'",
            "DELETE FROM GRUPO WHERE CD_GRUPO IN (99021, 99022)",
            "DELETE FROM OPERADOR WHERE CD_OPERADOR = 9902",
        });
  }

  // As a member of the derived class, `rows_` is destroyed before the base fixture, so the rows
  // are deleted while the fixture's folders and context still exist.
  std::unique_ptr<test_support::SeededRows> rows_;

  // Builds the backslash-separated path the picture rows store, e.g. `erp_root_` followed by
  // `img\990201.jpg`. The tests rely on this naming the same folder that `write_picture` fills.
  std::string erp_picture(const std::string& name) const { return erp_root_ + "img\\" + name; }
  std::string quoted_picture(const std::string& name) const {
    return "'" + erp_picture(name) + "'";
  }
  void write_picture(const std::string& name, const std::string& bytes) {
    test_support::write_file(root_.path() / "img" / name, bytes);
  }
  // The folder where the picture list copies the pictures it sends for operator 9902.
  std::filesystem::path scratch_folder() const {
    return context_.options().program_folder / "Imagem_Mobile" / "9902";
  }

  // Keys entries by product code, so a product listed twice keeps its last entry. The pointers
  // refer into `lista`, which must outlive the map.
  std::map<std::string, const transfer::TImagem_Produto*> pictures_by_product(
      const transfer::TListaImagem_Produto& lista) {
    std::map<std::string, const transfer::TImagem_Produto*> found;
    for (const auto& imagem : lista.FListaImagem_Produto) found[imagem->FCd_Produto] = imagem.get();
    return found;
  }
};

TEST_F(CatalogListsTest, ProductListSendsStockedMobileProductsWithTheirDefaults) {
  // 990203 has no stock in warehouse 9902 and 990204 is not sent to mobiles, so both are left out.
  // 990205 and 990206 stay in despite their bad pictures, since the product list carries no
  // picture (`FImagem` is "").
  const auto lista = GetListaProduto(context_, "01/01/2000", "9902", "", 0, 0);
  ASSERT_NE(lista, nullptr);
  std::vector<std::string> codes;
  for (const auto& produto : lista->FListaProduto) codes.push_back(produto->FCd_Produto);
  EXPECT_EQ(codes, (std::vector<std::string>{"990201", "990202", "990205", "990206", "990207"}));

  const transfer::TProduto& um = *lista->FListaProduto[0];
  EXPECT_EQ(um.FNo_Produto, "Produto um");
  // Prices use a decimal comma: 10.5 becomes "10,5". `FQtd_Registro` stays empty outside count
  // mode.
  EXPECT_EQ(um.FValor, "10,5");
  EXPECT_EQ(um.FMenorValor, "10,5");
  EXPECT_EQ(um.FQtd_Minima, "6");
  EXPECT_EQ(um.FQtd_Estoque, "5");
  EXPECT_EQ(um.FVl_Custo, "7,25");
  EXPECT_EQ(um.FCd_Grupo, "99021");
  EXPECT_EQ(um.FCd_Estoque, "9902");
  EXPECT_EQ(um.FCd_Barra, "7899020100001");
  EXPECT_EQ(um.FDinamico1, "azul");
  EXPECT_EQ(um.FImagem, "");
  EXPECT_EQ(um.FQtd_Registro, "");

  const transfer::TProduto& dois = *lista->FListaProduto[1];
  // Stock of -4 is sent as "0", a NULL price as "0", and a NULL minimum as "1".
  EXPECT_EQ(dois.FQtd_Estoque, "0") << "negative stock";
  EXPECT_EQ(dois.FValor, "0") << "no price";
  EXPECT_EQ(dois.FMenorValor, "0");
  EXPECT_EQ(dois.FVl_Custo, "0");
  EXPECT_EQ(dois.FQtd_Minima, "1") << "no minimum";
}

TEST_F(CatalogListsTest, ProductListCountsAndPages) {
  // Count mode returns a single row whose `FQtd_Registro` holds the number of products (here 5)
  // and whose other fields are empty.
  const auto count = GetListaProduto(context_, "", "9902", "T", 0, 0);
  ASSERT_NE(count, nullptr);
  ASSERT_EQ(count->FListaProduto.size(), 1u);
  EXPECT_EQ(count->FListaProduto[0]->FQtd_Registro, "5");
  EXPECT_EQ(count->FListaProduto[0]->FCd_Produto, "");

  // The bounds are 1-based and inclusive: positions 2 and 3 of 990201, 990202, 990205, 990206,
  // 990207 are 990202 and 990205.
  const auto window = GetListaProduto(context_, "", "9902", "I", 2, 3);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->FListaProduto.size(), 2u);
  EXPECT_EQ(window->FListaProduto[0]->FCd_Produto, "990202");
  EXPECT_EQ(window->FListaProduto[1]->FCd_Produto, "990205");
}

TEST_F(CatalogListsTest, UnknownOperatorGetsNoListAndJsonNull) {
  // An operator with a quote in it gives no list rather than an SQL error. Through the registry,
  // operator "0" makes each published list answer JSON null.
  EXPECT_EQ(GetListaProduto(context_, "", "no'such", "", 0, 0), nullptr);
  remote::MethodRegistry registry;
  register_catalog_methods(registry);
  EXPECT_TRUE(
      test_support::call_published(registry, context_, "GetJSONListaProduto", {"", "0", "", 0, 0})
          .is_null());
  EXPECT_TRUE(
      test_support::call_published(registry, context_, "GetListaImagem_Produto", {"0", "", 0, 0})
          .is_null());
  EXPECT_TRUE(test_support::call_published(registry, context_, "GetJSONListaImagem_Produto",
                                           {"0", "", 0, 0})
                  .is_null());
}

TEST_F(CatalogListsTest, GroupListSendsTheGroupsOfStockedProductsByName) {
  const auto lista = GetListaGrupo_Produto(context_, {"", "9902", "", 0, 0});
  ASSERT_NE(lista, nullptr);
  // Only the groups of the stocked products appear, sorted by name, so "Grupo A teste" (99022)
  // precedes 99021 despite its higher code.
  ASSERT_EQ(lista->FListaGrupo_Produto.size(), 2u);
  EXPECT_EQ(lista->FListaGrupo_Produto[0]->FCd_Grupo, "99022");
  EXPECT_EQ(lista->FListaGrupo_Produto[0]->FNo_Grupo, "Grupo A teste");
  EXPECT_EQ(lista->FListaGrupo_Produto[1]->FNo_Grupo, "Grupo B teste");
}

TEST_F(CatalogListsTest, PictureListSendsRecompressedCopiesAndSurvivesBadFiles) {
  const auto lista = GetListaImagem_Produto(context_, "9902", "", 0, 0);
  ASSERT_NE(lista, nullptr);
  auto pictures = pictures_by_product(*lista);
  // 990203 has a picture file but no stock in 9902, so it is left out like in the product list.
  ASSERT_EQ(pictures.size(), 4u) << "990201, 990202, 990205, 990206";

  const std::string jpeg = services::pictures::decode_base64(pictures.at("990201")->FImagem);
  EXPECT_TRUE(test_support::has_jpeg_signature(jpeg)) << "the newest picture row, the JPEG";
  EXPECT_EQ(test_support::luminance_dc_quantizer(jpeg), 27) << "re-encoded at quality 30";
  EXPECT_EQ(services::pictures::decode_jpeg(jpeg).width, 24);

  EXPECT_TRUE(test_support::has_png_signature(
      services::pictures::decode_base64(pictures.at("990202")->FImagem)));
  // A missing or corrupt picture still yields its entry, with an empty `FImagem` but a row number
  // in `FLinha`.
  EXPECT_EQ(pictures.at("990205")->FImagem, "") << "missing file";
  EXPECT_EQ(pictures.at("990206")->FImagem, "") << "corrupt file";
  EXPECT_FALSE(pictures.at("990205")->FLinha.empty());

  const auto errors =
      std::count_if(context_.lines().begin(), context_.lines().end(),
                    [](const std::string& line) { return line.starts_with("Erro na imagem: "); });
  // Only the corrupt file logs "Erro na imagem: ". The missing file logs no such line.
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(
      std::any_of(context_.lines().begin(), context_.lines().end(), [&](const std::string& line) {
        return line.starts_with("Erro na imagem: " + erp_picture("990206.jpg") + " - ");
      }));
  EXPECT_TRUE(
      std::any_of(context_.lines().begin(), context_.lines().end(), [&](const std::string& line) {
        return line.ends_with(" - Obtendo imagem: " + erp_picture("990201.jpg") +
                              " do produto: 990201");
      }));
  EXPECT_TRUE(std::filesystem::exists(scratch_folder() / "990201.jpg"));
}

TEST_F(CatalogListsTest, PictureWindowSendsTheRowsOfTheWindowOnly) {
  // The full list maps each row number to its product, so the window can be checked against it.
  // `clear_lines` makes the window's log lines start at index 0.
  const auto all = GetListaImagem_Produto(context_, "9902", "", 0, 0);
  ASSERT_NE(all, nullptr);
  std::map<std::string, std::string> product_of_row;
  for (const auto& imagem : all->FListaImagem_Produto)
    product_of_row[imagem->FLinha] = imagem->FCd_Produto;
  ASSERT_EQ(product_of_row.size(), 4u);
  context_.clear_lines();

  const auto window = GetListaImagem_Produto(context_, "9902", "I", 2, 3);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->FListaImagem_Produto.size(), 2u);
  std::vector<std::string> copies;
  for (std::size_t i = 0; i < 2; ++i) {
    const transfer::TImagem_Produto& imagem = *window->FListaImagem_Produto[i];
    const std::string linha = std::to_string(i + 2);
    // Row numbers in a window continue those of the full list (2 and 3), not restarting at 1, and
    // are logged in the same order.
    EXPECT_EQ(imagem.FLinha, linha);
    EXPECT_EQ(imagem.FCd_Produto, product_of_row.at(linha));
    EXPECT_EQ(imagem.FQtd_Imagem, "");
    EXPECT_TRUE(context_.lines()[i].starts_with(linha + " - Obtendo imagem: "))
        << context_.lines()[i];
    EXPECT_TRUE(context_.lines()[i].ends_with(" do produto: " + imagem.FCd_Produto))
        << context_.lines()[i];
  }
  for (const auto& entry : std::filesystem::directory_iterator(scratch_folder())) {
    copies.push_back(entry.path().filename().string());
  }
  // At most two files, as the missing picture of a window row may leave no copy.
  EXPECT_LE(copies.size(), 2u) << "the folder is emptied and only the window's pictures are copied";

  // A window starting past the four rows gives no list at all rather than an empty one.
  EXPECT_EQ(GetListaImagem_Produto(context_, "9902", "I", 5, 9), nullptr)
      << "a window past the rows";
}

TEST_F(CatalogListsTest, PictureCountEmptiesTheScratchFolderButKeepsSubFolders) {
  test_support::write_file(scratch_folder() / "velha.jpg", "x");
  test_support::write_file(scratch_folder() / "guardar" / "dentro.jpg", "y");
  // Count mode deletes the files directly in the scratch folder but leaves subfolders and their
  // contents. It reports the four picture rows in `FQtd_Imagem`.
  const auto count = GetListaImagem_Produto(context_, "9902", "T", 0, 0);
  ASSERT_NE(count, nullptr);
  ASSERT_EQ(count->FListaImagem_Produto.size(), 1u);
  EXPECT_EQ(count->FListaImagem_Produto[0]->FQtd_Imagem, "4");
  EXPECT_FALSE(std::filesystem::exists(scratch_folder() / "velha.jpg"));
  EXPECT_TRUE(std::filesystem::exists(scratch_folder() / "guardar" / "dentro.jpg"));
}

TEST_F(CatalogListsTest, PictureUploadedWithTheProductPrefixIsOfferedToTheDevices) {
  transfer::TListaFotos fotos;
  // A photo named "PRODUTO" plus a product code becomes that product's picture, although 990207
  // has no IMAGEM_PRODUTO row. It is re-encoded like the others.
  fotos.FListaFotos.push_back(foto("PRODUTO990207", test_support::sample_jpeg(95)));
  ASSERT_TRUE(services::files::SincronizarFotos(context_, transfer::to_json(&fotos)));
  context_.clear_lines();

  const auto lista = GetListaImagem_Produto(context_, "9902", "", 0, 0);
  ASSERT_NE(lista, nullptr);
  const auto pictures = pictures_by_product(*lista);
  ASSERT_EQ(pictures.count("990207"), 1u);
  const std::string jpeg = services::pictures::decode_base64(pictures.at("990207")->FImagem);
  EXPECT_EQ(test_support::luminance_dc_quantizer(jpeg), 27);
}

}  // namespace
