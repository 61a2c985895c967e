// Cost of one quarter turn and of the solved colouring.
// Medians: bench_model --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "model/Cube.h"

namespace {

// One quarter turn; the axis text as the tick handler passes it (a global BString).
void BM_TurnCube(benchmark::State& state) {
  static const BString kAxes[] = {"ZZ", "XX", "YY"};
  const BString& axis = kAxes[state.range(0)];
  InitCube(true);
  for (auto _ : state) {
    TurnCube(axis, true, true);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TurnCube)->ArgName("axis")->Arg(0)->Arg(1)->Arg(2);

void BM_InitCube(benchmark::State& state) {
  for (auto _ : state) {
    InitCube(true);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InitCube);

}  // namespace
