// The six faces laid out as a net for the terminal: U on top, L F R B across, D below,
// each face as seen from outside with U (or, for U and D, F) towards the top.
#pragma once

#include <optional>
#include <string>

#include "cubelib/Geometry.h"
#include "cubelib/Position.h"

namespace postool {

// Each sticker as the game draws it: the highlighted face in its twin slots. With
// `colour`, 24-bit background colours; otherwise letters: r g b y p c for the colours,
// capitals for their highlight twins, k for black, ? for anything else.
std::string DrawNet(const cubelib::Position& position, std::optional<cubelib::Face> highlighted,
                    bool colour);

// The letter that DrawNet prints for a colour code.
char CodeLetter(int code);

}  // namespace postool
