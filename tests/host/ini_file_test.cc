/*
 * Checks host::IniFile, which reads an INI file into ordered sections and keys and writes every
 * change straight back to disk. The tests cover order, trimming, case-insensitive lookup, CR LF
 * output and section erasing. They also cover a missing file and the two error types for a path
 * that cannot be read or written.
 */
#include "host/ini_file.h"

#include <gtest/gtest.h>

#include "support/temporary_folder.h"

namespace {

using test_support::read_file;
using test_support::write_file;
using Names = std::vector<std::string>;

class IniFileTest : public ::testing::Test {
 protected:
  test_support::TemporaryFolder folder_;
  std::filesystem::path file_ = folder_ / "vornsync.ini";
};

TEST_F(IniFileTest, KeepsSectionAndKeyOrderAndReadsValues) {
  // The input mixes a comment, CR LF endings, spaces around a value and an empty value. The port
  // reads as "211", with the spaces trimmed.
  write_file(file_,
             "; comentário\r\n[SINCRONISMO]\r\nPORTA_SINCRONISMO = 211 \r\n\r\n"
             "[B]\r\nz=1\r\na=2\r\n[A]\r\nm=\r\n");
  host::IniFile ini(file_);
  EXPECT_EQ(ini.section_names(), (Names{"SINCRONISMO", "B", "A"}));
  EXPECT_EQ(ini.key_names("B"), (Names{"z", "a"}));
  EXPECT_EQ(ini.read("SINCRONISMO", "PORTA_SINCRONISMO"), "211");
  EXPECT_EQ(ini.read("sincronismo", "porta_sincronismo"), "211") << "names ignore case";
  // A key with an empty value gives "", not the default; the default applies only to a missing key
  // or section.
  EXPECT_EQ(ini.read("A", "m", "padrão"), "");
  EXPECT_EQ(ini.read("A", "missing", "padrão"), "padrão");
  EXPECT_EQ(ini.read("MISSING", "m", "padrão"), "padrão");
  EXPECT_TRUE(ini.has_key("A", "m"));
  EXPECT_FALSE(ini.has_key("A", "x"));
  EXPECT_TRUE(ini.key_names("MISSING").empty());
}

TEST_F(IniFileTest, EveryWriteReachesTheFileAtOnce) {
  write_file(file_, "; mantido\n[A]\nx=1\n\n[B]\ny=2\n");
  host::IniFile ini(file_);
  ini.write("A", "x", "9");
  ini.write("A", "novo", "n");
  ini.write("C", "k", "v");
  // Line ends become CR LF and the comment and blank line stay. A new key goes after the last key
  // of its section, and a new section goes at the end.
  EXPECT_EQ(read_file(file_),
            "; mantido\r\n[A]\r\nx=9\r\nnovo=n\r\n\r\n[B]\r\ny=2\r\n[C]\r\nk=v\r\n");
  host::IniFile reread(file_);
  EXPECT_EQ(reread.key_names("A"), (Names{"x", "novo"}));
}

TEST_F(IniFileTest, ErasingASectionDropsItsKeysOnDisk) {
  write_file(file_, "[A]\nx=1\n[CONEXAO_SYNC]\nold=1\n[B]\ny=2\n");
  host::IniFile ini(file_);
  ini.erase_section("CONEXAO_SYNC");
  // Erasing a section that is not there changes nothing and does not throw.
  ini.erase_section("NEVER_THERE");
  EXPECT_EQ(host::IniFile(file_).section_names(), (Names{"A", "B"}));
  EXPECT_EQ(read_file(file_).find("old"), std::string::npos);
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsCreatedByTheFirstWrite) {
  host::IniFile ini(file_);
  EXPECT_TRUE(ini.section_names().empty());
  // Reading does not create the file; only the first write does.
  EXPECT_FALSE(std::filesystem::exists(file_));
  ini.write("SINCRONISMO", "PORTA_SINCRONISMO", "211");
  EXPECT_EQ(read_file(file_), "[SINCRONISMO]\r\nPORTA_SINCRONISMO=211\r\n");
}

TEST_F(IniFileTest, FileThatExistsButCannotBeReadRaisesInsteadOfReadingEmpty) {
  std::filesystem::create_directory(file_);  // unreadable as a file, even for root
  EXPECT_THROW(host::IniFile ini(file_), host::IniReadError);
  EXPECT_TRUE(std::filesystem::is_directory(file_)) << "nothing may replace it";
}

TEST_F(IniFileTest, WriteIntoAMissingFolderRaises) {
  // Construction succeeds because a missing file reads as empty; the failure shows at the write.
  host::IniFile ini(folder_ / "no-such-folder" / "vornsync.ini");
  EXPECT_THROW(ini.write("A", "x", "2"), host::IniWriteError);
}

}  // namespace
