// The X image that a GL view's frames reach the screen from: in memory shared with the X
// server (MIT-SHM) where the server offers it, so that putting a frame sends a request of
// a few bytes and the server reads the pixels where they are; in the program's own memory
// where it does not (a server across the network), sent through the socket.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <vector>

namespace platform::fltk {

class FrameImage {
 public:
  FrameImage() = default;
  ~FrameImage();
  FrameImage(const FrameImage&) = delete;
  FrameImage& operator=(const FrameImage&) = delete;

  // An image of width x height for a window on `visual`. On the visual that nearly every
  // X server offers (24-bit TrueColor, 0x00RRGGBB pixels) it can be put; on any other it
  // only holds the pixels, for the caller to hand to FLTK (CanPut is false).
  void Make(Display* display, const XVisualInfo& visual, int width, int height);
  void Release();

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool CanPut() const { return image_ != nullptr; }
  bool Shared() const { return shared_; }

  // The pixels as 0x00RRGGBB, rows from the top, Stride() pixels apart, to be written.
  // First waits, if it must, until the server has read those of the last Put: shared, it
  // says so with an event that the loop takes in the meantime, unless the write follows
  // too soon.
  uint32_t* Pixels();
  const uint32_t* Row(int y) const { return data_ + static_cast<size_t>(y) * stride_; }
  int Stride() const { return stride_; }

  // Puts width x height of the image, from its top left corner, at (x, y) of the drawable.
  void Put(Drawable drawable, GC gc, int x, int y, int width, int height);

 private:
  bool MakeShared(const XVisualInfo& visual);
  static int SeeEvent(void* event, void*);

  unsigned long lastPut_ = 0;  // the request number of the last Put, shared

  Display* display_ = nullptr;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool shared_ = false;
  bool putPending_ = false;  // shared: the server may not have read the pixels yet
  std::vector<uint32_t> own_;
  uint32_t* data_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
};

}  // namespace platform::fltk
