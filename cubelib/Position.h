// A position as the game saves it (the layout: model/PositionFormat.h). Reading follows
// the game's own rules of refusal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cubelib/Geometry.h"
#include "model/PositionFormat.h"
#include "model/ViewAngles.h"

namespace cubelib {

using position_file::Code;
using enum position_file::Code;
using position_file::IsCode;
constexpr bool IsBase(int c) { return IsCode(c) && c != kBlack && c % 2 == 1; }
// The twin that slot k + 6 holds beside a slot k holding c (black is its own twin).
constexpr uint8_t TwinOf(uint8_t c) { return c == kBlack ? uint8_t(kBlack) : uint8_t(c + 1); }
// The palette name of a code ("RED", "REDS", ...), "code N" for others.
std::string CodeName(int code);
// The base colour of each face in the solved cube.
constexpr uint8_t kFaceCode[kFaces] = {kYellow, kGreen, kRed, kPurple, kCyan, kBlue};

using Record = std::array<uint8_t, kSlots>;

struct Position {
  float tilt = view::kStartTilt;     // the game's angleX
  float spin = view::kStartSpin;     // the game's angleY
  std::array<Record, 28> records{};  // by cubie number; 0 and 14 unused

  Record& operator[](int number) { return records[number]; }
  const Record& operator[](int number) const { return records[number]; }
  bool operator==(const Position&) const = default;
};

// The solved cube at the start view, as the game holds it at start-up.
Position SolvedPosition();

// The 325 bytes that the game saves for the position.
std::array<uint8_t, position_file::kSize> Encode(const Position& position);

enum class Refusal { kNone, kShort, kSignature, kAngle };

struct Reading {
  Refusal refusal = Refusal::kNone;
  std::string why;    // the reason of a refusal, for people
  Position position;  // what the game shows after loading it
  // Slots whose byte is outside 1..13: the game leaves them as they were.
  std::vector<std::pair<int, int>> keptSlots;  // (cubie number, slot)
  size_t extraBytes = 0;                       // bytes after offset 324, never read
};

// Reads a file as the game loads it over `before`: refused when shorter than 325 bytes,
// without the exact signature or with an angle that is not finite; a code outside
// 1..13 leaves its slot as it was in `before`. `size` is the file's whole size.
Reading Read(std::span<const uint8_t> bytes, size_t size, const Position& before);
Reading Read(std::span<const uint8_t> bytes, const Position& before);

}  // namespace cubelib
