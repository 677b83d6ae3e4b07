#pragma once

#include <functional>
#include <memory>
#include <string>

class Fl_Box;
class Fl_Browser;
class Fl_Double_Window;

namespace host {

// Label2's text: "Porta: " + port + " - IP: " + address.
std::string port_and_address_line(int http_port, const std::string& ipv4_address);

// The main window `TFrmPrincipal`: title band with the two labels, the log list
// `ListLog` (newest line on top) and the buttons "Limpar conteúdo da tela" and
// "Fechar tela". Closing it by any means calls the close handler and hides it,
// which ends the FLTK loop.
//
// UI thread only (FLTK), except where a member says otherwise.
class MainWindow {
 public:
  // Lines kept in the list; the oldest go first when there are more.
  static constexpr int kMaxListLines = 10000;

  // Builds the window without showing it. Needs an open display.
  explicit MainWindow(std::function<void()> on_close);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // `AtualizaCaption`: fills the two labels.
  void AtualizaCaption(int http_port, const std::string& ipv4_address);
  void show();
  // Closes the window as the close button does.
  void close();
  // Inserts a line at the top of the list.
  void add_line(const std::string& line);
  void clear_lines();

 private:
  std::function<void()> on_close_;
  std::unique_ptr<Fl_Double_Window> window_;
  Fl_Box* Label1_ = nullptr;
  Fl_Box* Label2_ = nullptr;
  Fl_Browser* ListLog_ = nullptr;
};

}  // namespace host
