#pragma once

// The storage stream's calendar numbers: proleptic Gregorian days counted from
// 0001-01-01 (day 1) and milliseconds since midnight.

#include <cstdint>

#include "dataset/cell.h"

namespace dataset {

// Day number of the date in `moment`: 0001-01-01 → 1, 1899-12-30 → 693594.
// Throws DatasetError for a date outside 0001-01-01 .. 9999-12-31 or one that
// does not exist.
std::int32_t day_number(const Moment& moment);

// Milliseconds since midnight of the time in `moment`: 13:45:30 → 49530000.
// Throws DatasetError for a time outside the day.
std::int32_t milliseconds_of_day(const Moment& moment);

// A date and time as milliseconds, day_number · 86400000 + milliseconds_of_day:
// 2024-03-15 13:45:30 → 63846193530000.
double date_time_milliseconds(const Moment& moment);

}  // namespace dataset
