#include "solver/Team.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "solver/Progress.h"
#include "solver/Rounds.h"
#include "solver/Side.h"
#include "solver/TreeSearch.h"
#include "solver/WholeSearch.h"

namespace solver {

namespace {

// Proofs this short are small: they go first, so that a cube a few moves from solved
// gets a shortest solution even when the first solution found ends the search.
constexpr int kShortProof = 4;

// Nearly every cube (96 in 100 random ones) has a solution of 18 moves or fewer. Once
// the proof has shown that none is shorter than 18 and the best has 19, an 18 is all but
// sure to exist, and the improvement finds one sooner than the proof's next round would:
// it searches alone until it has searched as many nodes as the proof did before, when
// the cube may well be one of the few that need 19.
constexpr int kNearlyEvery = 18;

// Each thread holds some 70 KB of its own (its stack, its searches' nodes): with at most
// this many the process stays within 64 MB with its tables.
constexpr int kMostThreads = 64;

}  // namespace

int Cores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

Result SolveTogether(const Tables& t, const cubelib::CubieCube& cube, const Options& options,
                     double proofShare, bool lengthOnly) {
  const std::vector<Side> sides = SidesOf(t, cube, true);
  int first = 0;
  for (const Side& side : sides)
    first = std::max({first, int(side.root.h[0]), int(side.root.h[1]), int(side.root.h[2]),
                      int(side.root.cornerH)});
  // The budget is the time asked for: only a search that goes on past it is a long one.
  const std::chrono::milliseconds noteAfter =
      options.optimal ? options.slow.after : options.budget + options.slow.after;
  Progress progress(options.most, options.optimal ? -1 : options.enough, noteAfter,
                    options.slow.note);
  std::atomic<uint64_t> nodes[2] = {0, 0};
  const int threads = std::min(options.threads > 0 ? options.threads : Cores(), kMostThreads);
  std::atomic<int> working = threads;
  Rounds rounds(sides, first, threads);
  // The improvement's nodes until which it searches alone for the one move less.
  std::atomic<uint64_t> aloneUntil = 0;
  auto share = [&](uint64_t proved, uint64_t improved) {
    const int proven = rounds.Proven();
    if (proven != kNearlyEvery || progress.Best() != kNearlyEvery + 1) return proofShare;
    uint64_t unset = 0;
    aloneUntil.compare_exchange_strong(unset, improved + proved);
    return improved < aloneUntil.load() ? 0.0 : proofShare;
  };

  auto work = [&] {
    TreeSearch improvement(t, progress);
    WholeSearch proof(t, progress);
    uint64_t before[2] = {0, 0};
    while (!progress.Stopped()) {
      const uint64_t proved = nodes[Rounds::kProof].load(std::memory_order_relaxed);
      const uint64_t improved = nodes[Rounds::kImprovement].load(std::memory_order_relaxed);
      const Rounds::Kind kind = rounds.Length(Rounds::kProof) < kShortProof ||
                                        proved <= share(proved, improved) * (proved + improved)
                                    ? Rounds::kProof
                                    : Rounds::kImprovement;
      auto claim = rounds.Next(kind, progress.Best(), improvement, proof);
      if (!claim)
        claim = rounds.Next(kind == Rounds::kProof ? Rounds::kImprovement : Rounds::kProof,
                            progress.Best(), improvement, proof);
      if (!claim) break;
      if (claim->kind == Rounds::kProof)
        proof.Run(claim->subtree);
      else
        improvement.Run(claim->subtree);
      const uint64_t searched[2] = {proof.Nodes(), improvement.Nodes()};
      for (int k = 0; k < 2; ++k) {
        nodes[k].fetch_add(searched[k] - before[k], std::memory_order_relaxed);
        before[k] = searched[k];
      }
      // A subtree cut short by the stop proves nothing.
      if (progress.Stopped()) break;
      rounds.Done(*claim);
      const int proven = rounds.Proven();
      if (proven >= progress.Best() || (lengthOnly && proven >= kGodsNumber)) progress.Stop();
    }
    // The last one out ends the wait, when neither kind has anything left to search.
    if (working.fetch_sub(1) == 1) progress.Stop();
  };

  {
    std::vector<std::jthread> team;
    for (int i = 0; i < threads; ++i) team.emplace_back(work);
    if (!options.optimal && !progress.WaitUntil(std::chrono::steady_clock::now() + options.budget))
      progress.StopOnceAny();
    progress.WaitUntil(std::nullopt);
  }
  Result result;
  result.moves = progress.Moves();
  result.atLeast = std::min(rounds.Proven(), progress.Best());
  result.shortest = result.moves && int(result.moves->size()) <= result.atLeast;
  result.nodes = nodes[0] + nodes[1];
  return result;
}

}  // namespace solver
