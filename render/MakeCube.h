// One cubie: a 100-unit cube centred on (x, y, z), its faces filled from the record and
// framed in black.
#pragma once

#include "model/Cube.h"

// Issues immediate-mode GL into the current context; leaves the colour black and the
// line width 2.
void MakeCube(float x, float y, float z, Colour* record);
