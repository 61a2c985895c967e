// The narrow interface between the kit classes and what shows them: FLTK on a real
// display (platform/fltk/), a web page in the browser build (platform/web/), or a
// headless recorder for tests (platform/headless/).
// Internal to the platform.
#pragma once

#include <functional>
#include <memory>

#include "platform/support/SupportDefs.h"

class BAlert;
class BFilePanel;
class BGLView;
class BScrollBar;
class BView;
class BWindow;

namespace platform {

class Screen {
 public:
  virtual ~Screen() = default;

  // The installed screen; the first call without one installed makes the program's own
  // (MakeProgramScreen, on the calling thread, which becomes the screen's thread).
  static Screen& Current();
  // Null while none is installed.
  static Screen* Installed();
  // A test's headless screen; null to remove it.
  static void Install(Screen* screen);

  // The application's loop, on the calling thread, until StopLoop. Calls pump on that
  // thread at the start and after each Wake.
  virtual void RunLoop(const std::function<void()>& pump) = 0;
  virtual void Wake() = 0;      // any thread
  virtual void StopLoop() = 0;  // any thread
  // Waits until ready() is true (it is called again after each Wake or each piece of
  // screen work). On the screen's own thread the screen keeps working meanwhile.
  virtual void WaitUntil(const std::function<bool()>& ready) = 0;
  // The program is ending: open alerts return -1, panels close.
  virtual void Shutdown() = 0;

  // Windows. Show and Close may be called from any thread and are done when they return.
  virtual void ShowWindow(BWindow* window) = 0;
  virtual void CloseWindow(BWindow* window) = 0;
  // A view added to a window that is already shown.
  virtual void ViewAdded(BWindow* window, BView* view) = 0;

  // A new image in the view's context (called on the swapping thread; returns at once).
  virtual void FrameReady(BGLView* view) = 0;
  // Show the bar's thumb at this value, within the bar's range (returns at once).
  virtual void ScrollBarMoved(BScrollBar* bar, float value) = 0;

  // Shows the alert and blocks the calling thread until a button is pressed.
  virtual int32 RunAlert(BAlert* alert) = 0;
  // Return at once; the user's answer comes through the panel's Deliver* calls.
  virtual void ShowPanel(BFilePanel* panel) = 0;
  virtual void HidePanel(BFilePanel* panel) = 0;  // done when it returns
};

// The screen of the real program, defined by the screen that the program links
// (platform/fltk/, or platform/web/ in the browser build): the kits never name one.
std::unique_ptr<Screen> MakeProgramScreen();

}  // namespace platform
