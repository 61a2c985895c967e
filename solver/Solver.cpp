#include "solver/Solver.h"

#include <vector>

#include "solver/Progress.h"
#include "solver/Side.h"
#include "solver/Tables.h"
#include "solver/Team.h"
#include "solver/TreeSearch.h"

namespace solver {

namespace {

using cubelib::CubieCube;

// The second phase of a quick solution takes at most this many moves.
constexpr int kShortPhase2 = 12;
// Far longer than any quick solution gets.
constexpr int kAnyLength = 40;

// One of each piece, twists and flips as turns leave them, and the two permutations'
// parities alike: the cubes that turns reach, where a search can end.
bool Reachable(const CubieCube& c) {
  unsigned corners = 0, edges = 0;
  for (int i = 0; i < cubelib::kCorners; ++i)
    if (c.cp[i] < cubelib::kCorners && c.co[i] < 3) corners |= 1u << c.cp[i];
  for (int i = 0; i < cubelib::kEdges; ++i)
    if (c.ep[i] < cubelib::kEdges && c.eo[i] < 2) edges |= 1u << c.ep[i];
  return corners == (1u << cubelib::kCorners) - 1 && edges == (1u << cubelib::kEdges) - 1 &&
         c.Twist() == 0 && c.Flip() == 0 && c.CornerParityOdd() == c.EdgeParityOdd();
}

// The proof's share of the nodes searched. Within a budget it gets half: a cube a few
// moves from solved is solved and proven at once, while the improvement, which finds
// short solutions of the others, is not starved. For a shortest solution the proof is
// the work; the improvement meanwhile finds one as short, which spares the proof its
// last round.
constexpr double kProofShare = 0.5;
constexpr double kOptimalProofShare = 0.85;

Result SolveReachable(const CubieCube& cube, const Options& options, double proofShare,
                      bool lengthOnly = false) {
  if (cube.Solved()) return {cubelib::Moves{}, true, 0, 0};
  if (!Reachable(cube)) return {};
  return SolveTogether(LinkedTables(), cube, options, proofShare, lengthOnly);
}

}  // namespace

Result Solve(const CubieCube& cube, const Options& options) {
  return SolveReachable(cube, options, options.optimal ? kOptimalProofShare : kProofShare);
}

std::optional<int> Distance(const CubieCube& cube, int threads, const SlowNote& slow) {
  Options options;
  options.optimal = true;
  options.threads = threads;
  options.slow = slow;
  const Result result = SolveReachable(cube, options, kOptimalProofShare, true);
  if (result.moves) return int(result.moves->size());
  // None shorter than 20, and every cube has a solution of 20 moves.
  if (result.atLeast >= kGodsNumber) return kGodsNumber;
  return std::nullopt;
}

std::optional<cubelib::Moves> Solve(const CubieCube& cube, int maxLength, const SlowNote& slow) {
  Options options;
  options.budget = std::chrono::milliseconds(0);
  options.most = maxLength;
  options.threads = 1;
  options.slow = slow;
  // As it always was: the first solution that the improvement finds.
  return SolveReachable(cube, options, 0).moves;
}

cubelib::Moves SolveQuickly(const CubieCube& cube) {
  if (cube.Solved()) return {};
  // Long second phases cost the most: with a short one allowed only, the search goes on
  // to longer first phases, which are cheap, and soon meets one. One side only: a run
  // that needs one solve pays mostly for the table pages it touches.
  const Tables& t = LinkedTables();
  const std::vector<Side> sides = SidesOf(t, cube, false);
  Progress progress(kAnyLength, kAnyLength);
  TreeSearch search(t, progress, kShortPhase2, false);
  for (int depth1 = 0; depth1 <= kAnyLength && !progress.Stopped(); ++depth1)
    search.Run({&sides[0], depth1, 0, {}});
  return *progress.Moves();
}

}  // namespace solver
