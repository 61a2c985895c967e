// The game's tick on the real clock: a runner sending 'Mrt' every 50 ms to a looper, as
// the application's runner does to the window, timed where the looper handles each one.
// Reports the mean period, the 99th-percentile lateness (handled after due) and the
// drift: how far the last tick's lateness is from the first's (0 when the n-th tick is
// due at start + n periods, as it should be); and what a tick costs the process: its CPU
// time and how many times a thread of it was woken (the benchmark's own thread sleeps
// until the last tick). BM_BareWake is the floor beside it: the CPU that a thread costs
// when it only sleeps until each due time, whatever the kit does.
//
//   bench_runner                                  1,000 periods (50 s), then the floor
//   bench_runner --benchmark_filter=BM_Tick/100/  100 periods, to try
#include <benchmark/benchmark.h>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/application/BLooper.h"
#include "platform/application/BMessage.h"
#include "platform/application/BMessageRunner.h"
#include "platform/application/BMessenger.h"
#include "platform/headless/HeadlessScreen.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPeriod = std::chrono::milliseconds(50);

class Stamps : public BLooper {
 public:
  explicit Stamps(size_t expected) : expected_(expected) { times_.reserve(expected); }
  void MessageReceived(BMessage* message) override {
    if (message->what != 'Mrt') return;
    std::lock_guard lock(mutex_);
    times_.push_back(Clock::now());
    if (times_.size() == expected_) all_.notify_all();
  }
  std::vector<Clock::time_point> WaitForAll() {
    std::unique_lock lock(mutex_);
    all_.wait(lock, [&] { return times_.size() >= expected_; });
    return times_;
  }

 private:
  const size_t expected_;
  std::mutex mutex_;
  std::condition_variable all_;
  std::vector<Clock::time_point> times_;
};

struct Usage {
  double cpuMs;
  long wakeUps;  // voluntary context switches, every thread of the process
};
Usage ProcessUsage() {
  timespec cpu;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return {static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6,
          usage.ru_nvcsw};
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_Tick(benchmark::State& state) {
  const size_t periods = static_cast<size_t>(state.range(0));
  platform::HeadlessScreen screen;  // no display: the looper needs none
  for (auto _ : state) {
    auto* looper = new Stamps(periods);
    looper->Run();
    BMessage tick('Mrt');
    const Usage before = ProcessUsage();
    const Clock::time_point start = Clock::now();
    std::vector<Clock::time_point> t;
    {
      BMessageRunner runner(BMessenger(looper), &tick, 50000, static_cast<int32>(periods));
      t = looper->WaitForAll();
    }
    const Usage after = ProcessUsage();
    looper->Quit();

    std::vector<double> late;
    for (size_t k = 0; k < periods; ++k) late.push_back(Ms(t[k] - (start + (k + 1) * kPeriod)));
    const double drift = late.back() - late.front();
    std::sort(late.begin(), late.end());
    state.counters["ticks"] = static_cast<double>(periods);
    state.counters["mean_period_ms"] = Ms(t.back() - t.front()) / static_cast<double>(periods - 1);
    state.counters["p99_late_ms"] =
        late[static_cast<size_t>(0.99 * static_cast<double>(periods - 1))];
    state.counters["median_late_ms"] = late[periods / 2];
    state.counters["max_late_ms"] = late.back();
    state.counters["drift_ms"] = drift;
    state.counters["cpu_us_per_tick"] =
        (after.cpuMs - before.cpuMs) * 1e3 / static_cast<double>(periods);
    state.counters["wakeups_per_tick"] =
        static_cast<double>(after.wakeUps - before.wakeUps) / static_cast<double>(periods);
  }
}
BENCHMARK(BM_Tick)->Arg(1000)->Arg(100)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// One thread that sleeps until start + n periods, with the looper threads' timer slack,
// and does nothing else: what the machine charges for a wake-up alone.
void BM_BareWake(benchmark::State& state) {
  const auto periods = state.range(0);
  prctl(PR_SET_TIMERSLACK, 1000UL);
  for (auto _ : state) {
    const Usage before = ProcessUsage();
    const Clock::time_point start = Clock::now();
    for (int64_t n = 1; n <= periods; ++n) std::this_thread::sleep_until(start + n * kPeriod);
    const Usage after = ProcessUsage();
    state.counters["cpu_us_per_wake"] =
        (after.cpuMs - before.cpuMs) * 1e3 / static_cast<double>(periods);
  }
}
BENCHMARK(BM_BareWake)->Arg(100)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
