// A two-phase solver (the well-known method): phase 1 brings the cube into the subgroup
// <U, D, R2, L2, F2, B2>, phase 2 solves it there. Phase-1 solutions of growing length
// are tried, each followed by the shortest phase 2 that keeps the whole shorter than the
// best so far, from three orientations of the cube and from its inverse at once. Beside
// it, whole searches of growing length (phase 1 run until the cube is solved) prove
// that no shorter solution exists. One solve is shared by many threads, which read the
// one set of tables linked into the program.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "cubelib/Cubie.h"
#include "cubelib/Moves.h"
#include "solver/Coordinates.h"  // kGodsNumber

namespace solver {
// Long enough to find 18 moves or fewer for more than half of random cubes on a few
// cores, and a shortest solution for one a dozen moves from solved; short enough not to
// be noticed.
constexpr std::chrono::milliseconds kDefaultBudget{100};

// Called once if a search goes on longer than `after` past its budget (past its start,
// for one that looks for the shortest): a few positions take minutes, and a caller may
// want to say so rather than look hung. It is called on one of the searching threads.
struct SlowNote {
  std::chrono::milliseconds after{1000};
  std::function<void()> note;
};

// Where a search stands: what it has proven and found so far.
struct Standing {
  int atLeast = 0;  // no solution is shorter
  int best = 0;     // moves in the best solution so far; 0 for none yet
  std::chrono::milliseconds elapsed{0};
};

// Calls `report` every `every` from `after` on while the search goes on, for a caller
// that shows where a long search stands; on one of the searching threads, one call at a
// time.
struct Watch {
  std::chrono::milliseconds after{1000};
  std::chrono::milliseconds every{250};
  std::function<void(const Standing&)> report;
};

struct Options {
  // Shorter solutions are looked for until this much time has gone by, or longer while
  // there is none of at most `most` moves.
  std::chrono::milliseconds budget = kDefaultBudget;
  // No solution longer than this is returned: past the budget the search goes on until
  // it has one, or has shown that there is none.
  int most = kGodsNumber;
  // The first solution of at most this many moves ends the search.
  int enough = 0;
  // Search until a shortest solution is found and proven, however long that takes; the
  // budget and `enough` do not apply.
  bool optimal = false;
  // With `optimal`: the search may end once it has proven the shortest length without
  // moves that long (that no solution has fewer than 20 moves is proof enough).
  bool lengthOnly = false;
  // 0 for one thread per core that the process may run on; 64 at most.
  int threads = 0;
  SlowNote slow;
  Watch watch;
  // Once this is true (a signal handler may set it) the search ends soon with what it
  // has: the best solution so far and what is proven of it.
  const std::atomic<bool>* interrupt = nullptr;
};

struct Result {
  // None if the cube has no solution of at most `most` moves, or turns do not reach it.
  std::optional<cubelib::Moves> moves;
  // Proven: no solution is shorter than `moves`.
  bool shortest = false;
  // Proven: every solution has at least this many moves.
  int atLeast = 0;
  // Proven: the fewest moves that solve the cube.
  std::optional<int> distance;
  // The search ended on `interrupt`.
  bool interrupted = false;
  // Phase-1 nodes searched, for measuring.
  uint64_t nodes = 0;
};

// Solve(cube, {}) for the defaults.
Result Solve(const cubelib::CubieCube& cube, const Options& options);

// The fewest moves that solve the cube, proven; none if turns do not reach it. A random
// cube takes some seconds on every core, a cube that needs 20 moves minutes.
std::optional<int> Distance(const cubelib::CubieCube& cube, int threads = 0,
                            const SlowNote& slow = {});

// Moves that take the cube to solved, at most `maxLength` of them, on one thread: the
// first found; none if there are none that short (or the cube is not one that turns
// reach). Solve(cube, Options) does more.
std::optional<cubelib::Moves> FirstSolution(const cubelib::CubieCube& cube, int maxLength,
                                            const SlowNote& slow = {});

// Some solution of a cube that turns reach, found fast: the first whose second phase is
// short (24 moves or so).
cubelib::Moves SolveQuickly(const cubelib::CubieCube& cube);

}  // namespace solver
