// tesselux-pos run in-process: each command, its output, its exit status, and what it
// leaves on disk when things go wrong.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "cubelib/Cubie.h"
#include "cubelib/Legality.h"
#include "cubelib/Position.h"
#include "cubelib/Random.h"
#include "pngfile/PngFile.h"
#include "solver/Solver.h"
#include "tests/support/TempFolder.h"
#include "tools/tesselux-pos/Files.h"
#include "tools/tesselux-pos/GameView.h"
#include "tools/tesselux-pos/Tool.h"

namespace postool {
namespace {

using Bytes = std::vector<uint8_t>;

// What one run of the tool leaves behind. `status` is what RunTool returned, not a process's exit
// status as std::system gives it further down.
struct Result {
  int status;
  std::string out, err;
};

// Runs the tool inside the test process with fresh streams, so `out` and `err` hold the text of
// this one command. TL_RENDER_HELPER goes along whatever the command is; a test that needs another
// drawing helper, or an output that fails, calls RunTool itself.
Result Command(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = RunTool(args, out, err, TL_RENDER_HELPER);
  return {status, out.str(), err.str()};
}

// A file that cannot be opened reads as no bytes, just like an empty one, so two missing files
// would compare equal. Assert the status of the command that writes a file before comparing what
// is in it.
Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces what the file held. The stream is a temporary, closed at the end of the statement, so
// the bytes are in the file before the next command opens it.
void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Gives each test a folder of its own, since gtest builds a new fixture for every TEST_F. Tests
// can therefore reuse short names such as "a" without meeting each other's files, and the list of
// names in the folder is the whole of what the test's commands left there.
class Tool : public testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir + "/" + name; }
  // The names in the test's folder, hidden ones included, so a temporary file that begins with a
  // dot would show up too. Only the "." and ".." entries are dropped. They are sorted because
  // readdir promises no order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.' || (std::string(e->d_name) != "." && std::string(e->d_name) != ".."))
        names.push_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
  }
  // Must stay declared before `dir`: members are initialised in the order of declaration, and
  // `dir` is read from this one.
  testsupport::TempFolder folder{"tesselux-pos-test"};
  const std::string dir = folder.Path();
};

TEST_F(Tool, NewWritesTheStartPositionAndCheckCallsItSolved) {
  ASSERT_EQ(Command({"new", Path("a")}).status, 0);
  const auto solved = cubelib::Encode(cubelib::SolvedPosition());
  EXPECT_EQ(ReadAll(Path("a")), Bytes(solved.begin(), solved.end()));
  const Result check = Command({"check", Path("a")});
  EXPECT_EQ(check.status, 0);
  EXPECT_NE(check.out.find("solved"), std::string::npos);
  EXPECT_NE(check.out.find("highlights F"), std::string::npos) << check.out;
}

TEST_F(Tool, AScrambleIsTheSameForTheSameSeedAndItsMovesMakeIt) {
  const Result first = Command({"scramble", Path("a"), "--seed", "2026"});
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(Command({"scramble", Path("b"), "--seed=2026"}).status, 0);
  EXPECT_EQ(ReadAll(Path("a")), ReadAll(Path("b")));
  // Pinned: the generator and our mapping to ranges make this cube on any machine
  // (FNV-1a of the file).
  uint64_t hash = 0xcbf29ce484222325ull;
  for (uint8_t b : ReadAll(Path("a"))) hash = (hash ^ b) * 0x100000001b3ull;
  EXPECT_EQ(hash, 18319116474447711565ull);
  ASSERT_EQ(Command({"new", Path("c")}).status, 0);
  // The moves go in just as scramble printed them, so apply has to accept that output unedited.
  // The comparison below is of whole files: scramble must also leave everything besides the
  // stickers as `new` writes it.
  ASSERT_EQ(Command({"apply", Path("c"), first.out}).status, 0);
  EXPECT_EQ(ReadAll(Path("a")), ReadAll(Path("c")));
  EXPECT_EQ(Command({"check", Path("a")}).status, 3) << "legal, not solved";

  const Result moves = Command({"scramble", Path("d"), "--seed", "1", "--moves", "25"});
  ASSERT_EQ(moves.status, 0);
  std::string error;
  EXPECT_EQ(cubelib::ParseMoves(moves.out, &error)->size(), 25u);
  EXPECT_NE(ReadAll(Path("d")), ReadAll(Path("a")));
}

// The statuses pinned here: 0 solved, 3 legal but not solved, 4 a cube that cannot be, 5 not a
// position file, 1 a path that cannot be read. For 0, 3, 4 and 5 the answer is on the output and
// the error stream stays empty.
TEST_F(Tool, CheckAnswersEachCaseWithItsStatusAndReason) {
  ASSERT_EQ(Command({"new", Path("solved")}).status, 0);
  const Bytes solved = ReadAll(Path("solved"));
  // Edits a copy, so each case differs from the solved file by its own change and the order of the
  // cases does not matter.
  auto changed = [&](std::function<void(Bytes&)> change) {
    Bytes b = solved;
    change(b);
    return b;
  };
  // Makes the change on the pieces and has ToPosition write the stickers from them. Colour counts
  // and twins then agree with each other, and the verdict left to find is the one about the
  // pieces. Changing single bytes, as `changed` does, breaks those first.
  auto fromCube = [](std::function<void(cubelib::CubieCube&)> change) {
    cubelib::CubieCube c;
    change(c);
    const auto bytes = cubelib::Encode(cubelib::ToPosition(c, 20, -20));
    return Bytes(bytes.begin(), bytes.end());
  };
  // Stores the float lowest byte first, whatever the order of the machine running the test: 1.0f,
  // whose bits are 0x3F800000, becomes 00 00 80 3F.
  auto setFloat = [](Bytes& b, size_t at, float f) {
    const uint32_t bits = std::bit_cast<uint32_t>(f);
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(bits >> (8 * i));
  };
  // `said` is a piece of the output, not all of it. A solved file is 325 bytes long, so the first
  // case is one byte short, while one byte too many is merely mentioned and keeps status 0.
  const struct Case {
    const char* name;
    Bytes bytes;
    int status;
    const char* said;
  } cases[] = {
      {"short", Bytes(solved.begin(), solved.begin() + 324), 5, "324 bytes"},
      {"signature", changed([](Bytes& b) { b[2] = '_'; }), 5, "QX-TL"},
      {"nan", changed([&](Bytes& b) { setFloat(b, 9, std::nanf("")); }), 5, "finite"},
      {"twist", fromCube([](auto& c) { c.co[3] = 2; }), 4, "a twisted corner"},
      {"flip", fromCube([](auto& c) { c.eo[7] = 1; }), 4, "a flipped edge"},
      {"swap", fromCube([](auto& c) { std::swap(c.cp[0], c.cp[1]); }), 4, "a swap of two pieces"},
      {"counts", changed([](Bytes& b) { b[13] = cubelib::kGreen; }), 4, "colour counts off"},
      {"twin", changed([](Bytes& b) { b[13 + 6] = cubelib::kBlueLit; }), 4, "twin of +Z"},
      {"inside", changed([](Bytes& b) { b[13 + 1] = cubelib::kRed; }), 4, "inside the cube"},
      {"kept codes", changed([](Bytes& b) {
         // The same byte set to kGreen in the "counts" case makes the cube illegal. The codes 0
         // and 200 do not: the cube still passes as solved, and the output tells how many slots
         // hold such codes.
         b[13] = 0;
         b[100] = 200;
       }),
       0, "2 slot(s)"},
      {"trailing", changed([](Bytes& b) { b.push_back(7); }), 0, "1 byte(s) after"},
      {"turned", fromCube([](auto& c) {
         c = cubelib::MoveCube({cubelib::R, 1});
       }),
       3, "legal"},
  };
  for (const Case& c : cases) {
    WriteAll(Path(c.name), c.bytes);
    const Result r = Command({"check", Path(c.name)});
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << c.name << "\n" << r.out;
    EXPECT_TRUE(r.err.empty()) << c.name;
  }
  const Result missing = Command({"check", Path("none")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << "one line";
  EXPECT_EQ(Command({"check", dir}).status, 1) << "a folder";
}

TEST_F(Tool, SolveThenApplyGivesTheSolvedCube) {
  for (const char* seed : {"1", "2", "3", "77", "31337"}) {
    ASSERT_EQ(Command({"scramble", Path("s"), "--seed", seed}).status, 0);
    const Result solve = Command({"solve", Path("s")});
    ASSERT_EQ(solve.status, 0) << solve.err;
    const std::string first = solve.out.substr(0, solve.out.find('\n'));
    // The moves follow the first "): " of the first line, so "solution, 2 moves (the fewest there
    // are): F' R" gives "F' R". The 3 skips the mark itself. A change to that wording breaks this
    // test and the one for short scrambles.
    const std::string moves = first.substr(first.find("): ") + 3);
    std::string error;
    const size_t count = cubelib::ParseMoves(moves, &error)->size();
    EXPECT_LE(count, 20u) << first;
    // One line a move, each ending in its button, between a heading and the sum.
    EXPECT_EQ(size_t(std::count(solve.out.begin(), solve.out.end(), '\n')), count + 3) << solve.out;
    // Applies the solution to the very file it was found for, so the check after it judges the
    // scrambled cube with the moves made. The next seed's scramble then has to overwrite the same
    // file.
    ASSERT_EQ(Command({"apply", Path("s"), moves}).status, 0);
    EXPECT_EQ(Command({"check", Path("s")}).status, 0) << seed;
  }
}

TEST_F(Tool, SolveExplainsTheClicksAndRefusesAnIllegalCube) {
  // From the start view the front is lit: F needs nothing; R six pages of the spin, which
  // leave it lit with one more or fewer.
  ASSERT_EQ(Command({"new", Path("a")}).status, 0);
  // The solution undoes these moves in reverse order, each turned the other way: R' F gives F' R.
  ASSERT_EQ(Command({"apply", Path("a"), "R' F"}).status, 0);
  const Result solve = Command({"solve", Path("a")});
  ASSERT_EQ(solve.status, 0);
  EXPECT_EQ(solve.out.substr(0, solve.out.find('\n')),
            "solution, 2 moves (the fewest there are): F' R");
  EXPECT_NE(solve.out.find("1. F' red     none"), std::string::npos) << solve.out;
  EXPECT_NE(solve.out.find("left-click once"), std::string::npos);
  EXPECT_NE(solve.out.find("2. R  green   bar beneath: 6 clicks left of the thumb"),
            std::string::npos)
      << solve.out;
  // The sum counts the turning clicks as well: one for F', then six pages and one click for R, 1 +
  // 6 + 1 = 8.
  EXPECT_NE(solve.out.find("8 actions in all"), std::string::npos) << solve.out;

  Bytes bytes = ReadAll(Path("a"));
  // With a, b and c in slots 0, 3 and 4, the two swaps leave c, a and b there. All three stickers
  // move round the corner, which is a twist; one swap alone would make a corner that no cube has.
  std::swap(bytes[13 + 0], bytes[13 + 4]);  // two stickers of one corner: a twist
  std::swap(bytes[13 + 4], bytes[13 + 3]);
  // The six bytes after each group of stickers must hold their twins. Without this step the file
  // would be refused for a wrong twin before the twist was of any interest.
  for (int k = 0; k < 6; ++k) bytes[13 + k + 6] = cubelib::TwinOf(bytes[13 + k]);
  WriteAll(Path("bad"), bytes);
  const Result refused = Command({"solve", Path("bad")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("a twisted corner"), std::string::npos) << refused.err;
  // A refusal prints nothing on the output, so a script reading it cannot take part of an answer
  // for moves.
  EXPECT_TRUE(refused.out.empty());
}

TEST_F(Tool, ShowDrawsTheNetAsTheGameShowsIt) {
  ASSERT_EQ(Command({"new", Path("a")}).status, 0);
  const Result show = Command({"show", Path("a"), "--colour", "never"});
  ASSERT_EQ(show.status, 0);
  // U on top, L F R B across (F lit, so in capitals), D below.
  EXPECT_EQ(show.out.substr(show.out.find('\n') + 1),
            "       y y y\n       y y y\n       y y y\n"
            "c c c  R R R  g g g  b b b\nc c c  R R R  g g g  b b b\nc c c  R R R  g g g  b b b\n"
            "       p p p\n       p p p\n       p p p\n");
  // U carries the top rows round by one face: the front's now shows the right's green and the
  // left's shows the front's red. The capitals stay with the front, since they mark the lit place
  // and not a colour, and a turn leaves the view as it was.
  ASSERT_EQ(Command({"apply", Path("a"), "U"}).status, 0);
  const std::string turned = Command({"show", Path("a"), "--colour=never"}).out;
  EXPECT_NE(turned.find("r r r  G G G  b b b  c c c"), std::string::npos) << turned;
  const Result colour = Command({"show", Path("a"), "--colour", "always"});
  EXPECT_NE(colour.out.find("\x1b[48;2;255;0;0m"), std::string::npos) << "lit red";
  EXPECT_NE(colour.out.find("\x1b[48;2;179;179;0m"), std::string::npos) << "yellow";
}

TEST_F(Tool, RenderDrawsTheViewportOrAnIcon) {
  ASSERT_EQ(Command({"new", Path("a")}).status, 0);
  ASSERT_EQ(Command({"render", Path("a"), "-o", Path("a.png")}).status, 0);
  pngfile::Pixels view, icon;
  std::string error;
  ASSERT_TRUE(pngfile::Read(Path("a.png"), 4, &view, &error)) << error;
  EXPECT_EQ(view.width, 405);
  EXPECT_EQ(view.height, 405);
  // The first of a pixel's four bytes, red, green, blue and alpha, so [3] is its opacity. It fits
  // images read with 4 channels, as all are here, and the pointer lasts until the image is read
  // again.
  auto at = [](const pngfile::Pixels& p, int x, int y) {
    return &p.data[(size_t(y) * p.width + x) * 4];
  };
  EXPECT_EQ(at(view, 2, 2)[0], 230) << "the game's grey";
  EXPECT_EQ(at(view, 2, 2)[3], 255) << "opaque";
  EXPECT_EQ(at(view, 202, 230)[0], 255) << "the lit front face's centre, red";

  ASSERT_EQ(Command({"render", Path("a"), "-o", Path("i.png"), "--icon", "--size", "64"}).status,
            0);
  ASSERT_TRUE(pngfile::Read(Path("i.png"), 4, &icon, &error));
  EXPECT_EQ(icon.width, 64);
  EXPECT_EQ(at(icon, 0, 0)[3], 0) << "transparent corner";
  EXPECT_EQ(at(icon, 32, 32)[3], 255) << "the cube";
  // Each step looks at one pixel of the top row and one of the left column, counting at most one.
  // The right and bottom edges are not looked at.
  int touched = 0;  // cropped: the cube reaches the edges
  for (int i = 0; i < 64; ++i) touched += at(icon, i, 0)[3] > 0 || at(icon, 0, i)[3] > 0;
  EXPECT_GT(touched, 0);

  // The black outlines between stickers stay black and opaque, as the game shows them.
  ASSERT_EQ(Command({"render", Path("a"), "-o", Path("big.png"), "--icon"}).status, 0);
  ASSERT_TRUE(pngfile::Read(Path("big.png"), 4, &icon, &error));
  // Searches column 80 from row 120 to 229 for the pixel with the least red, so the outline's
  // exact row need not be pinned. Its alpha is then checked too: a dark but half transparent pixel
  // would fail.
  const uint8_t* darkest = at(icon, 80, 120);
  for (int y = 120; y < 230; ++y)
    if (at(icon, 80, y)[0] < darkest[0]) darkest = at(icon, 80, y);
  EXPECT_LT(darkest[0], 60);
  EXPECT_EQ(darkest[3], 255);

  EXPECT_EQ(Command({"render", Path("a")}).status, 2) << "no -o";
  EXPECT_EQ(Command({"render", Path("a"), "-o", Path("x.png"), "--size", "5"}).status, 2);
}

TEST_F(Tool, BadUseAndFailuresLeaveNoFileBehind) {
  ASSERT_EQ(Command({"new", Path("a")}).status, 0);
  const Bytes before = ReadAll(Path("a"));
  // Status 2 is for a command line that makes no sense, 1 for a sensible one that fails at its
  // files. Each must also give a reason on the error stream.
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{}, 2},
      {{"frobnicate"}, 2},
      {{"new"}, 2},
      {{"new", Path("b"), Path("c")}, 2},
      {{"scramble", Path("b"), "--seed", "x"}, 2},
      {{"scramble", Path("b"), "--moves", "0"}, 2},
      {{"scramble", Path("b"), "--bogus"}, 2},
      {{"apply", Path("a"), "R Q"}, 2},
      {{"show", Path("a"), "--colour", "sometimes"}, 2},
      {{"new", Path("missing/b")}, 1},
      {{"apply", Path("none"), "R"}, 1},
  };
  for (const auto& c : cases) {
    const Result r = Command(c.args);
    EXPECT_EQ(r.status, c.status) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_FALSE(r.err.empty());
  }
  // "R Q" begins with a good move, yet the file is unchanged: apply has to read the whole list
  // before it writes anything.
  EXPECT_EQ(ReadAll(Path("a")), before);
  EXPECT_EQ(Names(), std::vector<std::string>{"a"}) << "no temporary or partial file";
  for (const char* command : {"new", "scramble", "check", "show", "apply", "solve", "render"}) {
    const Result help = Command({command, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind(std::string("usage: tesselux-pos ") + command, 0), 0u) << help.out;
  }
}

// The search for short solutions is exhaustive: a scramble of a few moves gets a solution
// no longer than the scramble, and is said to be the shortest.
TEST_F(Tool, SolveIsNoLongerThanAShortScramble) {
  for (int moves : {6, 8, 10, 12})
    for (const char* seed : {"3", "4", "6"}) {
      SCOPED_TRACE(std::to_string(moves) + " moves, seed " + seed);
      ASSERT_EQ(
          Command({"scramble", Path("s"), "--seed", seed, "--moves", std::to_string(moves)}).status,
          0);
      const Result solve = Command({"solve", Path("s")});
      ASSERT_EQ(solve.status, 0) << solve.err;
      const std::string first = solve.out.substr(0, solve.out.find('\n'));
      std::string error;
      const auto found = cubelib::ParseMoves(first.substr(first.find("): ") + 3), &error);
      ASSERT_TRUE(found) << first;
      // At most as long, not equal: a random scramble may have a shorter way back than its own
      // moves undone.
      EXPECT_LE(int(found->size()), moves) << first;
      EXPECT_NE(first.find("(the fewest there are)"), std::string::npos) << first;
    }
}

TEST_F(Tool, SolveAndCheckTakeTheSearchsOptions) {
  ASSERT_EQ(Command({"new", Path("a")}).status, 0);
  ASSERT_EQ(Command({"apply", Path("a"), "R U2 F' L D"}).status, 0);
  // The cube is five moves from solved, U2 counting as one. --threads goes with either kind of
  // search, but --optimal refuses --time and --max. With --max 20 the test asks for a solution
  // without asking that it be the shortest. Asking check for the distance leaves its status at 3.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* said;  // in the first line of the output, or of the error
  } cases[] = {
      {{"solve", Path("a"), "--optimal"}, 0, "solution, 5 moves (the fewest there are): "},
      {{"solve", Path("a"), "--optimal", "--threads", "2"}, 0, "5 moves (the fewest there are)"},
      {{"solve", Path("a"), "--time", "0.5"}, 0, "5 moves (the fewest there are)"},
      {{"solve", Path("a"), "--max", "20", "--threads", "1"}, 0, "solution, "},
      {{"check", Path("a"), "--distance"}, 3, "distance: 5 moves from solved"},
      {{"check", Path("a"), "--distance", "--threads", "3"}, 3, "distance: 5 moves"},
      {{"solve", Path("a"), "--optimal", "--time", "1"}, 2, "--optimal"},
      {{"solve", Path("a"), "--optimal", "--max", "5"}, 2, "--optimal"},
      {{"solve", Path("a"), "--time", "-1"}, 2, "--time takes a number of seconds"},
      {{"solve", Path("a"), "--time", " 1"}, 2, "not ' 1'"},
      {{"solve", Path("a"), "--time", "1e3"}, 2, "not '1e3'"},
      {{"solve", Path("a"), "--threads", "0"}, 2, "--threads takes a whole number from 1"},
      {{"solve", Path("a"), "--max", "0"}, 2, "--max takes"},
  };
  for (const auto& c : cases) {
    const Result r = Command(c.args);
    EXPECT_EQ(r.status, c.status) << c.said << r.err;
    // Bad use is explained on the error stream, results are on the output, so the status decides
    // which text to search.
    const std::string& text = c.status == 2 ? r.err : r.out;
    EXPECT_NE(text.find(c.said), std::string::npos) << text;
  }
  ASSERT_EQ(Command({"new", Path("solved")}).status, 0);
  const Result solved = Command({"check", Path("solved"), "--distance"});
  EXPECT_EQ(solved.status, 0);
  EXPECT_NE(solved.out.find("distance: 0 moves"), std::string::npos) << solved.out;
}

// A person told "Left x4" may press three times or five: every step of the hints lights its
// face all the same, and the face is the one the move turns.
TEST(Hints, EveryStepSurvivesOneActionMoreOrFewerInAnyRun) {
  cubelib::Random random(2027);
  int steps = 0, paged = 0;
  for (int i = 0; i < 100; ++i) {
    const auto moves = solver::FirstSolution(cubelib::RandomCube(random), solver::kGodsNumber);
    ASSERT_TRUE(moves);
    // From the start view, and from a file's view beyond the bars' ranges.
    for (const View start : {View{}, View{-200, 250}}) {
      // The view as the hints leave it, carried from step to step along the said path. The runs
      // with a mistake below work from it without changing it, so mistakes do not add up here.
      View at = start;
      for (const Hint& hint : HintsFor(start, *moves)) {
        SCOPED_TRACE(cubelib::ToString(hint.move) + " after " + std::to_string(steps) + " steps");
        EXPECT_EQ(Perform(at, hint.aim.runs), hint.aim.after);
        EXPECT_EQ(Highlighted(hint.aim.after), hint.move.face);
        // Changes one run at a time and keeps the others as said, so a step of two runs is tried
        // in four ways. A run of a single action also gets tried with none.
        for (size_t r = 0; r < hint.aim.runs.size(); ++r)
          for (int delta : {-1, 1}) {
            std::vector<postool::Run> runs = hint.aim.runs;
            runs[r].count += delta;
            EXPECT_EQ(Highlighted(Perform(at, runs)), hint.move.face)
                << Describe(hint.aim) << ", run " << r << (delta < 0 ? " short" : " over");
          }
        // Relies on the order of Action: the pages have to stand at or after kPageLeft and the
        // keys before it.
        for (const postool::Run& run : hint.aim.runs) paged += run.action >= Action::kPageLeft;
        at = hint.aim.after;
        ++steps;
      }
    }
  }
  EXPECT_GT(paged, 0) << "the bars' pages are never used";
}

// The fewest actions: keys where they are fewer, pages where those are.
TEST(Hints, TakeTheFewestActions) {
  // A key moves 5 degrees and a page 10. From 0 to -80 is 8 pages against 16 keys, so pages are
  // said; from -65 two keys reach -75, and two pages would cost the same, so the tie goes to the
  // keys.
  const struct {
    View from;
    cubelib::Face face;
    const char* said;
  } cases[] = {
      {{}, cubelib::F, "none"},                                         // lit already
      {{0, 0}, cubelib::R, "bar beneath: 8 clicks left of the thumb"},  // -80
      {{0, -65}, cubelib::R, "Left x2"},  // -75; two pages would do too: keys are simpler
      {{20, -20}, cubelib::U, "bar beside: 6 clicks below the thumb"},  // 80
      {{0, 170}, cubelib::B, "none"},
      {{0, 0}, cubelib::B, "bar beneath: 17 clicks right of the thumb"},  // 170
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(AimAt(c.from, c.face)), c.said);
}

// The tool's own words: one line, whatever the user typed.
bool OneCleanLine(const std::string& text) {
  if (text.empty() || text.back() != '\n') return false;
  // Stops before the last character, the one newline allowed. The cast matters where char is
  // signed: bytes from 0x80 up, as in UTF-8 names, would otherwise be negative and be taken for
  // control characters.
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7F) return false;
  return true;
}

TEST_F(Tool, MessagesQuoteWhatTheUserTypedOnOneLine) {
  ASSERT_EQ(Command({"new", Path("a")}).status, 0);
  // The doubled backslashes are what the user sees: a newline typed is shown as a backslash and an
  // n. For paths just the end of the quoted text is given, because the folder before it differs
  // from run to run.
  const struct {
    std::vector<std::string> args;
    const char* shown;  // how the message shows what was typed
  } cases[] = {
      {{"x\ny"}, "'x\\ny'"},
      {{"\x1b[2J"}, "'\\e[2J'"},
      {{"apply", Path("a"), "R\rU"}, "'\\r'"},
      {{"scramble", Path("b"), "--s\x1b[2Jeed", "1"}, "'--s\\e[2Jeed'"},
      {{"scramble", Path("b"), "--seed", "1\r"}, "'1\\r'"},
      {{"check", Path("a\nb")}, "a\\nb'"},
      {{"new", Path("missing\x7f/b")}, "missing\\x7F/b'"},
  };
  for (const auto& c : cases) {
    const Result r = Command(c.args);
    EXPECT_NE(r.status, 0) << c.shown;
    EXPECT_TRUE(OneCleanLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err;
  }
}

TEST_F(Tool, NumbersAreDigitsOnly) {
  // The usual C conversions would take several of these: strtoul skips leading blanks, accepts a
  // sign and turns -1 into a huge number. The first command has a good --moves, so the seed alone
  // can be what is refused.
  for (const char* n : {" -1", " 5", "+3", "-1", "\t4", "5 ", "0x10", ""}) {
    const Result r = Command({"scramble", Path("b"), "--seed", n, "--moves", "5"});
    EXPECT_EQ(r.status, 2) << "'" << n << "'";
    const Result moves = Command({"scramble", Path("b"), "--moves", n});
    EXPECT_EQ(moves.status, 2) << "'" << n << "'";
  }
  EXPECT_TRUE(Names().empty());
}

// Output that never reaches its reader is a failure, whatever the command found.
TEST_F(Tool, OutputThatCannotBeWrittenFailsTheCommand) {
  ASSERT_EQ(Command({"scramble", Path("a"), "--seed", "3", "--moves", "4"}).status, 0);
  // An output that takes no byte, whether written in blocks or one character at a time. The
  // ostream over it goes bad at the first write, which is how the tool can notice.
  struct Full : std::streambuf {
    int overflow(int) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
  } full;
  // Among these, check would answer 3 for this cube and the others 0; the failed output has to
  // override both with 1.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"scramble", Path("b"), "--seed", "1"},
        {"check", Path("a")},
        {"show", Path("a")},
        {"solve", Path("a")},
        {"--version"},
        {"--help"}}) {
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(RunTool(args, out, err, TL_RENDER_HELPER), 1) << args[0];
    // Only the beginning is compared, since this stream comes with no error from the system to
    // quote. The real program below has one, and there the whole line is pinned.
    EXPECT_EQ(err.str().rfind("tesselux-pos: cannot write the output", 0), 0u) << err.str();
    EXPECT_TRUE(OneCleanLine(err.str())) << err.str();
  }
  // The real program on a full device says why.
  const std::string line =
      std::string(TL_TOOL) + " scramble " + Path("c") + " --seed 1 >/dev/full 2>" + Path("err");
  const int status = std::system(line.c_str());
  // The value from std::system holds an exit status only if the shell ended by itself, so this
  // must be asserted before WEXITSTATUS means anything.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const Bytes said = ReadAll(Path("err"));
  EXPECT_EQ(std::string(said.begin(), said.end()),
            "tesselux-pos: cannot write the output: No space left on device\n");
}

TEST_F(Tool, TellsItsVersion) {
  const Result r = Command({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("tesselux-pos ") + TL_VERSION + "\n");
}

// However the drawing fails, the user reads one line of the tool's own.
TEST_F(Tool, RenderSaysInOneLineWhyItCouldNotDraw) {
  ASSERT_EQ(Command({"new", Path("a")}).status, 0);
  // Each script takes the helper's place and fails in its own way. `$$` is the script's own
  // process, so the first dies by the signal itself. In the second, the library's warnings are
  // dropped and the other program's name before the reason gives way to the tool's.
  const struct {
    const char* what;
    const char* script;  // stands in for the drawing helper
    const char* said;
  } cases[] = {
      {"killed", "kill -SEGV $$",
       "tesselux-pos: cannot draw: the drawing helper was killed by signal 11 (Segmentation "
       "fault)\n"},
      {"no GL",
       "echo 'libEGL warning: MESA-LOADER: failed to open swrast' >&2\n"
       "echo 'libEGL warning: NEEDS EXTENSION' >&2\n"
       "echo 'Tesse-Lux: cannot start OpenGL: no EGL display: eglInitialize failed' >&2\n"
       "exit 1",
       "tesselux-pos: cannot draw: cannot start OpenGL: no EGL display: eglInitialize failed\n"},
      {"its own reason", "echo 'tesselux-pos: cannot draw: not enough memory' >&2; exit 1",
       "tesselux-pos: cannot draw: not enough memory\n"},
      {"silent", "exit 3", "tesselux-pos: cannot draw: the drawing helper failed with status 3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string helper = Path("helper");
    // The temporary stream is closed here, so the script is whole before it is run. The file is
    // new or rewritten each round, and needs the chmod below to be executable at all.
    std::ofstream(helper) << "#!/bin/sh\n" << c.script << "\n";
    ASSERT_EQ(chmod(helper.c_str(), 0755), 0);
    std::ostringstream out, err;
    EXPECT_EQ(RunTool({"render", Path("a"), "-o", Path("a.png")}, out, err, helper), 1);
    EXPECT_EQ(err.str(), c.said);
  }
  // The real helper where GL cannot start.
  setenv("LIBGL_DRIVERS_PATH", "/nonexistent", 1);
  // The helper inherits the changed environment. The variable is removed straight after this call,
  // before any assertion, since later tests in the same process would otherwise be unable to draw.
  const Result r = Command({"render", Path("a"), "-o", Path("a.png")});
  unsetenv("LIBGL_DRIVERS_PATH");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("tesselux-pos: cannot draw: cannot start OpenGL: ", 0), 0u) << r.err;
  EXPECT_TRUE(OneCleanLine(r.err)) << r.err;
  // The four scripted rounds named the same picture, so this covers them as well: no failure above
  // may leave one.
  EXPECT_FALSE(std::filesystem::exists(Path("a.png")));
}

// A file is read as the game reads one: only what is a regular file, which can hold
// nothing that opening sets off.
TEST_F(Tool, ReadsOnlyRegularFiles) {
  // Opening a FIFO for reading waits until someone opens it for writing, and here nobody does: a
  // reader that simply opened it would hang the test instead of failing it.
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  std::ofstream(Path("big"), std::ios::binary) << std::string(1000, 'x');
  Bytes bytes;
  size_t size = 0;
  std::string error;
  EXPECT_FALSE(ReadFileStart(Path("fifo"), &bytes, &size, &error)) << "a FIFO would hold it";
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  EXPECT_FALSE(ReadFileStart("/dev/null", &bytes, &size, &error));
  EXPECT_FALSE(ReadFileStart(dir, &bytes, &size, &error));
  EXPECT_FALSE(ReadFileStart(Path("none"), &bytes, &size, &error));
  EXPECT_NE(error.find("/none'"), std::string::npos) << error;
  ASSERT_TRUE(ReadFileStart(Path("big"), &bytes, &size, &error)) << error;
  // No more than a position's 325 bytes are read, but `size` tells the file's full length, so a
  // caller can still say how many bytes follow: here 1000 - 325 = 675.
  EXPECT_EQ(bytes.size(), 325u);
  EXPECT_EQ(size, 1000u);
}

}  // namespace
}  // namespace postool
