// The off-screen OpenGL context behind BGLView: Mesa through EGL on the surfaceless
// platform, drawing into a framebuffer object the size of the view.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/support/SupportDefs.h"

// The options of a GL view's context, as BGLView takes them. The context honours
// BGL_DEPTH; the colour buffer always holds RGBA and every image is double-buffered
// (drawn, then published by SwapBuffers), so BGL_RGB, BGL_ALPHA and BGL_DOUBLE are always
// granted; colour index, accumulation and stencil buffers are never made.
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

namespace platform {

// One finished frame, as read back from the framebuffer: 4 bytes a pixel in R, G, B, A
// order, rows bottom-up (row 0 is the bottom row), stride = width * 4.
struct GLImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // Pixel (x, y) with y counted from the top, as on screen.
  const uint8_t* PixelFromTop(int x, int y) const {
    return rgba.data() + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
  }
};

class GLContext {
 public:
  // A desktop-GL compatibility-profile context with an RGBA colour buffer of width x
  // height, and a 24-bit depth buffer if the options hold BGL_DEPTH. Ends the program with
  // one clear message if no context can be had.
  GLContext(int width, int height, uint32 options);
  ~GLContext();

  // Brings EGL and its driver up on a helper thread (30-60 ms, mostly loading the
  // driver), so that the first context finds them ready; the screen calls it before it
  // opens the window system, which then takes no time of its own. Without the call, the
  // first context brings them up itself.
  static void OpenDisplayEarly();
  // Hands the freed memory that is kept for the next frame back to the system. For a
  // screen whose frames have stopped: the heap stays at the peak of the busiest frames
  // so far (a turning frame needs more than a still one), and the next frame faults what
  // it needs back in, once.
  static void ReturnFreedMemory();
  GLContext(const GLContext&) = delete;
  GLContext& operator=(const GLContext&) = delete;

  // Recursive: the outermost Lock makes the context current on the calling thread (any
  // thread); the matching outermost Unlock releases it.
  void Lock();
  void Unlock();

  // Reads the finished image back as the front image, then calls the swap listener.
  // Call with the context locked.
  void SwapBuffers();

  // A copy of the last image that SwapBuffers published (empty before the first).
  GLImage FrontImage() const;
  // Calls `read` with the front image, which stays as it is until `read` returns (the
  // next SwapBuffers waits to publish its image meanwhile): for a reader that makes its
  // own copy of the pixels anyway, in another form.
  void ReadFrontImage(const std::function<void(const GLImage&)>& read) const;
  // How many images SwapBuffers has published.
  uint64_t FrameCount() const;

  // Called on the swapping thread after each SwapBuffers, outside the image mutex.
  void SetSwapListener(std::function<void()> listener);

  int Width() const;
  int Height() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
