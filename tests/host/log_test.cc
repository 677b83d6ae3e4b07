/*
 * Checks host::Log, which writes each line both to a monthly file in the LOG folder and to a
 * screen. It also checks the time and file name formats, control-character escaping and
 * host::StandardOutputScreen. The fixture injects a clock guarded by a mutex, so tests can set the
 * time between lines and threads can read it at once. Data module lines (P_Gera_Log) and session
 * lines differ only by the "Erro: " marker in the file, and both show "Msg: " on screen.
 * Parameterised suites disturb or block the file between lines, and PipeOutput checks that the
 * screen flushes each line.
 */
#include "host/log.h"
#include "host/log_escape.h"

#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <thread>

#include "recording_screen.h"
#include "support/temporary_folder.h"

namespace {

using test_support::read_file;

constexpr host::LocalTime kLastSecondOfMarch{2022, 3, 31, 23, 59, 59};
constexpr host::LocalTime kFirstSecondOfApril{2022, 4, 1, 0, 0, 1};

// Splits the text at each CR LF and expects it to end exactly after the last one, so a missing
// final CR LF or a bare LF fails.
std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
  return lines;
}

class LogTest : public ::testing::Test {
 protected:
  // The lock is needed because the log's clock callback may run on other threads, as in the
  // many-threads test.
  void set_time(const host::LocalTime& time) {
    std::lock_guard lock(clock_mutex_);
    now_ = time;
  }
  // Gives the path where the log is expected to put a line written at that time.
  std::filesystem::path log_file(const host::LocalTime& time) const {
    return folder_.path() / "LOG" / host::log_file_name(time);
  }

  test_support::TemporaryFolder folder_;
  host_test::RecordingScreen screen_;
  std::mutex clock_mutex_;
  host::LocalTime now_ = kLastSecondOfMarch;
  // Declared after now_ and clock_mutex_, so both exist when the log is built. The clock returns a
  // copy of now_ taken under the lock.
  host::Log log_{folder_.path(), screen_, [this] {
                   std::lock_guard lock(clock_mutex_);
                   return now_;
                 }};
};

TEST(LogFormat, DateTimeAndMonthlyFileName) {
  struct Case {
    host::LocalTime time;
    const char* text;
    const char* file;
  };
  // Day and month keep two digits in the text, but the file name has no leading zero, e.g.
  // Log_1_2022.txt for January.
  const Case cases[] = {
      {{2022, 1, 14, 8, 5, 9}, "14/01/2022 08:05:09", "Log_1_2022.txt"},
      {{2022, 12, 1, 23, 0, 0}, "01/12/2022 23:00:00", "Log_12_2022.txt"},
      {kLastSecondOfMarch, "31/03/2022 23:59:59", "Log_3_2022.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::format_log_time(c.time), c.text);
    EXPECT_EQ(host::log_file_name(c.time), c.file);
  }
}

TEST_F(LogTest, FirstLineCreatesTheFolderAndTheMonthChangesTheFile) {
  ASSERT_FALSE(std::filesystem::exists(folder_.path() / "LOG"));
  // The LOG folder does not exist yet, so the first line must create it. One second later it is
  // April, so the next line opens a new file.
  log_.P_Gera_Log("última de março");
  set_time(kFirstSecondOfApril);
  log_.P_Gera_Log("primeira de abril");

  EXPECT_EQ(log_file(kLastSecondOfMarch).filename(), "Log_3_2022.txt");
  EXPECT_EQ(log_file(kFirstSecondOfApril).filename(), "Log_4_2022.txt");
  EXPECT_EQ(read_file(log_file(kLastSecondOfMarch)), "31/03/2022 23:59:59 - última de março\r\n");
  EXPECT_EQ(read_file(log_file(kFirstSecondOfApril)),
            "01/04/2022 00:00:01 - primeira de abril\r\n");
}

TEST_F(LogTest, EachLineGoesToTheFileOfItsOwnMonth) {
  const host::LocalTime kMidApril{2022, 4, 15, 12, 0, 0};
  // The same month a year later must get a file of its own, because the name holds the year.
  const host::LocalTime kSameMonthNextYear{2023, 3, 1, 8, 0, 0};
  log_.P_Gera_Log("março");
  set_time(kFirstSecondOfApril);
  log_.P_Gera_Log("abril 1");
  set_time(kMidApril);
  log_.session_line("abril 2");
  set_time(kSameMonthNextYear);
  log_.P_Gera_Log("março seguinte");
  set_time(kLastSecondOfMarch);
  log_.P_Gera_Log("março de novo");  // a clock set back goes back to the old file

  EXPECT_EQ(crlf_lines(read_file(log_file(kLastSecondOfMarch))),
            (std::vector<std::string>{"31/03/2022 23:59:59 - março",
                                      "31/03/2022 23:59:59 - março de novo"}));
  EXPECT_EQ(crlf_lines(read_file(log_file(kMidApril))),
            (std::vector<std::string>{"01/04/2022 00:00:01 - abril 1",
                                      "15/04/2022 12:00:00 - Erro: abril 2"}));
  EXPECT_EQ(read_file(log_file(kSameMonthNextYear)), "01/03/2023 08:00:00 - março seguinte\r\n");
}

// What can happen to the open file between two lines (log rotation tools,
// an operator cleaning up); the next line must reach the file at the path.
enum class Disturbance { kMoved, kDeleted, kReplaced, kFolderDeleted };

// Names the parameter in test output; the array must follow the enum's order.
void PrintTo(Disturbance disturbance, std::ostream* out) {
  const char* names[] = {"Moved", "Deleted", "Replaced", "FolderDeleted"};
  *out << names[static_cast<int>(disturbance)];
}

class LogDisturbanceTest : public LogTest, public ::testing::WithParamInterface<Disturbance> {
 protected:
  // Returns what the file at the path holds afterwards, before the next line.
  std::string disturb(const std::filesystem::path& file) {
    switch (GetParam()) {
      case Disturbance::kMoved: std::filesystem::rename(file, moved_); return "";
      case Disturbance::kDeleted: std::filesystem::remove(file); return "";
      case Disturbance::kReplaced:
        std::filesystem::rename(file, moved_);
        test_support::write_file(file, "outro arquivo\r\n");
        return "outro arquivo\r\n";
      case Disturbance::kFolderDeleted:
        std::filesystem::rename(file, moved_);
        std::filesystem::remove_all(file.parent_path());
        return "";
    }
    return "";
  }

  // Kept outside LOG, so removing the LOG folder still leaves the moved file to check.
  const std::filesystem::path moved_ = folder_.path() / "Log_3_2022.txt.1";
};

TEST_P(LogDisturbanceTest, NextLineReachesTheFileAtThePath) {
  const host::LocalTime kOneSecondEarlier{2022, 3, 31, 23, 59, 58};
  // The first line is one second earlier in the same month, so both lines map to the same file
  // name. No month change makes the log open a new file.
  set_time(kOneSecondEarlier);
  log_.P_Gera_Log("antes");
  const std::string left_at_path = disturb(log_file(kLastSecondOfMarch));
  set_time(kLastSecondOfMarch);
  log_.P_Gera_Log("depois");
  log_.session_line("e mais uma");

  EXPECT_EQ(read_file(log_file(kLastSecondOfMarch)),
            left_at_path +
                "31/03/2022 23:59:59 - depois\r\n"
                "31/03/2022 23:59:59 - Erro: e mais uma\r\n");
  // After a deletion there is no moved file to read.
  if (GetParam() != Disturbance::kDeleted) {
    EXPECT_EQ(read_file(moved_), "31/03/2022 23:59:58 - antes\r\n")
        << "the moved file gets no new line";
  }
}

INSTANTIATE_TEST_SUITE_P(Disturbances, LogDisturbanceTest,
                         ::testing::Values(Disturbance::kMoved, Disturbance::kDeleted,
                                           Disturbance::kReplaced, Disturbance::kFolderDeleted));

TEST_F(LogTest, DataModuleAndSessionLinesDifferOnlyInTheFileSeparator) {
  log_.P_Gera_Log("Iniciando aplicação");
  log_.session_line("Obtendo Cliente: JOÃO");
  // session_writer returns a callable that writes session lines.
  log_.session_writer()("Processo Finalizado.");

  EXPECT_EQ(crlf_lines(read_file(log_file(kLastSecondOfMarch))),
            (std::vector<std::string>{"31/03/2022 23:59:59 - Iniciando aplicação",
                                      "31/03/2022 23:59:59 - Erro: Obtendo Cliente: JOÃO",
                                      "31/03/2022 23:59:59 - Erro: Processo Finalizado."}));
  EXPECT_EQ(screen_.lines(),
            (std::vector<std::string>{"31/03/2022 23:59:59 - Msg: Iniciando aplicação",
                                      "31/03/2022 23:59:59 - Msg: Obtendo Cliente: JOÃO",
                                      "31/03/2022 23:59:59 - Msg: Processo Finalizado."}));
}

TEST(LogEscape, ControlCharactersBecomeVisibleAndNothingElseChanges) {
  struct Case {
    const char* what;
    std::string text;
    std::string escaped;
  };
  const Case cases[] = {
      {"plain", "RetornaSelect - AGENDA_RESIDUO", "RetornaSelect - AGENDA_RESIDUO"},
      {"accents and backslashes", R"(Gravando arquivo : \\SERVIDOR\Imagens\ação.jpg)",
       R"(Gravando arquivo : \\SERVIDOR\Imagens\ação.jpg)"},
      {"forged line", "X\r\n31/03/2022 23:59:59 - Erro: falso",
       "X\\r\\n31/03/2022 23:59:59 - Erro: falso"},
      {"tab", "a\tb", "a\\tb"},
      {"NUL and ESC", std::string("a\0b\x1B[2J", 7), "a\\x00b\\x1B[2J"},
      {"DEL", "a\x7F", "a\\x7F"},
      {"C1 next line (U+0085)",
       "a\xC2\x85"
       "b",
       "a\\u0085b"},
      {"Latin-1 letter after C2 kept", "\xC2\xA0nbsp", "\xC2\xA0nbsp"},
      {"lone C2 at the end", "fim\xC2", "fim\xC2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::escape_control_characters(c.text), c.escaped) << c.what;
  }
}

// A device's text cannot add a line of its own to the file or the screen.
TEST_F(LogTest, EveryLineEscapesWhatCouldBreakIt) {
  // The CR LF in this text would otherwise start a forged line. It, and the bare LF below, must
  // stay inside one line in both the file and the screen.
  log_.session_line("RetornaSelect - X\r\n31/03/2022 23:59:59 - Erro: forjada");
  log_.P_Gera_Log("linha\nsegunda");
  EXPECT_EQ(
      crlf_lines(read_file(log_file(kLastSecondOfMarch))),
      (std::vector<std::string>{
          "31/03/2022 23:59:59 - Erro: RetornaSelect - X\\r\\n31/03/2022 23:59:59 - Erro: forjada",
          "31/03/2022 23:59:59 - linha\\nsegunda"}));
  EXPECT_EQ(
      screen_.lines(),
      (std::vector<std::string>{
          "31/03/2022 23:59:59 - Msg: RetornaSelect - X\\r\\n31/03/2022 23:59:59 - Erro: forjada",
          "31/03/2022 23:59:59 - Msg: linha\\nsegunda"}));
}

TEST_F(LogTest, LinesAreAppendedToAnExistingFile) {
  // A file from an earlier run already exists, and the new line must be added after its content.
  std::filesystem::create_directories(folder_.path() / "LOG");
  test_support::write_file(log_file(kLastSecondOfMarch), "linha antiga\r\n");
  log_.P_Gera_Log("nova");
  EXPECT_EQ(read_file(log_file(kLastSecondOfMarch)),
            "linha antiga\r\n31/03/2022 23:59:59 - nova\r\n");
}

// Ways the file part can fail; each must lose only the file line.
enum class Obstacle { kReadOnlyFile, kFolderWhereTheFileGoes, kFileWhereTheFolderGoes };

// Uses the same naming scheme as Disturbance, so the array must follow the enum's order.
void PrintTo(Obstacle obstacle, std::ostream* out) {
  const char* names[] = {"ReadOnlyFile", "FolderWhereTheFileGoes", "FileWhereTheFolderGoes"};
  *out << names[static_cast<int>(obstacle)];
}

class LogObstacleTest : public LogTest, public ::testing::WithParamInterface<Obstacle> {
 protected:
  // Puts the obstacle in place; returns the path whose content must not change.
  std::filesystem::path place_obstacle() {
    // kReadOnlyFile leaves a file the process cannot write, and kFolderWhereTheFileGoes puts a
    // folder at the file's path. kFileWhereTheFolderGoes puts a file at the LOG folder's path.
    const std::filesystem::path folder = folder_.path() / "LOG";
    switch (GetParam()) {
      case Obstacle::kReadOnlyFile:
        std::filesystem::create_directories(folder);
        test_support::write_file(log_file(kLastSecondOfMarch), "antes\r\n");
        std::filesystem::permissions(log_file(kLastSecondOfMarch),
                                     std::filesystem::perms::owner_read);
        return log_file(kLastSecondOfMarch);
      case Obstacle::kFolderWhereTheFileGoes:
        std::filesystem::create_directories(log_file(kLastSecondOfMarch));
        return log_file(kLastSecondOfMarch);
      case Obstacle::kFileWhereTheFolderGoes:
        test_support::write_file(folder, "antes\r\n");
        return folder;
    }
    return {};
  }
};

TEST_P(LogObstacleTest, CallerCarriesOnAndTheScreenStillShowsTheLine) {
  const std::filesystem::path blocked = place_obstacle();
  // With rights that ignore permissions the read-only file is still writable, so this obstacle
  // would not hold.
  if (GetParam() == Obstacle::kReadOnlyFile && access(blocked.c_str(), W_OK) == 0) {
    GTEST_SKIP() << "running with rights that ignore file permissions";
  }
  // A folder has no content to compare. For a file, its content before logging is kept so the test
  // can check that it stays unchanged.
  const bool was_folder = std::filesystem::is_directory(blocked);
  const std::string before = was_folder ? "" : read_file(blocked);

  EXPECT_NO_THROW(log_.P_Gera_Log("perdida no arquivo"));
  EXPECT_NO_THROW(log_.session_line("também perdida"));

  // Both lines reach the screen even though neither reaches the file.
  EXPECT_EQ(screen_.lines().size(), 2u);
  EXPECT_EQ(screen_.lines().back(), "31/03/2022 23:59:59 - Msg: também perdida");
  if (!was_folder) {
    EXPECT_EQ(read_file(blocked), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, LogObstacleTest,
                         ::testing::Values(Obstacle::kReadOnlyFile,
                                           Obstacle::kFolderWhereTheFileGoes,
                                           Obstacle::kFileWhereTheFolderGoes));

TEST_F(LogTest, ManyThreadsAtOnceLoseNoLine) {
  constexpr int kThreads = 8;
  constexpr int kLinesEach = 400;
  {
    // The jthreads join when the vector leaves this block, so every line is written before the
    // file is read.
    std::vector<std::jthread> writers;
    for (int t = 0; t < kThreads; ++t) {
      writers.emplace_back([this, t] {
        for (int i = 0; i < kLinesEach; ++i) {
          std::string text = "thread " + std::to_string(t) + " linha " + std::to_string(i);
          // Even threads write data module lines and odd ones write session lines, so both kinds
          // compete for the same file.
          if (t % 2 == 0) {
            log_.P_Gera_Log(text);
          } else {
            log_.session_line(text);
          }
        }
      });
    }
  }
  std::vector<std::string> lines = crlf_lines(read_file(log_file(kLastSecondOfMarch)));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLinesEach));
  // Lines from different threads interleave in any order, so the contents are compared as
  // multisets; a torn or merged line would not match.
  std::multiset<std::string> written(lines.begin(), lines.end());
  std::multiset<std::string> expected;
  for (int t = 0; t < kThreads; ++t) {
    const std::string separator = t % 2 == 0 ? " - " : " - Erro: ";
    for (int i = 0; i < kLinesEach; ++i) {
      expected.insert("31/03/2022 23:59:59" + separator + "thread " + std::to_string(t) +
                      " linha " + std::to_string(i));
    }
  }
  EXPECT_EQ(written, expected);
  // Every line written must also have reached the screen.
  EXPECT_EQ(screen_.lines().size(), lines.size());
}

// Standard output sent into a pipe, which the C library buffers fully.
class PipeOutput {
 public:
  // The write end is wrapped in a FILE, so it is buffered the way standard output sent to a pipe
  // is.
  PipeOutput() {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    read_end_ = ends[0];
    out_ = fdopen(ends[1], "w");
  }
  // Closes the writer if close_writer has not already done so, then closes the read end.
  ~PipeOutput() {
    if (out_) std::fclose(out_);
    close(read_end_);
  }
  std::FILE* out() const { return out_; }
  void close_writer() {
    std::fclose(out_);
    out_ = nullptr;
  }
  // What arrives until `text` has arrived (an empty text: until the writer is
  // closed) or nothing comes for ten seconds.
  std::string read_until(const std::string& text) {
    std::string got;
    pollfd ready{read_end_, POLLIN, 0};
    // Stops when the text has arrived, when poll sees nothing for ten seconds, or when read
    // returns end of file or an error.
    while ((text.empty() || got.find(text) == std::string::npos) && poll(&ready, 1, 10000) > 0) {
      char buffer[256];
      const ssize_t count = read(read_end_, buffer, sizeof buffer);
      if (count <= 0) break;
      got.append(buffer, static_cast<std::size_t>(count));
    }
    return got;
  }

 private:
  int read_end_ = -1;
  std::FILE* out_ = nullptr;
};

TEST(StandardOutputScreen, LinesArriveWholeAndInOrderWhenItCloses) {
  PipeOutput pipe_output;
  {
    // The screen is destroyed at the end of this block, before the writer is closed.
    host::StandardOutputScreen screen(pipe_output.out());
    screen.show("primeira linha");
    screen.show("segunda, com acentuação");
  }
  // Closing the writer gives end of file, which lets read_until with empty text return.
  pipe_output.close_writer();
  EXPECT_EQ(pipe_output.read_until(""), "primeira linha\nsegunda, com acentuação\n");
}

TEST(StandardOutputScreen, AQuietServerDoesNotKeepItsLastLineBack) {
  PipeOutput pipe_output;
  // The writer stays open and no further line follows, so this line can arrive only if show
  // flushes it.
  host::StandardOutputScreen screen(pipe_output.out());
  screen.show("última antes do silêncio");
  EXPECT_EQ(pipe_output.read_until("\n"), "última antes do silêncio\n")
      << "the line stayed in the buffer while no other line came";
}

}  // namespace
