// The samples of docs/operations.md work as written: an operator copies them.

#include <gtest/gtest.h>

#include "host/cipher.h"
#include "host/ini_file.h"
#include "host/listener_ports.h"
#include "host/settings_file.h"
#include "support/temporary_folder.h"

namespace {

// The first ```ini block after `heading`.
std::string ini_sample(const std::string& doc, const std::string& heading) {
  // If the heading is missing, section is npos, so the later finds also return npos and the one
  // check below returns an empty string.
  const std::size_t section = doc.find(heading);
  const std::string opening = "```ini\n";
  const std::size_t start = doc.find(opening, section);
  const std::size_t end = doc.find("```", start + opening.size());
  if (section == std::string::npos || start == std::string::npos || end == std::string::npos)
    return {};
  // Keeps only the text between the opening fence line and the next fence, which is what an
  // operator would paste.
  return doc.substr(start + opening.size(), end - start - opening.size());
}

TEST(OperationsDocSamples, TheSettingsFileSampleGivesThePortAndTheCredentials) {
  const std::string sample = ini_sample(test_support::read_file(VORNSYNC_OPERATIONS_DOC),
                                        "## Settings file and command line");
  ASSERT_FALSE(sample.empty());
  test_support::TemporaryFolder folder;
  test_support::write_file(folder / "vornsync.ini", sample);

  host::IniFile ini(folder / "vornsync.ini");
  const host::Cipher cipher(host::Cipher::kDefaultKey);
  host::SettingsFile settings(ini, cipher);
  // Converts the plain connection section first, as a start would; the final check confirms that
  // the sample's plain [CONEXAO] header is gone.
  settings.P_Cryptografia_Conexao();

  const std::string port = settings.read_port();
  EXPECT_EQ(port, "211");
  // The sample's port must also be one the listener accepts, not just a string that can be read.
  EXPECT_NO_THROW(host::listener_ports(port));
  const host::StoredCredentials credentials = settings.read_credentials();
  EXPECT_EQ(credentials.user, "vorn");
  EXPECT_EQ(credentials.password, "secret");
  EXPECT_EQ(credentials.database, "ERP");
  EXPECT_EQ(test_support::read_file(folder / "vornsync.ini").find("[CONEXAO]"), std::string::npos)
      << "the plain section was enciphered";
}

}  // namespace
