// The FLTK widgets of the kit's plain views and GL views.
#include "platform/fltk/ViewWidgets.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <endian.h>

#include <algorithm>
#include <cstring>

#include "platform/fltk/Input.h"
#include "platform/fltk/Scale.h"
#include "platform/gl/BGLView.h"
#include "platform/gl/GLContext.h"

namespace platform::fltk {

ViewWidget::ViewWidget(BView* view, int x, int y, int w, int h)
    : Fl_Widget(x, y, w, h), view_(view) {
  clear_visible_focus();
}

void ViewWidget::draw() {}

int ViewWidget::handle(int event) {
  if (event == FL_PUSH) {
    // A scaled pixel is the view's pixel it enlarges.
    PostMouseDown(view_, (Fl::event_x() - x()) / Scale(), (Fl::event_y() - y()) / Scale());
    return 1;
  }
  return event == FL_RELEASE ? 1 : 0;
}

GLWidget::GLWidget(BGLView* view, int x, int y, int w, int h) : Fl_Window(x, y, w, h), view_(view) {
  end();
  clear_visible_focus();
}

GLWidget::~GLWidget() {
  if (gc_ != nullptr) XFreeGC(fl_display, gc_);
}

int GLWidget::handle(int event) {
  if (event == FL_PUSH) {
    // At the point in the view's own coordinates: this window's, shrunk by the scale.
    PostMouseDown(view_, Fl::event_x() / Scale(), Fl::event_y() / Scale());
    return 1;
  }
  if (event == FL_RELEASE) return 1;
  if (event == FL_FOCUS) return 0;  // keys stay with the kit's window
  return Fl_Window::handle(event);
}

namespace {

// A row of R, G, B, A bytes as the server's 0x00RRGGBB pixels. A plain loop over locals,
// which the compiler makes a few vector instructions a step.
void ServerRow(const uint8_t* rgba, int width, uint32_t* out) {
  for (int x = 0; x < width; ++x) {
    uint32_t p;
    std::memcpy(&p, rgba + 4 * x, 4);
    p = le32toh(p);
    out[x] = (p & 0xffu) << 16 | (p & 0xff00u) | (p >> 16 & 0xffu);
  }
}

// The first `width` pixels of the row made `scale` each, in place, from the right.
void Widen(uint32_t* row, int width, int scale) {
  for (int x = width - 1; x >= 0; --x) std::fill_n(row + x * scale, scale, row[x]);
}

}  // namespace

// Straight from the context's image into the X image, turned over (rows top-down), each
// pixel made a square of scale x scale.
void GLWidget::ShowFrame(const GLContext& context) {
  const int scale = Scale();
  // The X image is made, and waited for while the server still reads it, before the
  // context's image is taken: meanwhile the next frame may be published.
  image_.Make(fl_display, *fl_visual, context.Width() * scale, context.Height() * scale);
  uint32_t* out = image_.Pixels();
  const int stride = image_.Stride();
  context.ReadFrontImage([&](const GLImage& frame) {
    const int width = frame.width, height = frame.height;
    if (width <= 0 || height <= 0 || width != context.Width() || height != context.Height()) return;
    for (int y = 0; y < height; ++y) {
      uint32_t* row = out + static_cast<size_t>(y) * scale * stride;
      ServerRow(frame.PixelFromTop(0, y), width, row);
      if (scale == 1) continue;
      Widen(row, width, scale);
      for (int i = 1; i < scale; ++i) std::memcpy(row + i * stride, row, width * scale * 4);
    }
    framed_ = true;
  });
  if (!framed_ || !shown() || !image_.CanPut()) {
    redraw();
    return;
  }
  // At once, not at the loop's next turn, and in one request: the frame shows now.
  if (gc_ == nullptr) gc_ = XCreateGC(fl_display, fl_xid(this), 0, nullptr);
  image_.Put(fl_xid(this), gc_, 0, 0, std::min(w(), image_.Width()),
             std::min(h(), image_.Height()));
  XFlush(fl_display);
}

void GLWidget::draw() {
  if (!framed_) {
    fl_rectf(0, 0, w(), h(), color());  // the window's background, until the first frame
    return;
  }
  const int width = std::min(w(), image_.Width());
  const int height = std::min(h(), image_.Height());
  if (image_.CanPut()) {
    image_.Put(fl_window, fl_gc, 0, 0, width, height);
  } else {
    fl_draw_image(&GLWidget::Line, this, 0, 0, width, height, 3);
  }
}

// One line from the top, 0x00RRGGBB to R, G, B, for a visual the image cannot be put on.
void GLWidget::Line(void* data, int x, int y, int w, uchar* out) {
  const auto* self = static_cast<const GLWidget*>(data);
  const uint32_t* in = self->image_.Row(y) + x;
  for (int i = 0; i < w; ++i, out += 3) {
    out[0] = in[i] >> 16 & 0xff;
    out[1] = in[i] >> 8 & 0xff;
    out[2] = in[i] & 0xff;
  }
}

}  // namespace platform::fltk
