// The solver's goals, measured in one run so that they can be read side by side:
// - the first solution within 20 moves on one thread (as `solve` had it), over 1,000
//   seeded random states;
// - a default solve (its time budget, every core) over the same states: the average and
//   longest solution, the time of each solve in the process;
// - scrambles of 6 to 14 random moves, 100 of each, solved by default: how many got a
//   solution longer than their scramble;
// - the proof's nodes a second on 1, 2, 4, 8 and all threads;
// - positions that need 20 moves or close to it, where a two-phase search has the least
//   room;
// and beside each, the process's peak resident memory so far.
// The slow ones (a shortest solution for 100 random states, and for a position that
// needs 20 moves) run only with TL_BENCH_SLOW=1:
//   TL_BENCH_SLOW=1 bench_solver --benchmark_filter=Optimal
// Pin the run to a fixed set of cores when comparing: taskset -c 0-14 bench_solver
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "cubelib/Cubie.h"
#include "cubelib/Moves.h"
#include "cubelib/Random.h"
#include "solver/Solver.h"
#include "solver/Tables.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStates = 1000;

const bool kSlowToo = std::getenv("TL_BENCH_SLOW") != nullptr;

std::vector<cubelib::CubieCube> RandomStates(int count, uint64_t firstSeed = 0) {
  std::vector<cubelib::CubieCube> cubes;
  for (int i = 0; i < count; ++i) {
    cubelib::Random random(firstSeed + uint64_t(i));
    cubes.push_back(cubelib::RandomCube(random));
  }
  return cubes;
}

cubelib::CubieCube Scrambled(const std::string& moves) {
  std::string error;
  return cubelib::Apply(cubelib::CubieCube{}, *cubelib::ParseMoves(moves, &error));
}

double PeakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024;
}

// What a run of solves came to.
struct Tally {
  std::vector<double> ms;
  std::vector<size_t> lengths;
  size_t proven = 0, unsolved = 0;
  uint64_t nodes = 0;

  void Add(const std::function<solver::Result()>& solve) {
    const auto start = Clock::now();
    const solver::Result result = solve();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (result.moves)
      lengths.push_back(result.moves->size());
    else
      ++unsolved;
    proven += result.shortest;
    nodes += result.nodes;
  }

  void Report(benchmark::State& state) {
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (size_t length : lengths) sum += double(length);
    double seconds = 0;
    for (double m : ms) seconds += m / 1000;
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["slowest_ms"] = ms.back();
    state.counters["average_moves"] = lengths.empty() ? 0 : sum / double(lengths.size());
    state.counters["longest"] =
        lengths.empty() ? 0 : double(*std::max_element(lengths.begin(), lengths.end()));
    state.counters["proven"] = double(proven);
    state.counters["unsolved"] = double(unsolved);
    state.counters["nodes_per_s"] = double(nodes) / seconds;
    state.counters["peak_rss_mb"] = PeakRssMegabytes();
  }
};

// The first solution within 20 moves, on one thread.
void BM_Solve1000RandomStates(benchmark::State& state) {
  const int maxLength = int(state.range(0));
  const auto cubes = RandomStates(kStates);
  solver::LinkedTables();
  Tally tally;
  for (auto _ : state)
    for (const auto& cube : cubes)
      tally.Add([&] {
        solver::Result r;
        r.moves = solver::FirstSolution(cube, maxLength);
        return r;
      });
  tally.Report(state);
}
BENCHMARK(BM_Solve1000RandomStates)
    ->Arg(solver::kGodsNumber)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The default solve: goals an average of at most 18.6 moves, none over 20, a median
// under 150 ms for the whole run of the tool (its start adds some 20 ms).
void BM_Default1000RandomStates(benchmark::State& state) {
  const auto cubes = RandomStates(kStates);
  Tally tally;
  for (auto _ : state)
    for (const auto& cube : cubes)
      tally.Add([&] { return solver::Solve(cube, solver::Options{}); });
  tally.Report(state);
  state.counters["over_20"] = double(
      std::count_if(tally.lengths.begin(), tally.lengths.end(), [](size_t n) { return n > 20; }));
}
BENCHMARK(BM_Default1000RandomStates)->Unit(benchmark::kMillisecond)->Iterations(1);

// A scramble of k moves by default: goal a solution of at most k moves, every time.
void BM_DefaultScrambles(benchmark::State& state) {
  const int k = int(state.range(0));
  std::vector<cubelib::CubieCube> cubes;
  for (int i = 0; i < 100; ++i) {
    cubelib::Random random(uint64_t(1000 * k + i));
    cubes.push_back(cubelib::Apply(cubelib::CubieCube{}, cubelib::RandomMoves(random, k)));
  }
  Tally tally;
  for (auto _ : state)
    for (const auto& cube : cubes)
      tally.Add([&] { return solver::Solve(cube, solver::Options{}); });
  tally.Report(state);
  state.counters["longer_than_scramble"] = double(std::count_if(
      tally.lengths.begin(), tally.lengths.end(), [k](size_t n) { return int(n) > k; }));
}
BENCHMARK(BM_DefaultScrambles)->DenseRange(6, 14)->Unit(benchmark::kMillisecond)->Iterations(1);

// Issue 27's measures on 200 seeded random states, in-process (bench_tool has the same as
// whole runs), on every core the process may run on: run it as
//   taskset -c 0-5 bench_solver --benchmark_filter=Of200
// - a solve within a budget of 10 ms, 100 ms and 1 s: average moves; goals no more than
//   rob-twophase's 19.000, 18.460 and 18.120 on 6 cores (issue 27), within 64 MB;
// - the time to the first solution of at most 20, 19 and 18 moves: median and 90th
//   percentile;
// - (TL_BENCH_SLOW=1) the shortest solution of the first 60: median, positions a minute;
//   goal at least 4 a minute on 6 cores.
constexpr int kIssueStates = 200;
constexpr uint64_t kIssueFirstSeed = 27000;

// The first `count` of the states, each solved with the options.
Tally SolveIssueStates(benchmark::State& state, const solver::Options& options,
                       int count = kIssueStates) {
  const auto cubes = RandomStates(count, kIssueFirstSeed);
  solver::LinkedTables();
  Tally tally;
  for (auto _ : state)
    for (const auto& cube : cubes) tally.Add([&] { return solver::Solve(cube, options); });
  tally.Report(state);
  return tally;
}

void BM_BudgetOf200(benchmark::State& state) {
  solver::Options options;
  options.budget = std::chrono::milliseconds(state.range(0));
  SolveIssueStates(state, options);
}
BENCHMARK(BM_BudgetOf200)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_FirstWithinOf200(benchmark::State& state) {
  solver::Options options;
  options.budget = std::chrono::hours(1);
  options.enough = int(state.range(0));
  SolveIssueStates(state, options);
}
BENCHMARK(BM_FirstWithinOf200)
    ->Arg(20)
    ->Arg(19)
    ->Arg(18)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_OptimalOf200(benchmark::State& state) {
  solver::Options optimal;
  optimal.optimal = true;
  const Tally tally = SolveIssueStates(state, optimal, int(state.range(0)));
  double seconds = 0;
  for (double ms : tally.ms) seconds += ms / 1000;
  state.counters["per_minute"] = 60 * double(tally.ms.size()) / seconds;
}

// The proof's speed on so many threads: that no solution of 16 moves or fewer exists
// for one random state (it needs 18).
void BM_ProofNodesPerSecond(benchmark::State& state) {
  const auto cube = RandomStates(1, 1)[0];
  solver::Options options;
  options.optimal = true;
  options.most = 16;
  options.threads = int(state.range(0));
  Tally tally;
  for (auto _ : state) tally.Add([&] { return solver::Solve(cube, options); });
  tally.Report(state);
}
BENCHMARK(BM_ProofNodesPerSecond)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(int(std::thread::hardware_concurrency()))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A shortest solution: goals a median of at most 2 s and 90th percentile of at most
// 10 s over 100 random states, on all cores.
void BM_Optimal100RandomStates(benchmark::State& state) {
  const auto cubes = RandomStates(100, 5000);
  solver::Options optimal;
  optimal.optimal = true;
  Tally tally;
  for (auto _ : state)
    for (const auto& cube : cubes) tally.Add([&] { return solver::Solve(cube, optimal); });
  tally.Report(state);
}

// The superflip needs 20 moves (Reid, 1995); composed with symmetric patterns it stays
// far from solved and keeps some of its symmetry. The last is a position that needs 20
// and has few symmetries to spare the search work: slow.
constexpr const char* kSuperflip = "U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2";
constexpr const char* kDistance20 = "F U' F2 D' B U R' F' L D' R' U' L U B' D2 R' F U2 D2";
struct Hard {
  std::string name, moves;
  bool slow;
};
const std::vector<Hard> kHard = {
    {"superflip", kSuperflip, false},
    {"superflip_six_spot", std::string("F B U D L R F' B' U' D' L' R' ") + kSuperflip, false},
    {"superflip_four_spot", std::string("F2 B2 U D' R2 L2 U D' ") + kSuperflip, false},
    {"superflip_checkerboard", std::string("U2 D2 F2 B2 L2 R2 ") + kSuperflip, false},
    {"distance20", kDistance20, true},
};

// Within 20 moves on one thread, as before; and by default.
void BM_SolveHard(benchmark::State& state, const std::string& moves, bool byDefault) {
  const cubelib::CubieCube cube = Scrambled(moves);
  solver::LinkedTables();
  Tally tally;
  for (auto _ : state)
    tally.Add([&] {
      if (byDefault) return solver::Solve(cube, solver::Options{});
      solver::Result r;
      r.moves = solver::FirstSolution(cube, solver::kGodsNumber);
      return r;
    });
  tally.Report(state);
}

// The distance-20 position proven: goal 3 minutes on all cores.
void BM_OptimalHard(benchmark::State& state, const std::string& moves) {
  const cubelib::CubieCube cube = Scrambled(moves);
  solver::Options optimal;
  optimal.optimal = true;
  Tally tally;
  for (auto _ : state) tally.Add([&] { return solver::Solve(cube, optimal); });
  tally.Report(state);
}

const bool kRegistered = [] {
  for (const Hard& h : kHard) {
    if (h.slow && !kSlowToo) continue;
    benchmark::RegisterBenchmark(("BM_SolveHard/" + h.name).c_str(), BM_SolveHard, h.moves, false)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark(("BM_SolveHardByDefault/" + h.name).c_str(), BM_SolveHard, h.moves,
                                 true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  if (kSlowToo) {
    benchmark::RegisterBenchmark("BM_OptimalOf200", BM_OptimalOf200)
        ->Arg(60)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_Optimal100RandomStates", BM_Optimal100RandomStates)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_OptimalHard/distance20", BM_OptimalHard, kDistance20)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  return true;
}();

}  // namespace
