// Points and rectangles in view or window coordinates (y grows downwards).
#pragma once

#include "platform/support/SupportDefs.h"

class BPoint {
 public:
  float x = 0;
  float y = 0;

  constexpr BPoint() = default;
  constexpr BPoint(float x, float y) : x(x), y(y) {}

  constexpr BPoint operator+(const BPoint& o) const { return {x + o.x, y + o.y}; }
  constexpr BPoint operator-(const BPoint& o) const { return {x - o.x, y - o.y}; }
  // Compares exactly, with no tolerance for rounding.
  constexpr bool operator==(const BPoint& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const BPoint& o) const { return !(*this == o); }
};

// right and bottom are inclusive: a rectangle (0, 0, 9, 9) covers 10 x 10 pixels.
class BRect {
 public:
  float left = 0;
  float top = 0;
  // The default rectangle is empty: with right at -1 and left at 0, Width() is -1, IntegerWidth()
  // is 0 and IsValid() is false.
  float right = -1;
  float bottom = -1;

  constexpr BRect() = default;
  constexpr BRect(float left, float top, float right, float bottom)
      : left(left), top(top), right(right), bottom(bottom) {}
  constexpr BRect(BPoint leftTop, BPoint rightBottom)
      : left(leftTop.x), top(leftTop.y), right(rightBottom.x), bottom(rightBottom.y) {}

  // The distance between the edges, one less than the pixels covered: 9 for a rectangle from 0 to
  // 9.
  constexpr float Width() const { return right - left; }
  constexpr float Height() const { return bottom - top; }
  // Pixel counts across and down: Width() + 1 and Height() + 1, rounded.
  int32 IntegerWidth() const;
  int32 IntegerHeight() const;
  // Equal edges still count as valid, since such a rectangle covers one pixel.
  constexpr bool IsValid() const { return left <= right && top <= bottom; }

  constexpr BPoint LeftTop() const { return {left, top}; }
  constexpr BPoint RightBottom() const { return {right, bottom}; }
  // All four edges belong to the rectangle: from 0 to 9, a point at 9 is inside and one at 9.5 is
  // not. An invalid rectangle contains no point.
  constexpr bool Contains(BPoint p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }

  // Changes this rectangle and returns it, so that calls can be chained; OffsetByCopy leaves it as
  // it was.
  BRect& OffsetBy(float dx, float dy);
  BRect& OffsetTo(float x, float y);
  constexpr BRect OffsetByCopy(float dx, float dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }

  constexpr bool operator==(const BRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  constexpr bool operator!=(const BRect& o) const { return !(*this == o); }
};
