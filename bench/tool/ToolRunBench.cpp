// Whole runs of the tesselux-pos program, start-up and tables included, as a user runs
// it: each iteration spawns the program and waits for it. Reports the median and 90th
// percentile of the runs (a few writes wait long on the disk, which moves the mean),
// the child's page faults and its peak resident memory too. Start-up is best compared on one
// core (taskset -c 2 bench_tool); a solve searches on every core it is given.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Under /tmp unless TL_BENCH_DIR names another folder (/dev/shm: the same runs without
// the disk's waits for the saved file).
const std::string kDir =
    std::string(std::getenv("TL_BENCH_DIR") ? std::getenv("TL_BENCH_DIR") : "/tmp") +
    "/bench-tesselux-pos-" + std::to_string(getpid());
// The folder goes when the program ends, whatever ran.
const struct RemoveDir {
  ~RemoveDir() {
    std::error_code ignored;
    std::filesystem::remove_all(kDir, ignored);
  }
} kRemoveDir;

struct Run {
  double ms;
  long maxRssKb, minorFaults;
};

// The program measured: this build's, or another (TL_BENCH_TOOL) to compare side by side.
const char* const kTool = std::getenv("TL_BENCH_TOOL") ? std::getenv("TL_BENCH_TOOL") : TL_TOOL;

// Runs the tool with its output thrown away, or written to `output`.
Run RunTool(std::vector<std::string> args, const std::string& output = "/dev/null") {
  const auto start = std::chrono::steady_clock::now();
  args.insert(args.begin(), kTool);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid;
  if (posix_spawn(&pid, kTool, &actions, nullptr, argv.data(), environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 5) std::abort();
  return {
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
      usage.ru_maxrss, usage.ru_minflt};
}

// The runs of one benchmark, reported when it ends.
class Runs {
 public:
  explicit Runs(benchmark::State& state) : state_(state) {}
  ~Runs() {
    if (runs_.empty()) return;
    std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) { return a.ms < b.ms; });
    long rss = 0, faults = 0;
    for (const Run& r : runs_) rss = std::max(rss, r.maxRssKb), faults += r.minorFaults;
    state_.counters["median_ms"] = runs_[runs_.size() / 2].ms;
    state_.counters["p90_ms"] = runs_[runs_.size() * 9 / 10].ms;
    state_.counters["page_faults"] = double(faults) / double(runs_.size());
    state_.counters["peak_rss_MB"] = double(rss) / 1024.0;
  }
  void Add(const Run& r) { runs_.push_back(r); }

 private:
  benchmark::State& state_;
  std::vector<Run> runs_;
};

void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  std::filesystem::create_directories(kDir);
  RunTool({"scramble", kDir + "/scrambled", "--seed", "1", "--force"});
}

void BM_Check(benchmark::State& state) {
  Prepare();
  Runs runs(state);
  for (auto _ : state) runs.Add(RunTool({"check", kDir + "/scrambled"}));
}
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_Scramble(benchmark::State& state) {
  Prepare();
  Runs runs(state);
  uint64_t seed = 0;
  for (auto _ : state)
    runs.Add(RunTool({"scramble", kDir + "/s", "--seed", std::to_string(seed++), "--force"}));
}
BENCHMARK(BM_Scramble)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Start-up with the tables and one solve of a random state.
void BM_Solve(benchmark::State& state) {
  Prepare();
  Runs runs(state);
  for (auto _ : state) runs.Add(RunTool({"solve", kDir + "/scrambled"}));
}
BENCHMARK(BM_Solve)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The default solve as a user runs it, over 1,000 seeded random states: goals a median whole
// run of at most 150 ms, an average of at most 18.6 moves and none over 20.
void BM_Solve1000Seeded(benchmark::State& state) {
  Prepare();
  std::vector<std::string> files;
  for (int seed = 1; seed <= 1000; ++seed) {
    files.push_back(kDir + "/seed" + std::to_string(seed));
    RunTool({"scramble", files.back(), "--seed", std::to_string(seed), "--force"});
  }
  Runs runs(state);
  std::vector<int> lengths;
  for (auto _ : state) {
    for (const std::string& file : files) {
      runs.Add(RunTool({"solve", file}, kDir + "/out"));
      std::ifstream out(kDir + "/out");
      std::string first;
      std::getline(out, first);
      int n = 0;
      if (std::sscanf(first.c_str(), "solution, %d move", &n) != 1) std::abort();
      lengths.push_back(n);
    }
  }
  double sum = 0;
  for (int n : lengths) sum += n;
  state.counters["average_moves"] = sum / double(lengths.size());
  state.counters["longest"] = *std::max_element(lengths.begin(), lengths.end());
  state.counters["over_20"] =
      double(std::count_if(lengths.begin(), lengths.end(), [](int n) { return n > 20; }));
}
BENCHMARK(BM_Solve1000Seeded)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Issue 27's measures as whole runs, on 200 seeded random states, on every core the
// program is given (taskset -c 0-5 bench_tool --benchmark_filter=Of200): `solve --time`
// at 10 ms, 100 ms and 1 s (average moves; goals no more than rob-twophase's 19.000,
// 18.460 and 18.120 on 6 cores, within 64 MB), and `solve --max 20` (goal a median whole
// run of at most 3 ms).
std::vector<std::string> SeededFiles(int count, int firstSeed) {
  Prepare();
  std::vector<std::string> files;
  for (int seed = firstSeed; seed < firstSeed + count; ++seed) {
    files.push_back(kDir + "/seed" + std::to_string(seed));
    RunTool({"scramble", files.back(), "--seed", std::to_string(seed)});
  }
  return files;
}

// The length on the first line of `solve`'s output.
int SolutionLength(const std::string& output) {
  std::ifstream out(output);
  std::string first;
  std::getline(out, first);
  int n = 0;
  if (std::sscanf(first.c_str(), "solution, %d move", &n) != 1) std::abort();
  return n;
}

void BM_SolveOf200(benchmark::State& state, std::vector<std::string> words) {
  const std::vector<std::string> files = SeededFiles(200, 27000);
  Runs runs(state);
  double sum = 0;
  int count = 0;
  for (auto _ : state)
    for (const std::string& file : files) {
      std::vector<std::string> args = {"solve", file};
      args.insert(args.end(), words.begin(), words.end());
      runs.Add(RunTool(args, kDir + "/out"));
      sum += SolutionLength(kDir + "/out");
      ++count;
    }
  state.counters["average_moves"] = sum / count;
}
BENCHMARK_CAPTURE(BM_SolveOf200, time_10ms, {"--time", "0.01"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SolveOf200, time_100ms, {"--time", "0.1"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SolveOf200, time_1s, {"--time", "1"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SolveOf200, max_20, {"--max", "20"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// Start-up alone: a command that reads nothing.
void BM_Help(benchmark::State& state) {
  Runs runs(state);
  for (auto _ : state) runs.Add(RunTool({"--help"}));
}
BENCHMARK(BM_Help)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

}  // namespace
