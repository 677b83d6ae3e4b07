#pragma once

#include <cstdint>
#include <string>

namespace dataset {

// How the binary storage stream of a dataset is written.
struct StorageOptions {
  // Format version in the header. Default 15, what the platform's 10.x
  // releases write and read. Accepted: 9 to 16. The layout follows the
  // version where it is known to differ: up to 9 the row list is named
  // "TableRowList"; before 11 the journal holds no "Changes" object.
  std::uint16_t version = 15;

  // The table's Name and SourceName; an empty SourceName is not written.
  std::string table_name = "QSQL";
  std::string table_source_name;
};

}  // namespace dataset
