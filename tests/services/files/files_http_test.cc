// RemoveArquivo as the devices call it, over HTTP: error replies never show
// the server's own folders, however the path is made.

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <cctype>

#include "method_server.h"
#include "services/files/files_methods.h"
#include "support/temporary_folder.h"

namespace {

using remote_test::HttpResponse;
using remote_test::MethodServer;

// Drives RemoveArquivo through a MethodServer's HTTP requests, with the program folder under a
// temporary folder and one picture written there before each test. The remove helper
// percent-encodes every byte but letters and digits, so NUL, backslashes and dots arrive intact,
// and repeated builds long paths from one folder name. One test sends long, absolute,
// out-of-scratch, NUL-carrying and parent-step paths. For each, the reply must be a 500 whose JSON
// error names neither the temporary root nor starts with "Método", and the picture must survive.
// The other test checks that a name-too-long error keeps the full path only in the server log.
std::string repeated(const std::string& part, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += part;
  return text;
}

class FilesHttp : public testing::Test {
 protected:
  // Written in the constructor, so before any request: the loop test checks afterwards that this
  // file outlived every refused path.
  FilesHttp() {
    test_support::write_file(server_.options().program_folder / "Imagem_Mobile" / "001" / "a.jpg",
                             "a");
  }

  // RemoveArquivo with `path` as its URL argument, every byte but letters and
  // digits percent-encoded, so that any byte reaches the method as it is.
  HttpResponse remove(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : path) {
      // The byte goes to std::isalnum as unsigned char, so bytes above 127 are never passed as
      // negative values and get encoded.
      if (std::isalnum(c)) {
        encoded += static_cast<char>(c);
      } else {
        // Each byte splits into its high and low four bits, each an index into kHex: a backslash
        // (0x5C) becomes %5C and NUL becomes %00.
        encoded += {'%', kHex[c >> 4], kHex[c & 15]};
      }
    }
    return server_.request("GET", "RemoveArquivo/" + encoded);
  }

  test_support::TemporaryFolder root_;
  // Declared after root_ and so built after it, since members initialise in declaration order and
  // program_folder is a path under root_.
  MethodServer server_{&services::files::register_files_methods,
                       {.program_folder = root_.path() / "programa"},
                       MethodServer::Pool::kUnreachable};
};

TEST_F(FilesHttp, LongOrHostilePathsGetAnErrorReplyWithoutTheServersFolders) {
  // The program folder's own text, so the absolute cases name a real folder of this server.
  const std::string home = server_.options().program_folder.string();
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"5,000 characters in one name", "Imagem_Mobile\\" + std::string(5000, 'a')},
      {"5,000 characters in many folders", "Imagem_Mobile\\" + repeated("pasta_abc\\", 500)},
      {"5,000 characters, absolute", home + "/Imagem_Mobile/" + std::string(5000, 'b')},
      {"outside the scratch folders", home + "/LOG"},
      {"a NUL", "Imagem_Mobile\\001" + std::string(1, '\0') + "x"},
      {"parent steps", "Imagem_Mobile\\..\\..\\..\\etc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpResponse response = remove(c.path);
    // Every case, whatever made it fail, must come back as status 500 with a JSON body.
    EXPECT_EQ(response.status, 500u) << response.body;
    const boost::json::value body = boost::json::parse(response.body);
    ASSERT_TRUE(body.as_object().contains("error")) << response.body;
    const std::string error(body.at("error").as_string());
    EXPECT_FALSE(error.starts_with("Método")) << error;
    EXPECT_EQ(error.find(root_.path().string()), std::string::npos) << error;
    // The raw body is checked as well as the decoded error, so the root cannot slip out through
    // some other field of the reply.
    EXPECT_EQ(response.body.find(root_.path().string()), std::string::npos) << response.body;
    EXPECT_FALSE(response.header("pragma").empty())
        << "the error belongs to its session" << response.body;
  }
  // Checked after all cases: none of them, parent steps included, may have emptied
  // Imagem_Mobile/001.
  EXPECT_TRUE(std::filesystem::exists(server_.options().program_folder / "Imagem_Mobile" / "001" /
                                      "a.jpg"));
}

TEST_F(FilesHttp, AFileErrorKeepsItsFullTextInTheLogOnly) {
  // The same 5,000-character name as the loop's first case, here to pin down the exact message.
  const HttpResponse response = remove("Imagem_Mobile\\" + std::string(5000, 'a'));
  const std::string error(boost::json::parse(response.body).at("error").as_string());
  // The reply carries only the error kind and the system's message, with no path in it.
  EXPECT_EQ(error, "Erro de arquivo: File name too long") << error;
  bool logged = false;
  // A matching line needs both the method's prefix and the program folder, so the path the reply
  // leaves out is proved to be in the log.
  for (const std::string& line : server_.log().lines()) {
    logged = logged || (line.find("RemoveArquivo - ") != std::string::npos &&
                        line.find(server_.options().program_folder.string()) != std::string::npos);
  }
  EXPECT_TRUE(logged) << "the operator sees where";
}

}  // namespace
