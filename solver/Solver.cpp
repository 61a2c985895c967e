#include "solver/Solver.h"

#include <algorithm>
#include <array>
#include <vector>

#include "solver/Coordinates.h"
#include "solver/Symmetry.h"
#include "solver/Tables.h"

namespace solver {

namespace {

using cubelib::CubieCube;

// The second phase of a quick solution takes at most this many moves.
constexpr int kShortPhase2 = 12;
// Shorter solutions are looked for with first phases up to this long.
constexpr int kImproveUpTo = 7;
// Far longer than any quick solution gets.
constexpr int kAnyLength = 40;

constexpr std::array<int, 10> kPhase2Moves = {0, 1, 2, 4, 7, 9, 10, 11, 13, 16};

// Moves on the same face never follow each other, and of two opposite faces (which
// commute) the second of the pair U/D, R/L, F/B never comes first.
constexpr bool Follows(int last, int move) {
  const int face = move / 3;
  return last < 0 || (face != last / 3 && face + 3 != last / 3);
}

class Search {
 public:
  Search(const Tables& t, int maxLength, int maxPhase2, bool allSides)
      : t_(t), maxLength_(maxLength), maxPhase2_(maxPhase2), allSides_(allSides) {}

  std::optional<cubelib::Moves> Run(const CubieCube& cube) {
    if (cube.Solved()) return cubelib::Moves{};
    std::vector<Variant> variants;
    for (bool inverse : {false, true}) {
      if (inverse && !allSides_) break;
      CubieCube c = inverse ? cubelib::Inverse(cube) : cube;
      for (int spins = 0; spins < (allSides_ ? 3 : 1); ++spins, c = Spin()(c)) {
        // A symmetric cube looks the same from several sides: search each look once.
        bool seen = false;
        for (const Variant& other : variants) seen |= other.cube == c;
        if (seen) continue;
        Variant v{c, spins, inverse, Twist(c), Flip(c), SliceSorted(c), CornerPerm(c), 0};
        v.h = Phase1Distance(v.twist, v.flip, v.slice);
        variants.push_back(v);
      }
    }
    // After the first solution, shorter ones are looked for while first phases are
    // short, which costs little: a cube a few moves from solved gets a few moves.
    std::optional<cubelib::Moves> best;
    for (int depth1 = 0; depth1 <= maxLength_ && (!best || depth1 <= kImproveUpTo); ++depth1)
      for (const Variant& v : variants) {
        if (v.h > depth1) continue;
        variant_ = &v;
        if (Phase1(v.twist, v.flip, v.slice, v.corner, 0, depth1, v.h)) {
          best = Solution(v);
          if (depth1 > kImproveUpTo) return best;
          maxLength_ = length_ - 1;
        }
      }
    return best;
  }

 private:
  struct Variant {
    CubieCube cube;
    int spins;
    bool inverse;
    int twist, flip, slice, corner;
    int h;
  };

  static int FlipSlice(int flip, int sliceSorted) { return flip * kSlices + sliceSorted / kSlicePerms; }
  // The phase-1 entry: the class of flip and slice, and the twist seen through the
  // symmetry that takes it to the class's representative. It holds the distance mod 3.
  size_t Phase1Index(int twist, int flipSlice) const {
    const uint32_t cs = t_.flipSliceClass[flipSlice];
    return size_t(cs / kSymmetries) * kTwists + t_.twistConj[twist][cs % kSymmetries];
  }
  int Residue(size_t i) const { return (t_.phase1[i / 4] >> (2 * (i % 4))) & 3; }
  int Residue(int twist, int flip, int sliceSorted) const {
    return Residue(Phase1Index(twist, FlipSlice(flip, sliceSorted)));
  }

  // A neighbour's distance from ours and its residue: they differ by at most one.
  static int Next(int distance, int residue) {
    return distance + (residue - distance % 3 + 4) % 3 - 1;
  }

  // The exact distance, by walking towards the subgroup one closer neighbour at a time.
  int Phase1Distance(int twist, int flip, int slice) const {
    int distance = 0;
    while (twist != 0 || flip != 0 || slice / kSlicePerms != 0) {
      const int closer = (Residue(twist, flip, slice) + 2) % 3;
      for (int m = 0; m < kMoves; ++m) {
        const int twist2 = t_.twistMove[twist][m], flip2 = t_.flipMove[flip][m];
        const int slice2 = t_.sliceSortedMove[slice][m];
        if (Residue(twist2, flip2, slice2) == closer) {
          twist = twist2, flip = flip2, slice = slice2;
          break;
        }
      }
      ++distance;
    }
    return distance;
  }

  int Phase2Bound(int corner, int edge8, int slicePerm) const {
    return std::max(Nibble(t_.cornerSlicePerm, corner * kSlicePerms + slicePerm),
                    Nibble(t_.edge8SlicePerm, edge8 * kSlicePerms + slicePerm));
  }

  // Depth-first to exactly `togo` more moves; `h` is this node's phase-1 distance.
  bool Phase1(int twist, int flip, int slice, int corner, int depth, int togo, int h) {
    if (togo == 0) return StartPhase2(corner, slice, depth);
    const int last = depth > 0 ? path_[depth - 1] : -1;
    // The children first, with their table entries fetched ahead: the search waits on
    // memory, and this way the waits overlap.
    struct Child {
      int move, twist, flip, slice;
      size_t index;
    } children[kMoves];
    int count = 0;
    for (int m = 0; m < kMoves; ++m) {
      if (!Follows(last, m)) continue;
      // Inside the subgroup already: only a move that leaves it can make a new phase 1,
      // and a phase 1 never ends with a move of phase 2 (the shorter one covers it).
      if (InPhase2(m) && (h == 0 || togo == 1)) continue;
      Child& c = children[count++];
      c = {m, t_.twistMove[twist][m], t_.flipMove[flip][m], t_.sliceSortedMove[slice][m], 0};
      __builtin_prefetch(&t_.flipSliceClass[FlipSlice(c.flip, c.slice)]);
    }
    for (int i = 0; i < count; ++i) {
      children[i].index = Phase1Index(children[i].twist, FlipSlice(children[i].flip, children[i].slice));
      __builtin_prefetch(&t_.phase1[children[i].index / 4]);
    }
    for (int i = 0; i < count; ++i) {
      const Child& c = children[i];
      const int h2 = Next(h, Residue(c.index));
      if (h2 >= togo) continue;
      path_[depth] = c.move;
      if (Phase1(c.twist, c.flip, c.slice, t_.cornerMove[corner][c.move], depth + 1, togo - 1, h2))
        return true;
    }
    return false;
  }

  bool StartPhase2(int corner, int slicePerm, int depth1) {
    const int most = std::min(maxLength_ - depth1, maxPhase2_);
    if (Nibble(t_.cornerSlicePerm, corner * kSlicePerms + slicePerm) > most) return false;
    // Only where the edges are: the rest is in the coordinates already.
    CubieCube c = variant_->cube;
    for (int i = 0; i < depth1; ++i) {
      const auto& move = cubelib::MoveCube(cubelib::MoveOf(path_[i])).ep;
      const auto ep = c.ep;
      for (int k = 0; k < cubelib::kEdges; ++k) c.ep[k] = ep[move[k]];
    }
    const int edge8 = Edge8Perm(c);
    // Most second phases fail: one search to the limit finds out at the cost of the last
    // step of a deepening search. Once one is found, the shortest is looked for.
    const int bound = Phase2Bound(corner, edge8, slicePerm);
    if (bound > most || !Phase2(corner, edge8, slicePerm, depth1, most)) return false;
    const auto found = path_;
    const int foundLength = length_;
    for (int depth2 = bound; depth1 + depth2 < foundLength; ++depth2)
      if (Phase2(corner, edge8, slicePerm, depth1, depth2)) return true;
    path_ = found;  // the searches that failed wrote over it
    length_ = foundLength;
    return true;
  }

  // Depth-first within `togo` more moves; ends as soon as the cube is solved.
  bool Phase2(int corner, int edge8, int slicePerm, int depth, int togo) {
    if (corner == 0 && edge8 == 0 && slicePerm == 0) {
      length_ = depth;
      return true;
    }
    const int last = depth > 0 ? path_[depth - 1] : -1;
    struct Child {
      int move, corner, edge8, slice, bound;
    } children[kPhase2Moves.size()];
    int count = 0;
    for (int m : kPhase2Moves) {
      if (!Follows(last, m)) continue;
      Child& c = children[count++];
      c = {m, t_.cornerMove[corner][m], t_.edge8Move[edge8][m], t_.sliceSortedMove[slicePerm][m], 0};
      __builtin_prefetch(&t_.cornerSlicePerm[(c.corner * kSlicePerms + c.slice) / 2]);
      __builtin_prefetch(&t_.edge8SlicePerm[(c.edge8 * kSlicePerms + c.slice) / 2]);
    }
    // The most promising children first, so that the first solution found is short.
    for (int i = 0; i < count; ++i) {
      children[i].bound = Phase2Bound(children[i].corner, children[i].edge8, children[i].slice);
      for (int j = i; j > 0 && children[j].bound < children[j - 1].bound; --j)
        std::swap(children[j], children[j - 1]);
    }
    for (int i = 0; i < count; ++i) {
      const Child& c = children[i];
      if (c.bound >= togo) break;
      path_[depth] = c.move;
      if (Phase2(c.corner, c.edge8, c.slice, depth + 1, togo - 1)) return true;
    }
    return false;
  }

  // The path found, for the original cube: faces turned back, reversed for the inverse.
  cubelib::Moves Solution(const Variant& v) const {
    cubelib::Moves moves;
    for (int i = 0; i < length_; ++i) {
      cubelib::Move m = cubelib::MoveOf(path_[i]);
      for (int s = 0; s < v.spins; ++s) m.face = Unspin().FaceOf(m.face);
      moves.push_back(m);
    }
    return v.inverse ? cubelib::Inverse(moves) : moves;
  }

  const Tables& t_;
  int maxLength_;
  const int maxPhase2_;
  const bool allSides_;
  const Variant* variant_ = nullptr;
  std::array<int, 64> path_{};
  int length_ = 0;
};

}  // namespace

std::optional<cubelib::Moves> Solve(const CubieCube& cube, int maxLength) {
  return Search(LinkedTables(), maxLength, maxLength, true).Run(cube);
}

cubelib::Moves SolveQuickly(const CubieCube& cube) {
  // Long second phases cost the most: with a short one allowed only, the search goes on
  // to longer first phases, which are cheap, and soon meets one. One side only: a run
  // that needs one solve pays mostly for the table pages it touches.
  return *Search(LinkedTables(), kAnyLength, kShortPhase2, false).Run(cube);
}

}  // namespace solver
