/*
 * Serialises upload journal entries as tab-separated lines and parses them back. journal_line
 * writes the local path, ERP path, table, column and value in that order, and entry_of reads them
 * back in the same order. journal_entries splits the text on LF and keeps only the lines that
 * parse.
 */
#include "services/common/pictures/journal_entry.h"

#include <array>
#include <optional>

namespace services::pictures {

namespace {

// Both the writer and the reader rely on this count, and the reader accepts exactly this many
// fields.
constexpr std::size_t kJournalFields = 5;

void append_escaped(std::string& line, std::string_view field) {
  for (char c : field) {
    switch (c) {
      // The "%" itself must be escaped, or a literal "%0A" inside a path would read back as a line
      // break.
      case '%': line += "%25"; break;
      case '\t': line += "%09"; break;
      case '\r': line += "%0D"; break;
      case '\n': line += "%0A"; break;
      default: line += c;
    }
  }
}

int journal_hex_digit(char c) {
  // Only upper-case hex digits are accepted, which is what append_escaped writes, so "%0a"
  // invalidates its line.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> unescaped(std::string_view field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '%') {
      text += field[i];
      continue;
    }
    // A "%" needs two more characters after it. In "ab%0", i is 2 and i + 2 is 4, which is not
    // below the size 4, so the field is rejected.
    if (i + 2 >= field.size()) return std::nullopt;
    const int high = journal_hex_digit(field[i + 1]);
    const int low = journal_hex_digit(field[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    text += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return text;
}

std::optional<JournalEntry> entry_of(std::string_view line) {
  std::array<std::string, kJournalFields> fields;
  std::size_t count = 0;
  while (true) {
    const std::size_t tab = line.find('\t');
    // This is checked before storing, so a sixth field rejects the line instead of writing past
    // the array.
    if (count == kJournalFields) return std::nullopt;
    const std::optional<std::string> field = unescaped(line.substr(0, tab));
    if (!field) return std::nullopt;
    fields[count++] = *field;
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
  // A line with an empty local path names no file to delete and is dropped.
  if (count != kJournalFields || fields[0].empty()) return std::nullopt;
  return JournalEntry{fields[0], fields[1], {fields[2], fields[3], fields[4]}};
}

}  // namespace

std::string journal_line(const JournalEntry& entry) {
  std::string line;
  const std::array<std::string_view, kJournalFields> fields{
      entry.local_path.native(), entry.erp_path, entry.reference.table, entry.reference.column,
      entry.reference.value};
  for (std::size_t i = 0; i < kJournalFields; ++i) {
    if (i > 0) line += '\t';
    append_escaped(line, fields[i]);
  }
  line += '\n';
  return line;
}

std::vector<JournalEntry> journal_entries(std::string_view text) {
  std::vector<JournalEntry> entries;
  while (true) {
    const std::size_t end = text.find('\n');
    // Text after the last LF is never parsed.
    if (end == std::string_view::npos) break;
    if (std::optional<JournalEntry> entry = entry_of(text.substr(0, end)))
      entries.push_back(*entry);
    text.remove_prefix(end + 1);
  }
  return entries;
}

}  // namespace services::pictures
