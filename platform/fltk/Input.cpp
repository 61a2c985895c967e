// FLTK's mouse and key events turned into the kit's messages, posted to the window.
#include "platform/fltk/Input.h"

#include <FL/Fl.H>

#include <string>

#include "platform/application/BMessage.h"
#include "platform/interface/BView.h"
#include "platform/interface/BWindow.h"

namespace platform::fltk {

namespace {

// FLTK numbers the buttons 1 left, 2 middle, 3 right; the kit sums 1, 4, 2.
int32 ButtonsDown() {
  // Each button is one bit, so buttons held together add up: left and right down give 1 + 2 = 3.
  const int state = Fl::event_state();
  int32 buttons = 0;
  if (state & FL_BUTTON1) buttons |= B_PRIMARY_MOUSE_BUTTON;
  if (state & FL_BUTTON3) buttons |= B_SECONDARY_MOUSE_BUTTON;
  if (state & FL_BUTTON2) buttons |= B_TERTIARY_MOUSE_BUTTON;
  // Setting a bit that the state already had changes nothing, so the two sources can overlap
  // freely.
  switch (Fl::event_button()) {  // the one just pressed, in case the state lags
    case FL_LEFT_MOUSE: buttons |= B_PRIMARY_MOUSE_BUTTON; break;
    case FL_RIGHT_MOUSE: buttons |= B_SECONDARY_MOUSE_BUTTON; break;
    case FL_MIDDLE_MOUSE: buttons |= B_TERTIARY_MOUSE_BUTTON; break;
    default: break;
  }
  return buttons;
}

// The key's bytes as the kit gives them to KeyDown; empty for keys that send nothing
// (modifiers alone).
std::string KeyBytes() {
  const int key = Fl::event_key();
  // Named keys are settled before the event's text is looked at, so these give the kit's byte
  // whatever text FLTK attaches to them. Both Enter keys give the same byte.
  switch (key) {
    case FL_Left: return std::string(1, B_LEFT_ARROW);
    case FL_Right: return std::string(1, B_RIGHT_ARROW);
    case FL_Up: return std::string(1, B_UP_ARROW);
    case FL_Down: return std::string(1, B_DOWN_ARROW);
    case FL_Enter:
    case FL_KP_Enter: return std::string(1, B_RETURN);
    case FL_Tab: return std::string(1, B_TAB);
    case FL_Escape: return std::string(1, B_ESCAPE);
    case FL_BackSpace: return std::string(1, B_BACKSPACE);
    case FL_Delete: return std::string(1, B_DELETE);
    case FL_Home: return std::string(1, B_HOME);
    case FL_End: return std::string(1, B_END);
    case FL_Page_Up: return std::string(1, B_PAGE_UP);
    case FL_Page_Down: return std::string(1, B_PAGE_DOWN);
    case FL_Insert: return std::string(1, B_INSERT);
    default: break;
  }
  // FL_F + n is function key n, so FL_F itself is left out. They all share one byte; the "key"
  // field that PostKeyDown adds tells F1 from F2.
  if (key > FL_F && key <= FL_F_Last) return std::string(1, B_FUNCTION_KEY);
  // Taken with its length, since one character may be several bytes of UTF-8.
  if (Fl::event_length() > 0) return std::string(Fl::event_text(), Fl::event_length());
  return {};
}

// Alt becomes the kit's command key and Meta its option key; Control stays Control.
uint32 Modifiers() {
  const int state = Fl::event_state();
  uint32 m = 0;
  if (state & FL_SHIFT) m |= B_SHIFT_KEY;
  if (state & FL_CTRL) m |= B_CONTROL_KEY;
  if (state & FL_ALT) m |= B_COMMAND_KEY;
  if (state & FL_META) m |= B_OPTION_KEY;
  return m;
}

}  // namespace

// Reads FLTK's current event, so it must run while the push is being handled. A view in no window
// drops the click.
void PostMouseDown(BView* view, int localX, int localY) {
  BWindow* window = view->Window();
  if (window == nullptr) return;
  BMessage message(B_MOUSE_DOWN);
  message.AddInt32("buttons", ButtonsDown());
  message.AddPoint("where", BPoint(static_cast<float>(localX), static_cast<float>(localY)));
  // FLTK counts the extra clicks: 0 for a single click, sent as 1, and 1 for a double click, sent
  // as 2.
  message.AddInt32("clicks", Fl::event_clicks() + 1);
  window->PostMessage(&message, view);
}

void PostKeyDown(BWindow* window) {
  const std::string bytes = KeyBytes();
  if (bytes.empty()) return;
  BMessage message(B_KEY_DOWN);
  message.AddString("bytes", bytes.c_str());
  // FLTK's own key code, not translated to the kit's.
  message.AddInt32("key", Fl::event_key());
  message.AddInt32("modifiers", static_cast<int32>(Modifiers()));
  window->PostMessage(&message);
}

}  // namespace platform::fltk
