// The application, windows and views on the headless screen: what reaches which hook,
// on which thread, in which order.
#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/application/BApplication.h"
#include "platform/application/BMessage.h"
#include "platform/application/BMessageRunner.h"
#include "platform/gl/BGLView.h"
#include "platform/headless/HeadlessScreen.h"
#include "platform/interface/BAlert.h"
#include "platform/interface/BFilePanel.h"
#include "platform/interface/BMenu.h"
#include "platform/interface/BScrollBar.h"
#include "platform/interface/BView.h"
#include "platform/interface/BWindow.h"
#include "platform/storage/BPath.h"
#include "platform/support/BString.h"
#include "tests/platform/TestLog.h"

using namespace std::chrono_literals;

namespace {

// Set by Kit's constructor and at the start of the KitThreads test, before either makes a window,
// so window threads can read it without a lock.
std::thread::id g_testThread;

// Any thread other than the test's reads as "window", so with two windows open the log does not
// tell whose thread ran a hook.
const char* Where() { return std::this_thread::get_id() == g_testThread ? "test" : "window"; }

// Arguments pass through C varargs, so a std::string has to come in as c_str(); a float is widened
// to double, which %g expects. Text past 255 characters is cut off.
std::string Format(const char* fmt, auto... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, fmt, args...);
  return buffer;
}

// Writes a line for each hook, with the view's name and the thread it ran on, so a test can
// compare order and thread in one list. The log is borrowed and must outlive the view.
class TestView : public BView {
 public:
  TestView(BRect frame, const char* name, TestLog* log, bool takeFocus = false)
      : BView(frame, name, B_FOLLOW_ALL_SIDES, 0), log_(log), takeFocus_(takeFocus) {}

  void AttachedToWindow() override { log_->Add(Format("%s attached on %s", Name(), Where())); }
  void AllAttached() override {
    log_->Add(Format("%s all attached on %s", Name(), Where()));
    // Focus is asked for here and not in the constructor, because only an attached view has a
    // window in which to hold it.
    if (takeFocus_) MakeFocus(true);
  }
  void MouseDown(BPoint where) override {
    // Starts at -1, which no test sends, so a message without the field would show in the log
    // instead of passing for a real button mask.
    int32 buttons = -1;
    Window()->CurrentMessage()->FindInt32("buttons", &buttons);
    log_->Add(Format("%s down %d at %g,%g on %s", Name(), buttons, where.x, where.y, Where()));
  }
  void KeyDown(const char* bytes, int32 numBytes) override {
    std::string hex;
    // The cast keeps bytes above 0x7f to two digits: where char is signed, 0xc3 would otherwise be
    // widened to a negative int and print as ffffffc3.
    for (int32 i = 0; i < numBytes; ++i)
      hex += Format("%02x", static_cast<unsigned char>(bytes[i]));
    log_->Add(Format("%s key %s on %s", Name(), hex.c_str(), Where()));
  }
  void MessageReceived(BMessage* message) override {
    log_->Add(Format("%s got %s", Name(), Code(message->what).c_str()));
  }

 private:
  TestLog* log_;
  bool takeFocus_;
};

// Logs what the hook is told, not what Value() returns, so a test has to check the two separately.
class TestBar : public BScrollBar {
 public:
  TestBar(BRect frame, const char* name, BView* target, float min, float max, orientation o,
          TestLog* log)
      : BScrollBar(frame, name, target, min, max, o), log_(log) {}
  void ValueChanged(float value) override {
    log_->Add(Format("%s %g on %s", Name(), value, Where()));
  }

 private:
  TestLog* log_;
};

// A window with two menus and two file panels that logs what reaches it. The log is borrowed; the
// panels are owned and go with the window. Once shown, it handles its messages on its own thread,
// so tests call Sync before they read the log.
class TestWindow : public BWindow {
 public:
  explicit TestWindow(TestLog* log, const char* panelDir = "/tmp")
      : BWindow(BRect(50, 50, 470, 470), "Test window", B_TITLED_WINDOW,
                B_NOT_RESIZABLE | B_NOT_ZOOMABLE),
        log_(log) {
    // Save, Load and About have their own cases in MessageReceived. 'Mnw' and 'Mhl' have none and
    // fall to its default, which logs them as "window got Mnw" and "window got Mhl".
    auto* game = new BMenu("Game");
    game->AddItem(new BMenuItem("Clean Up", new BMessage('Mnw')));
    game->AddSeparatorItem();
    game->AddItem(new BMenuItem("Save", new BMessage('Msv')));
    game->AddItem(new BMenuItem("Load", new BMessage('Mld')));
    auto* help = new BMenu("Help");
    help->AddItem(new BMenuItem("About...", new BMessage('Mab')));
    help->AddItem(new BMenuItem("Help", new BMessage('Mhl')));
    // The bar ends up at rows 0 to 19 of the window, which is why the tests place their views from
    // y = 20. It is also the first child, so added views count from index 1.
    auto* bar = new BMenuBar(Bounds(), "menu");
    bar->AddItem(game);
    bar->AddItem(help);
    AddChild(bar);
    // Both panels are made without a target, since the loop below gives them this window. The
    // final true makes a panel hide once it has been answered.
    savePanel =
        new BFilePanel(B_SAVE_PANEL, nullptr, nullptr, 0, false, nullptr, nullptr, false, true);
    openPanel = new BFilePanel(B_OPEN_PANEL, nullptr, nullptr, B_FILE_NODE, false, nullptr, nullptr,
                               false, true);
    for (BFilePanel* p : {savePanel, openPanel}) {
      p->SetPanelDirectory(panelDir);
      p->SetTarget(BMessenger(this));
    }
  }
  // Which thread runs this depends on how the window ends: a window never shown is deleted by the
  // caller of Quit(). The line it logs is how tests see that the window has really gone.
  ~TestWindow() override {
    delete savePanel;
    delete openPanel;
    log_->Add("window deleted");
  }

  // Says no to the first `refusals` requests and yes after that. With refusals = 1 the first call
  // compares 1 > 1 and refuses, the second 2 > 1 and agrees. Each call is logged whatever the
  // answer, so a test can count how often the window was asked.
  bool QuitRequested() override {
    ++quitAsked;
    log_->Add(Format("window quit requested on %s", Where()));
    const bool yes = quitAsked > refusals;
    // Only an accepted request is passed on to the application, whose Run() then ends. The
    // application may in turn ask its windows, and the Quitting tests check that this does not go
    // round in circles.
    if (yes && postQuitToApp) be_app->PostMessage(B_QUIT_REQUESTED);
    return yes;
  }

  void MessageReceived(BMessage* message) override {
    switch (message->what) {
      case 'Msv': savePanel->Show(); break;
      case 'Mld': openPanel->Show(); break;
      case 'Mab': {
        auto* alert = new BAlert("", "Some text\nover two lines", "Enjoy", "Cancel", nullptr,
                                 B_WIDTH_AS_USUAL, B_IDEA_ALERT);
        // Go() blocks the window's thread until a button is chosen and returns its index from 0,
        // so "Cancel" logs 1. Messages posted meanwhile stay in the queue.
        log_->Add(Format("alert answered %d", alert->Go()));
        break;
      }
      // The reply carries the folder as a ref and the file name as separate text; the log joins
      // them with a space, as in "save /var/tmp my cube.pos".
      case B_SAVE_REQUESTED: {
        entry_ref dir;
        BString name;
        message->FindRef("directory", &dir);
        message->FindString("name", &name);
        log_->Add("save " + dir.path + " " + name.String());
        break;
      }
      case B_REFS_RECEIVED: {
        entry_ref ref;
        message->FindRef("refs", &ref);
        log_->Add("open " + ref.path);
        break;
      }
      // Catches unexpected messages too, so a stray reply, say from a cancelled panel, would add a
      // line and fail the comparison.
      default: log_->Add("window got " + Code(message->what)); break;
    }
  }

  int quitAsked = 0;
  // Set by a test before Show(), while no window thread is yet reading it.
  int refusals = 0;
  bool postQuitToApp = true;
  BFilePanel* savePanel;
  BFilePanel* openPanel;

 private:
  TestLog* log_;
};

class Kit : public ::testing::Test {
 protected:
  // The test framework builds the fixture on the thread that runs the test body, so this id is the
  // one that Where() calls "test".
  Kit() { g_testThread = std::this_thread::get_id(); }

  // Declared in this order so the log outlives the windows the application deletes.
  platform::HeadlessScreen screen;
  TestLog log;
  BApplication app{"application/x-vnd.tl-kit-test"};
};

TEST_F(Kit, AddChildRunsTheAttachHooksAtOnceOnTheCallingThread) {
  auto* window = new TestWindow(&log);
  auto* first = new TestView(BRect(0, 20, 99, 99), "first", &log);
  auto* second = new TestView(BRect(100, 20, 199, 99), "second", &log);
  window->AddChild(first);
  // The second argument names the sibling to go in front of, hence the child order menu bar,
  // second, first, although the hooks ran in the order of the calls.
  window->AddChild(second, first);
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"first attached on test", "first all attached on test",
                                      "second attached on test", "second all attached on test"}));
  EXPECT_EQ(first->Window(), window);
  EXPECT_EQ(first->Looper(), window);
  EXPECT_EQ(window->ChildAt(1), second);  // in front of first, after the menu bar
  EXPECT_EQ(window->ChildAt(2), first);
  // Bounds are in the view's own coordinates: the frame runs from y = 20 to 99, so the height is
  // 99 - 20 = 79 and the origin moves to 0,0.
  EXPECT_EQ(first->Bounds(), BRect(0, 0, 99, 79));
  window->Quit();  // never shown: deleted at once
}

TEST_F(Kit, MouseDownsReachTheViewWithTheirButtonsInTheCurrentMessage) {
  auto* window = new TestWindow(&log);
  auto* view = new TestView(BRect(0, 20, 405, 405), "gl", &log);
  window->AddChild(view);
  window->Show();
  // Drops the lines from attaching, so the comparison below sees the clicks alone.
  log.Clear();
  // The point is in the view's coordinates and is logged unchanged. Button values are bits, so 3
  // is the first two buttons held together.
  for (int32 buttons : {1, 2, 4, 3}) screen.Click(view, BPoint(10, 15.5f), buttons);
  ASSERT_TRUE(screen.Sync(window));
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "gl down 1 at 10,15.5 on window", "gl down 2 at 10,15.5 on window",
                             "gl down 4 at 10,15.5 on window", "gl down 3 at 10,15.5 on window"}));
  // These points are in window coordinates: y = 25 lies in the view, which starts at 20, and y = 5
  // in the menu bar above it.
  EXPECT_EQ(window->ViewAt(BPoint(10, 25)), view);
  EXPECT_EQ(window->ViewAt(BPoint(10, 5)), window->KeyMenuBar());
}

TEST_F(Kit, KeysGoToTheFocusViewOnly) {
  auto* window = new TestWindow(&log);
  window->AddChild(new TestView(BRect(0, 20, 99, 99), "other", &log));
  window->AddChild(new TestView(BRect(100, 20, 199, 99), "focus", &log, true));
  window->Show();
  log.Clear();
  // The last key is one character of two UTF-8 bytes. It must arrive in a single KeyDown, logged
  // as c3a9, and not as two calls.
  for (const char* key : {"\x1c", "\x1f", "a", " ", "\x1b", "\xc3\xa9"})
    screen.PressKey(window, key);
  ASSERT_TRUE(screen.Sync(window));
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"focus key 1c on window", "focus key 1f on window",
                                      "focus key 61 on window", "focus key 20 on window",
                                      "focus key 1b on window", "focus key c3a9 on window"}));
  EXPECT_TRUE(screen.IsOpen(window));  // Escape closes nothing
}

TEST_F(Kit, SetValueReportsEachChangeOnceAndOnlyChanges) {
  auto* window = new TestWindow(&log);
  auto* target = new TestView(BRect(0, 20, 405, 405), "gl", &log);
  window->AddChild(target);
  auto* bar = new TestBar(BRect(406, 20, 420, 420), "v", target, -120, 120, B_VERTICAL, &log);
  EXPECT_EQ(bar->Target(), target);
  log.Clear();
  struct Case {
    float set;
    float value;    // afterwards
    bool reported;  // ValueChanged called, with that value
  };
  // Values outside the range are kept as given: the thumb shows them at the end.
  const Case cases[] = {
      {20, 20, true},   {20, 20, false},      {87.3f, 87.3f, true}, {-120, -120, true},
      {130, 130, true}, {-1e9f, -1e9f, true}, {NAN, -1e9f, false},  {500, 500, true},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    bar->SetValue(c.set);  // before Show: on the calling thread
    EXPECT_EQ(bar->Value(), c.value) << "set " << c.set;
    if (c.reported) expected.push_back(Format("v %g on test", c.value));
  }
  EXPECT_EQ(log.Lines(), expected);
  window->AddChild(bar);

  window->Show();
  // Only the thumb is limited to the range. The bar still holds 500, as the next line checks.
  EXPECT_EQ(screen.ThumbValue(bar), 120.0f);
  EXPECT_EQ(bar->Value(), 500.0f);
  log.Clear();
  // Three drags give two lines: the second drag to 33 changes nothing, and 999 is cut to the
  // maximum of 120. Dragging is limited to the range, unlike SetValue.
  screen.DragScrollBar(bar, 33);
  screen.DragScrollBar(bar, 33);
  screen.DragScrollBar(bar, 999);
  ASSERT_TRUE(screen.Sync(window));
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"v 33 on window", "v 120 on window"}));
  EXPECT_EQ(screen.ThumbValue(bar), 120.0f);
}

// The user's steps go from the value as it stands, fractions kept, and stay within the
// range; from a value outside it they start at the end where the thumb shows it.
TEST_F(Kit, UserStepsGoFromTheValueAndStayWithinTheRange) {
  auto* window = new TestWindow(&log);
  auto* target = new TestView(BRect(0, 20, 405, 405), "gl", &log);
  window->AddChild(target);
  auto* v = new TestBar(BRect(406, 20, 420, 420), "v", target, -120, 120, B_VERTICAL, &log);
  auto* far = new TestBar(BRect(0, 406, 405, 420), "far", target, -180, 180, B_HORIZONTAL, &log);
  auto* low = new TestBar(BRect(0, 0, 9, 9), "low", target, -180, 180, B_HORIZONTAL, &log);
  v->SetValue(87.3f);
  far->SetValue(500);
  low->SetValue(-1e9f);
  for (BScrollBar* bar : {v, far, low}) window->AddChild(bar);
  window->Show();
  log.Clear();
  enum Kind { kArrow, kTrough, kDrag };
  // The rows run in order on the same bars, so each starts where the last one left its bar. An
  // arrow steps by 1 and the trough by 10, cut at the ends: from 115.5 a trough step reaches 120,
  // not 125.5. The far bar holds 500 but counts from its end at 180, so one arrow up changes
  // nothing and one down gives 179; low likewise goes from -180 to -170.
  const struct {
    BScrollBar* bar;
    Kind kind;
    float arg;           // the direction, or where the thumb is dragged to
    const char* logged;  // the hook's line, or none for no change
  } acts[] = {
      {v, kArrow, 1, "v 88.3"},          {v, kArrow, -1, "v 87.3"},
      {v, kArrow, -1, "v 86.3"},         {v, kTrough, 1, "v 96.3"},
      {v, kTrough, -1, "v 86.3"},        {v, kDrag, 115.5f, "v 115.5"},
      {v, kTrough, 1, "v 120"},          {v, kArrow, 1, nullptr},
      {v, kTrough, 1, nullptr},          {v, kTrough, -1, "v 110"},
      {v, kDrag, -119.25f, "v -119.25"}, {v, kArrow, -1, "v -120"},
      {v, kArrow, -1, nullptr},          {v, kDrag, -500, nullptr},
      {far, kArrow, 1, nullptr},         {far, kTrough, 1, nullptr},
      {far, kArrow, -1, "far 179"},      {low, kArrow, -1, nullptr},
      {low, kTrough, 1, "low -170"},
  };
  std::vector<std::string> expected;
  for (const auto& a : acts) {
    if (a.kind == kArrow) screen.ClickScrollBarArrow(a.bar, static_cast<int>(a.arg));
    if (a.kind == kTrough) screen.ClickScrollBarTrough(a.bar, static_cast<int>(a.arg));
    if (a.kind == kDrag) screen.DragScrollBar(a.bar, a.arg);
    // Rows without a line add nothing here, so a report for an unchanged value would shift the log
    // and fail the comparison.
    if (a.logged) expected.push_back(std::string(a.logged) + " on window");
  }
  ASSERT_TRUE(screen.Sync(window));
  EXPECT_EQ(log.Lines(), expected);
  EXPECT_EQ(v->Value(), -120.0f);
  EXPECT_EQ(far->Value(), 179.0f);
  EXPECT_EQ(screen.ThumbValue(far), 179.0f);
  EXPECT_EQ(low->Value(), -170.0f);
}

TEST_F(Kit, AnAlertHoldsTheWindowsQueueUntilAnswered) {
  auto* window = new TestWindow(&log);
  window->Show();
  ASSERT_TRUE(screen.ChooseMenuItem(window, "About..."));
  const auto alert = screen.WaitForAlert();
  ASSERT_TRUE(alert.has_value());
  EXPECT_EQ(alert->title, "");
  EXPECT_EQ(alert->text, "Some text\nover two lines");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Enjoy", "Cancel"}));
  EXPECT_EQ(alert->type, B_IDEA_ALERT);
  // Posted while the alert is open. They must show up after the answer's line and in this order.
  window->PostMessage('one');
  window->PostMessage('two');
  // Sync gives up after the time given and returns false. The short limit matters, since the
  // thread cannot reply before the alert is answered further down.
  EXPECT_FALSE(screen.Sync(window, 200ms));  // the window thread is inside Go()
  EXPECT_EQ(log.Lines(), std::vector<std::string>{});
  ASSERT_TRUE(screen.AnswerAlert(1));
  ASSERT_TRUE(screen.Sync(window));
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"alert answered 1", "window got one", "window got two"}));
  EXPECT_FALSE(screen.OpenAlert().has_value());
  EXPECT_EQ(screen.AlertHistory().size(), 1u);
}

TEST_F(Kit, PanelRepliesCarryTheirFieldsAndACancelSendsNothing) {
  // The odd path checks that the directory is normalised: "." drops out and ".." cancels
  // panel-dir, which leaves "/tmp".
  auto* window = new TestWindow(&log, "/tmp/./panel-dir/..");
  window->Show();
  ASSERT_TRUE(screen.ChooseMenuItem(window, "Save"));
  auto panel = screen.WaitForPanel();
  ASSERT_TRUE(panel.has_value());
  EXPECT_EQ(panel->mode, B_SAVE_PANEL);
  EXPECT_EQ(panel->directory, "/tmp");
  ASSERT_TRUE(screen.AnswerSavePanel("/var/tmp", "my cube.pos"));
  EXPECT_FALSE(screen.ShownPanel().has_value());  // hidden when done
  // No panel is showing any more, so the answer is refused and nothing is sent to the window.
  EXPECT_FALSE(screen.AnswerSavePanel("/var/tmp", "again"));

  ASSERT_TRUE(screen.ChooseMenuItem(window, "Load"));
  panel = screen.WaitForPanel();
  ASSERT_TRUE(panel.has_value());
  EXPECT_EQ(panel->mode, B_OPEN_PANEL);
  // A refused answer leaves the open panel showing, so the proper answer on the next line still
  // finds it.
  EXPECT_FALSE(screen.AnswerSavePanel("/tmp", "x"));  // not a save panel
  ASSERT_TRUE(screen.AnswerOpenPanel("/tmp/chosen.pos"));

  ASSERT_TRUE(screen.ChooseMenuItem(window, "Save"));
  ASSERT_TRUE(screen.WaitForPanel().has_value());
  ASSERT_TRUE(screen.CancelPanel());
  // Syncing after the cancel is what gives the comparison its force: anything the cancel had sent
  // would be a third line by now.
  ASSERT_TRUE(screen.Sync(window));
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"save /var/tmp my cube.pos", "open /tmp/chosen.pos"}));
  EXPECT_FALSE(window->savePanel->IsShowing());
}

TEST_F(Kit, TheWindowShowsItsTitleFrameFlagsAndMenus) {
  auto* window = new TestWindow(&log);
  EXPECT_FALSE(screen.Window(window).has_value());  // not shown yet
  window->Show();
  const auto info = screen.Window(window);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->title, "Test window");
  EXPECT_EQ(info->frame, BRect(50, 50, 470, 470));
  // The two flags that TestWindow's constructor passes, combined.
  EXPECT_EQ(info->flags, 0x42u);
  EXPECT_EQ(window->Bounds(), BRect(0, 0, 420, 420));
  EXPECT_EQ(window->KeyMenuBar()->Frame(), BRect(0, 0, 420, 19));
  ASSERT_EQ(info->menus.size(), 2u);
  EXPECT_EQ(info->menus[0].label, "Game");
  // The separator counts as an item, so Game has four.
  ASSERT_EQ(info->menus[0].items.size(), 4u);
  EXPECT_EQ(info->menus[0].items[0].label, "Clean Up");
  EXPECT_EQ(info->menus[0].items[0].what, static_cast<uint32>('Mnw'));
  EXPECT_TRUE(info->menus[0].items[1].separator);
  EXPECT_EQ(info->menus[1].items[1].label, "Help");

  // "Help" is a menu and an item: the item is chosen, not the menu.
  ASSERT_TRUE(screen.ChooseMenuItem(window, "Help"));
  ASSERT_TRUE(screen.ChooseMenuItem(window, "Game", "Clean Up"));
  // With a menu named, the item is looked for in that menu only: Clean Up belongs to Game. A
  // menu's own label, as on the next line, is not an item to choose.
  EXPECT_FALSE(screen.ChooseMenuItem(window, "Help", "Clean Up"));
  EXPECT_FALSE(screen.ChooseMenuItem(window, "Game"));
  ASSERT_TRUE(screen.Sync(window));
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"window got Mhl", "window got Mnw"}));
}

struct QuitCase {
  const char* name;
  bool byCloseBox;  // else B_QUIT_REQUESTED posted to the application
  int refusals;     // times the window says no first
};

class Quitting : public Kit, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(Quitting, EndsRunWithTheWindowGoneAndNoMessageLoop) {
  const QuitCase& c = GetParam();
  auto* window = new TestWindow(&log);
  window->refusals = c.refusals;
  window->Show();
  // Asks once more than the window refuses, so the last request is the one it accepts. Requests to
  // the application wait in its queue until Run() below.
  for (int i = 0; i <= c.refusals; ++i) {
    if (c.byCloseBox) {
      screen.CloseWindow(window);
    } else {
      be_app->PostMessage(B_QUIT_REQUESTED);
    }
  }
  app.Run();  // returns: the window's own request to the application does not loop
  // The window may still be going when Run() returns. Waiting here makes sure its destructor has
  // logged before the lines are compared.
  ASSERT_TRUE(screen.WaitUntilClosed(window));
  // One line per request and no more, so an application that asked again after the window agreed
  // would fail here. For one refusal that is two request lines, then the deletion.
  std::vector<std::string> expected(c.refusals + 1, "window quit requested on window");
  expected.push_back("window deleted");
  EXPECT_EQ(log.Lines(), expected);
  EXPECT_EQ(app.CountWindows(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kit, Quitting,
                         ::testing::Values(QuitCase{"CloseBox", true, 0},
                                           QuitCase{"Exit", false, 0},
                                           QuitCase{"CloseBoxRefusedOnce", true, 1},
                                           QuitCase{"ExitRefusedOnce", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Kit, AGLViewShowsWhatItSwaps) {
  auto* window = new TestWindow(&log);
  auto* view = new BGLView(BRect(0, 20, 405, 405), "GLview", B_FOLLOW_ALL_SIDES, 0,
                           BGL_RGB | BGL_DOUBLE | BGL_DEPTH);
  window->AddChild(view);
  window->Show();
  EXPECT_EQ(screen.FrameCount(view), 0u);
  // The GL calls below act on whichever context is current on this thread, so they have to stay
  // between LockGL and UnlockGL.
  view->LockGL();
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 10, 10);  // bottom left corner in green
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  view->SwapBuffers();
  view->UnlockGL();
  EXPECT_EQ(screen.FrameCount(view), 1u);
  const platform::GLImage image = screen.LastFrame(view);
  // Frame edges are inclusive: 0 to 405 is 406 pixels across, and 20 to 405 is 386 down.
  ASSERT_EQ(image.width, 406);
  ASSERT_EQ(image.height, 386);
  const uint8_t* topLeft = image.PixelFromTop(0, 0);
  // GL counts rows from the bottom and PixelFromTop from the top, so the green corner at GL row 0
  // is found in row 385, the last of 386.
  const uint8_t* bottomLeft = image.PixelFromTop(0, 385);
  EXPECT_EQ((std::vector<int>{topLeft[0], topLeft[1], topLeft[2]}), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ((std::vector<int>{bottomLeft[0], bottomLeft[1], bottomLeft[2]}),
            (std::vector<int>{0, 255, 0}));
}

// A view's options choose its depth buffer. A near red square is drawn, then a far blue
// one over it: with a depth buffer the depth test keeps the red; without one it has
// nothing to test against and the blue, drawn last, shows.
struct GLOptionsCase {
  const char* name;
  uint32 options;
  bool depth;
};

void PrintTo(const GLOptionsCase& c, std::ostream* os) { *os << c.name; }

class GLViewOptions : public ::testing::TestWithParam<GLOptionsCase> {};

TEST_P(GLViewOptions, GiveADepthBufferOnlyWithBGL_DEPTH) {
  const GLOptionsCase& c = GetParam();
  // Made without a window, a screen or an application: the view's own context is enough to draw
  // and read back.
  BGLView view(BRect(0, 0, 15, 15), "gl", 0, 0, c.options);
  view.LockGL();
  GLint depthBits = -1;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  // No projection is set, so z goes straight to depth: -0.5 becomes 0.25 and 0.5 becomes 0.75. The
  // default test passes smaller depths, so the second square fails against the first wherever
  // depth was stored.
  for (auto [z, red] : {std::pair{-0.5f, 1.0f}, std::pair{0.5f, 0.0f}}) {
    glColor3f(red, 0, 1 - red);
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, z);
    glVertex3f(1, -1, z);
    glVertex3f(1, 1, z);
    glVertex3f(-1, 1, z);
    glEnd();
  }
  view.SwapBuffers();
  view.UnlockGL();
  EXPECT_EQ(depthBits, c.depth ? 24 : 0);
  const platform::GLImage image = view.Context()->FrontImage();
  // Both squares fill the whole view, so any pixel would give the same answer.
  const uint8_t* centre = image.PixelFromTop(4, 4);
  EXPECT_EQ((std::vector<int>{centre[0], centre[1], centre[2]}),
            (c.depth ? std::vector<int>{255, 0, 0} : std::vector<int>{0, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(
    Kit, GLViewOptions,
    ::testing::Values(GLOptionsCase{"TheGamesRgbDoubleDepth", BGL_RGB | BGL_DOUBLE | BGL_DEPTH,
                                    true},
                      GLOptionsCase{"AlphaAndDepth", BGL_ALPHA | BGL_DEPTH, true},
                      GLOptionsCase{"RgbOnly", BGL_RGB, false},
                      GLOptionsCase{"DoubleWithoutDepth", BGL_RGB | BGL_DOUBLE, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Kit, AManualClockPostsEveryDueMessageInTimeOrder) {
  // Switched before the runners are made, so that their due times count from 0 on the manual
  // clock.
  screen.UseManualClock();
  auto* window = new TestWindow(&log);
  auto* view = new TestView(BRect(0, 20, 405, 405), "gl", &log);
  window->AddChild(view);
  window->Show();
  log.Clear();
  BMessage tick('Mrt');
  BMessage two('two');
  BMessageRunner ticks(BMessenger(view), &tick, 50000);  // a view alone: its window
  BMessageRunner twice(BMessenger(window), &two, 30000, 2);
  screen.AdvanceClock(40000);
  ASSERT_TRUE(screen.Sync(window));
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"window got two"});
  // Moves the clock from 40000 to 200000 in one go. The ticks at 50000, 100000, 150000 and 200000
  // all arrive, not merged into one, and the second and last 'two', due at 60000, falls between
  // the first pair.
  screen.AdvanceClock(160000);
  ASSERT_TRUE(screen.Sync(window));
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"window got two", "gl got Mrt", "window got two",
                                                   "gl got Mrt", "gl got Mrt", "gl got Mrt"}));
  EXPECT_EQ(screen.ClockNow(), 200000);
}

// Linux lists each thread of the process as an entry here; the test on the name skips "." and
// "..". If the directory cannot be opened the count is 0.
int ThreadCount() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/task")) {
    while (dirent* e = readdir(dir)) count += e->d_name[0] != '.';
    closedir(dir);
  }
  return count;
}

TEST(KitThreads, EveryThreadTheKitStartsIsJoinedAtTheEnd) {
  g_testThread = std::this_thread::get_id();
  {
    // Mesa's own worker threads start with the first context and stay.
    BGLView warm(BRect(0, 0, 9, 9), "warm", 0, 0, BGL_RGB);
  }
  // Taken after the warm-up view has gone, so threads that stay for the life of the process are
  // already in the count.
  const int before = ThreadCount();
  {
    platform::HeadlessScreen screen;
    TestLog log;
    {
      BApplication app("application/x-vnd.tl-thread-test");
      auto* window = new TestWindow(&log);
      window->AddChild(new BGLView(BRect(0, 20, 405, 405), "gl", 0, 0, BGL_RGB));
      window->Show();
      auto* other = new TestWindow(&log);
      other->Show();
      BMessage tick('Mrt');
      // Declared after the application, so it is destroyed first, while the application still
      // exists.
      BMessageRunner runner(BMessenger(window), &tick, 1000);
      // Kept to the end and never deleted, as the game keeps its tick: stopped by the
      // application's end.
      new BMessageRunner(BMessenger(other), &tick, 1000);
      // Shows that the count really sees the kit's threads. Without it, a ThreadCount that
      // returned 0 each time would let the final comparison pass.
      EXPECT_GT(ThreadCount(), before);
      screen.CloseWindow(window);
      app.Run();  // the other window is asked by the application
    }
  }
  // Checked only after the screen has been destroyed as well, so threads of its own would count as
  // left over.
  EXPECT_EQ(ThreadCount(), before);
}

}  // namespace

// The application asks each window on the list while windows quit on their own threads:
// a window that goes away between the list and the question must not be touched.
TEST(KitQuit, TheApplicationAsksWindowsThatQuitMeanwhile) {
  platform::HeadlessScreen screen;
  BApplication app("application/x-vnd.tl-quit-race");
  // The overlap depends on timing, so many rounds with twelve windows each give it many chances to
  // happen.
  for (int round = 0; round < 300; ++round) {
    std::vector<BWindow*> windows;
    for (int i = 0; i < 12; ++i) {
      windows.push_back(new BWindow(BRect(0, 0, 9, 9), "w", B_TITLED_WINDOW, 0));
      windows.back()->Show();
    }
    // From its own request on, a window may delete itself at any moment. The pointers are not
    // dereferenced in this test after this loop, only passed on to say which window is meant.
    for (BWindow* window : windows) window->PostMessage(B_QUIT_REQUESTED);
    // Called directly on the test's thread, so that it runs alongside the windows' own quitting. A
    // window that has already gone must not count as a refusal.
    EXPECT_TRUE(app.QuitRequested());
    for (BWindow* window : windows) ASSERT_TRUE(screen.WaitUntilClosed(window));
  }
}
