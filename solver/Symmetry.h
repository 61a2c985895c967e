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
cubelib::Vec SymmetryOf(int s, cubelib::Vec v);

// A linear map of the grid onto itself, acting on cubes.
class Conjugation {
 public:
  explicit Conjugation(cubelib::Vec (*map)(cubelib::Vec));
  cubelib::CubieCube operator()(const cubelib::CubieCube& c) const;
  // Only the edges (the corners stay as in `c`), for building tables quickly.
  cubelib::CubieCube Edges(const cubelib::CubieCube& c) const;
  // The face that `f` becomes.
  cubelib::Face FaceOf(cubelib::Face f) const { return face_[f]; }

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

}  // namespace solver
