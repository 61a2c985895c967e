// The game's state as the tests see it, and the rules that it keeps whatever the user
// does: for the end-to-end tests, the storm and the fuzzer (no GoogleTest here).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "model/Cube.h"
#include "model/Palette.h"
#include "tests/model/Records.h"

namespace e2e {

// All 26 records, slot by slot (index = cubie number; 0 and 14 stay empty).
using Records = std::array<std::array<Colour, kSlots>, 28>;

inline Records TakeRecords() {
  Records r{};
  for (int n = 1; n <= 27; ++n) {
    if (n == 14) continue;
    for (int k = 0; k < kSlots; ++k) r[n][k] = CubeRecord(n)[k];
  }
  return r;
}

inline void PutRecords(const Records& r) {
  for (int n = 1; n <= 27; ++n) {
    if (n == 14) continue;
    for (int k = 0; k < kSlots; ++k) CubeRecord(n)[k] = r[n][k];
  }
}

inline const char* ColourName(Colour c) {
  const std::pair<Colour, const char*> names[] = {
      {RED, "RED"},       {REDS, "REDS"},       {GREEN, "GREEN"},   {GREENS, "GREENS"},
      {BLUE, "BLUE"},     {BLUES, "BLUES"},     {YELLOW, "YELLOW"}, {YELLOWS, "YELLOWS"},
      {PURPLE, "PURPLE"}, {PURPLES, "PURPLES"}, {CYAN, "CYAN"},     {CYANS, "CYANS"},
      {BLACK, "BLACK"}};
  for (const auto& [colour, name] : names)
    if (colour == c) return name;
  return c == nullptr ? "null" : "not a palette colour";
}

inline Records SolvedRecords() {
  Records kept = TakeRecords();
  InitCube(true);
  Records solved = TakeRecords();
  PutRecords(kept);
  return solved;
}

// What the model makes of `before` after one quarter turn.
inline Records Turned(const Records& before, const char* axis, bool direction, bool where) {
  Records kept = TakeRecords();
  PutRecords(before);
  TurnCube(axis, direction, where);
  Records after = TakeRecords();
  PutRecords(kept);
  return after;
}

inline bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What loading a file must do, from its bytes alone. A refused file changes nothing; an
// accepted one sets both angles and every slot whose byte is a colour code (1..13).
struct ExpectedLoad {
  bool accepted = false;
  float tilt = 0.0f, spin = 0.0f;
  Records records{};
};

// The colour of each code of the file, 1 to 13.
inline const Colour kColourOfCode[14] = {nullptr, RED,     REDS,   GREEN,   GREENS, BLUE,  BLUES,
                                         YELLOW,  YELLOWS, PURPLE, PURPLES, CYAN,   CYANS, BLACK};

// The 312 code bytes of the records, as a file holds them.
inline std::array<uint8_t, 312> CodesOf(const Records& r) {
  std::array<uint8_t, 312> codes{};
  size_t i = 0;
  for (int n : model_test::kNumbers)
    for (int k = 0; k < kSlots; ++k, ++i)
      for (uint8_t code = 1; code <= 13; ++code)
        if (r[n][k] == kColourOfCode[code]) codes[i] = code;
  return codes;
}

inline ExpectedLoad ExpectLoad(const uint8_t* bytes, size_t size, const Records& before) {
  ExpectedLoad expected;
  expected.records = before;
  if (size < 325 || std::memcmp(bytes, "QX-TL", 5) != 0) return expected;
  std::memcpy(&expected.tilt, bytes + 5, 4);
  std::memcpy(&expected.spin, bytes + 9, 4);
  if (!std::isfinite(expected.tilt) || !std::isfinite(expected.spin)) return expected;
  expected.accepted = true;
  const uint8_t* code = bytes + 13;
  for (int n : model_test::kNumbers)
    for (int k = 0; k < kSlots; ++k, ++code)
      if (*code >= 1 && *code <= 13) expected.records[n][k] = kColourOfCode[*code];
  return expected;
}

// A sound cube, as every turn keeps it: each base colour on nine outer faces, every inner
// face black, and each highlight twin beside its base colour. "" or what is wrong.
inline std::string SoundProblem(const Records& r) {
  const std::pair<Colour, Colour> kTwins[] = {{RED, REDS},       {GREEN, GREENS},   {BLUE, BLUES},
                                              {YELLOW, YELLOWS}, {PURPLE, PURPLES}, {CYAN, CYANS},
                                              {BLACK, BLACK}};
  int outer[6] = {};
  for (int n : model_test::kNumbers) {
    for (int k = 0; k < 6; ++k) {
      const std::string where = "cube" + std::to_string(n) + " slot " + std::to_string(k);
      int base = -1;
      for (int c = 0; c < 7; ++c)
        if (r[n][k] == kTwins[c].first) base = c;
      if (base < 0) return where + " holds " + ColourName(r[n][k]) + ", no base colour";
      if (r[n][k + 6] != kTwins[base].second)
        return where + ": " + ColourName(r[n][k]) + " beside " + ColourName(r[n][k + 6]);
      const bool exterior = model_test::Exterior(n, k);
      if (exterior == (base == 6))
        return where + (exterior ? " is black outside" : " is coloured inside");
      if (exterior) ++outer[base];
    }
  }
  for (int c = 0; c < 6; ++c)
    if (outer[c] != 9)
      return std::string(ColourName(kTwins[c].first)) + " on " + std::to_string(outer[c]) +
             " outer faces";
  return "";
}

}  // namespace e2e
