/*
 * Reads and writes whole files in binary mode. Every failure becomes a
 * std::filesystem::filesystem_error that carries the path.
 */
#include "services/common/pictures/file_bytes.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace services::pictures {

namespace {

[[noreturn]] void fail(const char* what, const std::filesystem::path& path) {
  // io_error is the code for every open, read or write failure; a missing file gets its own code
  // instead.
  throw std::filesystem::filesystem_error(what, path, std::make_error_code(std::errc::io_error));
}

}  // namespace

std::string read_file_bytes(const std::filesystem::path& path) {
  // A missing path or a folder is reported as no_such_file_or_directory before any open is
  // attempted.
  if (!std::filesystem::is_regular_file(path)) {
    throw std::filesystem::filesystem_error(
        "Arquivo não encontrado", path, std::make_error_code(std::errc::no_such_file_or_directory));
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("Não foi possível abrir o arquivo", path);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only badbit counts as a read failure here.
  if (in.bad()) fail("Falha ao ler o arquivo", path);
  return bytes;
}

void write_file_bytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) fail("Não foi possível criar o arquivo", path);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream, so a write that fails only on the flush is still caught by the
  // check after it.
  out.close();
  if (!out) fail("Falha ao gravar o arquivo", path);
}

}  // namespace services::pictures
