// A message runner on real time: the schedule, the count and the stop.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/BLooper.h"
#include "platform/BMessage.h"
#include "platform/BMessageRunner.h"
#include "platform/BMessenger.h"
#include "platform/HeadlessScreen.h"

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
  std::mutex mutex;
  std::vector<Clock::time_point> times;
};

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
  // A late tick does not push the later ones back: the last one is due at start + 30
  // periods. Allow for a loaded machine, but not for 30 small delays adding up.
  const double mean = std::chrono::duration<double, std::milli>(t.back() - t.front()).count() /
                      (kTicks - 1);
  EXPECT_NEAR(mean, 50.0, 3.0);
  const double last = std::chrono::duration<double, std::milli>(t.back() - start).count();
  EXPECT_GE(last, 30 * 50.0);
  EXPECT_LT(last, 30 * 50.0 + 60.0);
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

}  // namespace
