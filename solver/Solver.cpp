#include "solver/Solver.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "solver/Coordinates.h"
#include "solver/Phase1Coordinate.h"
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
constexpr int kMaxPath = 64;

constexpr std::array<int, 10> kPhase2Moves = {0, 1, 2, 4, 7, 9, 10, 11, 13, 16};

// The cube is watched along its three axes: phase 1 works along the first; the others
// (the cube spun once and twice) give lower bounds for the whole solution, which prune
// once few moves are left. A quick solve has moves to spare and watches one axis only.
constexpr int kAxes = 3;

// Moves on the same face never follow each other, and of two opposite faces (which
// commute) the second of the pair U/D, R/L, F/B never comes first, unless either order
// is allowed.
constexpr bool Follows(int last, int move, bool eitherOrder) {
  if (last < 0) return true;
  const int face = move / 3, lastFace = last / 3;
  return face != lastFace && (eitherOrder || face + 3 != lastFace);
}

constexpr uint16_t kIdentityOnly = 1;

class Search {
 public:
  Search(const Tables& t, int maxLength, int maxPhase2, bool allSides, SlowNote slow = {})
      : t_(t),
        slow_(std::move(slow)),
        maps_(Maps()),
        maxLength_(maxLength),
        maxPhase2_(maxPhase2),
        allSides_(allSides),
        axes_(allSides ? kAxes : 1) {
    for (int m = 0; m < kMoves; ++m) {
      axisMove_[0][m] = uint8_t(m);
      for (int a = 1; a < kAxes; ++a) axisMove_[a][m] = maps_.spinMove[axisMove_[a - 1][m]];
    }
  }

  std::optional<cubelib::Moves> Run(const CubieCube& cube) {
    if (cube.Solved()) return cubelib::Moves{};
    std::vector<Variant> variants;
    for (bool inverse : {false, true}) {
      if (inverse && !allSides_) break;
      CubieCube c = inverse ? cubelib::Inverse(cube) : cube;
      for (int spins = 0; spins < (allSides_ ? 3 : 1); ++spins, c = Spin()(c)) {
        if (!IsNew(c, variants)) continue;
        variants.push_back(MakeVariant(c, spins, inverse));
      }
    }
    // All sides by the length of phase 1: each first phase leaves the same number of
    // moves to the second. After the first solution, shorter ones are looked for while
    // first phases are short, which costs little: a cube a few moves from solved gets a
    // few moves.
    std::optional<cubelib::Moves> best;
    for (int depth1 = 0; depth1 <= maxLength_ && (!best || depth1 <= kImproveUpTo); ++depth1)
      for (const Variant& v : variants)
        if (Try(v, depth1)) {
          best = Solution(v);
          if (depth1 > kImproveUpTo) return best;
          maxLength_ = int(best->size()) - 1;
        }
    return best;
  }

 private:
  struct Node {
    Phase1Coordinate axis[kAxes];
    uint8_t h[kAxes];  // the exact phase-1 distance along each axis
    // The symmetries that keep the cube and the moves so far (bit s for symmetry s).
    uint16_t symmetries;
  };

  // A cube as one search sees it: turned so that its phase 1 is along U-D, perhaps the
  // inverse of the cube.
  struct Variant {
    CubieCube cube;
    int spins;
    bool inverse;
    Node root;
  };

  // A cube that a symmetry of the U-D axis takes to one already searched would only
  // repeat that search, move for move.
  static bool IsNew(const CubieCube& c, const std::vector<Variant>& variants) {
    for (int s = 0; s < kSymmetries; ++s) {
      const CubieCube seen = Symmetry(s)(c);
      for (const Variant& v : variants)
        if (v.cube == seen) return false;
    }
    return true;
  }

  Variant MakeVariant(const CubieCube& c, int spins, bool inverse) const {
    Variant v{c, spins, inverse, {}};
    CubieCube along = c;
    for (int a = 0; a < axes_; ++a, along = Spin()(along)) {
      v.root.axis[a] = Phase1Of(t_, along);
      v.root.h[a] = uint8_t(Phase1Distance(t_, v.root.axis[a]));
    }
    v.root.symmetries = 0;
    for (int s = 0; s < kSymmetries; ++s)
      if (Symmetry(s)(c) == c) v.root.symmetries |= uint16_t(1u << s);
    return v;
  }

  // One search: phase 1 of exactly `depth1` moves, each followed by its phase 2.
  bool Try(const Variant& v, int depth1) {
    const Node& root = v.root;
    if (depth1 < root.h[0] || *std::max_element(root.h, root.h + axes_) > maxLength_) return false;
    nodes_[0] = root;
    cubes_[0] = v.cube;
    cubesUpTo_ = 0;
    return Phase1(0, depth1);
  }

  // A symmetric cube: of the moves that its symmetries take to each other only the
  // least is tried, as the others lead to the same searches seen in a mirror or turned.
  bool LeastOfItsKind(uint16_t symmetries, int move) const {
    for (int s = 1; s < kSymmetries; ++s)
      if ((symmetries >> s & 1) && maps_.move[s][move] < move) return false;
    return true;
  }
  uint16_t Keeping(uint16_t symmetries, int move) const {
    uint16_t kept = 0;
    for (int s = 0; s < kSymmetries; ++s)
      if ((symmetries >> s & 1) && maps_.move[s][move] == move) kept |= uint16_t(1u << s);
    return kept;
  }

  // Where a phase-2 cube's two distances are: each table holds one kind of pieces by
  // its class, the other kind's U places and the middle edges' order as that class's
  // member sees them.
  struct Phase2Entries {
    size_t byCorners, byEdges;
  };
  Phase2Entries EntriesOf(int corner, int edge8, int slicePerm) const {
    constexpr size_t kPerClass = size_t(kUpPlaces) * kSlicePerms;
    const int cs = t_.cornerPermClass[corner], es = t_.edge8PermClass[edge8];
    const int c = cs % kSymmetries, e = es % kSymmetries;
    return {size_t(cs / kSymmetries) * kPerClass +
                t_.edgeUpConj[t_.edgeUpPlaces[edge8]][c] * kSlicePerms +
                t_.slicePermConj[slicePerm][c],
            size_t(es / kSymmetries) * kPerClass +
                t_.cornerUpConj[t_.cornerUpPlaces[corner]][e] * kSlicePerms +
                t_.slicePermConj[slicePerm][e]};
  }
  static void Prefetch(const Tables& t, Phase2Entries e) {
    __builtin_prefetch(&t.phase2ByCorners[e.byCorners / 2]);
    __builtin_prefetch(&t.phase2ByEdges[e.byEdges / 2]);
  }
  int Phase2Bound(Phase2Entries e) const {
    return std::max(Nibble(t_.phase2ByCorners, e.byCorners), Nibble(t_.phase2ByEdges, e.byEdges));
  }

  // Depth-first to exactly `togo` more moves. The search waits on memory: each step
  // fetches what all the children will look up before it reads any of it.
  bool Phase1(int depth, int togo) {
    if (++nodesSinceClock_ == kNodesPerClock) WatchTheClock();
    Node& node = nodes_[depth];
    const int last = depth > 0 ? path_[depth - 1] : -1;
    // Where the symmetries of a cube were used to skip moves, the two orders of a pair
    // of opposite faces are not the same search any more: both are tried.
    const bool eitherOrder = depth > 0 && nodes_[depth - 1].symmetries != kIdentityOnly;
    struct Child {
      int move, h[kAxes];
      Phase1Coordinate axis[kAxes];
      size_t entry[kAxes];
    } children[kMoves];
    int count = 0;
    for (int m = 0; m < kMoves && togo > 0; ++m) {
      if (!Follows(last, m, eitherOrder)) continue;
      // Inside the subgroup already: only a move that leaves it can make a new phase 1,
      // and a phase 1 never ends with a move of phase 2 (the shorter one covers it).
      if (InPhase2(m) && (node.h[0] == 0 || togo == 1)) continue;
      if (node.symmetries != kIdentityOnly && !LeastOfItsKind(node.symmetries, m)) continue;
      Child& c = children[count++];
      c.move = m;
      c.axis[0] = Moved(t_, maps_, node.axis[0], m);
      c.entry[0] = Phase1Entry(t_, c.axis[0]);
      __builtin_prefetch(&t_.phase1[c.entry[0] / 4]);
    }
    if (togo == 0) return StartPhase2(depth);
    // The children that can still reach the subgroup in time, with their other axes'
    // entries fetched ahead.
    int passing = 0;
    for (int i = 0; i < count; ++i) {
      Child& c = children[i];
      c.h[0] = NextDistance(node.h[0], Residue(t_, c.entry[0]));
      if (c.h[0] >= togo) continue;
      for (int a = 1; a < axes_; ++a) {
        c.axis[a] = Moved(t_, maps_, node.axis[a], axisMove_[a][c.move]);
        c.entry[a] = Phase1Entry(t_, c.axis[a]);
        __builtin_prefetch(&t_.phase1[c.entry[a] / 4]);
      }
      children[passing++] = c;
    }
    // After the child's move the whole solution has maxLength_ - depth - 1 moves left:
    // the other axes' distances must fit in them. Most children fail here, before any
    // of their own children are looked at.
    int fitting = 0;
    for (int i = 0; i < passing; ++i) {
      Child& c = children[i];
      bool fits = true;
      for (int a = 1; a < axes_; ++a) {
        c.h[a] = NextDistance(node.h[a], Residue(t_, c.entry[a]));
        fits &= c.h[a] <= maxLength_ - depth - 1;
      }
      if (!fits) continue;
      for (int a = 0; a < axes_; ++a)
        __builtin_prefetch(t_.flipSliceMove[c.axis[a].flipSliceClass]);
      children[fitting++] = c;
    }
    for (int i = 0; i < fitting; ++i) {
      const Child& c = children[i];
      Node& next = nodes_[depth + 1];
      std::copy(c.axis, c.axis + kAxes, next.axis);
      for (int a = 0; a < axes_; ++a) next.h[a] = uint8_t(c.h[a]);
      next.symmetries =
          node.symmetries == kIdentityOnly ? kIdentityOnly : Keeping(node.symmetries, c.move);
      path_[depth] = c.move;
      cubesUpTo_ = std::min(cubesUpTo_, size_t(depth));
      if (Phase1(depth + 1, togo - 1)) return true;
    }
    return false;
  }

  struct Phase2Node {
    uint16_t corner, edge8;
    uint8_t slicePerm;
    Phase1Coordinate axis[kAxes - 1];
    uint8_t h[kAxes - 1];
  };

  bool StartPhase2(int depth1) {
    const Node& node = nodes_[depth1];
    const int most = std::min(maxLength_ - depth1, maxPhase2_);
    // The pieces' places only now, from the deepest place on the path that still holds
    // them: phase 1 needs none of it, and most of its ends fail here.
    for (size_t k = cubesUpTo_; k < size_t(depth1); ++k) {
      const CubieCube& move = cubelib::MoveCube(cubelib::MoveOf(path_[k]));
      for (int i = 0; i < cubelib::kCorners; ++i) cubes_[k + 1].cp[i] = cubes_[k].cp[move.cp[i]];
      for (int i = 0; i < cubelib::kEdges; ++i) cubes_[k + 1].ep[i] = cubes_[k].ep[move.ep[i]];
    }
    cubesUpTo_ = size_t(depth1);
    const CubieCube& cube = cubes_[depth1];
    Phase2Node start{uint16_t(CornerPerm(cube)),
                     0,
                     uint8_t(SliceSorted(cube)),
                     {node.axis[1], node.axis[2]},
                     {node.h[1], node.h[2]}};
    start.edge8 = uint16_t(Edge8Perm(cube));
    // Most second phases fail: one search to the limit finds out at the cost of the last
    // step of a deepening search. Once one is found, the shortest is looked for.
    int bound = Phase2Bound(EntriesOf(start.corner, start.edge8, start.slicePerm));
    for (int a = 0; a < axes_ - 1; ++a) bound = std::max(bound, int(start.h[a]));
    phase1Length_ = depth1;
    if (bound > most || !Phase2(start, depth1, most)) return false;
    const auto found = path_;
    const int foundLength = length_;
    for (int depth2 = bound; depth1 + depth2 < foundLength; ++depth2)
      if (Phase2(start, depth1, depth2)) return true;
    path_ = found;  // the searches that failed wrote over it
    length_ = foundLength;
    return true;
  }

  // Depth-first within `togo` more moves; ends as soon as the cube is solved.
  bool Phase2(const Phase2Node& node, int depth, int togo) {
    if (node.corner == 0 && node.edge8 == 0 && node.slicePerm == 0) {
      length_ = depth;
      return true;
    }
    const int last = depth > 0 ? path_[depth - 1] : -1;
    // The first move may take either place beside the last move of phase 1 on the
    // opposite face: only that order splits the solution into the two phases.
    const bool eitherOrder = depth == phase1Length_;
    struct Child {
      int move, bound;
      Phase2Node node;
      Phase2Entries phase2;
      size_t entry[kAxes - 1];
    } children[kPhase2Moves.size()];
    int count = 0;
    for (int m : kPhase2Moves) {
      if (!Follows(last, m, eitherOrder)) continue;
      Child& c = children[count++];
      c.move = m;
      c.node.corner = t_.cornerMove[node.corner][m];
      c.node.edge8 = t_.edge8Move[node.edge8][m];
      c.node.slicePerm = uint8_t(t_.sliceSortedMove[node.slicePerm][m]);
      c.phase2 = EntriesOf(c.node.corner, c.node.edge8, c.node.slicePerm);
      Prefetch(t_, c.phase2);
      for (int a = 0; a < axes_ - 1; ++a) {
        c.node.axis[a] = Moved(t_, maps_, node.axis[a], axisMove_[a + 1][m]);
        c.entry[a] = Phase1Entry(t_, c.node.axis[a]);
        __builtin_prefetch(&t_.phase1[c.entry[a] / 4]);
      }
    }
    // The most promising children first, so that the first solution found is short.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      Child c = children[i];
      c.bound = Phase2Bound(c.phase2);
      for (int a = 0; a < axes_ - 1; ++a) {
        c.node.h[a] = uint8_t(NextDistance(node.h[a], Residue(t_, c.entry[a])));
        c.bound = std::max(c.bound, int(c.node.h[a]));
      }
      if (c.bound >= togo) continue;
      int j = kept++;
      for (; j > 0 && c.bound < children[j - 1].bound; --j) children[j] = children[j - 1];
      children[j] = c;
    }
    for (int i = 0; i < kept; ++i) {
      path_[depth] = children[i].move;
      if (Phase2(children[i].node, depth + 1, togo - 1)) return true;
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

  // The clock is read once in so many nodes of phase 1, where nearly all the time goes.
  static constexpr int kNodesPerClock = 1 << 16;
  void WatchTheClock() {
    nodesSinceClock_ = 0;
    if (told_ || !slow_.note || std::chrono::steady_clock::now() - start_ < slow_.after) return;
    told_ = true;
    slow_.note();
  }

  const Tables& t_;
  const SlowNote slow_;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  int nodesSinceClock_ = 0;
  bool told_ = false;
  const SymmetryMaps& maps_;
  int maxLength_;
  const int maxPhase2_;
  const bool allSides_;
  const int axes_;  // how many axes are watched
  // A move as each axis sees it.
  uint8_t axisMove_[kAxes][kMoves];
  std::array<Node, kMaxPath> nodes_;
  // Where the pieces are after each move of phase 1 (orientations aside), good up to
  // cubesUpTo_.
  std::array<CubieCube, kMaxPath> cubes_;
  size_t cubesUpTo_ = 0;
  int phase1Length_ = 0;
  std::array<int, kMaxPath> path_{};
  int length_ = 0;
};

}  // namespace

std::optional<cubelib::Moves> Solve(const CubieCube& cube, int maxLength, const SlowNote& slow) {
  return Search(LinkedTables(), maxLength, maxLength, true, slow).Run(cube);
}

cubelib::Moves SolveQuickly(const CubieCube& cube) {
  // Long second phases cost the most: with a short one allowed only, the search goes on
  // to longer first phases, which are cheap, and soon meets one. One side only: a run
  // that needs one solve pays mostly for the table pages it touches.
  return *Search(LinkedTables(), kAnyLength, kShortPhase2, false).Run(cube);
}

}  // namespace solver
