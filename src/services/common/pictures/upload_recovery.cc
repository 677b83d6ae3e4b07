/*
 * Clears the files of uploads that died midway. A journal whose lock can be taken at once belongs
 * to a dead upload: its entries are read, files of committed rows are kept, the rest are removed,
 * and the journal is deleted while still locked. If the database cannot answer, the journal stays
 * for a later pass, which skips files already removed because they no longer exist. A summary line
 * is logged only when some journal was handled.
 */
#include "services/common/pictures/upload_recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <system_error>
#include <vector>

#include "services/common/pictures/journal_entry.h"

namespace services::pictures {

namespace {

using LogLine = std::function<void(const std::string&)>;

// An open journal whose lock this pass holds; closing releases the lock.
class LockedJournal {
 public:
  explicit LockedJournal(const std::filesystem::path& path)
      : descriptor_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (descriptor_ < 0) return;
    struct stat status {};
    // A journal whose owner settled it while this pass waited is gone.
    locked_ = flock(descriptor_, LOCK_EX | LOCK_NB) == 0 && fstat(descriptor_, &status) == 0 &&
              status.st_nlink > 0;
  }
  ~LockedJournal() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  LockedJournal(const LockedJournal&) = delete;
  LockedJournal& operator=(const LockedJournal&) = delete;

  // False when the journal's upload is still running (or it vanished).
  bool locked() const { return locked_; }

  std::string text() const {
    std::string text;
    char buffer[8192];
    ssize_t count = 0;
    // Reads to the end of the file; a read error ends the text early, and journal_entries gets
    // only what was read.
    while ((count = read(descriptor_, buffer, sizeof buffer)) > 0)
      text.append(buffer, static_cast<std::size_t>(count));
    return text;
  }

 private:
  int descriptor_;
  bool locked_ = false;
};

bool is_journal(const std::filesystem::directory_entry& entry) {
  std::error_code ignored;
  // The extension matches the names UploadJournal::create makes from "upload-XXXXXX.diario".
  return entry.is_regular_file(ignored) && entry.path().extension() == ".diario";
}

// Settles each file of one dead upload; false when the database could not
// tell and the journal must stay.
bool recover_journal(const std::vector<JournalEntry>& entries, const CommittedCheck& committed,
                     const LogLine& log, RecoverySummary& summary) {
  for (const JournalEntry& entry : entries) {
    std::error_code ignored;
    // A missing file was never started or is already removed, so it needs neither the database nor
    // a count.
    if (!std::filesystem::is_regular_file(entry.local_path, ignored)) continue;
    try {
      if (committed(entry.reference)) {
        log("Mantendo arquivo de upload concluído : " + entry.erp_path);
        ++summary.kept;
        continue;
      }
    } catch (const std::exception& error) {
      log("Recuperação de uploads adiada, o banco de dados não respondeu: " +
          std::string(error.what()));
      // Entries already handled stay handled; a retry skips their removed files and checks the
      // kept ones again.
      return false;
    }
    std::filesystem::remove(entry.local_path, ignored);
    log("Removendo arquivo de upload não concluído : " + entry.erp_path);
    ++summary.removed;
  }
  return true;
}

std::vector<std::filesystem::path> journals_in(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> journals;
  std::error_code error;
  // An unreadable or missing folder yields the journals listed so far, possibly none, instead of
  // throwing.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (is_journal(*it)) journals.push_back(it->path());
  }
  return journals;
}

}  // namespace

RecoverySummary recover_unfinished_uploads(const std::filesystem::path& folder,
                                           const CommittedCheck& committed, const LogLine& log) {
  RecoverySummary summary;
  if (folder.empty()) return summary;
  for (const std::filesystem::path& path : journals_in(folder)) {
    LockedJournal journal(path);
    if (!journal.locked()) continue;
    ++summary.journals;
    log("Upload interrompido encontrado, diário " + path.filename().string());
    if (recover_journal(journal_entries(journal.text()), committed, log, summary)) {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);  // still locked: see UploadJournal::create
    } else {
      // The journal stays in the folder, so the next pass retries it.
      ++summary.postponed;
    }
  }
  if (summary.journals > 0) {
    log("Recuperação de uploads interrompidos: " + std::to_string(summary.journals) +
        " diário(s), " + std::to_string(summary.removed) + " arquivo(s) removido(s), " +
        std::to_string(summary.kept) + " mantido(s)" +
        (summary.postponed > 0 ? ", " + std::to_string(summary.postponed) + " adiado(s)." : "."));
  }
  return summary;
}

}  // namespace services::pictures
