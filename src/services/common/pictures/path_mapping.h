#pragma once

#include <filesystem>
#include <string_view>

namespace remote {
struct ServiceOptions;
}

namespace services::pictures {

// The local form of a path that the ERP stores in Windows form (a parameter
// such as CAMINHO_IMAGEM, a column such as CD_IMAGEM): the first of
// options.path_mappings whose prefix starts the text replaces that prefix,
// then every backslash becomes "/". Every path read from the database goes
// through here and nowhere else. Pure text work; never fails.
std::filesystem::path local_path(std::string_view erp_path, const remote::ServiceOptions& options);

}  // namespace services::pictures
