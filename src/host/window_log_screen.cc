#include "host/window_log_screen.h"

#include <FL/Fl.H>

#include "host/main_window.h"

namespace host {

WindowLogScreen::WindowLogScreen(MainWindow& window) : window_(window) {}

void WindowLogScreen::show(const std::string& line) {
  bool first_pending = false;
  {
    std::lock_guard lock(mutex_);
    first_pending = pending_.empty();
    pending_.push_back(line);
  }
  // One delivery at a time takes everything queued, so FLTK's small awake
  // queue never fills up however fast lines come.
  if (first_pending) Fl::awake(&WindowLogScreen::deliver, this);
}

void WindowLogScreen::deliver(void* self) {
  auto* screen = static_cast<WindowLogScreen*>(self);
  std::deque<std::string> lines;
  {
    std::lock_guard lock(screen->mutex_);
    lines.swap(screen->pending_);
  }
  for (const std::string& line : lines) screen->window_.add_line(line);
}

}  // namespace host
