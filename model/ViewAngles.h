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

}  // namespace view
