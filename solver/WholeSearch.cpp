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

void Prefetch(const void* p) { __builtin_prefetch(p); }

void PrefetchRow(const Tables& t, const Phase1Coordinate& c) {
  Prefetch(&t.flipSliceMove[c.flipSliceClass]);
}

}  // namespace

WholeSearch::WholeSearch(const Tables& t, Progress& progress)
    : t_(t), progress_(progress), maps_(Maps()) {}

bool WholeSearch::Interrupted() const { return progress_.Stopped() || progress_.Best() <= length_; }

bool WholeSearch::Allowed(const Item& item, int move) const {
  const int last = item.depth > 0 ? item.path[item.depth - 1] : -1;
  // Where the symmetries of a cube were used to skip moves, the two orders of a pair of
  // opposite faces are not the same search any more: both are tried.
  return Follows(last, move, item.afterSymmetric) &&
         (item.symmetries == kIdentityOnly || LeastOfItsKind(maps_, item.symmetries, move));
}

bool WholeSearch::Child(const Item& item, int move, Item& child) const {
  const int togo = length_ - item.depth;
  if (togo <= 0) return false;
  for (int a = 0; a < kAxes; ++a) {
    child.axis[a] = Moved(t_, maps_, item.axis[a], maps_.axisMove[a][move]);
    const int h = NextDistance(item.h[a], Residue(t_, Phase1Entry(t_, child.axis[a])));
    if (h > togo - 1) return false;
    child.h[a] = uint8_t(h);
  }
  child.corner = t_.cornerMove[item.corner][move];
  const int cornerH = NextDistance(
      item.cornerH, CornerResidue(t_, CornerEntry(t_, child.corner, child.axis[0].twist)));
  if (cornerH > togo - 1) return false;
  child.cornerH = uint8_t(cornerH);
  child.depth = uint8_t(item.depth + 1);
  child.afterSymmetric = item.symmetries != kIdentityOnly;
  child.symmetries =
      item.symmetries == kIdentityOnly ? kIdentityOnly : Keeping(maps_, item.symmetries, move);
  child.path = item.path;
  child.path[item.depth] = uint8_t(move);
  return true;
}

bool WholeSearch::Root(const Subtree& subtree, Item& root) {
  side_ = subtree.side;
  length_ = subtree.depth;
  if (Interrupted()) return false;
  root = Item{};
  std::copy(side_->root.axis, side_->root.axis + kAxes, root.axis);
  std::copy(side_->root.h, side_->root.h + kAxes, root.h);
  root.corner = side_->root.corner;
  root.cornerH = side_->root.cornerH;
  root.symmetries = side_->root.symmetries;
  return std::max(*std::max_element(root.h, root.h + kAxes), root.cornerH) <= length_;
}

void WholeSearch::Run(const Subtree& subtree) {
  Item item;
  if (!Root(subtree, item)) return;
  for (int k = 0; k < subtree.prefixLength; ++k) {
    Item next;
    if (!Allowed(item, subtree.prefix[size_t(k)]) || !Child(item, subtree.prefix[size_t(k)], next))
      return;
    item = next;
  }
  Expand(subtree, item, nullptr, 0);
}

void WholeSearch::ListStarts(const Subtree& subtree, uint8_t side, std::vector<Start>& starts) {
  Item root;
  if (Root(subtree, root)) Expand(subtree, root, &starts, side);
}

bool WholeSearch::Solved(const Item& item) const {
  for (int a = 0; a < kAxes; ++a)
    if (item.h[a] != 0) return false;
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
    int move;
    Phase1Coordinate axis[kAxes];
    size_t entry[kAxes];
    uint8_t h[kAxes];
    uint16_t corner;
    size_t cornerEntry;
  };
  Item batch[kBatch];
  Candidate candidates[kBatch * kMoves];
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
        c.move = m;
        c.axis[0] = Moved(t_, maps_, item.axis[0], m);
        c.entry[0] = Phase1Entry(t_, c.axis[0]);
        Prefetch(&t_.phase1[c.entry[0] / 4]);
      }
    }
    // The children that pass the first axis, with the other two and the corners fetched.
    int passing = 0;
    for (int i = 0; i < count; ++i) {
      Candidate& c = candidates[i];
      const Item& item = batch[c.parent];
      const int h = NextDistance(item.h[0], Residue(t_, c.entry[0]));
      if (h >= length_ - item.depth) continue;
      c.h[0] = uint8_t(h);
      for (int a = 1; a < kAxes; ++a) {
        c.axis[a] = Moved(t_, maps_, item.axis[a], maps_.axisMove[a][c.move]);
        c.entry[a] = Phase1Entry(t_, c.axis[a]);
        Prefetch(&t_.phase1[c.entry[a] / 4]);
      }
      c.corner = t_.cornerMove[item.corner][c.move];
      c.cornerEntry = CornerEntry(t_, c.corner, c.axis[0].twist);
      Prefetch(&t_.corners[c.cornerEntry / 4]);
      candidates[passing++] = c;
    }
    // Those that pass the other two and the corners wait on the stack, their rows of
    // moves fetched.
    for (int i = 0; i < passing; ++i) {
      Candidate& c = candidates[i];
      const Item& item = batch[c.parent];
      const int togo = length_ - item.depth;
      bool fits = true;
      for (int a = 1; a < kAxes; ++a) {
        c.h[a] = uint8_t(NextDistance(item.h[a], Residue(t_, c.entry[a])));
        fits &= c.h[a] < togo;
      }
      const int cornerH = NextDistance(item.cornerH, CornerResidue(t_, c.cornerEntry));
      if (!fits || cornerH >= togo) continue;
      Item& child = stack_.emplace_back();
      child.corner = c.corner;
      child.cornerH = uint8_t(cornerH);
      std::copy(c.axis, c.axis + kAxes, child.axis);
      std::copy(c.h, c.h + kAxes, child.h);
      child.depth = uint8_t(item.depth + 1);
      child.afterSymmetric = item.symmetries != kIdentityOnly;
      child.symmetries = item.symmetries == kIdentityOnly ? kIdentityOnly
                                                          : Keeping(maps_, item.symmetries, c.move);
      child.path = item.path;
      child.path[item.depth] = uint8_t(c.move);
      for (int a = 0; a < kAxes; ++a) PrefetchRow(t_, c.axis[a]);
      Prefetch(&t_.cornerMove[c.corner]);
    }
  }
}

}  // namespace solver
