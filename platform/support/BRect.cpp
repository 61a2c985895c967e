/*
 * Computes rounded pixel counts and moves rectangles in place; OffsetTo turns its target into a
 * distance and leaves the move to OffsetBy.
 */
#include "platform/support/BRect.h"

#include <cmath>

int32 BRect::IntegerWidth() const { return static_cast<int32>(std::lround(right - left)) + 1; }
int32 BRect::IntegerHeight() const { return static_cast<int32>(std::lround(bottom - top)) + 1; }

BRect& BRect::OffsetBy(float dx, float dy) {
  left += dx;
  right += dx;
  top += dy;
  bottom += dy;
  return *this;
}

BRect& BRect::OffsetTo(float x, float y) { return OffsetBy(x - left, y - top); }
