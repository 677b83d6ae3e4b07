/*
 * Runs the picture-upload recovery over the journal folder under the program folder, answering
 * each file-reference check with a connection leased from the pool and sending every recovery line
 * to the log; any exception is logged instead of escaping.
 */
#include "host/interrupted_uploads.h"

#include <exception>

#include "db/connection_pool.h"
#include "host/log.h"
#include "services/common/pictures/upload_journal.h"
#include "services/common/pictures/upload_recovery.h"

namespace host {

void recover_interrupted_uploads(const std::filesystem::path& program_folder,
                                 db::ConnectionPool& pool, Log& log) {
  namespace pictures = services::pictures;
  try {
    pictures::recover_unfinished_uploads(
        pictures::journal_folder(program_folder),
        [&pool](const pictures::FileReference& reference) {
          // The lease is a local of the lambda, so the connection goes back to the pool after each
          // check.
          db::ConnectionPool::Lease lease = pool.lease();
          return pictures::row_refers_to(*lease, reference);
        },
        [&log](const std::string& line) { log.P_Gera_Log(line); });
  } catch (const std::exception& error) {
    log.P_Gera_Log("Recuperação de uploads interrompidos falhou: " + std::string(error.what()));
  }
}

}  // namespace host
