/*
 * Checks host::read_http_users, which reads HTTP users from an INI file and moves any plain
 * [USUARIOS_HTTP] section into an enciphered [USUARIOS_HTTP_CIFRADO] one. The start helper opens
 * the file afresh each time, as a program start would, so each call sees what the previous one
 * wrote. The tests cover the conversion, plain entries added later, users without a password and
 * separation from the database credentials.
 */
#include "host/http_users.h"

#include <gtest/gtest.h>

#include "host/cipher.h"
#include "host/ini_file.h"
#include "host/settings_file.h"
#include "support/temporary_folder.h"

namespace {

using test_support::read_file;
using test_support::write_file;
using Users = std::vector<std::pair<std::string, std::string>>;

class HttpUsersTest : public ::testing::Test {
 protected:
  // Reads the users as a start does, from the file as it is now.
  Users start() {
    host::IniFile ini(file_);
    Users users;
    // Only name and password are compared, in the order read_http_users returns them.
    for (const remote::HttpUser& user : host::read_http_users(ini, cipher_)) {
      users.emplace_back(user.name, user.password);
    }
    return users;
  }

  test_support::TemporaryFolder folder_;
  std::filesystem::path file_ = folder_ / "vornsync.ini";
  host::Cipher cipher_;
};

TEST_F(HttpUsersTest, PlainUsersAreEncipheredOnStartAndReadBackOnTheNext) {
  write_file(
      file_,
      "[SINCRONISMO]\nPORTA_SINCRONISMO=211\n[USUARIOS_HTTP]\nmaria=segredo\njoao=outro segredo\n");
  EXPECT_EQ(start(), (Users{{"maria", "segredo"}, {"joao", "outro segredo"}}));

  const std::string stored = read_file(file_);
  // After conversion neither user names nor passwords appear in the file, while the other sections
  // stay.
  EXPECT_EQ(stored.find("[USUARIOS_HTTP]"), std::string::npos) << stored;
  EXPECT_NE(stored.find("[USUARIOS_HTTP_CIFRADO]"), std::string::npos) << stored;
  for (const char* secret : {"maria", "segredo", "joao", "outro"}) {
    EXPECT_EQ(stored.find(secret), std::string::npos) << secret << " in " << stored;
  }
  EXPECT_NE(stored.find("PORTA_SINCRONISMO=211"), std::string::npos);

  EXPECT_EQ(start(), (Users{{"maria", "segredo"}, {"joao", "outro segredo"}}));
  EXPECT_EQ(read_file(file_), stored);  // nothing left to convert
}

TEST_F(HttpUsersTest, AUserWrittenAgainGetsTheNewPasswordOthersAreAdded) {
  write_file(file_, "[USUARIOS_HTTP]\nmaria=segredo\n");
  start();
  host::IniFile ini(file_);
  // Writing the plain section again after conversion updates maria and adds ana on the next start.
  ini.write("USUARIOS_HTTP", "maria", "nova");
  ini.write("USUARIOS_HTTP", "ana", "dela");
  EXPECT_EQ(start(), (Users{{"maria", "nova"}, {"ana", "dela"}}));
}

TEST_F(HttpUsersTest, UsersWithoutPasswordAreLeftOutAndNoSectionMeansNoUsers) {
  // There is no file yet, so there is no section and no users.
  EXPECT_EQ(start(), Users{});
  write_file(file_, "[USUARIOS_HTTP]\nsem_senha=\nmaria=segredo\n");
  EXPECT_EQ(start(), (Users{{"maria", "segredo"}}));
}

TEST_F(HttpUsersTest, NeverTakenForTheDatabaseCredentials) {
  // Users named like the database entries, converted before the database's
  // own plain section: the credentials still come from their own section.
  write_file(file_,
             "[USUARIOS_HTTP]\nUSUARIO=intruso\nPASS=intrusa\n[CONEXAO]\nUSUARIO=vorn\nPASS="
             "vorn\nSERVER=db\n");
  start();
  host::IniFile ini(file_);
  host::SettingsFile settings(ini, cipher_);
  // The database section is converted, as a start does, before the credentials are read.
  settings.P_Cryptografia_Conexao();
  const host::StoredCredentials credentials = settings.read_credentials();
  EXPECT_EQ(credentials.user, "vorn");
  EXPECT_EQ(credentials.password, "vorn");
  EXPECT_EQ(credentials.database, "db");
}

}  // namespace
