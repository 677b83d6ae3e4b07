#pragma once

namespace db {

class ConnectionPool;

// Whether the database answers: a connection leased from `pool` runs a query
// that touches no table and means the same on Oracle and on the stand-in. False
// when no connection can be had in the pool's wait or the query fails; never
// throws. It waits as long as the pool and the driver let it (the pool's wait
// for a connection plus the login timeout): a caller that must answer sooner
// runs it on a thread of its own.
bool ping(ConnectionPool& pool);

}  // namespace db
