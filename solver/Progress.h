// What the threads of one solve share: the best solution so far, whose length bounds
// every search after it, whether to stop, and the note for a search that runs long.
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
  // search. `note` is called once if the search is still going after `noteAfter`.
  Progress(int most, int enough, std::chrono::milliseconds noteAfter = {},
           std::function<void()> note = {});

  // The length that a solution must beat.
  int Best() const { return best_.load(std::memory_order_relaxed); }
  bool Stopped() const { return stopped_.load(std::memory_order_relaxed); }
  // Keeps the moves if they are shorter than the best so far.
  void Offer(const cubelib::Moves& moves);
  void Stop();
  // From now on the first solution of at most `most` moves ends the search; one in hand
  // ends it at once.
  void StopOnceAny();
  // Searches call this now and then (not often: it reads the clock).
  void Look();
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
  const std::chrono::milliseconds noteAfter_;
  const std::function<void()> note_;
  std::atomic<bool> noted_{false};
  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  std::optional<cubelib::Moves> moves_;
};

}  // namespace solver
