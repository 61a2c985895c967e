// The scroll bars after a load of angles outside their ranges, and the user's steps:
// bars keep the angles as loaded with their thumbs at the ends, and steps go from the
// angle as it stands.
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "tests/e2e/GameFixture.h"

namespace e2e {
namespace {

class ScrollBars : public Game {
 protected:
  void SetUp() override {
    Game::SetUp();
    char pattern[] = "/tmp/tesselux-bars-XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    path = pattern;
  }
  void TearDown() override {
    Game::TearDown();
    std::remove(path.c_str());
  }

  // A position file with these angles whose records change no sticker (code 0).
  void WriteAngles(float tilt, float spin) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write("QX-TL", 5);
    for (float angle : {tilt, spin}) {
      uint32_t bits;
      std::memcpy(&bits, &angle, 4);
      const char bytes[] = {char(bits), char(bits >> 8), char(bits >> 16), char(bits >> 24)};
      out.write(bytes, 4);
    }
    out.write(std::string(312, '\0').data(), 312);
  }

  void Load() {
    ASSERT_TRUE(Choose("Load"));
    ASSERT_TRUE(screen->WaitForPanel());
    ASSERT_TRUE(screen->AnswerOpenPanel(path.c_str()));
    SettleOrAlert();
    ASSERT_TRUE(screen->AlertHistory().empty());
  }

  std::string path;
};

TEST_F(ScrollBars, LoadingAFileTwiceGivesTheSameAnglesAndPicture) {
  WriteAngles(200, 400);
  Load();
  EXPECT_TRUE(SameBits(angleX, 200)) << angleX;
  EXPECT_TRUE(SameBits(angleY, 400)) << angleY;
  EXPECT_EQ(window->vScroll->Value(), 200.0f);
  EXPECT_EQ(window->hScroll->Value(), 400.0f);
  EXPECT_EQ(screen->ThumbValue(window->vScroll), 120.0f) << "the thumb stands at the end";
  EXPECT_EQ(screen->ThumbValue(window->hScroll), 180.0f);
  EXPECT_EQ(brightness, FacingFace(200, 400));
  const platform::GLImage first = screen->LastFrame(view);
  const BString face = brightness;

  const uint64_t frames = Frames();
  Load();
  EXPECT_EQ(Frames(), frames + 1) << "the load's own frame; no bar moves";
  EXPECT_TRUE(SameBits(angleX, 200)) << angleX;
  EXPECT_TRUE(SameBits(angleY, 400)) << angleY;
  EXPECT_EQ(brightness, face);
  EXPECT_TRUE(screen->LastFrame(view).rgba == first.rgba)
      << "the two loads drew different pictures";
}

// Steps from a fraction keep it; from an angle beyond a bar's end they start at the end,
// where the thumb stands, and none leaves the range.
TEST_F(ScrollBars, TheUsersStepsGoFromTheAngleAsItStands) {
  WriteAngles(200, -400);
  Load();
  enum Kind { kArrow, kTrough };
  const struct {
    bool vertical;
    Kind kind;
    int direction;
    float tilt, spin;  // afterwards
  } steps[] = {
      {true, kArrow, 1, 200, -400},   {true, kTrough, 1, 200, -400},  // already at the end
      {true, kArrow, -1, 119, -400},  {false, kTrough, -1, 119, -400},
      {false, kTrough, 1, 119, -170}, {false, kArrow, -1, 119, -171},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << (s.vertical ? "vertical " : "horizontal ")
                                    << (s.kind == kArrow ? "arrow " : "trough ") << s.direction);
    const uint64_t frames = Frames();
    const bool moves = s.tilt != angleX || s.spin != angleY;
    BScrollBar* bar = s.vertical ? static_cast<BScrollBar*>(window->vScroll) : window->hScroll;
    if (s.kind == kArrow) screen->ClickScrollBarArrow(bar, s.direction);
    if (s.kind == kTrough) screen->ClickScrollBarTrough(bar, s.direction);
    Settle();
    EXPECT_EQ(angleX, s.tilt);
    EXPECT_EQ(angleY, s.spin);
    EXPECT_EQ(Frames(), frames + (moves ? 1 : 0));
  }

  screen->DragScrollBar(window->vScroll, 87.3f);
  Settle();
  const struct {
    Kind kind;
    int direction;
    float tilt;
  } fractional[] = {{kArrow, 1, 88.3f},
                    {kArrow, -1, 87.3f},
                    {kArrow, -1, 86.3f},
                    {kTrough, 1, 96.3f},
                    {kTrough, -1, 86.3f}};
  for (const auto& s : fractional) {
    if (s.kind == kArrow) screen->ClickScrollBarArrow(window->vScroll, s.direction);
    if (s.kind == kTrough) screen->ClickScrollBarTrough(window->vScroll, s.direction);
    Settle();
    EXPECT_TRUE(SameBits(angleX, s.tilt)) << angleX << ", want " << s.tilt;
  }
}

}  // namespace
}  // namespace e2e
