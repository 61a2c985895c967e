// Solutions that solve, within 20 moves, for random states, scrambles and the hardest
// known positions; and the tables that the search stands on.
#include <gtest/gtest.h>

#include "cubelib/Random.h"
#include "solver/Coordinates.h"
#include "solver/Solver.h"
#include "solver/Tables.h"

namespace solver {
namespace {

using cubelib::CubieCube;

CubieCube Scrambled(const char* moves) {
  std::string error;
  return cubelib::Apply(CubieCube{}, *cubelib::ParseMoves(moves, &error));
}

void ExpectSolvedWithin(const CubieCube& cube, size_t most, const std::string& what) {
  const auto moves = Solve(cube, kGodsNumber);
  ASSERT_TRUE(moves) << what;
  EXPECT_LE(moves->size(), most) << what;
  EXPECT_TRUE(cubelib::Apply(cube, *moves).Solved()) << what << ": " << cubelib::ToString(*moves);
}

TEST(Solver, SeededRandomStatesAndScramblesAreSolvedWithinTwentyMoves) {
  for (uint64_t seed = 0; seed < 40; ++seed) {
    cubelib::Random random(seed);
    ExpectSolvedWithin(cubelib::RandomCube(random), 20, "random state " + std::to_string(seed));
    ExpectSolvedWithin(cubelib::Apply(CubieCube{}, cubelib::RandomMoves(random, 1 + seed % 25)),
                       20, "random moves " + std::to_string(seed));
  }
}

TEST(Solver, TheHardestKnownPositions) {
  // The superflip needs exactly 20 moves.
  const CubieCube superflip = Scrambled("U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2");
  for (int i = 0; i < cubelib::kEdges; ++i) ASSERT_EQ(superflip.eo[i], 1);
  const auto moves = Solve(superflip, kGodsNumber);
  ASSERT_TRUE(moves);
  EXPECT_EQ(moves->size(), 20u);
  EXPECT_TRUE(cubelib::Apply(superflip, *moves).Solved());
  // The superflip after a 12-move pattern: symmetric, and far from solved too.
  ExpectSolvedWithin(Scrambled("F B U D L R F' B' U' D' L' R'") * superflip, 20,
                     "superflip with a pattern");
}

TEST(Solver, ShortPositionsGetShortSolutions) {
  EXPECT_EQ(Solve(CubieCube{}, kGodsNumber)->size(), 0u);
  for (const char* moves : {"U", "R", "F2", "B'", "U D", "R U", "L F2"}) {
    std::string error;
    const auto solution = Solve(Scrambled(moves), kGodsNumber);
    ASSERT_TRUE(solution) << moves;
    EXPECT_EQ(solution->size(), cubelib::ParseMoves(moves, &error)->size()) << moves;
  }
}

TEST(Solver, NothingIsFoundForAnUnreachableCube) {
  CubieCube twisted;
  twisted.co[0] = 1;
  EXPECT_FALSE(Solve(twisted, 3));
}

TEST(Solver, TheMoveTablesFollowTheCube) {
  const Tables& t = LinkedTables();
  cubelib::Random random(8);
  for (int i = 0; i < 200; ++i) {
    const CubieCube c = cubelib::RandomCube(random);
    for (int m = 0; m < kMoves; ++m) {
      const CubieCube d = c * cubelib::MoveCube(cubelib::MoveOf(m));
      EXPECT_EQ(t.twistMove[Twist(c)][m], Twist(d));
      EXPECT_EQ(t.flipMove[Flip(c)][m], Flip(d));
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

}  // namespace
}  // namespace solver
