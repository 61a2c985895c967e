// Loopers, handlers and messengers, on a plain looper of the test's own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>

#include "platform/application/BLooper.h"
#include "platform/application/BMessage.h"
#include "platform/application/BMessenger.h"
#include "platform/headless/HeadlessScreen.h"
#include "tests/platform/TestLog.h"

using namespace std::chrono_literals;

namespace {

// Signals each message code it has seen, so the test can wait for one.
class Seen {
 public:
  // Codes are kept and never removed, so WaitFor also succeeds for a message that was handled
  // before the wait began.
  void Mark(uint32 what) {
    std::lock_guard lock(mutex_);
    seen_.push_back(what);
    cv_.notify_all();
  }
  // Returns false if the code has not been seen by the timeout. The long default costs time only
  // when a test fails, since a mark wakes the wait at once.
  bool WaitFor(uint32 what, std::chrono::milliseconds timeout = 10s) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, timeout,
                        [&] { return std::find(seen_.begin(), seen_.end(), what) != seen_.end(); });
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<uint32> seen_;
};

class Recorder : public BHandler {
 public:
  Recorder(TestLog* log, Seen* seen) : BHandler("recorder"), log_(log), seen_(seen) {}

  void MessageReceived(BMessage* message) override {
    const bool onLooper = std::this_thread::get_id() != testThread;
    const std::string code = Code(message->what);
    switch (message->what) {
      case 'frst': {
        log_->Add("frst begins");
        BMessage inner('innr');
        // Posting only queues inner behind what already waits, whereas the direct call below runs
        // to its end inside this one. The log order shows the difference.
        Looper()->PostMessage(&inner, this);
        BMessage direct('drct');
        MessageReceived(&direct);
        // Checked after the nested call, which must not have replaced the looper's current
        // message.
        log_->Add(std::string("current is frst: ") +
                  (Looper()->CurrentMessage() == message ? "yes" : "no"));
        log_->Add("frst ends");
        break;
      }
      default: log_->Add(code + (onLooper ? " on looper" : " on caller")); break;
    }
    // Marked after the log line is added, so a test that has waited for a code can count on
    // finding its line in the log.
    seen_->Mark(message->what);
  }

  // Initialised on the thread that constructs the Recorder, which is the test's own, since SetUp
  // makes it there.
  std::thread::id testThread = std::this_thread::get_id();

 private:
  TestLog* log_;
  Seen* seen_;
};

class Looper : public ::testing::Test {
 protected:
  void SetUp() override {
    looper = new BLooper("test looper");
    handler = new Recorder(&log, &seen);
    looper->AddHandler(handler);
    looper->Run();
  }
  void TearDown() override {
    // Null when the test has already quit the looper itself. The looper goes before the handler is
    // deleted, so its thread can no longer call into a deleted object.
    if (looper) looper->Quit();
    delete handler;
  }

  // Members are built before SetUp runs, so the screen exists before the looper is made.
  platform::HeadlessScreen screen;  // joins the kit's threads at the end
  TestLog log;
  Seen seen;
  BLooper* looper = nullptr;
  Recorder* handler = nullptr;
};

TEST_F(Looper, PostedMessagesWaitBehindTheOneBeingHandled) {
  BMessage first('frst');
  BMessage second('scnd');
  // Both wait in the queue before frst can begin, however the threads are scheduled.
  ASSERT_TRUE(looper->Lock());
  ASSERT_EQ(looper->PostMessage(&first, handler), B_OK);
  ASSERT_EQ(looper->PostMessage(&second, handler), B_OK);
  looper->Unlock();
  // innr is the last message of the three, so once it is seen the log is complete.
  ASSERT_TRUE(seen.WaitFor('innr'));
  // The direct call runs inside frst; innr, posted during frst, comes after scnd.
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"frst begins", "drct on looper", "current is frst: yes",
                                      "frst ends", "scnd on looper", "innr on looper"}));
  // innr is marked from inside its handler, so the looper may still be busy with it; taking the
  // lock waits for that to end.
  looper->Lock();  // between messages: nothing is current
  EXPECT_EQ(looper->CurrentMessage(), nullptr);
  looper->Unlock();
}

TEST_F(Looper, ADirectCallRunsAtOnceOnTheCallingThread) {
  BMessage message('call');
  handler->MessageReceived(&message);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"call on caller"});
}

TEST_F(Looper, MessengersReachTheHandlerAndFailOnceTheLooperIsGone) {
  status_t result = B_ERROR;
  BMessenger toHandler(handler, nullptr, &result);
  ASSERT_EQ(result, B_OK);
  EXPECT_TRUE(toHandler.IsValid());
  ASSERT_EQ(toHandler.SendMessage('msgr'), B_OK);
  ASSERT_TRUE(seen.WaitFor('msgr'));

  // Belongs to no looper, so a messenger cannot be made for it, and posting to it through this
  // looper is refused as a mismatch.
  BHandler stray("stray");
  BMessenger none(&stray, nullptr, &result);
  EXPECT_EQ(result, B_BAD_HANDLER);
  EXPECT_FALSE(none.IsValid());
  BMessage message('nope');
  EXPECT_EQ(looper->PostMessage(&message, &stray), B_MISMATCHED_VALUES);

  looper->RemoveHandler(handler);
  looper->Quit();  // waits until the looper is deleted
  // Keeps TearDown from quitting a deleted looper.
  looper = nullptr;
  // The messenger was made while the looper lived, so it has to find out on its own that the
  // target is gone.
  EXPECT_FALSE(toHandler.IsValid());
  EXPECT_EQ(toHandler.SendMessage('late'), B_BAD_PORT_ID);
}

TEST_F(Looper, HoldingTheLockKeepsTheLoopWaiting) {
  ASSERT_TRUE(looper->Lock());
  EXPECT_TRUE(looper->IsLocked());
  BMessage message('lckd');
  looper->PostMessage(&message, handler);
  // A wait that is meant to run out. A slow machine cannot make it fail, because the message may
  // not be handled at all while the lock is held.
  EXPECT_FALSE(seen.WaitFor('lckd', 100ms));
  looper->Unlock();
  EXPECT_TRUE(seen.WaitFor('lckd'));
}

// Counts destructor runs. The counter is atomic because a looper may be deleted on its own thread
// while the test reads it.
class Counted : public BLooper {
 public:
  explicit Counted(std::atomic<int>* deleted) : deleted_(deleted) {}
  ~Counted() override { ++*deleted_; }

 private:
  std::atomic<int>* deleted_;
};

TEST(LooperQuit, QuitFromOutsideReturnsOnceTheLooperIsDeleted) {
  platform::HeadlessScreen screen;
  std::atomic<int> deleted{0};
  auto* running = new Counted(&deleted);
  running->Run();
  running->PostMessage('busy');
  running->Lock();  // Quit gives up the caller's holds before it waits
  running->Quit();
  // Read without waiting: Quit must not return before the destructor has run.
  EXPECT_EQ(deleted, 1);

  auto* never = new Counted(&deleted);  // no thread: deleted at once
  never->Quit();
  EXPECT_EQ(deleted, 2);

  auto* quitting = new Counted(&deleted);
  quitting->Run();
  quitting->PostMessage(B_QUIT_REQUESTED);  // QuitRequested yes, then Quit on its thread
  // Posting returns at once and the deletion follows on the looper's thread, so this polls, for
  // about ten seconds at most (1000 times 10 ms).
  for (int i = 0; i < 1000 && deleted < 3; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(deleted, 3);
}

}  // namespace
