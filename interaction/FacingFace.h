// Which face points at the viewer for the two view angles.
#pragma once

#include <limits>

#include "platform/support/BString.h"

// The views that highlight a face: closed ranges of the two angles, in degrees. A face is
// highlighted within 20 degrees of facing the viewer; the back face on both ends of the
// spin's range, and the top and bottom at any spin.
struct FacingWindow {
  const char* face;
  float tiltLow, tiltHigh;
  float spinLow, spinHigh;
  bool anySpin;

  // Every comparison is false for NaN, so a NaN angle is in no window (but a NaN spin
  // at a tilt that shows the top or the bottom).
  constexpr bool Holds(float tiltX, float spinY) const {
    return HoldsTilt(tiltX) && HoldsSpin(spinY);
  }
  // Each angle on its own: a window holds the views that both of its ranges hold.
  constexpr bool HoldsTilt(float tiltX) const { return tiltX >= tiltLow && tiltX <= tiltHigh; }
  constexpr bool HoldsSpin(float spinY) const {
    return anySpin || (spinY >= spinLow && spinY <= spinHigh);
  }
};

inline constexpr float kNoEnd = std::numeric_limits<float>::infinity();
inline constexpr FacingWindow kFacingWindows[] = {
    {"ZZ", -20.0f, 20.0f, -20.0f, 20.0f, false},
    {"-ZZ", -20.0f, 20.0f, 160.0f, kNoEnd, false},
    {"-ZZ", -20.0f, 20.0f, -kNoEnd, -160.0f, false},
    {"XX", -20.0f, 20.0f, -110.0f, -70.0f, false},
    {"-XX", -20.0f, 20.0f, 70.0f, 110.0f, false},
    {"YY", 70.0f, 110.0f, 0, 0, true},
    {"-YY", -110.0f, -70.0f, 0, 0, true},
};

// The first window that holds the angles, or none: the rule itself, for callers that
// look at many views and want no string.
const FacingWindow* WindowFacing(float tiltX, float spinY);

// "ZZ", "-ZZ", "XX", "-XX", "YY", "-YY", or "" when no face is within 20 degrees of the
// viewer (or an angle is not a number). Reads nothing but its arguments.
BString FacingFace(float tiltX, float spinY);
