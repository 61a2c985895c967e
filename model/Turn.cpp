#include <array>

#include "model/Cube.h"
#include "model/Layers.h"

namespace {

using grid::Vec;
using layers::Axis;

// The quarter turn R about the positive axis: -90 degrees when clockwise, +90 otherwise.
constexpr Vec Rotate(Axis axis, bool clockwise, Vec v) {
  switch (axis) {
    case Axis::kZ: return clockwise ? Vec{v.y, -v.x, v.z} : Vec{-v.y, v.x, v.z};
    case Axis::kX: return clockwise ? Vec{v.x, v.z, -v.y} : Vec{v.x, -v.z, v.y};
    case Axis::kY: return clockwise ? Vec{-v.z, v.y, v.x} : Vec{v.z, v.y, -v.x};
  }
  return v;
}

// A face slot of a record; its twin is 6 slots further.
struct Sticker {
  int record;
  int slot;
};

// Four stickers of which each goes where the next one was: [i + 1] receives [i].
template <typename T>
using Cycle = std::array<T, 4>;
// 4 corners x 3 faces + 4 edges x 2 faces = 20 stickers, in five cycles.
template <typename T>
using Turn = std::array<Cycle<T>, 5>;

// Follows every moving sticker of the layer around under R.
constexpr Turn<Sticker> MakeTurn(Axis axis, bool positiveLayer, bool clockwise) {
  Turn<Sticker> turn{};
  bool seen[28][6] = {};
  int cycles = 0;
  for (int n = 1; n <= 27; ++n) {
    Vec p = grid::PlaceOf(n);
    if (layers::Along(axis, p) != (positiveLayer ? 1 : -1)) continue;
    // The layer's centre turns in place: its one sticker stays.
    if (p.x * p.x + p.y * p.y + p.z * p.z == 1) continue;
    for (int s = 0; s < 6; ++s) {
      if (seen[n][s] || !grid::IsExterior(p, s)) continue;
      Vec place = p;
      Vec face = grid::kFaceDir[s];
      for (Sticker& sticker : turn[cycles]) {
        sticker = {grid::RecordAt(place), grid::SlotOf(face)};
        seen[sticker.record][sticker.slot] = true;
        place = Rotate(axis, clockwise, place);
        face = Rotate(axis, clockwise, face);
      }
      ++cycles;
    }
  }
  return turn;
}

// Index: axis * 4 + (negative layer ? 2 : 0) + (counterclockwise ? 1 : 0).
constexpr std::array<Turn<Sticker>, 12> kStickerTurns = [] {
  std::array<Turn<Sticker>, 12> turns{};
  for (int a = 0; a < 3; ++a)
    for (int i = 0; i < 4; ++i)
      turns[a * 4 + i] = MakeTurn(static_cast<Axis>(a), i < 2, i % 2 == 0);
  return turns;
}();

// Five full cycles per turn, each through four distinct records that exist.
static_assert([] {
  for (const auto& turn : kStickerTurns)
    for (const auto& cycle : turn)
      for (int i = 0; i < 4; ++i) {
        if (cycle[i].record < 1 || cycle[i].record > 27 || cycle[i].record == 14) return false;
        for (int j = i + 1; j < 4; ++j)
          if (cycle[i].record == cycle[j].record) return false;
      }
  return true;
}());

// The same turns as addresses of the face slots, so a turn does no look-ups.
constexpr std::array<Turn<Colour*>, 12> kTurns = [] {
  std::array<Turn<Colour*>, 12> turns{};
  for (int t = 0; t < 12; ++t)
    for (int c = 0; c < 5; ++c)
      for (int i = 0; i < 4; ++i) {
        const Sticker& s = kStickerTurns[t][c][i];
        turns[t][c][i] = layers::kRecordOf[s.record] + s.slot;
      }
  return turns;
}();

}  // namespace

void TurnCube(const BString& axis, bool direction, bool where) {
  const int a = static_cast<int>(layers::AxisNamed(axis));
  const Turn<Colour*>& turn = kTurns[a * 4 + (direction ? 0 : 2) + (where ? 0 : 1)];
  for (const Cycle<Colour*>& cycle : turn) {
    for (int half = 0; half <= 6; half += 6) {
      Colour& s0 = cycle[0][half];
      Colour& s1 = cycle[1][half];
      Colour& s2 = cycle[2][half];
      Colour& s3 = cycle[3][half];
      Colour last = s3;
      s3 = s2;
      s2 = s1;
      s1 = s0;
      s0 = last;
    }
  }
}
