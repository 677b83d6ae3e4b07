#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace services::namedqueries {

// Whether a statement that a device wrote (in full, or through an appended
// clause) may run. Devices may search with SQL of their own, but only with
// one query: the text must begin with SELECT or WITH and hold no ";" (no
// second statement, no PL/SQL block), no INTO (no SELECT ... INTO OUTFILE, no
// variables) and no FOR UPDATE (no locks). Quoted literals, quoted names and
// comments are told apart from the statement as the database itself reads
// them, read both as Oracle and as the stand-in would, so that 'a;b' or a
// column DT_INTO pass while a comment or literal that one of them would run
// does not.
//
// Returns nullopt when the statement may run, otherwise the Portuguese text
// that says why not (for the error reply and the log).
std::optional<std::string> device_sql_refusal(std::string_view sql);

}  // namespace services::namedqueries
