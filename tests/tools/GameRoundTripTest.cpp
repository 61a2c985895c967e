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
#include "tests/tools/PrintedHints.h"
#include "tools/tesselux-pos/Files.h"
#include "tools/tesselux-pos/GameView.h"
#include "tools/tesselux-pos/Hints.h"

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

// The hints of `solve`, played in the game as a person plays them, by what the game
// shows: a run goes on until its face lights (or the view stops), and then one to three
// presses or clicks too many. A player who moved the view first lights the start face
// again. Each step lights the face that its move turns, and the last leaves the cube
// solved.
TEST_F(ToolAndGame, HintsPlayedInTheGameSolveTheCube) {
  const auto lit = [](cubelib::Face face) {
    return brightness == std::string(cubelib::GameName(face)).c_str();
  };
  const auto press = [&](postool::Direction direction, postool::Control control) {
    using postool::Direction;
    const float tilt = angleX, spin = angleY;
    const bool spun = postool::MovesSpin(direction);
    const int sign = direction == Direction::kLeft || direction == Direction::kUp ? -1 : 1;
    if (control == postool::Control::kBar) {
      BScrollBar* bar = spun ? static_cast<BScrollBar*>(window->hScroll) : window->vScroll;
      screen->ClickScrollBarTrough(bar, sign);
      Settle();
    } else {
      Key(spun ? (sign < 0 ? "\x1c" : "\x1d") : (sign < 0 ? "\x1e" : "\x1f"));
    }
    return tilt != angleX || spin != angleY;
  };
  int mistakes = 0;
  const auto play = [&](const postool::Aim& aim) {
    for (const postool::Run& run : aim) {
      auto direction = run.direction;
      bool pressed = false;
      for (int guard = 0; run.until == postool::Until::kStops || !lit(run.face); ++guard) {
        ASSERT_LT(guard, 100) << postool::Describe(run);
        if (press(direction, run.control)) {
          pressed = true;
        } else {
          if (run.until == postool::Until::kStops) break;
          ASSERT_EQ(run.until, postool::Until::kLitOrBack) << "the view stopped unlit";
          direction = postool::Opposite(direction);
        }
      }
      if (pressed)
        for (int i = 0; i < 1 + mistakes++ % 3; ++i) press(direction, run.control);
    }
  };
  for (const int seed : {5, 6}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string file = dir + "/scrambled" + std::to_string(seed);
    ASSERT_NO_FATAL_FAILURE(ScrambleAndLoad(file, seed));
    std::vector<uint8_t> bytes;
    size_t size = 0;
    std::string error;
    ASSERT_TRUE(postool::ReadFileStart(file, &bytes, &size, &error)) << error;
    const cubelib::Verdict verdict =
        cubelib::Judge(cubelib::Read(bytes, size, cubelib::SolvedPosition()).position);
    const auto moves = solver::FirstSolution(verdict.cube, solver::kGodsNumber);
    ASSERT_TRUE(moves);
    const postool::Hints hints = postool::HintsFor({angleX, angleY}, *moves);
    ASSERT_TRUE(hints.start);
    if (seed == 6) {
      // The view moved after loading: down and right, past every window.
      for (int i = 0; i < 9; ++i) Key("\x1f");
      for (int i = 0; i < 17; ++i) Key("\x1d");
      ASSERT_FALSE(lit(*hints.start));
      ASSERT_NO_FATAL_FAILURE(play(hints.relight));
      ASSERT_TRUE(lit(*hints.start));
    }
    int step = 0;
    for (const postool::Hint& hint : hints.steps) {
      SCOPED_TRACE("step " + std::to_string(++step) + ": " + cubelib::ToString(hint.move) + ", " +
                   postool::Describe(hint.aim));
      ASSERT_NO_FATAL_FAILURE(play(hint.aim));
      ASSERT_TRUE(lit(hint.move.face)) << brightness.String();
      for (int click = 0; click < postool::Clicks(hint.move); ++click) {
        ClickView(postool::LeftClick(hint.move) ? B_PRIMARY_MOUSE_BUTTON
                                                : B_SECONDARY_MOUSE_BUTTON);
        Ticks(10);
      }
    }
    const std::string played = "played" + std::to_string(seed);
    ASSERT_TRUE(Choose("Save"));
    ASSERT_TRUE(screen->WaitForPanel());
    ASSERT_TRUE(screen->AnswerSavePanel(dir.c_str(), played.c_str()));
    SettleOrAlert();
    int status = 0;
    Tool("check '" + dir + "/" + played + "'", &status);
    EXPECT_EQ(status, 0) << "the cube is solved";
  }
  EXPECT_GT(mistakes, 20);
}

// `solve --steps`: each step's file loaded in the game lights its move's face; its clicks
// leave the cube of the next step's file, and those of the last the solved cube.
TEST_F(ToolAndGame, StepFilesLoadedInTheGameAndClickedSolveTheCube) {
  int status = 0;
  Tool("scramble '" + dir + "/s' --seed 8", &status);
  ASSERT_EQ(status, 0);
  const std::string out = Tool("solve '" + dir + "/s' --steps '" + dir + "/steps'", &status);
  ASSERT_EQ(status, 0) << out;
  std::vector<cubelib::Move> moves;
  for (const auto& step : postool::Parse(out).steps) moves.push_back(step.move);
  ASSERT_GT(moves.size(), 10u) << out;
  for (size_t k = 1; k <= moves.size(); ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    const std::string step = dir + "/steps/step-" + (k < 10 ? "0" : "") + std::to_string(k);
    ASSERT_NO_FATAL_FAILURE(Load(step));
    ASSERT_STREQ(brightness.String(), std::string(cubelib::GameName(moves[k - 1].face)).c_str());
    for (int click = 0; click < postool::Clicks(moves[k - 1]); ++click) {
      ClickView(postool::LeftClick(moves[k - 1]) ? B_PRIMARY_MOUSE_BUTTON
                                                 : B_SECONDARY_MOUSE_BUTTON);
      Ticks(10);
    }
    ASSERT_TRUE(Choose("Save"));
    ASSERT_TRUE(screen->WaitForPanel());
    ASSERT_TRUE(screen->AnswerSavePanel(dir.c_str(), "played"));
    SettleOrAlert();
    const Bytes played = ReadAll(dir + "/played");
    ASSERT_EQ(played.size(), 325u);
    if (k < moves.size()) {
      const std::string next =
          dir + "/steps/step-" + (k + 1 < 10 ? "0" : "") + std::to_string(k + 1);
      const Bytes want = ReadAll(next);
      EXPECT_EQ(Bytes(played.begin() + 13, played.end()), Bytes(want.begin() + 13, want.end()));
    } else {
      Tool("check '" + dir + "/played'", &status);
      EXPECT_EQ(status, 0) << "the cube is solved";
    }
  }
}

}  // namespace
}  // namespace e2e
