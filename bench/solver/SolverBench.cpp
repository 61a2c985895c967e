// The solver over 1,000 seeded random states, one at a time on one core: the time of
// each solve, its median, 99th percentile and slowest, and the longest solution.
// Run on one core: taskset -c 2 bench_solver
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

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
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      if (!moves) ++failed;
      else longest = std::max(longest, moves->size());
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters["slowest_ms"] = ms.back();
  state.counters["longest"] = double(longest);
  state.counters["unsolved"] = double(failed);
}
BENCHMARK(BM_Solve1000RandomStates)->Arg(solver::kGodsNumber)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
