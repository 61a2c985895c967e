// The solver over 1,000 seeded random states, one at a time on one core: the time of
// each solve, its median, 99th percentile and slowest, and the longest solution. And
// positions that need 20 moves or close to it, each on its own, where a two-phase
// search has the least room.
// Run on one core: taskset -c 2 bench_solver
// The slowest hard position takes the search many minutes: it runs only with
//   TL_BENCH_SLOW=1 taskset -c 2 bench_solver --benchmark_filter=distance20
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cubelib/Cubie.h"
#include "cubelib/Moves.h"
#include "cubelib/Random.h"
#include "solver/Solver.h"
#include "solver/Tables.h"

namespace {

constexpr int kStates = 1000;

void BM_Solve1000RandomStates(benchmark::State& state) {
  const int maxLength = static_cast<int>(state.range(0));
  std::vector<cubelib::CubieCube> cubes;
  for (int i = 0; i < kStates; ++i) {
    cubelib::Random random(i);
    cubes.push_back(cubelib::RandomCube(random));
  }
  solver::LinkedTables();
  std::vector<double> ms;
  size_t longest = 0, failed = 0;
  for (auto _ : state) {
    ms.clear();
    for (const auto& cube : cubes) {
      const auto start = std::chrono::steady_clock::now();
      const auto moves = solver::Solve(cube, maxLength);
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      if (!moves)
        ++failed;
      else
        longest = std::max(longest, moves->size());
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters["slowest_ms"] = ms.back();
  state.counters["longest"] = double(longest);
  state.counters["unsolved"] = double(failed);
}
BENCHMARK(BM_Solve1000RandomStates)
    ->Arg(solver::kGodsNumber)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The superflip needs 20 moves (Reid, 1995); composed with symmetric patterns it stays
// far from solved and keeps some of its symmetry. The last is a position that needs 20
// and has few symmetries to spare the search work: it is `slow`.
constexpr const char* kSuperflip = "U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2";
struct Hard {
  std::string name, moves;
  bool slow;
};
const std::vector<Hard> kHard = {
    {"superflip", kSuperflip, false},
    {"superflip_six_spot", std::string("F B U D L R F' B' U' D' L' R' ") + kSuperflip, false},
    {"superflip_four_spot", std::string("F2 B2 U D' R2 L2 U D' ") + kSuperflip, false},
    {"superflip_checkerboard", std::string("U2 D2 F2 B2 L2 R2 ") + kSuperflip, false},
    {"distance20", "F U' F2 D' B U R' F' L D' R' U' L U B' D2 R' F U2 D2", true},
};

void BM_SolveHard(benchmark::State& state, const std::string& moves) {
  std::string error;
  const cubelib::CubieCube cube =
      cubelib::Apply(cubelib::CubieCube{}, *cubelib::ParseMoves(moves, &error));
  solver::LinkedTables();
  size_t length = 0;
  for (auto _ : state) {
    const auto solution = solver::Solve(cube, solver::kGodsNumber);
    length = solution ? solution->size() : 99;
  }
  state.counters["moves"] = double(length);
}

const bool kRegistered = [] {
  const bool slowToo = std::getenv("TL_BENCH_SLOW") != nullptr;
  for (const Hard& h : kHard)
    if (!h.slow || slowToo)
      benchmark::RegisterBenchmark(("BM_SolveHard/" + h.name).c_str(), BM_SolveHard, h.moves)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
  return true;
}();

}  // namespace
