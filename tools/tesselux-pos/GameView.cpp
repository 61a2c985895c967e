#include "tools/tesselux-pos/GameView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

#include "interaction/FacingFace.h"
#include "platform/interface/BScrollBar.h"

namespace postool {

namespace {

// An angle as the game moves it: the arrow keys step it, the bars' troughs page it.
struct Axis {
  float limit;  // the keys' limit, and the bar's range
  Action less, more, pageLess, pageMore;
};
constexpr Axis kSpin{view::kSpinLimit, Action::kLeft, Action::kRight, Action::kPageLeft,
                     Action::kPageRight};
constexpr Axis kTilt{view::kTiltLimit, Action::kUp, Action::kDown, Action::kPageUp,
                     Action::kPageDown};
// The game's bars keep the kit's steps.
constexpr float kPage = BScrollBar::kDefaultBigStep;

float Keys(float angle, int count, float limit) {
  for (int i = 0; i < std::abs(count); ++i)
    angle = view::Pressed(angle, count < 0 ? -view::kKeyStep : view::kKeyStep, limit);
  return angle;
}

float Pages(float angle, int count, float limit) {
  for (int i = 0; i < std::abs(count); ++i)
    angle = BScrollBar::Stepped(angle, -limit, limit, count < 0 ? -kPage : kPage);
  return angle;
}

// Of one angle: so many pages (negative toward the minimum), then so many key presses.
struct AxisPlan {
  int pages = 0, keys = 0;
  float after = 0;
  float depth = kNoEnd;  // how far inside its range `after` is

  int Actions() const { return std::abs(pages) + std::abs(keys); }
  int Runs() const { return (pages != 0) + (keys != 0); }
};

// Fewer actions first, then fewer runs, then fewer pages, then deeper inside.
auto Rank(int actions, int runs, int pages, float depth) {
  return std::make_tuple(actions, runs, pages, -depth);
}

// The closed range [low, high] that a window asks of the angle.
struct Range {
  float low, high;
  bool Holds(float angle) const { return angle >= low && angle <= high; }
  // How far inside the range the angle is.
  float Depth(float angle) const { return std::min(angle - low, high - angle); }
};

// The best plan that leaves the angle in the range, one action fewer or more in either
// run included; none if no plan does.
std::optional<AxisPlan> PlanAxis(float from, const Axis& axis, Range range) {
  // Far enough to cross the whole range either way, and one more for the variants.
  const int most = static_cast<int>(std::ceil(2 * axis.limit / view::kKeyStep)) + 2;
  const int mostPages = static_cast<int>(std::ceil(2 * axis.limit / kPage)) + 2;
  // after[p][k]: p pages then k keys, both offset so that indexes start at 0.
  const int width = 2 * most + 1;
  std::vector<float> after(size_t(2 * mostPages + 1) * width);
  std::vector<float> paged(size_t(2 * mostPages + 1));
  paged[mostPages] = from;
  for (int p = 1; p <= mostPages; ++p) {
    paged[mostPages + p] = Pages(paged[mostPages + p - 1], 1, axis.limit);
    paged[mostPages - p] = Pages(paged[mostPages - p + 1], -1, axis.limit);
  }
  for (int p = -mostPages; p <= mostPages; ++p) {
    float* row = &after[size_t(p + mostPages) * width];
    row[most] = paged[p + mostPages];
    for (int k = 1; k <= most; ++k) {
      row[most + k] = Keys(row[most + k - 1], 1, axis.limit);
      row[most - k] = Keys(row[most - k + 1], -1, axis.limit);
    }
  }
  const auto at = [&](int p, int k) { return after[size_t(p + mostPages) * width + k + most]; };
  std::optional<AxisPlan> best;
  for (int p = -(mostPages - 1); p <= mostPages - 1; ++p)
    for (int k = -(most - 1); k <= most - 1; ++k) {
      AxisPlan plan{p, k, at(p, k)};
      if (best && plan.Actions() > best->Actions()) continue;
      if (!range.Holds(plan.after)) continue;
      if (p != 0 && !(range.Holds(at(p - 1, k)) && range.Holds(at(p + 1, k)))) continue;
      if (k != 0 && !(range.Holds(at(p, k - 1)) && range.Holds(at(p, k + 1)))) continue;
      plan.depth = range.Depth(plan.after);
      const auto rank = [](const AxisPlan& a) {
        return Rank(a.Actions(), a.Runs(), std::abs(a.pages), a.depth);
      };
      if (!best || rank(plan) < rank(*best)) best = plan;
    }
  return best;
}

void AddRuns(const AxisPlan& plan, const Axis& axis, std::vector<Run>* runs) {
  if (plan.pages != 0)
    runs->push_back({plan.pages < 0 ? axis.pageLess : axis.pageMore, std::abs(plan.pages)});
  if (plan.keys != 0) runs->push_back({plan.keys < 0 ? axis.less : axis.more, std::abs(plan.keys)});
}

const char* ActionName(Action action) {
  switch (action) {
    case Action::kLeft: return "Left";
    case Action::kRight: return "Right";
    case Action::kUp: return "Up";
    case Action::kDown: return "Down";
    case Action::kPageLeft: return "bar beneath: # left of the thumb";
    case Action::kPageRight: return "bar beneath: # right of the thumb";
    case Action::kPageUp: return "bar beside: # above the thumb";
    case Action::kPageDown: return "bar beside: # below the thumb";
  }
  return "";
}

// Runs of moves on one axis: they commute, so any order of them turns the cube the same.
bool SameAxis(const cubelib::Move& a, const cubelib::Move& b) { return a.face % 3 == b.face % 3; }

}  // namespace

View ViewAfterLoad(const cubelib::Position& position) { return {position.tilt, position.spin}; }

std::optional<cubelib::Face> Highlighted(View view) {
  const BString name = FacingFace(view.tilt, view.spin);
  for (int f = 0; f < cubelib::kFaces; ++f)
    if (name == std::string(cubelib::GameName(cubelib::Face(f))).c_str()) return cubelib::Face(f);
  return std::nullopt;
}

View Perform(View from, const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    switch (run.action) {
      case Action::kLeft: from.spin = Keys(from.spin, -run.count, kSpin.limit); break;
      case Action::kRight: from.spin = Keys(from.spin, run.count, kSpin.limit); break;
      case Action::kUp: from.tilt = Keys(from.tilt, -run.count, kTilt.limit); break;
      case Action::kDown: from.tilt = Keys(from.tilt, run.count, kTilt.limit); break;
      case Action::kPageLeft: from.spin = Pages(from.spin, -run.count, kSpin.limit); break;
      case Action::kPageRight: from.spin = Pages(from.spin, run.count, kSpin.limit); break;
      case Action::kPageUp: from.tilt = Pages(from.tilt, -run.count, kTilt.limit); break;
      case Action::kPageDown: from.tilt = Pages(from.tilt, run.count, kTilt.limit); break;
    }
  }
  return from;
}

int Aim::Actions() const {
  int n = 0;
  for (const Run& run : runs) n += run.count;
  return n;
}

Aim AimAt(View from, cubelib::Face face) {
  if (Highlighted(from) == face) return {{}, from};
  // Each window of the face asks a range of each angle; the two are planned apart.
  const std::string name(cubelib::GameName(face));
  std::optional<Aim> best;
  std::tuple<int, int, int, float> bestRank;
  for (const FacingWindow& window : kFacingWindows) {
    if (name != window.face) continue;
    const auto tilt = PlanAxis(from.tilt, kTilt, {window.tiltLow, window.tiltHigh});
    const auto spin = window.anySpin
                          ? AxisPlan{0, 0, from.spin}
                          : PlanAxis(from.spin, kSpin, {window.spinLow, window.spinHigh});
    if (!tilt || !spin) continue;
    Aim aim{{}, {tilt->after, spin->after}};
    AddRuns(*spin, kSpin, &aim.runs);
    AddRuns(*tilt, kTilt, &aim.runs);
    const auto rank =
        Rank(aim.Actions(), tilt->Runs() + spin->Runs(),
             std::abs(tilt->pages) + std::abs(spin->pages), std::min(tilt->depth, spin->depth));
    if (!best || rank < bestRank) {
      best = aim;
      bestRank = rank;
    }
  }
  return best.value_or(Aim{{}, from});  // every face has a window that every view reaches
}

std::string Describe(const Aim& aim) {
  if (aim.runs.empty()) return "none";
  std::string s;
  for (const Run& run : aim.runs) {
    if (!s.empty()) s += ", ";
    std::string name = ActionName(run.action);
    if (const size_t at = name.find('#'); at != std::string::npos)
      s += name.replace(at, 1, std::to_string(run.count) + (run.count == 1 ? " click" : " clicks"));
    else
      s += name + " x" + std::to_string(run.count);
  }
  return s;
}

std::vector<Hint> HintsFor(View from, const cubelib::Moves& moves) {
  // The orders that give the same cube: within each run of moves on one axis, any.
  std::vector<std::vector<cubelib::Moves>> blocks;
  for (size_t i = 0; i < moves.size();) {
    size_t end = i + 1;
    while (end < moves.size() && SameAxis(moves[i], moves[end])) ++end;
    cubelib::Moves run(moves.begin() + i, moves.begin() + end);
    std::sort(run.begin(), run.end(), [](const auto& a, const auto& b) { return a.face < b.face; });
    std::vector<cubelib::Moves> orders;
    do orders.push_back(run);
    while (std::next_permutation(run.begin(), run.end(),
                                 [](const auto& a, const auto& b) { return a.face < b.face; }));
    blocks.push_back(std::move(orders));
    i = end;
  }
  // The cheapest hints to each view that the player can be left at after a block.
  struct Path {
    int actions = 0;
    std::vector<Hint> hints;
  };
  std::map<std::pair<float, float>, Path> paths{{{from.tilt, from.spin}, {}}};
  std::map<std::tuple<float, float, int>, Aim> aims;
  for (const auto& orders : blocks) {
    std::map<std::pair<float, float>, Path> next;
    for (const auto& [at, path] : paths)
      for (const cubelib::Moves& order : orders) {
        Path longer = path;
        View v{at.first, at.second};
        for (const cubelib::Move& m : order) {
          auto [known, fresh] = aims.try_emplace({v.tilt, v.spin, m.face});
          if (fresh) known->second = AimAt(v, m.face);
          const Aim& aim = known->second;
          v = aim.after;
          longer.actions += aim.Actions();
          longer.hints.push_back({m, aim});
        }
        auto [it, added] = next.try_emplace({v.tilt, v.spin}, longer);
        if (!added && longer.actions < it->second.actions) it->second = std::move(longer);
      }
    paths = std::move(next);
  }
  const auto cheapest = std::min_element(
      paths.begin(), paths.end(),
      [](const auto& a, const auto& b) { return a.second.actions < b.second.actions; });
  return cheapest->second.hints;
}

int Clicks(const cubelib::Move& move) { return move.turns == 2 ? 2 : 1; }
bool LeftClick(const cubelib::Move& move) { return move.turns == 3; }

int Actions(const std::vector<Hint>& hints) {
  int n = 0;
  for (const Hint& hint : hints) n += hint.Actions();
  return n;
}

}  // namespace postool
