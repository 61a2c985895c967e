// Clean Up, the About and Help alerts, and input waiting while an alert is open.
#include "tests/e2e/GameFixture.h"

namespace e2e {
namespace {

using Commands = Game;

TEST_F(Commands, CleanUpRestoresTheStartAtOtherAngles) {
  SetAngles(0, -90);
  ClickView(B_SECONDARY_MOUSE_BUTTON);
  // A turn needs ten ticks: nine take degree to -90 in steps of 10 and the tenth ends it.
  Ticks(10);
  SetAngles(35, -50);
  // Guards the test: if the click had turned nothing, the check for solved records after Clean Up
  // would prove nothing.
  ASSERT_FALSE(SameRecords(TakeRecords(), SolvedRecords()));
  const bool whereBefore = where;
  const uint64_t frames = Frames();

  ASSERT_TRUE(Choose("Clean Up"));
  EXPECT_EQ(angleX, 20.0f);
  EXPECT_EQ(angleY, -20.0f);
  EXPECT_TRUE(SameRecords(TakeRecords(), SolvedRecords()));
  EXPECT_EQ(coordinate, "");
  EXPECT_EQ(degree, 0.0f);
  EXPECT_TRUE(direction);
  EXPECT_EQ(where, whereBefore) << "Clean Up leaves the sense alone";
  EXPECT_EQ(brightness, "ZZ") << "the bars' hooks re-chose the face";
  EXPECT_EQ(window->vScroll->Value(), 20.0f);
  EXPECT_EQ(window->hScroll->Value(), -20.0f);
  // Its own frame, then one from each bar that moved.
  EXPECT_EQ(Frames(), frames + 3);
}

// The game starts at 20 and -20, the angles Clean Up sets, so neither bar moves and only the
// command's own frame is drawn, against three in the test above.
TEST_F(Commands, CleanUpAtTheStartAnglesMovesNoBar) {
  const uint64_t frames = Frames();
  platform::GLImage before = screen->LastFrame(view);
  ASSERT_TRUE(Choose("Clean Up"));
  EXPECT_EQ(Frames(), frames + 1);
  EXPECT_EQ(screen->LastFrame(view).rgba, before.rgba);
}

TEST_F(Commands, CleanUpDuringATurnStopsItAndDropsHeldClicks) {
  SetAngles(0, 0);
  ClickView(B_SECONDARY_MOUSE_BUTTON);
  Ticks(4);
  // The turn is at its fourth tick of ten, so these two clicks arrive while it is still running
  // and are held.
  ClickView(B_PRIMARY_MOUSE_BUTTON);
  ClickView(B_PRIMARY_MOUSE_BUTTON);
  ASSERT_TRUE(Choose("Clean Up"));
  EXPECT_FALSE(view->turning);
  EXPECT_EQ(view->HeldClicks(), 0);
  EXPECT_EQ(degree, 0.0f);
  EXPECT_EQ(coordinate, "");
  const uint64_t frames = Frames();
  // Thirty ticks would be enough for three whole turns, so the stopped turn or either held click
  // would show in the records if it had survived.
  Ticks(30);
  EXPECT_TRUE(SameRecords(TakeRecords(), SolvedRecords()));
  EXPECT_EQ(Frames(), frames) << "the rest of the turn's ticks do nothing";
  EXPECT_EQ(degree, 0.0f);
}

TEST_F(Commands, AboutAndHelpShowTheirTextsWhileInputWaits) {
  const struct {
    const char* item;
    const char* text;
    const char* button;
    alert_type type;
  } alerts[] = {
      {"About...", "Quorb's cube.\n\nby the Tesse-Lux developers\ntesselux@example.org", "Enjoy",
       B_INFO_ALERT},
      {"Help",
       "Use scrollbars or arrow keys to turn\nthe Cube. When some edge would be highlighted, "
       "click right mouse button to turn it clockwise; or click left mouse button to turn it "
       "counterclockwise",
       "OK", B_IDEA_ALERT},
  };
  for (const auto& a : alerts) {
    SCOPED_TRACE(a.item);
    // Each pass starts from zero again, because the key press in the pass before left angleY at 5.
    SetAngles(0, 0);
    // The fixture's Choose is not used here: it settles the window afterwards, which cannot
    // succeed while the window's thread is in the alert.
    ASSERT_TRUE(screen->ChooseMenuItem(window, "Help", a.item));
    std::optional<platform::AlertInfo> alert = screen->WaitForAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "");
    EXPECT_EQ(alert->text, a.text);
    EXPECT_EQ(alert->buttons, std::vector<std::string>{a.button});
    EXPECT_EQ(alert->type, a.type);
    EXPECT_EQ(alert->width, B_WIDTH_AS_USUAL);

    // The window's thread is in the alert: a key, a click and ticks wait in its queue.
    const uint64_t frames = Frames();
    screen->PressKey(window, "\x1d");
    screen->Click(view, BPoint(10, 10), B_SECONDARY_MOUSE_BUTTON);
    screen->AdvanceClock(3 * kTick);
    // Sync has to time out. That shows the thread is blocked, so the unchanged values below are
    // not merely read too early.
    EXPECT_FALSE(screen->Sync(window, std::chrono::milliseconds(200)));
    EXPECT_EQ(angleY, 0.0f);
    EXPECT_EQ(Frames(), frames);
    EXPECT_FALSE(view->turning);

    ASSERT_TRUE(screen->AnswerAlert(0));
    Settle();
    // Then, in the order they came: the key, the click and one tick (the runner keeps
    // no more than one waiting).
    EXPECT_EQ(angleY, 5.0f);
    EXPECT_TRUE(view->turning);
    EXPECT_EQ(degree, -10.0f);
    // One tick has already brought degree to -10; eight more reach -90 and the ninth ends the
    // turn.
    Ticks(9);
    EXPECT_FALSE(view->turning);
  }
}

TEST_F(Commands, UnknownCodesReachingTheWindowOrTheViewDoNothing) {
  const uint64_t frames = Frames();
  const Records before = TakeRecords();
  // Each code is posted twice, once to the window itself and once with the view as its handler, so
  // both message paths meet it. '_QRQ' + 1 lies right beside the system's quit request code.
  for (uint32 what : {uint32('Mzz'), uint32('_QRQ' + 1), uint32(0), uint32('PSET')}) {
    window->PostMessage(what);
    BMessage message(what);
    window->PostMessage(&message, view);
  }
  // PostMessage only queues, so the window must work through its queue before the state is
  // compared.
  Settle();
  EXPECT_EQ(Frames(), frames);
  EXPECT_TRUE(SameRecords(TakeRecords(), before));
  EXPECT_TRUE(screen->IsOpen(window));
  EXPECT_TRUE(screen->AlertHistory().empty());
}

}  // namespace
}  // namespace e2e
