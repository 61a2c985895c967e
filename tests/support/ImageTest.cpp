// The helpers other tests lean on: if Compare called a real difference an edge, picture
// tests would pass on broken pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "tests/support/Image.h"

namespace testsupport {
namespace {

const Rgb kGrey{230, 230, 230}, kRed{255, 0, 0}, kBlue{0, 0, 255};

// A 12 x 10 grey picture with a red 6 x 4 block whose left edge is at column `left`.
Image Block(int left) {
  Image image(12, 10, kGrey);
  for (int y = 3; y < 7; ++y)
    for (int x = left; x < left + 6; ++x) image.Set(x, y, kRed);
  return image;
}

TEST(ImageTest, CompareTellsEdgePixelsFromInnerOnes) {
  const Image a = Block(3);
  EXPECT_EQ(Compare(a, a).differing, 0);

  // The block one pixel wider on the left: a rounding difference at its edge.
  Image wider = a;
  for (int y = 3; y < 7; ++y) wider.Set(2, y, kRed);
  const Comparison edge = Compare(a, wider);
  EXPECT_EQ(edge.differing, 4);
  EXPECT_EQ(edge.inner, 0);
  EXPECT_EQ(edge.largest, 230);

  // One pixel inside the block changed: a real difference, though in the changed picture
  // its neighbours all have another colour. Either order of the pictures says so.
  Image spot = a;
  spot.Set(5, 5, kBlue);
  EXPECT_EQ(Compare(a, spot).inner, 1);
  EXPECT_EQ(Compare(spot, a).inner, 1);
  // Next to the block's edge the same change is an edge pixel.
  Image rim = a;
  rim.Set(3, 5, kBlue);
  EXPECT_EQ(Compare(a, rim).differing, 1);
  EXPECT_EQ(Compare(a, rim).inner, 0);

  // A whole moved block differs inside, and a small tolerance hides only small changes.
  EXPECT_GT(Compare(a, Block(6)).inner, 0);
  Image dim = a;
  dim.Set(8, 8, {229, 230, 231});
  EXPECT_EQ(Compare(a, dim, 1).differing, 0);
  EXPECT_EQ(Compare(a, dim, 0).differing, 1);
  EXPECT_EQ(Compare(a, Image(3, 3)).inner, 120);  // another size differs everywhere
}

TEST(ImageTest, BoundsAndCount) {
  const Image a = Block(3);
  const Box box = Bounds(a, kGrey);
  EXPECT_EQ(box.left, 3);
  EXPECT_EQ(box.top, 3);
  EXPECT_EQ(box.Width(), 6);
  EXPECT_EQ(box.Height(), 4);
  EXPECT_TRUE(Bounds(Image(5, 5, kGrey), kGrey).Empty());
  EXPECT_EQ(Count(a, kRed), 24);
  EXPECT_EQ(Count(a, {250, 5, 0}, 5), 24);
}

TEST(ImageTest, PngRoundTripAndFailures) {
  Image a = Block(3);
  a.Set(0, 0, {1, 2, 3});  // the channel order shows
  const std::string path = ImagePath("support/roundtrip");
  std::filesystem::remove(path);
  ASSERT_TRUE(WritePng(path, a));
  EXPECT_EQ(ReadPng(path), a);

  EXPECT_FALSE(WritePng("/proc/no/such/place.png", a));
  EXPECT_TRUE(ReadPng("/nonexistent/file.png").Empty());
  const std::string text = ImagePath("support/not-a-png");
  std::FILE* f = std::fopen(text.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("text", f);
  std::fclose(f);
  EXPECT_TRUE(ReadPng(text).Empty());
}

}  // namespace
}  // namespace testsupport
