#include <array>

#include "model/Cube.h"
#include "model/Grid.h"

namespace {

using grid::Vec;

enum Axis { kZ, kX, kY };

// The quarter turn R about the positive axis: -90 degrees when clockwise, +90 otherwise.
constexpr Vec Rotate(Axis axis, bool clockwise, Vec v) {
  switch (axis) {
    case kZ: return clockwise ? Vec{v.y, -v.x, v.z} : Vec{-v.y, v.x, v.z};
    case kX: return clockwise ? Vec{v.x, v.z, -v.y} : Vec{v.x, -v.z, v.y};
    case kY: return clockwise ? Vec{-v.z, v.y, v.x} : Vec{v.z, v.y, -v.x};
  }
  return v;
}

constexpr int Along(Axis axis, Vec v) { return axis == kZ ? v.z : axis == kX ? v.x : v.y; }

struct Sticker {
  unsigned char record;
  unsigned char slot;  // a face slot; its twin is slot + 6
};

// Four stickers of which each goes where the next one was: [i + 1] receives [i].
using Cycle = std::array<Sticker, 4>;
// 4 corners x 3 faces + 4 edges x 2 faces = 20 stickers, in five cycles.
using Turn = std::array<Cycle, 5>;

constexpr Turn MakeTurn(Axis axis, bool positiveLayer, bool clockwise) {
  Turn turn{};
  bool seen[28][6] = {};
  int cycles = 0;
  for (int n = 1; n <= 27; ++n) {
    Vec p = grid::PlaceOf(n);
    if (Along(axis, p) != (positiveLayer ? 1 : -1)) continue;
    // The layer's centre turns in place: its one sticker stays.
    if (p.x * p.x + p.y * p.y + p.z * p.z == 1) continue;
    for (int s = 0; s < 6; ++s) {
      if (seen[n][s] || !grid::IsExterior(p, s)) continue;
      Vec place = p;
      Vec face = grid::kFaceDir[s];
      for (Sticker& sticker : turn[cycles]) {
        int record = grid::RecordAt(place);
        int slot = grid::SlotOf(face);
        seen[record][slot] = true;
        sticker = {static_cast<unsigned char>(record), static_cast<unsigned char>(slot)};
        place = Rotate(axis, clockwise, place);
        face = Rotate(axis, clockwise, face);
      }
      ++cycles;
    }
  }
  return turn;
}

// Index: axis * 4 + (negative layer ? 2 : 0) + (counterclockwise ? 1 : 0).
constexpr std::array<Turn, 12> MakeTurns() {
  std::array<Turn, 12> turns{};
  for (int a = 0; a < 3; ++a)
    for (int i = 0; i < 4; ++i)
      turns[a * 4 + i] = MakeTurn(static_cast<Axis>(a), i < 2, i % 2 == 0);
  return turns;
}

constexpr std::array<Turn, 12> kTurns = MakeTurns();

// Every cycle closes after four quarter turns and holds 4 distinct stickers.
constexpr bool WellFormed() {
  for (const Turn& turn : kTurns)
    for (const Cycle& cycle : turn)
      for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
          if (cycle[i].record == cycle[j].record || cycle[i].record == 0) return false;
  return true;
}
static_assert(WellFormed());

}  // namespace

void TurnCube(const BString& axis, bool direction, bool where) {
  int a = axis == "ZZ" ? kZ : axis == "XX" ? kX : kY;
  const Turn& turn = kTurns[a * 4 + (direction ? 0 : 2) + (where ? 0 : 1)];
  for (const Cycle& cycle : turn) {
    for (int half = 0; half <= 6; half += 6) {
      Colour& s0 = CubeRecord(cycle[0].record)[cycle[0].slot + half];
      Colour& s1 = CubeRecord(cycle[1].record)[cycle[1].slot + half];
      Colour& s2 = CubeRecord(cycle[2].record)[cycle[2].slot + half];
      Colour& s3 = CubeRecord(cycle[3].record)[cycle[3].slot + half];
      Colour last = s3;
      s3 = s2;
      s2 = s1;
      s1 = s0;
      s0 = last;
    }
  }
}
