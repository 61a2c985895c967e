#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/Cube.h"
#include "tests/model/Records.h"

namespace {

using namespace model_test;

struct FaceColours {
  int slot;
  Colour base;
  Colour twin;
  std::vector<int> records;  // the nine records on that face
};

const FaceColours kFaces[] = {
    {PZ, RED, REDS, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {PX, GREEN, GREENS, {3, 6, 9, 12, 15, 18, 21, 24, 27}},
    {MZ, BLUE, BLUES, {19, 20, 21, 22, 23, 24, 25, 26, 27}},
    {MX, CYAN, CYANS, {1, 4, 7, 10, 13, 16, 19, 22, 25}},
    {PY, YELLOW, YELLOWS, {1, 2, 3, 10, 11, 12, 19, 20, 21}},
    {MY, PURPLE, PURPLES, {7, 8, 9, 16, 17, 18, 25, 26, 27}},
};

// Each face colour on exactly its nine face slots with the twin beside it, BLACK elsewhere.
void ExpectSolved() {
  State expected{};
  for (int n : kNumbers) expected[n].fill(BLACK);
  for (const FaceColours& f : kFaces)
    for (int n : f.records) {
      expected[n][f.slot] = f.base;
      expected[n][f.slot + 6] = f.twin;
    }
  int black = 0;
  for (int n : kNumbers)
    for (int k = 0; k < kSlots; ++k) {
      EXPECT_EQ(CubeRecord(n)[k], expected[n][k]) << "cube" << n << "[" << k << "]";
      black += CubeRecord(n)[k] == BLACK;
    }
  EXPECT_EQ(black, 204);
}

TEST(InitCube, WritesTheSolvedColouring) {
  InitCube(true);
  ExpectSolved();
}

TEST(InitCube, MatchesTheExampleRecords) {
  InitCube(true);
  using Record = std::array<Colour, kSlots>;
  const struct {
    int n;
    Record slots;
  } kExamples[] = {
      {1, {RED, BLACK, BLACK, CYAN, YELLOW, BLACK, REDS, BLACK, BLACK, CYANS, YELLOWS, BLACK}},
      {5, {RED, BLACK, BLACK, BLACK, BLACK, BLACK, REDS, BLACK, BLACK, BLACK, BLACK, BLACK}},
      {27, {BLACK, GREEN, BLUE, BLACK, BLACK, PURPLE, BLACK, GREENS, BLUES, BLACK, BLACK, PURPLES}},
  };
  for (const auto& e : kExamples) {
    SCOPED_TRACE(e.n);
    for (int k = 0; k < kSlots; ++k) EXPECT_EQ(CubeRecord(e.n)[k], e.slots[k]) << "slot " << k;
  }
}

// Whatever the records held before (turns, or a loaded file that broke every rule),
// true restores the solved colouring in every slot and false leaves them alone.
class InitCubeOver : public ::testing::Test {
 protected:
  // Every slot gets a colour it does not hold when solved.
  static void BreakEverySlot() {
    InitCube(true);
    for (int n : kNumbers)
      for (int k = 0; k < kSlots; ++k) {
        Colour& c = CubeRecord(n)[k];
        c = c == BLACK ? PURPLES : BLACK;
      }
  }
  static void Scramble() {
    InitCube(true);
    for (const char* axis : {"ZZ", "XX", "YY", "XX", "ZZ", "YY"}) {
      TurnCube(axis, true, false);
      TurnCube(axis, false, false);
    }
  }
};

TEST_F(InitCubeOver, BrokenRecordsIsRepaired) {
  BreakEverySlot();
  InitCube(true);
  ExpectSolved();
}

TEST_F(InitCubeOver, TurnedCubeIsRepaired) {
  Scramble();
  InitCube(true);
  ExpectSolved();
}

TEST_F(InitCubeOver, FalseChangesNothing) {
  for (auto setUp : {&BreakEverySlot, &Scramble}) {
    setUp();
    const State before = Snapshot();
    InitCube(false);
    EXPECT_EQ(Snapshot(), before);
  }
}

}  // namespace
