/*
 * Checks how ConnectionSettings builds the ODBC connection string. With the default driver the
 * database goes in as DBQ. With the MariaDB driver, host, port and database are split out and
 * driver options are added. A login timeout is passed only to the MariaDB driver, a full
 * connection string takes precedence, and values with special characters are wrapped in braces.
 */
#include "db/connection_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionSettings, OracleDriverGetsTheServiceAsDbq) {
  // No driver is set, so the string uses the default Oracle driver name.
  db::ConnectionSettings settings;
  settings.database = "ERP";
  settings.user = "VORN";
  settings.password = "segredo";
  EXPECT_EQ(settings.odbc_connection_string(),
            "DRIVER={Oracle 19 ODBC driver};DBQ=ERP;UID=VORN;PWD=segredo;");
}

TEST(ConnectionSettings, MariadbDriverSplitsHostPortAndDatabase) {
  db::ConnectionSettings settings;
  settings.driver = "MariaDB Unicode";
  settings.database = "127.0.0.1:3307/vorn";
  settings.user = "vorn";
  settings.password = "vorn";
  EXPECT_EQ(settings.odbc_connection_string(),
            "DRIVER={MariaDB Unicode};SERVER=127.0.0.1;PORT=3307;DATABASE=vorn;"
            "CHARSET=utf8mb4;OPTION=2;UID=vorn;PWD=vorn;");
}

TEST(ConnectionSettings, LoginTimeoutReachesTheMariadbDriverAsItsOwnKeyword) {
  db::ConnectionSettings settings;
  settings.driver = "MariaDB Unicode";
  settings.database = "127.0.0.1:3307/vorn";
  settings.login_timeout = std::chrono::seconds(7);
  EXPECT_NE(settings.odbc_connection_string().find(";CONN_TIMEOUT=7;"), std::string::npos)
      << settings.odbc_connection_string();
  settings.driver = "Oracle 19 ODBC driver";
  EXPECT_EQ(settings.odbc_connection_string().find("CONN_TIMEOUT"), std::string::npos)
      << "Oracle's driver takes the ODBC login timeout";
}

TEST(ConnectionSettings, FullStringWins) {
  db::ConnectionSettings settings;
  settings.connection_string = "DSN=erp;";
  settings.user = "ignored";
  EXPECT_EQ(settings.odbc_connection_string(), "DSN=erp;");
}

TEST(ConnectionSettings, SpecialCharactersAreBraced) {
  // A value containing ';' or starting with a space is wrapped in braces, and a '}' inside it is
  // doubled. This keeps a password like "p;DRIVER=evil" as one PWD value instead of a second
  // attribute.
  EXPECT_EQ(db::odbc_attribute_value("plain"), "plain");
  EXPECT_EQ(db::odbc_attribute_value("a;b"), "{a;b}");
  EXPECT_EQ(db::odbc_attribute_value("x}y"), "{x}}y}");
  EXPECT_EQ(db::odbc_attribute_value(" lead"), "{ lead}");
  db::ConnectionSettings settings;
  settings.password = "p;DRIVER=evil";
  EXPECT_NE(settings.odbc_connection_string().find("PWD={p;DRIVER=evil};"), std::string::npos);
}

}  // namespace
