/*
 * Formats the host's local current date as dd/mm/yyyy text.
 */
#include "services/prices/host_today.h"

#include <chrono>
#include <ctime>

namespace services::prices {

std::string host_today() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  // localtime_r fills the caller's own tm.
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%d/%m/%Y", &local);
  return text;
}

}  // namespace services::prices
