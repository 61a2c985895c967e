// Pieces read from stickers, turned, and written back.
#include <gtest/gtest.h>

#include "cubelib/Cubie.h"
#include "cubelib/Position.h"
#include "cubelib/Random.h"

namespace cubelib {
namespace {

TEST(Cubie, PiecesTurnAsTheStickersDo) {
  Random random(5);
  for (int round = 0; round < 50; ++round) {
    const Moves moves = RandomMoves(random, 25);
    Position stickers = SolvedPosition();
    Apply(stickers, moves);
    std::vector<std::string> problems;
    const CubieCube read = ReadPieces(stickers, &problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    const CubieCube turned = Apply(CubieCube{}, moves);
    ASSERT_EQ(read, turned) << ToString(moves);
    EXPECT_EQ(ToPosition(turned, view::kStartTilt, view::kStartSpin), stickers);
    // What turns reach keeps the invariants.
    EXPECT_EQ(turned.Twist(), 0);
    EXPECT_EQ(turned.Flip(), 0);
    EXPECT_EQ(turned.CornerParityOdd(), turned.EdgeParityOdd());
    EXPECT_TRUE((turned * Inverse(turned)).Solved());
    EXPECT_EQ(Inverse(turned), Apply(CubieCube{}, Inverse(moves)));
  }
}

TEST(Cubie, QuarterTurnsTwistAndFlipAsTheSubgroupNeeds) {
  // U, D, R and L keep every edge unflipped; F and B flip four; U and D twist nothing.
  for (Face f : {U, R, F, D, L, B}) {
    const CubieCube& c = MoveCube({f, 1});
    int flipped = 0, twisted = 0;
    for (uint8_t o : c.eo) flipped += o;
    for (uint8_t o : c.co) twisted += o != 0;
    EXPECT_EQ(flipped, f == F || f == B ? 4 : 0) << kFaceInfo[f].letter;
    EXPECT_EQ(twisted, f == U || f == D ? 0 : 4) << kFaceInfo[f].letter;
  }
}

TEST(Cubie, PlacesAndFacesMatchTheirNames) {
  EXPECT_EQ(CornerName(0), "URF");
  EXPECT_EQ(CornerName(1), "UFL");
  EXPECT_EQ(CornerName(7), "DRB");
  EXPECT_EQ(EdgeName(0), "UR");
  EXPECT_EQ(EdgeName(8), "FR");
  EXPECT_EQ(EdgeName(11), "BR");
  EXPECT_EQ(RecordAt(kCornerPlace[0]), 3);  // (+1, +1, +1)
}

}  // namespace
}  // namespace cubelib
