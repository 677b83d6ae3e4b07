/*
 * Tests replace_file, which writes contents to a path and overwrites any earlier file. After two
 * writes only the target remains in the folder, readable by others. When the parent folder is
 * missing, or a folder stands in the target's place, it throws std::filesystem::filesystem_error
 * and leaves no extra entry behind.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "sample_pictures.h"
#include "services/common/pictures/replace_file.h"
#include "support/temporary_folder.h"

namespace {

using services::pictures::replace_file;

// Lists one folder level with the names sorted, so comparisons don't depend on directory order.
// Any temporary sibling left by replace_file would show up in this list.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplaceFile, WritesThenReplacesLeavingOnlyTheFile) {
  test_support::TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / "Operador_12_Cotacao.pdf";
  replace_file(file, "primeiro");
  EXPECT_EQ(test_support::read_file(file), "primeiro");
  replace_file(file, "segundo, mais longo");
  EXPECT_EQ(test_support::read_file(file), "segundo, mais longo");
  // Only the target's name may remain, so no temporary file survives a successful replace.
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"Operador_12_Cotacao.pdf"});
  // Masking with others_read checks just that bit, whatever the other permission bits are.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::others_read);
}

TEST(ReplaceFile, FailsInAMissingFolderAndLeavesNothing) {
  test_support::TemporaryFolder folder;
  EXPECT_THROW(replace_file(folder.path() / "falta" / "a.pdf", "x"),
               std::filesystem::filesystem_error);
  // The missing folder "falta" must not be created as a side effect either.
  EXPECT_TRUE(names_in(folder.path()).empty());
}

TEST(ReplaceFile, FailsWhenTheTargetIsAFolderAndRemovesItsTemporaryFile) {
  test_support::TemporaryFolder folder;
  std::filesystem::create_directories(folder.path() / "a.pdf" / "dentro");
  EXPECT_THROW(replace_file(folder.path() / "a.pdf", "x"), std::filesystem::filesystem_error);
  // The folder in the way stays untouched and is the only entry, so the temporary file written
  // before the failed replace has been removed.
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"a.pdf"});
}

}  // namespace
