#include "interaction/FacingFace.h"

BString FacingFace(float tiltX, float spinY) {
  // Every comparison is false for NaN, so a NaN angle falls through to "".
  const bool level = tiltX >= -20.0f && tiltX <= 20.0f;
  if (level && spinY >= -20.0f && spinY <= 20.0f) return "ZZ";
  if (level && (spinY >= 160.0f || spinY <= -160.0f)) return "-ZZ";
  if (level && spinY >= -110.0f && spinY <= -70.0f) return "XX";
  if (level && spinY >= 70.0f && spinY <= 110.0f) return "-XX";
  if (tiltX >= 70.0f && tiltX <= 110.0f) return "YY";
  if (tiltX >= -110.0f && tiltX <= -70.0f) return "-YY";
  return "";
}
