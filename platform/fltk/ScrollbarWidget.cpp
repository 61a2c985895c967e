// The FLTK scroll bar of a BScrollBar, whose value the kit owns.
#include "platform/fltk/ScrollbarWidget.h"

#include <FL/Fl.H>

#include <algorithm>
#include <cmath>

#include "platform/BScrollBar.h"
#include "platform/ScrollBarMoves.h"

namespace platform::fltk {

ScrollbarWidget::ScrollbarWidget(BScrollBar* bar, int x, int y, int w, int h)
    : Fl_Scrollbar(x, y, w, h), bar_(bar) {
  type(bar->Orientation() == B_VERTICAL ? FL_VERTICAL : FL_HORIZONTAL);
  float min, max, small, big;
  bar->GetRange(&min, &max);
  bar->GetSteps(&small, &big);
  bounds(min, max);
  step(1);  // a drag gives whole units; values the program sets are shown as they are
  linesize(std::max(1, static_cast<int>(std::lround(small))));
  slider_size(0.08f);
  Fl_Slider::value(detail::ThumbValue(*bar));
  clear_visible_focus();
  callback(&ScrollbarWidget::Changed, this);
  when(FL_WHEN_CHANGED);
}

int ScrollbarWidget::handle(int event) {
  switch (event) {
    case FL_FOCUS:
    case FL_UNFOCUS:
    case FL_KEYBOARD:
    case FL_SHORTCUT:
      return 0;  // keys belong to the window's focus view
    case FL_PUSH:
      if (Fl::event_button() == FL_LEFT_MOUSE && InTrough(Fl::event_x(), Fl::event_y())) {
        PageTowards(Fl::event_x(), Fl::event_y());
        troughPush_ = true;
        return 1;
      }
      break;
    case FL_MOUSEWHEEL:
      // FLTK offers the wheel to every scroll bar of the window; take it only over this one.
      if (!Fl::event_inside(this)) return 0;
      break;
    case FL_DRAG:
      if (troughPush_) return 1;
      break;
    case FL_RELEASE:
      if (troughPush_) {
        troughPush_ = false;
        return 1;
      }
      if (heldValue_) {
        const int handled = Fl_Scrollbar::handle(event);
        Fl_Slider::value(*heldValue_);
        heldValue_.reset();
        return handled;
      }
      break;
    default:
      break;
  }
  return Fl_Scrollbar::handle(event);
}

void ScrollbarWidget::ShowValue(double value) {
  if (Fl::pushed() == this) {
    heldValue_ = value;
    return;
  }
  Fl_Slider::value(value);
}

void ScrollbarWidget::Changed(Fl_Widget*, void* data) {
  auto* self = static_cast<ScrollbarWidget*>(data);
  detail::DragScrollBar(self->bar_, static_cast<float>(self->Fl_Slider::value()));
}

void ScrollbarWidget::Track(int* start, int* length, int* thumbStart, int* thumbLength) const {
  const bool horiz = horizontal();
  int pos = horiz ? x() : y();
  int len = horiz ? w() : h();
  const int across = horiz ? h() : w();
  if (len >= 3 * across) {
    pos += across;
    len -= 2 * across;
  }
  pos += Fl::box_dx(box());
  len -= Fl::box_dw(box());
  double v = 0.5;
  if (maximum() != minimum()) {
    v = std::clamp((Fl_Slider::value() - minimum()) / (maximum() - minimum()), 0.0, 1.0);
  }
  int s = static_cast<int>(slider_size() * len + 0.5);
  const int t = across / 2 + 1;
  if (s < t) s = t;
  *start = pos;
  *length = len;
  *thumbStart = pos + static_cast<int>(v * (len - s) + 0.5);
  *thumbLength = s;
}

bool ScrollbarWidget::InTrough(int ex, int ey) const {
  int start, length, thumb, thumbLength;
  Track(&start, &length, &thumb, &thumbLength);
  const int p = horizontal() ? ex : ey;
  return p >= start && p < start + length && (p < thumb || p >= thumb + thumbLength);
}

void ScrollbarWidget::PageTowards(int ex, int ey) {
  int start, length, thumb, thumbLength;
  Track(&start, &length, &thumb, &thumbLength);
  const int p = horizontal() ? ex : ey;
  float small, big;
  bar_->GetSteps(&small, &big);
  const double delta = p < thumb ? -big : big;
  const double v = std::clamp(Fl_Slider::value() + delta, std::min(minimum(), maximum()),
                              std::max(minimum(), maximum()));
  Fl_Slider::value(v);
  do_callback();
}

}  // namespace platform::fltk
