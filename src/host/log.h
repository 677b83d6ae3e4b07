#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace host {

// A local date and time, as the log writes it.
struct LocalTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;

  bool operator==(const LocalTime&) const = default;
};

// "dd/mm/yyyy hh:mm:ss": the Brazilian short date and long time.
std::string format_log_time(const LocalTime& time);

// "Log_" + month without leading zero + "_" + four-digit year + ".txt".
std::string log_file_name(const LocalTime& time);

// Where the screen lines go: the main window's list, or standard output when
// there is no window. Called from any thread; must not throw.
class LogScreen {
 public:
  virtual ~LogScreen() = default;
  virtual void show(const std::string& line) = 0;
};

// The server's log. Every line goes to the screen (date-time + " - Msg: " +
// text) and to the monthly file LOG/Log_<month>_<year>.txt under the program
// folder (date-time + separator + text, CR LF, UTF-8). The separator is " - "
// for the global data module's lines and " - Erro: " for a session module's.
//
// Each line is written to the file with one system call; the file stays open
// between lines (LogFile) and is reopened when a line belongs to another month,
// so a line written after midnight on a month's last day lands in the next
// month's file, and when the file was moved or deleted. Any failure with the
// folder or the file loses that file line silently; the caller never sees an
// error.
//
// Control characters in a text are escaped (escape_control_characters), so
// each text is exactly one line on the screen and in the file.
//
// Thread-safe: file appends are serialised by one mutex; the screen is
// expected to be safe itself.
class LogFile;

class Log {
 public:
  using Clock = std::function<LocalTime()>;

  // `screen` is borrowed and must outlive the log. The default clock reads the
  // local time of the machine.
  Log(std::filesystem::path program_folder, LogScreen& screen, Clock clock = {});
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // `P_Gera_Log` of the global data module: file separator " - ".
  void P_Gera_Log(const std::string& vErro);
  // `P_Gera_Log` of a session module: file separator " - Erro: ".
  void session_line(const std::string& vErro);
  // The session line as a plain function, for the remote layer.
  std::function<void(const std::string&)> session_writer();

  // The folder that holds the monthly files.
  std::filesystem::path folder() const { return program_folder_ / "LOG"; }

 private:
  void write(const std::string& text, const char* file_separator);
  void append_to_file(const std::string& text, const char* file_separator) noexcept;

  std::filesystem::path program_folder_;
  LogScreen& screen_;
  Clock clock_;
  std::mutex file_mutex_;
  std::unique_ptr<LogFile> file_;  // guarded by file_mutex_
};

// The screen of a server without a window: standard output, one line per
// call, each handed to the C library's buffer in one piece. Nothing is flushed
// per line: on a terminal the C library writes each line at its end, and when
// the output goes to a file or a pipe lines are gathered and written together,
// at most kFlushDelay after the first of them (a background thread flushes
// them, so a quiet server never keeps a line back), and at destruction.
class StandardOutputScreen : public LogScreen {
 public:
  static constexpr std::chrono::milliseconds kFlushDelay{200};

  // `out` is borrowed and must outlive the screen.
  explicit StandardOutputScreen(std::FILE* out = stdout);
  // Flushes what is still buffered.
  ~StandardOutputScreen() override;
  StandardOutputScreen(const StandardOutputScreen&) = delete;
  StandardOutputScreen& operator=(const StandardOutputScreen&) = delete;

  void show(const std::string& line) override;

 private:
  void flush_after_a_delay(std::stop_token stop);

  std::FILE* const out_;
  std::mutex mutex_;
  std::condition_variable_any unflushed_lines_;
  bool unflushed_ = false;  // guarded by mutex_
  std::jthread flusher_;    // last: stops before the members it uses go
};

}  // namespace host
