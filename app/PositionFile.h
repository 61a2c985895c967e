// The position file: "QX-TL", angleX and angleY as little-endian 32-bit floats, then the
// 12 colour codes of each of the 26 cubie records, cube1 ... cube27 without cube14.
#pragma once

#include <cstddef>

#include "platform/support/SupportDefs.h"

constexpr size_t kPositionFileSize = 325;
constexpr size_t kSignatureSize = 5;
constexpr size_t kFirstRecordOffset = 13;

// The one-byte colour codes, RED ... BLACK.
extern const uint8 r0, rs, g0, gs, b0, bs, l0, ls, p0, ps, c0, cs, bl;
