/*
 * Lists the views of a cube worth searching, each with its root's distances filled in, and maps a
 * path found in one back to the cube. SidesOf filters candidates through IsNew before MakeSide
 * walks the distance tables; ForTheCube undoes the spins, then the inversion.
 */
#include "solver/Side.h"

#include "solver/CornerBound.h"
#include "solver/Symmetry.h"

namespace solver {

namespace {

bool IsNew(const cubelib::CubieCube& c, const std::vector<Side>& sides) {
  for (int s = 0; s < kSymmetries; ++s) {
    const cubelib::CubieCube seen = Symmetry(s)(c);
    for (const Side& side : sides)
      if (side.cube == seen) return false;
  }
  return true;
}

Side MakeSide(const Tables& t, const cubelib::CubieCube& c, int spins, bool inverse, bool corners) {
  Side side{c, spins, inverse, {}};
  cubelib::CubieCube along = c;
  // Axis 0 is the cube unspun, whose U-D twist CornerDistance needs below.
  for (int a = 0; a < kAxes; ++a, along = Spin()(along)) {
    side.root.axis[a] = Phase1Of(t, along);
    side.root.h[a] = uint8_t(Phase1Distance(t, side.root.axis[a]));
  }
  side.root.corner = uint16_t(CornerPerm(c));
  side.root.cornerH =
      corners ? uint8_t(CornerDistance(t, side.root.corner, side.root.axis[0].twist)) : 0;
  side.root.symmetries = 0;
  for (int s = 0; s < kSymmetries; ++s)
    if (Symmetry(s)(c) == c) side.root.symmetries |= uint16_t(1u << s);
  return side;
}

}  // namespace

std::vector<Side> SidesOf(const Tables& t, const cubelib::CubieCube& cube, bool allSides) {
  std::vector<Side> sides;
  // The uninverted, unspun cube comes first and an empty list rejects nothing, so sides[0] is the
  // cube.
  for (bool inverse : {false, true}) {
    if (inverse && !allSides) break;
    cubelib::CubieCube c = inverse ? cubelib::Inverse(cube) : cube;
    for (int spins = 0; spins < (allSides ? 3 : 1); ++spins, c = Spin()(c))
      if (IsNew(c, sides)) sides.push_back(MakeSide(t, c, spins, inverse, allSides));
  }
  return sides;
}

cubelib::Moves ForTheCube(const Side& side, const uint8_t* path, int length) {
  cubelib::Moves moves;
  for (int i = 0; i < length; ++i) {
    cubelib::Move m = cubelib::MoveOf(path[i]);
    for (int s = 0; s < side.spins; ++s) m.face = Unspin().FaceOf(m.face);
    moves.push_back(m);
  }
  // If R U solves the inverse, U' R' solves the cube.
  return side.inverse ? cubelib::Inverse(moves) : moves;
}

}  // namespace solver
