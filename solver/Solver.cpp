#include "solver/Solver.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "cubelib/Legality.h"
#include "solver/Progress.h"
#include "solver/Rounds.h"
#include "solver/Side.h"
#include "solver/Tables.h"
#include "solver/TreeSearch.h"
#include "solver/WholeSearch.h"

namespace solver {

namespace {

using cubelib::CubieCube;

// The second phase of a quick solution takes at most this many moves.
constexpr int kShortPhase2 = 12;
// Far longer than any quick solution gets.
constexpr int kAnyLength = 40;

// The proof's share of the nodes searched. Within a budget it gets half, but only while
// its round is expected to end within the budget (rounds grow some ten times a move): a
// cube a dozen moves from solved is solved and proven at once, while most of the time of
// the others goes to the improvement, which finds their shorter solutions (a round cut
// short by the budget proves nothing). For a shortest solution the proof is the work;
// the improvement meanwhile finds one as short, which spares the proof its last round.
constexpr double kProofShare = 0.5;
constexpr double kOptimalProofShare = 0.85;

// Proofs this short are small: they go first, so that a cube a few moves from solved
// gets a shortest solution even when the first solution found ends the search.
constexpr int kShortProof = 4;

// Nearly every cube (96 in 100 random ones) has a solution of 18 moves or fewer. Once
// the proof has shown that none is shorter than 18 and the best has 19, an 18 is all but
// sure to exist, and the improvement finds one sooner than the proof's next round would:
// it searches alone until it has searched as many nodes as the proof did before, when
// the cube may well be one of the few that need 19.
constexpr int kNearlyEvery = 18;

// A searching thread's stack. A solve of 20 moves uses 37 KB of it (58 KB under
// AddressSanitizer), the deepest path a search allows (kMaxPath) some 100 KB; the 8 MB
// that a thread gets by default would take most of the address space that a limit on
// the process's memory leaves beside the tables.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr size_t kStackBytes = size_t(1) << 20;  // the sanitizers' frames are larger
#else
constexpr size_t kStackBytes = size_t(256) << 10;
#endif

// Each thread touches some 100 KB of its own (its stack, its searches' nodes): with at
// most this many the process stays within 64 MB with its tables.
constexpr int kMostThreads = 64;

// Threads that each run `work`, as many of those asked for as the system lets the
// process make: a limit on its memory or on its processes may allow fewer, or none.
// Joined when it goes.
class Crew {
 public:
  Crew(int count, const std::function<void()>& work) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return;
    pthread_attr_setstacksize(&attributes, kStackBytes);
    for (int i = 0; i < count; ++i) {
      pthread_t thread;
      if (pthread_create(&thread, &attributes, Run, const_cast<std::function<void()>*>(&work)) != 0)
        break;
      threads_.push_back(thread);
    }
    pthread_attr_destroy(&attributes);
  }
  ~Crew() {
    for (pthread_t thread : threads_) pthread_join(thread, nullptr);
  }
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;

  int Size() const { return int(threads_.size()); }

 private:
  static void* Run(void* work) {
    (*static_cast<const std::function<void()>*>(work))();
    return nullptr;
  }

  std::vector<pthread_t> threads_;
};

// The number of cores that this process may run on.
int Cores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

// One solve on many threads: each takes subtrees of the proof and of the improvement in
// turn (Rounds), in the shares that the options ask for, and all share the best
// solution (Progress); the calling thread keeps the time, or searches itself where no
// thread could be made. For a cube that turns reach, not solved. The proof gets
// `proofShare` of the nodes searched.
Result SolveTogether(const Tables& t, const CubieCube& cube, const Options& options,
                     double proofShare) {
  const bool lengthOnly = options.optimal && options.lengthOnly;
  const std::vector<Side> sides = SidesOf(t, cube, true);
  int first = 0;
  for (const Side& side : sides)
    first = std::max({first, int(side.root.h[0]), int(side.root.h[1]), int(side.root.h[2]),
                      int(side.root.cornerH)});
  // The budget is the time asked for: only a search that goes on past it is a long one.
  const std::chrono::milliseconds noteAfter =
      options.optimal ? options.slow.after : options.budget + options.slow.after;
  Progress progress(options.most, options.optimal ? -1 : options.enough,
                    options.optimal ? std::nullopt : std::optional(options.budget), noteAfter,
                    options.slow.note);
  progress.InterruptOn(options.interrupt);
  std::atomic<uint64_t> nodes[2] = {0, 0};
  const int threads = std::min(options.threads > 0 ? options.threads : Cores(), kMostThreads);
  std::atomic<int> working = threads;
  Rounds rounds(sides, first, threads);
  if (options.watch.report)
    progress.Watch(options.watch.after, options.watch.every, [&] {
      Standing standing;
      standing.atLeast = std::min(rounds.Proven(), progress.Best());
      standing.best = progress.Best() <= options.most ? progress.Best() : 0;
      standing.elapsed = progress.Elapsed();
      options.watch.report(standing);
    });
  // The improvement's nodes until which it searches alone for the one move less.
  std::atomic<uint64_t> aloneUntil = 0;
  auto share = [&](uint64_t proved, uint64_t improved) {
    const double left = progress.BudgetLeft().count();
    if (left > 0) {
      const double perSecond = double(proved + improved) / progress.Elapsed().count() * 1000;
      if (rounds.ProofCostUntil(rounds.Proven() + 1) > proofShare * perSecond * left) return 0.0;
    }
    const int proven = rounds.Proven();
    if (proven != kNearlyEvery || progress.Best() != kNearlyEvery + 1) return proofShare;
    uint64_t unset = 0;
    aloneUntil.compare_exchange_strong(unset, improved + proved);
    return improved < aloneUntil.load() ? 0.0 : proofShare;
  };

  const std::function<void()> work = [&] {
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
      const uint64_t proofBefore = before[Rounds::kProof];
      const uint64_t searched[2] = {proof.Nodes(), improvement.Nodes()};
      for (int k = 0; k < 2; ++k) {
        nodes[k].fetch_add(searched[k] - before[k], std::memory_order_relaxed);
        before[k] = searched[k];
      }
      // A subtree cut short by the stop proves nothing.
      if (progress.Stopped()) break;
      rounds.Done(*claim, claim->kind == Rounds::kProof ? searched[0] - proofBefore : 0);
      const int proven = rounds.Proven();
      if (proven >= progress.Best() || (lengthOnly && proven >= kGodsNumber)) progress.Stop();
    }
    // The last one out ends the wait, when neither kind has anything left to search.
    if (working.fetch_sub(1) == 1) progress.Stop();
  };

  {
    const Crew crew(threads, work);
    if (crew.Size() == 0) {
      // Not one thread could be made: the caller searches, and the search itself keeps
      // the budget (Progress::Look).
      working = 1;
      work();
    } else {
      // The threads that could not be made will not end the wait.
      const int missing = threads - crew.Size();
      if (missing > 0 && working.fetch_sub(missing) == missing) progress.Stop();
      if (!progress.WaitUntil(progress.BudgetEnd())) progress.StopOnceAny();
      progress.WaitUntil(std::nullopt);
    }
  }
  Result result;
  result.moves = progress.Moves();
  result.atLeast = std::min(rounds.Proven(), progress.Best());
  result.shortest = result.moves && int(result.moves->size()) <= result.atLeast;
  if (result.shortest)
    result.distance = int(result.moves->size());
  else if (result.atLeast >= kGodsNumber)
    result.distance = kGodsNumber;  // none shorter, and every cube has a solution of 20
  result.interrupted = progress.Interrupted();
  result.nodes = nodes[0] + nodes[1];
  return result;
}

Result SolveReachable(const CubieCube& cube, const Options& options, double proofShare) {
  if (cube.Solved()) {
    Result solved;
    solved.moves = cubelib::Moves{};
    solved.shortest = true;
    solved.distance = 0;
    return solved;
  }
  // Only a cube that turns reach has a search that ends.
  if (!cubelib::TurnsReach(cube)) return {};
  return SolveTogether(LinkedTables(), cube, options, proofShare);
}

}  // namespace

Result Solve(const CubieCube& cube, const Options& options) {
  return SolveReachable(cube, options, options.optimal ? kOptimalProofShare : kProofShare);
}

std::optional<int> Distance(const CubieCube& cube, int threads, const SlowNote& slow) {
  Options options;
  options.optimal = true;
  options.lengthOnly = true;
  options.threads = threads;
  options.slow = slow;
  return Solve(cube, options).distance;
}

std::optional<cubelib::Moves> FirstSolution(const CubieCube& cube, int maxLength,
                                            const SlowNote& slow) {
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
