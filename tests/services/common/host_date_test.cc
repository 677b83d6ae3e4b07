#include "services/common/host_date.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <regex>

namespace {

// The fields of "dd/mm/yyyy[ hh:mm:ss]", checked for their ranges.
void expect_host_form(const std::string& text, bool with_time) {
  const std::regex form(with_time ? R"((\d\d)/(\d\d)/(\d{4}) (\d\d):(\d\d):(\d\d))"
                                  : R"((\d\d)/(\d\d)/(\d{4}))");
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(text, parts, form)) << text;
  EXPECT_GE(std::stoi(parts[1]), 1) << text;
  EXPECT_LE(std::stoi(parts[1]), 31) << text;
  EXPECT_GE(std::stoi(parts[2]), 1) << text;
  EXPECT_LE(std::stoi(parts[2]), 12) << text;
  if (with_time) {
    EXPECT_LE(std::stoi(parts[4]), 23) << text;
    EXPECT_LE(std::stoi(parts[5]), 59) << text;
    EXPECT_LE(std::stoi(parts[6]), 60) << text;  // a leap second
  }
}

TEST(HostDate, TodayAndNowAreTheHostsShortFormsOfTheSameDay) {
  std::string today;
  std::string now;
  // Read again when midnight falls between the two readings.
  for (int attempt = 0; attempt < 3; ++attempt) {
    today = services::host_today();
    now = services::host_now();
    if (now.starts_with(today)) break;
  }
  expect_host_form(today, false);
  expect_host_form(now, true);
  EXPECT_TRUE(now.starts_with(today + " ")) << today << " / " << now;
}

// Day first, then month, in the host's local calendar (not UTC).
TEST(HostDate, TodayIsDayMonthYearOfTheLocalCalendar) {
  auto local_today = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];  // room for any int, so the compiler sees no truncation
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900);
    return std::string(text);
  };
  std::string before;
  std::string today;
  std::string after;
  int readings = 0;
  do {  // again when midnight falls between the readings
    before = local_today();
    today = services::host_today();
    after = local_today();
  } while (before != after && ++readings < 3);
  EXPECT_EQ(today, before);
}

}  // namespace
