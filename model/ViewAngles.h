// The view's angles: where they start, how far the keys and the scroll bars take them and
// how far one key press moves them, in degrees. The one home of each for the game and for
// the programs that play it.
#pragma once

namespace view {

inline constexpr float kStartTilt = 20.0f;   // angleX
inline constexpr float kStartSpin = -20.0f;  // angleY
inline constexpr float kTiltLimit = 120.0f;  // angleX stays within -120..120
inline constexpr float kSpinLimit = 180.0f;  // angleY within -180..180
inline constexpr float kKeyStep = 5.0f;

// One arrow key's move of an angle by `step` (kKeyStep, or its negative): no further than
// `limit` on the side it moves toward. An angle beyond the limit on the other side (a
// loaded file's) moves back by the step.
constexpr float Pressed(float angle, float step, float limit) {
  angle += step;
  if (step < 0 && angle < -limit) angle = -limit;
  if (step > 0 && angle > limit) angle = limit;
  return angle;
}

}  // namespace view
