/*
 * Runs the command-line tool, from the words the user typed to the exit status. RunTool passes the
 * words to RunCommand, which finds the command in a table, parses its options and calls its
 * handler; RunTool then flushes the output, so that a lost write changes the status. Handlers
 * write answers to `out` and complaints to `err`, and share the loading, saving and wording
 * helpers. Long searches watch one global flag that a SIGINT handler sets, so just one search may
 * be guarded at a time. Drawing is left to a second program, whose standard error comes back
 * through a pipe.
 */
#include "tools/tesselux-pos/Tool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "cubelib/Legality.h"
#include "cubelib/Moves.h"
#include "cubelib/Position.h"
#include "cubelib/Quote.h"
#include "cubelib/Random.h"
#include "render/Viewport.h"
#include "solver/Solver.h"
#include "tools/tesselux-pos/Arguments.h"
#include "tools/tesselux-pos/Files.h"
#include "tools/tesselux-pos/GameView.h"
#include "tools/tesselux-pos/Hints.h"
#include "tools/tesselux-pos/Net.h"

// POSIX leaves it to the program to declare this. RunRenderHelper passes it on, so the drawing
// helper runs with the same environment as the tool.
extern char** environ;

namespace postool {

namespace {

using cubelib::Position;

// What `check` answers, as its exit status.
enum CheckStatus { kSolved = 0, kLegal = 3, kIllegal = 4, kRefused = 5 };

// The summary of what Commands holds in full; a change to a command's options there has to be
// repeated here.
constexpr const char* kUsage =
    "usage: tesselux-pos COMMAND [ARGUMENTS]\n"
    "Reads and writes Tesse-Lux position files (the game's Save and Load).\n"
    "\n"
    "commands:\n"
    "  new FILE [--force]                    the solved cube at the start view\n"
    "  scramble FILE [--seed N] [--moves N]  a random position, and the moves to it\n"
    "  check FILE [--distance]               will the game load it; solved, legal or not\n"
    "  show FILE [--colour WHEN]             the six faces as a net\n"
    "  apply FILE MOVES [-o OUT]             turn the faces, e.g. \"R U2 F'\"\n"
    "  solve FILE [--time S|--max N|--optimal] [--steps FOLDER]\n"
    "                                        the shortest it finds, as the game's clicks\n"
    "  render FILE -o OUT.png [--size N] [--icon]   the picture the game shows\n"
    "\n"
    "'tesselux-pos COMMAND --help' tells more; 'tesselux-pos --version' the version. Exit\n"
    "status: 0 done, 1 a file could not be read, was refused or could not be written (or\n"
    "the output could not be), 2 bad use; check has its own.\n";

// One entry of the command table. RunCommand compares the number of positional arguments with
// `positional` before it calls `run`, so the handlers index Positional() without checking its
// size.
struct Command {
  const char* help;
  std::set<std::string> valued, flags;
  int positional;  // how many positional arguments it takes
  std::function<int(const Arguments&, std::ostream& out, std::ostream& err)> run;
};

// Returns the status so that a handler can complain and leave in one statement. Fail does the same
// for errors that are not the command line's fault.
int BadUse(std::ostream& err, const std::string& what) {
  err << "tesselux-pos: " << what << " (see --help)\n";
  return kBadUse;
}

int Fail(std::ostream& err, const std::string& what) {
  err << "tesselux-pos: " << what << "\n";
  return kFailed;
}

// Reads the file as a freshly started game loads it. False after saying why.
bool Load(const std::string& path, cubelib::Reading* reading, std::ostream& err) {
  // True means just that the bytes could be read: the game may still refuse them, and the caller
  // has to look at reading->refusal. Check reports a refusal as its answer, LoadAccepted as an
  // error.
  std::vector<uint8_t> bytes;
  size_t size = 0;
  std::string error;
  if (!ReadFileStart(path, &bytes, &size, &error)) {
    Fail(err, error);
    return false;
  }
  *reading = cubelib::Read(bytes, size, cubelib::SolvedPosition());
  return true;
}

// Loads a file the game accepts; refused files are an error here.
bool LoadAccepted(const std::string& path, Position* position, std::ostream& err) {
  cubelib::Reading reading;
  if (!Load(path, &reading, err)) return false;
  // `*position` is written after this test alone, so a caller that gets false still has the
  // position it passed in.
  if (reading.refusal != cubelib::Refusal::kNone) {
    Fail(err, cubelib::Quoted(path) + ": the game refuses it: " + reading.why);
    return false;
  }
  *position = reading.position;
  return true;
}

// The bytes are complete before the file is touched, and a failed SaveFile leaves the old file
// whole, so `apply` can write over the file it has just read.
bool Save(const std::string& path, const Position& position, std::ostream& err) {
  const auto bytes = cubelib::Encode(position);
  std::string error;
  if (!SaveFile(path, bytes, &error)) {
    Fail(err, error);
    return false;
  }
  return true;
}

std::string FaceWords(cubelib::Face f) {
  // Indexed by Face, so the words must stay in the order U, R, F, D, L, B.
  static const char* const kWords[] = {"top", "right", "front", "bottom", "left", "back"};
  return std::string(1, cubelib::kFaceInfo[f].letter) + ", the " + kWords[f] + " face (" +
         std::string(cubelib::kFaceInfo[f].colour) + ")";
}

// A stream writes 20 as "20" and 22.5 as "22.5", where std::to_string would pad both to six
// decimals.
std::string Angle(float a) {
  std::ostringstream s;
  s << a;
  return s.str();
}

std::string ViewWords(View v) {
  const auto face = Highlighted(v);
  return "tilt " + Angle(v.tilt) + ", spin " + Angle(v.spin) + "; the game highlights " +
         (face ? FaceWords(*face) : std::string("no face"));
}

// "1 move", "18 moves".
std::string Counted(size_t n, const std::string& thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

// The words, broken into lines of at most 79 columns: the first after `first`, the rest
// after `indent` spaces.
std::string Wrapped(const std::string& first, const std::string& words, size_t indent) {
  // Splitting at white space drops line breaks and double blanks from `words`, but `first` is kept
  // as it is, padding included. Width is counted in bytes.
  constexpr size_t kWidth = 79;
  std::string text = first;
  size_t column = first.size();
  std::istringstream in(words);
  for (std::string word; in >> word;) {
    // A line breaks when a blank and the word would pass column 79: at column 75 a word of three
    // letters still fits, one of four does not. At or before the indent it never breaks, so a word
    // too long for any line is put there whole instead of leaving an empty line.
    if (column > indent && column + 1 + word.size() > kWidth) {
      text += '\n';
      text.append(indent, ' ');
      column = indent;
    } else if (column > 0 && text.back() != ' ') {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
  }
  return text + "\n";
}

std::string Lit(cubelib::Face f) {
  return std::string(cubelib::kFaceInfo[f].colour) + " (" + cubelib::kFaceInfo[f].letter + ")";
}

// How to play the moves in the game, a step each: what brings the face into the light
// (its colour and letter), and the click.
void PrintHints(const Hints& hints, std::ostream& out) {
  if (hints.steps.empty()) {
    out << "nothing to play: it is solved\n";
    return;
  }
  out << Wrapped("",
                 "to play it in the game: bring each step's face into the light (the game "
                 "draws it brighter), then click. Left, Right, Up and Down are the arrow "
                 "keys; a bar's end is its trough's end, just inside the arrow: each click "
                 "there moves the thumb 10 degrees toward the pointer.",
                 2);
  if (hints.start)
    out << Wrapped("",
                   "start with " + Lit(*hints.start) +
                       " lit, as the game loads the file; "
                       "if it is not (the view was moved): " +
                       Describe(hints.relight) + ".",
                   2);
  else
    out << Wrapped("", "the file's view lights no face: the first step starts from any view.", 2);
  // The steps are numbered in the order of hints.steps, which is also the order in which Teach
  // numbers its files, so step 3 here is step-03 there.
  int step = 0;
  for (const Hint& hint : hints.steps) {
    std::string head = std::to_string(++step) + ".";
    // Numbers are set flush right and the head is filled to 9 columns, the same as the indent
    // below, so the text lines up: step 7 with U2 gives two blanks, "7.", a blank, "U2" and two
    // more blanks.
    head.insert(0, head.size() < 4 ? 4 - head.size() : 0, ' ');
    head += ' ';
    head += cubelib::ToString(hint.move);
    head.resize(9, ' ');
    // An empty aim means that the face is already lit wherever the steps before may have left the
    // view, so the user is told what to see rather than what to press.
    const std::string aim = hint.aim.empty() ? Lit(hint.move.face) + " is lit" : Describe(hint.aim);
    out << Wrapped(head,
                   aim + "; " + (LeftClick(hint.move) ? "left" : "right") + "-click " +
                       (Clicks(hint.move) == 2 ? "twice" : "once"),
                   9);
  }
  out << Wrapped("",
                 "each step goes by what you see, not by where the last one left the view, "
                 "and a face stays lit with up to three presses or clicks too many; " +
                     Counted(size_t(hints.Actions()), "action") +
                     " in all (presses, clicks in the bars and on the cube)",
                 2);
}

// --threads N, or every core the process may run on (0).
bool Threads(const Arguments& args, uint64_t* threads, std::string* error) {
  return args.Number("--threads", 1, 1024, 0, threads, error);
}

// A few positions take a search minutes: it says so once, after a second, rather than
// look hung.
solver::SlowNote SlowSearchNote(std::ostream& err, std::string what) {
  // The callback keeps a reference to `err` but a copy of `what`: the stream must outlive the
  // search, while the text may be a temporary.
  return {std::chrono::seconds(1), [&err, what] {
            err << "tesselux-pos: " << what << "\n" << std::flush;
          }};
}

// A file that a command would replace: refused, unless --force.
int Taken(std::ostream& err, const std::string& path, const std::string& replace) {
  return Fail(err, cubelib::Quoted(path) + " is there already: give --force to replace " + replace);
}

// `solve --steps FOLDER`: a file a step, named so that they sort in order.
constexpr int kMostSteps = 99;
std::string StepFile(const std::string& folder, int step) {
  // One zero goes before a single digit: 3 gives step-03 and 12 gives step-12. Sorting by name
  // holds up to kMostSteps; step-100 would come before step-11.
  const std::string number = std::to_string(step);
  return folder + "/step-" + std::string(number.size() < 2 ? 1 : 0, '0') + number;
}

// Before the search: the steps' folder is there or made, and holds no step's file of
// another solution unless --force.
int PrepareSteps(const Arguments& args, std::ostream& err) {
  const auto folder = args.Value("--steps");
  // Without a folder there is nothing to prepare, and a --force would have nothing to replace, so
  // it is refused as bad use rather than ignored.
  if (!folder) return args.Has("--force") ? BadUse(err, "--force goes with --steps") : kOk;
  std::string error;
  if (!MakeFolder(*folder, &error)) return Fail(err, error);
  // With --force the loop does not run at all. Without it, one step file found is enough to
  // refuse, even if its number is beyond the steps of the new solution, since mixing two solutions
  // in one folder would mislead the player.
  for (int step = 1; step <= kMostSteps && !args.Has("--force"); ++step)
    if (Exists(StepFile(*folder, step)))
      return Taken(err, StepFile(*folder, step), "the steps in " + cubelib::Quoted(*folder));
  return kOk;
}

// Prints the hints and, with --steps, saves each step's file: the cube before its move,
// at the view the hint leaves it, which lights the move's face. With --force the files
// of steps beyond the last go.
int Teach(Position position, const cubelib::Moves& moves, const Arguments& args, std::ostream& out,
          std::ostream& err) {
  // HintsFor may swap moves on opposite faces, so from here on the order of hints.steps counts and
  // not that of `moves`.
  const Hints hints = HintsFor(ViewAfterLoad(position), moves);
  PrintHints(hints, out);
  const auto folder = args.Value("--steps");
  if (!folder) return kOk;
  int step = 0;
  // Each round saves before it turns: step-01 holds the cube as it was loaded, step-02 the cube
  // after the first move, and so on. `position` is this function's own copy, so the caller's stays
  // as it was. Swapping the two would save each cube with its step already done.
  for (const Hint& hint : hints.steps) {
    position.tilt = hint.played.after.tilt;
    position.spin = hint.played.after.spin;
    if (!Save(StepFile(*folder, ++step), position, err)) return kFailed;
    cubelib::Apply(position, hint.move);
  }
  std::string error;
  // Runs after all the new files are saved, so a failed save does not cost the old ones further
  // on. For a solved cube `step` is 0 and the loop starts at step-01. Without --force PrepareSteps
  // has already refused a folder that holds such files.
  for (int stale = step + 1; stale <= kMostSteps; ++stale)
    if (Exists(StepFile(*folder, stale)) && !RemoveFile(StepFile(*folder, stale), &error))
      return Fail(err, error);
  if (step == 0) {
    out << "no steps to save in " << cubelib::Quoted(*folder) << "\n";
  } else {
    out << Wrapped("",
                   "steps: " + cubelib::Quoted(StepFile(*folder, 1)) +
                       (step > 1 ? " to " + cubelib::Quoted(StepFile(*folder, step)) : "") +
                       ", each the cube before its move at a view that lights its face: "
                       "Load one in the game and click as its step says.",
                   2);
  }
  return kOk;
}

// A search that Ctrl+C ended prints what it has, and the program ends with the status of
// a program that SIGINT killed.
constexpr int kInterrupted = 128 + SIGINT;

// Global because a signal handler gets no argument through which to reach the search.
std::atomic<bool> interruptAsked{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

// Does nothing but set the flag, since little else is allowed in a signal handler. The search goes
// on until it looks at the flag itself.
extern "C" void AskInterrupt(int) { interruptAsked.store(true); }

// While a search runs, SIGINT ends the search instead of the program; a second one ends
// the program. One that the program was started to ignore stays ignored.
class SearchInterrupt {
 public:
  SearchInterrupt() {
    // Cleared before the handler goes in: a Ctrl+C left from an earlier search must not end this
    // one, and one that comes right after sigaction must not be wiped out.
    interruptAsked = false;
    struct sigaction ask {};
    ask.sa_handler = AskInterrupt;
    // The first signal puts the default action back, which is what makes a second Ctrl+C end the
    // program if the search is slow to stop.
    ask.sa_flags = SA_RESETHAND;
    sigemptyset(&ask.sa_mask);
    installed_ = sigaction(SIGINT, &ask, &before_) == 0;
    // The old action is known only once sigaction has replaced it, so an ignored SIGINT is put
    // back here, right after. This is the case of a program started in the background by a script
    // or under a tool that ignores signals for it.
    if (installed_ && before_.sa_handler == SIG_IGN) sigaction(SIGINT, &before_, nullptr);
  }
  ~SearchInterrupt() {
    // Puts back what was there before, also after a signal has already reset the handler to the
    // default.
    if (installed_) sigaction(SIGINT, &before_, nullptr);
  }
  // A copy would put the old action back a second time, perhaps while the first object still
  // guards a search.
  SearchInterrupt(const SearchInterrupt&) = delete;
  SearchInterrupt& operator=(const SearchInterrupt&) = delete;

  // Points at the global flag, so the pointer stays valid after this object is gone, but SIGINT
  // sets the flag just while the handler is installed.
  const std::atomic<bool>* Flag() const { return &interruptAsked; }

 private:
  struct sigaction before_ {};
  bool installed_ = false;
};

// Where a long search stands, on one line of a terminal's standard error that each
// report writes over; cleared when the search ends.
class StandingLine {
 public:
  explicit StandingLine(std::ostream& err) : err_(err) {}
  ~StandingLine() { Clear(); }

  void Show(const solver::Standing& standing) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", double(standing.elapsed.count()) / 1000);
    // A bound of 15 means that 14 moves or fewer are ruled out. Before there is any bound, max
    // keeps the text at 0 instead of -1.
    std::string line = std::string("searching, ") + seconds + ": no solution of " +
                       std::to_string(std::max(standing.atLeast - 1, 0)) + " moves or fewer; ";
    line += standing.best > 0 ? "the best so far " + Counted(size_t(standing.best), "move")
                              : std::string("none found yet");
    // The carriage return goes back to the start of the line, and blanks cover what a longer line
    // left: after 70 characters, a line of 64 gets 6 blanks.
    err_ << '\r' << line << std::string(shown_ > line.size() ? shown_ - line.size() : 0, ' ')
         << std::flush;
    shown_ = line.size();
  }
  // Called before results are printed and again by the destructor. Setting shown_ to 0 makes the
  // second call write nothing, and so does a search that never reported.
  void Clear() {
    if (shown_ > 0) err_ << '\r' << std::string(shown_, ' ') << '\r' << std::flush;
    shown_ = 0;
  }

 private:
  std::ostream& err_;
  size_t shown_ = 0;
};

// How a search that may take long tells the user: where it stands on a terminal, the
// note elsewhere.
void WatchTheSearch(std::ostream& err, const std::string& note, StandingLine& line,
                    solver::Options& options) {
  // isatty tells about the process's standard error, so it counts only when `err` is that stream;
  // text for any other stream must not be filled with carriage returns. The report keeps a
  // reference to `line`, which therefore has to outlive the search.
  if (&err == &std::cerr && isatty(STDERR_FILENO))
    options.watch.report = [&line](const solver::Standing& standing) { line.Show(standing); };
  else
    options.slow = SlowSearchNote(err, note);
}

// "solution, 18 moves (not proven the fewest; at least 15): MOVES"
std::string SolutionLine(const solver::Result& result) {
  // Needs result.moves to be set, which both callers test first. The bound is named only when it
  // is above 0 and below the length, for otherwise it would tell the reader nothing more.
  const size_t length = result.moves->size();
  return "solution, " + Counted(length, "move") + " (" +
         (result.shortest ? "the fewest there are"
          : result.atLeast > 0 && size_t(result.atLeast) < length
              ? "not proven the fewest; at least " + std::to_string(result.atLeast)
              : std::string("not proven the fewest")) +
         "): " + cubelib::ToString(*result.moves);
}

int New(const Arguments& args, std::ostream&, std::ostream& err) {
  const std::string& path = args.Positional()[0];
  if (!args.Has("--force") && Exists(path)) return Taken(err, path, "it");
  return Save(path, cubelib::SolvedPosition(), err) ? kOk : kFailed;
}

int Scramble(const Arguments& args, std::ostream& out, std::ostream& err) {
  uint64_t seed = 0, count = 0;
  std::string error;
  if (!args.Number("--seed", 0, UINT64_MAX, 0, &seed, &error) ||
      !args.Number("--moves", 1, 10000, 0, &count, &error))
    return BadUse(err, error);
  // Asked before the cube is drawn and solved, so a file in the way costs no search.
  if (!args.Has("--force") && Exists(args.Positional()[0]))
    return Taken(err, args.Positional()[0], "it");
  // Two draws fill the upper and the lower 32 bits. The seed is not printed, but the moves are,
  // and `apply` with them on a file made by `new` gives the same cube.
  if (!args.Has("--seed")) seed = (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
  cubelib::Random random(seed);
  cubelib::Moves moves;
  if (args.Has("--moves")) {
    moves = cubelib::RandomMoves(random, int(count));
  } else {
    // The moves to a random state are the inverse of any solution of it.
    const cubelib::CubieCube cube = cubelib::RandomCube(random);
    // A solution takes the cube to solved, so its inverse takes the solved cube to it: from the
    // solution R U2 come the moves U2 R'.
    moves = cubelib::Inverse(solver::SolveQuickly(cube));
  }
  Position position = cubelib::SolvedPosition();
  cubelib::Apply(position, moves);
  // Saved before the moves are printed, so printed moves mean that the file is there.
  if (!Save(args.Positional()[0], position, err)) return kFailed;
  out << cubelib::ToString(moves) << "\n";
  return kOk;
}

int Check(const Arguments& args, std::ostream& out, std::ostream& err) {
  uint64_t threads = 0;
  std::string error;
  if (!Threads(args, &threads, &error)) return BadUse(err, error);
  const std::string& path = args.Positional()[0];
  cubelib::Reading reading;
  if (!Load(path, &reading, err)) return kFailed;
  // A refusal is an answer to the question `check` asks, so it goes to `out` with a status of its
  // own, unlike a file that cannot be read.
  if (reading.refusal != cubelib::Refusal::kNone) {
    out << "refused: the game would show \"Wrong file !!!!!!\": " << reading.why << "\n";
    return kRefused;
  }
  out << "loads: " << ViewWords(ViewAfterLoad(reading.position)) << "\n";
  if (!reading.keptSlots.empty())
    out << "note: " << reading.keptSlots.size()
        << " slot(s) hold a code outside 1..13, which the game leaves as it was (taken "
           "here as in a freshly started game), the first cube"
        << reading.keptSlots[0].first << " slot " << reading.keptSlots[0].second << "\n";
  if (reading.extraBytes > 0)
    out << "note: the " << reading.extraBytes << " byte(s) after the first 325 are ignored\n";
  const cubelib::Verdict verdict = cubelib::Judge(reading.position);
  if (verdict.kind != cubelib::Verdict::kIllegal) {
    out << (verdict.kind == cubelib::Verdict::kSolved ? "solved\n"
                                                      : "legal: turns reach it; not solved\n");
    if (args.Has("--distance")) {
      solver::Options options;
      options.optimal = true;
      options.lengthOnly = true;
      options.threads = int(threads);
      // Lives to the end of this block, so SIGINT has its old action back before the command
      // returns.
      const SearchInterrupt interrupt;
      options.interrupt = interrupt.Flag();
      StandingLine line(err);
      WatchTheSearch(err, "proving the distance may take minutes", line, options);
      const solver::Result result = solver::Solve(verdict.cube, options);
      // Standard error and output may be the same terminal, so the line has to go before the
      // result is printed, or the two would run together.
      line.Clear();
      if (result.distance) {
        out << "distance: " << Counted(size_t(*result.distance), "move")
            << " from solved, the fewest that solve it\n";
      } else {
        // Interrupted: what it has.
        if (result.moves) out << SolutionLine(result) << "\n";
        // The bound is still worth printing, but the status becomes 130 (128 + 2 for SIGINT)
        // instead of kLegal, so a script can tell that the distance is missing.
        out << "distance: not proven; at least " << Counted(size_t(result.atLeast), "move") << "\n";
        return kInterrupted;
      }
    }
    // Status 0 means solved, not merely that the check ran: a legal scrambled cube ends with 3,
    // which keeps it apart from 1 and 2 for errors and bad use.
    return verdict.kind == cubelib::Verdict::kSolved ? kSolved : kLegal;
  }
  out << "not legal: no turns reach it\n";
  for (const std::string& fault : verdict.faults) out << "  - " << fault << "\n";
  return kIllegal;
}

int Show(const Arguments& args, std::ostream& out, std::ostream& err) {
  const std::string when = args.Value("--colour").value_or("auto");
  if (when != "auto" && when != "always" && when != "never")
    return BadUse(err, "--colour (or --color) takes auto, always or never");
  Position position;
  if (!LoadAccepted(args.Positional()[0], &position, err)) return kFailed;
  const char* colourTerm = std::getenv("COLORTERM");
  const bool deep =
      colourTerm && (std::string(colourTerm) == "truecolor" || std::string(colourTerm) == "24bit");
  // "always" beats both the environment and a pipe. "auto" needs all of its conditions: COLORTERM
  // names 24-bit colour, NO_COLOR is not set (set to nothing counts as set) and standard output is
  // a terminal.
  const bool colour =
      when == "always" || (when == "auto" && deep && !std::getenv("NO_COLOR") && isatty(1));
  const View view = ViewAfterLoad(position);
  out << ViewWords(view) << "\n" << DrawNet(position, Highlighted(view), colour);
  return kOk;
}

int ApplyMoves(const Arguments& args, std::ostream& out, std::ostream& err) {
  std::string error;
  // Parsed before the file is read, so a slip in the moves ends as bad use whatever the state of
  // the file.
  const auto moves = cubelib::ParseMoves(args.Positional()[1], &error);
  if (!moves) return BadUse(err, "bad moves: " + error);
  Position position;
  if (!LoadAccepted(args.Positional()[0], &position, err)) return kFailed;
  cubelib::Apply(position, *moves);
  // Without -o the result replaces FILE. All the moves have been applied in memory by now, so the
  // file never holds a half-done sequence.
  if (!Save(args.Value("-o").value_or(args.Positional()[0]), position, err)) return kFailed;
  out << Counted(moves->size(), "move") << " applied\n";
  return kOk;
}

int Solve(const Arguments& args, std::ostream& out, std::ostream& err) {
  double seconds = 0;
  uint64_t most = 0, threads = 0;
  std::string error;
  if (!args.Seconds("--time", 0.001, 86400, solver::kDefaultBudget.count() / 1000.0, &seconds,
                    &error) ||
      !args.Number("--max", 1, 99, 0, &most, &error) || !Threads(args, &threads, &error))
    return BadUse(err, error);
  const bool optimal = args.Has("--optimal");
  // The parsed numbers cannot show whether an option was given, since each has a default, so this
  // asks Has instead.
  if (optimal && (args.Has("--time") || args.Has("--max")))
    return BadUse(err, "--optimal searches until the shortest is proven: no --time or --max");
  const std::string& path = args.Positional()[0];
  Position position;
  if (!LoadAccepted(path, &position, err)) return kFailed;
  const cubelib::Verdict verdict = cubelib::Judge(position);
  // Takes the first fault as the reason, so an illegal verdict has to come with at least one.
  // `check` lists them all.
  if (verdict.kind == cubelib::Verdict::kIllegal)
    return Fail(err, cubelib::Quoted(path) + " is not a legal position: " + verdict.faults[0]);
  // Stands between the verdict and the search on purpose: a position that is not legal leaves no
  // new folder behind, and step files in the way are reported before the user has waited.
  if (const int status = PrepareSteps(args, err); status != kOk) return status;
  solver::Options options;
  // Rounded, not cut: the smallest --time, 0.001, must come out as 1 ms even if the product falls
  // a hair short of 1.
  options.budget = std::chrono::milliseconds(std::llround(seconds * 1000));
  // 0 unless --max was given, whose range starts at 1, so 0 is free to mean that no length was
  // asked for. The ranges checked above also keep the casts to int from overflowing.
  options.enough = int(most);
  options.optimal = optimal;
  options.threads = int(threads);
  const SearchInterrupt interrupt;
  options.interrupt = interrupt.Flag();
  StandingLine line(err);
  if (optimal)
    WatchTheSearch(err, "proving the shortest solution may take minutes", line, options);
  else
    options.slow =
        SlowSearchNote(err, "a hard position; looking for 20 moves or fewer may take minutes");
  const solver::Result result = solver::Solve(verdict.cube, options);
  line.Clear();
  // Two ways to end without moves: Ctrl+C before the first solution, which reports the bound and
  // ends with 130 in place of Fail's status, and a search that came back with nothing.
  if (!result.moves) {
    if (result.interrupted) {
      Fail(err, "interrupted before a solution was found; none has fewer than " +
                    Counted(size_t(result.atLeast), "move"));
      return kInterrupted;
    }
    return Fail(err, "no solution found");  // cannot happen for a legal cube
  }
  out << SolutionLine(result) << "\n";
  const int taught = Teach(position, *result.moves, args, out, err);
  // An interrupted search that has a solution still prints its hints and saves its steps; its
  // status then takes the place of the one from Teach.
  return result.interrupted ? kInterrupted : taught;
}

struct Drawn {
  bool ok = false;
  std::string failure;  // why not, in one line
};

// The last line of what a program wrote to standard error.
std::string LastLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') + 1);
}

// Runs the drawing helper `helper` and keeps what it says: a driver may say a lot that
// means nothing to the user, and a helper that dies says nothing of its own. Whatever
// happens, the user gets one line.
Drawn RunRenderHelper(const std::string& helper, std::vector<std::string> words) {
  // argv[0] is the helper's own path. The pointers are taken after this insertion because it moves
  // the strings; `words` must not change from then until the spawn.
  words.insert(words.begin(), helper);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int pipeFds[2];
  // Close-on-exec keeps both ends of the pipe out of the helper. The copy that adddup2 makes on
  // its standard error does not have the flag, so that one stays open.
  if (pipe2(pipeFds, O_CLOEXEC) != 0)
    return {false, std::string("cannot draw: ") + std::strerror(errno)};
  posix_spawn_file_actions_t actions;
  pid_t pid = 0;
  // The posix_spawn functions return the error number instead of setting errno, so it is kept here
  // for strerror. The helper's path is used as given, without a search of PATH.
  int spawned = posix_spawn_file_actions_init(&actions);
  if (spawned == 0) {
    spawned = posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    if (spawned == 0)
      spawned = posix_spawn(&pid, helper.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
  }
  // The tool's own copy of the writing end has to go, or the read below would never see the end of
  // the pipe, even after the helper has exited.
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return {false, "cannot start the drawing helper " + cubelib::Quoted(helper) + ": " +
                       std::strerror(spawned)};
  }
  std::string said;
  char buffer[4096];
  // Reads to the end before waiting: a helper that writes more than the pipe holds would block,
  // and waitpid would then wait for it forever.
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    said.append(buffer, size_t(n));
    // Keeps the last 64 KiB, which is enough as just the last line is used, so a talkative driver
    // cannot fill the memory.
    if (said.size() > 65536) said.erase(0, said.size() - 65536);
  }
  close(pipeFds[0]);
  int status = 0;
  // A signal may cut the wait short; trying again gets the real status and leaves no zombie
  // behind.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {true, ""};
  if (WIFSIGNALED(status))
    return {false, "cannot draw: the drawing helper was killed by signal " +
                       std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")"};
  // The helper's own words begin with the tool's name. Others (the GL library's, which
  // begin with a name of their own) are the reason.
  constexpr std::string_view kOwn = "tesselux-pos: ";
  // The helper's own prefix is taken off because Render puts the same one in front again.
  std::string last = LastLine(said);
  if (last.starts_with(kOwn)) return {false, last.substr(kOwn.size())};
  // Drops a leading name without blanks: "libGL: no screen" becomes "no screen". In "failed to
  // open: x" a blank comes before the colon, so the words stay whole.
  if (const size_t colon = last.find(": ");
      colon != std::string::npos && colon > 0 && last.find(' ') > colon)
    last = last.substr(colon + 2);
  // Reached when the helper exited with a failure but said nothing; its status is all there is to
  // report.
  if (last.empty())
    last = "the drawing helper failed with status " + std::to_string(WEXITSTATUS(status));
  return {false, "cannot draw: " + cubelib::Escaped(last)};
}

// Drawing needs GL, which costs every command its start-up: a helper program draws.
int Render(const Arguments& args, std::ostream& err, const std::string& helper) {
  // Parsed as an option, so the count of positional arguments does not catch it when it is
  // missing.
  const auto target = args.Value("-o");
  if (!target) return BadUse(err, "render needs -o OUT.png");
  const bool icon = args.Has("--icon");
  uint64_t size = 0;
  std::string error;
  if (!args.Number("--size", 16, 2048, icon ? 256 : kViewportSize, &size, &error))
    return BadUse(err, error);
  Position position;
  // Loaded just to find out whether the game accepts the file, so that a refusal is worded as in
  // the other commands and no helper is started for it. The helper gets the path and reads the
  // file again.
  if (!LoadAccepted(args.Positional()[0], &position, err)) return kFailed;
  // The order is the helper's command line: FILE, OUT, SIZE, view or icon, replace or in-place. It
  // refuses any other number of words, so a change here needs the same change in its main.
  const Drawn drawn = RunRenderHelper(
      helper, {args.Positional()[0], *target, std::to_string(size), icon ? "icon" : "view",
               args.Has("--in-place") ? "in-place" : "replace"});
  if (drawn.ok) return kOk;
  err << "tesselux-pos: " << drawn.failure << "\n";
  return kFailed;
}

// The commands by name; `render` runs the drawing helper `renderer`.
std::map<std::string, Command> Commands(const std::string& renderer) {
  // Each entry gives the fields of Command in order: help, options with a value, flags, number of
  // positional arguments and handler. An option that a handler asks for has to be listed here as
  // well.
  return {
      {"new",
       {"usage: tesselux-pos new FILE [--force]\n"
        "Writes the solved cube at the start view (tilt 20, spin -20), byte for byte what\n"
        "the game saves right after it starts. A FILE that is there already is kept and\n"
        "the command fails, unless --force.\n",
        {},
        {"--force"},
        1,
        New}},
      {"scramble",
       {"usage: tesselux-pos scramble FILE [--seed N] [--moves N] [--force]\n"
        "Writes a scrambled cube at the start view and prints the moves that scramble it.\n"
        "Without --moves the position is drawn uniformly from all the positions that turns\n"
        "reach (random state); with --moves, N random face turns, none on the face of the\n"
        "turn before. The same seed gives the same file on every machine; without --seed\n"
        "the seed is random. A FILE that is there already (a saved game, say) is kept and\n"
        "the command fails, unless --force.\n",
        {"--seed", "--moves"},
        {"--force"},
        1,
        Scramble}},
      {"check",
       {"usage: tesselux-pos check FILE [--distance [--threads N]]\n"
        "Reads the file as the game loads it and says whether the game would load it and,\n"
        "if so, whether it is solved, a legal position (one that turns reach), or not, and\n"
        "why not: wrong stickers, colour counts off, a twisted corner, a flipped edge, a\n"
        "swap of two pieces. Codes outside 1..13 keep what a freshly started game shows.\n"
        "--distance: also how far a legal position is from solved, the fewest moves that\n"
        "solve it, proven (seconds for most positions, minutes for the hardest; on every\n"
        "core, or N threads). On a terminal it shows where the search stands; Ctrl+C ends\n"
        "it with the best solution so far and what is proven of it.\n"
        "Exit status: 0 solved, 3 legal, 4 not legal, 5 refused by the game, 1 unreadable,\n"
        "2 bad use, 130 a search that Ctrl+C ended.\n",
        {"--threads"},
        {"--distance"},
        1,
        Check}},
      {"show",
       {"usage: tesselux-pos show FILE [--colour auto|always|never] (or --color)\n"
        "Prints the six faces as a net (U on top; L F R B; D below), the two view angles\n"
        "and the face the game highlights, drawn as the game draws it in its highlight\n"
        "colours. In 24-bit colour where the terminal has it (COLORTERM=truecolor and no\n"
        "NO_COLOR), otherwise as letters: r g b y p c for red, green, blue, yellow, purple,\n"
        "cyan, capitals for their highlight colours, k for black.\n",
        {"--colour"},
        {},
        1,
        Show}},
      {"apply",
       {"usage: tesselux-pos apply FILE MOVES [-o OUT]\n"
        "Turns the faces and writes the file (or OUT). Moves in the usual notation: U D F B\n"
        "L R, a quarter turn clockwise as seen from outside that face, with ' for\n"
        "counterclockwise and 2 for a half turn, e.g. \"R U2 F'\". In the game's frame U is\n"
        "+Y (yellow), D -Y (purple), F +Z (red), B -Z (blue), R +X (green), L -X (cyan);\n"
        "a right click on the highlighted face is its clockwise move, a left click the\n"
        "counterclockwise one.\n",
        {"-o"},
        {},
        2,
        ApplyMoves}},
      {"solve",
       {"usage: tesselux-pos solve FILE [--time SECONDS | --max N | --optimal] [--threads N]\n"
        "                          [--steps FOLDER [--force]]\n"
        "Prints a solution of at most 20 moves (half turns count as one), says whether it is\n"
        "proven the shortest, and how to play it in the game: for each move what brings\n"
        "its face into the light, by what the game shows (\"Left until green (R) lights\",\n"
        "\"click the bar beneath at its left end until the view stops\"), so that no step\n"
        "depends on the counts of the steps before, and the button to click: right for\n"
        "clockwise, left for counterclockwise, twice either for a half turn. A face stays\n"
        "lit with up to three presses or clicks too many; and if the view was moved before\n"
        "the first step, a line says how to light the file's face again.\n"
        "--steps FOLDER: also a position file a step, FOLDER/step-01 and on (FOLDER is\n"
        "made if need be): the cube before the step's move, at a view that lights its\n"
        "face, to Load in the game and click. Step files of another solution there are\n"
        "kept and the command fails, unless --force: then they are replaced (and those\n"
        "beyond the last step removed).\n"
        "The search looks for shorter solutions for 0.1 s (--time SECONDS) on every core\n"
        "(--threads N); one of at most N moves ends it at once (--max N). It is\n"
        "exhaustive for short solutions: a position a dozen moves from solved gets one of\n"
        "the fewest moves. --optimal: the shortest solution, proven, however long that\n"
        "takes (seconds for most positions). A few positions that need all 20 moves take\n"
        "minutes: after a second the program says so on standard error; with --optimal on\n"
        "a terminal, it shows where the search stands instead. Ctrl+C ends a search with\n"
        "the best solution so far and what is proven of it (status 130). Refuses a position\n"
        "that is not legal, with the reason.\n",
        {"--time", "--max", "--threads", "--steps"},
        {"--optimal", "--force"},
        1,
        Solve}},
      {"render",
       {"usage: tesselux-pos render FILE -o OUT.png [--size N] [--icon] [--in-place]\n"
        "Draws the picture the game shows for the file with the game's own renderer,\n"
        "off-screen: the 405 x 405 viewport on its grey background (the game's view shows\n"
        "all of it but the empty top rows), scaled to N x N (default 405).\n"
        "--icon: a transparent background and the picture cropped to the cube, square,\n"
        "N x N (default 256; icons use 32 to 256), for application icons.\n"
        "--in-place: writes into OUT.png itself instead of replacing it whole, for a\n"
        "thumbnailer that holds OUT.png open (tumbler).\n",
        {"-o", "--size"},
        {"--icon", "--in-place"},
        1,
        [renderer](const Arguments& args, std::ostream&, std::ostream& err) {
          // Holds its own copy of the path, and fits Render, which has no use for `out`, to the
          // signature of the table.
          return Render(args, err, renderer);
        }}},
  };
}

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const std::string& renderer) {
  const std::map<std::string, Command> commands = Commands(renderer);
  // Without any command the usage goes to standard error with the status of bad use; asked for by
  // --help, the same text is ordinary output and a success.
  if (args.empty()) {
    err << kUsage;
    return kBadUse;
  }
  if (args[0] == "--version") {
    out << "tesselux-pos " << TL_VERSION << "\n";
    return kOk;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    // `help solve` prints what `solve --help` does. A name that is not in the table falls through
    // to the general usage.
    if (args.size() > 1 && commands.count(args[1])) {
      out << commands.at(args[1]).help;
      return kOk;
    }
    out << kUsage;
    return kOk;
  }
  const auto it = commands.find(args[0]);
  if (it == commands.end()) return BadUse(err, "unknown command " + cubelib::Quoted(args[0]));
  const Command& command = it->second;
  const std::vector<std::string> words(args.begin() + 1, args.end());
  // Looked for before parsing, so that `solve --help` works without a FILE. It wins at any place
  // among the words, even where an option's value would stand.
  for (const std::string& w : words)
    if (w == "--help" || w == "-h") {
      out << command.help;
      return kOk;
    }
  Arguments parsed;
  std::string error;
  if (!parsed.Parse(words, command.valued, command.flags, &error)) return BadUse(err, error);
  // The handlers rely on this test: they take Positional()[0], and `apply` also [1], as given.
  if (int(parsed.Positional().size()) != command.positional)
    return BadUse(err, args[0] + " takes " + std::to_string(command.positional) +
                           (command.positional == 1 ? " argument" : " arguments") + ", not " +
                           std::to_string(parsed.Positional().size()));
  return command.run(parsed, out, err);
}

}  // namespace

int RunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const std::string& renderer) {
  const int status = RunCommand(args, out, err, renderer);
  // Output that never arrived is a failure, whatever the command found.
  errno = 0;
  // Output is buffered, so a full disk or a closed pipe may not show until now.
  out.flush();
  if (!out) {
    // Read before anything is written to `err`, which could change it. It is still 0 if the stream
    // had failed before the flush, and then the message gives no reason.
    const int error = errno;
    err << "tesselux-pos: cannot write the output"
        << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
    // Replaces even a status such as kLegal, since a script must not act on an answer whose text
    // was lost.
    return kFailed;
  }
  return status;
}

}  // namespace postool
