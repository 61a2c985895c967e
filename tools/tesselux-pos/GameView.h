// The game's view of a loaded file: its two angles, the face it highlights, and how a
// player moves it: the arrow keys, and clicks at the far end of a scroll bar's trough.
#pragma once

#include <optional>

#include "cubelib/Geometry.h"
#include "cubelib/Position.h"
#include "model/ViewAngles.h"

namespace postool {

struct View {
  float tilt = view::kStartTilt;
  float spin = view::kStartSpin;
  bool operator==(const View&) const = default;
  auto operator<=>(const View&) const = default;
};

// The angles once the game has loaded the file: as saved, even beyond the scroll bars'
// ranges (the bars keep the value they are given and store it back into the angles).
View ViewAfterLoad(const cubelib::Position& position);

// The face the game highlights at a view (its own rule), if any.
std::optional<cubelib::Face> Highlighted(View view);

// The arrow keys' directions: the spin down and up, the tilt down and up. The scroll
// bars' thumbs move the same way: the spin's bar is beneath the drawing, its minimum on
// the left; the tilt's beside it, its minimum at the top.
enum class Direction : uint8_t { kLeft, kRight, kUp, kDown };
Direction Opposite(Direction direction);
bool MovesSpin(Direction direction);

// An arrow key (5 degrees), or a click in a bar's trough at its far end in that
// direction, where the thumb moves a page (10 degrees) toward the pointer until it gets
// there.
enum class Control : uint8_t { kKey, kBar };

// The view after one press or click, as the game moves it.
View Press(View from, Direction direction, Control control);

}  // namespace postool
