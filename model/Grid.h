// Grid places of the records, the directions and names of their face slots, and the turn
// axes: the one home of each, for the model and the drawing.
#pragma once

#include "model/Cube.h"

namespace grid {

// Record n by number; the hidden centre (14) has none.
inline constexpr Colour* kRecordOf[28] = {nullptr, cube1,  cube2,  cube3,  cube4,  cube5,  cube6,
                                          cube7,   cube8,  cube9,  cube10, cube11, cube12, cube13,
                                          nullptr, cube15, cube16, cube17, cube18, cube19, cube20,
                                          cube21,  cube22, cube23, cube24, cube25, cube26, cube27};

struct Vec {
  int x, y, z;
  constexpr bool operator==(const Vec&) const = default;
};

// Record n (1..27) sits at x = -1, 0, +1 along a row, rows from y = +1 down,
// layers from z = +1 back.
constexpr Vec PlaceOf(int n) { return {(n - 1) % 3 - 1, 1 - (n - 1) / 3 % 3, 1 - (n - 1) / 9}; }

constexpr int RecordAt(Vec p) { return 1 + (p.x + 1) + 3 * (1 - p.y) + 9 * (1 - p.z); }

// Face slots 0..5: +Z, +X, -Z, -X, +Y, -Y, by the way they point and by their names.
constexpr Vec kFaceDir[6] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
inline constexpr const char* kFaceName[6] = {"ZZ", "XX", "-ZZ", "-XX", "YY", "-YY"};

constexpr int SlotOf(Vec n) {
  for (int k = 0; k < 6; ++k)
    if (kFaceDir[k] == n) return k;
  return -1;
}

// A face is exterior when it points the way of the place's non-zero coordinate.
constexpr bool IsExterior(Vec p, int slot) {
  Vec n = kFaceDir[slot];
  return (n.x != 0 && n.x == p.x) || (n.y != 0 && n.y == p.y) || (n.z != 0 && n.z == p.z);
}

// The axis of a turn.
enum class Axis { kX, kY, kZ };

// An axis by its name: "ZZ" is Z, "XX" is X, every other name (the empty one too) is Y.
inline Axis AxisNamed(const BString& name) {
  return name == "ZZ" ? Axis::kZ : name == "XX" ? Axis::kX : Axis::kY;
}

// The coordinate of v along the axis.
constexpr int Along(Axis axis, Vec v) {
  return axis == Axis::kX ? v.x : axis == Axis::kY ? v.y : v.z;
}

// The unit vector of the axis' positive end.
constexpr Vec UnitOf(Axis axis) {
  return {axis == Axis::kX ? 1 : 0, axis == Axis::kY ? 1 : 0, axis == Axis::kZ ? 1 : 0};
}

}  // namespace grid
