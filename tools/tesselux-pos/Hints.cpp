#include "tools/tesselux-pos/Hints.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>

#include "interaction/FacingFace.h"

namespace postool {

namespace {

using cubelib::Face;
using Angles = std::vector<float>;  // sorted, none twice

constexpr int kMistakes = 3;       // presses or clicks more once the face has lit
constexpr int kMostPresses = 200;  // far more than any run takes

void Tidy(Angles* angles) {
  std::sort(angles->begin(), angles->end());
  angles->erase(std::unique(angles->begin(), angles->end()), angles->end());
}

// The views a player may be at: every tilt of one list with every spin of the other.
// A run moves one angle alike whatever the other is (or it is not one the player can
// trust), so what it leaves is views of this kind again.
struct Views {
  Angles tilts, spins;
  auto operator<=>(const Views&) const = default;
};

// Every angle in the bars' ranges, as far as the game's rules tell them apart: the keys
// move by 5 degrees, the pages by 10, and every bound and limit is a multiple of 5, so
// the angles between two multiples of 5 all behave alike.
Angles AnyAngle(float limit) {
  Angles all;
  for (float a = -limit; a <= limit; a += view::kKeyStep / 2) all.push_back(a);
  return all;
}

// The windows of the game's rule whose range of this angle holds it: two angles of one
// kind light the same face at every value of the other angle.
uint32_t Kind(float angle, bool spin) {
  uint32_t kind = 0;
  for (size_t w = 0; w < std::size(kFacingWindows); ++w)
    if (spin ? kFacingWindows[w].HoldsSpin(angle) : kFacingWindows[w].HoldsTilt(angle))
      kind |= 1u << w;
  return kind;
}

// One angle of each kind.
Angles OneOfEachKind(const Angles& angles, bool spin) {
  Angles some;
  std::vector<uint32_t> kinds;
  for (float a : angles)
    if (const uint32_t k = Kind(a, spin); std::find(kinds.begin(), kinds.end(), k) == kinds.end()) {
      kinds.push_back(k);
      some.push_back(a);
    }
  return some;
}

// Where a run gets to from one view: where the face lit (or the view stopped), the
// presses that took, and whether the player was pressing when it lit (and so may press on).
struct Reached {
  View at;
  int actions = 0;
  bool pressing = false;
  Direction direction;
};

std::optional<Reached> Reach(View from, const Run& run) {
  Reached r{from, 0, false, run.direction};
  bool turned = false;
  while (run.until == Until::kStops || Highlighted(r.at) != run.face) {
    if (r.actions > kMostPresses) return std::nullopt;
    const View next = Press(r.at, r.direction, run.control);
    ++r.actions;
    if (next == r.at) {
      if (run.until == Until::kStops) return r;
      if (run.until == Until::kLit || turned) return std::nullopt;
      turned = true;
      r.direction = Opposite(r.direction);
      continue;
    }
    r.at = next;
    r.pressing = true;
  }
  return r;
}

// The angles a run can leave from one view, up to three presses too many included.
std::optional<Angles> Ends(View from, const Run& run) {
  const auto reached = Reach(from, run);
  if (!reached) return std::nullopt;
  const bool spin = MovesSpin(run.direction);
  View at = reached->at;
  Angles ends{spin ? at.spin : at.tilt};
  for (int i = 0; reached->pressing && i < kMistakes; ++i) {
    at = Press(at, reached->direction, run.control);
    ends.push_back(spin ? at.spin : at.tilt);
  }
  return ends;
}

// The views a player can be at after the run from any of `from`; none if from one of
// them the run's face never lights, or the run ends differently by the other angle.
std::optional<Views> Spread(const Views& from, const Run& run) {
  const bool spin = MovesSpin(run.direction);
  const Angles others = OneOfEachKind(spin ? from.tilts : from.spins, !spin);
  Angles out;
  for (float a : spin ? from.spins : from.tilts) {
    std::optional<Angles> alike;
    for (float o : others) {
      auto ends = Ends(spin ? View{o, a} : View{a, o}, run);
      if (!ends || (alike && *ends != *alike)) return std::nullopt;
      alike = std::move(ends);
    }
    out.insert(out.end(), alike->begin(), alike->end());
  }
  Tidy(&out);
  Views after = from;
  (spin ? after.spins : after.tilts) = std::move(out);
  return after;
}

bool AllLight(const Views& views, Face face) {
  for (float t : OneOfEachKind(views.tilts, false))
    for (float s : OneOfEachKind(views.spins, true))
      if (Highlighted({t, s}) != face) return false;
  return true;
}

// Which aim is better: fewer actions, then fewer clicks in the bars (keys do not depend
// on where the pointer is), fewer "if the view stops first", fewer runs.
struct Rank {
  int actions = 0, barClicks = 0, conditions = 0, runs = 0;
  auto Tuple() const { return std::make_tuple(actions, barClicks, conditions, runs); }
  bool operator<(const Rank& other) const { return Tuple() < other.Tuple(); }
  Rank() = default;
  Rank(const Aim& aim, const Played& played)
      : actions(played.actions),
        barClicks(played.barClicks),
        conditions(int(std::count_if(aim.begin(), aim.end(),
                                     [](const Run& r) { return r.until == Until::kLitOrBack; }))),
        runs(int(aim.size())) {}
  Rank& operator+=(const Rank& other) {
    actions += other.actions;
    barClicks += other.barClicks;
    conditions += other.conditions;
    runs += other.runs;
    return *this;
  }
};

// An aim that holds from every view of a set, with where it leaves them.
struct Option {
  Aim aim;
  Views after;
};

// Extends each of `partial` by a run that lights `face` moving the angle in either
// direction, by keys or by clicks: the ones that hold. "If the view stops first" only
// where neither direction holds without it.
std::vector<Option> Extend(const std::vector<Option>& partial, bool spin, Face face,
                           bool stop = false) {
  std::vector<Option> out;
  const Direction less = spin ? Direction::kLeft : Direction::kUp;
  const auto tryRun = [&](const Option& from, const Run& run) {
    auto after = Spread(from.after, run);
    if (!after) return false;
    Option next{from.aim, std::move(*after)};
    next.aim.push_back(run);
    out.push_back(std::move(next));
    return true;
  };
  for (const Option& from : partial)
    for (const Control control : {Control::kKey, Control::kBar}) {
      bool held = false;
      for (const Direction direction : {less, Opposite(less)})
        held |= tryRun(from, {direction, control, stop ? Until::kStops : Until::kLit, face});
      if (held || stop) continue;
      for (const Direction direction : {less, Opposite(less)})
        tryRun(from, {direction, control, Until::kLitOrBack, face});
    }
  return out;
}

// The side face that lights at level tilt for every spin of the views, if one does.
std::optional<Face> SideFaceOf(const Views& views) {
  std::optional<Face> face;
  for (float s : views.spins) {
    const auto lit = Highlighted({0, s});
    if (!lit || (face && *face != *lit)) return std::nullopt;
    face = lit;
  }
  return face;
}

bool IsSide(Face face) { return face != cubelib::U && face != cubelib::D; }

// Each of `partial` whose spins all light one side face at level tilt, extended by the
// tilt until that face lights, then (if it is another) the spin until `face` lights.
std::vector<Option> ThroughLevel(const std::vector<Option>& partial, Face face) {
  std::vector<Option> out;
  for (const Option& o : partial) {
    const auto level = SideFaceOf(o.after);
    if (!level) continue;
    auto tilted = Extend({o}, false, *level);
    if (*level != face) tilted = Extend(tilted, true, face);
    out.insert(out.end(), tilted.begin(), tilted.end());
  }
  return out;
}

// Every aim that lights `face` from all of `views` by one of these plans:
// - the top and the bottom light at any spin: the tilt until it lights;
// - a side face at level tilt: the spin until it lights;
// - with every spin where one side face lights: the tilt until that one lights, then
//   the spin until this one does;
// - else the spin until the view stops, and then as the one before.
std::vector<Option> Options(const Views& views, Face face) {
  const std::vector<Option> start{{{}, views}};
  if (AllLight(views, face)) return start;
  std::vector<Option> found;
  if (!IsSide(face)) {
    found = Extend(start, false, face);
  } else {
    found = Extend(start, true, face);
    const auto level = ThroughLevel(start, face);
    found.insert(found.end(), level.begin(), level.end());
    if (found.empty()) found = ThroughLevel(Extend(start, true, face, true), face);
  }
  std::erase_if(found, [face](const Option& o) { return !AllLight(o.after, face); });
  return found;
}

// Runs of moves on one axis: they commute, so any order of them turns the cube the same.
bool SameAxis(const cubelib::Move& a, const cubelib::Move& b) { return a.face % 3 == b.face % 3; }

// The orders that give the same cube: within each run of moves on one axis, any.
std::vector<std::vector<cubelib::Moves>> Orders(const cubelib::Moves& moves) {
  std::vector<std::vector<cubelib::Moves>> blocks;
  const auto byFace = [](const cubelib::Move& a, const cubelib::Move& b) {
    return a.face < b.face;
  };
  for (size_t i = 0; i < moves.size();) {
    size_t end = i + 1;
    while (end < moves.size() && SameAxis(moves[i], moves[end])) ++end;
    cubelib::Moves run(moves.begin() + long(i), moves.begin() + long(end));
    std::sort(run.begin(), run.end(), byFace);
    std::vector<cubelib::Moves> orders;
    do orders.push_back(run);
    while (std::next_permutation(run.begin(), run.end(), byFace));
    blocks.push_back(std::move(orders));
    i = end;
  }
  return blocks;
}

// Every view in the bars' ranges.
Views AnyView() { return {AnyAngle(view::kTiltLimit), AnyAngle(view::kSpinLimit)}; }

// The aim that lights a face from any view: ranked by the actions from a spread of views.
Aim Relight(Face face) {
  std::vector<View> sample;
  for (float t = -view::kTiltLimit; t <= view::kTiltLimit; t += view::kTiltLimit / 2)
    for (float s = -view::kSpinLimit; s <= view::kSpinLimit; s += view::kSpinLimit / 2)
      sample.push_back({t, s});
  const auto cost = [&](const Option& o) {
    Rank rank;
    for (const View& v : sample) rank += Rank(o.aim, *Play(v, o.aim));
    return rank;
  };
  const auto options = Options(AnyView(), face);
  const auto best =
      std::min_element(options.begin(), options.end(),
                       [&](const auto& a, const auto& b) { return cost(a) < cost(b); });
  return best == options.end() ? Aim{} : best->aim;
}

// How many ways of playing the moves so far are kept after each block of them.
constexpr size_t kKept = 8;

}  // namespace

std::optional<Played> Play(View from, const Aim& aim) {
  Played played{from};
  for (const Run& run : aim) {
    const auto reached = Reach(played.after, run);
    if (!reached) return std::nullopt;
    played.after = reached->at;
    played.actions += reached->actions;
    if (run.control == Control::kBar) played.barClicks += reached->actions;
  }
  return played;
}

int Clicks(const cubelib::Move& move) { return move.turns == 2 ? 2 : 1; }
bool LeftClick(const cubelib::Move& move) { return move.turns == 3; }

int Hints::Actions() const {
  int n = 0;
  for (const Hint& hint : steps) n += hint.Actions();
  return n;
}

Hints HintsFor(View from, const cubelib::Moves& moves) {
  Hints hints;
  hints.start = Highlighted(from);
  Views views = AnyView();
  if (hints.start) {
    hints.relight = Relight(*hints.start);
    // The views that light it: the tilts and the spins at which it lights at all.
    const auto lights = [&](float t, float s) { return Highlighted({t, s}) == hints.start; };
    std::erase_if(views.tilts, [&](float t) {
      return std::none_of(views.spins.begin(), views.spins.end(),
                          [&](float s) { return lights(t, s); });
    });
    std::erase_if(views.spins, [&](float s) {
      return std::none_of(views.tilts.begin(), views.tilts.end(),
                          [&](float t) { return lights(t, s); });
    });
  }
  views.tilts.push_back(from.tilt);
  views.spins.push_back(from.spin);
  Tidy(&views.tilts);
  Tidy(&views.spins);

  struct Path {
    Views views;
    View at;
    Rank rank;
    std::vector<Hint> steps;
  };
  std::vector<Path> paths{{views, from, {}, {}}};
  std::map<std::pair<Views, Face>, std::vector<Option>> known;
  const auto options = [&](const Views& views, Face face) -> const std::vector<Option>& {
    auto [it, fresh] = known.try_emplace({views, face});
    if (fresh) it->second = Options(views, face);
    return it->second;
  };
  for (const auto& orders : Orders(moves)) {
    std::map<std::pair<Views, View>, Path> next;
    for (const Path& path : paths)
      for (const cubelib::Moves& order : orders) {
        std::vector<Path> longer{path};
        for (const cubelib::Move& move : order) {
          std::vector<Path> grown;
          for (const Path& p : longer)
            for (const Option& o : options(p.views, move.face)) {
              const Played played = *Play(p.at, o.aim);
              Path q{o.after, played.after, p.rank, p.steps};
              q.rank += Rank(o.aim, played);
              q.rank.actions += Clicks(move);
              q.steps.push_back({move, o.aim, played});
              grown.push_back(std::move(q));
            }
          longer = std::move(grown);
        }
        for (Path& p : longer) {
          auto [it, added] = next.try_emplace({p.views, p.at}, p);
          if (!added && p.rank < it->second.rank) it->second = std::move(p);
        }
      }
    paths.clear();
    for (auto& [key, path] : next) paths.push_back(std::move(path));
    std::sort(paths.begin(), paths.end(),
              [](const Path& a, const Path& b) { return a.rank < b.rank; });
    if (paths.size() > kKept) paths.resize(kKept);
  }
  if (!paths.empty()) hints.steps = std::move(paths.front().steps);
  return hints;
}

namespace {

const char* KeyName(Direction direction) {
  switch (direction) {
    case Direction::kLeft: return "Left";
    case Direction::kRight: return "Right";
    case Direction::kUp: return "Up";
    case Direction::kDown: break;
  }
  return "Down";
}

const char* EndName(Direction direction) {
  switch (direction) {
    case Direction::kLeft: return "left";
    case Direction::kRight: return "right";
    case Direction::kUp: return "top";
    case Direction::kDown: break;
  }
  return "bottom";
}

// "Left", "click the bar beneath at its left end"; `again` for the same bar said before.
std::string Mover(Direction direction, Control control, bool again) {
  if (control == Control::kKey) return KeyName(direction);
  const std::string end = std::string("at its ") + EndName(direction) + " end";
  if (again) return end;
  return std::string("click the bar ") + (MovesSpin(direction) ? "beneath" : "beside") + " " + end;
}

}  // namespace

std::string Describe(const Run& run) {
  const cubelib::FaceInfo& info = cubelib::kFaceInfo[run.face];
  const std::string mover = Mover(run.direction, run.control, false);
  if (run.until == Until::kStops) return mover + " until the view stops";
  std::string s = mover + " until " + std::string(info.colour) + " (" +
                  std::string(1, info.letter) + ") lights";
  if (run.until == Until::kLitOrBack)
    s += " (if the view stops first: " + Mover(Opposite(run.direction), run.control, true) +
         " until it lights)";
  return s;
}

std::string Describe(const Aim& aim) {
  std::string s;
  for (const Run& run : aim) s += (s.empty() ? "" : ", then ") + Describe(run);
  return s;
}

}  // namespace postool
