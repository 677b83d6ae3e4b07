#include "remote/basic_credentials.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "remote/access_options.h"

namespace {

struct HeaderCase {
  std::string header;
  std::optional<std::pair<std::string, std::string>> credentials;
};

TEST(BasicCredentials, ReadsNameAndPasswordOfTheBasicScheme) {
  const HeaderCase cases[] = {
      {"Basic bWFyaWE6c2VncmVkbw==", std::pair{"maria", "segredo"}},
      {"basic bWFyaWE6c2VncmVkbw==", std::pair{"maria", "segredo"}},  // scheme in any case
      {"  BASIC   bWFyaWE6c2VncmVkbw==  ", std::pair{"maria", "segredo"}},
      {"Basic bWFyaWE6c2VnOnJlZG8=", std::pair{"maria", "seg:redo"}},  // colons after the first
      {"Basic bWFyaWE6", std::pair{"maria", ""}},
      {"Basic am+/4286YQ==", std::pair{"jo\xbf\xe3o", "a"}},  // bytes as sent
      {"", std::nullopt},
      {"Basic", std::nullopt},
      {"Bearer bWFyaWE6c2VncmVkbw==", std::nullopt},
      {"Basic bWFyaWE=", std::nullopt},              // no colon
      {"Basic bWFyaWE6c2VncmVkbw", std::nullopt},    // not a multiple of four
      {"Basic bWFy*WE6c2VncmVkbw==", std::nullopt},  // outside the alphabet
  };
  for (const HeaderCase& item : cases) {
    const std::optional<remote::HttpUser> user = remote::basic_credentials(item.header);
    ASSERT_EQ(user.has_value(), item.credentials.has_value()) << item.header;
    if (!user) continue;
    EXPECT_EQ(user->name, item.credentials->first) << item.header;
    EXPECT_EQ(user->password, item.credentials->second) << item.header;
  }
}

TEST(BasicCredentials, KnownOnlyWithTheUsersOwnPassword) {
  const std::vector<remote::HttpUser> users = {{"maria", "segredo"}, {"joao", "outro"}};
  EXPECT_TRUE(remote::known_user({"maria", "segredo"}, users));
  EXPECT_TRUE(remote::known_user({"joao", "outro"}, users));
  EXPECT_FALSE(remote::known_user({"maria", "outro"}, users));
  EXPECT_FALSE(remote::known_user({"maria", "segredo "}, users));
  EXPECT_FALSE(remote::known_user({"Maria", "segredo"}, users));
  EXPECT_FALSE(remote::known_user({"ana", "segredo"}, users));
  EXPECT_FALSE(remote::known_user({"maria", "segredo"}, {}));
}

}  // namespace
