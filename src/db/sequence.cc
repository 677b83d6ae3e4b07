/*
 * Reads a sequence's next value from a one-row query whose single column is aliased QTD.
 */
#include "db/sequence.h"

#include "db/connection.h"
#include "db/sql_values.h"

namespace db {

std::string next_value(Connection& connection, std::string_view sequence) {
  return connection.query("SELECT " + identifier(sequence) + ".NEXTVAL QTD FROM DUAL")
      .text(0, "QTD");
}

}  // namespace db
