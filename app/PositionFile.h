// The position file (its layout: model/PositionFormat.h): "QX-TL", angleX and angleY, then
// the 12 colour codes of each of the 26 cubie records, cube1 ... cube27 without cube14.
#pragma once

#include "model/PositionFormat.h"
#include "platform/support/SupportDefs.h"

// The one-byte colour codes, RED ... BLACK.
extern const uint8 r0, rs, g0, gs, b0, bs, l0, ls, p0, ps, c0, cs, bl;
