// The kit's texts as FLTK labels that show them as written.
#pragma once

#include <string>

namespace platform::fltk {

// FLTK reads '@' in a label as the start of a symbol ("@->") and, with shortcuts, '&' in
// a menu item's or button's label as a shortcut mark; doubled, each stands for itself.
std::string LiteralLabel(const std::string& text, bool shortcuts);

}  // namespace platform::fltk
