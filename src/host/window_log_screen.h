#pragma once

#include <deque>
#include <mutex>
#include <string>

#include "host/log.h"

namespace host {

class MainWindow;

// Screen of the log when the main window exists: lines from any thread are
// queued and inserted into the window's list on the UI thread (FLTK's awake
// mechanism; Fl::lock() must have been called once on the UI thread).
class WindowLogScreen : public LogScreen {
 public:
  // `window` is borrowed and must outlive every line shown.
  explicit WindowLogScreen(MainWindow& window);
  void show(const std::string& line) override;

 private:
  static void deliver(void* self);

  MainWindow& window_;
  std::mutex mutex_;
  std::deque<std::string> pending_;  // guarded by mutex_
};

}  // namespace host
