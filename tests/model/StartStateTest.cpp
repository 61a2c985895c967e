// Runs in its own program so nothing has touched the state before it looks.
#include <gtest/gtest.h>

#include <set>

#include "model/Cube.h"
#include "model/Palette.h"
#include "tests/model/Records.h"

namespace {

using namespace model_test;

// Nothing in this program calls InitCube or TurnCube, and the tests below only read, so the start
// values hold in whatever order the tests run.
TEST(StartState, GlobalsHoldTheirStartValuesAndRecordsAreEmpty) {
  EXPECT_EQ(angleX, 20.0f);
  EXPECT_EQ(angleY, -20.0f);
  EXPECT_EQ(degree, 0.0f);
  EXPECT_STREQ(brightness.String(), "ZZ");
  EXPECT_STREQ(coordinate.String(), "");
  EXPECT_STREQ(signum.String(), "QX-TL");
  EXPECT_TRUE(direction);
  EXPECT_TRUE(where);
  // A Colour is a pointer to float components, so an empty slot is a null pointer and not black,
  // which has a real address.
  for (int n : kNumbers)
    for (int k = 0; k < kSlots; ++k) EXPECT_EQ(CubeRecord(n)[k], nullptr) << "cube" << n;
}

TEST(StartState, CubeRecordCoversTheTwentySixPlacesOnly) {
  std::set<Colour*> records;
  // The set compares addresses: two numbers that shared a record would leave fewer than 26
  // entries, and a null one is caught by the count below.
  for (int n : kNumbers) records.insert(CubeRecord(n));
  EXPECT_EQ(records.size(), 26u);
  EXPECT_FALSE(records.count(nullptr));
  EXPECT_EQ(CubeRecord(1), cube1);
  EXPECT_EQ(CubeRecord(13), cube13);
  EXPECT_EQ(CubeRecord(15), cube15);
  EXPECT_EQ(CubeRecord(27), cube27);
  for (int n : {0, 14, 28, -1}) EXPECT_EQ(CubeRecord(n), nullptr) << n;
}

TEST(Palette, ThirteenDistinctColoursWithBrightTwins) {
  const struct {
    Colour colour;
    float r, g, b;
  } kPalette[] = {
      {RED, 0.7f, 0, 0},       {REDS, 1, 0, 0},    {GREEN, 0, 0.7f, 0},     {GREENS, 0, 1, 0},
      {BLUE, 0, 0, 0.7f},      {BLUES, 0, 0, 1},   {YELLOW, 0.7f, 0.7f, 0}, {YELLOWS, 1, 1, 0},
      {PURPLE, 0.7f, 0, 0.7f}, {PURPLES, 1, 0, 1}, {CYAN, 0, 0.7f, 0.7f},   {CYANS, 0, 1, 1},
      {BLACK, 0, 0, 0},
  };
  // Pointers are compared here, not components, so two names for one array would bring the size
  // below 13.
  std::set<Colour> distinct;
  for (const auto& p : kPalette) {
    // The size before the insert equals the row index while no colour repeats: a failure in the
    // GREEN row is traced as 2.
    SCOPED_TRACE(distinct.size());
    distinct.insert(p.colour);
    EXPECT_EQ(p.colour[0], p.r);
    EXPECT_EQ(p.colour[1], p.g);
    EXPECT_EQ(p.colour[2], p.b);
  }
  EXPECT_EQ(distinct.size(), 13u);
}

}  // namespace
