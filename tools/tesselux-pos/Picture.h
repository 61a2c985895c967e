// The picture that the game shows for a position, drawn by the game's own renderer in
// an off-screen GL context.
#pragma once

#include <string>

#include "cubelib/Position.h"
#include "pngfile/PngFile.h"

namespace postool {

// The 405 x 405 viewport on the game's grey, scaled to size x size; with `icon`, RGBA
// on a transparent background, cropped to the cube and scaled to size x size.
pngfile::Pixels RenderPosition(const cubelib::Position& position, int size, bool icon);

// Scales by averaging the area each new pixel covers (alpha-weighted for RGBA).
pngfile::Pixels Resample(const pngfile::Pixels& in, int width, int height);

}  // namespace postool
