// Position files read and written by the game's rules.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "cubelib/Position.h"
#include "tests/support/StartPositionBytes.h"

namespace cubelib {
namespace {

using Bytes = std::vector<uint8_t>;

// Encode's result is copied into a vector so that a test can shorten it, lengthen it or change
// single bytes.
Bytes SolvedBytes() {
  const auto bytes = Encode(SolvedPosition());
  return Bytes(bytes.begin(), bytes.end());
}

// Writes the float's bits low byte first, whatever the byte order of the machine: 1.0f is
// 0x3F800000 and becomes 00 00 80 3F. The four bytes from at must already exist, since nothing
// here grows the vector.
void SetFloat(Bytes& bytes, size_t at, float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(bits >> (8 * i));
}

TEST(PositionFile, TheSolvedCubeEncodesAsTheGameSavesItAtStartUp) {
  const Bytes bytes = SolvedBytes();
  test_support::ExpectStartPositionBytes(bytes);
}

TEST(PositionFile, ReadingWhatWasEncodedGivesItBackBitForBit) {
  Position p = SolvedPosition();
  p.tilt = -0.0f;
  p.spin = 1e-40f;  // a subnormal number survives too
  // These slots are set apart from the solved cube, which is also the fallback given to Read
  // below. Slots that were not read from the bytes would then show up as a difference.
  p[7][3] = kGreen;
  p[27][11] = kBlack;
  const auto bytes = Encode(p);
  const Reading r = Read(bytes, SolvedPosition());
  ASSERT_EQ(r.refusal, Refusal::kNone);
  // Compared as bits because -0.0f == 0.0f holds, so a plain float comparison would miss a lost
  // sign.
  EXPECT_EQ(std::bit_cast<uint32_t>(r.position.tilt), std::bit_cast<uint32_t>(-0.0f));
  EXPECT_EQ(r.position.spin, 1e-40f);
  EXPECT_EQ(r.position.records, p.records);
}

TEST(PositionFile, FilesTheGameRefusesAreRefused) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Bytes bytes;
    Refusal refusal;
  };
  // Each case starts from a fresh solved file and makes one change, so only that change can cause
  // the refusal.
  auto with = [](auto change) {
    Bytes b = SolvedBytes();
    change(b);
    return b;
  };
  const Case cases[] = {
      {"empty", {}, Refusal::kShort},
      {"one byte short", with([](Bytes& b) { b.pop_back(); }), Refusal::kShort},
      {"just the signature", Bytes{'Q', 'X', '-', 'T', 'L'}, Refusal::kShort},
      {"lower case", with([](Bytes& b) { b[0] = 'q'; }), Refusal::kSignature},
      {"a zero byte in the signature", with([](Bytes& b) { b[4] = 0; }), Refusal::kSignature},
      {"NaN tilt", with([&](Bytes& b) { SetFloat(b, 5, nan); }), Refusal::kAngle},
      {"infinite spin", with([&](Bytes& b) { SetFloat(b, 9, -inf); }), Refusal::kAngle},
  };
  for (const Case& c : cases) {
    const Reading r = Read(c.bytes, SolvedPosition());
    EXPECT_EQ(r.refusal, c.refusal) << c.what;
    EXPECT_FALSE(r.why.empty()) << c.what;
  }
}

TEST(PositionFile, CodesOutsideTheRangeKeepTheSlotAndLaterBytesAreIgnored) {
  Bytes bytes = SolvedBytes();
  // Codes start at byte 13, twelve to a cube, with no record for number 14. Cube2 therefore starts
  // at 13 + 12 = 25, and cube27, the 26th record, at 13 + 25 * 12 = 313, which puts its slot 11 at
  // 324, the last byte.
  bytes[13] = 0;               // cube1 slot 0
  bytes[14] = 14;              // cube1 slot 1
  bytes[324] = 255;            // cube27 slot 11
  bytes[25] = kBlue;           // cube2 slot 0: read
  SetFloat(bytes, 5, 500.0f);  // a finite angle out of the bars' range loads as it is
  bytes.insert(bytes.end(), {1, 2, 3});
  Position before = SolvedPosition();
  before[1][0] = kGreen;
  const Reading r = Read(bytes, bytes.size(), before);
  ASSERT_EQ(r.refusal, Refusal::kNone);
  EXPECT_EQ(r.position.tilt, 500.0f);
  EXPECT_EQ(r.position[1][0], kGreen) << "kept from before";
  EXPECT_EQ(r.position[1][1], kBlack);
  EXPECT_EQ(r.position[27][11], kPurpleLit);
  EXPECT_EQ(r.position[2][0], kBlue);
  // Only slots whose code was refused are listed, as cube number and slot in file order; cube2
  // slot 0 had a valid code and is absent.
  EXPECT_EQ(r.keptSlots, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {27, 11}}));
  EXPECT_EQ(r.extraBytes, 3u);
}
}  // namespace
}  // namespace cubelib
