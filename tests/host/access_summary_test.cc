/*
 * Checks the one-line access description: nothing for default options, then HTTPS alone, then
 * basic authentication and the allowed networks appended with semicolons, the networks joined by
 * commas.
 */
#include "host/access_summary.h"

#include <gtest/gtest.h>

namespace {

TEST(AccessSummary, NamesWhatIsOnAndNothingByDefault) {
  EXPECT_EQ(host::access_summary({}), std::nullopt);

  remote::HttpServerOptions options;
  options.tls.certificate_file = "/etc/vornsync/servidor.crt";
  options.tls.key_file = "/etc/vornsync/servidor.key";
  EXPECT_EQ(host::access_summary(options), "Acesso: HTTPS");

  options.access.basic_authentication = true;
  options.access.users = {{"maria", "segredo"}};
  options.access.allowed_networks = {"10.0.0.0/8", "::1"};
  EXPECT_EQ(host::access_summary(options),
            "Acesso: HTTPS; autenticação básica; redes permitidas: 10.0.0.0/8, ::1");
}

}  // namespace
