// A view that shows OpenGL drawing. Its context is the size of the view and can be
// used from any thread between LockGL and UnlockGL; each SwapBuffers puts the finished
// image on the screen, which repaints it by itself whenever needed.
#pragma once

#include <GL/gl.h>

#include <memory>

#include "platform/gl/GLContext.h"  // the options, BGL_RGB ... BGL_DEPTH
#include "platform/interface/BView.h"

class BGLView : public BView {
 public:
  // options: the context's buffers (see GLContext.h); without BGL_DEPTH there is no depth
  // buffer and the depth test passes everything.
  BGLView(BRect frame, const char* name, uint32 resizingMode, uint32 flags, uint32 options);
  ~BGLView() override;

  // Recursive; the outermost LockGL makes the context current on the calling thread.
  void LockGL();
  void UnlockGL();
  // Call with the GL locked: the image just drawn becomes the one shown.
  void SwapBuffers();

  void AttachedToWindow() override;
  void AllAttached() override;

  // The context behind the view (frames, images), for the screen and for tests.
  platform::GLContext* Context() const { return context_.get(); }

 private:
  std::unique_ptr<platform::GLContext> context_;
};
