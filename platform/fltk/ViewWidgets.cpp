// The FLTK widgets of the kit's plain views and GL views.
#include "platform/fltk/ViewWidgets.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <utility>

#include "platform/BGLView.h"
#include "platform/fltk/Input.h"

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

void GLWidget::SetImage(GLImage image) {
  image_ = std::move(image);
  redraw();
}

void GLWidget::draw() {
  if (image_.width <= 0 || image_.height <= 0) {
    fl_rectf(x(), y(), w(), h(), FL_BLACK);
    return;
  }
  const int width = std::min(w(), image_.width);
  const int height = std::min(h(), image_.height);
  fl_draw_image(&GLWidget::Line, this, x(), y(), width, height, 3);
}

// One line from the top, R, G, B, A to R, G, B.
void GLWidget::Line(void* data, int x, int y, int w, uchar* out) {
  const auto* self = static_cast<const GLWidget*>(data);
  const uint8_t* in = self->image_.PixelFromTop(x, y);
  for (int i = 0; i < w; ++i, in += 4, out += 3) {
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
  }
}

}  // namespace platform::fltk
