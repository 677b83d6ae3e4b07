#pragma once

#include <stdexcept>

namespace dataset {

// Raised when rows cannot be written as a dataset the devices can load (a
// value longer than its column's declared size, a date before year 1, more
// columns than the format can index). The message is Portuguese and names the
// column; no partial reply should be sent.
class DatasetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace dataset
