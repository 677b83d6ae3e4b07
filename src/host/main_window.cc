/*
 * Builds and runs the FLTK main window: a white top band with a logo box and two labels, a log
 * browser filling the middle, and a bottom band with clear and close buttons. The window is held
 * by a unique_ptr and owns every widget created between its begin and end, so the raw label and
 * browser pointers stay valid as long as the object does. The button and window callbacks receive
 * this as user data and call back into clear_lines or close.
 */
#include "host/main_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Multi_Browser.H>

namespace host {
namespace {

constexpr int kWidth = 722;
constexpr int kHeight = 427;
constexpr int kTopBandHeight = 73;
constexpr int kBottomBandHeight = 38;
constexpr const char* kCaption = "Servidor de sincronismo - Versão 4.0.14012022";
constexpr const char* kTitle = "Servidor de sincronismo - VORN Gestão";

Fl_Color silver() { return fl_rgb_color(192, 192, 192); }

}  // namespace

std::string port_and_address_line(int http_port, const std::string& ipv4_address) {
  return "Porta: " + std::to_string(http_port) + " - IP: " + ipv4_address;
}

MainWindow::MainWindow(std::function<void()> on_close) : on_close_(std::move(on_close)) {
  window_ = std::make_unique<Fl_Double_Window>(kWidth, kHeight, kCaption);
  window_->begin();

  auto* top_band = new Fl_Group(0, 0, kWidth, kTopBandHeight);
  top_band->box(FL_FLAT_BOX);
  top_band->color(FL_WHITE);
  auto* logo = new Fl_Box(0, 0, 75, kTopBandHeight, "VORN");
  logo->box(FL_FLAT_BOX);
  logo->color(fl_rgb_color(0, 70, 140));
  logo->labelcolor(FL_WHITE);
  logo->labelfont(FL_HELVETICA_BOLD);
  logo->labelsize(20);
  // Both labels start with no text and get it from AtualizaCaption.
  Label1_ = new Fl_Box(85, 4, kWidth - 90, 36);
  Label1_->labelsize(27);
  Label1_->labelcolor(silver());
  Label1_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  Label2_ = new Fl_Box(85, 42, kWidth - 90, 24);
  Label2_->labelsize(16);
  Label2_->labelcolor(silver());
  Label2_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  // With no resizable child, the band's widgets keep their size and place when a wider window
  // stretches the band.
  top_band->resizable(nullptr);
  top_band->end();

  // Fills the gap between the two bands: 427 - 73 - 38 = 316 pixels high.
  ListLog_ =
      new Fl_Multi_Browser(0, kTopBandHeight, kWidth, kHeight - kTopBandHeight - kBottomBandHeight);
  ListLog_->format_char(0);  // log text is shown as it is, "@" included

  auto* bottom_band = new Fl_Group(0, kHeight - kBottomBandHeight, kWidth, kBottomBandHeight);
  bottom_band->box(FL_THIN_DOWN_BOX);
  const int button_y = kHeight - kBottomBandHeight + 5;
  auto* clear_button = new Fl_Button(6, button_y, 192, 28, "Limpar conteúdo da tela");
  auto* spacer = new Fl_Box(200, button_y, kWidth - 300, 28);
  auto* close_button = new Fl_Button(kWidth - 86 - 6, button_y, 86, 28, "Fechar tela");
  // The spacer takes up width changes, so the clear button stays on the left and the close button
  // follows the right edge.
  bottom_band->resizable(spacer);
  bottom_band->end();

  window_->end();
  // Only the list grows when the window is made taller; the two bands keep their heights.
  window_->resizable(ListLog_);
  window_->size_range(400, 200);

  clear_button->callback(
      [](Fl_Widget*, void* self) { static_cast<MainWindow*>(self)->clear_lines(); }, this);
  close_button->callback([](Fl_Widget*, void* self) { static_cast<MainWindow*>(self)->close(); },
                         this);
  // Replaces FLTK's default window callback, so closing from the title bar also goes through
  // close().
  window_->callback([](Fl_Widget*, void* self) { static_cast<MainWindow*>(self)->close(); }, this);
}

MainWindow::~MainWindow() = default;

void MainWindow::AtualizaCaption(int http_port, const std::string& ipv4_address) {
  // copy_label keeps its own copy of the text, so the temporary string may be destroyed after the
  // call.
  Label1_->copy_label(kTitle);
  Label2_->copy_label(port_and_address_line(http_port, ipv4_address).c_str());
}

void MainWindow::show() { window_->show(); }

void MainWindow::close() {
  if (on_close_) on_close_();
  window_->hide();
}

void MainWindow::add_line(const std::string& line) {
  ListLog_->insert(1, line.c_str());
  while (ListLog_->size() > kMaxListLines) ListLog_->remove(ListLog_->size());
}

void MainWindow::clear_lines() { ListLog_->clear(); }

}  // namespace host
