// Solutions that solve, within 20 moves, for random states, scrambles and the hardest
// known positions; and the tables that the search stands on.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <vector>

#include "cubelib/Random.h"
#include "solver/Coordinates.h"
#include "solver/CornerBound.h"
#include "solver/Phase1Coordinate.h"
#include "solver/Side.h"
#include "solver/Solver.h"
#include "solver/Symmetry.h"
#include "solver/Tables.h"

namespace solver {
namespace {

using cubelib::CubieCube;

// Reid (1995): it needs 20 moves.
constexpr const char* kSuperflip = "U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2";

CubieCube Scrambled(const char* moves) {
  std::string error;
  return cubelib::Apply(CubieCube{}, *cubelib::ParseMoves(moves, &error));
}

void ExpectSolvedWithin(const CubieCube& cube, size_t most, const std::string& what) {
  const auto moves = FirstSolution(cube, kGodsNumber);
  ASSERT_TRUE(moves) << what;
  EXPECT_LE(moves->size(), most) << what;
  EXPECT_TRUE(cubelib::Apply(cube, *moves).Solved()) << what << ": " << cubelib::ToString(*moves);
}

TEST(Solver, SeededRandomStatesAndScramblesAreSolvedWithinTwentyMoves) {
  for (uint64_t seed = 0; seed < 40; ++seed) {
    cubelib::Random random(seed);
    ExpectSolvedWithin(cubelib::RandomCube(random), 20, "random state " + std::to_string(seed));
    ExpectSolvedWithin(cubelib::Apply(CubieCube{}, cubelib::RandomMoves(random, 1 + seed % 25)), 20,
                       "random moves " + std::to_string(seed));
  }
}

// A limit no longer than a known solution leaves the search no room: every bound that
// prunes must be a true lower bound for a solution to be found.
TEST(Solver, ALimitAsShortAsAKnownSolutionIsMet) {
  for (uint64_t seed = 0; seed < 12; ++seed) {
    cubelib::Random random(100 + seed);
    const int length = 11 + int(seed % 4);
    const CubieCube cube = cubelib::Apply(CubieCube{}, cubelib::RandomMoves(random, length));
    const auto moves = FirstSolution(cube, length);
    ASSERT_TRUE(moves) << "seed " << seed << ", " << length << " moves";
    EXPECT_TRUE(cubelib::Apply(cube, *moves).Solved());
  }
  // Symmetric cubes, whose searches skip moves that their symmetries repeat.
  for (const char* scramble : {"U2 D2 F2 B2 L2 R2", "F2 B2 U D' R2 L2 U D'", kSuperflip}) {
    std::string error;
    const int length = int(cubelib::ParseMoves(scramble, &error)->size());
    const auto moves = FirstSolution(Scrambled(scramble), length);
    ASSERT_TRUE(moves) << scramble;
    EXPECT_TRUE(cubelib::Apply(Scrambled(scramble), *moves).Solved()) << scramble;
  }
}

TEST(Solver, TheHardestKnownPositions) {
  // The superflip needs exactly 20 moves.
  const CubieCube superflip = Scrambled(kSuperflip);
  for (int i = 0; i < cubelib::kEdges; ++i) ASSERT_EQ(superflip.eo[i], 1);
  const auto moves = FirstSolution(superflip, kGodsNumber);
  ASSERT_TRUE(moves);
  EXPECT_EQ(moves->size(), 20u);
  EXPECT_TRUE(cubelib::Apply(superflip, *moves).Solved());
  // The superflip after a 12-move pattern: symmetric, and far from solved too.
  ExpectSolvedWithin(Scrambled("F B U D L R F' B' U' D' L' R'") * superflip, 20,
                     "superflip with a pattern");
}

TEST(Solver, ALongSearchSaysSoOnceAndAShortOneNot) {
  int told = 0;
  const SlowNote atOnce{std::chrono::milliseconds(0), [&told] { ++told; }};
  ASSERT_TRUE(FirstSolution(Scrambled(kSuperflip), kGodsNumber, atOnce));
  EXPECT_EQ(told, 1);
  told = 0;
  ASSERT_TRUE(FirstSolution(Scrambled("R U F'"), kGodsNumber, atOnce));
  EXPECT_EQ(told, 0);
  // Looking for shorter ones for as long as asked is no long search.
  Options options;
  options.budget = std::chrono::milliseconds(300);
  options.slow = {std::chrono::milliseconds(50), [&told] { ++told; }};
  cubelib::Random random(7);
  const Result result = Solve(cubelib::RandomCube(random), options);
  ASSERT_TRUE(result.moves);
  ASSERT_FALSE(result.shortest);
  EXPECT_EQ(told, 0);
}

// A shortest solution of a random state on two threads takes a minute: the reports say
// where it stands as it goes, and the interrupt ends it with what it has.
TEST(Solver, ALongSearchReportsWhereItStandsAndEndsOnTheInterrupt) {
  cubelib::Random random(2);
  const CubieCube cube = cubelib::RandomCube(random);
  std::atomic<bool> interrupt{false};
  std::vector<Standing> reports;
  Options options;
  options.optimal = true;
  options.threads = 2;
  options.interrupt = &interrupt;
  options.watch = {std::chrono::milliseconds(0), std::chrono::milliseconds(20),
                   [&](const Standing& standing) {
                     reports.push_back(standing);
                     if (reports.size() >= 10 && standing.best > 0) interrupt = true;
                   }};
  const Result result = Solve(cube, options);
  EXPECT_TRUE(result.interrupted);
  ASSERT_GE(reports.size(), 10u);
  for (size_t i = 1; i < reports.size(); ++i) {
    EXPECT_GE(reports[i].atLeast, reports[i - 1].atLeast);
    EXPECT_GE(reports[i].elapsed, reports[i - 1].elapsed + std::chrono::milliseconds(20));
    if (reports[i - 1].best > 0) {
      EXPECT_LE(reports[i].best, reports[i - 1].best);
    }
  }
  ASSERT_TRUE(result.moves);
  EXPECT_TRUE(cubelib::Apply(cube, *result.moves).Solved());
  EXPECT_GE(result.atLeast, reports.back().atLeast);
  EXPECT_LT(result.atLeast, int(result.moves->size())) << "proven already: no interrupt needed";
  EXPECT_FALSE(result.shortest);
  EXPECT_FALSE(result.distance);
}

// A budget of 5 ms on many threads may end while rounds are being opened: a round whose
// listing the stop cut short is not a round shown to have no solution. A random state's
// shortest solution takes seconds to prove.
TEST(Solver, ABudgetThatEndsProvesNoMoreThanWasSearched) {
  for (uint64_t seed = 0; seed < 40; ++seed) {
    cubelib::Random random(40 + seed);
    const CubieCube cube = cubelib::RandomCube(random);
    Options options;
    options.budget = std::chrono::milliseconds(5);
    options.threads = 8;
    const Result result = Solve(cube, options);
    ASSERT_TRUE(result.moves) << seed;
    EXPECT_FALSE(result.shortest) << seed << ": " << result.moves->size() << " moves";
    EXPECT_LE(result.atLeast, 16) << seed;
  }
}

TEST(Solver, ShortPositionsGetShortSolutions) {
  EXPECT_EQ(FirstSolution(CubieCube{}, kGodsNumber)->size(), 0u);
  for (const char* moves : {"U", "R", "F2", "B'", "U D", "R U", "L F2"}) {
    std::string error;
    const auto solution = FirstSolution(Scrambled(moves), kGodsNumber);
    ASSERT_TRUE(solution) << moves;
    EXPECT_EQ(solution->size(), cubelib::ParseMoves(moves, &error)->size()) << moves;
  }
}

// Braces alone are the default options, not a length of none.
TEST(Solver, TheDefaultsAreBracesAway) {
  cubelib::Random random(9);
  const CubieCube cube = cubelib::RandomCube(random);
  const Result result = Solve(cube, {});
  ASSERT_TRUE(result.moves);
  EXPECT_LE(result.moves->size(), size_t(kGodsNumber));
  EXPECT_TRUE(cubelib::Apply(cube, *result.moves).Solved());
}

TEST(Solver, NothingIsFoundForAnUnreachableCube) {
  CubieCube twisted;
  twisted.co[0] = 1;
  EXPECT_FALSE(FirstSolution(twisted, 3));
}

TEST(Solver, TheMoveTablesFollowTheCube) {
  const Tables& t = LinkedTables();
  cubelib::Random random(8);
  for (int i = 0; i < 200; ++i) {
    const CubieCube c = cubelib::RandomCube(random);
    for (int m = 0; m < kMoves; ++m) {
      const CubieCube d = c * cubelib::MoveCube(cubelib::MoveOf(m));
      EXPECT_EQ(t.twistMove[Twist(c)][m], Twist(d));
      // Flip and slice go by class: the class after the move, and the distance.
      const Phase1Coordinate moved = Moved(t, Maps(), Phase1Of(t, c), m), direct = Phase1Of(t, d);
      EXPECT_EQ(moved.flipSliceClass, direct.flipSliceClass);
      EXPECT_EQ(Residue(t, Phase1Entry(t, moved)), Residue(t, Phase1Entry(t, direct)));
      EXPECT_EQ(t.sliceSortedMove[SliceSorted(c)][m], SliceSorted(d));
      EXPECT_EQ(t.cornerMove[CornerPerm(c)][m], CornerPerm(d));
    }
  }
  // In the subgroup, the U and D edges stay in their layers.
  CubieCube g = Scrambled("U R2 D' F2 L2 U2 B2 D");
  ASSERT_EQ(SliceSorted(g) / kSlicePerms, 0);
  for (int m = 0; m < kMoves; ++m) {
    if (!InPhase2(m)) continue;
    EXPECT_EQ(t.edge8Move[Edge8Perm(g)][m], Edge8Perm(g * cubelib::MoveCube(cubelib::MoveOf(m))));
  }
}

// Each side's root bounds, which the sides share with the cube they are spins of, are
// the side's own.
TEST(Solver, EachSideHasItsOwnBounds) {
  const Tables& t = LinkedTables();
  cubelib::Random random(14);
  for (int i = 0; i < 20; ++i) {
    const CubieCube cube = cubelib::RandomCube(random);
    for (const Side& side : SidesOf(t, cube, true)) {
      CubieCube along = side.cube;
      for (int a = 0; a < kAxes; ++a, along = Spin()(along)) {
        const Phase1Coordinate axis = Phase1Of(t, along);
        EXPECT_EQ(side.root.axis[a].twist, axis.twist);
        EXPECT_EQ(side.root.axis[a].flipSliceClass, axis.flipSliceClass);
        EXPECT_EQ(side.root.axis[a].symmetry, axis.symmetry);
        EXPECT_EQ(side.root.h[a], Phase1Distance(t, axis));
      }
      EXPECT_EQ(side.root.corner, CornerPerm(side.cube));
      EXPECT_EQ(side.root.cornerH, CornerDistance(t, CornerPerm(side.cube), Twist(side.cube)));
    }
  }
}

// The corners alone, against a breadth-first search of every corner state within five
// moves; farther ones at least differ from their neighbours by at most one move.
TEST(Solver, TheCornersDistancesAreTheFewestMoves) {
  const Tables& t = LinkedTables();
  std::map<std::pair<int, int>, int> near{{{0, 0}, 0}};
  std::vector<std::pair<int, int>> level{{0, 0}};
  for (int d = 1; d <= 5; ++d) {
    std::vector<std::pair<int, int>> next;
    for (auto [corner, twist] : level)
      for (int m = 0; m < kMoves; ++m) {
        const std::pair<int, int> n{t.cornerMove[corner][m], t.twistMove[twist][m]};
        if (near.emplace(n, d).second) next.push_back(n);
      }
    level = std::move(next);
  }
  cubelib::Random random(12);
  for (int i = 0; i < 300; ++i) {
    const CubieCube c =
        cubelib::Apply(CubieCube{}, cubelib::RandomMoves(random, 1 + int(random.Below(5))));
    EXPECT_EQ(CornerDistance(t, CornerPerm(c), Twist(c)), near.at({CornerPerm(c), Twist(c)}));
  }
  for (int i = 0; i < 100; ++i) {
    const CubieCube c = cubelib::RandomCube(random);
    const int d = CornerDistance(t, CornerPerm(c), Twist(c));
    EXPECT_LE(d, 11);
    for (int m = 0; m < kMoves; ++m) {
      const CubieCube n = c * cubelib::MoveCube(cubelib::MoveOf(m));
      EXPECT_LE(std::abs(CornerDistance(t, CornerPerm(n), Twist(n)) - d), 1);
    }
  }
}

}  // namespace
}  // namespace solver
