// A cube as one search sees it: spun so that its phase 1 is along U-D, perhaps the
// inverse of the cube (whose solutions are the cube's, reversed and turned back), with
// what a search needs at its root; the subtrees that searches share out; and a node's
// children through the bounds that every search applies.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "cubelib/Cubie.h"
#include "cubelib/Moves.h"
#include "solver/CornerBound.h"
#include "solver/Phase1Coordinate.h"
#include "solver/Symmetry.h"
#include "solver/Tables.h"

namespace solver {

// The cube is watched along its three axes: phase 1 works along the first; the others
// (the cube spun once and twice) give lower bounds for the whole solution.
constexpr int kAxes = 3;

// Bit s is set for each symmetry s that keeps a cube (and the moves so far).
constexpr uint16_t kIdentityOnly = 1;

struct Node {
  Phase1Coordinate axis[kAxes];
  uint8_t h[kAxes];  // the exact phase-1 distance along each axis
  uint16_t corner;   // the corners' permutation
  uint8_t cornerH;   // and the corners' distance (CornerBound.h)
  uint16_t symmetries;
};

struct Side {
  cubelib::CubieCube cube;
  int spins = 0;
  bool inverse = false;
  Node root{};
};

// The longest path a search takes, and the most first moves that name a subtree.
constexpr int kMaxPath = 64;
constexpr int kMaxPrefix = 4;

// The paths from a side of the cube that begin with the given moves.
struct Subtree {
  const Side* side = nullptr;
  // The length of phase 1, or of the whole path for a whole search.
  int depth = 0;
  int prefixLength = 0;  // at most `depth`
  std::array<uint8_t, kMaxPrefix> prefix{};
};

// Where a subtree of a round begins: the side and the first moves.
struct Start {
  uint8_t side;
  std::array<uint8_t, kMaxPrefix> prefix;
};

// A node's child on its way through the bounds, a stage at a time, so that a search can
// fetch what all of a node's children look up before it reads any of it:
// 1. MoveFirstAxis, 2. FirstDistance and, for those that pass, MoveOthers,
// 3. OthersWithin, 4. PrefetchRows and Into the node that the child is.
struct Child {
  Phase1Coordinate axis[kAxes];
  uint16_t corner;
  int move;
  size_t entry[kAxes];
  size_t cornerEntry;
  int h[kAxes];  // not bytes, which the compiler must take to alias everything
  int cornerH;
};

inline void MoveFirstAxis(const Tables& t, const SymmetryMaps& maps, const Node& node, int move,
                          Child& c) {
  c.move = move;
  c.axis[0] = Moved(t, maps, node.axis[0], move);
  c.entry[0] = Phase1Entry(t, c.axis[0]);
  Prefetch(&t.phase1[c.entry[0] / 4]);
}

// The first axis's distance, which the search keeps (in h[0]) if the child passes.
inline int FirstDistance(const Tables& t, const Node& node, const Child& c) {
  return NextDistance(node.h[0], Residue(t, c.entry[0]));
}

// The other two axes and the corners after the move.
inline void MoveOthers(const Tables& t, const SymmetryMaps& maps, const Node& node, Child& c) {
  for (int a = 1; a < kAxes; ++a) {
    c.axis[a] = Moved(t, maps, node.axis[a], maps.axisMove[a][c.move]);
    c.entry[a] = Phase1Entry(t, c.axis[a]);
    Prefetch(&t.phase1[c.entry[a] / 4]);
  }
  c.corner = t.cornerMove[node.corner][c.move];
  c.cornerEntry = CornerEntry(t, c.corner, c.axis[0].twist);
  Prefetch(&t.corners[c.cornerEntry / 4]);
}

// Whether the other axes' distances and the corners' fit in `left` moves, as found by
// OthersWithin (a solution found meanwhile may have lowered `left`). Every move leaves
// one axis's phase-1 coordinate as it was (a quarter turn its own axis's, a half turn all
// three), so where all three axes are exactly `left` moves away, `left` moves cannot do.
inline bool Within(const Child& c, int left) {
  return c.h[1] <= left && c.h[2] <= left && c.cornerH <= left &&
         !(left > 0 && c.h[0] == left && c.h[1] == left && c.h[2] == left);
}

// Their distances; whether they fit in `left` moves.
inline bool OthersWithin(const Tables& t, const Node& node, Child& c, int left) {
  for (int a = 1; a < kAxes; ++a) c.h[a] = NextDistance(node.h[a], Residue(t, c.entry[a]));
  c.cornerH = NextDistance(node.cornerH, CornerResidue(t, c.cornerEntry));
  return Within(c, left);
}

// The rows of moves that a child that passed will read for its own children: of the
// first axis only, or of every axis and the corners.
inline void PrefetchRows(const Tables& t, const Child& c, bool all) {
  for (int a = 0; a < (all ? kAxes : 1); ++a) Prefetch(&t.flipSliceMove[c.axis[a].flipSliceClass]);
  (void)all;
}

// The node that the child is. Everything is read before anything is written: a byte
// written might be anything, for all that the compiler knows.
inline void Into(const SymmetryMaps& maps, const Node& node, const Child& c, Node& next) {
  const uint16_t symmetries =
      node.symmetries == kIdentityOnly ? kIdentityOnly : Keeping(maps, node.symmetries, c.move);
  Node made;
  std::copy(c.axis, c.axis + kAxes, made.axis);
  for (int a = 0; a < kAxes; ++a) made.h[a] = uint8_t(c.h[a]);
  made.corner = c.corner;
  made.cornerH = uint8_t(c.cornerH);
  made.symmetries = symmetries;
  next = made;
}

// The cube from its three axes and, with `allSides`, its inverse's too; a side that a
// symmetry of the U-D axis takes to one already listed is left out, as its search would
// repeat that one move for move. The first side is the cube itself. Without `allSides`
// the corners' distance is left at 0: a quick search does not watch it.
std::vector<Side> SidesOf(const Tables& t, const cubelib::CubieCube& cube, bool allSides);

// Moves found for a side, as moves of the cube: faces turned back, reversed for the
// inverse.
cubelib::Moves ForTheCube(const Side& side, const uint8_t* path, int length);

}  // namespace solver
