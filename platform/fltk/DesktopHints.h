// What FLTK's windows tell the desktop beyond what FLTK itself tells it.
#pragma once

#include "platform/support/SupportDefs.h"

class Fl_Window;

namespace platform::fltk {

// Gives every window made from now on the class that the program links (AppResources.h),
// if it links one. Once is enough; later calls do nothing.
void UseAppResources();

// Decodes the icon's PNG files that the program links, on any thread, once: a helper does
// it while the program starts. Later calls wait for the first.
void DecodeAppIcons();
// Gives a shown window the icon, in every size (_NET_WM_ICON), and every window made from
// now on: after the first window's first picture, since the sizes together are some
// 350 kB for the server. Decodes them if need be.
void ShowAppIcons(Fl_Window* window);

// Tells the window manager which of its controls the window offers, from the BWindow's
// flags: no resize for a B_NOT_RESIZABLE window, no maximize for one that is not
// resizable or B_NOT_ZOOMABLE. The window must be shown (have its X window).
void OfferControls(Fl_Window* window, uint32 flags);

}  // namespace platform::fltk
