// The game's view of a loaded file: its two angles, the face it highlights, and the
// arrow presses that bring another face into the highlight.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cubelib/Geometry.h"
#include "cubelib/Position.h"
#include "model/ViewAngles.h"

namespace postool {

struct View {
  float tilt = view::kStartTilt;
  float spin = view::kStartSpin;
  bool operator==(const View&) const = default;
};

// The angles after the game loads the file: its scroll bars hold them within their limits
// (view::kTiltLimit, view::kSpinLimit), and they store the value they hold back into the
// angles.
View ViewAfterLoad(const cubelib::Position& position);

// The face the game highlights at a view (its own rule), if any.
std::optional<cubelib::Face> Highlighted(View view);

enum class Key { kLeft, kRight, kUp, kDown };
const char* KeyName(Key key);

struct Presses {
  std::vector<std::pair<Key, int>> runs;  // each key with how often, in order
  View after;
  int Count() const;
};
// The fewest arrow presses from `from` after which the game highlights `face`.
Presses PressesToHighlight(View from, cubelib::Face face);
// "Left x10, Down x14", or "none".
std::string Describe(const Presses& presses);

}  // namespace postool
