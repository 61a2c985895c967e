// The desktop's scale for high-density screens, which the whole of each window follows:
// its size, fonts, menus, scroll bars, alerts, file panels and drawing. The kit's views
// keep their own coordinates; only the screen's widgets are scaled.
#pragma once

class Fl_Window;

namespace platform::fltk {

// The kit's windows are laid out for a desktop of at least this many rows at 1x (the
// game's window and a title bar fit in it).
constexpr int kLeastDesktopRows = 480;

// The whole factor for a resolution in dots per inch, as toolkits round Xft.dpi: 1 below
// 144 (96 is 1x), 2 from 144 (192 is 2x), 3 from 240, and so on; 1 for what is no
// resolution (0, negative, absurd). At most the factor that leaves kLeastDesktopRows on
// the screen's shorter side (in pixels), so that a window never outgrows its screen.
int ScaleForDpi(double dpi, int shortSide);

// Xft.dpi from a string of X resources (the RESOURCE_MANAGER property that xrdb sets);
// 0 if it has none or it is not a number.
double DpiFromResources(const char* resources);

// The factor for the display, read from its resources the first time it is asked, once
// the display is open; that first time also sets FLTK's own sizes (its normal font, its
// scroll bars) to it. The screen's thread only.
int Scale();

// A length in the kit's coordinates, in the screen's pixels.
inline int Scaled(int length) { return length * Scale(); }

// A window that FLTK laid out itself in its own pixels (its file chooser), made the
// screen's scale larger: the place and size of it and of every widget in it. Its texts
// already have FLTK's normal size, which Scale set. Before the window is shown.
void ScaleLayout(Fl_Window* window);

}  // namespace platform::fltk
