// The customer window (GetListaCliente, operator 1, rows 1..N) timed three ways:
//   server:   the method as a device call runs it, JSON reply included
//   per-row:  the same with the nested arrays read once per row
//   direct:   the statements the server sends for the window, run straight
//             through the same ODBC driver and fetched as text, nothing else
//   list_bench <rows> <repetitions>
// The database is reached as the tests reach it (STANDIN_PORT and the other
// STANDIN_* variables), so run.sh points it at the stand-in or at a delaying
// proxy in front of it. Before timing, the three must agree: the same JSON
// from both server forms and, from the direct run, as many customers, addresses
// and contacts as the reply holds. Prints the median of each and the
// median of the ratios taken within each repetition.

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <boost/json.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/common/list_nested.h"
#include "services/masterdata/masterdata_methods.h"
#include "support/fake_call_context.h"
#include "support/standin.h"
#include "transfer/envelope_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

void check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle) {
  if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return;
  SQLCHAR state[6] = {0}, message[512] = {0};
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length);
  throw std::runtime_error(reinterpret_cast<const char*>(message));
}

// A bare ODBC connection: what an application gets from the driver alone.
class DirectConnection {
 public:
  DirectConnection() {
    check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_), SQL_HANDLE_ENV, env_);
    SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    check(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_), SQL_HANDLE_ENV, env_);
    std::string text = test_support::standin_settings().odbc_connection_string();
    check(SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                           static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr,
                           SQL_DRIVER_NOPROMPT),
          SQL_HANDLE_DBC, dbc_);
  }
  ~DirectConnection() {
    SQLDisconnect(dbc_);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    SQLFreeHandle(SQL_HANDLE_ENV, env_);
  }
  DirectConnection(const DirectConnection&) = delete;
  DirectConnection& operator=(const DirectConnection&) = delete;

  // Runs `sql` with `params` bound as texts; every row's cells as texts.
  std::vector<std::vector<std::string>> run(const std::string& sql,
                                            const std::vector<std::string>& params,
                                            std::vector<std::string>* names = nullptr) {
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt), SQL_HANDLE_DBC, dbc_);
    std::vector<SQLLEN> lengths(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
      lengths[i] = static_cast<SQLLEN>(params[i].size());
      check(SQLBindParameter(stmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                             SQL_VARCHAR, std::max<SQLULEN>(params[i].size(), 1), 0,
                             const_cast<char*>(params[i].data()), lengths[i], &lengths[i]),
            SQL_HANDLE_STMT, stmt);
    }
    check(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.data())),
                        static_cast<SQLINTEGER>(sql.size())),
          SQL_HANDLE_STMT, stmt);
    SQLSMALLINT columns = 0;
    SQLNumResultCols(stmt, &columns);
    if (names) {
      for (SQLUSMALLINT c = 1; c <= columns; ++c) {
        SQLCHAR name[256] = {0};
        SQLSMALLINT length = 0;
        SQLColAttribute(stmt, c, SQL_DESC_LABEL, name, sizeof name, &length, nullptr);
        names->emplace_back(reinterpret_cast<const char*>(name));
      }
    }
    std::vector<std::vector<std::string>> rows;
    while (SQLFetch(stmt) == SQL_SUCCESS) {
      std::vector<std::string>& row = rows.emplace_back(columns);
      for (SQLUSMALLINT c = 1; c <= columns; ++c) {
        char cell[4096];
        SQLLEN indicator = 0;
        SQLGetData(stmt, c, SQL_C_CHAR, cell, sizeof cell, &indicator);
        if (indicator > 0) row[c - 1].assign(cell, std::min<SQLLEN>(indicator, sizeof cell - 1));
      }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return rows;
  }

 private:
  SQLHENV env_ = SQL_NULL_HENV;
  SQLHDBC dbc_ = SQL_NULL_HDBC;
};

struct Counts {
  std::size_t clientes = 0;
  std::size_t children = 0;
  bool operator==(const Counts&) const = default;
};

class ServerWindow {
 public:
  ServerWindow(int rows, bool per_row) : rows_(rows), per_row_(per_row) { context_.connection(); }
  std::string run() {
    services::set_nested_lists_per_row(per_row_);
    context_.clear_lines();
    context_.fault_switch().fail_at(0);
    auto list = services::masterdata::GetListaCliente(context_, "01/01/2024", "1", "I", 1, rows_);
    counts_ = {};
    if (list) {
      counts_.clientes = list->FListaCliente.size();
      for (const auto& c : list->FListaCliente) {
        counts_.children += c->FEnderecoCliente.size() + c->FContatoCliente.size();
      }
    }
    return boost::json::serialize(transfer::to_json(list.get()));
  }
  const Counts& counts() const { return counts_; }
  const std::vector<std::string>& statements() { return context_.fault_switch().seen(); }

 private:
  int rows_;
  bool per_row_;
  test_support::FakeCallContext context_;
  Counts counts_;
};

// The server's statements for one window, in its order: the parameter read,
// the window (bound to the parameter) and the nested ones (bound to the
// window's distinct customer codes).
class DirectWindow {
 public:
  explicit DirectWindow(std::vector<std::string> statements) : statements_(std::move(statements)) {
    if (statements_.size() != 4) throw std::runtime_error("expected 4 statements from the server");
  }
  Counts run() {
    auto parameter = direct_.run(statements_[0], {});
    std::vector<std::string> names;
    auto rows = direct_.run(statements_[1], {parameter.at(0).at(0)}, &names);
    auto key = std::find(names.begin(), names.end(), "CD_CLIENTE") - names.begin();
    std::set<std::string> seen;
    std::vector<std::string> keys;
    for (const auto& row : rows) {
      if (seen.insert(row.at(key)).second) keys.push_back(row.at(key));
    }
    Counts counts{rows.size(), 0};
    counts.children += direct_.run(statements_[2], keys).size();
    counts.children += direct_.run(statements_[3], keys).size();
    return counts;
  }

 private:
  std::vector<std::string> statements_;
  DirectConnection direct_;
};

double milliseconds(const std::function<void()>& work) {
  auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: list_bench <rows> <repetitions>\n");
    return 2;
  }
  const int rows = std::atoi(argv[1]);
  const int repetitions = std::max(1, std::atoi(argv[2]));
  try {
    ServerWindow server(rows, false);
    ServerWindow per_row(rows, true);
    const std::string reply = server.run();
    DirectWindow direct(server.statements());
    if (per_row.run() != reply) throw std::runtime_error("per-row reply differs");
    if (!(direct.run() == server.counts()) || server.counts().clientes != std::size_t(rows)) {
      throw std::runtime_error("direct rows differ from the reply");
    }
    // The machine may be busy with other work: each ratio is taken within one
    // repetition (runs milliseconds apart) and the median ratio reported.
    std::vector<double> server_ms, per_row_ms, direct_ms, to_direct, from_per_row;
    for (int i = 0; i < repetitions; ++i) {
      server_ms.push_back(milliseconds([&] { server.run(); }));
      direct_ms.push_back(milliseconds([&] { direct.run(); }));
      per_row_ms.push_back(milliseconds([&] { per_row.run(); }));
      to_direct.push_back(server_ms.back() / direct_ms.back());
      from_per_row.push_back(per_row_ms.back() / server_ms.back());
    }
    const double s = median(server_ms), d = median(direct_ms), p = median(per_row_ms);
    std::printf(
        "rows=%d customers=%zu children=%zu  server=%.2f ms  direct=%.2f ms  per-row=%.2f ms  "
        "server/direct=%.2f (goal <= 1.2)  per-row/server=%.1f (goal >= 5 through the proxy)\n",
        rows, server.counts().clientes, server.counts().children, s, d, p, median(to_direct),
        median(from_per_row));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "list_bench failed: %s\n", error.what());
    return 1;
  }
}
