#pragma once

#include <filesystem>
#include <optional>

namespace host {

// The fixed name of the settings file.
inline constexpr const char* kSettingsFileName = "vornsync.ini";
// Where the settings file is looked for after the program folder; it plays the
// part that the Windows system folder plays for the desktop original.
inline constexpr const char* kSystemSettingsFolder = "/etc/vornsync/";

// The folder of the running executable (/proc/self/exe), with a trailing
// separator. Falls back to the current folder when it cannot be read.
std::filesystem::path executable_folder();

// `RetornaCaminhoEXE`: the program folder — `home` when given (--home),
// otherwise the executable's folder — always ending in a separator. LOG and the
// scratch folders live under it.
std::filesystem::path RetornaCaminhoEXE(const std::optional<std::filesystem::path>& home);

// `CaminhoArquivoIni`: `explicit_path` when given (--config); otherwise the
// settings file in `program_folder` if it exists, else the one in
// `system_folder` if it exists, else the program folder's (the first write
// creates it there).
std::filesystem::path CaminhoArquivoIni(const std::filesystem::path& program_folder,
                                        const std::filesystem::path& system_folder,
                                        const std::optional<std::filesystem::path>& explicit_path);

}  // namespace host
