/*
 * Searching threads offer solutions and poll an atomic stop flag, while a mutex guards the moves,
 * the length that ends the search and the wait for its end. Deadlines have no thread of their own:
 * they take effect when a search calls Look.
 */
#include "solver/Progress.h"

#include <utility>

namespace solver {

// Starting at most + 1 lets Offer's strict comparison accept exactly most moves: with most 20,
// best_ is 21 and 20 passes.
Progress::Progress(int most, int enough, std::optional<std::chrono::milliseconds> budget,
                   std::chrono::milliseconds noteAfter, std::function<void()> note)
    : most_(most),
      enough_(enough),
      best_(most + 1),
      budgetEnd_(budget ? start_ + *budget : std::chrono::steady_clock::time_point::max()),
      budgetOver_(!budget),
      noteAfter_(noteAfter),
      note_(std::move(note)),
      noted_(!note_) {}

void Progress::Offer(const cubelib::Moves& moves) {
  const int length = int(moves.size());
  std::lock_guard lock(mutex_);
  if (length >= best_.load(std::memory_order_relaxed)) return;
  moves_ = moves;
  best_.store(length, std::memory_order_relaxed);
  if (length <= enough_) StopLocked();
}

void Progress::Stop() {
  // Setting the flag under mutex_ keeps a waiter from missing the wake-up between its check and
  // its sleep.
  std::lock_guard lock(mutex_);
  StopLocked();
}

void Progress::StopLocked() {
  stopped_.store(true, std::memory_order_relaxed);
  stopping_.notify_all();
}

void Progress::StopOnceAny() {
  std::lock_guard lock(mutex_);
  // Offer keeps nothing longer than most_, so whatever it accepts from here on also stops the
  // search.
  enough_ = most_;
  if (moves_) StopLocked();
}

void Progress::Watch(std::chrono::milliseconds after, std::chrono::milliseconds every,
                     std::function<void()> tick) {
  tick_ = std::move(tick);
  tickEvery_ = every;
  nextTick_ = start_ + after;
}

void Progress::Look() {
  if (interrupt_ && interrupt_->load(std::memory_order_relaxed) && !interrupted_.exchange(true))
    Stop();
  // A search that has stopped is no long search, whatever its threads still do.
  if (Stopped()) return;
  const bool timing = !budgetOver_.load(std::memory_order_relaxed);
  const bool noting = !noted_.load(std::memory_order_relaxed);
  if (!timing && !noting && !tick_) return;
  const auto now = std::chrono::steady_clock::now();
  // The exchange lets one thread act when several see the deadline pass.
  if (timing && now >= budgetEnd_ && !budgetOver_.exchange(true)) StopOnceAny();
  if (noting && now - start_ >= noteAfter_ && !noted_.exchange(true)) note_();
  if (tick_) {
    // A thread that finds another one reporting goes back to its search instead of waiting.
    std::unique_lock lock(tickMutex_, std::try_to_lock);
    if (!lock || now < nextTick_) return;
    nextTick_ = now + tickEvery_;
    tick_();
  }
}

bool Progress::WaitUntil(std::optional<std::chrono::steady_clock::time_point> when) {
  std::unique_lock lock(mutex_);
  auto stopped = [this] { return stopped_.load(std::memory_order_relaxed); };
  if (!when) {
    stopping_.wait(lock, stopped);
    return true;
  }
  return stopping_.wait_until(lock, *when, stopped);
}

std::optional<cubelib::Moves> Progress::Moves() const {
  std::lock_guard lock(mutex_);
  return moves_;
}

}  // namespace solver
