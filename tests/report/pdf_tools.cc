/*
 * Test helpers that read a PDF held in memory through poppler's command-line tools. Each public
 * function hands the bytes to `run_on`, which writes them to a temporary file (`PdfOnDisk`), runs
 * the tool through `run` with stderr discarded, and returns its standard output. The file lives
 * only for that one call and is removed once the output has been read. A failed `popen` or a
 * non-zero exit status throws `std::runtime_error`. The callers then pick `pdfinfo` lines by key,
 * `pdftotext -bbox` words by regex, or `pdfimages -list` rows by their third column.
 */
#include "pdf_tools.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace test_support {

namespace {

// The PDF bytes in a file of their own for the tool to read.
class PdfOnDisk {
 public:
  explicit PdfOnDisk(std::string_view pdf) {
    std::string name = "/tmp/vornsync-pdf-XXXXXX";
    // `mkstemp` rewrites the trailing X's of its argument in place, so the template is copied into
    // a NUL-terminated buffer it may change.
    std::vector<char> writable(name.begin(), name.end());
    writable.push_back('\0');
    // The descriptor is closed at once: only the unique file `mkstemp` created is kept, and it is
    // reopened by name below.
    const int descriptor = ::mkstemp(writable.data());
    if (descriptor < 0) throw std::runtime_error("mkstemp");
    ::close(descriptor);
    path_ = writable.data();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // any tool reads the file.
    std::ofstream(path_, std::ios::binary)
        .write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
  }
  // Any failure of `std::remove` is ignored, so a destructor never throws.
  ~PdfOnDisk() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Reads the command's whole standard output in 4096-byte chunks until `fread` returns 0.
std::string run(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>/dev/null").c_str(), "r"),
                                             ::pclose);
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string output;
  std::array<char, 4096> buffer;
  while (std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) {
    output.append(buffer.data(), count);
  }
  // The pipe is released from the `unique_ptr` before `pclose` so that it is not closed a second
  // time. Any non-zero status throws, even if some output was read.
  const int status = ::pclose(pipe.release());
  if (status != 0) throw std::runtime_error(command + " failed (is poppler-utils installed?)");
  return output;
}

// The path is single-quoted for the shell. `pdftotext` gets a trailing "-" so that it writes to
// stdout rather than to a file beside the PDF. With empty options, `run_on(pdf, "pdffonts")` runs
// `pdffonts  '<temp path>'` with two spaces, which the shell ignores.
std::string run_on(std::string_view pdf, const std::string& tool, const std::string& options = {}) {
  PdfOnDisk file(pdf);
  return run(tool + " " + options + " '" + file.path() + "'" + (tool == "pdftotext" ? " -" : ""));
}

}  // namespace

// Returns the first line whose prefix is the key plus a colon, so "Title" never matches "TitleX:".
// The value is what follows the spaces after the colon: "Pages:     3" gives "3", and an all-space
// value gives "".
std::string pdf_info(std::string_view pdf, std::string_view key) {
  std::istringstream lines(run_on(pdf, "pdfinfo"));
  const std::string lead = std::string(key) + ":";
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(lead, 0) != 0) continue;
    const std::size_t value = line.find_first_not_of(' ', lead.size());
    return value == std::string::npos ? "" : line.substr(value);
  }
  throw std::runtime_error("pdfinfo has no " + lead);
}

// `std::stoi` throws if the "Pages" value does not start with a number.
int pdf_page_count(std::string_view pdf) { return std::stoi(pdf_info(pdf, "Pages")); }

std::string pdf_page_text(std::string_view pdf, int page) {
  const std::string number = std::to_string(page);
  return run_on(pdf, "pdftotext", "-layout -enc UTF-8 -f " + number + " -l " + number);
}

// The page number is used for both `-f` and `-l`, so `pdftotext` emits the words of that page
// only.
std::vector<PdfWord> pdf_page_words(std::string_view pdf, int page) {
  const std::string number = std::to_string(page);
  const std::string html =
      run_on(pdf, "pdftotext", "-bbox -enc UTF-8 -f " + number + " -l " + number);
  // The regex is compiled once and reused. It matches the attributes only in this order and only
  // as unsigned decimals, and it takes the word text as written, without decoding character
  // entities.
  static const std::regex kWord(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
      "yMax=\"([0-9.]+)\">([^<]*)</word>");
  std::vector<PdfWord> words;
  for (std::sregex_iterator it(html.begin(), html.end(), kWord), end; it != end; ++it) {
    const std::smatch& match = *it;
    // Capture 5 is the text and captures 1–4 are xMin, yMin, xMax, yMax, in the order of the
    // `PdfWord` fields.
    words.push_back({match[5], std::stod(match[1]), std::stod(match[2]), std::stod(match[3]),
                     std::stod(match[4])});
  }
  return words;
}

std::string pdf_fonts(std::string_view pdf) { return run_on(pdf, "pdffonts"); }

int pdf_image_count(std::string_view pdf) {
  std::istringstream lines(run_on(pdf, "pdfimages", "-list"));
  int images = 0;
  int line_number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Two header lines, then one line per picture; its third column is the
    // kind: "image", "smask", "mask".
    if (++line_number <= 2) continue;
    std::istringstream columns(line);
    std::string page, number, kind;
    columns >> page >> number >> kind;
    if (kind == "image") ++images;
  }
  return images;
}

}  // namespace test_support
