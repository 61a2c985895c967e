// The kit's texts as FLTK labels that show them as written.
#include "platform/fltk/Labels.h"

namespace platform::fltk {

std::string LiteralLabel(const std::string& text, bool shortcuts) {
  std::string out;
  for (char c : text) {
    if (c == '@' || (shortcuts && c == '&')) out += c;
    out += c;
  }
  return out;
}

}  // namespace platform::fltk
