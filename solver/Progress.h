// What the threads of one solve share: the best solution so far, whose length bounds
// every search after it, whether to stop, the end of the time budget, the note for a
// search that runs long, the reports of where it stands and the caller's interrupt.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

#include "cubelib/Moves.h"

namespace solver {

class Progress {
 public:
  // No solution longer than `most` is wanted; one of at most `enough` moves ends the
  // search, and so does any once `budget` has gone by (none: no budget). `note` is
  // called once if the search is still going after `noteAfter`.
  Progress(int most, int enough, std::optional<std::chrono::milliseconds> budget = {},
           std::chrono::milliseconds noteAfter = {}, std::function<void()> note = {});

  // The length that a solution must beat.
  int Best() const { return best_.load(std::memory_order_relaxed); }
  bool Stopped() const { return stopped_.load(std::memory_order_relaxed); }
  // Keeps the moves if they are shorter than the best so far.
  void Offer(const cubelib::Moves& moves);
  void Stop();
  // From now on the first solution of at most `most` moves ends the search; one in hand
  // ends it at once.
  void StopOnceAny();
  // `tick` is called every `every` from `after` on (past the start), by one searching
  // thread at a time. Set before the search starts.
  void Watch(std::chrono::milliseconds after, std::chrono::milliseconds every,
             std::function<void()> tick);
  // The search stops once `*interrupt` is true. Set before the search starts.
  void InterruptOn(const std::atomic<bool>* interrupt) { interrupt_ = interrupt; }
  // It stopped on the interrupt.
  bool Interrupted() const { return interrupted_.load(); }
  // Searches call this now and then (not often: it reads the clock). Past the budget's
  // end it calls StopOnceAny, so that a search keeps the budget without a thread that
  // waits for it; it stops the search on the interrupt, and calls the note and the tick
  // when they are due.
  void Look();
  std::chrono::milliseconds Elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_);
  }
  // How long the budget has yet to go, 0 once it is over (or if there is none).
  std::chrono::duration<double> BudgetLeft() const {
    const auto now = std::chrono::steady_clock::now();
    return budgetOver_.load() || now >= budgetEnd_ ? std::chrono::duration<double>(0)
                                                   : budgetEnd_ - now;
  }
  // When the budget ends; the greatest time point if there is none.
  std::chrono::steady_clock::time_point BudgetEnd() const { return budgetEnd_; }
  // Waits until the search stops, or until `when` if there is one; true if it stopped.
  bool WaitUntil(std::optional<std::chrono::steady_clock::time_point> when);
  // The best solution; none while there is none of at most `most` moves.
  std::optional<cubelib::Moves> Moves() const;

 private:
  void StopLocked();

  const int most_;
  int enough_;  // under mutex_
  std::atomic<int> best_;
  std::atomic<bool> stopped_{false};
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  const std::chrono::steady_clock::time_point budgetEnd_;
  std::atomic<bool> budgetOver_;
  const std::chrono::milliseconds noteAfter_;
  const std::function<void()> note_;
  std::atomic<bool> noted_{false};
  std::function<void()> tick_;
  std::chrono::milliseconds tickEvery_{0};
  std::chrono::steady_clock::time_point nextTick_;  // under tickMutex_
  std::mutex tickMutex_;
  const std::atomic<bool>* interrupt_ = nullptr;
  std::atomic<bool> interrupted_{false};
  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  std::optional<cubelib::Moves> moves_;
};

}  // namespace solver
