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

// Why turns cannot reach a cube's pieces, a bit each; 0 if they can.
enum CubeFault : unsigned {
  kNotOneOfEach = 1,  // a piece missing or twice, or an orientation out of range
  kTwisted = 2,       // the corners' twists do not add up to whole turns
  kFlipped = 4,       // the edges' flips add up to an odd number
  kSwapped = 8,       // the corners and the edges are permuted with different parity
};
unsigned CubeFaults(const CubieCube& cube);
inline bool TurnsReach(const CubieCube& cube) { return CubeFaults(cube) == 0; }

}  // namespace cubelib
