// A two-phase solver (the well-known method): phase 1 brings the cube into the subgroup
// <U, D, R2, L2, F2, B2>, phase 2 solves it there. Phase-1 solutions of growing length
// are tried, each followed by the shortest phase 2 that keeps the whole within the
// limit, from three orientations of the cube and from its inverse at once.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "cubelib/Cubie.h"
#include "cubelib/Moves.h"

namespace solver {

// Every position can be solved in 20 moves (half turn metric).
constexpr int kGodsNumber = 20;
// Called once if a search goes on longer than `after`: a few positions that need the
// full 20 take minutes, and a caller may want to say so rather than look hung.
struct SlowNote {
  std::chrono::milliseconds after{1000};
  std::function<void()> note;
};

// Moves that take the cube to solved, at most `maxLength` of them; none if there are
// none that short (or the cube is not one that turns reach).
std::optional<cubelib::Moves> Solve(const cubelib::CubieCube& cube, int maxLength,
                                    const SlowNote& slow = {});

// Some solution of a cube that turns reach, found fast: the first whose second phase is
// short (24 moves or so).
cubelib::Moves SolveQuickly(const cubelib::CubieCube& cube);

}  // namespace solver
