// What FLTK's windows tell the desktop beyond what FLTK itself tells it.
#pragma once

namespace platform::fltk {

// Gives every window made from now on the class and the icon that the program links
// (AppResources.h), if it links them. Once is enough; later calls do nothing.
void UseAppResources();

}  // namespace platform::fltk
