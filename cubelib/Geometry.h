// The six faces in the notation's order with their colours, and quarter turns of vectors,
// over the game's places and slots (model/Places.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/Places.h"

namespace cubelib {

using grid::IsExterior;
using grid::kFaceDir;
using grid::kFaceSlots;
using grid::kRecordNumbers;
using grid::kRecords;
using grid::kSlots;
using grid::PlaceOf;
using grid::RecordAt;
using grid::SlotOf;
using grid::Vec;

constexpr int Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec Cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A quarter turn of v about the unit axis n, clockwise as seen from the tip of n
// (-90 degrees, right-hand rule).
constexpr Vec QuarterTurn(Vec v, Vec n) { return n * Dot(n, v) + Cross(v, n); }

// The faces in the usual order of the notation. In the game's frame U is +Y, R +X,
// F +Z, D -Y, L -X, B -Z.
enum Face : uint8_t { U, R, F, D, L, B };
constexpr int kFaces = 6;

struct FaceInfo {
  char letter;
  Vec normal;
  std::string_view colour;  // its colour in the solved cube
};
constexpr FaceInfo kFaceInfo[kFaces] = {
    {'U', {0, 1, 0}, "yellow"},  {'R', {1, 0, 0}, "green"}, {'F', {0, 0, 1}, "red"},
    {'D', {0, -1, 0}, "purple"}, {'L', {-1, 0, 0}, "cyan"}, {'B', {0, 0, -1}, "blue"},
};
// The face whose outward normal is n (U for a vector that is none).
constexpr Face FaceAlong(Vec n) {
  for (int f = 0; f < kFaces; ++f)
    if (kFaceInfo[f].normal == n) return Face(f);
  return U;
}
constexpr int SlotOfFace(Face f) { return SlotOf(kFaceInfo[f].normal); }
// The game's name for the face ("ZZ", "-YY", ...).
constexpr std::string_view GameName(Face f) { return grid::kFaceName[SlotOfFace(f)]; }
constexpr Face FaceOfSlot(int k) {
  for (int f = 0; f < kFaces; ++f)
    if (SlotOfFace(Face(f)) == k) return Face(f);
  return U;
}

}  // namespace cubelib
