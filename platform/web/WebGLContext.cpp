// A GL view's context in the browser. Any thread may draw between Lock and Unlock, as on
// the desktop: the calls are recorded (ImmediateGL), and SwapBuffers publishes the frame,
// which the screen paints with WebGL2 on the page's thread, the one that owns the canvas.
// A WebGL context belongs to one thread, and the game draws its first frame on the main
// thread and the rest on the window's.
#include <map>
#include <mutex>

#include "platform/gl/GLContext.h"
#include "platform/web/Frames.h"

namespace platform {

namespace {
thread_local web::ImmediateGL* t_current = nullptr;

// The published frame of one context.
struct Published {
  mutable std::mutex mutex;
  web::DrawList front;
  uint64_t frames = 0;
};

std::mutex g_contextsMutex;
std::map<const GLContext*, Published*> g_contexts;
}  // namespace

struct GLContext::Impl {
  Impl(int w, int h) : width(w), height(h), gl(w, h) {}
  int width;
  int height;

  std::recursive_mutex lock;
  int lockDepth = 0;  // touched only by the thread that holds the lock
  web::ImmediateGL gl;

  Published published;

  std::mutex listenerMutex;
  std::function<void()> listener;
};

void GLContext::OpenDisplayEarly() {}
void GLContext::ReturnFreedMemory() {}

// The depth buffer is the page's (WebGL's default one); the options ask for nothing else
// that a frame of triangles needs.
GLContext::GLContext(int width, int height, uint32 /*options*/)
    : impl_(std::make_unique<Impl>(width, height)) {
  std::lock_guard guard(g_contextsMutex);
  g_contexts[this] = &impl_->published;
}

GLContext::~GLContext() {
  std::lock_guard guard(g_contextsMutex);
  g_contexts.erase(this);
}

void GLContext::Lock() {
  Impl& d = *impl_;
  d.lock.lock();
  if (d.lockDepth++ == 0) t_current = &d.gl;
}

void GLContext::Unlock() {
  Impl& d = *impl_;
  if (--d.lockDepth == 0) t_current = nullptr;
  d.lock.unlock();
}

void GLContext::SwapBuffers() {
  Impl& d = *impl_;
  {
    std::lock_guard guard(d.published.mutex);
    d.gl.TakeDrawing(&d.published.front);
    ++d.published.frames;
  }
  std::function<void()> listener;
  {
    std::lock_guard guard(d.listenerMutex);
    listener = d.listener;
  }
  if (listener) listener();
}

// The pixels are the page's: the image holds the size and no pixels.
GLImage GLContext::FrontImage() const {
  GLImage image;
  image.width = impl_->width;
  image.height = impl_->height;
  return image;
}

void GLContext::ReadFrontImage(const std::function<void(const GLImage&)>& read) const {
  read(FrontImage());
}

uint64_t GLContext::FrameCount() const {
  std::lock_guard guard(impl_->published.mutex);
  return impl_->published.frames;
}

void GLContext::SetSwapListener(std::function<void()> listener) {
  std::lock_guard guard(impl_->listenerMutex);
  impl_->listener = std::move(listener);
}

int GLContext::Width() const { return impl_->width; }
int GLContext::Height() const { return impl_->height; }

namespace web {

bool ReadFrame(const GLContext* context, const std::function<void(const DrawList&)>& read) {
  std::lock_guard guard(g_contextsMutex);  // the context cannot go meanwhile
  auto it = g_contexts.find(context);
  if (it == g_contexts.end()) return false;
  const Published& p = *it->second;
  std::lock_guard frame(p.mutex);
  if (p.frames == 0) return false;
  read(p.front);
  return true;
}

ImmediateGL* CurrentGL() { return t_current; }

}  // namespace web

}  // namespace platform
