#include "tools/tesselux-pos/Net.h"

namespace postool {

namespace {

using cubelib::Face;
using cubelib::Vec;

// Up and right on a face as seen from outside it.
struct FaceFrame {
  Vec up, right;
};
constexpr FaceFrame kFrame[cubelib::kFaces] = {
    {{0, 0, -1}, {1, 0, 0}},  // U: F at the bottom
    {{0, 1, 0}, {0, 0, -1}},  // R
    {{0, 1, 0}, {1, 0, 0}},   // F
    {{0, 0, 1}, {1, 0, 0}},   // D: F at the top
    {{0, 1, 0}, {0, 0, 1}},   // L
    {{0, 1, 0}, {-1, 0, 0}},  // B
};

// Faces by block row and column of the net; -1 leaves the block empty.
constexpr int kLayout[3][4] = {{-1, cubelib::U, -1, -1},
                               {cubelib::L, cubelib::F, cubelib::R, cubelib::B},
                               {-1, cubelib::D, -1, -1}};

// The game's palette in 8 bits: 0.7 and 1.0 of full.
void Rgb(int code, int rgb[3]) {
  static const int kChannels[6][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                      {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};
  rgb[0] = rgb[1] = rgb[2] = 0;
  if (!cubelib::IsCode(code) || code == cubelib::kBlack) return;
  const int level = code % 2 == 1 ? 179 : 255;
  for (int c = 0; c < 3; ++c) rgb[c] = kChannels[(code - 1) / 2][c] * level;
}

}  // namespace

char CodeLetter(int code) {
  static const char kLetters[] = "rRgGbByYpPcCk";
  return cubelib::IsCode(code) ? kLetters[code - 1] : '?';
}

std::string DrawNet(const cubelib::Position& position, std::optional<Face> highlighted,
                    bool colour) {
  std::string out;
  for (int block = 0; block < 3; ++block)
    for (int row = 0; row < 3; ++row) {
      std::string line;
      for (int column = 0; column < 4; ++column) {
        const int f = kLayout[block][column];
        for (int i = 0; i < 3; ++i) {
          if (f < 0) {
            line += "  ";
            continue;
          }
          const FaceFrame& frame = kFrame[f];
          const Vec place =
              cubelib::kFaceInfo[f].normal + frame.up * (1 - row) + frame.right * (i - 1);
          const int slot =
              cubelib::SlotOfFace(Face(f)) + (highlighted == Face(f) ? cubelib::kFaceSlots : 0);
          const int code = position[cubelib::RecordAt(place)][slot];
          if (colour) {
            int rgb[3];
            Rgb(code, rgb);
            line += "\x1b[48;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" +
                    std::to_string(rgb[2]) + "m  \x1b[0m";
          } else {
            line += CodeLetter(code);
            line += ' ';
          }
        }
        line += ' ';
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out += line + "\n";
    }
  return out;
}

}  // namespace postool
