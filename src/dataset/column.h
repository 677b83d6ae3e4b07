#pragma once

#include <string>

#include "dataset/data_type.h"

namespace dataset {

// One column of a dataset as the devices' reader sees it.
struct Column {
  std::string name;  // the select-list name the device reads fields by
  DataType type = DataType::kWideString;
  int size = 0;       // characters (bytes for kByteString); required where needs_size()
  int precision = 0;  // digits of a kFmtBcd column
  int scale = 0;      // decimal places of a kFmtBcd column
  bool nullable = true;
  std::string origin_name;  // the database's own column name; empty means `name`
};

}  // namespace dataset
