#include "solver/CornerBound.h"

namespace solver {

int CornerDistance(const Tables& t, int corner, int twist) {
  int distance = 0;
  // Sound tables always have a closer neighbour; the walk ends anyway where they fail.
  for (size_t entry = CornerEntry(t, corner, twist); entry != 0; ++distance) {
    const int closer = (CornerResidue(t, entry) + 2) % 3;
    const size_t from = entry;
    for (int m = 0; m < kMoves && entry == from; ++m) {
      const int c = t.cornerMove[corner][m], tw = t.twistMove[twist][m];
      const size_t next = CornerEntry(t, c, tw);
      if (CornerResidue(t, next) == closer) corner = c, twist = tw, entry = next;
    }
    if (entry == from) return 0;
  }
  return distance;
}

}  // namespace solver
