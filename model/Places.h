// Where things are on the cube: the grid place of each cubie record and the six face slots
// of a record, with the way each points and its name. Plain facts with no dependency, the
// one home of each for the game and for the programs that read its files.
#pragma once

#include <array>

namespace grid {

struct Vec {
  int x = 0, y = 0, z = 0;
  constexpr bool operator==(const Vec&) const = default;
  constexpr Vec operator+(Vec o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec operator*(int k) const { return {x * k, y * k, z * k}; }
};

// Records are numbered 1..27 without 14, the hidden centre; this is also their order in a
// position file.
inline constexpr int kRecords = 26;
inline constexpr std::array<int, kRecords> kRecordNumbers = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};

// Record n (1..27) sits at x = -1, 0, +1 along a row, rows from y = +1 down,
// layers from z = +1 back.
constexpr Vec PlaceOf(int n) { return {(n - 1) % 3 - 1, 1 - (n - 1) / 3 % 3, 1 - (n - 1) / 9}; }
constexpr int RecordAt(Vec p) { return 1 + (p.x + 1) + 3 * (1 - p.y) + 9 * (1 - p.z); }

// A record has 12 slots: 0..5 hold the faces +Z, +X, -Z, -X, +Y, -Y, and slot k + 6 the
// highlight twin of slot k.
inline constexpr int kFaceSlots = 6;
inline constexpr int kSlots = 12;
inline constexpr Vec kFaceDir[kFaceSlots] = {{0, 0, 1},  {1, 0, 0}, {0, 0, -1},
                                             {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
inline constexpr const char* kFaceName[kFaceSlots] = {"ZZ", "XX", "-ZZ", "-XX", "YY", "-YY"};

// The slot whose face points along n; -1 for a vector that is none of them.
constexpr int SlotOf(Vec n) {
  for (int k = 0; k < kFaceSlots; ++k)
    if (kFaceDir[k] == n) return k;
  return -1;
}

// A face is exterior when it points the way of the place's non-zero coordinate.
constexpr bool IsExterior(Vec p, int slot) {
  const Vec n = kFaceDir[slot];
  return n.x * p.x + n.y * p.y + n.z * p.z == 1;
}

}  // namespace grid
