#include "services/common/pictures/upload_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

namespace services::pictures {

namespace {

constexpr const char* kJournalPattern = "upload-XXXXXX.diario";
constexpr int kSuffixLength = 7;  // ".diario"

[[noreturn]] void journal_failure(const char* what, const std::filesystem::path& path) {
  throw std::filesystem::filesystem_error(what, path,
                                          std::error_code(errno, std::generic_category()));
}

// Makes the folder's new entry durable (a journal whose name is lost with the
// power is no journal).
void flush_folder(const std::filesystem::path& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

void write_all(int descriptor, const std::string& text, const std::filesystem::path& path) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t count = write(descriptor, text.data() + done, text.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) journal_failure("Erro ao gravar o diário do upload", path);
    done += static_cast<std::size_t>(count);
  }
}

}  // namespace

std::filesystem::path journal_folder(const std::filesystem::path& program_folder) {
  if (program_folder.empty()) return {};
  return program_folder / kJournalFolderName;
}

void UploadJournal::create() {
  std::filesystem::create_directories(folder_);
  // A recovery pass may take a fresh journal's lock before its owner does, find
  // it empty and remove it; the owner then sees its file unlinked and makes
  // another.
  while (true) {
    std::string name = (folder_ / kJournalPattern).native();
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    const int descriptor = mkostemps(buffer.data(), kSuffixLength, O_CLOEXEC);
    if (descriptor < 0) journal_failure("Erro ao criar o diário do upload", folder_);
    if (flock(descriptor, LOCK_EX) != 0) {
      const int error = errno;
      unlink(buffer.data());
      close(descriptor);
      errno = error;
      journal_failure("Erro ao bloquear o diário do upload", folder_);
    }
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && status.st_nlink > 0) {
      descriptor_ = descriptor;
      path_ = buffer.data();
      flush_folder(folder_);
      return;
    }
    close(descriptor);
  }
}

void UploadJournal::record(const JournalEntry& entry) {
  if (folder_.empty()) return;
  if (descriptor_ < 0) create();
  write_all(descriptor_, journal_line(entry), path_);
  if (fdatasync(descriptor_) != 0) journal_failure("Erro ao gravar o diário do upload", path_);
}

void UploadJournal::settle() noexcept {
  if (descriptor_ < 0) return;
  // Removed while still locked: a recovery pass waiting for the lock finds
  // the file gone.
  unlink(path_.c_str());
  close(descriptor_);
  descriptor_ = -1;
  path_.clear();
}

}  // namespace services::pictures
