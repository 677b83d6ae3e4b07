#pragma once

#include <filesystem>

#include "services/common/pictures/journal_entry.h"

namespace services::pictures {

// The folder under the program folder that holds the journals of the uploads
// in progress.
inline constexpr const char* kJournalFolderName = "Uploads_pendentes";

// program_folder / kJournalFolderName; empty when `program_folder` is.
std::filesystem::path journal_folder(const std::filesystem::path& program_folder);

// The journal of one upload's files, so that a process killed in the middle
// of an upload leaves a list of what it was writing. Each entry reaches the
// disk before its file is started; the journal is settled (removed) once the
// upload is over: committed, or rolled back with its files deleted. A journal
// left behind therefore names every file a dead upload may have written, and
// recover_unfinished_uploads() (upload_recovery.h) clears them at the next
// start.
//
// While the journal exists its owner holds an exclusive lock on it (flock),
// released by the kernel when the process dies, so a recovery pass — of this
// process or of another server sharing the program folder — never touches the
// journal of an upload that is still running.
//
// One journal, one upload; not thread-safe.
class UploadJournal {
 public:
  // `folder` is where the journal goes (created on the first entry); an empty
  // folder keeps no journal at all.
  explicit UploadJournal(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // Settles: destroy the journal only once the upload is over.
  ~UploadJournal() { settle(); }
  UploadJournal(const UploadJournal&) = delete;
  UploadJournal& operator=(const UploadJournal&) = delete;

  // Appends `entry` and flushes it to the disk, creating the journal on the
  // first entry. Call before the file is written. Throws
  // std::filesystem::filesystem_error (the file must then not be written).
  void record(const JournalEntry& entry);

  // Removes the journal; a later entry starts a new one. Never throws.
  void settle() noexcept;

  // The journal's file; empty before the first entry and after settle().
  const std::filesystem::path& path() const { return path_; }

 private:
  void create();

  std::filesystem::path folder_;
  std::filesystem::path path_;
  int descriptor_ = -1;
};

}  // namespace services::pictures
