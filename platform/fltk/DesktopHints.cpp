// What FLTK's windows tell the desktop beyond what FLTK itself tells it.
#include "platform/fltk/DesktopHints.h"

#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cerrno>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/interface/BWindow.h"
#include "platform/internal/AppResources.h"

// Weak: a program that links no resources still links, and finds none here.
extern "C" const platform::AppResources tl_app_resources __attribute__((weak));

namespace platform::fltk {

void UseAppResources() {
  static bool used = false;  // the screen's thread only
  if (used || &tl_app_resources == nullptr) return;
  used = true;
  Fl_Window::default_xclass(tl_app_resources.windowClass);
}

namespace {
std::vector<std::unique_ptr<Fl_PNG_Image>> g_icons;  // those that decode
std::once_flag g_decoded;
}  // namespace

void DecodeAppIcons() {
  std::call_once(g_decoded, [] {
    if (&tl_app_resources == nullptr) return;
    for (size_t i = 0; i < tl_app_resources.iconCount; ++i) {
      const AppIconFile& file = tl_app_resources.icons[i];
      auto icon = std::make_unique<Fl_PNG_Image>("icon", file.png, static_cast<int>(file.length));
      if (icon->fail() == 0) g_icons.push_back(std::move(icon));
    }
  });
}

void ShowAppIcons(Fl_Window* window) {
  DecodeAppIcons();
  if (g_icons.empty()) return;
  std::vector<const Fl_RGB_Image*> icons;
  for (const auto& icon : g_icons) icons.push_back(icon.get());
  // FLTK keeps copies, and writes them as _NET_WM_ICON on a shown window, and on each
  // window it makes later (alerts, panels).
  window->icons(icons.data(), static_cast<int>(icons.size()));
  Fl_Window::default_icons(icons.data(), static_cast<int>(icons.size()));
}

// Motif's window manager hints, which many window managers read for the functions and
// buttons a window offers. FLTK writes them too, but for a fixed-size window only in the
// form "every function but resize and maximize", which some (openbox) do not take, and
// nothing on the buttons; these name each function and button.
void OfferControls(Fl_Window* window, uint32 flags) {
  constexpr unsigned long kFunctions = 1, kDecorations = 2;  // which fields count
  constexpr unsigned long kResize = 2, kMove = 4, kMinimize = 8, kMaximize = 16, kClose = 32;
  constexpr unsigned long kBorder = 2, kResizeHandles = 4, kTitle = 8, kMenu = 16,
                          kMinimizeButton = 32, kMaximizeButton = 64;
  // Maximizing changes the size, so a window of fixed size cannot be maximized either.
  const bool resizable = !(flags & B_NOT_RESIZABLE);
  const bool zoomable = resizable && !(flags & B_NOT_ZOOMABLE);
  unsigned long hints[5] = {
      kFunctions | kDecorations,
      kMove | kMinimize | kClose | (resizable ? kResize : 0) | (zoomable ? kMaximize : 0),
      kBorder | kTitle | kMenu | kMinimizeButton | (resizable ? kResizeHandles : 0) |
          (zoomable ? kMaximizeButton : 0),
      0, 0};  // input mode and status: unused
  const Atom atom = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(fl_display, fl_xid(window), atom, atom, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);
}

}  // namespace platform::fltk
