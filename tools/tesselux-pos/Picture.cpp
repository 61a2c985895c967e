/*
 * Draws a position with the game's renderer and hands it back as pixels. RenderPosition fills the
 * model's globals, draws one frame into a GL context that the first call makes and later calls
 * reuse, and copies the frame out top row first. From there an icon is made opaque, cropped to a
 * square and keeps its alpha, while the plain view drops its alpha; either is scaled by Resample
 * when its size differs from the one asked for. Calls must follow one another, since they share
 * the globals and the context.
 */
#include "tools/tesselux-pos/Picture.h"

#include <algorithm>
#include <cmath>

#include "model/Cube.h"
#include "model/Palette.h"
#include "platform/gl/GLContext.h"
#include "render/Frame.h"
#include "render/Viewport.h"
#include "tools/tesselux-pos/GameView.h"

namespace postool {

namespace {

// The game's globals as they stand once it has loaded the file, at rest.
void LoadIntoModel(const cubelib::Position& position) {
  // This must come before the loop: a code without a palette colour gives null and is skipped, so
  // its slot keeps the colour set here.
  InitCube(true);
  for (int n : cubelib::kRecordNumbers)
    for (int k = 0; k < cubelib::kSlots; ++k)
      if (const float* colour = PaletteColour(position[n][k])) CubeRecord(n)[k] = colour;
  const View view = ViewAfterLoad(position);
  angleX = view.tilt;
  angleY = view.spin;
  const auto face = Highlighted(view);
  brightness = face ? std::string(cubelib::GameName(*face)).c_str() : "";
  coordinate = "";
  degree = 0.0f;
}

// The square may hang over the edges of `in`: what lies outside is skipped and stays zero, which
// is transparent in RGBA.
pngfile::Pixels Crop(const pngfile::Pixels& in, int left, int top, int size) {
  pngfile::Pixels out{size, size, in.channels,
                      std::vector<uint8_t>(size_t(size) * size * in.channels, 0)};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int sx = left + x, sy = top + y;
      if (sx < 0 || sy < 0 || sx >= in.width || sy >= in.height) continue;
      std::copy_n(&in.data[(size_t(sy) * in.width + sx) * in.channels], in.channels,
                  &out.data[(size_t(y) * size + x) * in.channels]);
    }
  return out;
}

// The smallest square around the pixels that are not transparent, centred on them.
pngfile::Pixels CropToCube(const pngfile::Pixels& in) {
  // The box starts inside out, so the first opaque pixel sets all four sides, and `right` stays -1
  // if there is none. The test reads the fourth channel, so `in` must be RGBA.
  int left = in.width, right = -1, top = in.height, bottom = -1;
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x)
      if (in.data[(size_t(y) * in.width + x) * 4 + 3] != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return in;
  // `right` and `bottom` are the last pixels inside, hence the + 1. A box of columns 100 to 299
  // and rows 120 to 279 gives side 200, left 100 and top 120 - (200 - 160) / 2 = 100. An odd
  // margin leaves its spare line at the right or bottom.
  const int side = std::max(right - left, bottom - top) + 1;
  return Crop(in, left - (side - (right - left + 1)) / 2, top - (side - (bottom - top + 1)) / 2,
              side);
}

}  // namespace

pngfile::Pixels Resample(const pngfile::Pixels& in, int width, int height) {
  const int ch = in.channels;
  pngfile::Pixels out{width, height, ch, std::vector<uint8_t>(size_t(width) * height * ch)};
  const double sx = double(in.width) / width, sy = double(in.height) / height;
  for (int oy = 0; oy < height; ++oy)
    for (int ox = 0; ox < width; ++ox) {
      // The new pixel's area in old pixels. From 405 to 256 the step is about 1.582, so pixel 1
      // spans 1.582 to 3.164: column 1 weighs 0.418, column 2 weighs 1 and column 3 weighs 0.164.
      const double x0 = ox * sx, x1 = x0 + sx, y0 = oy * sy, y1 = y0 + sy;
      double sum[4] = {}, area = 0;
      for (int y = int(y0); y < std::min<int>(int(std::ceil(y1)), in.height); ++y) {
        const double wy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
        for (int x = int(x0); x < std::min<int>(int(std::ceil(x1)), in.width); ++x) {
          const double w = wy * (std::min<double>(x + 1, x1) - std::max<double>(x, x0));
          const uint8_t* p = &in.data[(size_t(y) * in.width + x) * ch];
          // Colours weigh by their alpha, so transparent pixels lend no colour.
          const double a = ch == 4 ? p[3] / 255.0 : 1.0;
          for (int c = 0; c < 3; ++c) sum[c] += w * a * p[c];
          sum[3] += w * a;
          area += w;
        }
      }
      uint8_t* q = &out.data[(size_t(oy) * width + ox) * ch];
      // Dividing by the summed alpha undoes the weighting: half opaque red and half transparent
      // give full red at alpha 128. With no alpha at all the pixel is black, which also avoids
      // dividing by zero.
      for (int c = 0; c < 3; ++c)
        q[c] = sum[3] > 0 ? uint8_t(std::lround(std::min(255.0, sum[c] / sum[3]))) : 0;
      if (ch == 4) q[3] = uint8_t(std::lround(255.0 * sum[3] / area));
    }
  return out;
}

pngfile::Pixels RenderPosition(const cubelib::Position& position, int size, bool icon) {
  LoadIntoModel(position);
  static platform::GLContext context(kViewportSize, kViewportSize, 0x22);
  context.Lock();
  SetUpGLView();
  DrawFrame(angleX, angleY, coordinate, direction, where, degree);
  context.SwapBuffers();
  const platform::GLImage frame = context.FrontImage();
  context.Unlock();

  // The frame's rows are bottom-up; the game's clear colour has alpha 0.
  pngfile::Pixels rgba{frame.width, frame.height, 4,
                       std::vector<uint8_t>(size_t(frame.width) * frame.height * 4)};
  for (int y = 0; y < frame.height; ++y)
    std::copy_n(frame.PixelFromTop(0, y), size_t(frame.width) * 4,
                &rgba.data[size_t(y) * frame.width * 4]);
  if (icon) {
    // Smoothed outlines leave their coverage in alpha, but the game shows them black
    // whatever it is: everything drawn is opaque, only the background is not.
    for (size_t i = 3; i < rgba.data.size(); i += 4)
      if (rgba.data[i] != 0) rgba.data[i] = 255;
    const pngfile::Pixels square = CropToCube(rgba);
    return square.width == size ? square : Resample(square, size, size);
  }
  // Alpha goes before scaling: the background has alpha 0, so Resample on RGBA would lose its
  // grey.
  pngfile::Pixels rgb{frame.width, frame.height, 3,
                      std::vector<uint8_t>(size_t(frame.width) * frame.height * 3)};
  for (size_t i = 0, n = size_t(frame.width) * frame.height; i < n; ++i)
    std::copy_n(&rgba.data[i * 4], 3, &rgb.data[i * 3]);
  return size == kViewportSize ? rgb : Resample(rgb, size, size);
}

}  // namespace postool
