// A screen without a display, for tests: it records what the kit shows (windows,
// frames, scroll bar thumbs, alerts, panels) and lets a test play the user.
//
// Make one before the BApplication and destroy it after. Acts post to the window's
// queue and return at once, as the real input does; Sync waits until the window has
// handled everything posted before it. Every wait has a timeout, so a broken test fails
// instead of hanging.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gl/GLContext.h"
#include "platform/interface/BAlert.h"
#include "platform/interface/BFilePanel.h"
#include "platform/support/BRect.h"
#include "platform/support/SupportDefs.h"

class BGLView;
class BLooper;
class BScrollBar;
class BView;
class BWindow;

namespace platform {

namespace headless {
struct Recorder;
}

struct AlertInfo {
  std::string title;
  std::string text;
  std::vector<std::string> buttons;
  alert_type type = B_EMPTY_ALERT;
  button_width width = B_WIDTH_AS_USUAL;
};

struct PanelInfo {
  file_panel_mode mode = B_OPEN_PANEL;
  std::string directory;  // the directory it shows
  std::string saveText;
};

struct MenuEntry {
  std::string label;  // empty for a separator
  bool separator = false;
  uint32 what = 0;               // the code of the item's message (0 if none)
  std::vector<MenuEntry> items;  // a sub-menu's items
};

struct WindowInfo {
  std::string title;
  BRect frame;
  uint32 flags = 0;
  int32 type = 0;
  std::vector<MenuEntry> menus;  // the key menu bar's menus, left to right
};

class HeadlessScreen {
 public:
  static constexpr std::chrono::milliseconds kWait{10000};

  HeadlessScreen();   // installs itself
  ~HeadlessScreen();  // removes itself; joins any thread the kit still has
  HeadlessScreen(const HeadlessScreen&) = delete;
  HeadlessScreen& operator=(const HeadlessScreen&) = delete;

  // ---- the user's acts (each posts to the window and returns at once) ----
  // A mouse-down on the view at a point in its coordinates; buttons: the sum of
  // B_PRIMARY_MOUSE_BUTTON, B_SECONDARY_MOUSE_BUTTON, B_TERTIARY_MOUSE_BUTTON.
  void Click(BView* view, BPoint where, int32 buttons = 1);
  // A key-down for the window's focus view, with the key's bytes ("\x1c", "a", ...).
  void PressKey(BWindow* window, const char* bytes);
  // The user moves the bar's thumb to the place of that value (kept within the range;
  // goes through SetValue).
  void DragScrollBar(BScrollBar* bar, float value);
  // A click on the bar's arrow toward its minimum (direction -1) or its maximum (+1): a
  // small step from the value as it stands; or in the trough on that side of the thumb:
  // a big step. A step from a value outside the range starts at the thumb's end.
  void ClickScrollBarArrow(BScrollBar* bar, int direction);
  void ClickScrollBarTrough(BScrollBar* bar, int direction);
  // The first item (at any depth) with this label; false if there is none. A menu's
  // own title is not an item.
  bool ChooseMenuItem(BWindow* window, const char* label);
  // An item of one menu, for labels used in more than one menu.
  bool ChooseMenuItem(BWindow* window, const char* menu, const char* label);
  // The close box.
  void CloseWindow(BWindow* window);

  // Returns once the window has handled everything posted to it before the call;
  // true at once for a window that has gone; false on timeout.
  bool Sync(BWindow* window, std::chrono::milliseconds timeout = kWait);

  // ---- windows ----
  // Only for windows that are shown and not yet gone (the pointer is never touched).
  std::optional<WindowInfo> Window(BWindow* window) const;
  bool IsOpen(BWindow* window) const;
  // Until the window is off the screen and deleted; false on timeout.
  bool WaitUntilClosed(BWindow* window, std::chrono::milliseconds timeout = kWait);

  // ---- alerts ----
  // The alert now open, waiting up to timeout for one to open.
  std::optional<AlertInfo> WaitForAlert(std::chrono::milliseconds timeout = kWait);
  std::optional<AlertInfo> OpenAlert() const;
  // Presses button `index` of the open alert; false if none is open.
  bool AnswerAlert(int32 index);
  // Every alert shown so far, in order.
  std::vector<AlertInfo> AlertHistory() const;

  // ---- file panels ----
  // The panel shown last that is still open.
  std::optional<PanelInfo> ShownPanel() const;
  std::optional<PanelInfo> WaitForPanel(std::chrono::milliseconds timeout = kWait);
  // Answers the open save panel with a directory path and a name; false if none is open.
  bool AnswerSavePanel(const char* directory, const char* name);
  // Answers the open open-panel with a file's path; false if none is open.
  bool AnswerOpenPanel(const char* file);
  bool CancelPanel();

  // ---- what is shown ----
  uint64_t FrameCount(BGLView* view) const;
  GLImage LastFrame(BGLView* view) const;
  // The value the bar's thumb was last shown at, within the bar's range (none before
  // its window is shown). The bar's own value may lie outside.
  std::optional<float> ThumbValue(BScrollBar* bar) const;
  // How many messages with this code wait in the looper's queue (0 for a looper gone).
  size_t WaitingMessages(BLooper* looper, uint32 what) const;

  // ---- time ----
  // From now on message runners made afterwards follow a clock that moves only by
  // AdvanceClock. Call before the runners are made.
  void UseManualClock();
  // Moves the manual clock on through every due time in order. As time passes, a
  // looper takes each message posted to it before the next one falls due, unless its
  // thread waits in an alert; a runner then finds its last copy still waiting and sends
  // no other meanwhile.
  void AdvanceClock(bigtime_t microseconds);
  bigtime_t ClockNow() const;

 private:
  std::unique_ptr<headless::Recorder> recorder_;
};

}  // namespace platform
