/*
 * Maps each DataType to the identifier the storage stream writes for it. It also sorts the types
 * by how the writer treats them: late, blob or sized.
 */
#include "dataset/data_type.h"

namespace dataset {

std::string_view identifier(DataType type) {
  switch (type) {
    case DataType::kBoolean: return "dtBoolean";
    case DataType::kInt16: return "dtInt16";
    case DataType::kInt32: return "dtInt32";
    case DataType::kInt64: return "dtInt64";
    case DataType::kDouble: return "dtDouble";
    case DataType::kFmtBcd: return "dtFmtBCD";
    case DataType::kDate: return "dtDate";
    case DataType::kTime: return "dtTime";
    case DataType::kDateTime: return "dtDateTime";
    case DataType::kDateTimeStamp: return "dtDateTimeStamp";
    case DataType::kAnsiString: return "dtAnsiString";
    case DataType::kWideString: return "dtWideString";
    case DataType::kMemo: return "dtMemo";
    case DataType::kWideMemo: return "dtWideMemo";
    case DataType::kByteString: return "dtByteString";
    case DataType::kBlob: return "dtBlob";
  }
  // Reached only for a value outside the enumerators, such as one cast from an integer, because
  // every named case returns above.
  return "dtUnknown";
}

// Late types are the blob types plus kByteString. A byte string therefore goes last in the row but
// is not held out of it.
bool is_late(DataType type) { return type == DataType::kByteString || is_blob(type); }

bool is_blob(DataType type) {
  return type == DataType::kMemo || type == DataType::kWideMemo || type == DataType::kBlob;
}

bool needs_size(DataType type) {
  return type == DataType::kAnsiString || type == DataType::kWideString ||
         type == DataType::kByteString;
}

}  // namespace dataset
