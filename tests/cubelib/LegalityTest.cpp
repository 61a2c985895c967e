// Solved, reachable, or not, with the reason.
#include <gtest/gtest.h>

#include <functional>

#include "cubelib/Legality.h"
#include "cubelib/Position.h"
#include "cubelib/Random.h"

namespace cubelib {
namespace {

// The moves must parse, since the result is used without looking at `error`.
Position Turned(const char* moves) {
  Position p = SolvedPosition();
  std::string error;
  Apply(p, *ParseMoves(moves, &error));
  return p;
}

// Writes the sticker's twin too, so that a case can change a colour without also setting off the
// fault about mismatched twins.
void SetSticker(Position& p, Vec place, Face face, uint8_t code) {
  p[RecordAt(place)][SlotOfFace(face)] = code;
  p[RecordAt(place)][SlotOfFace(face) + kFaceSlots] = TwinOf(code);
}

TEST(Legality, SolvedAndTurnedCubes) {
  EXPECT_EQ(Judge(SolvedPosition()).kind, Verdict::kSolved);
  Position turned = Turned("R U F' D2 B L'");
  EXPECT_EQ(Judge(turned).kind, Verdict::kLegal);
  turned.tilt = 77;  // the view does not matter
  EXPECT_EQ(Judge(turned).kind, Verdict::kLegal);
  Random random(3);
  // The fixed seed gives the same twenty cubes on each run; a solved one among them would get a
  // verdict of its own.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(Judge(ToPosition(RandomCube(random), 0, 0)).kind, Verdict::kLegal);
}

// Each case damages a legal cube in one way and looks for its text among the faults that Judge
// gives, which may hold others as well.
TEST(Legality, EachFaultIsFoundAndNamed) {
  const Position start = Turned("R U F'");
  const struct Case {
    const char* fault;
    std::function<void(Position&)> change;
  } cases[] = {
      {"a twisted corner",
       [](Position& p) {
         std::vector<std::string> ignored;
         CubieCube c = ReadPieces(p, &ignored);
         // The twists no longer add up to a multiple of 3, which turns always keep. The remainder
         // keeps the value in range: a 2 becomes 0.
         c.co[0] = (c.co[0] + 1) % 3;
         p = ToPosition(c, p.tilt, p.spin);
       }},
      {"a flipped edge",
       [](Position& p) {
         std::vector<std::string> ignored;
         CubieCube c = ReadPieces(p, &ignored);
         // One flip more or less makes the sum of the flips odd.
         c.eo[5] ^= 1;
         p = ToPosition(c, p.tilt, p.spin);
       }},
      {"a swap of two pieces",
       [](Position& p) {
         std::vector<std::string> ignored;
         CubieCube c = ReadPieces(p, &ignored);
         // Swapping two edges changes their parity but not the corners', while a turn changes both
         // together or neither.
         std::swap(c.ep[0], c.ep[1]);
         p = ToPosition(c, p.tilt, p.spin);
       }},
      {"colour counts off",
       [](Position& p) {
         SetSticker(p, {1, 1, 1}, U, kBlue);
       }},
      {"not one of the six sticker colours", [](Position& p) { p[3][4] = kRedLit; }},
      {"not BLACK", [](Position& p) { p[5][2] = kRed; }},
      {"not REDS beside RED", [](Position& p) { p[5][6] = kGreenLit; }},
      {"centres never move",
       [](Position& p) {
         SetSticker(p, {0, 0, 1}, F, kGreen);
         SetSticker(p, {1, 0, 0}, R, kRed);
       }},
      {"which is no edge of the cube",
       [](Position& p) {  // swap two stickers of different edges: counts stay right
         // Saved first, as the swap needs the old colour after the first write.
         const uint8_t a = p[2][4];
         SetSticker(p, {0, 1, 1}, U, p[6][1]);
         SetSticker(p, {1, 0, 1}, R, a);
       }},
  };
  for (const Case& c : cases) {
    Position p = start;
    c.change(p);
    const Verdict v = Judge(p);
    EXPECT_EQ(v.kind, Verdict::kIllegal) << c.fault;
    bool named = false;
    for (const std::string& f : v.faults) named |= f.find(c.fault) != std::string::npos;
    // An empty list has no first fault to print.
    EXPECT_TRUE(named) << c.fault << ": " << (v.faults.empty() ? "no fault" : v.faults[0]);
  }
}

}  // namespace
}  // namespace cubelib
