// Whole runs of the tesselux-pos program, start-up and tables included, as a user runs
// it: each iteration spawns the program and waits for it. Reports the child's peak
// resident memory too. Run on one core: taskset -c 2 bench_tool
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::string kDir = "/tmp/bench-tesselux-pos-" + std::to_string(getpid());

// Runs the tool with its output thrown away; its peak resident size in kB.
long RunTool(std::vector<std::string> args) {
  args.insert(args.begin(), TL_TOOL);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  if (posix_spawn(&pid, TL_TOOL, &actions, nullptr, argv.data(), environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 5) std::abort();
  return usage.ru_maxrss;
}

void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  std::system(("mkdir -p " + kDir).c_str());
  RunTool({"scramble", kDir + "/scrambled", "--seed", "1"});
}

void Report(benchmark::State& state, long maxRss) {
  state.counters["peak_rss_MB"] = double(maxRss) / 1024.0;
}

void BM_Check(benchmark::State& state) {
  Prepare();
  long rss = 0;
  for (auto _ : state) rss = std::max(rss, RunTool({"check", kDir + "/scrambled"}));
  Report(state, rss);
}
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_Scramble(benchmark::State& state) {
  Prepare();
  long rss = 0;
  uint64_t seed = 0;
  for (auto _ : state)
    rss = std::max(rss, RunTool({"scramble", kDir + "/s", "--seed", std::to_string(seed++)}));
  Report(state, rss);
}
BENCHMARK(BM_Scramble)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Start-up with the tables and one solve of a random state.
void BM_Solve(benchmark::State& state) {
  Prepare();
  long rss = 0;
  for (auto _ : state) rss = std::max(rss, RunTool({"solve", kDir + "/scrambled"}));
  Report(state, rss);
}
BENCHMARK(BM_Solve)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Start-up alone: a command that reads nothing.
void BM_Help(benchmark::State& state) {
  long rss = 0;
  for (auto _ : state) rss = std::max(rss, RunTool({"--help"}));
  Report(state, rss);
}
BENCHMARK(BM_Help)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

}  // namespace
