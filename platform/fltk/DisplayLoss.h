// What the program does when its X display goes away: the server ended, the connection
// broke.
#pragma once

namespace platform::fltk {

// From now on a lost display ends the program at once with status 1 and one line on
// standard error. Call on the screen's thread once the display is open: FLTK puts in
// a handler of its own as it opens it.
void EndOnDisplayLoss();

}  // namespace platform::fltk
