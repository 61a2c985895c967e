// The kit's alerts on FLTK: a modal window with an icon, the text and the buttons.
#include "platform/fltk/Alerts.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

#include "platform/fltk/DesktopHints.h"
#include "platform/fltk/Labels.h"
#include "platform/fltk/Scale.h"
#include "platform/internal/ProgramName.h"

namespace platform::fltk {

namespace {

// The type's picture, drawn on a square of 32 x 32 of the kit's pixels.
class AlertIcon : public Fl_Widget {
 public:
  AlertIcon(alert_type type, int x, int y) : Fl_Widget(x, y, Scaled(32), Scaled(32)), type_(type) {}
  void draw() override {
    const int s = Scale();
    const int x0 = x(), y0 = y();
    auto px = [&](int v) { return x0 + v * s; };  // a point of the square, on the screen
    auto py = [&](int v) { return y0 + v * s; };
    switch (type_) {
      case B_INFO_ALERT:  // a blue disc with an "i"
        fl_color(fl_rgb_color(40, 90, 200));
        fl_pie(px(0), py(0), 32 * s, 32 * s, 0, 360);
        fl_color(FL_WHITE);
        fl_rectf(px(14), py(7), 5 * s, 4 * s);
        fl_rectf(px(14), py(13), 5 * s, 13 * s);
        break;
      case B_IDEA_ALERT:  // a yellow bulb on a grey base
        fl_color(fl_rgb_color(250, 210, 40));
        fl_pie(px(4), py(0), 24 * s, 24 * s, 0, 360);
        fl_color(fl_rgb_color(120, 120, 120));
        fl_rectf(px(11), py(23), 11 * s, 8 * s);
        break;
      case B_WARNING_ALERT:  // an orange triangle with "!"
        fl_color(fl_rgb_color(240, 150, 20));
        fl_polygon(px(16), py(0), px(32), py(31), px(0), py(31));
        fl_color(FL_BLACK);
        fl_rectf(px(14), py(10), 4 * s, 12 * s);
        fl_rectf(px(14), py(25), 4 * s, 4 * s);
        break;
      case B_STOP_ALERT: {  // a red octagon with a white bar
        fl_color(fl_rgb_color(200, 30, 30));
        fl_begin_polygon();
        for (int i = 0; i < 8; ++i) {
          const double a = (22.5 + 45.0 * i) * M_PI / 180.0;
          fl_vertex(px(16) + 16.0 * s * std::cos(a), py(16) + 16.0 * s * std::sin(a));
        }
        fl_end_polygon();
        fl_color(FL_WHITE);
        fl_rectf(px(6), py(13), 20 * s, 6 * s);
        break;
      }
      default: break;
    }
  }

 private:
  alert_type type_;
};

}  // namespace

AlertUi::AlertUi(const BAlert& alert)
    : title_(alert.Title()), text_(alert.Text()), type_(alert.Type()), width_(alert.ButtonWidth()) {
  for (int32 i = 0; i < alert.CountButtons(); ++i) labels_.emplace_back(alert.ButtonLabel(i));
}

void AlertUi::Show(const Fl_Window* over) {
  Build(over);
  window_->show();
}

void AlertUi::Dismiss() {
  window_->hide();
  done_.Set();
}

void AlertUi::Close() { window_.reset(); }

void AlertUi::Pressed(Fl_Widget* button, void* data) {
  auto* ui = static_cast<AlertUi*>(data);
  const auto it = std::find(ui->buttons_.begin(), ui->buttons_.end(), button);
  ui->answer_ = static_cast<int32>(it - ui->buttons_.begin());
  ui->window_->hide();
  ui->done_.Set();
}

// Escape answers an alert of one button with that button, as on every desktop. An alert of
// more buttons waits for a choice: Escape and the close box do nothing.
void AlertUi::Closing(Fl_Widget*, void* data) {
  auto* ui = static_cast<AlertUi*>(data);
  const bool escape =
      (Fl::event() == FL_SHORTCUT || Fl::event() == FL_KEYBOARD) && Fl::event_key() == FL_Escape;
  if (escape && ui->buttons_.size() == 1) Pressed(ui->buttons_[0], ui);
}

// Laid out in the kit's pixels (13-pixel text, 16-pixel margins, 24-pixel buttons),
// scaled for the screen.
void AlertUi::Build(const Fl_Window* over) {
  const int textSize = Scaled(13), margin = Scaled(16), buttonH = Scaled(24), gap = Scaled(8);
  fl_font(FL_HELVETICA, textSize);
  const char* text = text_.empty() ? " " : text_.c_str();
  // Lines as written; only a line wider than 440 pixels is wrapped.
  int textW = 0, textH = 0;
  fl_measure(text, textW, textH, 0);
  if (textW > Scaled(440)) {
    textW = Scaled(440);
    fl_measure(text, textW, textH, 0);
  }
  const int wrapW = textW + Scaled(12);  // the box draws its label a little inside
  std::vector<int> widths;
  int widest = 0;
  for (const auto& label : labels_) {
    int w = 0, h = 0;
    fl_measure(label.c_str(), w, h, 0);
    widths.push_back(w + Scaled(24));
    widest = std::max(widest, w + Scaled(24));
  }
  for (auto& w : widths) {
    if (width_ == B_WIDTH_AS_USUAL) w = std::max(w, Scaled(75));
    if (width_ == B_WIDTH_FROM_WIDEST) w = widest;
  }
  int buttonsW = 0;
  for (int w : widths) buttonsW += w + gap;
  const bool icon = type_ != B_EMPTY_ALERT;
  const int left = icon ? Scaled(64) : margin;
  const int winW = std::max(left + wrapW + margin, buttonsW + margin + (icon ? Scaled(48) : 0));
  const int winH = margin + std::max(textH, icon ? Scaled(32) : 0) + margin + buttonH + margin;
  if (title_.empty()) title_ = detail::ProgramName();  // a task bar shows no blank entry
  auto* win = new Fl_Double_Window(winW, winH, title_.c_str());
  if (icon) new AlertIcon(type_, margin, margin);
  auto* box = new Fl_Box(left, margin, winW - left - margin, textH);
  textLabel_ = LiteralLabel(text_, false);
  box->label(textLabel_.c_str());
  box->labelsize(textSize);
  box->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  buttons_.assign(labels_.size(), nullptr);
  int bx = winW - margin;
  for (int i = static_cast<int>(labels_.size()) - 1; i >= 0; --i) {
    bx -= widths[i];
    Fl_Button* b = (i + 1 == static_cast<int>(labels_.size()))
                       ? new Fl_Return_Button(bx, winH - margin - buttonH, widths[i], buttonH)
                       : new Fl_Button(bx, winH - margin - buttonH, widths[i], buttonH);
    b->copy_label(LiteralLabel(labels_[i], true).c_str());
    b->labelsize(textSize);
    b->callback(&AlertUi::Pressed, this);
    buttons_[i] = b;
    bx -= gap;
  }
  win->end();
  win->set_modal();
  win->callback(&AlertUi::Closing, this);
  // Over the middle of the window it speaks for, kept on that window's screen.
  int x = (Fl::w() - winW) / 2, y = (Fl::h() - winH) / 3;
  if (over != nullptr) {
    int sx, sy, sw, sh;
    Fl::screen_work_area(sx, sy, sw, sh, over->x() + over->w() / 2, over->y() + over->h() / 2);
    x = std::clamp(over->x() + (over->w() - winW) / 2, sx, std::max(sx, sx + sw - winW));
    y = std::clamp(over->y() + (over->h() - winH) / 2, sy, std::max(sy, sy + sh - winH));
  }
  win->position(x, y);
  window_.reset(win);
}

}  // namespace platform::fltk
