// The screen on a real display, with FLTK 1.3: the loop, and the calls other threads hand it.
#pragma once

#include <memory>

#include "platform/internal/Screen.h"

namespace platform {

// Every FLTK call is made on the thread that made this screen (the main thread, which
// runs BApplication::Run); other threads hand it work with Fl::awake.
class FltkScreen : public Screen {
 public:
  FltkScreen();
  ~FltkScreen() override;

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

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
