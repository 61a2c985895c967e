// The game's view of a loaded file: its two angles, the face it highlights, and what a
// player does to bring another face into the highlight: arrow keys, and clicks in the
// scroll bars' troughs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cubelib/Geometry.h"
#include "cubelib/Moves.h"
#include "cubelib/Position.h"
#include "model/ViewAngles.h"

namespace postool {

struct View {
  float tilt = view::kStartTilt;
  float spin = view::kStartSpin;
  bool operator==(const View&) const = default;
};

// The angles once the game has loaded the file: as saved, even beyond the scroll bars'
// ranges (the bars keep the value they are given and store it back into the angles).
View ViewAfterLoad(const cubelib::Position& position);

// The face the game highlights at a view (its own rule), if any.
std::optional<cubelib::Face> Highlighted(View view);

// What a player does to the view: an arrow key (5 degrees), or a click in a scroll bar's
// trough on one side of its thumb (a page of 10 degrees): the bar beside the drawing for
// the tilt (Up and Down), the one beneath it for the spin (Left and Right).
enum class Action { kLeft, kRight, kUp, kDown, kPageLeft, kPageRight, kPageUp, kPageDown };

struct Run {
  Action action;
  int count;
  bool operator==(const Run&) const = default;
};

// The view after the runs, as the game moves it.
View Perform(View from, const std::vector<Run>& runs);

struct Aim {
  std::vector<Run> runs;  // spin first, then tilt; for each, pages then keys
  View after;
  int Actions() const;
};

// The fewest actions from `from` after which the game highlights `face`, such that one
// action fewer or more in any one run highlights it still. Among as few, the fewest runs,
// then the fewest pages, then the view farthest inside the highlight.
Aim AimAt(View from, cubelib::Face face);

// "bar beneath: 2 clicks left of the thumb, Left x1", or "none".
std::string Describe(const Aim& aim);

// The clicks that turn the highlighted face by the move: one for a quarter turn (right
// for clockwise, left for counterclockwise), two right ones for a half turn.
int Clicks(const cubelib::Move& move);
bool LeftClick(const cubelib::Move& move);

struct Hint {
  cubelib::Move move;
  Aim aim;
  int Actions() const { return aim.Actions() + Clicks(move); }
};

// The moves in the order, of those that give the same cube (moves on opposite faces side
// by side may change places), that takes the fewest actions to play from `from`, each
// with its aim.
std::vector<Hint> HintsFor(View from, const cubelib::Moves& moves);

// Every action the hints ask for: aims, and a click for each quarter turn.
int Actions(const std::vector<Hint>& hints);

}  // namespace postool
