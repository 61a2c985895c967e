// Prints what the GL context leaves running: the renderer, the LP_NUM_THREADS that the
// driver saw and the threads of the process once a frame is done. With "early" it first
// has the display come up on a helper thread, as the FLTK screen does.
// Usage: drawing_threads [early]
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "platform/gl/GLContext.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "early") == 0) platform::GLContext::OpenDisplayEarly();
  platform::GLContext context(64, 64, 0x22);
  context.Lock();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBegin(GL_QUADS);
  glVertex2f(-1, -1);
  glVertex2f(1, -1);
  glVertex2f(1, 1);
  glVertex2f(-1, 1);
  glEnd();
  glFinish();
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::printf("renderer %s\n", renderer != nullptr ? renderer : "?");
  context.SwapBuffers();
  context.Unlock();
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("LP_NUM_THREADS %s\n", threads != nullptr ? threads : "unset");
  const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  std::printf("threads %zu\n", static_cast<size_t>(std::distance(tasks, {})));
  return 0;
}
