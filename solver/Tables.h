// The solver's tables: move tables (the coordinate after each of the 18 moves) and
// pruning tables (the fewest moves to solve a pair of coordinates, a lower bound for
// the whole phase). Made at build time by tablegen and linked into the program.
#pragma once

#include <cstddef>
#include <cstdint>

#include "solver/Coordinates.h"
#include "solver/Symmetry.h"

namespace solver {

// Flip and slice together, and their classes under the 16 symmetries of the U-D axis.
constexpr int kFlipSlices = kFlips * kSlices;
constexpr int kFlipSliceClasses = 64430;
constexpr size_t kPhase1Entries = size_t(kFlipSliceClasses) * kTwists;

// The tables one after the other, in this order, in one block of bytes.
struct Tables {
  char magic[8];  // "TLTWOPH3"
  uint16_t twistMove[kTwists][kMoves];
  uint16_t flipMove[kFlips][kMoves];
  uint16_t sliceSortedMove[kSliceSorted][kMoves];
  uint16_t cornerMove[kCornerPerms][kMoves];
  uint16_t edge8Move[kEdge8Perms][kMoves];  // phase-2 moves only
  // The twist of a cube under each symmetry; the class of each flip and slice, with a
  // symmetry that takes it to the class's representative (one look-up for both).
  uint16_t twistConj[kTwists][kSymmetries];
  uint32_t flipSliceClass[kFlipSlices];  // class * 16 + symmetry
  // Phase 1: the exact number of moves into the subgroup for every class and twist, mod
  // 3, 2 bits an entry (a child differs from its parent by at most one, so the parent's
  // distance and the child's residue give the child's distance).
  uint8_t phase1[(kPhase1Entries + 3) / 4];
  // Phase 2, with its 10 moves: distances up to 14, two to a byte (low half first), so
  // that more of them stay in the cache.
  uint8_t cornerSlicePerm[kCornerPerms * kSlicePerms / 2];
  uint8_t edge8SlicePerm[kEdge8Perms * kSlicePerms / 2];
};

constexpr char kMagic[8] = {'T', 'L', 'T', 'W', 'O', 'P', 'H', '3'};

inline int Nibble(const uint8_t* table, size_t i) { return (table[i / 2] >> (4 * (i % 2))) & 15; }

// The linked-in tables; ends the program with a message if they are not sound.
const Tables& LinkedTables();

}  // namespace solver
