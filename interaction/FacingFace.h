// Which face points at the viewer for the two view angles.
#pragma once

#include "platform/support/BString.h"

// "ZZ", "-ZZ", "XX", "-XX", "YY", "-YY", or "" when no face is within 20 degrees of the
// viewer (or an angle is not a number). Reads nothing but its arguments.
BString FacingFace(float tiltX, float spinY);
