/*
 * Defines the colour arrays, whose addresses serve as the colours' identities, and turns a
 * position file's colour code into one of those addresses.
 */
#include "model/Palette.h"

#include <iterator>

#include "model/PositionFormat.h"

// Each highlight twin has 1.0 where its base colour has 0.7.
const float RED[3] = {0.7f, 0.0f, 0.0f};
const float REDS[3] = {1.0f, 0.0f, 0.0f};
const float GREEN[3] = {0.0f, 0.7f, 0.0f};
const float GREENS[3] = {0.0f, 1.0f, 0.0f};
const float BLUE[3] = {0.0f, 0.0f, 0.7f};
const float BLUES[3] = {0.0f, 0.0f, 1.0f};
const float YELLOW[3] = {0.7f, 0.7f, 0.0f};
const float YELLOWS[3] = {1.0f, 1.0f, 0.0f};
const float PURPLE[3] = {0.7f, 0.0f, 0.7f};
const float PURPLES[3] = {1.0f, 0.0f, 1.0f};
const float CYAN[3] = {0.0f, 0.7f, 0.7f};
const float CYANS[3] = {0.0f, 1.0f, 1.0f};
const float BLACK[3] = {0.0f, 0.0f, 0.0f};

const float* PaletteColour(int code) {
  static const float* const kByCode[] = {RED,     REDS,   GREEN,   GREENS, BLUE,  BLUES, YELLOW,
                                         YELLOWS, PURPLE, PURPLES, CYAN,   CYANS, BLACK};
  // Codes start at 1 and black is the last, so its value is also the number of entries; a code
  // added before kBlack without its colour here fails to compile.
  static_assert(std::size(kByCode) == position_file::kBlack);
  return position_file::IsCode(code) ? kByCode[code - position_file::kRed] : nullptr;
}
