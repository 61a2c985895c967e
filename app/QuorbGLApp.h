// The application: makes the main window and the 50 ms animation tick.
#pragma once

#include "app/QuorbGLWindow.h"
#include "platform/application/BApplication.h"
#include "platform/application/BMessageRunner.h"

class QuorbGLApp : public BApplication {
 public:
  QuorbGLApp();
  ~QuorbGLApp() override;

  QuorbGLWindow* mainWindow;   // belongs to the platform once shown
  BMessageRunner* tickRunner;  // the tick (kTick) to the GL view every 50 ms, for the whole run
};
