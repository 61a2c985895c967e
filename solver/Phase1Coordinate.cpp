#include "solver/Phase1Coordinate.h"

#include <algorithm>

#include "solver/Coordinates.h"

namespace solver {

Phase1Coordinate Phase1Of(const Tables& t, const cubelib::CubieCube& c) {
  // The class is named after its smallest member: the least of the cube's 16 looks.
  int least = kFlipSlices, symmetry = 0;
  for (int s = 0; s < kSymmetries; ++s) {
    const int fs = FlipSlice(Symmetry(s).Edges(c));
    if (fs < least) least = fs, symmetry = s;
  }
  const uint32_t* rep =
      std::lower_bound(t.flipSliceRep, t.flipSliceRep + kFlipSliceClasses, uint32_t(least));
  return {uint16_t(Twist(c)), uint16_t(rep - t.flipSliceRep), uint8_t(symmetry)};
}

int Phase1Distance(const Tables& t, Phase1Coordinate c) {
  const SymmetryMaps& maps = Maps();
  int distance = 0;
  // Entry 0 is the subgroup itself: twist 0 and the class of flip 0 with the middle
  // edges in the middle layer, which is alone in its class.
  for (size_t entry = Phase1Entry(t, c); entry != 0; ++distance) {
    const int closer = (Residue(t, entry) + 2) % 3;
    Phase1Coordinate next[kMoves];
    size_t entries[kMoves];
    for (int m = 0; m < kMoves; ++m) {
      next[m] = Moved(t, maps, c, m);
      entries[m] = Phase1Entry(t, next[m]);
      __builtin_prefetch(&t.phase1[entries[m] / 4]);
    }
    for (int m = 0; m < kMoves; ++m)
      if (Residue(t, entries[m]) == closer) {
        c = next[m];
        entry = entries[m];
        break;
      }
  }
  return distance;
}

}  // namespace solver
