/*
 * Constructs the application, main window included, and runs it until it quits.
 */
#include "app/QuorbGLApp.h"

int main() {
  QuorbGLApp app;
  app.Run();
  return 0;
}
