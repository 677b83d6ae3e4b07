/*
 * Checks a Moment's date and time fields and turns them into a day count and milliseconds. Any
 * field out of range throws DatasetError with the rejected value in its text.
 */
#include "dataset/calendar.h"

#include <string>

#include "dataset/dataset_error.h"

namespace dataset {
namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Needs month in 1..12; in day_number the range test on month runs before this call is reached.
  return month == 2 && is_leap(year) ? 29 : kDays[month - 1];
}

std::string date_text(const Moment& m) {
  return std::to_string(m.year) + "-" + std::to_string(m.month) + "-" + std::to_string(m.day);
}

}  // namespace

std::int32_t day_number(const Moment& m) {
  if (m.year < 1 || m.year > 9999 || m.month < 1 || m.month > 12 || m.day < 1 ||
      m.day > days_in_month(m.year, m.month)) {
    throw DatasetError("Data fora do intervalo aceito: " + date_text(m));
  }
  const int years_before = m.year - 1;
  // Days in the whole years before the date, 365 each plus the Gregorian leap days: year 1 gives
  // 0, year 2000 gives 1999·365 + 499 − 19 + 4 = 730119.
  std::int32_t days =
      years_before * 365 + years_before / 4 - years_before / 100 + years_before / 400;
  for (int month = 1; month < m.month; ++month) days += days_in_month(m.year, month);
  return days + m.day;
}

std::int32_t milliseconds_of_day(const Moment& m) {
  if (m.hour < 0 || m.hour > 23 || m.minute < 0 || m.minute > 59 || m.second < 0 || m.second > 59 ||
      m.millisecond < 0 || m.millisecond > 999) {
    throw DatasetError("Hora fora do intervalo aceito: " + std::to_string(m.hour) + ":" +
                       std::to_string(m.minute) + ":" + std::to_string(m.second));
  }
  return ((m.hour * 60 + m.minute) * 60 + m.second) * 1000 + m.millisecond;
}

double date_time_milliseconds(const Moment& m) {
  // kMillisecondsPerDay is int64, so the product is computed in 64 bits and 9999-12-31 does not
  // overflow int32.
  return static_cast<double>(day_number(m) * kMillisecondsPerDay + milliseconds_of_day(m));
}

}  // namespace dataset
