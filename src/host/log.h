#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

namespace host {

// A local date and time, as the log writes it.
struct LocalTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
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
// The file is opened, appended and closed for every line, so a line written
// after midnight on a month's last day lands in the next month's file. Any
// failure with the folder or the file loses that file line silently; the
// caller never sees an error.
//
// Control characters in a text are escaped (escape_control_characters), so
// each text is exactly one line on the screen and in the file.
//
// Thread-safe: file appends are serialised by one mutex; the screen is
// expected to be safe itself.
class Log {
 public:
  using Clock = std::function<LocalTime()>;

  // `screen` is borrowed and must outlive the log. The default clock reads the
  // local time of the machine.
  Log(std::filesystem::path program_folder, LogScreen& screen, Clock clock = {});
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
};

// The screen of a server without a window: standard output, one line per call.
class StandardOutputScreen : public LogScreen {
 public:
  void show(const std::string& line) override;

 private:
  std::mutex mutex_;
};

}  // namespace host
