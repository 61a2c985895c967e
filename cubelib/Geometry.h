// Where things are on the cube: grid places of the 26 records, the six face slots and
// their directions, the six faces with their colours, and quarter turns of vectors.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace cubelib {

struct Vec {
  int x = 0, y = 0, z = 0;
  constexpr bool operator==(const Vec&) const = default;
  constexpr Vec operator+(Vec o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec operator*(int k) const { return {x * k, y * k, z * k}; }
};

constexpr int Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec Cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A quarter turn of v about the unit axis n, clockwise as seen from the tip of n
// (-90 degrees, right-hand rule).
constexpr Vec QuarterTurn(Vec v, Vec n) { return n * Dot(n, v) + Cross(v, n); }

// Records are numbered 1..27 without 14 (the hidden centre); number n sits at
// x = -1, 0, +1 along a row, rows from y = +1 down, layers from z = +1 back.
constexpr int kRecords = 26;
constexpr int kNumberOf[kRecords] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                     15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
constexpr Vec PlaceOfNumber(int n) {
  const int i = n - 1;
  return {i % 3 - 1, 1 - i / 3 % 3, 1 - i / 9};
}
constexpr int NumberAt(Vec p) { return 1 + (p.x + 1) + 3 * (1 - p.y) + 9 * (1 - p.z); }

// Slots 0..5 hold the faces +Z, +X, -Z, -X, +Y, -Y; slot k + 6 the highlight twin of k.
constexpr int kFaceSlots = 6;
constexpr int kSlots = 12;
constexpr Vec kSlotDirection[kFaceSlots] = {{0, 0, 1},  {1, 0, 0}, {0, 0, -1},
                                            {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
constexpr int SlotFacing(Vec n) {
  for (int k = 0; k < kFaceSlots; ++k)
    if (kSlotDirection[k] == n) return k;
  return -1;
}
// Whether face slot k of the record at p points out of the cube.
constexpr bool Outside(Vec p, int k) {
  const Vec n = kSlotDirection[k];
  return Dot(n, p) == 1;
}

// The faces in the usual order of the notation. In the game's frame U is +Y, R +X,
// F +Z, D -Y, L -X, B -Z.
enum Face : uint8_t { U, R, F, D, L, B };
constexpr int kFaces = 6;

struct FaceInfo {
  char letter;
  Vec normal;
  std::string_view gameName;  // the game's name for the face
  std::string_view colour;    // its colour in the solved cube
};
constexpr FaceInfo kFaceInfo[kFaces] = {
    {'U', {0, 1, 0}, "YY", "yellow"}, {'R', {1, 0, 0}, "XX", "green"},
    {'F', {0, 0, 1}, "ZZ", "red"},    {'D', {0, -1, 0}, "-YY", "purple"},
    {'L', {-1, 0, 0}, "-XX", "cyan"}, {'B', {0, 0, -1}, "-ZZ", "blue"},
};
// The face whose outward normal is n (U for a vector that is none).
constexpr Face FaceAlong(Vec n) {
  for (int f = 0; f < kFaces; ++f)
    if (kFaceInfo[f].normal == n) return Face(f);
  return U;
}
constexpr int SlotOfFace(Face f) { return SlotFacing(kFaceInfo[f].normal); }
constexpr Face FaceOfSlot(int k) {
  for (int f = 0; f < kFaces; ++f)
    if (SlotOfFace(Face(f)) == k) return Face(f);
  return U;
}

}  // namespace cubelib
