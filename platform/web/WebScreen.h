// The screen in a web browser: each window is a part of the page (page.js draws it), its GL
// views canvases painted with WebGL2, its alerts and panels dialogs over it.
#pragma once

#include <memory>

#include "platform/internal/Screen.h"

namespace platform {

// The application's loop runs on the program's main thread, a Web Worker; the document is
// the page's thread's (PageThread.h), where this screen does all its work with the page
// and where the page's events come in (WebEvents.cpp).
class WebScreen : public Screen {
 public:
  WebScreen();
  ~WebScreen() override;

  void RunLoop(const std::function<void()>& pump) override;
  void Wake() override;
  void StopLoop() override;
  void WaitUntil(const std::function<bool()>& ready) override;
  void Shutdown() override;

  void ShowWindow(BWindow* window) override;
  void CloseWindow(BWindow* window) override;
  void ViewAdded(BWindow* window, BView* view) override;
  void FrameReady(BGLView* view) override;
  void ScrollBarMoved(BScrollBar* bar, float value) override;
  int32 RunAlert(BAlert* alert) override;
  void ShowPanel(BFilePanel* panel) override;
  void HidePanel(BFilePanel* panel) override;

  struct Impl;
  // The screen that the page's events reach; null before it is made and after it goes.
  static Impl* Page();

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
