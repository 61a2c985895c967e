// The kit on FLTK 1.3. Every FLTK call runs on the screen's thread (the one that made
// the screen, the main thread); other threads queue calls and wake it with Fl::awake.
#include "platform/fltk/FltkScreen.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/BAlert.h"
#include "platform/BFilePanel.h"
#include "platform/BGLView.h"
#include "platform/BMenu.h"
#include "platform/BMessage.h"
#include "platform/BScrollBar.h"
#include "platform/BView.h"
#include "platform/BWindow.h"
#include "platform/GLContext.h"
#include "platform/KitInternal.h"

namespace platform {

namespace {

// FLTK numbers the buttons 1 left, 2 middle, 3 right; the kit sums 1, 4, 2.
int32 ButtonsDown() {
  const int state = Fl::event_state();
  int32 buttons = 0;
  if (state & FL_BUTTON1) buttons |= B_PRIMARY_MOUSE_BUTTON;
  if (state & FL_BUTTON3) buttons |= B_SECONDARY_MOUSE_BUTTON;
  if (state & FL_BUTTON2) buttons |= B_TERTIARY_MOUSE_BUTTON;
  switch (Fl::event_button()) {  // the one just pressed, in case the state lags
    case FL_LEFT_MOUSE: buttons |= B_PRIMARY_MOUSE_BUTTON; break;
    case FL_RIGHT_MOUSE: buttons |= B_SECONDARY_MOUSE_BUTTON; break;
    case FL_MIDDLE_MOUSE: buttons |= B_TERTIARY_MOUSE_BUTTON; break;
    default: break;
  }
  return buttons;
}

void PostMouseDown(BView* view, int localX, int localY) {
  BWindow* window = view->Window();
  if (window == nullptr) return;
  BMessage message(B_MOUSE_DOWN);
  message.AddInt32("buttons", ButtonsDown());
  message.AddPoint("where", BPoint(static_cast<float>(localX), static_cast<float>(localY)));
  message.AddInt32("clicks", Fl::event_clicks() + 1);
  window->PostMessage(&message, view);
}

// The key's bytes as the kit gives them to KeyDown; empty for keys that send nothing
// (modifiers alone).
std::string KeyBytes() {
  const int key = Fl::event_key();
  switch (key) {
    case FL_Left: return std::string(1, B_LEFT_ARROW);
    case FL_Right: return std::string(1, B_RIGHT_ARROW);
    case FL_Up: return std::string(1, B_UP_ARROW);
    case FL_Down: return std::string(1, B_DOWN_ARROW);
    case FL_Enter:
    case FL_KP_Enter: return std::string(1, B_RETURN);
    case FL_Tab: return std::string(1, B_TAB);
    case FL_Escape: return std::string(1, B_ESCAPE);
    case FL_BackSpace: return std::string(1, B_BACKSPACE);
    case FL_Delete: return std::string(1, B_DELETE);
    case FL_Home: return std::string(1, B_HOME);
    case FL_End: return std::string(1, B_END);
    case FL_Page_Up: return std::string(1, B_PAGE_UP);
    case FL_Page_Down: return std::string(1, B_PAGE_DOWN);
    case FL_Insert: return std::string(1, B_INSERT);
    default: break;
  }
  if (key > FL_F && key <= FL_F_Last) return std::string(1, B_FUNCTION_KEY);
  if (Fl::event_length() > 0) return std::string(Fl::event_text(), Fl::event_length());
  return {};
}

uint32 Modifiers() {
  const int state = Fl::event_state();
  uint32 m = 0;
  if (state & FL_SHIFT) m |= B_SHIFT_KEY;
  if (state & FL_CTRL) m |= B_CONTROL_KEY;
  if (state & FL_ALT) m |= B_COMMAND_KEY;
  if (state & FL_META) m |= B_OPTION_KEY;
  return m;
}

// ---- widgets for the kit's views ----

// A plain view: takes mouse-downs.
class ViewWidget : public Fl_Widget {
 public:
  ViewWidget(BView* view, int x, int y, int w, int h) : Fl_Widget(x, y, w, h), view_(view) {
    clear_visible_focus();
  }
  void draw() override {}
  int handle(int event) override {
    if (event == FL_PUSH) {
      PostMouseDown(view_, Fl::event_x() - x(), Fl::event_y() - y());
      return 1;
    }
    return event == FL_RELEASE ? 1 : 0;
  }

 protected:
  BView* view_;
};

// The GL view: paints the last image its context finished, bottom-up rows turned over.
class GLWidget : public ViewWidget {
 public:
  GLWidget(BGLView* view, int x, int y, int w, int h) : ViewWidget(view, x, y, w, h) {}

  void SetImage(GLImage image) {
    image_ = std::move(image);
    redraw();
  }

  void draw() override {
    if (image_.width <= 0 || image_.height <= 0) {
      fl_rectf(x(), y(), w(), h(), FL_BLACK);
      return;
    }
    const int width = std::min(w(), image_.width);
    const int height = std::min(h(), image_.height);
    fl_draw_image(&GLWidget::Line, this, x(), y(), width, height, 3);
  }

 private:
  // One line from the top, R, G, B, A to R, G, B.
  static void Line(void* data, int x, int y, int w, uchar* out) {
    const auto* self = static_cast<const GLWidget*>(data);
    const uint8_t* in = self->image_.PixelFromTop(x, y);
    for (int i = 0; i < w; ++i, in += 4, out += 3) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
    }
  }

  GLImage image_;
};

// A scroll bar whose value the kit owns: user moves go to the window thread, through
// SetValue. Arrows step by the bar's small step (1), the trough by its big step (10).
// Values are read and set through Fl_Slider: Fl_Scrollbar::value() is a whole number.
class ScrollbarWidget : public Fl_Scrollbar {
 public:
  ScrollbarWidget(BScrollBar* bar, int x, int y, int w, int h)
      : Fl_Scrollbar(x, y, w, h), bar_(bar) {
    type(bar->Orientation() == B_VERTICAL ? FL_VERTICAL : FL_HORIZONTAL);
    float min, max, small, big;
    bar->GetRange(&min, &max);
    bar->GetSteps(&small, &big);
    bounds(min, max);
    step(1);  // a drag gives whole units; values the program sets are shown as they are
    linesize(std::max(1, static_cast<int>(std::lround(small))));
    slider_size(0.08f);
    Fl_Slider::value(bar->Value());
    clear_visible_focus();
    callback(&ScrollbarWidget::Changed, this);
    when(FL_WHEN_CHANGED);
  }

  int handle(int event) override {
    switch (event) {
      case FL_FOCUS:
      case FL_UNFOCUS:
      case FL_KEYBOARD:
      case FL_SHORTCUT:
        return 0;  // keys belong to the window's focus view
      case FL_PUSH:
        if (Fl::event_button() == FL_LEFT_MOUSE && InTrough(Fl::event_x(), Fl::event_y())) {
          PageTowards(Fl::event_x(), Fl::event_y());
          troughPush_ = true;
          return 1;
        }
        break;
      case FL_MOUSEWHEEL:
        // FLTK offers the wheel to every scroll bar of the window; take it only over this one.
        if (!Fl::event_inside(this)) return 0;
        break;
      case FL_DRAG:
        if (troughPush_) return 1;
        break;
      case FL_RELEASE:
        if (troughPush_) {
          troughPush_ = false;
          return 1;
        }
        if (heldValue_) {
          const int handled = Fl_Scrollbar::handle(event);
          Fl_Slider::value(*heldValue_);
          heldValue_.reset();
          return handled;
        }
        break;
      default:
        break;
    }
    return Fl_Scrollbar::handle(event);
  }

  // The kit's value, shown at once unless the user holds the thumb: then on release, so
  // that a value the program set meanwhile is not lost.
  void ShowValue(double value) {
    if (Fl::pushed() == this) {
      heldValue_ = value;
      return;
    }
    Fl_Slider::value(value);
  }

 private:
  static void Changed(Fl_Widget*, void* data) {
    auto* self = static_cast<ScrollbarWidget*>(data);
    BScrollBar* bar = self->bar_;
    const float value = static_cast<float>(self->Fl_Slider::value());
    detail::PostTask(bar->Window(), [bar, value] { bar->SetValue(value); });
  }

  // The track between the arrows and the thumb in it, as Fl_Slider lays them out.
  void Track(int* start, int* length, int* thumbStart, int* thumbLength) const {
    const bool horiz = horizontal();
    int pos = horiz ? x() : y();
    int len = horiz ? w() : h();
    const int across = horiz ? h() : w();
    if (len >= 3 * across) {
      pos += across;
      len -= 2 * across;
    }
    pos += Fl::box_dx(box());
    len -= Fl::box_dw(box());
    double v = 0.5;
    if (maximum() != minimum()) {
      v = std::clamp((Fl_Slider::value() - minimum()) / (maximum() - minimum()), 0.0, 1.0);
    }
    int s = static_cast<int>(slider_size() * len + 0.5);
    const int t = across / 2 + 1;
    if (s < t) s = t;
    *start = pos;
    *length = len;
    *thumbStart = pos + static_cast<int>(v * (len - s) + 0.5);
    *thumbLength = s;
  }

  bool InTrough(int ex, int ey) const {
    int start, length, thumb, thumbLength;
    Track(&start, &length, &thumb, &thumbLength);
    const int p = horizontal() ? ex : ey;
    return p >= start && p < start + length && (p < thumb || p >= thumb + thumbLength);
  }

  void PageTowards(int ex, int ey) {
    int start, length, thumb, thumbLength;
    Track(&start, &length, &thumb, &thumbLength);
    const int p = horizontal() ? ex : ey;
    float small, big;
    bar_->GetSteps(&small, &big);
    const double delta = p < thumb ? -big : big;
    const double v = std::clamp(Fl_Slider::value() + delta, std::min(minimum(), maximum()),
                                std::max(minimum(), maximum()));
    Fl_Slider::value(v);
    do_callback();
  }

  BScrollBar* bar_;
  bool troughPush_ = false;
  std::optional<double> heldValue_;
};

// The native window of a BWindow.
class NativeWindow : public Fl_Double_Window {
 public:
  NativeWindow(BWindow* window, int x, int y, int w, int h, const char* title)
      : Fl_Double_Window(x, y, w, h), window_(window), title_(title) {
    label(title_.c_str());
    // Our own callback: FLTK's default closes the window on Escape.
    callback(&NativeWindow::Closing, this);
  }

  int handle(int event) override {
    if (event == FL_KEYBOARD) {
      const std::string bytes = KeyBytes();
      if (bytes.empty()) return 1;
      BMessage message(B_KEY_DOWN);
      message.AddString("bytes", bytes.c_str());
      message.AddInt32("key", Fl::event_key());
      message.AddInt32("modifiers", static_cast<int32>(Modifiers()));
      window_->PostMessage(&message);
      return 1;
    }
    if (event == FL_FOCUS) return 1;  // the window itself holds FLTK's focus
    return Fl_Double_Window::handle(event);
  }

  std::vector<Fl_Menu_Item> menuItems;
  std::deque<std::string> menuLabels;

 private:
  static void Closing(Fl_Widget*, void* data) {
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    auto* self = static_cast<NativeWindow*>(data);
    self->window_->PostMessage(B_QUIT_REQUESTED);
  }

  BWindow* window_;
  std::string title_;
};

// FLTK reads '@' in a label as the start of a symbol ("@->") and '&' in a menu item's or
// button's label as a shortcut mark; doubled, each stands for itself.
std::string LiteralLabel(const std::string& text, bool shortcuts) {
  std::string out;
  for (char c : text) {
    if (c == '@' || (shortcuts && c == '&')) out += c;
    out += c;
  }
  return out;
}

// Menu callbacks get the menu bar, which carries its BWindow.
void MenuChosen(Fl_Widget* menuBar, void* data) {
  auto* item = static_cast<BMenuItem*>(data);
  auto* window = static_cast<BWindow*>(menuBar->user_data());
  if (window != nullptr && item->Message() != nullptr) window->PostMessage(item->Message());
}

void AddMenuItems(NativeWindow* native, const BMenu* menu) {
  for (int32 i = 0; i < menu->CountItems(); ++i) {
    BMenuItem* item = menu->ItemAt(i);
    if (item->IsSeparator()) {
      if (!native->menuItems.empty()) native->menuItems.back().flags |= FL_MENU_DIVIDER;
      continue;
    }
    native->menuLabels.push_back(LiteralLabel(item->Label(), true));
    Fl_Menu_Item entry{};
    entry.text = native->menuLabels.back().c_str();
    entry.labelsize_ = 13;
    if (item->Submenu()) {
      entry.flags = FL_SUBMENU;
      native->menuItems.push_back(entry);
      AddMenuItems(native, item->Submenu());
      native->menuItems.push_back(Fl_Menu_Item{});  // end of the sub-menu
    } else {
      entry.callback_ = &MenuChosen;
      entry.user_data_ = item;
      if (!item->IsEnabled()) entry.flags |= FL_MENU_INACTIVE;
      native->menuItems.push_back(entry);
    }
  }
}

// ---- alerts ----

class AlertIcon : public Fl_Widget {
 public:
  AlertIcon(alert_type type, int x, int y) : Fl_Widget(x, y, 32, 32), type_(type) {}
  void draw() override {
    const int cx = x() + 16, cy = y() + 16;
    switch (type_) {
      case B_INFO_ALERT:  // a blue disc with an "i"
        fl_color(fl_rgb_color(40, 90, 200));
        fl_pie(x(), y(), 32, 32, 0, 360);
        fl_color(FL_WHITE);
        fl_rectf(cx - 2, cy - 9, 5, 4);
        fl_rectf(cx - 2, cy - 3, 5, 13);
        break;
      case B_IDEA_ALERT:  // a yellow bulb on a grey base
        fl_color(fl_rgb_color(250, 210, 40));
        fl_pie(x() + 4, y(), 24, 24, 0, 360);
        fl_color(fl_rgb_color(120, 120, 120));
        fl_rectf(cx - 5, y() + 23, 11, 8);
        break;
      case B_WARNING_ALERT:  // an orange triangle with "!"
        fl_color(fl_rgb_color(240, 150, 20));
        fl_polygon(cx, y(), x() + 32, y() + 31, x(), y() + 31);
        fl_color(FL_BLACK);
        fl_rectf(cx - 2, y() + 10, 4, 12);
        fl_rectf(cx - 2, y() + 25, 4, 4);
        break;
      case B_STOP_ALERT: {  // a red octagon with a white bar
        fl_color(fl_rgb_color(200, 30, 30));
        fl_begin_polygon();
        for (int i = 0; i < 8; ++i) {
          const double a = (22.5 + 45.0 * i) * M_PI / 180.0;
          fl_vertex(cx + 16 * std::cos(a), cy + 16 * std::sin(a));
        }
        fl_end_polygon();
        fl_color(FL_WHITE);
        fl_rectf(x() + 6, cy - 3, 20, 6);
        break;
      }
      default:
        break;
    }
  }

 private:
  alert_type type_;
};

struct AlertUi {
  std::unique_ptr<Fl_Double_Window> window;
  std::shared_ptr<detail::Signal> done = std::make_shared<detail::Signal>();
  std::atomic<int32> answer{-1};
  std::string title, text, textLabel;
  std::vector<std::string> labels;
  std::vector<Fl_Widget*> buttons;  // by index
};

void AlertButton(Fl_Widget* button, void* data) {
  auto* ui = static_cast<AlertUi*>(data);
  const auto it = std::find(ui->buttons.begin(), ui->buttons.end(), button);
  ui->answer = static_cast<int32>(it - ui->buttons.begin());
  ui->window->hide();
  ui->done->Set();
}

void BuildAlert(AlertUi* ui, alert_type type, button_width widthMode) {
  fl_font(FL_HELVETICA, 13);
  const char* text = ui->text.empty() ? " " : ui->text.c_str();
  // Lines as written; only a line wider than 440 pixels is wrapped.
  int textW = 0, textH = 0;
  fl_measure(text, textW, textH, 0);
  if (textW > 440) {
    textW = 440;
    fl_measure(text, textW, textH, 0);
  }
  const int wrapW = textW + 12;  // the box draws its label a little inside
  std::vector<int> widths;
  int widest = 0;
  for (const auto& label : ui->labels) {
    int w = 0, h = 0;
    fl_measure(label.c_str(), w, h, 0);
    widths.push_back(w + 24);
    widest = std::max(widest, w + 24);
  }
  for (auto& w : widths) {
    if (widthMode == B_WIDTH_AS_USUAL) w = std::max(w, 75);
    if (widthMode == B_WIDTH_FROM_WIDEST) w = widest;
  }
  int buttonsW = 0;
  for (int w : widths) buttonsW += w + 8;
  const bool icon = type != B_EMPTY_ALERT;
  const int left = icon ? 64 : 16;
  const int winW = std::max(left + wrapW + 16, buttonsW + 16 + (icon ? 48 : 0));
  const int winH = 16 + std::max(textH, icon ? 32 : 0) + 16 + 24 + 16;
  auto* win = new Fl_Double_Window(winW, winH, ui->title.c_str());
  if (icon) new AlertIcon(type, 16, 16);
  auto* box = new Fl_Box(left, 16, winW - left - 16, textH);
  ui->textLabel = LiteralLabel(ui->text, false);
  box->label(ui->textLabel.c_str());
  box->labelsize(13);
  box->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  ui->buttons.assign(ui->labels.size(), nullptr);
  int bx = winW - 16;
  for (int i = static_cast<int>(ui->labels.size()) - 1; i >= 0; --i) {
    bx -= widths[i];
    Fl_Button* b = (i + 1 == static_cast<int>(ui->labels.size()))
                       ? new Fl_Return_Button(bx, winH - 16 - 24, widths[i], 24)
                       : new Fl_Button(bx, winH - 16 - 24, widths[i], 24);
    b->copy_label(LiteralLabel(ui->labels[i], true).c_str());
    b->labelsize(13);
    b->callback(&AlertButton, ui);
    ui->buttons[i] = b;
    bx -= 8;
  }
  win->end();
  win->set_modal();
  // An alert closes only through its buttons: no Escape, no close box.
  win->callback([](Fl_Widget*, void*) {});
  win->position((Fl::w() - winW) / 2, (Fl::h() - winH) / 3);
  ui->window.reset(win);
}

// ---- file panels ----

Fl_File_Input* FindFileInput(Fl_Group* group) {
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* w = group->child(i);
    if (auto* input = dynamic_cast<Fl_File_Input*>(w)) return input;
    if (Fl_Group* g = w->as_group()) {
      if (Fl_File_Input* input = FindFileInput(g)) return input;
    }
  }
  return nullptr;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct PanelUi {
  BFilePanel* panel = nullptr;
  std::unique_ptr<Fl_File_Chooser> chooser;
  Fl_File_Input* input = nullptr;  // the chooser's name field
  Fl_Callback* inputCallback = nullptr;  // the chooser's own handling of the field
  void* inputData = nullptr;
};

// On every change of the name field. The chooser takes a name that is not a full path
// from the working directory, and rewrites the field so (typing over the selected text
// gives "cwd/a", then "cwd/acwd/b"...): make it a full path in the directory the panel
// shows first, then let the chooser go on with it.
void KeepNameInDirectory(Fl_Widget* widget, void* data) {
  auto* ui = static_cast<PanelUi*>(data);
  auto* input = static_cast<Fl_File_Input*>(widget);
  const char* value = input->value();
  if (value != nullptr && *value != '\0' && value[0] != '/' && value[0] != '~') {
    std::string dir = ui->chooser->directory() ? ui->chooser->directory() : "";
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    const std::string full = (dir == "/" ? dir : dir + "/") + value;
    input->value(full.c_str());
    input->position(input->size(), input->size());
  }
  if (ui->inputCallback) ui->inputCallback(widget, ui->inputData);
}

// What the user confirmed: the full path, or empty for a cancel.
std::string ChosenPath(PanelUi* ui) {
  const char* value = ui->chooser->value();
  const char* typed = ui->input ? ui->input->value() : nullptr;
  if (value == nullptr || *value == '\0') return {};
  std::string path = value;
  if (typed != nullptr && *typed != '\0' && typed[0] != '/') {
    // FLTK resolves a bare typed name from the working directory; it belongs in the
    // directory the panel shows.
    std::string dir = ui->chooser->directory() ? ui->chooser->directory() : "";
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    path = dir + "/" + typed;
  }
  return entry_ref(path.c_str()).path;
}

}  // namespace

// ---- the screen ----

struct FltkScreen::Impl {
  std::thread::id uiThread = std::this_thread::get_id();

  std::mutex callsMutex;
  std::deque<std::function<void()>> calls;
  bool drainPosted = false;

  bool stop = false;          // screen thread only
  bool shuttingDown = false;  // screen thread only
  bool displayOpen = false;

  // Screen thread only.
  std::map<BWindow*, NativeWindow*> windows;
  std::map<BGLView*, GLWidget*> glWidgets;
  std::map<BScrollBar*, ScrollbarWidget*> barWidgets;
  std::map<BFilePanel*, std::unique_ptr<PanelUi>> panels;
  std::set<AlertUi*> alerts;

  std::mutex framesMutex;
  std::set<BGLView*> framesPending;

  bool OnUi() const { return std::this_thread::get_id() == uiThread; }

  static void DrainCb(void* data) { static_cast<Impl*>(data)->Drain(); }

  void Post(std::function<void()> call) {
    bool wake = false;
    {
      std::lock_guard lock(callsMutex);
      calls.push_back(std::move(call));
      if (!drainPosted) drainPosted = wake = true;
    }
    // Runs inside any Fl::wait, nested ones (menus, dialogs) included.
    if (wake) Fl::awake(&Impl::DrainCb, this);
  }

  // Runs on the screen thread; returns when done.
  void Call(const std::function<void()>& call) {
    if (OnUi()) {
      call();
      return;
    }
    auto done = std::make_shared<detail::Signal>();
    Post([&call, done] {
      call();
      done->Set();
    });
    done->Wait();
  }

  void Drain() {
    for (;;) {
      std::deque<std::function<void()>> batch;
      {
        std::lock_guard lock(callsMutex);
        drainPosted = false;
        batch.swap(calls);
      }
      if (batch.empty()) return;
      for (auto& call : batch) call();
    }
  }

  void OpenDisplay() {
    if (displayOpen) return;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
      std::fprintf(stderr, "Tesse-Lux needs an X display to show its window (DISPLAY is not set).\n");
      std::exit(1);
    }
    fl_open_display();
    displayOpen = true;
  }

  void AddWidget(NativeWindow* native, BWindow* window, BView* view) {
    const BRect f = view->Frame();
    const int x = static_cast<int>(std::lround(f.left));
    const int y = static_cast<int>(std::lround(f.top));
    const int w = f.IntegerWidth();
    const int h = f.IntegerHeight();
    native->begin();
    if (auto* gl = dynamic_cast<BGLView*>(view)) {
      auto* widget = new GLWidget(gl, x, y, w, h);
      glWidgets[gl] = widget;
      if (gl->Context()->FrameCount() > 0) widget->SetImage(gl->Context()->FrontImage());
    } else if (auto* bar = dynamic_cast<BScrollBar*>(view)) {
      barWidgets[bar] = new ScrollbarWidget(bar, x, y, w, h);
    } else if (auto* menuBar = dynamic_cast<BMenuBar*>(view)) {
      // FLTK's default bar is 30 pixels with 14-point text; the kit's is 20.
      auto* widget = new Fl_Menu_Bar(x, y, w, BMenuBar::kHeight);
      widget->box(FL_THIN_UP_BOX);
      widget->textsize(13);
      widget->user_data(window);
      native->menuItems.clear();
      native->menuLabels.clear();
      AddMenuItems(native, menuBar);
      native->menuItems.push_back(Fl_Menu_Item{});
      widget->menu(native->menuItems.data());
    } else {
      new ViewWidget(view, x, y, w, h);
    }
    native->end();
  }

  void Forget(BWindow* window) {
    for (int32 i = 0; i < window->CountChildren(); ++i) {
      BView* v = window->ChildAt(i);
      if (auto* gl = dynamic_cast<BGLView*>(v)) glWidgets.erase(gl);
      if (auto* bar = dynamic_cast<BScrollBar*>(v)) barWidgets.erase(bar);
    }
  }

  struct PollData {
    Impl* impl;
    BFilePanel* panel;
  };

  // The chooser hides itself on OK and on Cancel (which also empties its value).
  static void PollPanel(void* data) {
    auto* poll = static_cast<PollData*>(data);
    Impl* impl = poll->impl;
    auto it = impl->panels.find(poll->panel);
    if (it == impl->panels.end()) {
      delete poll;
      return;
    }
    PanelUi* ui = it->second.get();
    if (ui->chooser->shown()) {
      Fl::repeat_timeout(0.05, &Impl::PollPanel, data);
      return;
    }
    delete poll;
    BFilePanel* panel = ui->panel;
    const std::string path = ChosenPath(ui);
    impl->panels.erase(it);
    if (path.empty() || IsDirectory(path)) {
      panel->DeliverCancel();
      return;
    }
    if (panel->PanelMode() == B_SAVE_PANEL) {
      const size_t slash = path.rfind('/');
      const std::string dir = slash == 0 ? "/" : path.substr(0, slash);
      panel->DeliverSave(dir.c_str(), path.c_str() + slash + 1);
    } else {
      panel->DeliverOpen(path.c_str());
    }
    if (!panel->HidesWhenDone()) impl->ShowPanelNow(panel);
  }

  void ShowPanelNow(BFilePanel* panel) {
    OpenDisplay();
    auto& ui = panels[panel];
    if (ui && ui->chooser->shown()) {
      ui->chooser->directory(panel->PanelDirectory().c_str());
      return;
    }
    ui = std::make_unique<PanelUi>();
    ui->panel = panel;
    const bool save = panel->PanelMode() == B_SAVE_PANEL;
    const std::string dir = panel->PanelDirectory();
    ui->chooser = std::make_unique<Fl_File_Chooser>(
        dir.c_str(), "*", save ? Fl_File_Chooser::CREATE : Fl_File_Chooser::SINGLE,
        save ? "Save" : "Open");
    ui->chooser->preview(0);
    // The chooser keeps its window to itself; a widget added to it leads to the window
    // and so to the name field.
    auto* probe = new Fl_Box(0, 0, 1, 1);
    ui->chooser->add_extra(probe);
    if (Fl_Window* win = probe->window()) {
      // The chooser makes its window modal; the kit's panels leave the program working.
      win->clear_modal_states();
      win->set_non_modal();
      ui->input = FindFileInput(win);
    }
    if (ui->input != nullptr) {
      ui->inputCallback = ui->input->callback();
      ui->inputData = ui->input->user_data();
      ui->input->callback(&KeepNameInDirectory, ui.get());
    }
    ui->chooser->show();
    if (ui->input != nullptr) {
      // The directory stays, with the caret after it: a typed name is added to it instead
      // of replacing it.
      std::string start = ui->chooser->directory() ? ui->chooser->directory() : dir;
      if (start.empty() || start.back() != '/') start += '/';
      if (save) start += panel->SaveText();
      ui->input->value(start.c_str());
      ui->input->position(ui->input->size(), ui->input->size());
    }
    Fl::add_timeout(0.05, &Impl::PollPanel, new PollData{this, panel});
  }

  void HidePanelNow(BFilePanel* panel) {
    auto it = panels.find(panel);
    if (it == panels.end()) return;
    it->second->chooser->hide();
    panels.erase(it);  // the poll finds it gone and stops
  }
};

FltkScreen::FltkScreen() : impl_(std::make_unique<Impl>()) {
  // Once, on the screen's thread, before any other thread wakes it.
  Fl::lock();
  Fl::visual(FL_DOUBLE | FL_RGB);
}

FltkScreen::~FltkScreen() = default;

void FltkScreen::RunLoop(const std::function<void()>& pump) {
  impl_->stop = false;
  impl_->Drain();
  pump();
  while (!impl_->stop) {
    Fl::wait(1.0);
    impl_->Drain();
    if (!impl_->stop) pump();
  }
}

void FltkScreen::Wake() {
  if (impl_->OnUi()) return;  // the loop pumps after every turn anyway
  Fl::awake(static_cast<void*>(nullptr));
}

void FltkScreen::StopLoop() {
  if (impl_->OnUi()) {
    impl_->stop = true;
  } else {
    impl_->Post([this] { impl_->stop = true; });
  }
}

void FltkScreen::WaitUntil(const std::function<bool()>& ready) {
  if (!impl_->OnUi()) {
    while (!ready()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return;
  }
  while (!ready()) {
    impl_->Drain();
    if (ready()) break;
    Fl::wait(0.005);
  }
}

void FltkScreen::Shutdown() {
  impl_->Call([this] {
    impl_->shuttingDown = true;
    for (AlertUi* alert : impl_->alerts) {
      alert->window->hide();
      alert->done->Set();  // answer -1
    }
    std::vector<BFilePanel*> open;
    for (auto& [panel, ui] : impl_->panels) open.push_back(panel);
    for (BFilePanel* panel : open) impl_->HidePanelNow(panel);
  });
}

void FltkScreen::ShowWindow(BWindow* window) {
  impl_->Call([this, window] {
    impl_->OpenDisplay();
    const BRect frame = window->Frame();
    const int w = frame.IntegerWidth();
    const int h = frame.IntegerHeight();
    auto* native = new NativeWindow(window, static_cast<int>(std::lround(frame.left)),
                                    static_cast<int>(std::lround(frame.top)), w, h,
                                    window->Title());
    native->end();
    if (window->Flags() & B_NOT_RESIZABLE) native->size_range(w, h, w, h);
    for (int32 i = 0; i < window->CountChildren(); ++i) {
      impl_->AddWidget(native, window, window->ChildAt(i));
    }
    impl_->windows[window] = native;
    native->show();
  });
}

void FltkScreen::CloseWindow(BWindow* window) {
  impl_->Call([this, window] {
    auto it = impl_->windows.find(window);
    if (it == impl_->windows.end()) return;
    impl_->Forget(window);
    it->second->hide();
    Fl::delete_widget(it->second);
    impl_->windows.erase(it);
  });
}

void FltkScreen::ViewAdded(BWindow* window, BView* view) {
  impl_->Call([this, window, view] {
    auto it = impl_->windows.find(window);
    if (it == impl_->windows.end()) return;
    impl_->AddWidget(it->second, window, view);
    it->second->redraw();
  });
}

void FltkScreen::FrameReady(BGLView* view) {
  {
    std::lock_guard lock(impl_->framesMutex);
    if (!impl_->framesPending.insert(view).second) return;  // one request at a time
  }
  impl_->Post([this, view] {
    {
      std::lock_guard lock(impl_->framesMutex);
      impl_->framesPending.erase(view);
    }
    auto it = impl_->glWidgets.find(view);
    if (it != impl_->glWidgets.end()) it->second->SetImage(view->Context()->FrontImage());
  });
}

void FltkScreen::ScrollBarMoved(BScrollBar* bar, float value) {
  impl_->Post([this, bar, value] {
    auto it = impl_->barWidgets.find(bar);
    if (it == impl_->barWidgets.end()) return;
    it->second->ShowValue(value);
  });
}

int32 FltkScreen::RunAlert(BAlert* alert) {
  AlertUi ui;
  ui.title = alert->Title();
  ui.text = alert->Text();
  for (int32 i = 0; i < alert->CountButtons(); ++i) ui.labels.emplace_back(alert->ButtonLabel(i));
  const alert_type type = alert->Type();
  const button_width width = alert->ButtonWidth();
  bool shown = false;
  impl_->Call([&] {
    if (impl_->shuttingDown) return;
    impl_->OpenDisplay();
    BuildAlert(&ui, type, width);
    impl_->alerts.insert(&ui);
    ui.window->show();
    shown = true;
  });
  if (!shown) return -1;
  if (impl_->OnUi()) {
    WaitUntil([&] { return ui.done->IsSet(); });
  } else {
    ui.done->Wait();
  }
  impl_->Call([&] {
    impl_->alerts.erase(&ui);
    ui.window.reset();
  });
  return ui.answer;
}

void FltkScreen::ShowPanel(BFilePanel* panel) {
  auto show = [this, panel] {
    if (!impl_->shuttingDown) impl_->ShowPanelNow(panel);
  };
  if (impl_->OnUi()) {
    show();
  } else {
    impl_->Post(show);  // the window thread goes on at once
  }
}

void FltkScreen::HidePanel(BFilePanel* panel) {
  impl_->Call([this, panel] { impl_->HidePanelNow(panel); });
}

}  // namespace platform
