#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "services/common/pictures/file_reference.h"

namespace services::pictures {

// One file an upload is about to write, as its journal keeps it: the local
// path to delete, the ERP form for the log, and the row that refers to the
// file once the upload has committed.
struct JournalEntry {
  std::filesystem::path local_path;
  std::string erp_path;
  FileReference reference;

  bool operator==(const JournalEntry&) const = default;
};

// The entry as one journal line: five fields separated by tabs, ending in
// "\n"; "%", tab, CR and LF inside a field are written %25, %09, %0D, %0A.
std::string journal_line(const JournalEntry& entry);

// The entries of a journal's text, in order. A last line without its "\n" is
// left out: a kill cut it while it was being written, so its file was never
// started (an entry is complete before its file is written). A line that is
// not an entry (a wrong field count, a bad escape) is left out too.
std::vector<JournalEntry> journal_entries(std::string_view text);

}  // namespace services::pictures
