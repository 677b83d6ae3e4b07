/*
 * Works out the program folder and the settings file's path. Each folder result passes through
 * with_trailing_separator, so callers can append a file name directly. The program folder is an
 * explicit home, made absolute and normalized, or else the executable's folder. The settings path
 * is an explicit path, or else the first existing file in the program folder, then in the system
 * folder.
 */
#include "host/program_folders.h"

namespace host {
namespace {

std::filesystem::path with_trailing_separator(std::filesystem::path folder) {
  // A path with no filename part, such as "/opt/app/", already ends in a separator and is kept as
  // it is. Appending "" to "/opt/app" gives "/opt/app/".
  if (!folder.empty() && !folder.has_filename()) return folder;
  return folder / "";
}

}  // namespace

std::filesystem::path executable_folder() {
  std::error_code error;
  // On Linux /proc/self/exe is a link to the running binary. If it cannot be read, the current
  // folder is used instead.
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return with_trailing_separator(std::filesystem::current_path());
  return with_trailing_separator(executable.parent_path());
}

std::filesystem::path RetornaCaminhoEXE(const std::optional<std::filesystem::path>& home) {
  if (!home) return executable_folder();
  return with_trailing_separator(std::filesystem::absolute(*home).lexically_normal());
}

std::filesystem::path CaminhoArquivoIni(const std::filesystem::path& program_folder,
                                        const std::filesystem::path& system_folder,
                                        const std::optional<std::filesystem::path>& explicit_path) {
  if (explicit_path) return *explicit_path;
  std::filesystem::path in_program_folder = program_folder / kSettingsFileName;
  std::filesystem::path in_system_folder = system_folder / kSettingsFileName;
  std::error_code error;
  // The error_code overload keeps exists from throwing. A failed check counts as "not there", and
  // the lookup moves on to the next place.
  if (std::filesystem::exists(in_program_folder, error)) return in_program_folder;
  if (std::filesystem::exists(in_system_folder, error)) return in_system_folder;
  return in_program_folder;
}

}  // namespace host
