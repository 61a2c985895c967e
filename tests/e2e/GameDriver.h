// The whole game on the headless screen: the real QuorbGLApp and QuorbGLWindow, real GL,
// a manual clock for the 50 ms tick, and the acts of a user. No GoogleTest here: the
// fuzzer drives the game with it too.
#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "app/QuorbGLApp.h"
#include "model/Cube.h"
#include "platform/headless/HeadlessScreen.h"

namespace e2e {

class GameDriver {
 public:
  static constexpr bigtime_t kTick = 50000;

  // Puts the process-wide puzzle state at its start values (it outlives each
  // application), then makes the application and runs it on a thread of its own.
  void Start() {
    angleX = 20.0f;
    angleY = -20.0f;
    degree = 0.0f;
    brightness = "ZZ";
    coordinate = "";
    direction = true;
    where = true;

    screen = std::make_unique<platform::HeadlessScreen>();
    screen->UseManualClock();
    app = std::make_unique<QuorbGLApp>();
    window = app->mainWindow;
    view = window->glView;
    framesAtStart = screen->FrameCount(view);
    std::packaged_task<void()> task([this] { app->Run(); });
    ran = task.get_future();
    loop = std::thread(std::move(task));
  }

  // Answers what alerts are open, closes the window and waits for Run to return; false
  // if it did not (the loop thread is then left running).
  bool Stop() {
    if (loop.joinable()) {
      for (int i = 0; i < 10 && screen->OpenAlert(); ++i) screen->AnswerAlert(0);
      if (screen->IsOpen(window)) screen->CloseWindow(window);
      if (!RunReturnsWithin(std::chrono::seconds(10))) return false;
      loop.join();
    }
    app.reset();
    screen.reset();
    return true;
  }

  // Until the window has handled what was posted, including what that posted.
  bool Settle() { return screen->Sync(window) && screen->Sync(window); }

  // The same, or until the window's thread has stopped in an alert, which holds every
  // later message back until it is answered.
  bool SettleOrAlert() {
    for (int i = 0; i < 400; ++i) {
      if (screen->OpenAlert()) return true;
      if (screen->Sync(window, std::chrono::milliseconds(25)) &&
          screen->Sync(window, std::chrono::milliseconds(25)))
        return true;
    }
    return false;
  }

  bool Ticks(int count) {
    for (int i = 0; i < count; ++i) {
      screen->AdvanceClock(kTick);
      if (!screen->Sync(window)) return false;
    }
    return true;
  }

  // Ends Run through the user's act and checks that it returned.
  bool RunReturnsWithin(std::chrono::seconds limit) {
    return ran.wait_for(limit) == std::future_status::ready;
  }

  uint64_t Frames() const { return screen->FrameCount(view); }

  std::unique_ptr<platform::HeadlessScreen> screen;
  std::unique_ptr<QuorbGLApp> app;
  QuorbGLWindow* window = nullptr;
  QuorbGLView* view = nullptr;
  uint64_t framesAtStart = 0;
  std::future<void> ran;
  std::thread loop;
};

}  // namespace e2e
