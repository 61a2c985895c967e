// Every path of exactly so many moves from a side of the cube, whichever group it
// passes through: a search that finds none proves that no solution is that short. The
// phase-1 distance along each of the three axes bounds the moves left, and so does the
// distance of the corners alone.
//
// Nearly all the time goes in waiting for the phase-1 table, far larger than the caches,
// one look-up per child. Nodes are taken a batch at a time, and each stage fetches what
// all of the batch's children need before it reads any of it, so that many look-ups are
// in flight at once.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/Coordinates.h"
#include "solver/Progress.h"
#include "solver/Side.h"
#include "solver/Tables.h"

namespace solver {

// No whole search is longer: every cube has a solution of 20 moves. A search of 20 moves
// proves nothing, then, but it finds such a solution for the few cubes that need it
// sooner than the two-phase improvement does.
constexpr int kMaxWhole = kGodsNumber;

class WholeSearch {
 public:
  WholeSearch(const Tables& t, Progress& progress);

  // Offers the first solution of the subtree's length that it finds; ends early when
  // the progress says stop, or once a solution as short is known.
  void Run(const Subtree& subtree);
  // The starts of the subtree's paths after `subtree.prefixLength` moves that the bounds
  // let through, for the side numbered `side`; false if the listing was cut short (the
  // progress said stop), when it is not the whole of them.
  bool ListStarts(const Subtree& subtree, uint8_t side, std::vector<Start>& starts);
  // The nodes expanded so far.
  uint64_t Nodes() const { return nodeCount_; }

 private:
  // A node that waits to be expanded.
  struct Item {
    Node node;
    uint8_t depth;
    bool afterSymmetric;  // the node before it has symmetries
    std::array<uint8_t, kMaxWhole> path;
  };

  bool Interrupted() const;
  // The side's root, and whether the bounds let it through.
  bool Root(const Subtree& subtree, Item& root);
  bool Allowed(const Item& item, int move) const;
  // The child after `move`, if the bounds let it through.
  bool Through(const Item& item, int move, Item& child) const;
  // The item that a child that passed is.
  void Push(const Item& item, const Child& c, Item& child) const;
  void Expand(const Subtree& subtree, Item root, std::vector<Start>* starts, uint8_t side);
  bool Solved(const Item& item) const;

  const Tables& t_;
  Progress& progress_;
  const SymmetryMaps& maps_;
  const Side* side_ = nullptr;
  int length_ = 0;
  uint64_t nodeCount_ = 0;
  std::vector<Item> stack_;
};

}  // namespace solver
