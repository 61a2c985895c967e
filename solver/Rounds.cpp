#include "solver/Rounds.h"

#include <algorithm>
#include <cmath>

namespace solver {

Rounds::Rounds(const std::vector<Side>& sides, int first, int threads)
    : sides_(sides), first_(first), split_(threads > 1), proven_(first) {}

std::optional<Rounds::Claim> Rounds::Next(Kind kind, int best, TreeSearch& improvement,
                                          WholeSearch& proof) {
  Sequence& sequence = sequences_[kind];
  for (;;) {
    if (sequence.exhausted.load(std::memory_order_relaxed)) return std::nullopt;
    const int r = sequence.current.load(std::memory_order_acquire);
    if (r >= 0) {
      Round& round = *sequence.rounds[size_t(r)];
      // Only a search shorter than the best can find a better solution or prove it.
      if (round.length >= best) {
        sequence.exhausted.store(true, std::memory_order_relaxed);
        return std::nullopt;
      }
      const size_t i = round.next.fetch_add(1, std::memory_order_relaxed);
      if (i < round.starts.size()) {
        const Start& start = round.starts[i];
        return Claim{
            {&sides_[start.side], round.length, round.prefixLength, start.prefix}, kind, r};
      }
    }
    std::lock_guard lock(mutex_);
    if (sequence.current.load(std::memory_order_relaxed) != r) continue;
    if (r + 1 >= kRounds || !Open(kind, r + 1, best, improvement, proof)) {
      sequence.exhausted.store(true, std::memory_order_relaxed);
      return std::nullopt;
    }
    sequence.current.store(r + 1, std::memory_order_release);
  }
}

int Rounds::Length(Kind kind) const {
  const int r = sequences_[kind].current.load(std::memory_order_acquire);
  return r < 0 ? 0 : sequences_[kind].rounds[size_t(r)]->length;
}

bool Rounds::Open(Kind kind, int r, int best, TreeSearch& improvement, WholeSearch& proof) {
  auto round = std::make_unique<Round>();
  round->length = kind == kProof ? first_ + r : r;
  if (round->length >= best || round->length > (kind == kProof ? kMaxWhole : kMaxPath - 2))
    return false;
  // Enough subtrees that the threads share a round evenly and the last to finish it is
  // not long alone; few where a round is small, as each costs a claim and the walk down
  // its first moves. One thread needs no split.
  const int above = !split_ ? 0 : kind == kProof ? r - 2 : r - 8;
  // The improvement has a round for each side already.
  const int most = kind == kProof ? kMaxPrefix : kMaxPrefix - 1;
  round->prefixLength = std::clamp(above, 0, std::min(most, round->length));
  for (size_t s = 0; s < (kind == kProof ? 1 : sides_.size()); ++s) {
    const Subtree all{&sides_[s], round->length, round->prefixLength, {}};
    // A listing that the stop cut short is not the round: above all, a round of the
    // proof with no starts would be taken as shown to have no solution.
    if (!(kind == kProof ? proof.ListStarts(all, uint8_t(s), round->starts)
                         : improvement.ListStarts(all, uint8_t(s), round->starts)))
      return false;
  }
  const bool empty = round->starts.empty();
  sequences_[kind].rounds[size_t(r)] = std::move(round);
  // Nothing got through the bounds: the round is done already.
  if (kind == kProof && empty) Complete(r);
  return true;
}

void Rounds::Done(const Claim& claim, uint64_t nodes) {
  if (claim.kind != kProof) return;
  Round& round = *sequences_[kProof].rounds[size_t(claim.round)];
  round.nodes.fetch_add(nodes);
  if (round.done.fetch_add(1) + 1 != round.starts.size()) return;
  std::lock_guard lock(mutex_);
  Complete(claim.round);
}

// Under mutex_.
void Rounds::Complete(int r) {
  proofComplete_[size_t(r)] = true;
  int proven = proven_.load();
  while (proven - first_ < kRounds && proofComplete_[size_t(proven - first_)]) ++proven;
  proven_.store(proven);
}

double Rounds::ProofCostUntil(int length) const {
  // A whole search's nodes grow by about the moves that a node has, round by round.
  constexpr double kGrowth = 13;
  std::lock_guard lock(mutex_);
  const auto& rounds = sequences_[kProof].rounds;
  auto nodes = [&](int r) { return rounds[size_t(r)] ? double(rounds[size_t(r)]->nodes) : 0; };
  int last = -1, before = -1;
  for (int r = 0; r < kRounds; ++r)
    if (proofComplete_[size_t(r)] && nodes(r) > 0) before = last, last = r;
  double growth = kGrowth;
  if (before >= 0) growth = std::pow(nodes(last) / nodes(before), 1.0 / (last - before));
  growth = std::clamp(growth, 2.0, 2 * kGrowth);
  double cost = 0;
  for (int r = proven_.load() - first_; r < kRounds && first_ + r < length; ++r)
    if (!proofComplete_[size_t(r)])
      cost += std::max(0.0, (last >= 0 ? nodes(last) : 1) * std::pow(growth, r - last) - nodes(r));
  return cost;
}

}  // namespace solver
