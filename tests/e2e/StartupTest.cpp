// Start-up: the window and what it holds, the first frame, the idle tick.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "tests/e2e/GameFixture.h"

namespace e2e {
namespace {

std::string ExecutableDirectory() {
  char path[PATH_MAX] = {};
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string full(path, n > 0 ? static_cast<size_t>(n) : 0);
  return full.substr(0, full.find_last_of('/'));
}

// panel_folder.sh runs copies of this program from folders that the user may or may not
// write, as another user, and names the folder that the panels must show; run as it is,
// the program sits in the build folder, which is the user's.
std::string ExpectedPanelFolder() {
  const char* named = std::getenv("TL_EXPECTED_PANEL_FOLDER");
  return named != nullptr ? named : ExecutableDirectory();
}

using StartUp = Game;

TEST_F(StartUp, ShowsTheSolvedCubeAtTheStartAnglesBeforeAnyInput) {
  EXPECT_EQ(angleX, 20.0f);
  EXPECT_EQ(angleY, -20.0f);
  EXPECT_EQ(brightness, "ZZ");
  EXPECT_EQ(coordinate, "");
  EXPECT_EQ(degree, 0.0f);
  EXPECT_TRUE(direction);
  EXPECT_TRUE(where);
  EXPECT_FALSE(view->turning);
  EXPECT_EQ(view->steps, 0);
  EXPECT_TRUE(SameRecords(TakeRecords(), SolvedRecords()));

  EXPECT_EQ(window->vScroll->Value(), 20.0f);
  EXPECT_EQ(window->hScroll->Value(), -20.0f);
  EXPECT_EQ(screen->ThumbValue(window->vScroll), 20.0f);
  EXPECT_EQ(screen->ThumbValue(window->hScroll), -20.0f);

  // Drawn by the window's construction, before the loop runs and before any tick.
  ASSERT_GE(framesAtStart, 1u);
  platform::GLImage image = screen->LastFrame(view);
  ASSERT_EQ(image.width, 406);
  ASSERT_EQ(image.height, 386);
  const struct {
    float x, y, z;
    const float* colour;
  } stickers[] = {
      {0, 0, 152, REDS},      // front centre, highlighted
      {102, 102, 152, REDS},  // front corner
      {0, 152, 0, YELLOW},    // top centre
      {152, 0, 0, GREEN},     // right centre
  };
  for (const auto& s : stickers) {
    SCOPED_TRACE(testing::Message() << "point (" << s.x << ", " << s.y << ", " << s.z << ")");
    EXPECT_PRED2(Near, PixelOf(image, s.x, s.y, s.z, 20, -20), ToRgb(s.colour));
  }
  const uint8_t* corner = image.PixelFromTop(2, 2);
  EXPECT_PRED2(Near, (Rgb{corner[0], corner[1], corner[2]}), (Rgb{230, 230, 230}));
}

TEST_F(StartUp, WindowMenusAndViewsAreLaidOutAsTheGameNeeds) {
  std::optional<platform::WindowInfo> info = screen->Window(window);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->title, "Tesse-Lux");
  EXPECT_EQ(info->frame, BRect(50, 50, 470, 470));
  EXPECT_EQ(info->flags, B_NOT_RESIZABLE | B_NOT_ZOOMABLE);
  EXPECT_EQ(info->type, B_TITLED_WINDOW);

  struct Item {
    const char* label;  // "" for a separator
    uint32 what;
  };
  const std::vector<std::pair<std::string, std::vector<Item>>> menus = {
      {"Game",
       {{"Clean Up", 'Mnw'}, {"", 0}, {"Load", 'Mld'}, {"Save", 'Msv'}, {"", 0}, {"Exit", 'Mex'}}},
      {"Help", {{"About...", 'Mab'}, {"Help", 'Mhl'}}},
  };
  ASSERT_EQ(info->menus.size(), menus.size());
  for (size_t m = 0; m < menus.size(); ++m) {
    SCOPED_TRACE(menus[m].first);
    EXPECT_EQ(info->menus[m].label, menus[m].first);
    ASSERT_EQ(info->menus[m].items.size(), menus[m].second.size());
    for (size_t i = 0; i < menus[m].second.size(); ++i) {
      const platform::MenuEntry& entry = info->menus[m].items[i];
      EXPECT_EQ(entry.label, menus[m].second[i].label);
      EXPECT_EQ(entry.separator, menus[m].second[i].what == 0);
      EXPECT_EQ(entry.what, menus[m].second[i].what);
    }
  }

  EXPECT_EQ(view->Frame(), BRect(0, 20, 405, 405));
  EXPECT_EQ(window->vScroll->Frame(), BRect(406, 20, 420, 420));
  EXPECT_EQ(window->hScroll->Frame(), BRect(0, 406, 405, 420));
  EXPECT_EQ(window->FindView("GLview"), view);
  EXPECT_EQ(window->FindView("leftright"), window->vScroll);
  EXPECT_EQ(window->FindView("updown"), window->hScroll);
  EXPECT_EQ(window->CurrentFocus(), view);
  float min = 0, max = 0;
  window->vScroll->GetRange(&min, &max);
  EXPECT_EQ(min, -120.0f);
  EXPECT_EQ(max, 120.0f);
  window->hScroll->GetRange(&min, &max);
  EXPECT_EQ(min, -180.0f);
  EXPECT_EQ(max, 180.0f);
}

// Both panels start beside the executable, whatever the working directory is, where the
// user may write there; elsewhere in the user's home folder.
TEST_F(StartUp, BothPanelsStartWhereTheUserMaySave) {
  const std::string folder = ExpectedPanelFolder();
  for (const char* label : {"Save", "Load"}) {
    SCOPED_TRACE(label);
    ASSERT_TRUE(Choose(label));
    std::optional<platform::PanelInfo> panel = screen->WaitForPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->mode, std::string(label) == "Save" ? B_SAVE_PANEL : B_OPEN_PANEL);
    EXPECT_EQ(panel->directory, folder);
    EXPECT_TRUE(screen->CancelPanel());
    Settle();
  }
  // A cancelled panel changes nothing.
  EXPECT_EQ(Frames(), framesAtStart);
  EXPECT_TRUE(screen->AlertHistory().empty());
}

TEST_F(StartUp, TheTickComesEvery50MillisecondsAndIdlesWithoutATurn) {
  Ticks(40);
  EXPECT_EQ(Frames(), framesAtStart);
  EXPECT_EQ(view->steps, 0);
  EXPECT_FALSE(view->turning);

  // Only the tick moves a turn, so the turn's pace shows the tick's.
  ClickView(B_SECONDARY_MOUSE_BUTTON);
  screen->AdvanceClock(kTick - 1);
  ASSERT_TRUE(screen->Sync(window));
  EXPECT_EQ(degree, 0.0f);
  screen->AdvanceClock(1);
  ASSERT_TRUE(screen->Sync(window));
  EXPECT_EQ(degree, -10.0f);
  screen->AdvanceClock(4 * kTick);
  ASSERT_TRUE(screen->Sync(window));
  EXPECT_EQ(degree, -50.0f);
}

TEST_F(StartUp, CloseBoxEndsTheRun) {
  screen->CloseWindow(window);
  EXPECT_TRUE(RunReturnsWithin(std::chrono::seconds(10)));
  EXPECT_TRUE(screen->WaitUntilClosed(window));
}

TEST_F(StartUp, ExitEndsTheRun) {
  ASSERT_TRUE(screen->ChooseMenuItem(window, "Exit"));
  EXPECT_TRUE(RunReturnsWithin(std::chrono::seconds(10)));
  EXPECT_TRUE(screen->WaitUntilClosed(window));
}

}  // namespace
}  // namespace e2e
