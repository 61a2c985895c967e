// Mesa through EGL on the surfaceless platform: no window system, no display server.
// The context draws into its own framebuffer object; SwapBuffers reads the finished
// image back into the front image that the view shows.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "platform/gl/GLContext.h"
#include "platform/internal/LastWords.h"
#include "platform/internal/MemoryLimit.h"
#include "platform/internal/NewThread.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>
#include <string>

namespace platform {

namespace {

// Without a context the game cannot show anything; say what is missing and stop.
// _Exit, not exit: a driver that failed half way may not survive its own atexit handlers.
[[noreturn]] void Fail(const std::string& what) {
  // Under a memory limit the driver's own failures (a library that cannot be mapped, an
  // incomplete framebuffer) are most likely the limit's.
  const std::string line =
      "Tesse-Lux: cannot start OpenGL: " + what + detail::MemoryLimitNote() + "\n";
  std::fflush(nullptr);
  detail::SayLastWords(line.data(), line.size());
  std::_Exit(1);
}

std::string EglError(const char* call) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string(call) + " failed with EGL error " + code;
}

bool HasExtension(const char* list, const char* name) {
  if (list == nullptr) return false;
  const size_t length = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
    const bool starts = p == list || p[-1] == ' ';
    const bool ends = p[length] == ' ' || p[length] == '\0';
    if (starts && ends) return true;
  }
  return false;
}

// llvmpipe, Mesa's software driver, starts a rasterizer thread per core and as many
// compute threads again. For one small view they buy nothing (a frame costs no more
// without them) and they make a desktop game of a handful of threads one of dozens, so
// unless the user chose a number, run it on the drawing thread alone. Only Mesa's CPU
// drivers (llvmpipe, lavapipe) read LP_NUM_THREADS; a GPU driver never looks at it.
// llvmpipe reads it once, when the display comes up, so it is set just before that.
void DefaultToOneDrawingThread() { setenv("LP_NUM_THREADS", "0", /*overwrite=*/0); }

// Under a memory limit the driver's loader, failing to map a driver, blames a file that
// is there ("failed to open swrast: ... No such file or directory") and adds a blank
// line; the one line that ends the program says what happened. Unless the user asked for
// EGL's messages.
void QuietUnderAMemoryLimit() {
  if (detail::MemoryLimit() != 0) setenv("EGL_LOG_LEVEL", "fatal", /*overwrite=*/0);
}

// Mesa's drivers allocate a frame's working memory afresh (llvmpipe: its bins) and free
// it when the frame is done. With glibc's defaults the freed top of the heap goes back to
// the kernel at once and the next frame faults it in again, page by page (a third of a
// frame's time with llvmpipe), and each thread that draws grows an arena of its own (the
// first frames are drawn on the main thread, the later ones on the window's). Keep up to
// this much freed memory for the next frame, in one arena, so that the resident size
// stays what the first frames made it.
constexpr int kKeptFreeBytes = 32 << 20;
void KeepFreedMemoryForTheNextFrame() {
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
  mallopt(M_MMAP_THRESHOLD, kKeptFreeBytes);
}

// EGL hands out one display per platform, shared by every context of the process. It is
// set up once and kept to the end: eglTerminate would end the other contexts' display and
// unload the driver, and a new eglInitialize costs 30-50 ms.
EGLDisplay OpenDisplay() {
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
    Fail(
        "no EGL display: the surfaceless platform (EGL_MESA_platform_surfaceless) is not "
        "offered; is Mesa's EGL (libegl-mesa0) installed?");
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr) Fail("no EGL display: eglGetPlatformDisplayEXT is missing");
  EGLDisplay display =
      getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) Fail("no EGL display: " + EglError("eglGetPlatformDisplayEXT"));
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) Fail("no EGL display: " + EglError("eglInitialize"));
  return display;
}

// The display, opened once: on a helper thread when the screen asks for it early, else
// by the first context that needs it. The environment and the allocator are set before
// any such thread.
std::shared_future<EGLDisplay> StartDisplay(std::launch how) {
  static std::mutex mutex;
  static std::shared_future<EGLDisplay> display;
  std::lock_guard lock(mutex);
  if (!display.valid()) {
    DefaultToOneDrawingThread();
    QuietUnderAMemoryLimit();
    KeepFreedMemoryForTheNextFrame();
    try {
      display = std::async(how, OpenDisplay).share();
    } catch (const std::system_error& error) {
      detail::EndForWantOfAThread(error);
    }
  }
  return display;
}

EGLDisplay Display() { return StartDisplay(std::launch::deferred).get(); }

}  // namespace

struct GLContext::Impl {
  int width = 0;
  int height = 0;
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  GLuint framebuffer = 0;
  GLuint colour = 0;
  GLuint depth = 0;

  // The GL lock. lockDepth is touched only by the thread that holds it.
  std::recursive_mutex lock;
  int lockDepth = 0;

  // Read back outside the image mutex, then swapped in, so a reader of the front image
  // waits for a pointer swap only, never for a read-back.
  std::vector<uint8_t> back;
  mutable std::mutex imageMutex;
  GLImage front;
  uint64_t frames = 0;

  std::mutex listenerMutex;
  std::function<void()> listener;

  void MakeCurrent() {
    // The bound API is per thread, and releasing (EGL_NO_CONTEXT) releases the context
    // of the calling thread's bound API: bind it on every thread that locks.
    eglBindAPI(EGL_OPENGL_API);
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
      Fail("the OpenGL context cannot be made current: " + EglError("eglMakeCurrent"));
  }
  void Release() { eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }
};

void GLContext::OpenDisplayEarly() { StartDisplay(std::launch::async); }

void GLContext::ReturnFreedMemory() { malloc_trim(0); }

GLContext::GLContext(int width, int height, uint32 options) : impl_(std::make_unique<Impl>()) {
  // RGBA colour whatever BGL_ALPHA says: llvmpipe reads RGBA8 back as a plain copy, while
  // an RGB buffer costs about 8 times as much a frame, for an alpha that no screen shows.
  const bool depth = (options & BGL_DEPTH) != 0;
  Impl& d = *impl_;
  d.width = width;
  d.height = height;
  d.display = Display();

  if (!eglBindAPI(EGL_OPENGL_API))
    Fail("no desktop OpenGL API in EGL: " + EglError("eglBindAPI(EGL_OPENGL_API)"));
  if (!HasExtension(eglQueryString(d.display, EGL_EXTENSIONS), "EGL_KHR_no_config_context"))
    Fail("no OpenGL context: the EGL display lacks EGL_KHR_no_config_context");
  const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  d.context = eglCreateContext(d.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (d.context == EGL_NO_CONTEXT)
    Fail("no OpenGL compatibility-profile context: " + EglError("eglCreateContext"));

  d.MakeCurrent();
  glGenRenderbuffers(1, &d.colour);
  glBindRenderbuffer(GL_RENDERBUFFER, d.colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  if (depth) {
    glGenRenderbuffers(1, &d.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, d.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  }
  glGenFramebuffers(1, &d.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, d.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, d.colour);
  if (depth) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, d.depth);
  }
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "no framebuffer: RGBA8 colour%s at %d x %d is incomplete (status 0x%04X)",
                  depth ? " with 24-bit depth" : "", width, height, static_cast<unsigned>(status));
    Fail(text);
  }
  // The framebuffer stays bound for the life of the context: nothing else binds one.
  // With no surface the viewport starts at 0 x 0; start it at the whole image, as a
  // window-system context would.
  glViewport(0, 0, width, height);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  d.back.resize(static_cast<size_t>(width) * height * 4);
  d.Release();
}

GLContext::~GLContext() {
  Impl& d = *impl_;
  {
    std::lock_guard guard(d.lock);
    d.MakeCurrent();
    glDeleteFramebuffers(1, &d.framebuffer);
    glDeleteRenderbuffers(1, &d.colour);
    if (d.depth != 0) glDeleteRenderbuffers(1, &d.depth);
    d.Release();
    eglDestroyContext(d.display, d.context);
  }
}

void GLContext::Lock() {
  Impl& d = *impl_;
  d.lock.lock();
  if (d.lockDepth++ == 0) d.MakeCurrent();
}

void GLContext::Unlock() {
  Impl& d = *impl_;
  if (--d.lockDepth == 0) d.Release();
  d.lock.unlock();
}

void GLContext::SwapBuffers() {
  Impl& d = *impl_;
  // R, G, B, A bytes: llvmpipe stores RGBA8 so, and the read-back is a plain copy
  // (about 20-40 us a frame here, against 110-140 us for B, G, R, A).
  glReadPixels(0, 0, d.width, d.height, GL_RGBA, GL_UNSIGNED_BYTE, d.back.data());
  {
    std::lock_guard guard(d.imageMutex);
    d.front.width = d.width;
    d.front.height = d.height;
    d.front.rgba.swap(d.back);
    ++d.frames;
  }
  d.back.resize(static_cast<size_t>(d.width) * d.height * 4);
  std::function<void()> listener;
  {
    std::lock_guard guard(d.listenerMutex);
    listener = d.listener;
  }
  if (listener) listener();
}

GLImage GLContext::FrontImage() const {
  std::lock_guard guard(impl_->imageMutex);
  return impl_->front;
}

void GLContext::ReadFrontImage(const std::function<void(const GLImage&)>& read) const {
  std::lock_guard guard(impl_->imageMutex);
  read(impl_->front);
}

uint64_t GLContext::FrameCount() const {
  std::lock_guard guard(impl_->imageMutex);
  return impl_->frames;
}

void GLContext::SetSwapListener(std::function<void()> listener) {
  std::lock_guard guard(impl_->listenerMutex);
  impl_->listener = std::move(listener);
}

int GLContext::Width() const { return impl_->width; }
int GLContext::Height() const { return impl_->height; }

}  // namespace platform
