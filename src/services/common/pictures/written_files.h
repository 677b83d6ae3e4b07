#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace services::pictures {

// The files an upload has written, so that a failed upload can take them back.
// An upload enters each full path before it writes the file. Files of a
// committed upload stay: nothing happens on destruction. Not thread-safe
// (one upload, one list).
class WrittenFiles {
 public:
  void add(const std::filesystem::path& path) { paths_.push_back(path); }
  const std::vector<std::filesystem::path>& paths() const { return paths_; }

  // Walks the list from the first entry: deletes each path that is a file and
  // logs "Deletando arquivo : " + path for every entry. Errors are ignored;
  // never throws. The list is emptied.
  void delete_all(const std::function<void(const std::string&)>& log);

  // The same for the last entry only (a picture whose record failed); nothing
  // when the list is empty.
  void delete_last(const std::function<void(const std::string&)>& log);

 private:
  std::vector<std::filesystem::path> paths_;
};

}  // namespace services::pictures
