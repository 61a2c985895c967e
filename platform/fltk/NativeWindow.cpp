// The FLTK window of a BWindow: a widget for each of its views, its menus, keys and close box.
#include "platform/fltk/NativeWindow.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cmath>

#include "platform/application/BMessage.h"
#include "platform/fltk/DesktopHints.h"
#include "platform/fltk/Input.h"
#include "platform/fltk/Labels.h"
#include "platform/fltk/Scale.h"
#include "platform/fltk/ScrollbarWidget.h"
#include "platform/fltk/ViewWidgets.h"
#include "platform/gl/BGLView.h"
#include "platform/gl/GLContext.h"
#include "platform/interface/BMenu.h"
#include "platform/interface/BScrollBar.h"
#include "platform/interface/BView.h"
#include "platform/interface/BWindow.h"

namespace platform::fltk {

namespace {
// A coordinate of the kit's, in the screen's pixels.
int Whole(float coordinate) { return Scaled(static_cast<int>(std::lround(coordinate))); }
// The kit's menus use 13-pixel text.
constexpr int kMenuTextSize = 13;
}  // namespace

NativeWindow::NativeWindow(BWindow* window)
    : Fl_Double_Window(Whole(window->Frame().left), Whole(window->Frame().top),
                       Scaled(window->Frame().IntegerWidth()),
                       Scaled(window->Frame().IntegerHeight())),
      window_(window),
      title_(window->Title()) {
  UseAppResources();
  label(title_.c_str());
  // Our own callback: FLTK's default closes the window on Escape.
  callback(&NativeWindow::Closing, this);
  end();
  if (window->Flags() & B_NOT_RESIZABLE) size_range(w(), h(), w(), h());
}

void NativeWindow::show() {
  if (shown()) return Fl_Double_Window::show();  // raises it
  fl_open_display();
  // FLTK maps the window within show(), after writing Motif hints of its own. The window
  // manager reads the hints when it handles the map request, so the server is held from
  // before the map until ours have replaced FLTK's: the window manager sees only ours.
  XGrabServer(fl_display);
  Fl_Double_Window::show();
  OfferControls(this, window_->Flags());
  XUngrabServer(fl_display);
  XFlush(fl_display);
}

void NativeWindow::OpenMenuFont() { fl_font(FL_HELVETICA, Scaled(kMenuTextSize)); }

void NativeWindow::AddView(BView* view) {
  const BRect f = view->Frame();
  const int x = Whole(f.left);
  const int y = Whole(f.top);
  const int w = Scaled(f.IntegerWidth());
  const int h = Scaled(f.IntegerHeight());
  begin();
  if (auto* gl = dynamic_cast<BGLView*>(view)) {
    auto* widget = new GLWidget(gl, x, y, w, h);
    glWidgets_[gl] = widget;
    if (gl->Context()->FrameCount() > 0) widget->ShowFrame(*gl->Context());
  } else if (auto* bar = dynamic_cast<BScrollBar*>(view)) {
    barWidgets_[bar] = new ScrollbarWidget(bar, x, y, w, h);
  } else if (auto* menuBar = dynamic_cast<BMenuBar*>(view)) {
    AddMenuBar(menuBar, x, y, w);
  } else {
    new ViewWidget(view, x, y, w, h);
  }
  end();
}

GLWidget* NativeWindow::WidgetOf(BGLView* view) const {
  auto it = glWidgets_.find(view);
  return it == glWidgets_.end() ? nullptr : it->second;
}

ScrollbarWidget* NativeWindow::WidgetOf(BScrollBar* bar) const {
  auto it = barWidgets_.find(bar);
  return it == barWidgets_.end() ? nullptr : it->second;
}

int NativeWindow::handle(int event) {
  if (event == FL_KEYBOARD) {
    const bool plain = (Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META)) == 0;
    if (Fl::event_key() == FL_F + 10 && plain && menuBar_ != nullptr) {
      OpenMenuBar();
      return 1;
    }
    PostKeyDown(window_);
    return 1;
  }
  if (event == FL_FOCUS) return 1;  // the window itself holds FLTK's focus
  return Fl_Double_Window::handle(event);
}

void NativeWindow::Closing(Fl_Widget*, void* data) {
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  auto* self = static_cast<NativeWindow*>(data);
  self->window_->PostMessage(B_QUIT_REQUESTED);
}

// Menu callbacks get the menu bar, which carries its BWindow.
void NativeWindow::MenuChosen(Fl_Widget* menuBar, void* data) {
  auto* item = static_cast<BMenuItem*>(data);
  auto* window = static_cast<BWindow*>(menuBar->user_data());
  if (window != nullptr && item->Message() != nullptr) window->PostMessage(item->Message());
}

void NativeWindow::OpenMenuBar() {
  const Fl_Menu_Item* first = menuBar_->menu();
  if (first == nullptr || first->label() == nullptr) return;
  // As FLTK's own bar opens a menu for its Alt shortcuts: the bar's pulldown, started on
  // that menu's title. It returns once a menu closes, with the item chosen, if any.
  menuBar_->picked(first->pulldown(menuBar_->x(), menuBar_->y(), menuBar_->w(), menuBar_->h(),
                                   first, menuBar_, nullptr, 1));
}

void NativeWindow::AddMenuBar(BMenuBar* bar, int x, int y, int w) {
  // FLTK's default bar is 30 pixels with 14-point text; the kit's is 20.
  auto* widget = new Fl_Menu_Bar(x, y, w, Scaled(BMenuBar::kHeight));
  menuBar_ = widget;
  widget->box(FL_THIN_UP_BOX);
  widget->textsize(Scaled(kMenuTextSize));
  widget->user_data(window_);
  menuItems_.clear();
  menuLabels_.clear();
  AddMenuItems(bar);
  menuItems_.push_back(Fl_Menu_Item{});
  widget->menu(menuItems_.data());
}

void NativeWindow::AddMenuItems(const BMenu* menu) {
  for (int32 i = 0; i < menu->CountItems(); ++i) {
    BMenuItem* item = menu->ItemAt(i);
    if (item->IsSeparator()) {
      if (!menuItems_.empty()) menuItems_.back().flags |= FL_MENU_DIVIDER;
      continue;
    }
    menuLabels_.push_back(LiteralLabel(item->Label(), true));
    Fl_Menu_Item entry{};
    entry.text = menuLabels_.back().c_str();
    entry.labelsize_ = Scaled(kMenuTextSize);
    if (item->Submenu()) {
      entry.flags = FL_SUBMENU;
      menuItems_.push_back(entry);
      AddMenuItems(item->Submenu());
      menuItems_.push_back(Fl_Menu_Item{});  // end of the sub-menu
    } else {
      entry.callback_ = &MenuChosen;
      entry.user_data_ = item;
      if (!item->IsEnabled()) entry.flags |= FL_MENU_INACTIVE;
      menuItems_.push_back(entry);
    }
  }
}

}  // namespace platform::fltk
