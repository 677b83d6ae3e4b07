#pragma once

#include <string>
#include <string_view>

namespace services::pictures {

// `value`, the content of the ERP parameter `parameter_key` that names the
// folder an upload files its pictures under (CAMINHO_IMAGEM_PRODUTO, ...).
// Throws PathRefused when it is empty or blank: with no root the pictures
// would land directly under the disk's root (or the working folder), where no
// one looks for them and where they may overwrite anything.
std::string require_image_root(std::string_view parameter_key, std::string_view value);

}  // namespace services::pictures
