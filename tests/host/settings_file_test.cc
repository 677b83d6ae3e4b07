/*
 * Tests how a plain [CONEXAO] section is turned into an enciphered one, how credentials and the
 * port are read, how enciphered entries are looked up, and how a credential is written back. Each
 * reopen rebuilds the IniFile and SettingsFile from disk, so every check sees what the next start
 * would read. The cipher takes its seeds in turn, so enciphered names are predictable within a
 * test.
 */
#include "host/settings_file.h"

#include <gtest/gtest.h>

#include "support/temporary_folder.h"

namespace {

using test_support::read_file;
using test_support::write_file;
using Names = std::vector<std::string>;

class SettingsFileTest : public ::testing::Test {
 protected:
  // Reads the file afresh, as the next start would.
  host::IniFile& reopen() {
    // ini_ is replaced first and settings_ is rebuilt over it afterwards, so the settings always
    // work on the freshly read file.
    ini_.emplace(file_);
    settings_.emplace(*ini_, cipher_);
    return *ini_;
  }
  host::SettingsFile& settings() { return *settings_; }
  std::string decipher(const std::string& text) const { return cipher_.Crypt("D", text); }
  std::string encipher(const std::string& text) const { return cipher_.Crypt("C", text); }

  // The names and values of one enciphered section, deciphered.
  std::vector<std::pair<std::string, std::string>> deciphered_entries(const std::string& section) {
    std::vector<std::pair<std::string, std::string>> entries;
    // Keeps the order key_names gives, which the tests compare with the order written in the file.
    for (const std::string& key : ini_->key_names(section)) {
      entries.emplace_back(decipher(key), decipher(ini_->read(section, key)));
    }
    return entries;
  }

  test_support::TemporaryFolder folder_;
  std::filesystem::path file_ = folder_ / "vornsync.ini";
  // Seeds taken in turn rather than at random: with random seeds two
  // encipherments of "CONEXAO" give the same section name once in 256 runs,
  // and a second conversion then adds its keys to the first section.
  int next_seed_ = 0;
  // The modulo keeps each seed between 0 and 255, so seeds repeat only after 256 encipherments.
  host::Cipher cipher_{host::Cipher::kDefaultKey, [this] { return next_seed_++ % 256; }};
  std::optional<host::IniFile> ini_;
  std::optional<host::SettingsFile> settings_;
};

using Entries = std::vector<std::pair<std::string, std::string>>;

TEST_F(SettingsFileTest, PlainSectionBecomesOneEncipheredSection) {
  write_file(file_, "[CONEXAO]\nUSUARIO=vorn\nPASS=s3nh@\nSERVER=127.0.0.1:3307/vorn\n");
  reopen();
  settings().P_Cryptografia_Conexao();

  host::IniFile& ini = reopen();
  Names sections = ini.section_names();
  // The plain section is gone, and only its enciphered replacement remains.
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(decipher(sections[0]), "CONEXAO");
  EXPECT_EQ(deciphered_entries(sections[0]),
            (Entries{{"USUARIO", "vorn"}, {"PASS", "s3nh@"}, {"SERVER", "127.0.0.1:3307/vorn"}}));
  EXPECT_EQ(read_file(file_).find("s3nh@"), std::string::npos) << "no password in clear";

  host::StoredCredentials credentials = settings().read_credentials();
  EXPECT_EQ(credentials.user, "vorn");
  EXPECT_EQ(credentials.password, "s3nh@");
  EXPECT_EQ(credentials.database, "127.0.0.1:3307/vorn");
}

TEST_F(SettingsFileTest, SecondPlainSectionIsConvertedButTheFirstEntriesStillWin) {
  write_file(
      file_,
      "[SINCRONISMO]\nPORTA_SINCRONISMO=211\n[CONEXAO]\nUSUARIO=primeiro\nPASS=p1\nSERVER=ERP1\n");
  reopen();
  settings().P_Cryptografia_Conexao();
  write_file(file_, read_file(file_) + "[CONEXAO]\nUSUARIO=segundo\nPASS=p2\nSERVER=ERP2\n");
  reopen();
  settings().P_Cryptografia_Conexao();

  host::IniFile& ini = reopen();
  Names sections = ini.section_names();
  // Converting again adds a second enciphered section with a different name, because its seeds
  // differ; the plain SINCRONISMO section stays first.
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0], "SINCRONISMO");
  EXPECT_EQ(decipher(sections[1]), "CONEXAO");
  EXPECT_EQ(decipher(sections[2]), "CONEXAO");
  EXPECT_EQ(deciphered_entries(sections[2]),
            (Entries{{"USUARIO", "segundo"}, {"PASS", "p2"}, {"SERVER", "ERP2"}}));
  // Reading takes the first matching entries, so the first conversion's credentials still win.
  host::StoredCredentials credentials = settings().read_credentials();
  EXPECT_EQ(credentials.user, "primeiro");
  EXPECT_EQ(credentials.password, "p1");
  EXPECT_EQ(credentials.database, "ERP1");
}

TEST_F(SettingsFileTest, PlainSectionWithoutUserIsLeftAlone) {
  const std::string text = "[CONEXAO]\r\nPASS=x\r\nSERVER=ERP\r\n";
  write_file(file_, text);
  reopen();
  settings().P_Cryptografia_Conexao();
  // Without USUARIO the section is not converted, and the file stays exactly as written, CR LF
  // included.
  EXPECT_EQ(read_file(file_), text);
  EXPECT_EQ(settings().read_credentials().password, "") << "plain values are never used";
}

TEST_F(SettingsFileTest, MissingOrEmptyPlainValuesBecomeEmptyCredentials) {
  write_file(file_, "[CONEXAO]\nUSUARIO=vorn\nPASS=\n");
  reopen();
  settings().P_Cryptografia_Conexao();
  host::IniFile& ini = reopen();
  const std::string section = ini.section_names().at(0);
  // USUARIO, the empty PASS and the missing SERVER each get an entry; reading with "?" as the
  // default shows the last two are stored empty rather than left out.
  ASSERT_EQ(ini.key_names(section).size(), 3u);
  EXPECT_EQ(ini.read(section, ini.key_names(section)[1], "?"), "");
  EXPECT_EQ(ini.read(section, ini.key_names(section)[2], "?"), "");
  host::StoredCredentials credentials = settings().read_credentials();
  EXPECT_EQ(credentials.user, "vorn");
  EXPECT_EQ(credentials.password, "");
  EXPECT_EQ(credentials.database, "");
}

TEST_F(SettingsFileTest, DefaultPortIsWrittenAndTheUnusedSectionDropped) {
  write_file(file_, "[SINCRONISMO]\nPORTA_SINCRONISMO=\n[CONEXAO_SYNC]\nX=1\n[OUTRA]\nY=2\n");
  reopen();
  // An empty port reads as empty until P_Cryptografia_Porta writes the default 211. CONEXAO_SYNC
  // is then removed, and the other sections keep their order.
  EXPECT_EQ(settings().read_port(), "");
  settings().P_Cryptografia_Porta();
  host::IniFile& ini = reopen();
  EXPECT_EQ(settings().read_port(), "211");
  EXPECT_EQ(ini.section_names(), (Names{"SINCRONISMO", "OUTRA"}));
}

TEST_F(SettingsFileTest, LookupDecipheresNamesAndPassesOverOnesThatDoNot) {
  // A plain name, an enciphered section whose key is not wanted, then the
  // wanted key in a section whose own name is not "CONEXAO": the section name
  // is never compared.
  const std::string other_section = encipher("OUTRA");
  const std::string wanted_key = encipher("PASS");
  write_file(file_, "[SINCRONISMO]\nPORTA_SINCRONISMO=211\n[" + encipher("CONEXAO") + "]\n" +
                        encipher("USUARIO") + "=" + encipher("u") + "\nNAOCIFRADO=1\n[" +
                        other_section + "]\n" + wanted_key + "=" + encipher("p") + "\n");
  reopen();
  // Filled in beforehand so the test can see the lookup overwrite all three fields.
  host::CipheredEntry entry{"lixo", "lixo", "lixo"};
  ASSERT_TRUE(settings().F_CarregaCifra("PASS", entry));
  EXPECT_EQ(entry.section, other_section);
  EXPECT_EQ(entry.key, wanted_key);
  EXPECT_EQ(decipher(entry.value), "p");

  // A failed lookup clears the section, key and value instead of leaving the last match.
  EXPECT_FALSE(settings().F_CarregaCifra("SERVER", entry));
  EXPECT_EQ(entry.value, "");
  EXPECT_EQ(entry.section, "");
  EXPECT_EQ(entry.key, "");
  EXPECT_FALSE(settings().F_CarregaCifra("pass", entry)) << "the wanted name is case-sensitive";
}

TEST_F(SettingsFileTest, PlainSectionIsNeverTakenForAnEncipheredOne) {
  // Enciphered-looking keys under the plain name are not looked at.
  write_file(file_, "[CONEXAO]\n" + encipher("USUARIO") + "=" + encipher("x") + "\n");
  reopen();
  host::CipheredEntry entry;
  // Sections whose names do not decipher are skipped, so keys under the plain name are not found
  // even when they are enciphered.
  EXPECT_FALSE(settings().F_CarregaCifra("USUARIO", entry));
}

TEST_F(SettingsFileTest, WritingACredentialBackKeepsTheNamesAndEnciphersAfresh) {
  write_file(file_, "[CONEXAO]\nUSUARIO=vorn\nPASS=errada\nSERVER=ERP\n");
  reopen();
  settings().P_Cryptografia_Conexao();
  host::CipheredEntry before;
  ASSERT_TRUE(settings().F_CarregaCifra("PASS", before));

  EXPECT_TRUE(settings().write_credential("PASS", "certa"));
  reopen();
  host::CipheredEntry after;
  ASSERT_TRUE(settings().F_CarregaCifra("PASS", after));
  // The stored section and key names are kept as they were; only the value is enciphered again.
  EXPECT_EQ(after.section, before.section);
  EXPECT_EQ(after.key, before.key);
  EXPECT_EQ(decipher(after.value), "certa");
  // The new password does not appear in clear anywhere in the file.
  EXPECT_EQ(read_file(file_).find("certa"), std::string::npos);
}

TEST_F(SettingsFileTest, WritingACredentialWithoutItsEntryWritesNothing) {
  const std::string text = "[SINCRONISMO]\r\nPORTA_SINCRONISMO=211\r\n";
  write_file(file_, text);
  reopen();
  // Without an existing PASS entry nothing is created: the call returns false and the file is
  // unchanged.
  EXPECT_FALSE(settings().write_credential("PASS", "nova"));
  EXPECT_EQ(read_file(file_), text);
}

TEST_F(SettingsFileTest, StoredValueThatDoesNotDecipherStopsTheReading) {
  // The stored value is not one the cipher can read, so reading raises CipherFormatError instead
  // of returning a credential.
  write_file(file_, "[" + encipher("CONEXAO") + "]\n" + encipher("USUARIO") + "=XYZ\n");
  reopen();
  EXPECT_THROW(settings().read_credentials(), host::CipherFormatError);
}

}  // namespace
