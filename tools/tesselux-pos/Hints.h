// How to play a solution in the game: for each move, what brings its face into the light,
// said by what the player sees (a face that lights, the view that stops) rather than by
// counts, and the button to click.
//
// A player may press or click up to three times more once a face has lit (or once the
// view has stopped, which changes nothing): every aim lights its face from every view
// that the aims before it can leave such a player at. The game's faces light over 40
// degrees of each angle, four clicks in a bar, so "until it lights" and three more stays
// lit; no aim needs an exact count.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cubelib/Moves.h"
#include "tools/tesselux-pos/GameView.h"

namespace postool {

// Where a run of presses or clicks in one direction ends.
enum class Until : uint8_t {
  kLit,        // once the face lights
  kStops,      // once the view stops (the angle at its end)
  kLitOrBack,  // once the face lights; if the view stops first, the other way until it does
};

struct Run {
  Direction direction;
  Control control;
  Until until;
  cubelib::Face face = cubelib::U;  // the face that ends a kLit or kLitOrBack run
  bool operator==(const Run&) const = default;
};

// Runs played one after the other.
using Aim = std::vector<Run>;

// An aim played from a view by a player who makes no mistakes: the view it ends at and
// the presses and clicks it took (a press that finds the view stopped counts: it is how
// the player finds out). None if the aim's face never lights from there.
struct Played {
  View after;
  int actions = 0;
  int barClicks = 0;  // of the actions, those in the bars
};
std::optional<Played> Play(View from, const Aim& aim);

// The clicks that turn the highlighted face by the move: one for a quarter turn (right
// for clockwise, left for counterclockwise), two right ones for a half turn.
int Clicks(const cubelib::Move& move);
bool LeftClick(const cubelib::Move& move);

struct Hint {
  cubelib::Move move;
  Aim aim;        // none when the face is lit already
  Played played;  // from where the hint before left the view
  int Actions() const { return played.actions + Clicks(move); }
};

struct Hints {
  // The face lit at the file's view, if any. The hints then hold from any view that
  // lights it, and `relight` lights it again from any view at all: for a player who
  // moved the view before starting. Without one, the first hint holds from any view.
  std::optional<cubelib::Face> start;
  Aim relight;
  std::vector<Hint> steps;
  int Actions() const;  // every press and click of the steps, the turning clicks included
};

// The moves in the order, of those that give the same cube (moves on opposite faces side
// by side may change places), and with the aims, that take the fewest actions from the
// file's view; among as few, the fewest clicks in the bars, then the fewest runs.
Hints HintsFor(View from, const cubelib::Moves& moves);

// "Left until green (R) lights", "click the bar beneath at its left end until the view
// stops"; an aim's runs joined by ", then ".
std::string Describe(const Run& run);
std::string Describe(const Aim& aim);

}  // namespace postool
