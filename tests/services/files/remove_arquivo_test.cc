/*
 * Calls RemoveArquivo directly with a FakeCallContext whose program folder is a temporary folder.
 * That folder holds Imagem_Mobile/001 with two files and a subfolder antigo with one more.
 * RemoveArquivo removes only the folder's own files, leaving subfolders, their contents and the
 * folder itself. It accepts absolute paths or backslash paths relative to the program folder.
 * Out-of-scratch paths, the empty path, parent steps, control characters and a symbolic link
 * leading out are all refused with services::PathRefused. The files stay in place, and the
 * refusal's text never holds the temporary root.
 */
#include "services/files/files_methods.h"

#include <gtest/gtest.h>

#include "sample_pictures.h"
#include "services/common/error_kinds.h"
#include "support/fake_call_context.h"
#include "support/temporary_folder.h"

namespace {

using services::files::RemoveArquivo;

class RemoveArquivoTest : public ::testing::Test {
 protected:
  RemoveArquivoTest() {
    // Set before the files are written; relative paths are resolved against this folder, as the
    // Windows-form test shows.
    context_.mutable_options().program_folder = home_.path();
    folder_ = home_.path() / "Imagem_Mobile" / "001";
    test_support::write_file(folder_ / "a.jpg", "a");
    test_support::write_file(folder_ / "b.png", "b");
    test_support::write_file(folder_ / "antigo" / "c.jpg", "c");
  }

  test_support::TemporaryFolder home_;
  test_support::FakeCallContext context_;
  std::filesystem::path folder_;
};

TEST_F(RemoveArquivoTest, DeletesTheFilesButNotTheSubFolders) {
  RemoveArquivo(context_, folder_.string());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "a.jpg"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "b.png"));
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "antigo"));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "antigo" / "c.jpg"))
      << "only the folder's own files go";
  EXPECT_TRUE(std::filesystem::is_directory(folder_));
  EXPECT_TRUE(context_.lines().empty()) << "nothing is logged";
}

TEST_F(RemoveArquivoTest, AcceptsWindowsFormAndPathsUnderTheProgramFolder) {
  // Backslashes and no root: resolved under program_folder to the same folder_ as the absolute
  // form.
  RemoveArquivo(context_, "Imagem_Mobile\\001");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "a.jpg"));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "antigo" / "c.jpg"));
}

TEST_F(RemoveArquivoTest, MissingFolderIsNoError) {
  // A folder that does not exist under the program folder: RemoveArquivo returns quietly instead
  // of throwing.
  EXPECT_NO_THROW(RemoveArquivo(context_, (home_.path() / "Relatorio" / "nada").string()));
}

TEST_F(RemoveArquivoTest, RefusesFoldersOutsideTheScratchFolders) {
  const auto outside = home_.path() / "LOG";
  test_support::write_file(outside / "Log_01_2024.txt", "log");
  test_support::write_file(home_.path() / "settings.ini", "ini");
  // Refused in turn: the outside folder, the program folder itself, parent steps in native and
  // backslash form, a system folder and the empty string.
  for (const std::string& path :
       {outside.string(), home_.path().string(),
        (home_.path() / "Imagem_Mobile" / ".." / "LOG").string(),
        std::string("Imagem_Mobile\\..\\LOG"), std::string("/etc"), std::string("")}) {
    EXPECT_THROW(RemoveArquivo(context_, path), services::PathRefused) << path;
  }
  EXPECT_TRUE(std::filesystem::exists(outside / "Log_01_2024.txt"));
  EXPECT_TRUE(std::filesystem::exists(home_.path() / "settings.ini"));
  // Runs one refusal again to read its message; if nothing were thrown here, the EXPECT_THROW
  // above has already failed.
  try {
    RemoveArquivo(context_, outside.string());
  } catch (const services::PathRefused& refused) {
    EXPECT_EQ(std::string(refused.what()).find(home_.path().string()), std::string::npos)
        << refused.what();
  }
}

// The system calls end a path at its first NUL: "001\0x" would empty 001.
TEST_F(RemoveArquivoTest, ControlCharactersAreRefusedBeforeAnythingIsDeleted) {
  const std::string folder = folder_.string();
  // Each path begins with the real folder, so a check that stopped at the NUL or ignored the last
  // character would empty 001; the last entry hides parent steps behind the NUL.
  for (const std::string& path :
       {folder + std::string(1, '\0') + "x", folder + std::string(1, '\0'), folder + "\n",
        folder + "\x1f", folder + "\x7f",
        std::string("Imagem_Mobile\\001") + std::string(1, '\0') + "\\..\\..\\LOG"}) {
    SCOPED_TRACE(::testing::PrintToString(path));
    try {
      RemoveArquivo(context_, path);
      // Reached only when nothing was thrown; an exception of another type escapes the try and
      // fails the test.
      ADD_FAILURE() << "accepted";
    } catch (const services::PathRefused& refused) {
      EXPECT_EQ(std::string(refused.what()).find(home_.path().string()), std::string::npos)
          << "the server's folder stays out of the reply: " << refused.what();
    }
    // Checked after each path, so the first one that got through shows in its trace.
    EXPECT_TRUE(std::filesystem::exists(folder_ / "a.jpg"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "b.png"));
  }
}

TEST_F(RemoveArquivoTest, SymbolicLinkLeadingOutOfTheScratchFolderIsRefused) {
  const auto outside = home_.path() / "dados";
  test_support::write_file(outside / "importante.txt", "x");
  // The link sits inside Imagem_Mobile but points to a sibling of it, so only following the link
  // shows that the path leaves the scratch folder.
  std::filesystem::create_directory_symlink(outside, home_.path() / "Imagem_Mobile" / "fuga");
  EXPECT_THROW(RemoveArquivo(context_, (home_.path() / "Imagem_Mobile" / "fuga").string()),
               services::PathRefused);
  EXPECT_TRUE(std::filesystem::exists(outside / "importante.txt"));
}

}  // namespace
