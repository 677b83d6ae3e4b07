#include "services/common/host_date.h"

#include <chrono>
#include <ctime>

namespace services {

namespace {

// The host's local time now, written by strftime's `format`.
std::string local_time_text(const char* format) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

}  // namespace

std::string host_today() { return local_time_text("%d/%m/%Y"); }

std::string host_now() { return local_time_text("%d/%m/%Y %H:%M:%S"); }

}  // namespace services
