#pragma once

#include <string>
#include <string_view>

namespace db {

class Connection;

// The next value of the database sequence named `sequence`, as text:
//   "SELECT " + sequence + ".NEXTVAL QTD FROM DUAL"
// The name enters the statement as it stands, so it must be a plain
// identifier (InvalidSqlValue otherwise, before anything runs). Throws
// DatabaseError for an unknown sequence.
std::string next_value(Connection& connection, std::string_view sequence);

}  // namespace db
