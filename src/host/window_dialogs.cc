/*
 * Asks the operator through FLTK. The question and error boxes use fl_choice and fl_alert. The
 * login uses a modal LoginDialog, whose run loop pumps FLTK events in 0.2 s steps until the window
 * is hidden or a stop is requested. Each entry point checks the stop signal first and returns No
 * or cancel without showing anything.
 */
#include "host/window_dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Secret_Input.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include "host/stop_signal.h"

namespace host {
namespace {

// The login dialog; run() blocks in a nested FLTK loop until OK, Cancel or close.
class LoginDialog {
 public:
  explicit LoginDialog(const LoginEntry& current)
      : window_(360, 170, "Assistente de Banco de Dados"),
        user_(110, 15, 230, 28, "User_Name"),
        password_(110, 50, 230, 28, "Password"),
        database_(110, 85, 230, 28, "Database"),
        ok_(150, 128, 90, 30, "OK"),
        cancel_(250, 128, 90, 30, "Cancelar") {
    // end() closes the window's child group, so the inputs and buttons built in the initializer
    // list are its children and no later widget is added to it.
    window_.end();
    window_.set_modal();
    user_.value(current.user_name.c_str());
    password_.value(current.password.c_str());
    database_.value(current.database.c_str());
    // The captureless lambdas convert to plain FLTK callbacks, with this passed as their user
    // data.
    ok_.callback([](Fl_Widget*, void* self) { static_cast<LoginDialog*>(self)->finish(true); },
                 this);
    cancel_.callback([](Fl_Widget*, void* self) { static_cast<LoginDialog*>(self)->finish(false); },
                     this);
    // The window's own callback runs when it is closed, and closing counts as cancel.
    window_.callback([](Fl_Widget*, void* self) { static_cast<LoginDialog*>(self)->finish(false); },
                     this);
  }

  std::optional<LoginEntry> run(const StopSignal& stop) {
    window_.show();
    while (window_.shown() && !stop.requested()) Fl::wait(0.2);
    window_.hide();
    // A stop that arrives after OK still discards the entry.
    if (!accepted_ || stop.requested()) return std::nullopt;
    return LoginEntry{user_.value(), password_.value(), database_.value()};
  }

 private:
  void finish(bool accepted) {
    accepted_ = accepted;
    window_.hide();
  }

  Fl_Window window_;
  Fl_Input user_;
  Fl_Secret_Input password_;
  Fl_Input database_;
  Fl_Return_Button ok_;
  Fl_Button cancel_;
  bool accepted_ = false;
};

}  // namespace

WindowDialogs::WindowDialogs(const StopSignal& stop) : stop_(stop) {}

bool WindowDialogs::ask_reconnect(const std::string& question) {
  if (stop_.requested()) return false;
  fl_message_title("Assistente");
  // The "%s" format keeps any percent sign in the question literal. fl_choice returns the pressed
  // button's index: 0 for Não, 1 for Sim.
  int answer = fl_choice("%s", "Não", "Sim", nullptr, question_text(question, "\n").c_str());
  return answer == 1 && !stop_.requested();
}

std::optional<LoginEntry> WindowDialogs::ask_login(const LoginEntry& current) {
  if (stop_.requested()) return std::nullopt;
  LoginDialog dialog(current);
  return dialog.run(stop_);
}

void WindowDialogs::show_error(const std::string& message) {
  if (stop_.requested()) return;
  fl_message_title("Assistente");
  fl_alert("%s", message.c_str());
}

}  // namespace host
