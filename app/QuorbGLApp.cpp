#include "app/QuorbGLApp.h"

#include "interaction/CommandCodes.h"
#include "platform/BMessage.h"
#include "platform/BMessenger.h"

QuorbGLApp::QuorbGLApp() : BApplication("application/x-vnd.Vusk-Tesselux") {
  mainWindow = new QuorbGLWindow(BRect(50, 50, 470, 470));
  BMessage tick('Mrt');
  tickRunner = new BMessageRunner(BMessenger(mainWindow->glView), &tick, 50000, -1);
}

// The runner goes with the application, so that no tick thread outlives it.
QuorbGLApp::~QuorbGLApp() { delete tickRunner; }
