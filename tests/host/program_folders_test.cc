/*
 * Tests where the settings file is looked for and how the program folder path is formed. The
 * fixture makes a program folder and a system folder under one temporary folder, so each case can
 * put vornsync.ini in either one.
 */
#include "host/program_folders.h"

#include <gtest/gtest.h>

#include "support/temporary_folder.h"

namespace {

class SettingsLocationTest : public ::testing::Test {
 protected:
  SettingsLocationTest() {
    std::filesystem::create_directories(program_);
    std::filesystem::create_directories(system_);
  }
  test_support::TemporaryFolder folder_;
  std::filesystem::path program_ = folder_ / "programa";
  std::filesystem::path system_ = folder_ / "etc";
};

TEST_F(SettingsLocationTest, ProgramFolderFirstThenSystemFolderThenProgramFolderToCreate) {
  // With no file in either folder, the program-folder path is returned as the place to create one.
  // A system file is then preferred, until a file exists in the program folder.
  EXPECT_EQ(host::CaminhoArquivoIni(program_, system_, std::nullopt), program_ / "vornsync.ini");
  test_support::write_file(system_ / "vornsync.ini", "");
  EXPECT_EQ(host::CaminhoArquivoIni(program_, system_, std::nullopt), system_ / "vornsync.ini");
  test_support::write_file(program_ / "vornsync.ini", "");
  EXPECT_EQ(host::CaminhoArquivoIni(program_, system_, std::nullopt), program_ / "vornsync.ini");
}

TEST_F(SettingsLocationTest, ExplicitFileWins) {
  test_support::write_file(program_ / "vornsync.ini", "");
  EXPECT_EQ(host::CaminhoArquivoIni(program_, system_, folder_ / "outro.ini"),
            folder_ / "outro.ini");
}

TEST(ProgramFolder, AlwaysEndsInASeparator) {
  EXPECT_EQ(host::RetornaCaminhoEXE(std::filesystem::path("/srv/vornsync")), "/srv/vornsync/");
  // A separator that is already there is not doubled.
  EXPECT_EQ(host::RetornaCaminhoEXE(std::filesystem::path("/srv/vornsync/")), "/srv/vornsync/");
  // With no folder given, the result is still an existing directory ending in a separator.
  std::filesystem::path executable = host::RetornaCaminhoEXE(std::nullopt);
  EXPECT_FALSE(executable.has_filename());
  EXPECT_TRUE(std::filesystem::is_directory(executable));
}

}  // namespace
