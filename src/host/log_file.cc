/*
 * Keeps one append-mode descriptor on the current month's log file and writes each line with
 * write(2). append reopens when there is no descriptor, when the month changes, or when a stat
 * shows that the path no longer names the open file's device and inode. That stat runs only when
 * the clock reading has changed since the last call. open_for records the identity that
 * still_at_its_path compares against.
 */
#include "host/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace host {
namespace {

bool same_month(const LocalTime& a, const LocalTime& b) {
  return a.year == b.year && a.month == b.month;
}

// Writes all of `text`; one call unless the kernel takes only part of it.
bool write_all(int descriptor, std::string_view text) noexcept {
  while (!text.empty()) {
    const ssize_t written = ::write(descriptor, text.data(), text.size());
    // EINTR retries; any other failure or a zero count gives up, so a write that makes no progress
    // cannot loop forever.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

LogFile::LogFile(std::filesystem::path folder) : folder_(std::move(folder)) {}

LogFile::~LogFile() { close(); }

bool LogFile::append(const LocalTime& now, std::string_view line) noexcept {
  // The whole reading is compared, so any change, even a clock going backwards, allows one stat.
  const bool recheck = now != checked_at_;
  checked_at_ = now;
  if (descriptor_ < 0 || !same_month(now, opened_for_) || (recheck && !still_at_its_path())) {
    if (!open_for(now)) return false;
  }
  if (write_all(descriptor_, line)) return true;
  close();  // the next line tries a fresh open
  return false;
}

bool LogFile::open_for(const LocalTime& now) noexcept {
  close();
  try {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) return false;
    // path_ is set before the open, so after a failed open it names the attempted file while
    // descriptor_ stays -1.
    path_ = folder_ / log_file_name(now);
  } catch (...) {
    return false;
  }
  // 0666 is narrowed by the process umask; O_CLOEXEC keeps the descriptor out of programs that
  // child processes execute.
  const int descriptor = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (descriptor < 0) return false;
  struct stat opened {};
  if (::fstat(descriptor, &opened) != 0) {
    ::close(descriptor);
    return false;
  }
  descriptor_ = descriptor;
  opened_for_ = now;
  device_ = opened.st_dev;
  inode_ = opened.st_ino;
  return true;
}

bool LogFile::still_at_its_path() const noexcept {
  struct stat at_path {};
  return ::stat(path_.c_str(), &at_path) == 0 && at_path.st_dev == device_ &&
         at_path.st_ino == inode_;
}

void LogFile::close() noexcept {
  if (descriptor_ < 0) return;
  ::close(descriptor_);
  descriptor_ = -1;
}

}  // namespace host
