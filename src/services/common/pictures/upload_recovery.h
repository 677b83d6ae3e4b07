#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "services/common/pictures/file_reference.h"

namespace services::pictures {

// What one recovery pass did.
struct RecoverySummary {
  std::size_t journals = 0;   // journals of dead uploads found
  std::size_t removed = 0;    // files no row refers to, deleted
  std::size_t kept = 0;       // files a committed row refers to, kept
  std::size_t postponed = 0;  // journals left for the next pass (the database did not answer)

  bool operator==(const RecoverySummary&) const = default;
};

// Whether the database holds the row a file's reference names (row_refers_to
// with a connection); throws when the database cannot tell.
using CommittedCheck = std::function<bool(const FileReference&)>;

// Clears what uploads killed in the middle left behind. For every journal in
// `folder` (upload_journal.h) whose lock is free — its upload's process is
// gone — each listed file that still exists is kept when `committed` finds
// the row that refers to it, and deleted otherwise; then the journal is
// removed. A journal says which files an upload was writing but not whether
// the upload committed (a kill may fall between the commit and the settling),
// and a file may replace one that an earlier committed row refers to (the
// operator's photo keeps its name), so the database decides for every file.
// When `committed` throws, the journal stays for the next pass and nothing
// more of it is deleted. Journals still locked (uploads running now) are left
// alone, so the pass is safe while the server serves.
//
// Logs, in Portuguese: every file removed or kept, and a summary when there
// was anything to do. A missing folder is nothing to do. Never throws for a
// single journal's trouble.
RecoverySummary recover_unfinished_uploads(const std::filesystem::path& folder,
                                           const CommittedCheck& committed,
                                           const std::function<void(const std::string&)>& log);

}  // namespace services::pictures
