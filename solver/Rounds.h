// The subtrees of one solve, in the order that its threads take them: two sequences of
// rounds, each round one search split by its first moves.
// - Proof: whole searches of the cube itself, of length first, first + 1, ...; once
//   every subtree of the rounds below d is done, no solution is shorter than d.
// - Improvement: two-phase searches from every side, phase 1 of length 0, 1, 2, ...
// A round is split when the first thread reaches it: that thread lists the first moves
// that the bounds let through; then each subtree takes one atomic step to claim.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "solver/Side.h"
#include "solver/TreeSearch.h"
#include "solver/WholeSearch.h"

namespace solver {

class Rounds {
 public:
  enum Kind { kProof, kImprovement };
  struct Claim {
    Subtree subtree;
    Kind kind;
    int round;
  };

  // No solution is shorter than `first` moves (the sides' phase-1 distances say so).
  // Rounds are split for `threads`.
  Rounds(const std::vector<Side>& sides, int first, int threads);

  // The next subtree of the kind, or none if the kind has nothing left that could find
  // a solution shorter than `best`. A round is split with the caller's search of its
  // kind.
  std::optional<Claim> Next(Kind kind, int best, TreeSearch& improvement, WholeSearch& proof);
  // A claimed subtree has been searched to its end, in so many nodes.
  void Done(const Claim& claim, uint64_t nodes);
  // The nodes that the proof is expected to search yet before it has shown that no
  // solution is shorter than `length`: each round as many times the one before as the
  // last two done took, from what the rounds under way have searched.
  double ProofCostUntil(int length) const;
  // No solution is shorter than this.
  int Proven() const { return proven_.load(); }
  // The length of the round that the kind's subtrees come from now.
  int Length(Kind kind) const;

 private:
  static constexpr int kRounds = kMaxPath;
  struct Round {
    int length = 0;  // of the whole path for a proof, of phase 1 for an improvement
    int prefixLength = 0;
    std::vector<Start> starts;
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::atomic<uint64_t> nodes{0};  // of the subtrees done
  };
  struct Sequence {
    std::array<std::unique_ptr<Round>, kRounds> rounds;
    std::atomic<int> current{-1};
    std::atomic<bool> exhausted{false};
  };

  // Lists round r's subtrees; false if it could find nothing shorter than `best`, or the
  // search stopped meanwhile.
  bool Open(Kind kind, int r, int best, TreeSearch& improvement, WholeSearch& proof);
  void Complete(int r);

  const std::vector<Side>& sides_;
  const int first_;
  const bool split_;
  std::array<Sequence, 2> sequences_;
  mutable std::mutex mutex_;
  std::array<bool, kRounds> proofComplete_{};
  std::atomic<int> proven_;
};

}  // namespace solver
