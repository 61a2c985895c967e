// The FLTK widgets of the kit's plain views and GL views.
#include "platform/fltk/ViewWidgets.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>

#include "platform/fltk/Input.h"
#include "platform/gl/BGLView.h"

namespace platform::fltk {

ViewWidget::ViewWidget(BView* view, int x, int y, int w, int h)
    : Fl_Widget(x, y, w, h), view_(view) {
  clear_visible_focus();
}

void ViewWidget::draw() {}

int ViewWidget::handle(int event) {
  if (event == FL_PUSH) {
    PostMouseDown(view_, Fl::event_x() - x(), Fl::event_y() - y());
    return 1;
  }
  return event == FL_RELEASE ? 1 : 0;
}

GLWidget::GLWidget(BGLView* view, int x, int y, int w, int h) : ViewWidget(view, x, y, w, h) {}

void GLWidget::SetImage(const GLImage& image) {
  width_ = image.width;
  height_ = image.height;
  pixels_.resize(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    const uint8_t* in = image.PixelFromTop(0, y);
    uint32_t* out = pixels_.data() + static_cast<size_t>(y) * width_;
    for (int x = 0; x < width_; ++x, in += 4) out[x] = in[0] << 16 | in[1] << 8 | in[2];
  }
  redraw();
}

void GLWidget::draw() {
  if (width_ <= 0 || height_ <= 0) {
    fl_rectf(x(), y(), w(), h(), FL_BLACK);
    return;
  }
  const int width = std::min(w(), width_);
  const int height = std::min(h(), height_);
  if (!PutImage(width, height)) fl_draw_image(&GLWidget::Line, this, x(), y(), width, height, 3);
}

// The pixels straight to the server in one request, on the visual that nearly every X
// server offers; fl_draw_image would convert them again and send them in strips.
// False, with nothing drawn, on any other visual.
bool GLWidget::PutImage(int width, int height) {
  const XVisualInfo* visual = fl_visual;
  if (visual == nullptr || visual->c_class != TrueColor || visual->depth != 24 ||
      visual->red_mask != 0xff0000 || visual->green_mask != 0xff00 || visual->blue_mask != 0xff)
    return false;
  XImage* image =
      XCreateImage(fl_display, visual->visual, 24, ZPixmap, 0,
                   reinterpret_cast<char*>(pixels_.data()), width_, height_, 32, width_ * 4);
  if (image == nullptr) return false;
  const bool fits = image->bits_per_pixel == 32;
  if (fits) {
    image->byte_order = LSBFirst;  // as the pixels lie in memory here; Xlib swaps if need be
    XPutImage(fl_display, fl_window, fl_gc, image, 0, 0, x(), y(), width, height);
  }
  image->data = nullptr;  // the pixels are the widget's
  XDestroyImage(image);
  return fits;
}

// One line from the top, 0x00RRGGBB to R, G, B.
void GLWidget::Line(void* data, int x, int y, int w, uchar* out) {
  const auto* self = static_cast<const GLWidget*>(data);
  const uint32_t* in = self->pixels_.data() + static_cast<size_t>(y) * self->width_ + x;
  for (int i = 0; i < w; ++i, out += 3) {
    out[0] = in[i] >> 16 & 0xff;
    out[1] = in[i] >> 8 & 0xff;
    out[2] = in[i] & 0xff;
  }
}

}  // namespace platform::fltk
