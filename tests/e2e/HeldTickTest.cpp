// The tick while an alert holds the window: one tick waits, however long the alert
// stays open, and a turn goes on at its pace once it closes.
#include "tests/e2e/GameFixture.h"

namespace e2e {
namespace {

using HeldTick = Game;

TEST_F(HeldTick, ATurnUnderAnOpenAlertGoesOnAtItsPaceOnceItCloses) {
  SetAngles(0, 0);
  ClickView(B_SECONDARY_MOUSE_BUTTON);
  Ticks(3);
  ASSERT_EQ(degree, -30.0f);
  ASSERT_TRUE(screen->ChooseMenuItem(window, "Help", "About..."));
  ASSERT_TRUE(screen->WaitForAlert());

  screen->AdvanceClock(3600LL * 1000 * 1000);  // an hour: 72,000 periods
  EXPECT_EQ(screen->WaitingMessages(window, 'Mrt'), 1u);
  EXPECT_EQ(degree, -30.0f);

  ASSERT_TRUE(screen->AnswerAlert(0));
  Settle();
  EXPECT_EQ(degree, -40.0f) << "the one tick that waited";
  for (float want : {-50.0f, -60.0f, -70.0f, -80.0f, -90.0f}) {
    Ticks(1);
    EXPECT_EQ(degree, want);
  }
  EXPECT_TRUE(view->turning);
  Ticks(1);
  EXPECT_FALSE(view->turning);
  EXPECT_EQ(degree, 0.0f);
}

}  // namespace
}  // namespace e2e
