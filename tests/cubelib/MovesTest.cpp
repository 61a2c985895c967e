// Moves in the notation, and their sticker turns against the game's own TurnCube.
#include <gtest/gtest.h>

#include "cubelib/Moves.h"
#include "cubelib/Position.h"
#include "cubelib/Random.h"
#include "model/Cube.h"
#include "model/Palette.h"

namespace cubelib {
namespace {

const float* const kPalette[13] = {RED,     REDS,   GREEN,   GREENS, BLUE,  BLUES, YELLOW,
                                   YELLOWS, PURPLE, PURPLES, CYAN,   CYANS, BLACK};

void ToGame(const Position& p) {
  for (int n : kRecordNumbers)
    for (int k = 0; k < kSlots; ++k) CubeRecord(n)[k] = kPalette[p[n][k] - 1];
}

Position FromGame() {
  Position p;
  for (int n : kRecordNumbers)
    for (int k = 0; k < kSlots; ++k)
      for (int c = 0; c < 13; ++c)
        if (CubeRecord(n)[k] == kPalette[c]) p[n][k] = static_cast<uint8_t>(c + 1);
  return p;
}

TEST(Moves, NotationReadsAndWritesBack) {
  std::string error;
  const auto moves = ParseMoves("R U2 F' B2' ,L\tD", &error);
  ASSERT_TRUE(moves) << error;
  EXPECT_EQ(ToString(*moves), "R U2 F' B2 L D");
  EXPECT_EQ(ToString(*ParseMoves("RU2F'", &error)), "R U2 F'");
  EXPECT_EQ(ToString(*ParseMoves("", &error)), "(none)");
  EXPECT_EQ(ToString(Inverse(*ParseMoves("R U2 F'", &error))), "F U2 R'");
  for (const char* bad : {"X", "R u", "R 2", "R''", "M"}) {
    EXPECT_FALSE(ParseMoves(bad, &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

// The game's clicks: right on the highlighted face is its clockwise move. U is +Y, D -Y,
// F +Z, B -Z, R +X, L -X.
struct GameTurn {
  const char* move;
  const char* axis;
  bool direction, where;
};
constexpr GameTurn kGameTurns[] = {
    {"U", "YY", true, true},   {"U'", "YY", true, false}, {"D", "YY", false, false},
    {"D'", "YY", false, true}, {"F", "ZZ", true, true},   {"F'", "ZZ", true, false},
    {"B", "ZZ", false, false}, {"B'", "ZZ", false, true}, {"R", "XX", true, true},
    {"R'", "XX", true, false}, {"L", "XX", false, false}, {"L'", "XX", false, true},
};

TEST(Moves, EachTurnMovesEverySlotAsTheGameDoes) {
  Random random(12);
  for (const GameTurn& t : kGameTurns) {
    // Any codes at all, twins that do not match included: slots must travel unchanged.
    Position p;
    for (int n : kRecordNumbers)
      for (uint8_t& c : p[n]) c = static_cast<uint8_t>(1 + random.Below(13));
    ToGame(p);
    TurnCube(t.axis, t.direction, t.where);
    std::string error;
    Apply(p, *ParseMoves(t.move, &error));
    EXPECT_EQ(FromGame().records, p.records) << t.move;
  }
}

TEST(Moves, FourQuarterTurnsOrAMoveAndItsInverseChangeNothing) {
  const Position solved = SolvedPosition();
  for (int i = 0; i < 18; ++i) {
    Position p = solved;
    Apply(p, MoveOf(i));
    EXPECT_NE(p, solved);
    Apply(p, Inverse(MoveOf(i)));
    EXPECT_EQ(p, solved) << ToString(MoveOf(i));
  }
  Position p = solved;
  std::string error;
  Apply(p, *ParseMoves("R R R R", &error));
  EXPECT_EQ(p, solved);
}

}  // namespace
}  // namespace cubelib
