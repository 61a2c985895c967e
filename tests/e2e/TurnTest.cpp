// Mouse turns: which layer a click turns, the ten ticks of a turn, clicks held back.
#include "tests/e2e/GameFixture.h"

namespace e2e {
namespace {

struct FaceCase {
  float tilt, spin;
  const char* face;
  const char* axis;
  bool direction;
};

// One pair of angles for each face that can face the viewer.
const FaceCase kFaces[] = {
    {0, 0, "ZZ", "ZZ", true},    {0, 180, "-ZZ", "ZZ", false}, {0, -90, "XX", "XX", true},
    {0, 90, "-XX", "XX", false}, {90, 37, "YY", "YY", true},   {-90, 0, "-YY", "YY", false},
};

using Turns = Game;

TEST_F(Turns, EachButtonTurnsEachFacingFaceInTenTicks) {
  for (const FaceCase& c : kFaces) {
    for (int32 buttons : {B_SECONDARY_MOUSE_BUTTON, B_PRIMARY_MOUSE_BUTTON}) {
      const bool clockwise = buttons == B_SECONDARY_MOUSE_BUTTON;
      SCOPED_TRACE(testing::Message() << c.face << (clockwise ? " right" : " left") << " click");
      SetAngles(c.tilt, c.spin);
      ASSERT_EQ(brightness, c.face);
      const Records before = TakeRecords();
      const bool sense = clockwise ? c.direction : !c.direction;
      const uint64_t frames = Frames();

      ClickView(buttons);
      EXPECT_EQ(coordinate, c.axis);
      EXPECT_EQ(direction, c.direction);
      EXPECT_EQ(where, sense);
      EXPECT_TRUE(view->turning);
      EXPECT_EQ(view->steps, 9);
      EXPECT_EQ(degree, 0.0f);
      EXPECT_EQ(Frames(), frames) << "the click itself draws nothing";

      for (int tick = 1; tick <= 9; ++tick) {
        Ticks(1);
        EXPECT_EQ(degree, (sense ? -10.0f : 10.0f) * tick) << "tick " << tick;
        EXPECT_EQ(view->steps, 9 - tick);
        EXPECT_EQ(Frames(), frames + tick);
        EXPECT_TRUE(SameRecords(TakeRecords(), before)) << "stickers move only at the end";
      }
      Ticks(1);
      EXPECT_TRUE(SameRecords(TakeRecords(), Turned(before, c.axis, c.direction, sense)));
      EXPECT_EQ(coordinate, "");
      EXPECT_EQ(degree, 0.0f);
      EXPECT_FALSE(view->turning);
      EXPECT_EQ(view->steps, -1);
      EXPECT_EQ(Frames(), frames + 10);
      // The click's layer and sense stay behind.
      EXPECT_EQ(direction, c.direction);
      EXPECT_EQ(where, sense);

      Ticks(3);
      EXPECT_EQ(view->steps, -1);
      EXPECT_EQ(Frames(), frames + 10);
    }
  }
}

// The secondary button turns clockwise as the viewer sees the face: the sticker that was
// at the face's left edge comes to its top edge. Checked on the pixels for the front.
TEST_F(Turns, RightClickTurnsTheFrontClockwiseOnTheScreen) {
  SetAngles(20, -20);
  ClickView(B_SECONDARY_MOUSE_BUTTON);
  Ticks(10);
  platform::GLImage image = screen->LastFrame(view);
  // The top face's front row now carries what was the left face's colour.
  EXPECT_PRED2(Near, PixelOf(image, 0, 152, 102, 20, -20), ToRgb(CYAN));
  // The right face's front column carries what was the top's.
  EXPECT_PRED2(Near, PixelOf(image, 152, 0, 102, 20, -20), ToRgb(YELLOW));
  EXPECT_PRED2(Near, PixelOf(image, 0, 0, 152, 20, -20), ToRgb(REDS));
}

TEST_F(Turns, ClicksWithNoFaceOrOtherButtonsDoNothing) {
  const struct {
    float tilt, spin;
    int32 buttons;
  } cases[] = {
      {45, 0, B_SECONDARY_MOUSE_BUTTON},
      {45, 0, B_PRIMARY_MOUSE_BUTTON},
      {0, 45, B_PRIMARY_MOUSE_BUTTON},
      {0, 0, B_PRIMARY_MOUSE_BUTTON | B_SECONDARY_MOUSE_BUTTON},
      {0, 0, B_TERTIARY_MOUSE_BUTTON},
      {0, 0, B_TERTIARY_MOUSE_BUTTON | B_SECONDARY_MOUSE_BUTTON},
      {0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.tilt << ", " << c.spin << ") buttons " << c.buttons);
    SetAngles(c.tilt, c.spin);
    const Records before = TakeRecords();
    const uint64_t frames = Frames();
    const BString highlight = brightness;
    ClickView(c.buttons);
    Ticks(12);
    EXPECT_FALSE(view->turning);
    EXPECT_EQ(coordinate, "");
    EXPECT_EQ(degree, 0.0f);
    EXPECT_EQ(brightness, highlight);
    EXPECT_TRUE(SameRecords(TakeRecords(), before));
    EXPECT_EQ(Frames(), frames);
  }

  // A mouse-down without a "buttons" field, which the kit never sends, turns nothing.
  SetAngles(0, 0);
  BMessage bare(B_MOUSE_DOWN);
  bare.AddPoint("where", BPoint(200, 150));
  window->PostMessage(&bare, view);
  Settle();
  Ticks(12);
  EXPECT_FALSE(view->turning);
  EXPECT_EQ(coordinate, "");
}

// Over a grid of angles that crosses every window's edges, the face that is highlighted
// is the face that the next click turns.
TEST_F(Turns, TheHighlightedFaceIsTheOneAClickTurns) {
  const float tilts[] = {-120, -110,  -90,   -70, -69.5f, -20.5f, -20, 0,
                         20,   20.5f, 69.5f, 70,  90,     110,    120};
  const float spins[] = {-180, -160,  -159.5f, -110, -90,    -70, -69.5f, 0,
                         20,   20.5f, 70,      110,  110.5f, 160, 180};
  int turned = 0;
  for (float tilt : tilts) {
    for (float spin : spins) {
      SCOPED_TRACE(testing::Message() << "(" << tilt << ", " << spin << ")");
      SetAngles(tilt, spin);
      const std::string face = brightness.String();
      ASSERT_EQ(face, FacingFace(tilt, spin).String());
      ClickView(B_SECONDARY_MOUSE_BUTTON);
      if (face.empty()) {
        EXPECT_FALSE(view->turning);
        continue;
      }
      ++turned;
      const bool negative = face[0] == '-';
      EXPECT_EQ(coordinate, face.substr(negative ? 1 : 0).c_str());
      EXPECT_EQ(direction, !negative);
      ASSERT_TRUE(Choose("Clean Up"));  // ends the turn at once
    }
  }
  EXPECT_GT(turned, 40);
}

TEST_F(Turns, AClickDuringATurnWaitsForItsEndWithTheFaceItWasMadeOn) {
  SetAngles(0, 0);
  const Records start = TakeRecords();
  ClickView(B_SECONDARY_MOUSE_BUTTON);  // ZZ clockwise
  Ticks(3);
  SetAngles(90, 0);
  ClickView(B_PRIMARY_MOUSE_BUTTON);  // held: YY, counterclockwise for the viewer
  SetAngles(0, -90);                  // the held click keeps its face
  EXPECT_EQ(coordinate, "ZZ") << "the running turn goes on";
  EXPECT_EQ(degree, -30.0f);
  EXPECT_EQ(view->HeldClicks(), 1);

  Ticks(6);
  EXPECT_EQ(view->steps, 0);
  Ticks(1);  // ends the first turn and starts the held one
  const Records afterFirst = Turned(start, "ZZ", true, true);
  EXPECT_TRUE(SameRecords(TakeRecords(), afterFirst));
  EXPECT_TRUE(view->turning);
  EXPECT_EQ(coordinate, "YY");
  EXPECT_TRUE(direction);
  EXPECT_FALSE(where);
  EXPECT_EQ(degree, 0.0f);
  EXPECT_EQ(view->steps, 9);

  Ticks(1);
  EXPECT_EQ(degree, 10.0f) << "its first step comes on the next tick";
  Ticks(9);
  EXPECT_FALSE(view->turning);
  EXPECT_TRUE(SameRecords(TakeRecords(), Turned(afterFirst, "YY", true, false)));
}

TEST_F(Turns, AtMostEightClicksWaitAndOnlyClicksThatTurnAreHeld) {
  SetAngles(0, 0);
  const Records start = TakeRecords();
  ClickView(B_SECONDARY_MOUSE_BUTTON);
  ClickView(B_PRIMARY_MOUSE_BUTTON | B_SECONDARY_MOUSE_BUTTON);
  ClickView(B_TERTIARY_MOUSE_BUTTON);
  SetAngles(45, 0);
  ClickView(B_SECONDARY_MOUSE_BUTTON);
  SetAngles(0, 0);
  EXPECT_EQ(view->HeldClicks(), 0);
  for (int i = 0; i < 12; ++i) ClickView(B_SECONDARY_MOUSE_BUTTON);
  EXPECT_EQ(view->HeldClicks(), QuorbGLView::kMaxHeldClicks);

  // One running and eight held turns: 90 ticks, nine clockwise quarter turns in all.
  Ticks(89);
  EXPECT_TRUE(view->turning);
  Ticks(1);
  EXPECT_FALSE(view->turning);
  EXPECT_EQ(view->HeldClicks(), 0);
  EXPECT_TRUE(SameRecords(TakeRecords(), Turned(start, "ZZ", true, true)));
}

TEST_F(Turns, KeysDuringATurnRedrawWithoutChangingItsPace) {
  SetAngles(0, 0);
  ClickView(B_SECONDARY_MOUSE_BUTTON);
  Ticks(4);
  const uint64_t frames = Frames();
  Key("\x1d");  // right arrow: a frame at once, and one more from the bar's hook
  EXPECT_EQ(angleY, 5.0f);
  EXPECT_EQ(Frames(), frames + 2);
  EXPECT_EQ(degree, -40.0f);
  EXPECT_EQ(coordinate, "ZZ");
  Ticks(5);
  EXPECT_EQ(degree, -90.0f);
  Ticks(1);
  EXPECT_FALSE(view->turning);
  EXPECT_EQ(degree, 0.0f);
}

}  // namespace
}  // namespace e2e
