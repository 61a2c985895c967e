/*
 * Returns the face of the first window holding both angles.
 */
#include "interaction/FacingFace.h"

BString FacingFace(float tiltX, float spinY) {
  for (const FacingWindow& window : kFacingWindows)
    if (window.Holds(tiltX, spinY)) return window.face;
  return "";
}
