// The desktop's scale for high-density screens, from the X resource Xft.dpi.
#include "platform/fltk/Scale.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xresource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform::fltk {

int ScaleForDpi(double dpi, int shortSide) {
  if (!(dpi > 0) || dpi > 96.0 * 16) return 1;
  const int rounded = std::max(1, static_cast<int>(std::lround(dpi / 96.0)));
  return std::min(rounded, std::max(1, shortSide / kLeastDesktopRows));
}

double DpiFromResources(const char* resources) {
  if (resources == nullptr) return 0;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  if (database == nullptr) return 0;
  char* type = nullptr;
  XrmValue value{};
  double dpi = 0;
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
    const std::string text(value.addr, strnlen(value.addr, value.size));
    char* end = nullptr;
    dpi = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) dpi = 0;
  }
  XrmDestroyDatabase(database);
  return dpi;
}

int Scale() {
  static const int scale = [] {
    fl_open_display();
    const int s = ScaleForDpi(
        DpiFromResources(XResourceManagerString(fl_display)),
        std::min(DisplayWidth(fl_display, fl_screen), DisplayHeight(fl_display, fl_screen)));
    // What FLTK's own widgets (the file panels') take when nothing sets them.
    FL_NORMAL_SIZE *= s;
    Fl::scrollbar_size(Fl::scrollbar_size() * s);
    return s;
  }();
  return scale;
}

namespace {

// Widgets are placed in their window's coordinates, groups included: each is scaled where
// it stands. Fl_Widget::resize only sets the numbers; a group's own would move its
// children again.
void ScaleTree(Fl_Widget* widget, int s) {
  widget->Fl_Widget::resize(widget->x() * s, widget->y() * s, widget->w() * s, widget->h() * s);
  if (Fl_Group* group = widget->as_group()) {
    for (int i = 0; i < group->children(); ++i) ScaleTree(group->child(i), s);
    group->init_sizes();  // later resizes start from the scaled layout
  }
}

}  // namespace

void ScaleLayout(Fl_Window* window) {
  const int s = Scale();
  if (s == 1) return;
  const int x = window->x(), y = window->y();
  ScaleTree(window, s);
  window->Fl_Widget::resize(x, y, window->w(), window->h());  // a window stays where it was put
}

}  // namespace platform::fltk
