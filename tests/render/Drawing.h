// What the render tests share: one GL context of the game view's size, set up as the
// view sets it up, frames drawn into it, and where model points land on screen.
#pragma once

#include "model/Cube.h"
#include "platform/gl/GLContext.h"
#include "platform/support/BString.h"
#include "tests/support/Image.h"

namespace rendertest {

using testsupport::Image;
using testsupport::Rgb;

// The game's GL view: 406 x 386, showing the lower part of a 405 x 405 viewport.
constexpr int kWidth = 406;
constexpr int kHeight = 386;
constexpr double kCentreX = 202.5;   // pixels from the left edge
constexpr double kCentreUp = 202.5;  // pixels above the bottom edge
constexpr double kPixelsPerUnit = 405.0 / 600.0;
constexpr Rgb kGrey{230, 230, 230};  // clear colour 0.9
constexpr Rgb kBlack{0, 0, 0};

// One context for the whole test program, set up with SetUpGLView.
platform::GLContext& Context();

// One frame, as the view draws it: Lock, DrawFrame, SwapBuffers, Unlock.
Image Frame(float tilt, float spin, const BString& axis = "", bool layer = true, bool sense = true,
            float angle = 0);
// The same on any context (already set up), without touching the shared one.
Image FrameOn(platform::GLContext& context, float tilt, float spin, const BString& axis = "",
              bool layer = true, bool sense = true, float angle = 0);

// The pixel (column, row from the top) where a model point lands at the given view angles.
struct Pixel {
  int x, y;
};
Pixel Project(float tilt, float spin, double x, double y, double z);
// The viewer-facing component of a model direction after the view rotation.
double Facing(float tilt, float spin, double x, double y, double z);

// A palette colour as the framebuffer holds it.
Rgb ToRgb(const float* colour);

}  // namespace rendertest
