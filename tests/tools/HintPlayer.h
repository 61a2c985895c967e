// A player who follows the hints that `solve` prints by what the game shows: a run goes
// on until its face lights, or the view stops; a player who makes mistakes then presses
// or clicks one to three times more, and clicks anywhere in the last 6 pixels of a
// trough (one who makes none, in its last pixel). It plays a Game, the model of the
// tests or the real window, which has:
//   char Lit()                        the letter of the face lit, or 0
//   bool Key(bool spin, int sign)     an arrow key; whether the view moved
//   bool Click(bool spin, int pixel)  a click so many pixels from the trough's start
//   void Turn(bool left)              a click on the cube
#pragma once

#include <random>
#include <string>
#include <vector>

#include "tests/tools/PrintedHints.h"

namespace postool {

// The bars' troughs and thumbs as the real window draws them at 1x, in pixels: the one
// beneath the drawing (the spin's) and the one beside it.
inline int TroughPixels(bool spin) { return spin ? 376 : 371; }
inline constexpr int kThumbPixels = 30;

template <class Game>
struct HintPlayer {
  Game& game;
  std::mt19937 random;
  bool mistakes;
  int actions = 0;  // every press and click

  int Pointer(bool spin, int sign) {
    const int at = mistakes ? std::uniform_int_distribution<int>(0, 5)(random) : 0;
    return sign < 0 ? at : TroughPixels(spin) - 1 - at;
  }
  // False where the run's face never lights.
  bool Play(const Said& run) {
    int sign = run.sign;
    int pointer = Pointer(run.spin, sign);
    const auto press = [&] {
      ++actions;
      return run.bar ? game.Click(run.spin, pointer) : game.Key(run.spin, sign);
    };
    bool pressed = false, turned = false;
    for (int guard = 0; run.stops || game.Lit() != run.face; ++guard) {
      if (guard > 300) return false;
      if (press()) {
        pressed = true;
        continue;
      }
      if (run.stops) return true;
      if (!run.back || turned) return false;
      turned = true;
      sign = -sign;
      pointer = Pointer(run.spin, sign);
    }
    if (pressed && mistakes)
      for (int i = std::uniform_int_distribution<int>(1, 3)(random); i > 0; --i) press();
    return true;
  }
  bool Play(const std::vector<Said>& runs) {
    for (const Said& run : runs)
      if (!Play(run)) return false;
    return true;
  }
};

// Plays the hints from the view the game is at, the relight first where the start face
// is not lit; empty, or where it went wrong.
template <class Game>
std::string Follow(const Printed& printed, HintPlayer<Game>& player) {
  const std::string start(1, printed.start);
  if (printed.start && player.game.Lit() != printed.start && !player.Play(printed.relight))
    return "the relight does not light " + start;
  if (printed.start && player.game.Lit() != printed.start)
    return start + " is not lit after the relight";
  int number = 0;
  for (const Step& step : printed.steps) {
    const std::string where = "step " + std::to_string(++number) + ": ";
    if (!player.Play(step.runs)) return where + "a face never lights";
    if (player.game.Lit() != cubelib::kFaceInfo[step.move.face].letter)
      return where + "its face is not lit";
    for (int i = 0; i < step.clicks; ++i) {
      player.game.Turn(step.left);
      ++player.actions;
    }
  }
  return "";
}

}  // namespace postool
