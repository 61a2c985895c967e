// The whole cube: 26 cubies, one outer layer turned by an angle about its axis.
#pragma once

#include "platform/support/BString.h"

// axis "ZZ" is Z, "XX" is X, anything else Y; layer true turns the +102 layer, false the
// -102 one; sense does not change the drawing (the angle's sign carries it); angle in
// degrees, counterclockwise seen from the positive end of the axis.
void DrawQuorb(BString axis, bool layer, bool sense, float angle);
