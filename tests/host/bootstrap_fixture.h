/*
 * Shared base for bootstrap tests, holding a temporary program folder, a cipher, a log written to
 * a recording screen, scripted dialogs and a recording server. A test writes the settings file,
 * queues dialog answers, then builds a Bootstrap with make_bootstrap and calls ControlaCreate.
 * Afterwards logged_texts and deciphered_entry inspect the screen and the rewritten file. Member
 * order matters: log_ is built from folder_ and screen_, so both are declared before it.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/bootstrap.h"
#include "host/cipher.h"
#include "host/ini_file.h"
#include "host/log.h"
#include "host/settings_file.h"
#include "recording_screen.h"
#include "scripted_dialogs.h"
#include "support/temporary_folder.h"

namespace host_test {

// A program folder with a settings file, a log that records its screen lines,
// a scripted operator and a recording server around one Bootstrap.
class BootstrapFixture : public ::testing::Test {
 protected:
  std::filesystem::path settings_path() const { return folder_ / "vornsync.ini"; }

  void write_settings(const std::string& text) { test_support::write_file(settings_path(), text); }

  // The scripted operator answers unless `dialogs` is given.
  host::Bootstrap& make_bootstrap(host::Bootstrap::ConnectionFactory connect = {},
                                  const std::string& driver = db::ConnectionSettings{}.driver,
                                  host::OperatorDialogs* dialogs = nullptr) {
    host::BootstrapOptions options;
    // Appending an empty path leaves the folder with a trailing separator, which the expected
    // executable-path log line also has.
    options.program_folder = folder_.path() / "";
    options.settings_path = settings_path();
    options.port_override = port_override_;
    options.login_timeout = login_timeout_;
    options.odbc_driver = driver;
    // emplace destroys any earlier Bootstrap, so a test may build one per case; the returned
    // reference is valid only until the next call.
    bootstrap_.emplace(options, cipher_, log_, server_, dialogs ? *dialogs : dialogs_,
                       std::move(connect));
    return *bootstrap_;
  }

  // The screen lines without their date-time and " - Msg: ".
  std::vector<std::string> logged_texts() const {
    std::vector<std::string> texts;
    for (const std::string& line : screen_.lines()) {
      const std::string marker = " - Msg: ";
      // Keeps only the text after the first marker, dropping the date-time prefix.
      texts.push_back(line.substr(line.find(marker) + marker.size()));
    }
    return texts;
  }

  std::string deciphered_entry(const std::string& plain_key) {
    host::IniFile ini(settings_path());
    host::SettingsFile settings(ini, cipher_);
    host::CipheredEntry entry;
    // Gives "<missing>" when no enciphered entry exists for the key, as while the file still holds
    // its plain section; otherwise the stored value is passed through Crypt in mode "D", which the
    // tests compare with plain text.
    if (!settings.F_CarregaCifra(plain_key, entry)) return "<missing>";
    return cipher_.Crypt("D", entry.value);
  }

  test_support::TemporaryFolder folder_;
  host::Cipher cipher_;
  RecordingScreen screen_;
  host::Log log_{folder_.path(), screen_};
  ScriptedDialogs dialogs_;
  RecordingServer server_;
  std::optional<std::string> port_override_;
  std::chrono::seconds login_timeout_{0};
  std::optional<host::Bootstrap> bootstrap_;
};

}  // namespace host_test
