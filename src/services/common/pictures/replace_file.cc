/*
 * Replaces a file atomically: a TemporaryFile is created beside the target, filled, closed and
 * renamed onto it. Its destructor unlinks it unless the rename succeeded, so every failure leaves
 * only the old file.
 */
#include "services/common/pictures/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace services::pictures {

namespace {

[[noreturn]] void fail_with_errno(const char* what, const std::filesystem::path& path) {
  throw std::filesystem::filesystem_error(what, path,
                                          std::error_code(errno, std::generic_category()));
}

// A file created under a unique name, deleted again unless kept.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& beside) {
    // For "/p/a.jpg", mkstemp turns "/p/a.jpg.XXXXXX" into a unique name in the same folder, so
    // the later rename stays within one file system.
    std::string name = beside.string() + ".XXXXXX";
    std::vector<char> writable(name.begin(), name.end());
    writable.push_back('\0');
    descriptor_ = ::mkstemp(writable.data());
    if (descriptor_ < 0) fail_with_errno("Não foi possível criar o arquivo", beside);
    path_ = writable.data();
  }
  ~TemporaryFile() {
    close();
    if (!kept_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void write(std::string_view bytes) {
    // mkstemp leaves the file readable by its owner only; the document is
    // for anyone who may read the folder.
    if (::fchmod(descriptor_, 0644) != 0)
      fail_with_errno("Não foi possível gravar o arquivo", path_);
    while (!bytes.empty()) {
      const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
      // A write may be interrupted or partial; the loop resumes with whatever remains.
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) fail_with_errno("Não foi possível gravar o arquivo", path_);
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // Closed here rather than in the destructor so a close error, which can report a failed write,
    // is thrown before the rename.
    if (::close(std::exchange(descriptor_, -1)) != 0)
      fail_with_errno("Não foi possível gravar o arquivo", path_);
  }

  void rename_to(const std::filesystem::path& target) {
    std::filesystem::rename(path_, target);
    // Set only after rename returns: a throwing rename leaves kept_ false, and the destructor
    // removes the temporary file.
    kept_ = true;
  }

 private:
  void close() {
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
  }

  int descriptor_ = -1;
  std::filesystem::path path_;
  bool kept_ = false;
};

}  // namespace

void replace_file(const std::filesystem::path& path, std::string_view bytes) {
  TemporaryFile file(path);
  file.write(bytes);
  file.rename_to(path);
}

}  // namespace services::pictures
