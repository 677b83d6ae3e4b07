#pragma once

#include <string>
#include <vector>

namespace remote {

// One user of the HTTP Basic authentication, as deciphered from the settings file.
struct HttpUser {
  std::string name;
  std::string password;
};

// Who may call. Both checks are off by default: the devices in the field send
// no credentials, and the original server accepted any client.
struct AccessOptions {
  // Client networks in CIDR form ("10.0.0.0/8", "2001:db8::/32", or one
  // address). Empty: every client. A client outside all of them gets 403.
  std::vector<std::string> allowed_networks;
  // When on, a request without the name and password of one of `users` gets
  // 401 with a Basic challenge.
  bool basic_authentication = false;
  std::vector<HttpUser> users;
  // The realm named in the challenge.
  std::string realm = "vornsync";
};

}  // namespace remote
