// Turning or mirroring the whole cube, with the colours renamed so that the centres
// keep theirs: a position becomes another that needs the same number of moves.
//
// The 16 symmetries that keep the U-D axis (quarter turns about it, the half turn
// about F-B, the left-right mirror) reduce the phase-1 table; the third of a turn about
// the URF-DBL diagonal gives the solver the other two axes to search from.
#pragma once

#include <array>

#include "cubelib/Cubie.h"
#include "cubelib/Geometry.h"

namespace solver {

constexpr int kSymmetries = 16;
// Symmetry s turns the cube s % 4 quarter turns about U, then s / 4 % 2 half turns
// about F, then mirrors left to right when s >= 8. Symmetry 0 changes nothing.
constexpr cubelib::Vec SymmetryOf(int s, cubelib::Vec v) {
  for (int i = 0; i < s % 4; ++i) v = cubelib::QuarterTurn(v, {0, 1, 0});
  if (s / 4 % 2) v = {-v.x, -v.y, v.z};
  if (s >= 8) v = {-v.x, v.y, v.z};
  return v;
}

// A linear map of the grid onto itself, acting on cubes. The program's conjugations
// are all made at compile time (in Symmetry.cpp): making them is most of the work of
// a short run otherwise.
class Conjugation {
 public:
  constexpr explicit Conjugation(cubelib::Vec (*map)(cubelib::Vec));
  cubelib::CubieCube operator()(const cubelib::CubieCube& c) const;
  // Only the edges (the corners stay as in `c`), for building tables quickly.
  cubelib::CubieCube Edges(const cubelib::CubieCube& c) const;
  // The face that `f` becomes.
  constexpr cubelib::Face FaceOf(cubelib::Face f) const { return face_[f]; }

 private:
  struct Target {
    uint8_t place, piece, orientation;
  };
  std::array<std::array<std::array<Target, 3>, cubelib::kCorners>, cubelib::kCorners> corner_{};
  std::array<std::array<std::array<Target, 2>, cubelib::kEdges>, cubelib::kEdges> edge_{};
  std::array<cubelib::Face, cubelib::kFaces> face_{};
};

const Conjugation& Symmetry(int s);

// +X to +Y, +Y to +Z, +Z to +X, and back.
const Conjugation& Spin();
const Conjugation& Unspin();

// How symmetries combine and what they do to moves (0..17), as tables for the search.
struct SymmetryMaps {
  // compose[s][t]: the symmetry that does t, then s. undo[s]: the one that undoes s.
  std::array<std::array<uint8_t, kSymmetries>, kSymmetries> compose{};
  std::array<uint8_t, kSymmetries> undo{};
  // The move that a move becomes under each symmetry (a mirror turns the other way),
  // and when the cube is spun.
  std::array<std::array<uint8_t, 18>, kSymmetries> move{};
  std::array<uint8_t, 18> spinMove{};
  // A move as the cube spun 0, 1 and 2 times sees it.
  std::array<std::array<uint8_t, 18>, 3> axisMove{};
};
const SymmetryMaps& Maps();

// A symmetric cube: of the moves that its symmetries (bit s for symmetry s) take to
// each other only the least need be tried, as the others lead to the same searches seen
// in a mirror or turned.
inline bool LeastOfItsKind(const SymmetryMaps& maps, uint16_t symmetries, int move) {
  for (int s = 1; s < kSymmetries; ++s)
    if ((symmetries >> s & 1) && maps.move[s][move] < move) return false;
  return true;
}
// The symmetries that still keep the cube after the move.
inline uint16_t Keeping(const SymmetryMaps& maps, uint16_t symmetries, int move) {
  uint16_t kept = 0;
  for (int s = 0; s < kSymmetries; ++s)
    if ((symmetries >> s & 1) && maps.move[s][move] == move) kept |= uint16_t(1u << s);
  return kept;
}

}  // namespace solver
