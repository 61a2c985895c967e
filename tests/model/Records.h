// Helpers for the model tests: the grid as the tests see it, whole-state snapshots,
// and records filled with one distinct tag per slot so every move can be traced.
#pragma once

#include <array>
#include <string>

#include "model/Cube.h"

namespace model_test {

// The 26 record numbers; 14 is the hidden centre.
constexpr std::array<int, 26> kNumbers = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                          15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};

// Face slots.
enum Face { PZ = 0, PX = 1, MZ = 2, MX = 3, PY = 4, MY = 5 };

struct Vec {
  int x, y, z;
  bool operator==(const Vec&) const = default;
};

inline Vec Place(int n) {
  static const int kCoord[3] = {-1, 0, 1};
  int i = n - 1;
  return {kCoord[i % 3], -kCoord[(i / 3) % 3], -kCoord[i / 9]};
}

inline int Number(Vec p) {
  for (int n : kNumbers)
    if (Place(n) == p) return n;
  return 0;
}

inline Vec Normal(int slot) {
  static const Vec kNormals[6] = {{0, 0, 1},  {1, 0, 0}, {0, 0, -1},
                                  {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  return kNormals[slot];
}

inline int SlotOf(Vec n) {
  for (int k = 0; k < 6; ++k)
    if (Normal(k) == n) return k;
  return -1;
}

inline bool Exterior(int n, int slot) {
  Vec p = Place(n), d = Normal(slot);
  return p.x * d.x + p.y * d.y + p.z * d.z == 1;
}

// All 312 slots, indexed by record number (0 and 14 unused).
using State = std::array<std::array<Colour, kSlots>, 28>;

inline State Snapshot() {
  State s{};
  for (int n : kNumbers)
    for (int k = 0; k < kSlots; ++k) s[n][k] = CubeRecord(n)[k];
  return s;
}

inline void Restore(const State& s) {
  for (int n : kNumbers)
    for (int k = 0; k < kSlots; ++k) CubeRecord(n)[k] = s[n][k];
}

// A slot of a record.
struct SlotRef {
  int record = 0;
  int slot = 0;
  bool operator==(const SlotRef&) const = default;
};

inline std::string Describe(SlotRef r) {
  if (r.record == 0) return "an unknown reference";
  return "cube" + std::to_string(r.record) + "[" + std::to_string(r.slot) + "]";
}

// For each slot, the slot whose contents it should hold. Starts as "every slot keeps its own".
struct Origins {
  std::array<std::array<SlotRef, kSlots>, 28> from{};
  Origins() {
    for (int n : kNumbers)
      for (int k = 0; k < kSlots; ++k) from[n][k] = {n, k};
  }
  // Face slot and its twin move together.
  void Move(SlotRef giver, SlotRef receiver) {
    from[receiver.record][receiver.slot] = giver;
    from[receiver.record][receiver.slot + 6] = {giver.record, giver.slot + 6};
  }
};

// Every slot refers to its own tag. Turns only move references, so a tag shows where a
// reference came from. The tags are never read as colours.
class Tags {
 public:
  void Fill() {
    for (int n : kNumbers)
      for (int k = 0; k < kSlots; ++k) CubeRecord(n)[k] = tag_[n][k];
  }
  SlotRef OriginOf(Colour c) const {
    for (int n : kNumbers)
      for (int k = 0; k < kSlots; ++k)
        if (c == tag_[n][k]) return {n, k};
    return {};
  }

 private:
  float tag_[28][kSlots][3] = {};
};

}  // namespace model_test
