#include "tools/tesselux-pos/GameView.h"

#include <algorithm>
#include <deque>
#include <map>

#include "interaction/FacingFace.h"
#include "model/ViewAngles.h"

namespace postool {

namespace {

using view::kKeyStep;
using view::kSpinLimit;
using view::kTiltLimit;

// The arrow keys as the game's view takes them.
View Press(View v, Key key) {
  switch (key) {
    case Key::kLeft: v.spin = std::max(v.spin - kKeyStep, -kSpinLimit); break;
    case Key::kRight: v.spin = std::min(v.spin + kKeyStep, kSpinLimit); break;
    case Key::kUp: v.tilt = std::max(v.tilt - kKeyStep, -kTiltLimit); break;
    case Key::kDown: v.tilt = std::min(v.tilt + kKeyStep, kTiltLimit); break;
  }
  return v;
}

}  // namespace

View ViewAfterLoad(const cubelib::Position& position) {
  return {std::clamp(position.tilt, -kTiltLimit, kTiltLimit),
          std::clamp(position.spin, -kSpinLimit, kSpinLimit)};
}

std::optional<cubelib::Face> Highlighted(View view) {
  const BString name = FacingFace(view.tilt, view.spin);
  for (int f = 0; f < cubelib::kFaces; ++f)
    if (name == std::string(cubelib::GameName(cubelib::Face(f))).c_str()) return cubelib::Face(f);
  return std::nullopt;
}

const char* KeyName(Key key) {
  switch (key) {
    case Key::kLeft: return "Left";
    case Key::kRight: return "Right";
    case Key::kUp: return "Up";
    case Key::kDown: return "Down";
  }
  return "";
}

int Presses::Count() const {
  int n = 0;
  for (const auto& run : runs) n += run.second;
  return n;
}

Presses PressesToHighlight(View from, cubelib::Face face) {
  // Breadth first over the views that presses reach: the first that highlights the face
  // is one of the nearest. Keys in a fixed order, so the answer is always the same.
  constexpr Key kKeys[] = {Key::kLeft, Key::kRight, Key::kUp, Key::kDown};
  auto key = [](View v) { return std::make_pair(v.tilt, v.spin); };
  std::map<std::pair<float, float>, std::pair<View, Key>> cameFrom;
  std::deque<View> queue{from};
  cameFrom[key(from)] = {from, Key::kLeft};
  while (!queue.empty()) {
    const View v = queue.front();
    queue.pop_front();
    if (Highlighted(v) == face) {
      std::vector<Key> keys;
      for (View at = v; !(at == from);) {
        const auto& [previous, pressed] = cameFrom[key(at)];
        keys.push_back(pressed);
        at = previous;
      }
      std::reverse(keys.begin(), keys.end());
      // Spin keys first, then tilt keys: the two angles move apart, so this changes
      // nothing but makes the runs easy to follow.
      std::stable_partition(keys.begin(), keys.end(),
                            [](Key k) { return k == Key::kLeft || k == Key::kRight; });
      Presses presses{{}, v};
      for (Key k : keys) {
        if (presses.runs.empty() || presses.runs.back().first != k) presses.runs.push_back({k, 0});
        ++presses.runs.back().second;
      }
      return presses;
    }
    for (Key k : kKeys) {
      const View next = Press(v, k);
      if (cameFrom.emplace(key(next), std::make_pair(v, k)).second) queue.push_back(next);
    }
  }
  return {{}, from};  // every face can be reached; not met
}

std::string Describe(const Presses& presses) {
  if (presses.runs.empty()) return "none";
  std::string s;
  for (const auto& [k, n] : presses.runs) {
    if (!s.empty()) s += ", ";
    s += std::string(KeyName(k)) + " x" + std::to_string(n);
  }
  return s;
}

}  // namespace postool
