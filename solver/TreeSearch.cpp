#include "solver/TreeSearch.h"

#include <algorithm>

#include "solver/Coordinates.h"
#include "solver/CornerBound.h"
#include "solver/Symmetry.h"

namespace solver {

namespace {

// The search tells the progress that it goes on once in so many nodes of phase 1, where
// nearly all the time goes; and it reads the bounds that other threads' solutions set
// more often.
constexpr uint64_t kNodesPerLook = 1 << 12;
constexpr uint64_t kNodesPerBound = 32;

}  // namespace

TreeSearch::TreeSearch(const Tables& t, Progress& progress, int maxPhase2, bool allAxes)
    : t_(t),
      progress_(progress),
      maps_(Maps()),
      maxPhase2_(maxPhase2),
      axes_(allAxes ? kAxes : 1),
      watched_(allAxes) {}

void TreeSearch::Run(const Subtree& subtree) {
  subtree_ = subtree;
  maxLength_ = kMaxPath - 1;
  if (Interrupted()) return;
  const Node& root = subtree.side->root;
  if (subtree.depth < root.h[0] || *std::max_element(root.h, root.h + axes_) > maxLength_ ||
      (watched_ && root.cornerH > maxLength_))
    return;
  nodes_[0] = root;
  cubes_[0] = subtree.side->cube;
  cubesUpTo_ = 0;
  Phase1(0, subtree.depth);
}

bool TreeSearch::ListStarts(const Subtree& subtree, uint8_t side, std::vector<Start>& starts) {
  listing_ = &starts;
  listingSide_ = side;
  listingDepth_ = subtree.prefixLength;
  Subtree all = subtree;
  all.prefixLength = 0;
  Run(all);
  listing_ = nullptr;
  return !progress_.Stopped();
}

// The shared bounds only ever tighten.
bool TreeSearch::Interrupted() {
  if (progress_.Stopped()) return true;
  maxLength_ = std::min(maxLength_, progress_.Best() - 1);
  return subtree_.depth > maxLength_;
}

// Where a phase-2 cube's two distances are: each table holds one kind of pieces by its
// class, the other kind's U places and the middle edges' order as that class's member
// sees them.
TreeSearch::Phase2Entries TreeSearch::EntriesOf(int corner, int edge8, int slicePerm) const {
  constexpr size_t kPerClass = size_t(kUpPlaces) * kSlicePerms;
  const int cs = t_.cornerPermClass[corner], es = t_.edge8PermClass[edge8];
  const int c = cs % kSymmetries, e = es % kSymmetries;
  return {size_t(cs / kSymmetries) * kPerClass +
              t_.edgeUpConj[t_.edgeUpPlaces[edge8]][c] * kSlicePerms +
              t_.slicePermConj[slicePerm][c],
          size_t(es / kSymmetries) * kPerClass +
              t_.cornerUpConj[t_.cornerUpPlaces[corner]][e] * kSlicePerms +
              t_.slicePermConj[slicePerm][e]};
}

int TreeSearch::Phase2Bound(Phase2Entries e) const {
  return std::max(Nibble(t_.phase2ByCorners, e.byCorners), Nibble(t_.phase2ByEdges, e.byEdges));
}

// Depth-first to exactly `togo` more moves; true once the search is to end. The search
// waits on memory: each step fetches what all the children will look up before it
// reads any of it.
bool TreeSearch::Phase1(int depth, int togo) {
  if (++nodeCount_ % kNodesPerLook == 0) progress_.Look();
  if (nodeCount_ % kNodesPerBound == 0 && Interrupted()) return true;
  if (listing_ && depth == listingDepth_) {
    Start& start = listing_->emplace_back(Start{listingSide_, {}});
    std::copy(path_.begin(), path_.begin() + depth, start.prefix.begin());
    return false;
  }
  Node& node = nodes_[depth];
  const int last = depth > 0 ? path_[depth - 1] : -1;
  // Where the symmetries of a cube were used to skip moves, the two orders of a pair of
  // opposite faces are not the same search any more: both are tried.
  const bool eitherOrder = depth > 0 && nodes_[depth - 1].symmetries != kIdentityOnly;
  Child children[kMoves];
  int count = 0;
  for (int m = 0; m < kMoves && togo > 0; ++m) {
    if (depth < subtree_.prefixLength && m != subtree_.prefix[depth]) continue;
    if (!Follows(last, m, eitherOrder)) continue;
    // Inside the subgroup already: only a move that leaves it can make a new phase 1,
    // and a phase 1 never ends with a move of phase 2 (the shorter one covers it).
    if (InPhase2(m) && (node.h[0] == 0 || togo == 1)) continue;
    if (node.symmetries != kIdentityOnly && !LeastOfItsKind(maps_, node.symmetries, m)) continue;
    MoveFirstAxis(t_, maps_, node, m, children[count++]);
  }
  if (togo == 0) return StartPhase2(depth) && Interrupted();
  // The children that can still reach the subgroup in time, with their other axes'
  // entries and their corners' fetched ahead.
  int passing = 0;
  for (int i = 0; i < count; ++i) {
    Child& c = children[i];
    c.h[0] = FirstDistance(t_, node, c);
    if (c.h[0] >= togo) continue;
    if (watched_) MoveOthers(t_, maps_, node, c);
    children[passing++] = c;
  }
  // After the child's move the whole solution has maxLength_ - depth - 1 moves left:
  // the other axes' distances and the corners' must fit in them. Most children fail
  // here, before any of their own children are looked at.
  int fitting = 0;
  for (int i = 0; i < passing; ++i) {
    Child& c = children[i];
    if (watched_ && !OthersWithin(t_, node, c, maxLength_ - depth - 1)) continue;
    PrefetchRows(t_, c, watched_);
    children[fitting++] = c;
  }
  for (int i = 0; i < fitting; ++i) {
    const Child& c = children[i];
    // A solution found meanwhile may have lowered the bound.
    if (watched_ && !Within(c, maxLength_ - depth - 1)) continue;
    Into(maps_, node, c, nodes_[depth + 1]);
    path_[depth] = uint8_t(c.move);
    cubesUpTo_ = std::min(cubesUpTo_, size_t(depth));
    if (Phase1(depth + 1, togo - 1)) return true;
  }
  return false;
}

// Phase 1 has ended in the subgroup: true if a phase 2 makes a solution shorter than the
// bound, which is then offered.
bool TreeSearch::StartPhase2(int depth1) {
  const Node& node = nodes_[depth1];
  const int most = std::min(maxLength_ - depth1, maxPhase2_);
  // The pieces' places only now, from the deepest place on the path that still holds
  // them: phase 1 needs none of it, and most of its ends fail here.
  for (size_t k = cubesUpTo_; k < size_t(depth1); ++k) {
    const cubelib::CubieCube& move = cubelib::MoveCube(cubelib::MoveOf(path_[k]));
    for (int i = 0; i < cubelib::kCorners; ++i) cubes_[k + 1].cp[i] = cubes_[k].cp[move.cp[i]];
    for (int i = 0; i < cubelib::kEdges; ++i) cubes_[k + 1].ep[i] = cubes_[k].ep[move.ep[i]];
  }
  cubesUpTo_ = size_t(depth1);
  const cubelib::CubieCube& cube = cubes_[depth1];
  Phase2Node start{uint16_t(CornerPerm(cube)),
                   0,
                   uint8_t(SliceSorted(cube)),
                   {node.axis[1], node.axis[2]},
                   {node.h[1], node.h[2]}};
  start.edge8 = uint16_t(Edge8Perm(cube));
  // Most second phases fail: one search to the limit finds out at the cost of the last
  // step of a deepening search. Once one is found, the shortest is looked for.
  int bound = Phase2Bound(EntriesOf(start.corner, start.edge8, start.slicePerm));
  for (int a = 0; a < axes_ - 1; ++a) bound = std::max(bound, int(start.h[a]));
  if (bound > most || !Phase2(start, depth1, most)) return false;
  const auto found = path_;
  const int foundLength = length_;
  bool shorter = false;
  for (int depth2 = bound; depth1 + depth2 < foundLength && !shorter; ++depth2)
    shorter = Phase2(start, depth1, depth2);
  if (!shorter) {
    path_ = found;  // the searches that failed wrote over it
    length_ = foundLength;
  }
  progress_.Offer(ForTheCube(*subtree_.side, path_.data(), length_));
  return true;
}

// Depth-first within `togo` more moves; ends as soon as the cube is solved.
bool TreeSearch::Phase2(const Phase2Node& node, int depth, int togo) {
  if (node.corner == 0 && node.edge8 == 0 && node.slicePerm == 0) {
    length_ = depth;
    return true;
  }
  const int last = depth > 0 ? path_[depth - 1] : -1;
  // The first move may take either place beside the last move of phase 1 on the
  // opposite face: only that order splits the solution into the two phases.
  const bool eitherOrder = depth == subtree_.depth;
  struct Child {
    int move, bound;
    Phase2Node node;
    Phase2Entries phase2;
    size_t entry[kAxes - 1];
  } children[kPhase2MoveCount];
  int count = 0;
  for (int m : kPhase2Moves) {
    if (!Follows(last, m, eitherOrder)) continue;
    Child& c = children[count++];
    c.move = m;
    c.node.corner = t_.cornerMove[node.corner][m];
    c.node.edge8 = t_.edge8Move[node.edge8][m];
    c.node.slicePerm = uint8_t(t_.sliceSortedMove[node.slicePerm][m]);
    c.phase2 = EntriesOf(c.node.corner, c.node.edge8, c.node.slicePerm);
    Prefetch(&t_.phase2ByCorners[c.phase2.byCorners / 2]);
    Prefetch(&t_.phase2ByEdges[c.phase2.byEdges / 2]);
    for (int a = 0; a < axes_ - 1; ++a) {
      c.node.axis[a] = Moved(t_, maps_, node.axis[a], maps_.axisMove[a + 1][m]);
      c.entry[a] = Phase1Entry(t_, c.node.axis[a]);
      Prefetch(&t_.phase1[c.entry[a] / 4]);
    }
  }
  // The most promising children first, so that the first solution found is short.
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    Child c = children[i];
    c.bound = Phase2Bound(c.phase2);
    for (int a = 0; a < axes_ - 1; ++a) {
      c.node.h[a] = uint8_t(NextDistance(node.h[a], Residue(t_, c.entry[a])));
      c.bound = std::max(c.bound, int(c.node.h[a]));
    }
    if (c.bound >= togo) continue;
    int j = kept++;
    for (; j > 0 && c.bound < children[j - 1].bound; --j) children[j] = children[j - 1];
    children[j] = c;
  }
  for (int i = 0; i < kept; ++i) {
    path_[depth] = uint8_t(children[i].move);
    if (Phase2(children[i].node, depth + 1, togo - 1)) return true;
  }
  return false;
}

}  // namespace solver
