// Arrow keys, their limits, the scroll bars following, and the bars moved by the user.
#include "tests/e2e/GameFixture.h"

namespace e2e {
namespace {

using Keys = Game;

TEST_F(Keys, EachArrowStepsItsAngleWithinItsLimit) {
  const struct {
    float tilt, spin;  // before
    const char* key;
    float wantTilt, wantSpin;
    const char* face;
  } cases[] = {
      {20, -20, "\x1f", 25, -20, ""},     // down
      {20, -20, "\x1e", 15, -20, "ZZ"},   // up
      {20, -20, "\x1d", 20, -15, "ZZ"},   // right
      {20, -20, "\x1c", 20, -25, ""},     // left
      {0, -178, "\x1c", 0, -180, "-ZZ"},  // left, to the limit
      {0, -180, "\x1c", 0, -180, "-ZZ"},  // left, at the limit
      {0, 178, "\x1d", 0, 180, "-ZZ"},    // right, to the limit
      {0, 180, "\x1d", 0, 180, "-ZZ"},
      {-118, 0, "\x1e", -120, 0, ""},  // up, to the limit
      {-120, 0, "\x1e", -120, 0, ""},
      {117.5f, 0, "\x1f", 120, 0, ""},  // down, to the limit
      {120, 0, "\x1f", 120, 0, ""},
      {72, 0, "\x1e", 67, 0, ""},  // leaving the top face's window
      {65, 0, "\x1f", 70, 0, "YY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key 0x" << std::hex << int(c.key[0]) << std::dec << " at ("
                                    << c.tilt << ", " << c.spin << ")");
    SetAngles(c.tilt, c.spin);
    const uint64_t frames = Frames();
    screen->PressKey(window, c.key);
    // The key's own frame comes with the key; 'Msc', posted meanwhile, may still be
    // running, so only the screen's frame count is read here.
    ASSERT_TRUE(screen->Sync(window));
    EXPECT_GE(Frames(), frames + 1);
    Settle();
    // Then 'Msc' brings the bars to the angles; a bar that moved redraws once more. At
    // the limits no bar moves, and the key's frame and highlight are all there is.
    const bool moved = c.tilt != c.wantTilt || c.spin != c.wantSpin;
    EXPECT_EQ(Frames(), frames + (moved ? 2 : 1));
    EXPECT_EQ(brightness, c.face);
    EXPECT_EQ(window->vScroll->Value(), c.wantTilt);
    EXPECT_EQ(window->hScroll->Value(), c.wantSpin);
    EXPECT_EQ(screen->ThumbValue(window->vScroll), c.wantTilt);
    EXPECT_EQ(screen->ThumbValue(window->hScroll), c.wantSpin);
    EXPECT_EQ(angleX, c.wantTilt);
    EXPECT_EQ(angleY, c.wantSpin);
  }
}

TEST_F(Keys, OtherKeysChangeNothingAndDrawNothing) {
  for (const char* key :
       {"a", "Z", "\t", "\n", "\x1b", " ", "\x01", "\x7f", "\xc3\xa9", "\xe2\x82\xac"}) {
    SCOPED_TRACE(testing::Message()
                 << "key 0x" << std::hex << int(static_cast<unsigned char>(key[0])));
    const uint64_t frames = Frames();
    Key(key);
    EXPECT_EQ(angleX, 20.0f);
    EXPECT_EQ(angleY, -20.0f);
    EXPECT_EQ(Frames(), frames);
    EXPECT_EQ(window->vScroll->Value(), 20.0f);
    EXPECT_EQ(window->hScroll->Value(), -20.0f);
  }
  EXPECT_TRUE(screen->IsOpen(window)) << "Escape must not close the window";
}

TEST_F(Keys, HeldDownArrowRepeatsStopAtTheLimit) {
  for (int i = 0; i < 60; ++i) screen->PressKey(window, "\x1c");
  Settle();
  EXPECT_EQ(angleY, -180.0f);
  EXPECT_EQ(window->hScroll->Value(), -180.0f);
  EXPECT_EQ(brightness, "-ZZ");  // tilt 20 is still inside the back face's window
}

TEST_F(Keys, ADraggedBarStoresItsValueExactlyAndRedrawsOnce) {
  const uint64_t frames = Frames();
  screen->DragScrollBar(window->vScroll, 87.3f);
  Settle();
  EXPECT_EQ(angleX, 87.3f);
  EXPECT_EQ(brightness, "YY");
  EXPECT_EQ(Frames(), frames + 1);
  EXPECT_EQ(window->hScroll->Value(), -20.0f) << "no sync after a drag";

  screen->DragScrollBar(window->hScroll, -91.25f);
  Settle();
  EXPECT_EQ(angleY, -91.25f);
  EXPECT_EQ(brightness, "YY");
  EXPECT_EQ(Frames(), frames + 2);
}

// 'Msc' sets the horizontal bar, then the vertical one; each that changes redraws.
TEST_F(Keys, SyncMovesBothBarsAndEachHookRedraws) {
  ASSERT_TRUE(screen->Sync(window));
  angleX = 90.0f;
  angleY = 45.0f;
  const uint64_t frames = Frames();
  window->PostMessage('Msc');
  Settle();
  EXPECT_EQ(window->hScroll->Value(), 45.0f);
  EXPECT_EQ(window->vScroll->Value(), 90.0f);
  EXPECT_EQ(brightness, "YY");
  EXPECT_EQ(Frames(), frames + 2);

  window->PostMessage('Msc');  // nothing to move: no frame
  Settle();
  EXPECT_EQ(Frames(), frames + 2);
}

}  // namespace
}  // namespace e2e
