// A view that shows OpenGL drawing. Its context is the size of the view and can be
// used from any thread between LockGL and UnlockGL; each SwapBuffers puts the finished
// image on the screen, which repaints it by itself whenever needed.
#pragma once

#include <GL/gl.h>

#include <memory>

#include "platform/BView.h"

namespace platform {
class GLContext;
}

// Context options.
enum : uint32 {
  BGL_RGB = 0x00,
  BGL_INDEX = 0x01,
  BGL_SINGLE = 0x00,
  BGL_DOUBLE = 0x02,
  BGL_ACCUM = 0x04,
  BGL_ALPHA = 0x08,
  BGL_STENCIL = 0x10,
  BGL_DEPTH = 0x20,
};
static_assert((BGL_RGB | BGL_DOUBLE | BGL_DEPTH) == 0x22);

class BGLView : public BView {
 public:
  BGLView(BRect frame, const char* name, uint32 resizingMode, uint32 flags, uint32 options);
  ~BGLView() override;

  // Recursive; the outermost LockGL makes the context current on the calling thread.
  void LockGL();
  void UnlockGL();
  // Call with the GL locked: the image just drawn becomes the one shown.
  void SwapBuffers();

  void AttachedToWindow() override;
  void AllAttached() override;

  uint32 Options() const { return options_; }
  // The context behind the view (frames, images), for the screen and for tests.
  platform::GLContext* Context() const { return context_.get(); }

 private:
  uint32 options_;
  std::unique_ptr<platform::GLContext> context_;
};
