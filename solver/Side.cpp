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

// A cube's three axes and its corners' distance. Its spins need no walks of their own
// (the walks touch tables that a short run has not touched yet): a spun cube's axes are
// the cube's in turn, and a turn of the whole cube keeps the corners' distance.
struct Measured {
  Phase1Coordinate axis[kAxes];
  uint8_t h[kAxes];
  uint8_t cornerH;
};

Measured Measure(const Tables& t, const cubelib::CubieCube& c, bool corners) {
  Measured m{};
  cubelib::CubieCube along = c;
  for (int a = 0; a < kAxes; ++a, along = Spin()(along)) {
    m.axis[a] = Phase1Of(t, along);
    m.h[a] = uint8_t(Phase1Distance(t, m.axis[a]));
  }
  m.cornerH = corners ? uint8_t(CornerDistance(t, CornerPerm(c), m.axis[0].twist)) : 0;
  return m;
}

// The cube `c`, which is the measured one spun `spins` times.
Side MakeSide(const cubelib::CubieCube& c, int spins, bool inverse, const Measured& m) {
  Side side{c, spins, inverse, {}};
  for (int a = 0; a < kAxes; ++a) {
    side.root.axis[a] = m.axis[(spins + a) % kAxes];
    side.root.h[a] = m.h[(spins + a) % kAxes];
  }
  side.root.corner = uint16_t(CornerPerm(c));
  side.root.cornerH = m.cornerH;
  side.root.symmetries = 0;
  for (int s = 0; s < kSymmetries; ++s)
    if (Symmetry(s)(c) == c) side.root.symmetries |= uint16_t(1u << s);
  return side;
}

}  // namespace

std::vector<Side> SidesOf(const Tables& t, const cubelib::CubieCube& cube, bool allSides) {
  std::vector<Side> sides;
  for (bool inverse : {false, true}) {
    if (inverse && !allSides) break;
    cubelib::CubieCube c = inverse ? cubelib::Inverse(cube) : cube;
    const Measured measured = Measure(t, c, allSides);
    for (int spins = 0; spins < (allSides ? 3 : 1); ++spins, c = Spin()(c))
      if (IsNew(c, sides)) sides.push_back(MakeSide(c, spins, inverse, measured));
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
