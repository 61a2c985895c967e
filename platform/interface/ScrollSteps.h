// How the user steps a scroll bar: the kit's steps, unless a bar sets its own, and where a
// step leaves the value. A target of its own (tl_scroll_steps), header only, so that
// programs without a window that play the game's bars (the position tool) follow the
// rule the kit follows.
#pragma once

namespace scroll_steps {

inline constexpr float kDefaultSmallStep = 1;  // a click on an arrow, a notch of the wheel
inline constexpr float kDefaultBigStep = 10;   // a click in the trough

// Where a user's step of `delta` from `value` leaves a bar of that range: it starts at
// the thumb (the value kept within the range) and stays within the range; toward the
// end the thumb is at, nothing changes.
constexpr float Stepped(float value, float min, float max, float delta) {
  const float from = value < min ? min : value > max ? max : value;
  const float moved = from + delta;
  const float to = moved < min ? min : moved > max ? max : moved;
  return to == from ? value : to;
}

}  // namespace scroll_steps
