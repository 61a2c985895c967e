// The headless screen's side that the kit calls: it records what would be shown.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/headless/HeadlessScreen.h"
#include "platform/headless/ManualClock.h"
#include "platform/internal/Screen.h"

namespace platform::headless {

// An alert that blocks its window's thread until the test answers it.
struct PendingAlert {
  AlertInfo info;
  std::thread::id thread;  // the thread that waits in Go()
  bool answered = false;
  int32 answer = -1;
};

struct Recorder : Screen {
  // What is shown. Never held while posting to a looper that the loop below runs.
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::map<BWindow*, WindowInfo> windows;
  std::map<BScrollBar*, BWindow*> barWindows;
  std::map<BScrollBar*, float> thumbs;  // where each thumb is shown, within the range
  std::deque<std::shared_ptr<PendingAlert>> alerts;
  std::vector<AlertInfo> history;
  std::vector<std::pair<BFilePanel*, PanelInfo>> panels;  // open ones, in the order shown
  bool shuttingDown = false;

  // The application's loop.
  std::mutex loopMutex;
  std::condition_variable loopCv;
  bool woken = false;
  bool stopped = false;

  std::shared_ptr<detail::ManualClock> clock;

  void RunLoop(const std::function<void()>& pump) override;
  void Wake() override;
  void StopLoop() override;
  void WaitUntil(const std::function<bool()>& ready) override;
  void Shutdown() override;

  void ShowWindow(BWindow* window) override;
  void CloseWindow(BWindow* window) override;
  void ViewAdded(BWindow* window, BView* view) override;
  void FrameReady(BGLView*) override {}
  void ScrollBarMoved(BScrollBar* bar, float value) override;
  int32 RunAlert(BAlert* alert) override;
  void ShowPanel(BFilePanel* panel) override;
  void HidePanel(BFilePanel* panel) override;

  template <typename Pred>
  bool WaitFor(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds timeout, Pred pred) {
    return changed.wait_for(lock, timeout, pred);
  }

  // Whether that thread waits in an alert.
  bool HeldByAlert(std::thread::id thread) const;

 private:
  void RecordBar(BWindow* window, BView* view);
};

}  // namespace platform::headless
