// The two-phase solver's coordinates: numbers for parts of a cube, each 0 when solved.
//
// Phase 1 takes a cube into the subgroup <U, D, R2, L2, F2, B2>: corner twist
// (3^7 = 2187), edge flip (2^11 = 2048), and where the four middle-layer edges FR FL BL
// BR are (C(12,4) = 495) together with their order (24), "slice sorted" = 495 x 24.
// Phase 2 solves within the subgroup: the corner permutation (8!), the permutation of
// the eight U and D edges (8!), and the order of the middle edges (slice sorted < 24).
#pragma once

#include <array>
#include <cstdint>

#include "cubelib/Cubie.h"

namespace solver {

constexpr int kTwists = 2187;
constexpr int kFlips = 2048;
constexpr int kSlices = 495;
constexpr int kSliceSorted = kSlices * 24;
constexpr int kCornerPerms = 40320;
constexpr int kEdge8Perms = 40320;
constexpr int kSlicePerms = 24;
constexpr int kUpPlaces = 70;  // C(8,4)
constexpr int kMoves = 18;

// Every position can be solved in 20 moves (half turn metric).
constexpr int kGodsNumber = 20;

// n choose k, 0 when k > n.
constexpr int Choose(int n, int k) {
  if (k < 0 || k > n) return 0;
  int r = 1;
  for (int i = 0; i < k; ++i) r = r * (n - i) / (i + 1);
  return r;
}

int Twist(const cubelib::CubieCube& c);
int Flip(const cubelib::CubieCube& c);
// 24 x slice + order; slice 0 (and so a value below 24) when the middle edges are in
// the middle layer.
int SliceSorted(const cubelib::CubieCube& c);
// Flip and where the middle edges are, together: flip * 495 + slice.
int FlipSlice(const cubelib::CubieCube& c);
int CornerPerm(const cubelib::CubieCube& c);
// Only meaningful when the eight U and D edges are in the U and D layers.
int Edge8Perm(const cubelib::CubieCube& c);
// Which four of the eight corner places hold the U layer's corners, and which four of
// the eight U and D edge places its edges (C(8,4) = 70), 0 when they are in the U layer.
int CornerUpPlaces(const cubelib::CubieCube& c);
int EdgeUpPlaces(const cubelib::CubieCube& c);

// Moves on the same face never follow each other, and of two opposite faces (which
// commute) the second of the pair U/D, R/L, F/B never comes first, unless either order
// is allowed. `last` is -1 for none.
constexpr bool Follows(int last, int move, bool eitherOrder) {
  if (last < 0) return true;
  const int face = move / 3, lastFace = last / 3;
  return face != lastFace && (eitherOrder || face + 3 != lastFace);
}

// The moves of phase 2: U, D in all three turns; R, L, F, B as half turns only.
constexpr bool InPhase2(int move) {
  const int face = move / 3, turns = move % 3 + 1;
  return face == cubelib::U || face == cubelib::D || turns == 2;
}
constexpr int kPhase2MoveCount = 10;
constexpr std::array<int, kPhase2MoveCount> kPhase2Moves = [] {
  std::array<int, kPhase2MoveCount> moves{};
  for (int m = 0, n = 0; m < kMoves; ++m)
    if (InPhase2(m)) moves[size_t(n++)] = m;
  return moves;
}();

}  // namespace solver
