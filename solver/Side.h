// A cube as one search sees it: spun so that its phase 1 is along U-D, perhaps the
// inverse of the cube (whose solutions are the cube's, reversed and turned back), with
// what a search needs at its root.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cubelib/Cubie.h"
#include "cubelib/Moves.h"
#include "solver/Phase1Coordinate.h"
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

// The cube from its three axes and, with `allSides`, its inverse's too; a side that a
// symmetry of the U-D axis takes to one already listed is left out, as its search would
// repeat that one move for move. The first side is the cube itself. Without `allSides`
// the corners' distance is left at 0: a quick search does not watch it.
std::vector<Side> SidesOf(const Tables& t, const cubelib::CubieCube& cube, bool allSides);

// Moves found for a side, as moves of the cube: faces turned back, reversed for the
// inverse.
cubelib::Moves ForTheCube(const Side& side, const uint8_t* path, int length);

}  // namespace solver
