// The hints that `solve` prints, over 1,000 seeded random states solved as `solve` solves
// them (the default budget, on every core: some 100 s to set up): the actions (key presses and
// clicks in the scroll bars' troughs, and the clicks that turn) a person makes per move, and in one
// step, and the time the hints take.
//   bench_hints
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "cubelib/Random.h"
#include "solver/Solver.h"
#include "tools/tesselux-pos/Hints.h"

namespace {

void BM_Hints1000RandomStates(benchmark::State& state) {
  cubelib::Random random(20261225);
  std::vector<cubelib::Moves> solutions;
  for (int i = 0; i < 1000; ++i)
    solutions.push_back(*solver::Solve(cubelib::RandomCube(random), solver::Options{}).moves);
  std::vector<double> perMove;
  std::vector<int> steps;
  double actions = 0, moved = 0;
  for (auto _ : state) {
    perMove.clear();
    steps.clear();
    actions = moved = 0;
    for (const cubelib::Moves& moves : solutions) {
      const auto hints = postool::HintsFor(postool::View{}, moves);
      perMove.push_back(double(hints.Actions()) / double(moves.size()));
      actions += hints.Actions();
      moved += double(moves.size());
      for (const postool::Hint& hint : hints.steps) steps.push_back(hint.Actions());
    }
  }
  std::sort(perMove.begin(), perMove.end());
  std::sort(steps.begin(), steps.end());
  state.counters["actions_per_move"] = actions / moved;
  state.counters["actions_per_move_median"] = perMove[perMove.size() / 2];
  state.counters["actions_per_move_p90"] = perMove[perMove.size() * 9 / 10];
  state.counters["step_median"] = steps[steps.size() / 2];
  state.counters["step_p90"] = steps[steps.size() * 9 / 10];
  state.counters["step_largest"] = steps.back();
  state.counters["ms_per_solution"] =
      benchmark::Counter(double(solutions.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_Hints1000RandomStates)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
