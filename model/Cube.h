// The 26 cubie records and the process-wide view and turn state.
#pragma once

#include "model/Palette.h"
#include "model/Places.h"
#include "platform/support/BString.h"

// A record's slots (grid::kSlots): the faces +Z, +X, -Z, -X, +Y, -Y, then their twins.
constexpr int kSlots = grid::kSlots;
using Colour = const float*;

extern Colour cube1[kSlots], cube2[kSlots], cube3[kSlots], cube4[kSlots], cube5[kSlots],
    cube6[kSlots], cube7[kSlots], cube8[kSlots], cube9[kSlots], cube10[kSlots], cube11[kSlots],
    cube12[kSlots], cube13[kSlots], cube15[kSlots], cube16[kSlots], cube17[kSlots], cube18[kSlots],
    cube19[kSlots], cube20[kSlots], cube21[kSlots], cube22[kSlots], cube23[kSlots], cube24[kSlots],
    cube25[kSlots], cube26[kSlots], cube27[kSlots];

// The record of cubie n (1..27, not 14), for code that walks all of them.
Colour* CubeRecord(int n);

extern float angleX;        // tilt, degrees
extern float angleY;        // spin, degrees
extern float degree;        // angle of the turning layer, degrees
extern BString brightness;  // highlighted face name
extern BString coordinate;  // axis of the running turn, "" when none
extern BString signum;      // position file signature
extern bool direction;      // true: the layer at +1 on the axis
extern bool where;          // true: clockwise seen from the positive end of the axis

// With true, writes the solved colouring into all 312 slots; with false does nothing.
void InitCube(bool solved);

// One quarter turn of an outer layer: "ZZ" is Z, "XX" is X, anything else Y.
void TurnCube(const BString& axis, bool direction, bool where);
