// The log file of a customer window against the ERP stand-in: the log that
// keeps its file open must write exactly the bytes that the former writer,
// which opened, appended and closed the file for every line, wrote for the
// same lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include <boost/json/value.hpp>

#include "db/connection.h"
#include "host/log.h"
#include "recording_screen.h"
#include "remote/call_context.h"
#include "remote/method_registry.h"
#include "services/masterdata/masterdata_methods.h"
#include "support/published_call.h"
#include "support/standin.h"
#include "support/temporary_folder.h"

namespace {

constexpr host::LocalTime kNow{2022, 1, 14, 8, 5, 9};
constexpr const char* kSessionSeparator = " - Erro: ";

// The writer the log replaced, kept as the reference: for every line it made
// sure the folder existed, opened the month's file for appending, wrote the
// date-time, the separator, the text and CR LF, and closed the file.
void append_as_the_former_writer(const std::filesystem::path& folder, const host::LocalTime& now,
                                 const std::string& text) {
  std::filesystem::create_directories(folder);
  std::FILE* file = std::fopen((folder / host::log_file_name(now)).c_str(), "ab");
  ASSERT_NE(file, nullptr);
  const std::string line = host::format_log_time(now) + kSessionSeparator + text + "\r\n";
  std::fwrite(line.data(), 1, line.size(), file);
  std::fclose(file);
}

// A session module on the stand-in whose lines go to both writers, each into
// its own program folder.
class TwoWritersContext : public remote::CallContext {
 public:
  TwoWritersContext(host::Log& log, std::filesystem::path former_folder)
      : log_(log), former_folder_(std::move(former_folder)) {}

  db::Connection& connection() override { return connection_; }
  void log(const std::string& text) override {
    log_.session_line(text);
    append_as_the_former_writer(former_folder_, kNow, text);
    ++lines_;
  }
  const remote::ServiceOptions& options() const override { return options_; }
  int lines() const { return lines_; }

 private:
  host::Log& log_;
  const std::filesystem::path former_folder_;
  db::Connection connection_{test_support::standin_settings()};
  remote::ServiceOptions options_;
  int lines_ = 0;
};

TEST(LogOfAWindowCall, FileIsByteForByteWhatTheFormerWriterWrote) {
  test_support::TemporaryFolder kept_open;
  test_support::TemporaryFolder former;
  host_test::RecordingScreen screen;
  host::Log log(kept_open.path(), screen, [] { return kNow; });
  TwoWritersContext context(log, former.path() / "LOG");

  // The count call, then the first window of 50 customers, as a device asks.
  remote::MethodRegistry registry;
  services::masterdata::register_masterdata_methods(registry);
  test_support::call_published(registry, context, "GetJSONListaCliente",
                               {"01/01/2024", "1", "T", 0, 0});
  const boost::json::value window = test_support::call_published(
      registry, context, "GetJSONListaCliente", {"01/01/2024", "1", "I", 1, 50});
  ASSERT_FALSE(window.is_null());
  ASSERT_GE(context.lines(), 50 + 4) << "a line per customer, the count and the closing lines";

  const std::string kept_open_file = test_support::read_file(log.folder() / "Log_1_2022.txt");
  const std::string former_file = test_support::read_file(former.path() / "LOG" / "Log_1_2022.txt");
  EXPECT_EQ(kept_open_file, former_file);
  EXPECT_NE(kept_open_file.find("14/01/2022 08:05:09 - Erro: Obtendo Cliente: "),
            std::string::npos);
  EXPECT_EQ(screen.lines().size(), static_cast<std::size_t>(context.lines()));
}

}  // namespace
