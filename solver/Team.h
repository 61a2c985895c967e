// One solve on many threads: each takes subtrees of the proof and of the improvement in
// turn (Rounds), in the shares that the options ask for, and all share the best
// solution (Progress); the calling thread keeps the time, or searches itself where no
// thread could be made.
#pragma once

#include "cubelib/Cubie.h"
#include "solver/Solver.h"
#include "solver/Tables.h"

namespace solver {

// The number of cores that this process may run on.
int Cores();

// For a cube that turns reach, not solved. The proof gets `proofShare` of the nodes
// searched. With `lengthOnly` the search ends once it has proven the shortest length,
// with or without moves that long: that no solution has fewer than 20 moves is proof
// enough.
Result SolveTogether(const Tables& t, const cubelib::CubieCube& cube, const Options& options,
                     double proofShare, bool lengthOnly = false);

}  // namespace solver
