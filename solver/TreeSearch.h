// One thread's two-phase search of one subtree: phase 1 of exactly so many moves into
// the subgroup <U, D, R2, L2, F2, B2>, each end followed by the shortest phase 2 that
// keeps the whole solution shorter than the best so far. The phase-1 distance along the
// other two axes bounds the whole solution.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/Progress.h"
#include "solver/Side.h"
#include "solver/Tables.h"

namespace solver {

class TreeSearch {
 public:
  // `maxPhase2`: the longest second phase tried. `allAxes`: the other two axes and the
  // corners bound the search too (with moves to spare, watching them costs more than it
  // saves).
  TreeSearch(const Tables& t, Progress& progress, int maxPhase2 = kMaxPath, bool allAxes = true);

  // Offers each solution shorter than the best so far to the progress; ends early when
  // the progress says stop.
  void Run(const Subtree& subtree);
  // The starts of the subtree's paths after `subtree.prefixLength` moves that the bounds
  // let through, for the side numbered `side`; false if the listing was cut short (the
  // progress said stop), when it is not the whole of them.
  bool ListStarts(const Subtree& subtree, uint8_t side, std::vector<Start>& starts);
  // The phase-1 nodes searched so far.
  uint64_t Nodes() const { return nodeCount_; }

 private:
  struct Phase2Entries {
    size_t byCorners, byEdges;
  };
  struct Phase2Node {
    uint16_t corner, edge8;
    uint8_t slicePerm;
    Phase1Coordinate axis[kAxes - 1];
    uint8_t h[kAxes - 1];
  };

  bool Interrupted();
  Phase2Entries EntriesOf(int corner, int edge8, int slicePerm) const;
  int Phase2Bound(Phase2Entries e) const;
  bool Phase1(int depth, int togo);
  bool StartPhase2(int depth1);
  bool Phase2(const Phase2Node& node, int depth, int togo);

  const Tables& t_;
  Progress& progress_;
  const SymmetryMaps& maps_;
  const int maxPhase2_;
  const int axes_;      // how many axes are watched, 1 or all
  const bool watched_;  // the other axes and the corners

  Subtree subtree_;
  std::vector<Start>* listing_ = nullptr;
  uint8_t listingSide_ = 0;
  int listingDepth_ = 0;
  int maxLength_ = 0;  // of the whole solution
  uint64_t nodeCount_ = 0;
  std::array<Node, kMaxPath> nodes_;
  // Where the pieces are after each move of phase 1 (orientations aside), good up to
  // cubesUpTo_.
  std::array<cubelib::CubieCube, kMaxPath> cubes_;
  size_t cubesUpTo_ = 0;
  std::array<uint8_t, kMaxPath> path_{};
  int length_ = 0;
};

}  // namespace solver
