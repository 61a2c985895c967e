// Phase 1 of a cube as the search moves it: the twist as it is, and flip and slice as
// their class under the 16 symmetries with a symmetry that takes them to the class's
// member. The phase-1 table gives its distance to the subgroup, mod 3.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cubelib/Cubie.h"
#include "solver/Symmetry.h"
#include "solver/Tables.h"

namespace solver {

struct Phase1Coordinate {
  uint16_t twist = 0;
  uint16_t flipSliceClass = 0;
  uint8_t symmetry = 0;
};

Phase1Coordinate Phase1Of(const Tables& t, const cubelib::CubieCube& c);

// After a move: the class's entry for the move as the symmetry sees it, and the two
// symmetries one after the other.
inline Phase1Coordinate Moved(const Tables& t, const SymmetryMaps& maps, Phase1Coordinate c,
                              int move) {
  const uint32_t to = t.flipSliceMove[c.flipSliceClass][maps.move[c.symmetry][move]];
  return {t.twistMove[c.twist][move], uint16_t(to / kSymmetries),
          maps.compose[to % kSymmetries][c.symmetry]};
}

// Where the coordinate's distance is in the phase-1 table: its class, and its twist as
// the class's member has it.
inline size_t Phase1Entry(const Tables& t, Phase1Coordinate c) {
  return size_t(c.flipSliceClass) * kTwists + t.twistConj[c.twist][c.symmetry];
}
inline int Residue(const Tables& t, size_t entry) {
  return (t.phase1[entry / 4] >> (2 * (entry % 4))) & 3;
}

// A neighbour's distance from ours and its residue: they differ by at most one.
inline int NextDistance(int distance, int residue) {
  return distance + (residue - distance % 3 + 4) % 3 - 1;
}

// The exact distance, by walking towards the subgroup one closer neighbour at a time:
// for starting points, the search carries distances from there.
int Phase1Distance(const Tables& t, Phase1Coordinate c);

}  // namespace solver
