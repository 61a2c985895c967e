// Seeded scrambles: the same on every machine, and fair.
#include <gtest/gtest.h>

#include <map>

#include "cubelib/Random.h"

namespace cubelib {
namespace {

TEST(Random, TheGeneratorIsPinned) {
  // Fixed outputs: a change here changes every seeded scramble that users have.
  Random random(0);
  EXPECT_EQ(random.Next(), 0x99EC5F36CB75F2B4ull);
  EXPECT_EQ(random.Next(), 0xBF6E1F784956452Aull);
  // The moves are pinned as well as the raw numbers, so a change in how draws become moves fails
  // here even when Next is unchanged.
  Random seeded(2026);
  EXPECT_EQ(ToString(RandomMoves(seeded, 8)), "B2 D B2 F' R B D' B2");
}

TEST(Random, BelowIsUniformAndInRange) {
  Random random(1);
  std::map<uint64_t, int> seen;
  // Each value is expected 60000 / 6 = 10000 times with a standard deviation of about 91, so the
  // margin of 400 is over four deviations. The fixed seed makes the outcome repeatable.
  for (int i = 0; i < 60000; ++i) ++seen[random.Below(6)];
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [value, count] : seen) {
    EXPECT_LT(value, 6u);
    EXPECT_NEAR(count, 10000, 400);
  }
}

TEST(Random, ScramblesAreLegalAndNoTurnFollowsOneOfTheSameFace) {
  Random random(9);
  int oddCorners = 0;
  for (int i = 0; i < 400; ++i) {
    const CubieCube c = RandomCube(random);
    EXPECT_EQ(c.Twist(), 0);
    EXPECT_EQ(c.Flip(), 0);
    // A quarter turn cycles four corners and four edges, which flips both parities at once, so a
    // cube reached by turns has them equal.
    EXPECT_EQ(c.CornerParityOdd(), c.EdgeParityOdd());
    oddCorners += c.CornerParityOdd();
  }
  EXPECT_NEAR(oddCorners, 200, 50) << "both parities come up";
  const Moves moves = RandomMoves(random, 500);
  ASSERT_EQ(moves.size(), 500u);
  for (size_t i = 1; i < moves.size(); ++i) EXPECT_NE(moves[i].face, moves[i - 1].face);
}

}  // namespace
}  // namespace cubelib
