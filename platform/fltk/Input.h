// FLTK's mouse and key events turned into the kit's messages, posted to the window.
#pragma once

class BView;
class BWindow;

namespace platform::fltk {

// The current FLTK push as a B_MOUSE_DOWN for the view, at a point in its coordinates.
void PostMouseDown(BView* view, int localX, int localY);
// The current FLTK key press as a B_KEY_DOWN for the window's focus view; a key that
// sends no bytes (a modifier alone) posts nothing.
void PostKeyDown(BWindow* window);

}  // namespace platform::fltk
