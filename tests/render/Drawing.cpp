/*
 * Draws test frames and works out separately where model points should land in them, so pixels can
 * be checked. Frame hands the shared context to FrameOn, which draws, swaps and reads back the
 * image. Project and Facing share View, whose rotation must match the drawn one.
 */
#include "tests/render/Drawing.h"

#include <cmath>
#include <numbers>

#include "render/Frame.h"

namespace rendertest {

platform::GLContext& Context() {
  static platform::GLContext context(kWidth, kHeight, 0x22);
  // Runs on the first call only, before any caller gets the context.
  static const bool ready = [] {
    context.Lock();
    SetUpGLView();
    context.Unlock();
    return true;
  }();
  (void)ready;
  return context;
}

Image FrameOn(platform::GLContext& context, float tilt, float spin, const BString& axis, bool layer,
              bool sense, float angle) {
  context.Lock();
  DrawFrame(tilt, spin, axis, layer, sense, angle);
  context.SwapBuffers();
  context.Unlock();
  return testsupport::FromGL(context.FrontImage());
}

Image Frame(float tilt, float spin, const BString& axis, bool layer, bool sense, float angle) {
  return FrameOn(Context(), tilt, spin, axis, layer, sense, angle);
}

namespace {

struct Vec {
  double x, y, z;
};

// Rx(tilt) * Ry(spin) * v, angles counterclockwise seen from the positive end of the axis.
Vec View(float tilt, float spin, Vec v) {
  const double s = spin * std::numbers::pi / 180, t = tilt * std::numbers::pi / 180;
  // Spin comes first: at spin 90, (0, 0, 1) becomes (1, 0, 0), which tilt leaves alone.
  const Vec spun{v.x * std::cos(s) + v.z * std::sin(s), v.y,
                 -v.x * std::sin(s) + v.z * std::cos(s)};
  return {spun.x, spun.y * std::cos(t) - spun.z * std::sin(t),
          spun.y * std::sin(t) + spun.z * std::cos(t)};
}

}  // namespace

Pixel Project(float tilt, float spin, double x, double y, double z) {
  const Vec v = View(tilt, spin, {x, y, z});
  const double right = kCentreX + v.x * kPixelsPerUnit;
  const double up = kCentreUp + v.y * kPixelsPerUnit;
  // Image rows count from the top: the origin's 202.5 floors to 202, giving row 386 - 1 - 202 =
  // 183.
  return {static_cast<int>(std::floor(right)), kHeight - 1 - static_cast<int>(std::floor(up))};
}

double Facing(float tilt, float spin, double x, double y, double z) {
  return View(tilt, spin, {x, y, z}).z;
}

Rgb ToRgb(const float* colour) {
  // Channels must lie in 0 to 1, or the cast wraps; 0.5 gives 127.5, rounded to 128.
  auto channel = [](float c) { return static_cast<uint8_t>(std::lround(c * 255.0f)); };
  return {channel(colour[0]), channel(colour[1]), channel(colour[2])};
}

}  // namespace rendertest
