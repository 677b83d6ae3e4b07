/*
 * Checks two guards on picture paths. require_image_root throws services::PathRefused for an empty
 * or whitespace-only root, with the parameter's name in the message, and returns a real root
 * unchanged. device_picture_base64 returns an empty string for a picture name with no folder part,
 * even when a readable file of that name sits in the working folder.
 */
#include "services/common/pictures/image_root.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "remote/call_context.h"
#include "sample_pictures.h"
#include "services/common/error_kinds.h"
#include "services/common/pictures/device_picture.h"
#include "support/temporary_folder.h"

namespace {

using services::pictures::require_image_root;

TEST(ImageRootTest, EmptyOrBlankRootIsRefusedNamingTheParameterAndARealRootPasses) {
  // Empty, a single space and tab-plus-space must each throw. Returning normally is reported
  // through ADD_FAILURE, so a later value in the loop still runs.
  for (const char* value : {"", " ", "\t "}) {
    SCOPED_TRACE(std::string("'") + value + "'");
    try {
      require_image_root("CAMINHO_IMAGEM_PRODUTO", value);
      ADD_FAILURE() << "accepted";
    } catch (const services::PathRefused& refused) {
      EXPECT_NE(std::string(refused.what()).find("CAMINHO_IMAGEM_PRODUTO"), std::string::npos);
    }
  }
  // A UNC share root passes through byte for byte, with no normalising of the backslashes.
  EXPECT_EQ(require_image_root("CAMINHO_IMAGEM_PRODUTO", "\\\\SERVIDOR\\Imagens"),
            "\\\\SERVIDOR\\Imagens");
}

// The working folder holds a real picture under the names a picture filed
// with an empty root would have; the download must not read it.
class WorkingFolder {
 public:
  // current_path is process-wide, so the destructor puts the previous folder back even when an
  // expectation fails. Otherwise later tests in the same process would run from a temporary folder
  // that has been deleted.
  explicit WorkingFolder(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

TEST(ImageRootTest, DownloadTreatsAPictureOutsideAnyFolderAsMissing) {
  test_support::TemporaryFolder folder;
  test_support::write_file(folder.path() / "foto.jpg", test_support::sample_jpeg());
  const std::filesystem::path scratch = folder.path() / "Imagem_Mobile" / "1";
  std::filesystem::create_directories(scratch);
  std::filesystem::create_directories(folder.path() / "imagens");
  test_support::write_file(folder.path() / "imagens" / "foto.jpg", test_support::sample_jpeg());
  remote::ServiceOptions options;
  options.program_folder = folder.path();
  WorkingFolder here(folder.path());

  // 'foto.jpg' and '\foto.jpg' name no folder, so both must give "" although foto.jpg exists in
  // the working folder. The third call proves the same bytes are readable once a folder is named,
  // so the empty results are not a decoding failure.
  EXPECT_EQ(services::pictures::device_picture_base64(options, "foto.jpg", scratch), "");
  EXPECT_EQ(services::pictures::device_picture_base64(options, "\\foto.jpg", scratch), "");
  EXPECT_NE(services::pictures::device_picture_base64(options, "imagens\\foto.jpg", scratch), "")
      << "a picture inside a folder is still read";
}

}  // namespace
