#include "tools/tesselux-pos/GameView.h"

#include <array>
#include <iterator>

#include "interaction/FacingFace.h"
#include "platform/interface/ScrollSteps.h"

namespace postool {

namespace {

// The cube's face of each window of the game's rule.
constexpr auto kWindowFaces = [] {
  std::array<cubelib::Face, std::size(kFacingWindows)> faces{};
  for (size_t w = 0; w < faces.size(); ++w)
    for (int f = 0; f < cubelib::kFaces; ++f)
      if (cubelib::GameName(cubelib::Face(f)) == kFacingWindows[w].face)
        faces[w] = cubelib::Face(f);
  return faces;
}();

}  // namespace

View ViewAfterLoad(const cubelib::Position& position) { return {position.tilt, position.spin}; }

std::optional<cubelib::Face> Highlighted(View view) {
  const FacingWindow* window = WindowFacing(view.tilt, view.spin);
  if (window == nullptr) return std::nullopt;
  return kWindowFaces[size_t(window - kFacingWindows)];
}

Direction Opposite(Direction direction) {
  switch (direction) {
    case Direction::kLeft: return Direction::kRight;
    case Direction::kRight: return Direction::kLeft;
    case Direction::kUp: return Direction::kDown;
    case Direction::kDown: break;
  }
  return Direction::kUp;
}

bool MovesSpin(Direction direction) {
  return direction == Direction::kLeft || direction == Direction::kRight;
}

View Press(View from, Direction direction, Control control) {
  const bool spin = MovesSpin(direction);
  const float limit = spin ? view::kSpinLimit : view::kTiltLimit;
  const float sign = direction == Direction::kLeft || direction == Direction::kUp ? -1.0f : 1.0f;
  float& angle = spin ? from.spin : from.tilt;
  // The game's bars keep the kit's steps; a click at the trough's far end pages until
  // the thumb is at that end.
  angle = control == Control::kKey
              ? view::Pressed(angle, sign * view::kKeyStep, limit)
              : scroll_steps::Stepped(angle, -limit, limit, sign * scroll_steps::kDefaultBigStep);
  return from;
}

}  // namespace postool
