// A message runner on real time: the schedule, the count and the stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/application/BApplication.h"
#include "platform/application/BLooper.h"
#include "platform/application/BMessage.h"
#include "platform/application/BMessageRunner.h"
#include "platform/application/BMessenger.h"
#include "platform/headless/HeadlessScreen.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

class Stamps : public BLooper {
 public:
  void MessageReceived(BMessage* message) override {
    if (message->what != 'Mrt') return;
    std::lock_guard lock(mutex);
    times.push_back(Clock::now());
  }
  size_t Count() {
    std::lock_guard lock(mutex);
    return times.size();
  }
  // Polls, so that it also sees copies that come when they should not.
  bool WaitForCount(size_t n) {
    const Clock::time_point end = Clock::now() + 10s;
    while (Count() < n && Clock::now() < end) std::this_thread::sleep_for(2ms);
    return Count() >= n;
  }
  std::mutex mutex;
  std::vector<Clock::time_point> times;
};

int ThreadCount() {
  const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<int>(std::distance(tasks, {}));
}

TEST(Runner, PostsOnAFixedScheduleWithoutDriftAndStopsAtItsCount) {
  platform::HeadlessScreen screen;
  auto* looper = new Stamps();
  looper->Run();
  BMessage tick('Mrt');
  constexpr int kTicks = 30;
  const Clock::time_point start = Clock::now();
  {
    BMessageRunner runner(BMessenger(looper), &tick, 50000, kTicks);
    ASSERT_EQ(runner.InitCheck(), B_OK);
    while (looper->Count() < kTicks && Clock::now() - start < 10s) std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(150ms);  // three periods more: nothing comes
  }
  ASSERT_EQ(looper->Count(), static_cast<size_t>(kTicks));
  std::vector<Clock::time_point> t;
  {
    std::lock_guard lock(looper->mutex);
    t = looper->times;
  }
  // Tick k is due at start + k periods and never comes before. A late tick does not push
  // the later ones back: the lateness of the last ten is no more than that of the first
  // ten. Medians, so that a few ticks delayed by a loaded machine do not count, while a
  // schedule that adds even half a millisecond a period is 10 ms later by the end.
  auto lateness = [&](size_t from) {
    std::vector<double> late;
    for (size_t k = from; k < from + 10; ++k) {
      const auto due = start + (k + 1) * 50ms;
      late.push_back(std::chrono::duration<double, std::milli>(t[k] - due).count());
    }
    std::sort(late.begin(), late.end());
    return (late[4] + late[5]) / 2;
  };
  for (size_t k = 0; k < t.size(); ++k) EXPECT_GE(t[k], start + (k + 1) * 50ms) << "tick " << k + 1;
  EXPECT_LT(lateness(kTicks - 10) - lateness(0), 10.0);
  looper->Quit();
}

TEST(Runner, DestroyingItStopsTheMessages) {
  platform::HeadlessScreen screen;
  auto* looper = new Stamps();
  looper->Run();
  BMessage tick('Mrt');
  auto runner = std::make_unique<BMessageRunner>(BMessenger(looper), &tick, 10000);
  while (looper->Count() < 3) std::this_thread::sleep_for(2ms);
  runner.reset();  // joins its thread
  const size_t seen = looper->Count();
  std::this_thread::sleep_for(50ms);
  EXPECT_LE(looper->Count(), seen + 1);  // one may have been posted just before the stop
  looper->Quit();
  EXPECT_NE(BMessageRunner(BMessenger(), nullptr, 1000).InitCheck(), B_OK);
  EXPECT_NE(BMessageRunner(BMessenger(), &tick, 0).InitCheck(), B_OK);
}

// Holds its thread in the first tick until the test lets it go, and logs what it gets.
class Held : public BLooper {
 public:
  void MessageReceived(BMessage* message) override {
    std::unique_lock lock(mutex);
    got.push_back(message->what);
    changed.notify_all();
    if (got.size() == 1) changed.wait(lock, [&] { return released; });
  }
  template <typename Pred>
  bool WaitFor(Pred pred) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 10s, pred);
  }
  // Posts a 'mark' behind what waits, lets the first message go and returns the first n
  // messages handled.
  std::vector<uint32> MarkReleaseAndTake(size_t n) {
    PostMessage('mark');
    {
      std::lock_guard lock(mutex);
      released = true;
    }
    changed.notify_all();
    if (!WaitFor([&] { return got.size() >= n; })) return {};
    std::lock_guard lock(mutex);
    return {got.begin(), got.begin() + static_cast<std::ptrdiff_t>(n)};
  }
  std::mutex mutex;
  std::condition_variable changed;
  bool released = false;
  std::vector<uint32> got;
};

// However long the looper is held up, one copy waits for it, and the ticks go on at
// their pace afterwards: no burst of the ones that fell due meanwhile.
TEST(Runner, KeepsAtMostOneCopyWaitingWhileTheLooperIsHeld) {
  platform::HeadlessScreen screen;
  auto* looper = new Held();
  looper->Run();
  BMessage tick('Mrt');
  BMessageRunner runner(BMessenger(looper), &tick, 5000);
  ASSERT_TRUE(looper->WaitFor([&] { return !looper->got.empty(); }));
  // The next copy comes while the first is being handled...
  const Clock::time_point end = Clock::now() + 10s;
  while (screen.WaitingMessages(looper, 'Mrt') == 0 && Clock::now() < end) {
    std::this_thread::sleep_for(1ms);
  }
  // ...and no other after it, however many periods go by.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(screen.WaitingMessages(looper, 'Mrt'), 1u);
  EXPECT_EQ(looper->MarkReleaseAndTake(5),
            (std::vector<uint32>{'Mrt', 'Mrt', 'mark', 'Mrt', 'Mrt'}));
  looper->Quit();
}

// The looper's own thread waits for the due times and queues the copies: a runner adds
// no thread, so each tick wakes one thread, not two.
TEST(Runner, StartsNoThreadOfItsOwnForALooperWithAThread) {
  platform::HeadlessScreen screen;
  auto* looper = new Stamps();
  looper->Run();
  BMessage tick('Mrt');
  const int before = ThreadCount();
  {
    BMessageRunner runner(BMessenger(looper), &tick, 5000, 3);
    EXPECT_EQ(ThreadCount(), before);
    EXPECT_TRUE(looper->WaitForCount(3));
    EXPECT_EQ(ThreadCount(), before);
  }
  looper->Quit();
}

// A looper that runs later finds one copy waiting, however long it took to start, and
// the ticks go on from there.
TEST(Runner, ALooperThatStartsLaterFindsOneCopyWaiting) {
  platform::HeadlessScreen screen;
  auto* looper = new Stamps();
  BMessage tick('Mrt');
  BMessageRunner runner(BMessenger(looper), &tick, 2000);
  const Clock::time_point end = Clock::now() + 10s;
  while (screen.WaitingMessages(looper, 'Mrt') == 0 && Clock::now() < end) {
    std::this_thread::sleep_for(1ms);
  }
  std::this_thread::sleep_for(20ms);  // ten periods more
  EXPECT_EQ(screen.WaitingMessages(looper, 'Mrt'), 1u);
  looper->Run();
  EXPECT_TRUE(looper->WaitForCount(3));
  looper->Quit();
}

// Copies of two runners that fell due while the looper was busy come in the order they
// fell due, whichever runner was made first, and ahead of what was posted after them.
TEST(Runner, CopiesThatFellDueMeanwhileComeInTheOrderTheyFellDue) {
  platform::HeadlessScreen screen;
  auto* looper = new Held();
  looper->Run();
  looper->PostMessage('hold');
  ASSERT_TRUE(looper->WaitFor([&] { return !looper->got.empty(); }));
  BMessage slow('slow');
  BMessage fast('fast');
  BMessageRunner slowRunner(BMessenger(looper), &slow, 300000, 1);  // due in 300 ms
  BMessageRunner fastRunner(BMessenger(looper), &fast, 10000, 1);   // due in 10 ms
  std::this_thread::sleep_for(400ms);  // both fall due while nothing looks at the queue
  EXPECT_EQ(looper->MarkReleaseAndTake(4), (std::vector<uint32>{'hold', 'fast', 'slow', 'mark'}));
  looper->Quit();
}

// The application's queue is drained by the screen's loop, not by a thread that waits
// in it: its runner's copies reach it all the same.
TEST(Runner, TicksReachTheApplicationWhileItRuns) {
  class App : public BApplication {
   public:
    App() : BApplication("application/x-vnd.tl-runner-test") {}
    void MessageReceived(BMessage* message) override {
      if (message->what == 'Mrt' && ++ticks == 3) Quit();
    }
    int ticks = 0;
  };
  platform::HeadlessScreen screen;
  App app;
  BMessage tick('Mrt');
  BMessageRunner runner(BMessenger(&app), &tick, 5000, 5);
  // If no tick came, this ends the run instead of the third one.
  BMessage quit(B_QUIT_REQUESTED);
  BMessageRunner watchdog(BMessenger(&app), &quit, 10000000, 1);
  app.Run();
  EXPECT_EQ(app.ticks, 3);
}

// A runner outliving its target, or made for one that is gone, sends nothing and ends
// without harm.
TEST(Runner, ALooperGoneFirstLeavesItsRunnerHarmless) {
  platform::HeadlessScreen screen;
  auto* looper = new Stamps();
  looper->Run();
  BMessenger target(looper);
  BMessage tick('Mrt');
  auto runner = std::make_unique<BMessageRunner>(target, &tick, 1000);
  ASSERT_TRUE(looper->WaitForCount(2));
  looper->Quit();  // waits until it is deleted
  EXPECT_FALSE(target.IsValid());
  BMessageRunner late(target, &tick, 1000);
  std::this_thread::sleep_for(5ms);
  runner.reset();
}

}  // namespace
