// The hints of `solve`, followed as printed by a simulated player who makes mistakes, in a
// model of the game's view made of the game's own rules: its facing rule, the keys'
// steps and limits, the scroll bars' pages, and a click in a trough that moves the
// thumb toward the pointer until the thumb gets there.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "cubelib/Legality.h"
#include "cubelib/Moves.h"
#include "cubelib/Position.h"
#include "cubelib/Random.h"
#include "interaction/FacingFace.h"
#include "model/ViewAngles.h"
#include "platform/interface/ScrollSteps.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/HintPlayer.h"
#include "tests/tools/PrintedHints.h"
#include "tools/tesselux-pos/Hints.h"
#include "tools/tesselux-pos/Tool.h"

namespace postool {
namespace {

// The game's view as the player moves it, by the game's rules, the bars as the real
// window draws them at 1x.
struct Game {
  float tilt, spin;
  cubelib::Position cube;

  char Lit() const {
    const BString name = FacingFace(tilt, spin);
    for (int f = 0; f < cubelib::kFaces; ++f)
      if (name == std::string(cubelib::GameName(cubelib::Face(f))).c_str())
        return cubelib::kFaceInfo[f].letter;
    return 0;
  }
  bool Key(bool onSpin, int sign) {
    float& angle = onSpin ? spin : tilt;
    const float before = angle;
    angle = view::Pressed(angle, float(sign) * view::kKeyStep,
                          onSpin ? view::kSpinLimit : view::kTiltLimit);
    return angle != before;
  }
  // A click at `pointer` pixels from the trough's start: a page toward the pointer, none
  // where the thumb covers it.
  bool Click(bool onSpin, int pointer) {
    float& angle = onSpin ? spin : tilt;
    const float before = angle;
    const float limit = onSpin ? view::kSpinLimit : view::kTiltLimit;
    const int track = TroughPixels(onSpin);
    const float shown = std::clamp(angle, -limit, limit);
    const int thumbStart = int((shown + limit) / (2 * limit) * float(track - kThumbPixels) + 0.5f);
    if (pointer >= thumbStart && pointer < thumbStart + kThumbPixels) return false;
    const float page =
        pointer < thumbStart ? -scroll_steps::kDefaultBigStep : scroll_steps::kDefaultBigStep;
    angle = scroll_steps::Stepped(angle, -limit, limit, page);
    return angle != before;
  }
  // The highlighted face turned by the mouse's button.
  void Turn(bool left) {
    const char face = Lit();
    if (face == 0) return;
    const std::string letters = "URFDLB";
    cubelib::Apply(cube, cubelib::Move{cubelib::Face(letters.find(face)), left ? 3 : 1});
  }
};

// Moves the view anywhere before starting: keys, clicks all along the bars, or a drag.
void Wander(Game& game, std::mt19937& random) {
  std::uniform_int_distribution<int> coin(0, 1);
  if (coin(random)) {
    game.tilt = float(std::uniform_int_distribution<int>(-120, 120)(random));
    game.spin = float(std::uniform_int_distribution<int>(-180, 180)(random));
    return;
  }
  for (int i = std::uniform_int_distribution<int>(1, 40)(random); i > 0; --i) {
    const bool onSpin = coin(random);
    if (coin(random))
      game.Key(onSpin, coin(random) ? 1 : -1);
    else
      game.Click(onSpin, std::uniform_int_distribution<int>(0, TroughPixels(onSpin) - 1)(random));
  }
}

// Plays the printed hints in the model; a failure says where.
testing::AssertionResult Solves(const Printed& printed, HintPlayer<Game>& player) {
  const std::string failed = Follow(printed, player);
  if (!failed.empty()) return testing::AssertionFailure() << failed;
  if (cubelib::Judge(player.game.cube).kind != cubelib::Verdict::kSolved)
    return testing::AssertionFailure() << "not solved after " << printed.steps.size() << " steps";
  return testing::AssertionSuccess();
}

// Every one of 500 seeded scrambles, each at the start view as `scramble` writes it or,
// for one in four, at a view of a saved game (unlit ones, and beyond the bars' ranges,
// included): a player who makes no mistake solves it with the actions said; three who
// press or click one to three times too many at the end of every run, and three who
// also moved the view anywhere before starting, solve it too.
TEST(Hints, ASimulatedPlayerWithMistakesSolvesEveryScramble) {
  testsupport::TempFolder folder{"tesselux-hints"};
  std::mt19937 random(2026);
  int relit = 0, unlit = 0, bars = 0, keys = 0;
  for (int seed = 1; seed <= 500; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string file = folder.Path() + "/game" + std::to_string(seed);
    std::ostringstream out, err;
    ASSERT_EQ(RunTool({"scramble", file, "--seed", std::to_string(seed)}, out, err, ""), 0)
        << err.str();
    std::string error;
    cubelib::Position cube = cubelib::SolvedPosition();
    cubelib::Apply(cube, *cubelib::ParseMoves(out.str(), &error));
    if (seed % 4 == 0) {
      cube.tilt = std::uniform_real_distribution<float>(-130, 130)(random);
      cube.spin = std::uniform_real_distribution<float>(-200, 200)(random);
      const auto bytes = cubelib::Encode(cube);
      std::ofstream(file, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    out.str("");
    ASSERT_EQ(RunTool({"solve", file, "--max", "20"}, out, err, ""), 0) << err.str();
    const Printed printed = Parse(out.str());
    ASSERT_FALSE(printed.steps.empty()) << out.str();
    ASSERT_TRUE(printed.unread.empty()) << printed.unread[0];
    unlit += printed.start == 0;
    for (const Step& step : printed.steps)
      for (const Said& run : step.runs) (run.bar ? bars : keys)++;

    Game quiet{cube.tilt, cube.spin, cube};
    HintPlayer<Game> careful{quiet, std::mt19937(seed), false};
    ASSERT_TRUE(Solves(printed, careful)) << out.str();
    // Where a page can end within half a pixel of the trough's end, the thumb covers the
    // end's last pixel: a click there does nothing. So only from the start view is the
    // count exactly the one said.
    if (seed % 4 != 0) {
      EXPECT_EQ(careful.actions, printed.actions) << out.str();
    }
    for (int i = 0; i < 3; ++i) {
      Game game{cube.tilt, cube.spin, cube};
      HintPlayer<Game> sloppy{game, std::mt19937(seed * 10 + i), true};
      ASSERT_TRUE(Solves(printed, sloppy)) << out.str();
      Game moved{cube.tilt, cube.spin, cube};
      HintPlayer<Game> wanderer{moved, std::mt19937(seed * 10 + i + 5), true};
      Wander(moved, wanderer.random);
      relit += printed.start && moved.Lit() != printed.start;
      ASSERT_TRUE(Solves(printed, wanderer)) << out.str();
    }
  }
  EXPECT_GT(relit, 100) << "the relight is seldom needed";
  EXPECT_GT(unlit, 10) << "few files' views light nothing";
  EXPECT_GT(keys, 0) << "no run of keys";
  EXPECT_GT(bars, 0) << "no run of clicks";
}

// What lights a face from the file's view, in the fewest actions: nothing where it is lit;
// a page moves 10 degrees and a key 5, so pages wherever they are fewer.
TEST(Hints, TakeTheFewestActions) {
  using cubelib::Face;
  const struct {
    View from;
    Face face;
    const char* said;
    int actions;  // the turning click included
  } cases[] = {
      {{}, cubelib::F, "", 1},
      {{}, cubelib::R, "click the bar beneath at its left end until green (R) lights", 6},
      {{}, cubelib::U, "click the bar beside at its bottom end until yellow (U) lights", 6},
      {{}, cubelib::B, "click the bar beneath at its left end until blue (B) lights", 15},
      {{0, 90}, cubelib::D, "click the bar beside at its top end until purple (D) lights", 8},
      // The top lights at any spin: the spin is found again at its end.
      {{90, 0},
       cubelib::R,
       "click the bar beneath at its left end until the view stops, then click the bar beside "
       "at its top end until blue (B) lights, then click the bar beneath at its right end "
       "until green (R) lights",
       34},
  };
  for (const auto& c : cases) {
    const Hints hints = HintsFor(c.from, {{c.face, 1}});
    ASSERT_EQ(hints.steps.size(), 1u);
    EXPECT_EQ(Describe(hints.steps[0].aim), c.said);
    EXPECT_EQ(hints.Actions(), c.actions) << c.said;
  }
}

}  // namespace
}  // namespace postool
