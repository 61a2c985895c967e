// What FLTK's windows tell the desktop beyond what FLTK itself tells it.
#pragma once

#include "platform/support/SupportDefs.h"

class Fl_Window;

namespace platform::fltk {

// Gives every window made from now on the class and the icon that the program links
// (AppResources.h), if it links them. Once is enough; later calls do nothing.
void UseAppResources();

// The program's name as the desktop shows it, for the windows that have no title of their
// own: the one it links, else the name it was started by.
const char* ProgramName();

// Tells the window manager which of its controls the window offers, from the BWindow's
// flags: no resize for a B_NOT_RESIZABLE window, no maximize for one that is not
// resizable or B_NOT_ZOOMABLE. The window must be shown (have its X window).
void OfferControls(Fl_Window* window, uint32 flags);

}  // namespace platform::fltk
