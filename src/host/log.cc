/*
 * Formats log times and monthly file names and sends each log text down one path: it is escaped,
 * shown on the screen with the clock's time, appended to the month's file under a mutex and
 * counted in the server metrics. The standard-output screen writes under its own mutex and wakes a
 * background thread that flushes after a short delay.
 */
#include "host/log.h"

#include <cstdio>
#include <ctime>

#include "host/log_file.h"

#include "host/log_escape.h"
#include "metrics/server_metrics.h"

namespace host {
namespace {

constexpr const char* kScreenSeparator = " - Msg: ";
constexpr const char* kDataModuleSeparator = " - ";
constexpr const char* kSessionSeparator = " - Erro: ";

// localtime_r fills a struct owned by the caller, so threads logging at once do not share the C
// library's static buffer.
LocalTime machine_local_time() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

}  // namespace

// Day, month and time fields are zero-padded to two digits and the year to four.
std::string format_log_time(const LocalTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", time.day, time.month, time.year,
                time.hour, time.minute, time.second);
  return text;
}

std::string log_file_name(const LocalTime& time) {
  // The month is not padded, so month 3 gives "Log_3_" and month 11 gives "Log_11_".
  return "Log_" + std::to_string(time.month) + "_" + std::to_string(time.year) + ".txt";
}

// An empty clock falls back to the machine's local time. file_ is built from folder(), which reads
// program_folder_; program_folder_ is declared first, so it is already set.
Log::Log(std::filesystem::path program_folder, LogScreen& screen, Clock clock)
    : program_folder_(std::move(program_folder)),
      screen_(screen),
      clock_(clock ? std::move(clock) : machine_local_time),
      file_(std::make_unique<LogFile>(folder())) {}

Log::~Log() = default;

void Log::P_Gera_Log(const std::string& vErro) { write(vErro, kDataModuleSeparator); }

void Log::session_line(const std::string& vErro) { write(vErro, kSessionSeparator); }

std::function<void(const std::string&)> Log::session_writer() {
  return [this](const std::string& text) { session_line(text); };
}

// The screen line and the file line each read the clock, so near a second boundary they may show
// different times.
void Log::write(const std::string& unescaped, const char* file_separator) {
  const std::string text = escape_control_characters(unescaped);  // one line, whatever it holds
  screen_.show(format_log_time(clock_()) + kScreenSeparator + text);
  append_to_file(text, file_separator);
  metrics::server_metrics().log_lines.add();
}

// Anything thrown while locking, formatting or appending loses only the file line; the screen line
// has already been shown.
void Log::append_to_file(const std::string& text, const char* file_separator) noexcept {
  try {
    std::lock_guard lock(file_mutex_);
    const LocalTime now = clock_();
    file_->append(now, format_log_time(now) + file_separator + text + "\r\n");
  } catch (...) {
    // A lost file line must never stop the caller.
  }
}

StandardOutputScreen::StandardOutputScreen(std::FILE* out)
    : out_(out), flusher_([this](std::stop_token stop) { flush_after_a_delay(stop); }) {}

// The flusher is stopped and joined before the last fflush, so no flush from it runs alongside
// this one.
StandardOutputScreen::~StandardOutputScreen() {
  flusher_.request_stop();
  flusher_.join();
  std::fflush(out_);
}

void StandardOutputScreen::show(const std::string& line) {
  std::string text;
  text.reserve(line.size() + 1);
  text.append(line).push_back('\n');
  std::lock_guard lock(mutex_);
  std::fwrite(text.data(), 1, text.size(), out_);
  // Only the first line since the last flush wakes the flusher; later lines find unflushed_ set
  // and are only buffered.
  if (!unflushed_) {
    unflushed_ = true;
    unflushed_lines_.notify_one();
  }
}

void StandardOutputScreen::flush_after_a_delay(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  // The wait returns false once a stop is requested, ending the loop; while lines are pending it
  // returns true at once.
  while (unflushed_lines_.wait(lock, stop, [this] { return unflushed_; })) {
    // Lines that come meanwhile join the same flush.
    unflushed_lines_.wait_for(lock, stop, kFlushDelay, [] { return false; });
    std::fflush(out_);
    unflushed_ = false;
  }
}

}  // namespace host
