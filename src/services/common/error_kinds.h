#pragma once

// The closed set of errors a published method may end with, and who catches
// each. A domain throws only these (most reach it through the layer that
// raises them); anything else leaving a method is a fault to fix.
//
// db::DatabaseError — every database call, for the database's own failures.
//   Caught by the dispatcher (error reply with the database's text, logged as
//   "<method> - <text>"), by an upload's writing stage (rolled back, False) and
//   by a picture list around one picture.
// services::Refused — a domain, when the ERP or a business rule says no: an
//   ERP routine's error output ("Mesa bloqueada", "Documento já cancelado"),
//   an over-delivery, a document or an operator that is not there. Never
//   thrown as a db::DatabaseError. Caught like db::DatabaseError, wherever
//   that is caught for the same flow: the same reply, the same log lines.
// db::InvalidSqlValue — db::integer_value and the other validators, before
//   anything runs. Caught like db::DatabaseError.
// transfer::ConversionError — transfer::from_json. Caught by the upload
//   convention: "<method> - Erro:" + text, then remote::OperationAborted.
// remote::OperationAborted — the upload convention. Caught by the dispatcher:
//   "Operation aborted", the platform's own text that the devices know.
// services::PathRefused — device-made names and paths. Caught like
//   db::DatabaseError.
// services::PictureError, services::InvalidBase64 — picture codecs, Base64;
//   services::PictureTooLarge — the picture store's size limit.
//   Caught by a picture list per picture (empty picture, "Erro na imagem: "
//   line), by an upload with pictures per picture (an "ERRO - Tipo: " line),
//   otherwise like db::DatabaseError.
// std::filesystem::filesystem_error — file work. Caught like
//   services::PictureError.
// dataset::DatasetError — the named-query dataset writer, for rows the
//   container cannot carry (a value longer than its column, a date before
//   year 1). Raised before any of the reply is sent; caught like
//   db::DatabaseError.
// report::PictureUnreadable — the report layer's picture reader (a logo that
//   is not a whole PNG, sizes that do not match the pixels). Caught where a
//   document reads its logo: logged, and the document goes on without it.
//
// Not for domains: remote::CallRefused (the remote layer turns a call down
// before any method runs) and host::UsageError (the command line).
//
// Every text the server writes itself (refusals, limits, conversion errors)
// is Portuguese, as the system's other texts are.

#include <stdexcept>

#include "db/database_error.h"
#include "remote/operation_aborted.h"
#include "transfer/conversion_error.h"

namespace services {

// The ERP or a business rule turned down what a device asked: the outcome is
// a "no", not a failure of the database. what() is the text the device
// receives and the log shows, word for word. An upload it ends rolls back as
// for any failure.
class Refused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A path or a name part would lead outside the folder it is meant for (a
// device-supplied name with a separator or "..", a folder outside the server's
// scratch folders). Nothing has been written or deleted when it is thrown.
class PathRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Picture bytes cannot be decoded or encoded in the expected format (a corrupt
// file, a PNG named .jpg); what() is the codec's message.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text is not valid Base64 (a character outside the alphabet, a length that
// is not a multiple of four, padding in the middle).
class InvalidBase64 : public PictureError {
 public:
  using PictureError::PictureError;
};

// A picture's decoded bytes exceed the server's per-picture limit.
class PictureTooLarge : public PictureError {
 public:
  using PictureError::PictureError;
};

}  // namespace services
