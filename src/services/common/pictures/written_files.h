#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace services::pictures {

// The files an upload has written, so that a failed upload can take them back.
// An upload enters each file before it writes it: its path in the ERP's form
// (what the records and the log lines show) and the local path it maps to.
// Files of a committed upload stay: nothing happens on destruction. Not
// thread-safe (one upload, one list).
class WrittenFiles {
 public:
  void add(std::string erp_path, std::filesystem::path local_path) {
    entries_.push_back({std::move(erp_path), std::move(local_path)});
  }
  bool empty() const { return entries_.empty(); }

  // Walks the list from the first entry: deletes each local path that is a
  // file and logs "Deletando arquivo : " + the ERP path for every entry, the
  // form the "Gravando" and "ERRO" lines of the upload show. Errors are
  // ignored; never throws. The list is emptied.
  void delete_all(const std::function<void(const std::string&)>& log);

  // The same for the last entry only (a picture whose record failed); nothing
  // when the list is empty.
  void delete_last(const std::function<void(const std::string&)>& log);

 private:
  struct Entry {
    std::string erp_path;
    std::filesystem::path local_path;
  };
  std::vector<Entry> entries_;
};

}  // namespace services::pictures
