#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "model/Cube.h"
#include "tests/model/Records.h"

namespace {

using namespace model_test;

// One row of the table of the twelve quarter turns. Cycles read "the first gives to the
// second": corners {1, 3, 9, 7} means cube1's colours go to cube3, cube3's to cube9 and so on.
// A sticker on faces[i] arrives on faces[i + 1]; the face on the axis stays.
struct TurnRow {
  const char* axis;
  bool direction;
  bool where;
  char axisLetter;  // the axis the turn is about, for the rotation rule
  std::array<int, 4> corners;
  std::array<int, 4> edges;
  std::array<int, 4> faces;
  int stays;
};

const TurnRow kTurns[] = {
    {"ZZ", true, true, 'Z', {1, 3, 9, 7}, {2, 6, 8, 4}, {PX, MY, MX, PY}, PZ},
    {"ZZ", true, false, 'Z', {1, 7, 9, 3}, {2, 4, 8, 6}, {PX, PY, MX, MY}, PZ},
    {"ZZ", false, true, 'Z', {19, 21, 27, 25}, {20, 24, 26, 22}, {PX, MY, MX, PY}, MZ},
    {"ZZ", false, false, 'Z', {19, 25, 27, 21}, {20, 22, 26, 24}, {PX, PY, MX, MY}, MZ},
    {"XX", true, true, 'X', {3, 21, 27, 9}, {6, 12, 24, 18}, {PZ, PY, MZ, MY}, PX},
    {"XX", true, false, 'X', {3, 9, 27, 21}, {6, 18, 24, 12}, {PZ, MY, MZ, PY}, PX},
    {"XX", false, true, 'X', {1, 19, 25, 7}, {4, 10, 22, 16}, {PZ, PY, MZ, MY}, MX},
    {"XX", false, false, 'X', {1, 7, 25, 19}, {4, 16, 22, 10}, {PZ, MY, MZ, PY}, MX},
    {"YY", true, true, 'Y', {1, 19, 21, 3}, {2, 10, 20, 12}, {PZ, MX, MZ, PX}, PY},
    {"YY", true, false, 'Y', {1, 3, 21, 19}, {2, 12, 20, 10}, {PZ, PX, MZ, MX}, PY},
    {"YY", false, true, 'Y', {7, 25, 27, 9}, {8, 16, 26, 18}, {PZ, MX, MZ, PX}, MY},
    {"YY", false, false, 'Y', {7, 9, 27, 25}, {8, 18, 26, 16}, {PZ, PX, MZ, MX}, MY},
};

std::string RowName(const TurnRow& row) {
  return std::string(row.axis) + (row.direction ? "_pos" : "_neg") + (row.where ? "_cw" : "_ccw");
}
void PrintTo(const TurnRow& row, std::ostream* os) { *os << RowName(row); }

// The quarter turn about the positive axis, written as the matrix of each entry of the
// rotation table: +90 degrees when where is false, -90 when it is true.
using Matrix = std::array<std::array<int, 3>, 3>;

Matrix RotationOf(char axis, bool where) {
  switch (axis) {
    case 'Z':  // (-y, x, z) and (y, -x, z)
      return where ? Matrix{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}
                   : Matrix{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    case 'X':  // (x, -z, y) and (x, z, -y)
      return where ? Matrix{{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}}
                   : Matrix{{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}};
    default:  // Y: (z, y, -x) and (-z, y, x)
      return where ? Matrix{{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}}
                   : Matrix{{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}};
  }
}

Vec Apply(const Matrix& m, Vec v) {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

int AlongAxis(char axis, Vec v) { return axis == 'Z' ? v.z : axis == 'X' ? v.x : v.y; }

// What the rotation rule says: for every non-centre record of the layer at p and every
// exterior face n of it, R(p) receives in the slot of R(n) what p held in the slot of n.
Origins ByRotationRule(char axis, bool direction, bool where) {
  Matrix r = RotationOf(axis, where);
  Origins expected;
  for (int n : kNumbers) {
    Vec p = Place(n);
    if (AlongAxis(axis, p) != (direction ? 1 : -1)) continue;
    if (p.x * p.x + p.y * p.y + p.z * p.z == 1) continue;  // the layer's centre
    for (int s = 0; s < 6; ++s)
      if (Exterior(n, s)) expected.Move({n, s}, {Number(Apply(r, p)), SlotOf(Apply(r, Normal(s)))});
  }
  return expected;
}

// What the row of the turn table says.
Origins ByCycleTable(const TurnRow& row) {
  auto faceAfter = [&](int s) {
    for (int i = 0; i < 4; ++i)
      if (row.faces[i] == s) return row.faces[(i + 1) % 4];
    return s;  // the face on the axis
  };
  Origins expected;
  for (const auto& cycle : {row.corners, row.edges})
    for (int i = 0; i < 4; ++i) {
      int giver = cycle[i], receiver = cycle[(i + 1) % 4];
      for (int s = 0; s < 6; ++s)
        if (Exterior(giver, s)) expected.Move({giver, s}, {receiver, faceAfter(s)});
    }
  return expected;
}

class TaggedRecords : public ::testing::Test {
 protected:
  void SetUp() override { tags_.Fill(); }

  // Compares every one of the 312 slots with where it should have come from.
  void ExpectOrigins(const Origins& expected) {
    int changed = 0;
    for (int n : kNumbers)
      for (int k = 0; k < kSlots; ++k) {
        SlotRef actual = tags_.OriginOf(CubeRecord(n)[k]);
        EXPECT_EQ(actual, expected.from[n][k])
            << "cube" << n << "[" << k << "] holds " << Describe(actual) << ", expected "
            << Describe(expected.from[n][k]);
        if (!(actual == SlotRef{n, k})) ++changed;
      }
    EXPECT_EQ(changed, 40);
  }

  Tags tags_;
};

class EachTurn : public TaggedRecords, public ::testing::WithParamInterface<TurnRow> {};

TEST_P(EachTurn, MovesAsTheTurnTableSays) {
  const TurnRow& row = GetParam();
  TurnCube(row.axis, row.direction, row.where);
  ExpectOrigins(ByCycleTable(row));
}

TEST_P(EachTurn, MovesAsTheRotationRuleSays) {
  const TurnRow& row = GetParam();
  TurnCube(row.axis, row.direction, row.where);
  ExpectOrigins(ByRotationRule(row.axisLetter, row.direction, row.where));
}

TEST_P(EachTurn, FourEqualTurnsAndTheInverseTurnRestoreEveryRecord) {
  const TurnRow& row = GetParam();
  const State before = Snapshot();
  for (int i = 0; i < 4; ++i) TurnCube(row.axis, row.direction, row.where);
  EXPECT_EQ(Snapshot(), before) << "after four turns";

  TurnCube(row.axis, row.direction, row.where);
  TurnCube(row.axis, row.direction, !row.where);
  EXPECT_EQ(Snapshot(), before) << "after a turn and its inverse";
}

INSTANTIATE_TEST_SUITE_P(Twelve, EachTurn, ::testing::ValuesIn(kTurns),
                         [](const auto& info) { return RowName(info.param); });

// Only "ZZ" and "XX", exactly, name the Z and X axes; every other text is Y.
struct AxisText {
  const char* text;
  char axis;
};
std::string TextName(const AxisText& a) {
  std::string name;
  for (const char* c = a.text; *c; ++c)
    name += *c == '-' ? "minus" : *c == ' ' ? "space" : std::string(1, *c);
  return name.empty() ? "empty" : name;
}
void PrintTo(const AxisText& a, std::ostream* os) { *os << '"' << a.text << "\" is " << a.axis; }

class AxisNames : public TaggedRecords, public ::testing::WithParamInterface<AxisText> {};

TEST_P(AxisNames, SelectTheAxisByExactText) {
  const AxisText& a = GetParam();
  for (bool direction : {true, false})
    for (bool where : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "direction " << direction << ", where " << where);
      tags_.Fill();
      TurnCube(a.text, direction, where);
      ExpectOrigins(ByRotationRule(a.axis, direction, where));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, AxisNames,
                         ::testing::Values(AxisText{"ZZ", 'Z'}, AxisText{"XX", 'X'},
                                           AxisText{"YY", 'Y'}, AxisText{"", 'Y'},
                                           AxisText{"-ZZ", 'Y'}, AxisText{"-XX", 'Y'},
                                           AxisText{"zz", 'Y'}, AxisText{"ZZ ", 'Y'},
                                           AxisText{"X", 'Y'}, AxisText{"XXX", 'Y'}),
                         [](const auto& info) { return TextName(info.param); });

// The first row of the turn table spelled out line by line: receiver slot <- giver slot.
TEST_F(TaggedRecords, WorkedExampleOfTheFirstTurn) {
  struct Line {
    int receiver, rslot, giver, gslot;
  };
  const Line kLines[] = {
      {3, PZ, 1, PZ}, {3, PX, 1, PY}, {3, PY, 1, MX}, {9, PZ, 3, PZ}, {9, PX, 3, PY},
      {9, MY, 3, PX}, {7, PZ, 9, PZ}, {7, MX, 9, MY}, {7, MY, 9, PX}, {1, PZ, 7, PZ},
      {1, MX, 7, MY}, {1, PY, 7, MX}, {6, PZ, 2, PZ}, {6, PX, 2, PY}, {8, PZ, 6, PZ},
      {8, MY, 6, PX}, {4, PZ, 8, PZ}, {4, MX, 8, MY}, {2, PZ, 4, PZ}, {2, PY, 4, MX},
  };
  Origins expected;
  for (const Line& l : kLines) expected.Move({l.giver, l.gslot}, {l.receiver, l.rslot});
  TurnCube("ZZ", true, true);
  ExpectOrigins(expected);
}

TEST(TurnFromSolved, YellowTopStickersMoveToThePlusXFace) {
  InitCube(true);
  TurnCube("ZZ", true, true);
  for (int n : {3, 6, 9}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(CubeRecord(n)[PX], YELLOW);
    EXPECT_EQ(CubeRecord(n)[PX + 6], YELLOWS);
  }
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(CubeRecord(n)[PZ], RED);
    EXPECT_EQ(CubeRecord(n)[PZ + 6], REDS);
  }
}

// A loaded position can pair a face with a twin of another colour; the pair moves as it is.
TEST(TurnFromSolved, MismatchedTwinTravelsUnchanged) {
  InitCube(true);
  CubeRecord(1)[PY + 6] = PURPLES;
  TurnCube("ZZ", true, true);
  EXPECT_EQ(CubeRecord(3)[PX], YELLOW);
  EXPECT_EQ(CubeRecord(3)[PX + 6], PURPLES);
}

}  // namespace
