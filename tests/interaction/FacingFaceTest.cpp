// The facing-face rule on its own: windows of 20 degrees, inclusive bounds, NaN.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "interaction/FacingFace.h"

namespace {

// One expected answer: angles in degrees, and the face name they give, where an empty string means
// no face is within its window.
struct Case {
  float tilt, spin;
  const char* face;
};

TEST(FacingFace, WindowsAndTheirBounds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Tilt is what separates the rows with equal spin: spin -90 gives "XX" at tilt 0, nothing at -50
  // and "-YY" at -90. The YY faces take whatever spin comes, even NaN, while a NaN tilt matches no
  // face. Angles are not wrapped: spin -300 still gives "-ZZ", though it is the same direction as
  // 60, and tilt 200 gives none.
  const Case cases[] = {
      {20, -20, "ZZ"},
      {0, 0, "ZZ"},
      {-20, 20, "ZZ"},
      {20.5f, 0, ""},
      {0, 20.5f, ""},
      {0, -20.5f, ""},
      {0, 160, "-ZZ"},
      {0, -160, "-ZZ"},
      {0, 180, "-ZZ"},
      {-20, -180, "-ZZ"},
      {0, 159.5f, ""},
      {0, -159.5f, ""},
      {0, -90, "XX"},
      {20, -70, "XX"},
      {-20, -110, "XX"},
      {0, -69.5f, ""},
      {0, -110.5f, ""},
      {0, 90, "-XX"},
      {0, 70, "-XX"},
      {0, 110, "-XX"},
      {0, 69.5f, ""},
      {90, 45, "YY"},
      {70, 180, "YY"},
      {110, -180, "YY"},
      {69.5f, 0, ""},
      {110.5f, 0, ""},
      {-70, 0, "-YY"},
      {-110, 135, "-YY"},
      {-90, -90, "-YY"},
      {120, 0, ""},
      {-120, 0, ""},
      {50, 0, ""},
      {-50, -90, ""},
      {20.5f, -90, ""},
      {nan, 0, ""},
      {0, nan, ""},
      {90, nan, "YY"},
      {nan, nan, ""},
      // Out of the bars' ranges, as a loaded file may leave them: the same windows.
      {0, 200, "-ZZ"},
      {0, -300, "-ZZ"},
      {200, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tilt " << c.tilt << ", spin " << c.spin);
    EXPECT_EQ(FacingFace(c.tilt, c.spin), c.face) << FacingFace(c.tilt, c.spin).String();
  }
}

// Just inside and just outside every bound, in single precision.
TEST(FacingFace, NextFloatPastEachBoundLeavesTheWindow) {
  // Each row puts one angle on a bound and leaves the other at 0; just one of the two steps is
  // nonzero.
  const struct {
    float tilt, spin;
    float dTilt, dSpin;  // the direction that leaves the window
    const char* face;
  } bounds[] = {
      {20, 0, 1, 0, "ZZ"},    {-20, 0, -1, 0, "ZZ"},   {0, 20, 0, 1, "ZZ"},  {0, -20, 0, -1, "ZZ"},
      {0, 160, 0, -1, "-ZZ"}, {0, -160, 0, 1, "-ZZ"},  {0, -70, 0, 1, "XX"}, {0, -110, 0, -1, "XX"},
      {0, 70, 0, -1, "-XX"},  {0, 110, 0, 1, "-XX"},   {70, 0, -1, 0, "YY"}, {110, 0, 1, 0, "YY"},
      {-70, 0, 1, 0, "-YY"},  {-110, 0, -1, 0, "-YY"},
  };
  for (const auto& b : bounds) {
    SCOPED_TRACE(testing::Message() << "bound (" << b.tilt << ", " << b.spin << ")");
    // The bound itself must match first, so that the empty result below comes from the single step
    // alone.
    EXPECT_EQ(FacingFace(b.tilt, b.spin), b.face);
    // Only the sign of the step counts: from 20 towards 21 gives about 20.000002, the very next
    // float.
    const float tilt = b.dTilt == 0 ? b.tilt : std::nextafter(b.tilt, b.tilt + b.dTilt);
    const float spin = b.dSpin == 0 ? b.spin : std::nextafter(b.spin, b.spin + b.dSpin);
    EXPECT_EQ(FacingFace(tilt, spin), "");
  }
}

}  // namespace
