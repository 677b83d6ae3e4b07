// A picture upload killed (SIGKILL, a real process) at each of its steps, then
// the start-up recovery: no file may remain that no row refers to, and no
// committed picture may be lost.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>

#include <boost/json/serialize.hpp>

#include "sample_pictures.h"
#include "services/common/pictures/file_reference.h"
#include "services/common/pictures/upload_journal.h"
#include "services/common/pictures/upload_recovery.h"
#include "services/files/files_methods.h"
#include "support/photo_upload_fixture.h"

namespace {

namespace pictures = services::pictures;

// upload_crash_child, its standard output in a pipe; killed when destroyed.
class CrashChild {
 public:
  // Forks and runs the binary named by UPLOAD_CRASH_CHILD with its standard output on a pipe; if
  // pipe2 fails, pid_ stays -1 and kill_now does nothing.
  explicit CrashChild(const std::vector<std::string>& arguments) {
    int output[2];
    // O_CLOEXEC closes both pipe ends in the program that execv starts; the copy dup2 makes on
    // STDOUT_FILENO does not carry the flag, so only the output stays open.
    if (pipe2(output, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(output[1], STDOUT_FILENO);
      std::vector<char*> argv;
      for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(UPLOAD_CRASH_CHILD, argv.data());
      // Reached only if execv fails; _exit skips the atexit handlers and stdio buffers copied from
      // the parent by fork.
      _exit(127);
    }
    // The parent closes its write end, so a read sees end of file once the child is gone.
    close(output[1]);
    output_ = output[0];
  }
  ~CrashChild() {
    kill_now();
    if (output_ >= 0) close(output_);
  }
  CrashChild(const CrashChild&) = delete;
  CrashChild& operator=(const CrashChild&) = delete;

  // The child's first line; "" when it wrote none within `patience_ms` (a
  // bound for a stalled child, not a measure).
  std::string first_line(int patience_ms = 60000) {
    std::string line;
    char c = 0;
    pollfd ready{output_, POLLIN, 0};
    while (poll(&ready, 1, patience_ms) == 1 && read(output_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }

  void kill_now() {
    if (pid_ <= 0) return;
    // SIGKILL cannot be caught, so the child dies where it paused; waitpid reaps it before
    // recovery looks at the files.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    // With -1, a second call such as the destructor's does nothing.
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
};

class UploadCrashTest : public test_support::PhotoUploadFixture {
 protected:
  std::filesystem::path program_folder() const { return context_.options().program_folder; }

  // The ERP path a file under the temporary root stands for.
  std::string erp_path_of(const std::string& relative) const {
    // For example, produtos/5_Produto_990001.jpg becomes erp_root_ followed by
    // produtos\5_Produto_990001.jpg.
    std::string path = erp_root_ + relative;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }

  // Every ERP path a row of this test refers to.
  std::set<std::string> referred_paths() {
    std::set<std::string> paths;
    for (const auto& [table, column] : {std::pair{"DADOS_CADASTRAIS_FORNECEDOR", "CAMINHO"},
                                        std::pair{"DADOS_CADASTRAIS_CLIENTE", "CAMINHO"},
                                        std::pair{"IMAGEM_PRODUTO", "CD_IMAGEM"}}) {
      // Each column is aliased CAMINHO so that one reader fits all three tables.
      const db::ResultSet rows = db_.query(std::string("SELECT ") + column + " CAMINHO FROM " +
                                               table + " WHERE INSTR(" + column + ", ?) > 0",
                                           {tag_});
      for (std::size_t i = 0; i < rows.size(); ++i) paths.insert(rows.text(i, "CAMINHO"));
    }
    const db::ResultSet operador = db_.query("SELECT FOTO FROM OPERADOR WHERE CD_OPERADOR = 9901");
    // The operator row stores only a file name, so the operators folder is prefixed here.
    if (!operador.empty() && !operador.text(0, "FOTO").empty()) {
      paths.insert(erp_root_ + "operadores\\" + operador.text(0, "FOTO"));
    }
    return paths;
  }

  pictures::RecoverySummary recover(std::vector<std::string>& lines) {
    // Recovery reads the journals under the program folder and asks, for each file reference,
    // whether a row refers to it; its log lines are collected for failure messages.
    return pictures::recover_unfinished_uploads(
        pictures::journal_folder(program_folder()),
        [this](const pictures::FileReference& reference) {
          return pictures::row_refers_to(db_, reference);
        },
        [&](const std::string& line) { lines.push_back(line); });
  }

  bool journals_left() const {
    const auto folder = pictures::journal_folder(program_folder());
    // A missing or an empty journal folder both count as settled.
    return std::filesystem::exists(folder) && !std::filesystem::is_empty(folder);
  }

  // Files of the temporary root that no row refers to, and rows whose file
  // is missing.
  void expect_every_file_referred_and_every_row_with_its_file() {
    std::set<std::string> on_disk;
    for (const std::string& relative : files_written()) on_disk.insert(erp_path_of(relative));
    const std::set<std::string> referred = referred_paths();
    // Both directions: every file on disk needs a row, and every row needs its file.
    for (const std::string& file : on_disk)
      EXPECT_TRUE(referred.count(file)) << "orphan file: " << file;
    for (const std::string& path : referred)
      EXPECT_TRUE(on_disk.count(path)) << "committed picture lost: " << path;
  }

  test_support::TemporaryFolder work_;
};

TEST_F(UploadCrashTest, KilledAtEachStepThenRecoveredNoOrphanFileAndNoCommittedPictureLost) {
  // The operator's photo committed earlier: the upload below replaces its file.
  {
    std::vector<std::unique_ptr<transfer::TFotos>> fotos;
    // A first operator photo, committed before the crash runs, so every kill also tests that an
    // already referred file survives.
    fotos.push_back(foto("OPERADO", test_support::sample_jpeg(90)));
    ASSERT_TRUE(services::files::SincronizarFotos(context_, json_of(std::move(fotos))));
  }
  const std::set<std::string> before = referred_paths();
  ASSERT_EQ(before.size(), 1u);
  EXPECT_FALSE(journals_left()) << "an upload that ended settled its journal";

  std::vector<std::unique_ptr<transfer::TFotos>> fotos;
  for (const char* scanner : {"ENTRADA5001", "PRODUTO990001", "LGPDCLI4242", "OPERADO"}) {
    fotos.push_back(foto(scanner, test_support::sample_jpeg()));
  }
  const std::filesystem::path json_file = work_.path() / "fotos.json";
  test_support::write_file(json_file, boost::json::serialize(json_of(std::move(fotos))));

  std::size_t kills = 0;
  std::size_t removed = 0;
  std::size_t kept = 0;
  std::size_t committed_kills = 0;
  // No upper bound: the loop ends when the child finishes before reaching its step, and each step
  // uses a fresh child.
  for (std::size_t step = 1;; ++step) {
    CrashChild child({"upload_crash_child", std::to_string(step), json_file.string(), erp_root_,
                      root_.path().string(), program_folder().string()});
    const std::string said = child.first_line();
    if (said.starts_with("FIM ")) {
      EXPECT_TRUE(said.starts_with("FIM True ")) << said;
      // Finishing at step N means the upload has N-1 steps, each of which was killed once above.
      EXPECT_EQ(said, "FIM True " + std::to_string(step - 1)) << "every step was reached once";
      break;
    }
    ASSERT_TRUE(said.starts_with("PARADO " + std::to_string(step) + " ")) << said;
    SCOPED_TRACE(said);
    child.kill_now();
    ++kills;

    std::vector<std::string> lines;
    const pictures::RecoverySummary summary = recover(lines);
    // One recovery must settle every journal: none postponed, none left behind.
    EXPECT_EQ(summary.postponed, 0u);
    EXPECT_FALSE(journals_left());
    removed += summary.removed;
    kept += summary.kept;
    const std::size_t rows = referred_paths().size();
    // Only the kill after the commit keeps the upload; every earlier kill must leave the rows
    // exactly as they were before.
    if (said.ends_with("COMMIT concluído")) {
      ++committed_kills;
      EXPECT_EQ(rows, 4u) << "the operator's row and the three new ones";
      EXPECT_EQ(summary.removed, 0u) << ::testing::PrintToString(lines);
    } else {
      EXPECT_EQ(referred_paths(), before) << "nothing committed";
    }
    expect_every_file_referred_and_every_row_with_its_file();

    // Resets for the next step but keeps the operators folder, so the earlier photo's row and file
    // still agree.
    remove_records();
    for (const std::string& relative : files_written()) {
      if (!relative.starts_with("operadores/")) std::filesystem::remove(root_.path() / relative);
    }
  }
  EXPECT_GT(kills, 10u) << "the upload's steps";
  EXPECT_EQ(committed_kills, 1u);
  // Over all kills, recovery must have removed some files and kept others, or one of its two
  // outcomes went untested.
  EXPECT_GT(removed, 0u) << "some kills left files that only the recovery cleared";
  EXPECT_GT(kept, 0u)
      << "the replaced operator photo and the files of the committed upload were kept";
}

}  // namespace
