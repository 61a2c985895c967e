// A two-phase solver (the well-known method): phase 1 brings the cube into the subgroup
// <U, D, R2, L2, F2, B2>, phase 2 solves it there. Phase-1 solutions of growing length
// are tried, each followed by the shortest phase 2 that keeps the whole within the
// limit, from three orientations of the cube and from its inverse at once.
#pragma once

#include <optional>

#include "cubelib/Cubie.h"
#include "cubelib/Moves.h"

namespace solver {

// Every position can be solved in 20 moves (half turn metric).
constexpr int kGodsNumber = 20;
// Moves that take the cube to solved, at most `maxLength` of them; none if there are
// none that short (or the cube is not one that turns reach).
std::optional<cubelib::Moves> Solve(const cubelib::CubieCube& cube, int maxLength);

// Some solution of a cube that turns reach, found fast: the first whose second phase is
// short (24 moves or so).
cubelib::Moves SolveQuickly(const cubelib::CubieCube& cube);

}  // namespace solver
