// The corners alone, as a further bound on a whole solution: phase 1 watches their twist
// but not where they are. Their distance, by the class of their permutation and their
// twist (along the U-D axis) as the class's member has it, is kept mod 3 like phase 1's.
#pragma once

#include <cstddef>

#include "solver/Coordinates.h"
#include "solver/Tables.h"

namespace solver {

inline size_t CornerEntry(const Tables& t, int corner, int twist) {
  const int c = t.cornerPermClass[corner];
  return size_t(c / kSymmetries) * kTwists + t.twistConj[twist][c % kSymmetries];
}
inline int CornerResidue(const Tables& t, size_t entry) {
  return (t.corners[entry / 4] >> (2 * (entry % 4))) & 3;
}

// The exact distance, walking towards solved corners one closer neighbour at a time;
// 0, which bounds nothing, if the tables are not sound.
int CornerDistance(const Tables& t, int corner, int twist);

}  // namespace solver
