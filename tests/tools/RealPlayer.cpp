// real_player: plays the hints that `solve` printed in the real game's window on an X
// server, as a person does, mistakes included: arrow keys and clicks at the troughs' ends
// through xdotool, and what is lit, and whether the view moved, from screenshots.
//
// usage: real_player WINDOW-X WINDOW-Y HINTS SHOT SEED
//   HINTS: what `solve` printed; SHOT: the screenshot file it keeps taking.
// Exit status 0 once every step lit its face and was clicked (whether the cube is solved
// is the caller's to check), 1 with the reason otherwise.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "pngfile/PngFile.h"
#include "tests/tools/HintPlayer.h"

namespace {

using namespace std::chrono_literals;

// The game's window as xdotool and screenshots see it, at 1x.
struct RealGame {
  int wx, wy;
  std::string shot;
  pngfile::Pixels seen;

  static void Run(const std::string& command) {
    if (std::system(command.c_str()) != 0) std::cerr << "real_player: failed: " << command << "\n";
  }
  void Look() {
    Run("import -window root '" + shot + "'");
    std::string error;
    if (!pngfile::Read(shot, 3, &seen, &error)) std::cerr << "real_player: " << error << "\n";
  }
  // The GL view's pixels: window rows 20 to 405, columns 0 to 404.
  std::vector<uint8_t> View() const {
    std::vector<uint8_t> view;
    for (int y = wy + 20; y < wy + 406 && y < seen.height; ++y)
      for (int x = wx; x < wx + 405 && x < seen.width; ++x)
        view.insert(view.end(), &seen.data[(size_t(y) * seen.width + x) * 3],
                    &seen.data[(size_t(y) * seen.width + x) * 3] + 3);
    return view;
  }
  // Whether the view changed after an act: looked at until it does, for up to 2 s (a
  // loaded machine draws late).
  bool Moved() {
    const std::vector<uint8_t> before = View();
    for (int i = 0; i < 20; ++i) {
      std::this_thread::sleep_for(100ms);
      Look();
      if (View() != before) {
        std::this_thread::sleep_for(50ms);  // the bars' echo of a key draws once more
        Look();
        return true;
      }
    }
    return false;
  }
  // Only the lit face is drawn in highlight colours, whose channels are all 0 or 255: the
  // middle of those pixels is its centre sticker, which has the face's own colour.
  char Lit() const {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    for (int y = wy + 20; y < wy + 406; ++y)
      for (int x = wx; x < wx + 405; ++x) {
        const uint8_t* p = &seen.data[(size_t(y) * seen.width + x) * 3];
        const bool pure = (p[0] == 0 || p[0] == 255) && (p[1] == 0 || p[1] == 255) &&
                          (p[2] == 0 || p[2] == 255) && p[0] + p[1] + p[2] > 0;
        if (!pure) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    if (right < 0) return 0;
    const uint8_t* c =
        &seen.data[(size_t((top + bottom) / 2) * seen.width + (left + right) / 2) * 3];
    const struct {
      uint8_t r, g, b;
      char face;
    } centres[] = {{255, 255, 0, 'U'}, {0, 255, 0, 'R'},   {255, 0, 0, 'F'},
                   {255, 0, 255, 'D'}, {0, 255, 255, 'L'}, {0, 0, 255, 'B'}};
    for (const auto& centre : centres)
      if (c[0] == centre.r && c[1] == centre.g && c[2] == centre.b) return centre.face;
    return 0;
  }
  bool Key(bool spin, int sign) {
    Run(std::string("xdotool key ") +
        (spin ? (sign < 0 ? "Left" : "Right") : (sign < 0 ? "Up" : "Down")));
    return Moved();
  }
  // The troughs as the window lays them out: the one beneath from x 15 on row 413, the
  // one beside from y 35 in column 413.
  bool Click(bool spin, int pixel) {
    const int x = spin ? 15 + pixel : 413, y = spin ? 413 : 35 + pixel;
    Run("xdotool mousemove " + std::to_string(wx + x) + " " + std::to_string(wy + y) + " click 1");
    return Moved();
  }
  // A click on the cube, and the turn's ten ticks: until the view is still.
  void Turn(bool left) {
    Run("xdotool mousemove " + std::to_string(wx + 200) + " " + std::to_string(wy + 200) +
        " click " + (left ? "1" : "3"));
    std::this_thread::sleep_for(500ms);
    Look();
    for (int i = 0; i < 50; ++i) {
      const std::vector<uint8_t> before = View();
      std::this_thread::sleep_for(150ms);
      Look();
      if (View() == before) return;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: real_player WINDOW-X WINDOW-Y HINTS SHOT SEED\n";
    return 2;
  }
  std::ifstream in(argv[3]);
  std::stringstream text;
  text << in.rdbuf();
  const postool::Printed printed = postool::Parse(text.str());
  RealGame game{std::atoi(argv[1]), std::atoi(argv[2]), argv[4], {}};
  game.Look();
  postool::HintPlayer<RealGame> player{game, std::mt19937(std::atoi(argv[5])), true};
  const std::string failed = postool::Follow(printed, player);
  if (!failed.empty()) {
    std::cerr << "real_player: " << failed << "\n";
    return 1;
  }
  std::cout << printed.steps.size() << " steps played with " << player.actions << " actions ("
            << printed.actions << " said)\n";
  return 0;
}
