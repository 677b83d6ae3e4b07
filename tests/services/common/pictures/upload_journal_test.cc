/*
 * Tests the upload journal. journal_line and journal_entries turn a JournalEntry into one escaped,
 * tab-separated line and back. UploadJournal appends entries to a .diario file under
 * Uploads_pendentes while an upload runs and removes it on settle or destruction.
 * recover_unfinished_uploads reads journals left behind and asks a callback whether each entry's
 * reference was committed. It keeps committed files, deletes the rest and removes the journal. If
 * the callback throws, the journal stays for a later start.
 */
#include "services/common/pictures/upload_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "services/common/pictures/journal_entry.h"
#include "services/common/pictures/upload_recovery.h"
#include "support/temporary_folder.h"

namespace {

using services::pictures::FileReference;
using services::pictures::journal_entries;
using services::pictures::journal_line;
using services::pictures::JournalEntry;
using services::pictures::recover_unfinished_uploads;
using services::pictures::RecoverySummary;
using services::pictures::UploadJournal;

// The reference's value is the ERP path: recover() matches committed rows by reference.value, and
// the tests pass ERP paths as those rows.
JournalEntry entry(const std::filesystem::path& local, const std::string& erp) {
  return {local, erp, {"IMAGEM_PRODUTO", "CD_IMAGEM", erp}};
}

TEST(JournalEntryTest, LinesReadBackExactlyEvenWithTabsNewlinesAndPercentSigns) {
  // The second entry puts tab, newline, carriage return and a literal %25 into both paths. Each
  // must stay on one line, and % itself must be escaped or %25 would read back as %. The third
  // entry has empty ERP and reference fields, which must also survive.
  const JournalEntry entries[] = {
      entry("/srv/imagens/produtos/12_Produto_5.jpg",
            "\\\\SERVIDOR\\Imagens\\produtos\\12_Produto_5.jpg"),
      {"/srv/a\tb\nc%25d\re.jpg", "\\\\S\\a\tb\nc%25d\re.jpg", {"OPERADOR", "FOTO", "Foto_7.jpg"}},
      {"/x.jpg", "", {"", "", ""}},
  };
  std::string text;
  for (const JournalEntry& e : entries) {
    const std::string line = journal_line(e);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_TRUE(line.ends_with("\n"));
    text += line;
  }
  // Equality of whole vectors checks both the count and every field of every entry.
  EXPECT_EQ(journal_entries(text),
            std::vector<JournalEntry>(std::begin(entries), std::end(entries)));
}

TEST(JournalEntryTest, ACutLastLineAndMalformedLinesAreNotEntries) {
  const JournalEntry whole = entry("/srv/produtos/1.jpg", "\\\\S\\produtos\\1.jpg");
  const std::string line = journal_line(whole);
  // Each text holds exactly one good line, with a cut copy after it or a malformed line before it.
  // A last line missing only its newline is still dropped, because a path cut short could name a
  // different real file.
  const struct {
    const char* name;
    std::string text;
    std::size_t expected;
  } cases[] = {
      {"cut inside the last line: its path may name another file", line + line.substr(0, 12), 1},
      {"cut just before the last newline", line + line.substr(0, line.size() - 1), 1},
      {"four fields", "/a\tb\tc\td\n" + line, 1},
      {"six fields", "/a\tb\tc\td\te\tf\n" + line, 1},
      {"a bad escape", "/a%zz\tb\tc\td\te\n" + line, 1},
      {"an escape cut short", "/a%2\tb\tc\td\te\n" + line, 1},
      {"no local path", "\tb\tc\td\te\n" + line, 1},
      {"empty", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<JournalEntry> read = journal_entries(c.text);
    // ASSERT stops the case before read.back() is used on a result of the wrong size.
    ASSERT_EQ(read.size(), c.expected);
    if (!read.empty()) {
      EXPECT_EQ(read.back(), whole);
    }
  }
}

class UploadJournalTest : public ::testing::Test {
 protected:
  std::filesystem::path folder() const { return root_.path() / "Uploads_pendentes"; }
  std::vector<std::filesystem::path> journals() const {
    std::vector<std::filesystem::path> found;
    // The folder appears only once something is journalled, so a missing folder counts as no
    // journals.
    if (!std::filesystem::exists(folder())) return found;
    for (const auto& item : std::filesystem::directory_iterator(folder()))
      found.push_back(item.path());
    return found;
  }
  // Recovers with `rows` as the committed references; logs kept in lines_.
  RecoverySummary recover(const std::set<std::string>& rows) {
    return recover_unfinished_uploads(
        folder(), [&](const FileReference& reference) { return rows.count(reference.value) > 0; },
        [this](const std::string& line) { lines_.push_back(line); });
  }
  // A journal left as a killed process leaves it: entries on disk, no lock.
  void leave_journal(const std::vector<JournalEntry>& entries,
                     const std::string& name = "upload-morto.diario") {
    // Writes the lines directly with no UploadJournal object, so nothing holds the file open while
    // recovery runs.
    std::string text;
    for (const JournalEntry& e : entries) text += journal_line(e);
    test_support::write_file(folder() / name, text);
  }

  test_support::TemporaryFolder root_;
  std::vector<std::string> lines_;
};

TEST_F(UploadJournalTest, EntriesReachTheFileAtOnceAndSettlingRemovesIt) {
  const JournalEntry first = entry(root_.path() / "1.jpg", "\\\\S\\1.jpg");
  const JournalEntry second = entry(root_.path() / "2.jpg", "\\\\S\\2.jpg");
  std::filesystem::path path;
  {
    UploadJournal journal(folder());
    // Construction alone creates no file; the first record() does.
    EXPECT_TRUE(journals().empty()) << "nothing before the first entry";
    journal.record(first);
    path = journal.path();
    ASSERT_EQ(journals(), std::vector<std::filesystem::path>{path});
    EXPECT_EQ(path.extension(), ".diario");
    journal.record(second);
    // The file is read while the journal is still open, so each record() must reach the disk at
    // once, not on close.
    EXPECT_EQ(journal_entries(test_support::read_file(path)),
              (std::vector<JournalEntry>{first, second}));
    journal.settle();
    EXPECT_TRUE(journals().empty());
    // After settle() the same object records again into a new file.
    journal.record(first);
    EXPECT_NE(journal.path(), std::filesystem::path()) << "a new upload, a new journal";
  }
  EXPECT_TRUE(journals().empty()) << "destruction settles";
}

TEST_F(UploadJournalTest, NoProgramFolderKeepsNoJournal) {
  // With an empty program folder, record() is a no-op and path() stays empty.
  UploadJournal journal{std::filesystem::path()};
  journal.record(entry(root_.path() / "1.jpg", "\\\\S\\1.jpg"));
  EXPECT_TRUE(journal.path().empty());
}

TEST_F(UploadJournalTest, RecoveryRemovesUncommittedFilesKeepsCommittedOnesAndTheJournal) {
  const auto committed = root_.path() / "produtos" / "10_Produto_1.jpg";
  const auto orphan = root_.path() / "produtos" / "11_Produto_2.jpg";
  const auto never_written = root_.path() / "produtos" / "12_Produto_3.jpg";
  const auto unrelated = root_.path() / "produtos" / "9_Produto_0.jpg";
  for (const auto& file : {committed, orphan, unrelated}) test_support::write_file(file, "jpeg");
  leave_journal({entry(committed, "\\\\S\\p\\10"), entry(orphan, "\\\\S\\p\\11"),
                 entry(never_written, "\\\\S\\p\\12")});

  // One journal, one file removed (the orphan) and one kept (the committed), with none deferred.
  // never_written counts as neither, since there was no file to act on.
  EXPECT_EQ(recover({"\\\\S\\p\\10"}), (RecoverySummary{1, 1, 1, 0}));
  EXPECT_TRUE(std::filesystem::exists(committed));
  EXPECT_FALSE(std::filesystem::exists(orphan));
  EXPECT_TRUE(std::filesystem::exists(unrelated)) << "only files the journal names";
  EXPECT_TRUE(journals().empty());
  // One line for the journal, one per file acted on and a summary, with no line for the entry
  // whose file never existed.
  EXPECT_EQ(lines_, (std::vector<std::string>{
                        "Upload interrompido encontrado, diário upload-morto.diario",
                        "Mantendo arquivo de upload concluído : \\\\S\\p\\10",
                        "Removendo arquivo de upload não concluído : \\\\S\\p\\11",
                        "Recuperação de uploads interrompidos: 1 diário(s), 1 arquivo(s) "
                        "removido(s), 1 mantido(s).",
                    }));
}

TEST_F(UploadJournalTest, ARunningUploadsJournalIsLeftAlone) {
  const auto file = root_.path() / "1.jpg";
  test_support::write_file(file, "jpeg");
  // running is still alive during recovery. Were its journal processed, recover({}) would treat
  // 1.jpg as uncommitted and delete it.
  UploadJournal running(folder());
  running.record(entry(file, "\\\\S\\1.jpg"));

  EXPECT_EQ(recover({}), RecoverySummary{});
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::exists(running.path()));
  EXPECT_TRUE(lines_.empty()) << "nothing to say when nothing was found";
}

TEST_F(UploadJournalTest, WhenTheDatabaseDoesNotAnswerTheJournalStaysForTheNextStart) {
  const auto first = root_.path() / "1.jpg";
  const auto second = root_.path() / "2.jpg";
  test_support::write_file(first, "jpeg");
  test_support::write_file(second, "jpeg");
  leave_journal({entry(first, "\\\\S\\1.jpg"), entry(second, "\\\\S\\2.jpg")});

  // The callback throws as an unreachable database would, on the first entry it is asked about.
  const RecoverySummary summary = recover_unfinished_uploads(
      folder(),
      [](const FileReference&) -> bool { throw std::runtime_error("ORA-12541: sem listener"); },
      [this](const std::string& line) { lines_.push_back(line); });
  // The fourth summary field counts the deferred journal; no file is removed or kept, so both
  // files stay.
  EXPECT_EQ(summary, (RecoverySummary{1, 0, 0, 1}));
  EXPECT_TRUE(std::filesystem::exists(first));
  EXPECT_TRUE(std::filesystem::exists(second));
  EXPECT_EQ(journals().size(), 1u);
  // Index 1 follows the journal-found line and carries the exception text after the fixed prefix.
  EXPECT_EQ(
      lines_.at(1),
      "Recuperação de uploads adiada, o banco de dados não respondeu: ORA-12541: sem listener");

  lines_.clear();
  EXPECT_EQ(recover({"\\\\S\\1.jpg"}), (RecoverySummary{1, 1, 1, 0}))
      << "the next start finishes it";
  EXPECT_TRUE(std::filesystem::exists(first));
  EXPECT_FALSE(std::filesystem::exists(second));
  EXPECT_TRUE(journals().empty());
}

TEST_F(UploadJournalTest, NoFolderIsNothingToDo) {
  EXPECT_EQ(recover({}), RecoverySummary{});
  // An empty folder path must return before either empty callback is used.
  EXPECT_EQ(recover_unfinished_uploads({}, {}, {}), RecoverySummary{});
}

}  // namespace
