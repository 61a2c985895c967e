// The hints of `solve` read back from what it prints, as a person reads them: for each
// step its move, its runs of presses or clicks and where each ends, and its clicks.
#pragma once

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cubelib/Moves.h"

namespace postool {

// One printed run of presses or clicks.
struct Said {
  bool spin;      // the spin's key or bar, or the tilt's
  int sign;       // toward the minimum (-1) or the maximum
  bool bar;       // clicks in the bar's trough, or arrow keys
  bool stops;     // until the view stops
  bool back;      // if the view stops first, the other way
  char face = 0;  // the letter of the face that ends it
};

struct Step {
  cubelib::Move move;
  std::vector<Said> runs;  // none where its face is said to be lit already
  bool left = false;
  int clicks = 1;
};

struct Printed {
  char start = 0;  // the face lit at the file's view, if said
  std::vector<Said> relight;
  std::vector<Step> steps;
  int actions = 0;
  std::vector<std::string> unread;  // runs that say nothing a player could follow
};

inline std::vector<Said> ParseAim(const std::string& text, std::vector<std::string>* unread) {
  static const std::regex run(
      "(Left|Right|Up|Down|click the bar (beneath|beside) at its (left|right|top|bottom) end) "
      "until (the view stops|[a-z]+ \\(([URFDLB])\\) lights( \\(if the view stops first: "
      "(Left|Right|Up|Down|at its (left|right|top|bottom) end) until it lights\\))?)");
  std::vector<Said> runs;
  size_t at = 0;
  for (;;) {
    const size_t end = text.find(", then ", at);
    const std::string piece = text.substr(at, end == std::string::npos ? end : end - at);
    std::smatch m;
    if (!std::regex_match(piece, m, run)) {
      unread->push_back(piece);
      return runs;
    }
    Said said{};
    const std::string mover = m[1], where = m[3];
    said.bar = mover.starts_with("click");
    const std::string way = said.bar ? where : mover;
    said.spin = said.bar ? m[2] == "beneath" : (way == "Left" || way == "Right");
    said.sign = way == "Left" || way == "left" || way == "Up" || way == "top" ? -1 : 1;
    if (said.bar && said.spin != (where == "left" || where == "right")) unread->push_back(piece);
    said.stops = m[4] == "the view stops";
    said.face = m[5].length() ? m[5].str()[0] : 0;
    said.back = m[6].matched;
    runs.push_back(said);
    if (end == std::string::npos) return runs;
    at = end + 7;
  }
}

// The hints as `solve` prints them, continuation lines joined.
inline Printed Parse(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  static const std::regex stepStart(" *[0-9]+\\. .*");
  for (std::string line; std::getline(in, line);) {
    if (!lines.empty() && line.starts_with(" ") && !std::regex_match(line, stepStart))
      lines.back() += " " + line.substr(line.find_first_not_of(' '));
    else
      lines.push_back(line);
  }
  Printed printed;
  static const std::regex start(
      "start with [a-z]+ \\(([URFDLB])\\) lit, as the game loads the "
      "file; if it is not \\(the view was moved\\): (.*)\\.");
  static const std::regex step(
      " *[0-9]+\\. ([URFDLB]['2]?) +(.*); (left|right)-click (once|twice)");
  static const std::regex lit("[a-z]+ \\(([URFDLB])\\) is lit");
  static const std::regex total(".*; ([0-9]+) actions? in all .*");
  for (const std::string& line : lines) {
    std::smatch m;
    if (std::regex_match(line, m, start)) {
      printed.start = m[1].str()[0];
      printed.relight = ParseAim(m[2], &printed.unread);
    } else if (std::regex_match(line, m, step)) {
      Step s;
      std::string error;
      s.move = cubelib::ParseMoves(m[1].str(), &error)->at(0);
      s.left = m[3] == "left";
      s.clicks = m[4] == "twice" ? 2 : 1;
      const std::string aim = m[2];
      if (!std::regex_match(aim, lit)) s.runs = ParseAim(aim, &printed.unread);
      printed.steps.push_back(s);
    } else if (std::regex_match(line, m, total)) {
      printed.actions = std::stoi(m[1]);
    }
  }
  return printed;
}

}  // namespace postool
