#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

#include "host/log.h"

namespace host {

// The monthly file of the log, kept open between lines so that a line costs
// one write(2) instead of a folder check, an open, a write and a close.
//
// Before a line is written the file is reopened when
//   - no file is open yet (first line, or the last open failed),
//   - the line's month differs from the open file's month (the line goes to
//     the new month's file),
//   - the open file is no longer the one at its path: it was moved, deleted
//     or replaced (another device or inode at the path, or nothing there).
// The path is looked at (one stat(2)) at most once per second of the log's
// clock, so a burst of lines costs one write each; a line written in the
// same second as a move may still land in the moved file.
//
// The file is opened for appending (O_APPEND: every write goes to the end,
// even when another process appends too) and created with the usual
// permissions, after creating the folder and its parents when missing.
//
// Not thread-safe: the Log serialises the calls.
class LogFile {
 public:
  // `folder` holds the monthly files (LOG under the program folder).
  explicit LogFile(std::filesystem::path folder);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Appends `line` (complete, line end included) to the file of `now`'s
  // month. Returns false when the line was lost (folder or file cannot be
  // created, opened or written). Never throws.
  bool append(const LocalTime& now, std::string_view line) noexcept;

 private:
  bool open_for(const LocalTime& now) noexcept;
  bool still_at_its_path() const noexcept;
  void close() noexcept;

  const std::filesystem::path folder_;
  int descriptor_ = -1;
  std::filesystem::path path_;  // of the open file
  LocalTime opened_for_;        // month of the open file
  dev_t device_ = 0;            // identity of the open file
  ino_t inode_ = 0;
  LocalTime checked_at_;  // when the path was last compared with the open file
};

}  // namespace host
