/* The floor under the game's start-up: the least a program on the same stack does to show
 * a picture. It maps an X window of the game's size, brings up OpenGL as the game does
 * (Mesa's EGL on the surfaceless platform, llvmpipe on the drawing thread alone), draws one
 * red quad with a smoothed black outline into a framebuffer of the game's view, reads it
 * back and puts it in the window, then waits to be killed. bench_program.sh starts it
 * beside the game under game_probe, which times both the same way.
 *
 * usage: floor (no arguments)
 */
#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

enum { kWindow = 421, kWidth = 406, kHeight = 386, kTop = 20 };

static void Fail(const char* what) {
  fprintf(stderr, "floor: %s\n", what);
  exit(1);
}

int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) Fail("cannot open the display");
  const int screen = DefaultScreen(display);
  Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 50, 50, kWindow,
                                      kWindow, 0, 0, WhitePixel(display, screen));
  XStoreName(display, window, "floor");
  XMapWindow(display, window);
  XFlush(display);

  setenv("LP_NUM_THREADS", "0", 0);
  PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay =
      (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
  if (getPlatformDisplay == NULL) Fail("no eglGetPlatformDisplayEXT");
  EGLDisplay egl = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, NULL);
  if (egl == EGL_NO_DISPLAY || !eglInitialize(egl, NULL, NULL)) Fail("no EGL display");
  eglBindAPI(EGL_OPENGL_API);
  const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(egl, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT || !eglMakeCurrent(egl, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
    Fail("no OpenGL context");

  GLuint buffers[2], framebuffer;
  glGenRenderbuffers(2, buffers);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Fail("no framebuffer");

  glViewport(0, 0, kWidth, kHeight);
  glClearColor(0.9f, 0.9f, 0.9f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LINE_SMOOTH);
  glColor3f(1.0f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  glVertex3f(-0.8f, -0.8f, 0.0f);
  glVertex3f(0.8f, -0.8f, 0.0f);
  glVertex3f(0.8f, 0.8f, 0.0f);
  glVertex3f(-0.8f, 0.8f, 0.0f);
  glEnd();
  glLineWidth(2.0f);
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_LINE_LOOP);
  glVertex3f(-0.8f, -0.8f, 0.0f);
  glVertex3f(0.8f, -0.8f, 0.0f);
  glVertex3f(0.8f, 0.8f, 0.0f);
  glVertex3f(-0.8f, 0.8f, 0.0f);
  glEnd();
  glFinish();

  // Read back in the X server's order (0x00RRGGBB in memory as B, G, R, x), rows flipped
  // by reading them from the bottom one.
  unsigned char* pixels = malloc((size_t)kWidth * kHeight * 4);
  unsigned char* rows = malloc((size_t)kWidth * kHeight * 4);
  if (pixels == NULL || rows == NULL) Fail("out of memory");
  glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  for (int y = 0; y < kHeight; ++y) {
    for (int i = 0; i < kWidth * 4; ++i) {
      rows[(size_t)y * kWidth * 4 + i] = pixels[(size_t)(kHeight - 1 - y) * kWidth * 4 + i];
    }
  }
  XImage* image = XCreateImage(display, DefaultVisual(display, screen), 24, ZPixmap, 0, (char*)rows,
                               kWidth, kHeight, 32, kWidth * 4);
  if (image == NULL) Fail("no X image");
  XPutImage(display, window, DefaultGC(display, screen), image, 0, 0, 0, kTop, kWidth, kHeight);
  XFlush(display);

  pause();
  return 0;
}
