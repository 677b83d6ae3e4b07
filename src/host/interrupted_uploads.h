#pragma once

#include <filesystem>

namespace db {
class ConnectionPool;
}

namespace host {

class Log;

// The start-up pass over the journals that uploads killed in the middle left
// under the program folder (services/common/pictures/upload_recovery.h):
// files no committed row refers to are deleted, the others kept, each logged.
// Asks the database through `pool`; when it does not answer, the journals stay
// for the next start. Uploads already running are never touched. Never throws.
void recover_interrupted_uploads(const std::filesystem::path& program_folder,
                                 db::ConnectionPool& pool, Log& log);

}  // namespace host
