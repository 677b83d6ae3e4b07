#pragma once

#include "dataset/column.h"
#include "db/column_description.h"

namespace dataset {

// How texts travel in the dataset.
enum class TextForm {
  kWide,  // UTF-16 (dtWideString, dtWideMemo): every character arrives as it is
  kAnsi,  // Windows-1252 bytes (dtAnsiString, dtMemo): what the platform's
          // Oracle driver gives for a WE8MSWIN1252 connection; characters
          // outside that code page become "?"
};

struct ColumnTyping {
  TextForm texts = TextForm::kWide;
};

// The dataset column for a database column:
//   Bit → kBoolean; TinyInt, SmallInt → kInt16; Integer → kInt32; BigInt → kInt64;
//   Decimal without decimal places and with at most 9 (18) digits → kInt32 (kInt64),
//     any other Decimal → kFmtBcd with the column's precision and scale, so an
//     unconstrained Oracle NUMBER keeps every digit;
//   Float → kDouble; Date → kDate; Time → kTime;
//   Timestamp → kDateTime (Oracle DATE), or kDateTimeStamp when it has fraction digits;
//   Text of a known size up to kLongestString characters → kWideString (kAnsiString) of
//     that size, other texts → kWideMemo (kMemo);
//   Binary of a known size up to kLongestString bytes → kByteString, other binaries → kBlob.
Column dataset_column(const db::ColumnDescription& description, const ColumnTyping& typing);

// Longer declared sizes are carried as memo or blob columns.
inline constexpr std::size_t kLongestString = 32000;

}  // namespace dataset
