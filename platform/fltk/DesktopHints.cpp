// What FLTK's windows tell the desktop beyond what FLTK itself tells it.
#include "platform/fltk/DesktopHints.h"

#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_Window.H>

#include <memory>
#include <vector>

#include "platform/AppResources.h"

// Weak: a program that links no resources still links, and finds none here.
extern "C" const platform::AppResources tl_app_resources __attribute__((weak));

namespace platform::fltk {

void UseAppResources() {
  static bool used = false;  // the screen's thread only
  if (used || &tl_app_resources == nullptr) return;
  used = true;
  const AppResources& app = tl_app_resources;
  Fl_Window::default_xclass(app.windowClass);
  std::vector<std::unique_ptr<Fl_PNG_Image>> decoded;
  std::vector<const Fl_RGB_Image*> icons;
  for (size_t i = 0; i < app.iconCount; ++i) {
    const AppIconFile& file = app.icons[i];
    decoded.push_back(std::make_unique<Fl_PNG_Image>("icon", file.png, static_cast<int>(file.length)));
    if (decoded.back()->fail() == 0) icons.push_back(decoded.back().get());
  }
  // FLTK keeps copies, and writes them as _NET_WM_ICON on each window it makes.
  Fl_Window::default_icons(icons.data(), static_cast<int>(icons.size()));
}

}  // namespace platform::fltk
