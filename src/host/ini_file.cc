/*
 * Loads a profile file into memory as a list of lines before any header plus an ordered list of
 * sections, each holding key=value entries and raw lines, and writes the whole model back after
 * every change. The constructor runs load once. The readers reach sections through find_section,
 * which matches names without regard to case and returns the first match. write and erase_section
 * edit the vectors and then call save, which renders every line with CR LF into a ".tmp" sibling
 * and renames it over the path.
 */
#include "host/ini_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "text/ascii_text.h"

namespace host {
namespace {

// Section and key names compare without regard to case, as Windows did.
bool same_name(const std::string& a, const std::string& b) {
  return text::equal_ignoring_case(a, b);
}

// Strips the blanks of text::kLineBlanks from both ends, and is used for whole lines, section
// names, keys and values alike, so " key = v " reads as key "key" and value "v".
std::string trimmed(const std::string& line) {
  return std::string(text::trimmed(line, text::kLineBlanks));
}

}  // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) { load(); }

void IniFile::load() {
  std::error_code error;
  // Only a path that is surely absent gives an empty profile; if exists itself fails, error is set
  // and the check below throws instead of treating the file as missing.
  if (!std::filesystem::exists(path_, error) && !error) return;
  std::ifstream in(path_, std::ios::binary);
  // A directory or other non-regular file at the path, or a stream that did not open, also throws,
  // so a later save cannot replace a file that was never read.
  if (error || !std::filesystem::is_regular_file(path_, error) || !in) {
    throw IniReadError("Não foi possível ler o arquivo de configuração " + path_.string());
  }
  std::string line;
  while (std::getline(in, line)) {
    std::string text = trimmed(line);
    // A header needs only its two brackets: "[]" makes a section with an empty name, and inner
    // blanks are trimmed, so "[ A ]" gives "A".
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
      sections_.push_back({trimmed(text.substr(1, text.size() - 2)), {}});
      continue;
    }
    Entry entry;
    std::size_t equals = text.find('=');
    // A line counts as an entry only when it is not a ';' comment and has '=' after at least one
    // character; "=x" and blank lines stay raw. Only the first '=' splits, so "a=b=c" gives key
    // "a" and value "b=c".
    if (!text.empty() && text.front() != ';' && equals != std::string::npos && equals > 0) {
      entry.key = trimmed(text.substr(0, equals));
      entry.value = trimmed(text.substr(equals + 1));
    } else {
      entry.raw = text;
    }
    // Lines before the first header are kept as trimmed text, entries included, so read and
    // key_names never see keys there; save writes them back first.
    if (sections_.empty()) {
      preamble_.push_back(text);
    } else {
      sections_.back().entries.push_back(std::move(entry));
    }
  }
  // getline also stops at end of file; only a stream error (badbit) throws here.
  if (in.bad())
    throw IniReadError("Não foi possível ler o arquivo de configuração " + path_.string());
}

// The file is rebuilt from the model, so every line comes out trimmed and ends in CR LF whatever
// line ends it had.
void IniFile::save() const {
  std::ostringstream text;
  for (const std::string& line : preamble_) text << line << "\r\n";
  for (const Section& section : sections_) {
    text << '[' << section.name << "]\r\n";
    for (const Entry& entry : section.entries) {
      if (entry.key.empty()) {
        text << entry.raw << "\r\n";
      } else {
        text << entry.key << '=' << entry.value << "\r\n";
      }
    }
  }
  // Writing beside the target and renaming it over keeps the old file whole until the new one is
  // complete.
  std::filesystem::path temporary = path_;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text.str();
    out.flush();
    // Flushing before the check makes a failed write of the buffered text show up here rather than
    // when the stream closes.
    if (!out) {
      throw IniWriteError("não foi possível gravar " + temporary.string() + ": " +
                          std::strerror(errno));
    }
  }
  std::error_code error;
  // The credentials file may be kept private; the new version keeps the old one's mode.
  auto old_status = std::filesystem::status(path_, error);
  // With no old file, the temporary keeps the mode it was created with.
  if (!error && std::filesystem::exists(old_status)) {
    std::filesystem::permissions(temporary, old_status.permissions(), error);
  }
  // When the rename fails the temporary is removed before throwing, so no ".tmp" file is left
  // behind.
  std::filesystem::rename(temporary, path_, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    throw IniWriteError("não foi possível gravar " + path_.string() + ": " + error.message());
  }
}

// A linear search in file order; with two sections of the same name only the first is ever found.
const IniFile::Section* IniFile::find_section(const std::string& name) const {
  auto found = std::find_if(sections_.begin(), sections_.end(),
                            [&](const Section& s) { return same_name(s.name, name); });
  return found == sections_.end() ? nullptr : &*found;
}

// The non-const overload reuses the const search and casts the constness of the result away.
IniFile::Section* IniFile::find_section(const std::string& name) {
  return const_cast<Section*>(std::as_const(*this).find_section(name));
}

std::vector<std::string> IniFile::section_names() const {
  std::vector<std::string> names;
  for (const Section& section : sections_) names.push_back(section.name);
  return names;
}

std::vector<std::string> IniFile::key_names(const std::string& section) const {
  std::vector<std::string> names;
  // Raw lines are skipped; a key repeated in the section is listed once per occurrence, in file
  // order.
  if (const Section* found = find_section(section)) {
    for (const Entry& entry : found->entries) {
      if (!entry.key.empty()) names.push_back(entry.key);
    }
  }
  return names;
}

bool IniFile::has_key(const std::string& section, const std::string& key) const {
  const Section* found = find_section(section);
  if (!found) return false;
  return std::any_of(found->entries.begin(), found->entries.end(),
                     [&](const Entry& e) { return !e.key.empty() && same_name(e.key, key); });
}

// When a section repeats a key, the first occurrence wins.
std::string IniFile::read(const std::string& section, const std::string& key,
                          const std::string& fallback) const {
  const Section* found = find_section(section);
  if (!found) return fallback;
  for (const Entry& entry : found->entries) {
    if (!entry.key.empty() && same_name(entry.key, key)) return entry.value;
  }
  return fallback;
}

void IniFile::write(const std::string& section, const std::string& key, const std::string& value) {
  // A missing section is appended at the end with the name exactly as the caller gave it.
  Section* target = find_section(section);
  if (!target) {
    sections_.push_back({section, {}});
    target = &sections_.back();
  }
  auto entry = std::find_if(target->entries.begin(), target->entries.end(), [&](const Entry& e) {
    return !e.key.empty() && same_name(e.key, key);
  });
  if (entry != target->entries.end()) {
    entry->value = value;
  } else {
    // New keys go after the last entry, ahead of trailing blank lines.
    auto last_entry = std::find_if(target->entries.rbegin(), target->entries.rend(),
                                   [](const Entry& e) { return !e.key.empty(); });
    // base() of the reverse iterator points just past the last keyed entry, or at begin when there
    // is none. With entries a=1, b=2, a blank line and ";c", the new key lands after b=2.
    target->entries.insert(last_entry.base(), Entry{key, value, {}});
  }
  // Every write saves at once; if saving throws, the model in memory has already changed.
  save();
}

void IniFile::erase_section(const std::string& section) {
  // Only the first matching section is removed; a second one of the same name stays and becomes
  // the one found.
  auto found = std::find_if(sections_.begin(), sections_.end(),
                            [&](const Section& s) { return same_name(s.name, section); });
  if (found == sections_.end()) return;
  sections_.erase(found);
  save();
}

}  // namespace host
