// The records by number and the axes of the turning layers, over the cube's places
// (Places.h, namespace grid), for the model and the drawing.
#pragma once

#include "model/Cube.h"
#include "model/Places.h"

namespace layers {

using grid::Vec;

// Record n by number; the hidden centre (14) has none.
inline constexpr Colour* kRecordOf[28] = {nullptr, cube1,  cube2,  cube3,  cube4,  cube5,  cube6,
                                          cube7,   cube8,  cube9,  cube10, cube11, cube12, cube13,
                                          nullptr, cube15, cube16, cube17, cube18, cube19, cube20,
                                          cube21,  cube22, cube23, cube24, cube25, cube26, cube27};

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

}  // namespace layers
