// tesselux-pos and the game agree: a scrambled file loads in the game and shows the
// stickers that `show` prints; a file the game saves after clicks is the one that
// `apply` makes with the same moves. The tool runs as its own program.
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "cubelib/Cubie.h"
#include "cubelib/Legality.h"
#include "solver/Solver.h"
#include "tests/e2e/GameFixture.h"
#include "tests/support/TempFolder.h"
#include "tools/tesselux-pos/Files.h"
#include "tools/tesselux-pos/GameView.h"

namespace e2e {
namespace {

using Bytes = std::vector<uint8_t>;

// Runs tesselux-pos with the arguments (already quoted); its standard output.
std::string Tool(const std::string& args, int* status = nullptr) {
  const std::string command = std::string(TL_TOOL) + " " + args;
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int result = pclose(pipe);
  if (status) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  return out;
}

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const float* const kPalette[13] = {RED,     REDS,   GREEN,   GREENS, BLUE,  BLUES, YELLOW,
                                   YELLOWS, PURPLE, PURPLES, CYAN,   CYANS, BLACK};

// The game's colour for a letter of `show`: r g b y p c, capitals lit.
Rgb LetterColour(char letter) {
  const std::string letters = "rRgGbByYpPcC";
  return ToRgb(kPalette[letters.find(letter)]);
}

class ToolAndGame : public Game {
 protected:
  void Load(const std::string& path) {
    ASSERT_TRUE(Choose("Load"));
    ASSERT_TRUE(screen->WaitForPanel());
    ASSERT_TRUE(screen->AnswerOpenPanel(path.c_str()));
    SettleOrAlert();
    ASSERT_TRUE(screen->AlertHistory().empty()) << "the game refused the file";
  }
  // A scramble that the tool writes, loaded into the game.
  void ScrambleAndLoad(const std::string& path, int seed) {
    int status = 0;
    Tool("scramble '" + path + "' --seed " + std::to_string(seed), &status);
    ASSERT_EQ(status, 0);
    Load(path);
  }
  testsupport::TempFolder folder{"tesselux-pos-game"};
  const std::string dir = folder.Path();
};

TEST_F(ToolAndGame, AScrambleLoadsAndShowsWhatShowPrints) {
  const std::string file = dir + "/scrambled";
  ASSERT_NO_FATAL_FAILURE(ScrambleAndLoad(file, 11));

  // The records hold the file's codes, slot by slot.
  const Bytes bytes = ReadAll(file);
  ASSERT_EQ(bytes.size(), 325u);
  size_t at = 13;
  for (int n = 1; n <= 27; ++n) {
    if (n == 14) continue;
    for (int k = 0; k < kSlots; ++k, ++at)
      ASSERT_EQ(CubeRecord(n)[k], kPalette[bytes[at] - 1]) << "cube" << n << " slot " << k;
  }

  // The three faces in view at the start angles, sticker by sticker, against the net:
  // U above F, then L F R B, each face seen from outside with U (for U: B) on top.
  std::istringstream net(Tool("show '" + file + "' --colour never"));
  std::string line;
  std::getline(net, line);
  std::vector<std::vector<std::string>> rows;
  while (std::getline(net, line)) {
    std::istringstream words(line);
    rows.emplace_back(std::istream_iterator<std::string>(words),
                      std::istream_iterator<std::string>());
  }
  ASSERT_EQ(rows.size(), 9u);
  struct Face {
    int firstRow, firstWord;
    double normal[3], up[3], right[3];
  };
  const Face faces[] = {
      {0, 0, {0, 1, 0}, {0, 0, -1}, {1, 0, 0}},  // U
      {3, 3, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},   // F
      {3, 6, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},  // R
  };
  const platform::GLImage frame = screen->LastFrame(view);
  int checked = 0;
  for (const Face& f : faces)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        double p[3];
        for (int i = 0; i < 3; ++i)
          p[i] = 152 * f.normal[i] + 102 * (1 - r) * f.up[i] + 102 * (c - 1) * f.right[i];
        const std::string& word = rows[f.firstRow + r].at(f.firstWord + c);
        const Rgb want = LetterColour(word[0]);
        const Rgb have = PixelOf(frame, float(p[0]), float(p[1]), float(p[2]), 20, -20);
        EXPECT_TRUE(Near(have, want)) << "row " << r << " column " << c << ": " << have;
        ++checked;
      }
  EXPECT_EQ(checked, 27);
}

TEST_F(ToolAndGame, ClicksInTheGameAreTheMovesThatApplyMakes) {
  // Each click with the face that faces the viewer and the button: right is the face's
  // clockwise move, left its counterclockwise one.
  const struct {
    float tilt, spin;
    int32 buttons;
  } clicks[] = {{0, 0, 2},   {0, -90, 1}, {90, 0, 2}, {0, 180, 2},
                {-90, 0, 1}, {0, 90, 1},  {0, 0, 1}};
  for (const auto& c : clicks) {
    SetAngles(c.tilt, c.spin);
    ClickView(c.buttons);
    Ticks(10);
  }
  ASSERT_TRUE(Choose("Save"));
  ASSERT_TRUE(screen->WaitForPanel());
  ASSERT_TRUE(screen->AnswerSavePanel(dir.c_str(), "played"));
  SettleOrAlert();

  const std::string file = dir + "/applied";
  int status = 0;
  Tool("new '" + file + "'", &status);
  ASSERT_EQ(status, 0);
  Tool("apply '" + file + "' \"F R' U B D' L' F'\"", &status);
  ASSERT_EQ(status, 0);
  const Bytes played = ReadAll(dir + "/played"), applied = ReadAll(file);
  ASSERT_EQ(played.size(), 325u);
  ASSERT_EQ(applied.size(), 325u);
  EXPECT_EQ(Bytes(played.begin() + 13, played.end()), Bytes(applied.begin() + 13, applied.end()));
  // And the tool solves what the game saved.
  const std::string solution = Tool("solve '" + dir + "/played'", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(solution.rfind("solution, 7 moves (the fewest there are): ", 0), 0u) << solution;
}

// The hints of `solve`, played in the game as a person plays them, a key press or a click
// more or fewer in each step included: each step lights the face that its move turns, and
// the last leaves the cube solved.
TEST_F(ToolAndGame, HintsPlayedInTheGameSolveTheCube) {
  const std::string file = dir + "/scrambled";
  ASSERT_NO_FATAL_FAILURE(ScrambleAndLoad(file, 5));
  std::vector<uint8_t> bytes;
  size_t size = 0;
  std::string error;
  ASSERT_TRUE(postool::ReadFileStart(file, &bytes, &size, &error)) << error;
  const cubelib::Verdict verdict =
      cubelib::Judge(cubelib::Read(bytes, size, cubelib::SolvedPosition()).position);
  const auto moves = solver::FirstSolution(verdict.cube, solver::kGodsNumber);
  ASSERT_TRUE(moves);
  const auto play = [&](const std::vector<postool::Run>& runs) {
    using postool::Action;
    for (const postool::Run& run : runs)
      for (int i = 0; i < run.count; ++i) switch (run.action) {
          case Action::kLeft: Key("\x1c"); break;
          case Action::kRight: Key("\x1d"); break;
          case Action::kUp: Key("\x1e"); break;
          case Action::kDown: Key("\x1f"); break;
          case Action::kPageLeft: screen->ClickScrollBarTrough(window->hScroll, -1); break;
          case Action::kPageRight: screen->ClickScrollBarTrough(window->hScroll, 1); break;
          case Action::kPageUp: screen->ClickScrollBarTrough(window->vScroll, -1); break;
          case Action::kPageDown: screen->ClickScrollBarTrough(window->vScroll, 1); break;
        }
    Settle();
  };
  int step = 0;
  for (const postool::Hint& hint : postool::HintsFor({angleX, angleY}, *moves)) {
    SCOPED_TRACE("step " + std::to_string(++step) + ": " + cubelib::ToString(hint.move) + ", " +
                 postool::Describe(hint.aim));
    const BString face(std::string(cubelib::GameName(hint.move.face)).c_str());
    if (!hint.aim.runs.empty()) {
      const float tilt = angleX, spin = angleY;
      std::vector<postool::Run> off = hint.aim.runs;
      off[step % off.size()].count += step % 2 ? 1 : -1;
      play(off);
      EXPECT_STREQ(brightness.String(), face.String()) << "one action off";
      SetAngles(tilt, spin);
    }
    play(hint.aim.runs);
    EXPECT_EQ(angleX, hint.aim.after.tilt);
    EXPECT_EQ(angleY, hint.aim.after.spin);
    ASSERT_STREQ(brightness.String(), face.String());
    for (int click = 0; click < postool::Clicks(hint.move); ++click) {
      ClickView(postool::LeftClick(hint.move) ? B_PRIMARY_MOUSE_BUTTON : B_SECONDARY_MOUSE_BUTTON);
      Ticks(10);
    }
  }
  ASSERT_TRUE(Choose("Save"));
  ASSERT_TRUE(screen->WaitForPanel());
  ASSERT_TRUE(screen->AnswerSavePanel(dir.c_str(), "played"));
  SettleOrAlert();
  int status = 0;
  Tool("check '" + dir + "/played'", &status);
  EXPECT_EQ(status, 0) << "the cube is solved";
}

}  // namespace
}  // namespace e2e
