#include "host/log.h"

#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>

#include "host/log_escape.h"

namespace host {
namespace {

constexpr const char* kScreenSeparator = " - Msg: ";
constexpr const char* kDataModuleSeparator = " - ";
constexpr const char* kSessionSeparator = " - Erro: ";

LocalTime machine_local_time() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string format_log_time(const LocalTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", time.day, time.month,
                time.year, time.hour, time.minute, time.second);
  return text;
}

std::string log_file_name(const LocalTime& time) {
  return "Log_" + std::to_string(time.month) + "_" + std::to_string(time.year) + ".txt";
}

Log::Log(std::filesystem::path program_folder, LogScreen& screen, Clock clock)
    : program_folder_(std::move(program_folder)),
      screen_(screen),
      clock_(clock ? std::move(clock) : machine_local_time) {}

void Log::P_Gera_Log(const std::string& vErro) { write(vErro, kDataModuleSeparator); }

void Log::session_line(const std::string& vErro) { write(vErro, kSessionSeparator); }

std::function<void(const std::string&)> Log::session_writer() {
  return [this](const std::string& text) { session_line(text); };
}

void Log::write(const std::string& unescaped, const char* file_separator) {
  const std::string text = escape_control_characters(unescaped);  // one line, whatever it holds
  screen_.show(format_log_time(clock_()) + kScreenSeparator + text);
  append_to_file(text, file_separator);
}

void Log::append_to_file(const std::string& text, const char* file_separator) noexcept {
  try {
    std::lock_guard lock(file_mutex_);
    const LocalTime now = clock_();
    std::error_code error;
    std::filesystem::create_directories(folder(), error);
    if (error) return;
    std::unique_ptr<std::FILE, FileCloser> file(
        std::fopen((folder() / log_file_name(now)).c_str(), "ab"));
    if (!file) return;
    const std::string line = format_log_time(now) + file_separator + text + "\r\n";
    std::fwrite(line.data(), 1, line.size(), file.get());
  } catch (...) {
    // A lost file line must never stop the caller.
  }
}

void StandardOutputScreen::show(const std::string& line) {
  std::lock_guard lock(mutex_);
  std::cout << line << std::endl;
}

}  // namespace host
