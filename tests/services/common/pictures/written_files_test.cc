/*
 * Tests WrittenFiles, a list of files written during an upload, each added with its ERP-form path
 * and its local path. delete_all removes the listed files and logs one line per entry in insertion
 * order, using the ERP form. It accepts entries that were never written or are folders, and it
 * leaves the list empty.
 */
#include "services/common/pictures/written_files.h"

#include <gtest/gtest.h>

#include "sample_pictures.h"
#include "support/temporary_folder.h"

namespace {

TEST(WrittenFilesTest, DeletesEveryListedFileAndLogsEveryEntryInOrder) {
  test_support::TemporaryFolder folder;
  const auto first = folder.path() / "1_ENTRADA_5.jpg";
  const auto never_written = folder.path() / "2_ENTRADA_6.jpg";
  const auto sub_folder = folder.path() / "pasta";
  test_support::write_file(first, "x");
  test_support::write_file(sub_folder / "dentro.jpg", "y");

  services::pictures::WrittenFiles written;
  // Three entries: a real file, one never written and a folder holding a file.
  written.add("\\\\SERVIDOR\\fotos\\1_ENTRADA_5.jpg", first);
  written.add("\\\\SERVIDOR\\fotos\\2_ENTRADA_6.jpg", never_written);
  written.add("\\\\SERVIDOR\\fotos\\pasta", sub_folder);
  std::vector<std::string> lines;
  written.delete_all([&](const std::string& line) { lines.push_back(line); });

  EXPECT_FALSE(std::filesystem::exists(first));
  // The folder entry is logged like the others but not removed, so its contents survive.
  EXPECT_TRUE(std::filesystem::exists(sub_folder / "dentro.jpg")) << "only files are deleted";
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Deletando arquivo : \\\\SERVIDOR\\fotos\\1_ENTRADA_5.jpg",
                                      "Deletando arquivo : \\\\SERVIDOR\\fotos\\2_ENTRADA_6.jpg",
                                      "Deletando arquivo : \\\\SERVIDOR\\fotos\\pasta"}))
      << "the ERP's form of each path, as the upload's other lines show it";
  // Every entry has been consumed, including the two that had nothing to delete.
  EXPECT_TRUE(written.empty());
}

}  // namespace
