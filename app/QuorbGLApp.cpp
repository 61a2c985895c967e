#include "app/QuorbGLApp.h"

#include "interaction/CommandCodes.h"
#include "platform/application/BMessage.h"
#include "platform/application/BMessenger.h"

QuorbGLApp::QuorbGLApp() : BApplication("application/x-vnd.Vusk-Tesselux") {
  mainWindow = new QuorbGLWindow(BRect(50, 50, 470, 470));
  BMessage tick(kTick);
  tickRunner = new BMessageRunner(BMessenger(mainWindow->glView), &tick, 50000, -1);
}

// The runner ticks to the end of the program; the kit stops it as the application ends.
QuorbGLApp::~QuorbGLApp() = default;
