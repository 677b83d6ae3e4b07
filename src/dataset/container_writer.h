#pragma once

// The dataset container a named query answers with: one dataset, in the
// platform's generic object marshalling (objects as {"type","id","fields"},
// ids numbered depth-first from 1). With the default options:
//
//   {"type":"Data.FireDACJSONReflect.TFDJSONDataSets","id":1,"fields":{
//     "FDataSets":{"type":"System.JSON.TJSONObject","id":2,"fields":{
//       "FMembers":[{"type":"System.JSON.TJSONPair","id":3,"fields":{
//         "FJsonString":<string "QSQL">, "FJsonValue":<string: the encoded dataset>,
//         "FOwned":true}}],
//       "FOwned":true}}}}
//
// where each <string> is a System.JSON.TJSONString in the EnvelopeVariant's
// shape. The host puts this value into its {"result":[...]} reply.

#include <string>

#include "dataset/container_options.h"
#include "dataset/row_cursor.h"
#include "dataset/text_output.h"

namespace dataset {

// Appends the container holding every row of `rows` to `out` as JSON text.
// The rows are read one at a time and encoded as they come (see
// encoded_dataset.h): `out` is the only copy of the encoded rows. With a
// ChunkedText as `out`, a reply of any size is held once and never moved.
//
// Throws std::invalid_argument for a dataset name that is not plain ASCII
// letters, digits and "_"; DatasetError for rows the format cannot carry;
// whatever `rows` throws. On an exception `out` holds part of a text: discard
// it.
void append_container(TextOutput& out, RowCursor& rows, const ContainerOptions& options = {});

// The same, as a new string: for small results and tests.
std::string container_text(RowCursor& rows, const ContainerOptions& options = {});

}  // namespace dataset
