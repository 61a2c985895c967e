// Whether a screenshot of the real game shows, pixel for pixel, the frame that the GL
// draws at start-up: the solved cube at the start angles, the front face lit. Rendered
// here in-process with the same drawing code and driver; the screen must not change a
// pixel of it on its way to the X server (rows, channel order, edges).
// Usage: shown_frame_check SCREENSHOT.png VIEW_LEFT VIEW_TOP
#include <cstdio>
#include <cstdlib>

#include "model/Cube.h"
#include "tests/render/Drawing.h"

int main(int argc, char** argv) {
  using namespace rendertest;
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SCREENSHOT.png VIEW_LEFT VIEW_TOP\n", argv[0]);
    return 2;
  }
  const Image screen = testsupport::ReadPng(argv[1]);
  const int left = std::atoi(argv[2]), top = std::atoi(argv[3]);
  if (!screen.Contains(left, top) || !screen.Contains(left + kWidth - 1, top + kHeight - 1)) {
    std::fprintf(stderr, "the view at %d, %d is not inside the %d x %d screenshot\n", left, top,
                 screen.width, screen.height);
    return 1;
  }
  Image shown(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) shown.Set(x, y, screen.At(left + x, top + y));

  InitCube(true);
  brightness = "ZZ";
  const Image drawn = Frame(20, -20);
  const testsupport::Comparison c = testsupport::Compare(drawn, shown);
  if (c.differing == 0) {
    std::printf("ok: the window shows the drawn frame exactly (%d x %d)\n", kWidth, kHeight);
    return 0;
  }
  std::fprintf(
      stderr, "%d pixels differ (%d inside areas of one colour, largest by %d): see %s\n",
      c.differing, c.inner, c.largest,
      testsupport::SaveImage("shown-frame-difference", testsupport::DifferenceImage(drawn, shown))
          .c_str());
  testsupport::SaveImage("shown-frame-drawn", drawn);
  testsupport::SaveImage("shown-frame-on-screen", shown);
  return 1;
}
