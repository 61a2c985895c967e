/*
 * Looks the two view angles up in kFacingWindows; FacingFace turns a null result into an empty
 * name.
 */
#include "interaction/FacingFace.h"

const FacingWindow* WindowFacing(float tiltX, float spinY) {
  for (const FacingWindow& window : kFacingWindows)
    if (window.Holds(tiltX, spinY)) return &window;
  return nullptr;
}

BString FacingFace(float tiltX, float spinY) {
  const FacingWindow* window = WindowFacing(tiltX, spinY);
  return window != nullptr ? window->face : "";
}
