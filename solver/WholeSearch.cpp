#include "solver/WholeSearch.h"

#include <algorithm>

#include "solver/Coordinates.h"
#include "solver/CornerBound.h"
#include "solver/Symmetry.h"

namespace solver {

namespace {

// Nodes expanded together: their children's look-ups, some hundred, are in flight at
// once.
constexpr int kBatch = 8;

// The search tells the progress that it goes on once in so many nodes.
constexpr uint64_t kNodesPerLook = 1 << 12;

}  // namespace

WholeSearch::WholeSearch(const Tables& t, Progress& progress)
    : t_(t), progress_(progress), maps_(Maps()) {}

// A known solution of length_ moves is enough to stop, as this search could only equal it: at
// length 18 a best of 18 ends it, a best of 19 does not.
bool WholeSearch::Interrupted() const { return progress_.Stopped() || progress_.Best() <= length_; }

bool WholeSearch::Allowed(const Item& item, int move) const {
  const int last = item.depth > 0 ? item.path[item.depth - 1] : -1;
  // Where the symmetries of a cube were used to skip moves, the two orders of a pair of
  // opposite faces are not the same search any more: both are tried.
  const uint16_t symmetries = item.node.symmetries;
  return Follows(last, move, item.afterSymmetric) &&
         (symmetries == kIdentityOnly || LeastOfItsKind(maps_, symmetries, move));
}

bool WholeSearch::Through(const Item& item, int move, Item& child) const {
  const int left = length_ - item.depth - 1;
  if (left < 0) return false;
  Child c;
  MoveFirstAxis(t_, maps_, item.node, move, c);
  c.h[0] = FirstDistance(t_, item.node, c);
  if (c.h[0] > left) return false;
  MoveOthers(t_, maps_, item.node, c);
  if (!OthersWithin(t_, item.node, c, left)) return false;
  Push(item, c, child);
  return true;
}

[[gnu::always_inline]] inline void WholeSearch::Push(const Item& item, const Child& c,
                                                     Item& child) const {
  Into(maps_, item.node, c, child.node);
  child.depth = uint8_t(item.depth + 1);
  child.afterSymmetric = item.node.symmetries != kIdentityOnly;
  child.path = item.path;
  child.path[item.depth] = uint8_t(c.move);
}

bool WholeSearch::Root(const Subtree& subtree, Item& root) {
  side_ = subtree.side;
  length_ = subtree.depth;
  if (Interrupted()) return false;
  root = Item{};
  root.node = side_->root;
  const Node& r = root.node;
  return std::max(*std::max_element(r.h, r.h + kAxes), r.cornerH) <= length_;
}

void WholeSearch::Run(const Subtree& subtree) {
  Item item;
  if (!Root(subtree, item)) return;
  for (int k = 0; k < subtree.prefixLength; ++k) {
    Item next;
    if (!Allowed(item, subtree.prefix[size_t(k)]) ||
        !Through(item, subtree.prefix[size_t(k)], next))
      return;
    item = next;
  }
  Expand(subtree, item, nullptr, 0);
}

bool WholeSearch::ListStarts(const Subtree& subtree, uint8_t side, std::vector<Start>& starts) {
  Item root;
  if (Root(subtree, root)) Expand(subtree, root, &starts, side);
  return !progress_.Stopped();
}

bool WholeSearch::Solved(const Item& item) const {
  for (int a = 0; a < kAxes; ++a)
    if (item.node.h[a] != 0) return false;
  cubelib::Moves moves;
  for (int i = 0; i < item.depth; ++i) moves.push_back(cubelib::MoveOf(item.path[size_t(i)]));
  return cubelib::Apply(side_->cube, moves).Solved();
}

// Depth first, a batch of nodes at a time from the top of the stack.
void WholeSearch::Expand(const Subtree& subtree, Item root, std::vector<Start>* starts,
                         uint8_t side) {
  const int listingDepth = starts ? subtree.prefixLength : -1;
  struct Candidate {
    int parent;
    Child child;
  };
  Item batch[kBatch];
  Candidate candidates[kBatch * kMoves];
  uint8_t passed[kBatch * kMoves];
  stack_.clear();
  stack_.push_back(root);
  while (!stack_.empty()) {
    if (Interrupted()) return;
    int n = 0;
    for (; n < kBatch && !stack_.empty(); ++n) {
      batch[n] = stack_.back();
      stack_.pop_back();
    }
    // Every child's distance along the first axis.
    int count = 0;
    for (int i = 0; i < n; ++i) {
      const Item& item = batch[i];
      if (item.depth == listingDepth) {
        Start& start = starts->emplace_back(Start{side, {}});
        std::copy(item.path.begin(), item.path.begin() + item.depth, start.prefix.begin());
        continue;
      }
      if (item.depth == length_) {
        if (Solved(item)) {
          progress_.Offer(ForTheCube(*side_, item.path.data(), length_));
          return;
        }
        continue;
      }
      if (++nodeCount_ % kNodesPerLook == 0) progress_.Look();
      for (int m = 0; m < kMoves; ++m) {
        if (!Allowed(item, m)) continue;
        Candidate& c = candidates[count++];
        c.parent = i;
        MoveFirstAxis(t_, maps_, item.node, m, c.child);
      }
    }
    // The children that pass the first axis, with the other two and the corners fetched.
    int passing = 0;
    for (int i = 0; i < count; ++i) {
      Candidate& c = candidates[i];
      const Item& item = batch[c.parent];
      const int h = FirstDistance(t_, item.node, c.child);
      if (h >= length_ - item.depth) continue;
      c.child.h[0] = h;
      MoveOthers(t_, maps_, item.node, c.child);
      passed[passing++] = uint8_t(i);
    }
    // Those that pass the other two and the corners wait on the stack, their rows of
    // moves fetched.
    for (int i = 0; i < passing; ++i) {
      Candidate& c = candidates[passed[i]];
      const Item& item = batch[c.parent];
      if (!OthersWithin(t_, item.node, c.child, length_ - item.depth - 1)) continue;
      Push(item, c.child, stack_.emplace_back());
      PrefetchRows(t_, c.child, true);
      Prefetch(&t_.cornerMove[c.child.corner]);
    }
  }
}

}  // namespace solver
