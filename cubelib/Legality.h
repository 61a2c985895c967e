// Whether a position is the solved cube, another position that turns can reach, or
// none, and why not.
#pragma once

#include <string>
#include <vector>

#include "cubelib/Cubie.h"

namespace cubelib {

struct Position;

struct Verdict {
  enum Kind { kSolved, kLegal, kIllegal } kind = kIllegal;
  // For an illegal position, one sentence a fault: stickers that are wrong (a colour
  // where black belongs, a twin that does not match, a centre out of place), colour
  // counts off, places that show no piece or a piece twice, a twisted corner, a
  // flipped edge, a swap of two pieces.
  std::vector<std::string> faults;
  CubieCube cube;  // the pieces, for a legal position
};

Verdict Judge(const Position& position);

}  // namespace cubelib
