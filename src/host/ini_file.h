#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace host {

// Raised when the settings file cannot be written.
class IniWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised when the settings file exists but cannot be read. Treating it as
// missing would let the first write replace it and lose the stored credentials.
class IniReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A profile ("INI") file held in memory: "[section]" headers and "key=value"
// lines. Sections and keys keep their file order; names compare without regard
// to ASCII case and the first of two equal names wins, as with the Windows
// profile functions the file format comes from. Lines that are neither (blank
// lines, ";" comments) are kept where they stand.
//
// Every change is written to disk at once (a new file renamed over the old one,
// so a crash leaves either version whole). A missing file reads as empty and is
// created by the first write.
//
// Not thread-safe: the bootstrap is its only user.
class IniFile {
 public:
  // Reads `path`; a file that does not exist gives an empty profile. Throws
  // IniReadError when it exists but cannot be read.
  explicit IniFile(std::filesystem::path path);

  const std::filesystem::path& path() const { return path_; }

  std::vector<std::string> section_names() const;
  // Empty when the section does not exist.
  std::vector<std::string> key_names(const std::string& section) const;
  bool has_key(const std::string& section, const std::string& key) const;
  // The value, or `fallback` when the section or key is missing.
  std::string read(const std::string& section, const std::string& key,
                   const std::string& fallback = "") const;

  // Sets the value, adding the section (at the end) and the key (at the end of
  // its section) when missing. Throws IniWriteError when the file cannot be written.
  void write(const std::string& section, const std::string& key, const std::string& value);
  // Removes the section with its keys; nothing happens when it does not exist.
  // Throws IniWriteError when the file cannot be written.
  void erase_section(const std::string& section);

 private:
  struct Entry {
    std::string key;  // empty for a line that is not "key=value"
    std::string value;
    std::string raw;  // the line as read, for lines that are not entries
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };

  void load();
  void save() const;
  const Section* find_section(const std::string& name) const;
  Section* find_section(const std::string& name);

  std::filesystem::path path_;
  std::vector<std::string> preamble_;  // lines before the first section
  std::vector<Section> sections_;
};

}  // namespace host
