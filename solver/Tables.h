// The solver's tables: move tables (the coordinate after each of the 18 moves) and
// pruning tables (the fewest moves to solve a pair of coordinates, a lower bound for
// the whole phase). Made at build time by tablegen and linked into the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "solver/Coordinates.h"
#include "solver/Symmetry.h"

namespace solver {

// Flip and slice together, and their classes under the 16 symmetries of the U-D axis.
constexpr int kFlipSlices = kFlips * kSlices;
constexpr int kFlipSliceClasses = 64430;
constexpr size_t kPhase1Entries = size_t(kFlipSliceClasses) * kTwists;
// The corner permutations fall into as many classes as the permutations of the U and D
// edges do, under the same symmetries.
constexpr int kPermClasses = 2768;
constexpr size_t kPhase2Entries = size_t(kPermClasses) * kUpPlaces * kSlicePerms;
constexpr size_t kCornerEntries = size_t(kPermClasses) * kTwists;

// Where each move takes a flip-slice class: the class it goes to with a symmetry that
// takes it to the class's member (class * 16 + symmetry, under 2^20), three bytes a
// move, so that a class's moves are one cache line.
struct alignas(64) FlipSliceMoves {
  uint8_t bytes[64];
  uint32_t operator[](int move) const {
    uint32_t v;
    std::memcpy(&v, bytes + 3 * move, sizeof v);
    return v & 0xFFFFFF;
  }
  void Set(int move, uint32_t to) {
    for (int i = 0; i < 3; ++i) bytes[3 * move + i] = uint8_t(to >> (8 * i));
  }
};

// The tables one after the other, in this order, in one block of bytes.
struct Tables {
  char magic[8];  // "TLTWOPH7"
  uint16_t twistMove[kTwists][kMoves];
  uint16_t sliceSortedMove[kSliceSorted][kMoves];
  uint16_t cornerMove[kCornerPerms][kMoves];
  uint16_t edge8Move[kEdge8Perms][kMoves];  // phase-2 moves only
  // The twist of a cube under each symmetry.
  uint16_t twistConj[kTwists][kSymmetries];
  // Flip and slice by class: each class's smallest member (in increasing order, so that
  // a class is found by binary search), and where each move of that member goes. A
  // search moves from class to class, one cache line for all the moves of a node.
  uint32_t flipSliceRep[kFlipSliceClasses];
  FlipSliceMoves flipSliceMove[kFlipSliceClasses];
  // Phase 1: the exact number of moves into the subgroup for every class and twist, mod
  // 3, 2 bits an entry (a child differs from its parent by at most one, so the parent's
  // distance and the child's residue give the child's distance).
  uint8_t phase1[(kPhase1Entries + 3) / 4];
  // Phase 2 by classes too: the class of the corner permutation (class * 16 +
  // symmetry, as above) and of the U and D edges' permutation; where the U layer's
  // pieces are; and what the symmetries do to those places and to the middle edges'
  // order.
  uint16_t cornerPermClass[kCornerPerms];
  uint16_t edge8PermClass[kEdge8Perms];
  uint8_t cornerUpPlaces[kCornerPerms];
  uint8_t edgeUpPlaces[kEdge8Perms];
  uint8_t cornerUpConj[kUpPlaces][kSymmetries];
  uint8_t edgeUpConj[kUpPlaces][kSymmetries];
  uint8_t slicePermConj[kSlicePerms][kSymmetries];
  // Phase 2, with its 10 moves, two distances to a byte (low half first): over the
  // corner class, where the U edges are and the middle edges' order; and over the edge
  // class, where the U corners are and the middle edges' order. Each holds a
  // permutation whole and a trace of the other.
  uint8_t phase2ByCorners[kPhase2Entries / 2];
  uint8_t phase2ByEdges[kPhase2Entries / 2];
  // The corners alone: the fewest moves that solve them, for every class of their
  // permutation and twist as the class's member has it, mod 3 as in phase1. A bound for
  // the whole solution that phase 1 knows nothing of.
  uint8_t corners[(kCornerEntries + 3) / 4];
};

constexpr char kMagic[8] = {'T', 'L', 'T', 'W', 'O', 'P', 'H', '7'};

// The tables are far larger than the caches: searches ask for what they will read ahead.
inline void Prefetch(const void* p) { __builtin_prefetch(p); }

inline int Nibble(const uint8_t* table, size_t i) { return (table[i / 2] >> (4 * (i % 2))) & 15; }

// The linked-in tables; ends the program with a message if they are not sound.
const Tables& LinkedTables();

}  // namespace solver
