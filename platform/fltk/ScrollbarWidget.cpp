// The FLTK scroll bar of a BScrollBar, whose value the kit owns.
#include "platform/fltk/ScrollbarWidget.h"

#include <FL/Fl.H>

#include <algorithm>

#include "platform/interface/BScrollBar.h"
#include "platform/interface/internal/ScrollBarMoves.h"

namespace platform::fltk {

namespace {
// Fl_Scrollbar's own pace for a held arrow or trough, in seconds.
constexpr double kFirstRepeat = 0.5;
constexpr double kRepeat = 0.05;
}  // namespace

ScrollbarWidget::ScrollbarWidget(BScrollBar* bar, int x, int y, int w, int h)
    : Fl_Scrollbar(x, y, w, h), bar_(bar) {
  type(bar->Orientation() == B_VERTICAL ? FL_VERTICAL : FL_HORIZONTAL);
  float min, max;
  bar->GetRange(&min, &max);
  bounds(min, max);
  step(1);  // a drag gives whole units; values the program sets are shown as they are
  slider_size(0.08f);
  Fl_Slider::value(detail::ThumbValue(*bar));
  clear_visible_focus();
  callback(&ScrollbarWidget::Changed, this);
  when(FL_WHEN_CHANGED);
}

ScrollbarWidget::~ScrollbarWidget() { Fl::remove_timeout(&ScrollbarWidget::Repeat, this); }

int ScrollbarWidget::handle(int event) {
  switch (event) {
    case FL_FOCUS:
    case FL_UNFOCUS:
    case FL_KEYBOARD:
    case FL_SHORTCUT: return 0;  // keys belong to the window's focus view
    case FL_PUSH:
      if (held_) return 1;  // another button while one is down
      held_ = PartAt(Fl::event_x(), Fl::event_y());
      if (*held_ == Part::Thumb) {
        SliderHandle(event);
        return 1;  // the release comes here, whatever the slider made of the push
      }
      Step();
      Fl::add_timeout(kFirstRepeat, &ScrollbarWidget::Repeat, this);
      return 1;
    case FL_DRAG:
      if (held_ == Part::Thumb) return SliderHandle(event);
      return 1;  // the pointer's place counts at the next repeat
    case FL_RELEASE: {
      if (!held_) return 1;
      const Part part = *held_;
      held_.reset();
      Fl::remove_timeout(&ScrollbarWidget::Repeat, this);
      if (part != Part::Thumb) return 1;
      const int handled = SliderHandle(event);
      if (heldValue_) {
        Fl_Slider::value(*heldValue_);
        heldValue_.reset();
      }
      return handled;
    }
    case FL_MOUSEWHEEL: {
      // FLTK offers the wheel to every scroll bar of the window; take it only over this one.
      if (!Fl::event_inside(this)) return 0;
      const int notches = horizontal() ? Fl::event_dx() : Fl::event_dy();
      if (notches == 0) return 0;
      detail::StepScrollBar(bar_, notches, false);
      return 1;
    }
    default: return Fl_Scrollbar::handle(event);
  }
}

void ScrollbarWidget::ShowValue(double value) {
  if (held_ == Part::Thumb) {
    heldValue_ = value;
    return;
  }
  Fl_Slider::value(value);
}

void ScrollbarWidget::Changed(Fl_Widget*, void* data) {
  auto* self = static_cast<ScrollbarWidget*>(data);
  detail::DragScrollBar(self->bar_, static_cast<float>(self->Fl_Slider::value()));
}

void ScrollbarWidget::Repeat(void* data) {
  auto* self = static_cast<ScrollbarWidget*>(data);
  self->Step();
  Fl::repeat_timeout(kRepeat, &ScrollbarWidget::Repeat, self);
}

void ScrollbarWidget::SliderArea(int* x, int* y, int* w, int* h) const {
  *x = this->x();
  *y = this->y();
  *w = this->w();
  *h = this->h();
  if (horizontal() && *w >= 3 * *h) {
    *x += *h;
    *w -= 2 * *h;
  } else if (!horizontal() && *h >= 3 * *w) {
    *y += *w;
    *h -= 2 * *w;
  }
}

void ScrollbarWidget::Track(int* start, int* length, int* thumbStart, int* thumbLength) const {
  int x, y, w, h;
  SliderArea(&x, &y, &w, &h);
  const bool horiz = horizontal();
  const int across = horiz ? h : w;
  const int pos = (horiz ? x : y) + Fl::box_dx(box());
  const int len = (horiz ? w : h) - Fl::box_dw(box());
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

ScrollbarWidget::Part ScrollbarWidget::PartAt(int ex, int ey) const {
  int x, y, w, h;
  SliderArea(&x, &y, &w, &h);
  const int p = horizontal() ? ex : ey;
  if (p < (horizontal() ? x : y)) return Part::LessArrow;
  if (p >= (horizontal() ? x + w : y + h)) return Part::MoreArrow;
  int start, length, thumb, thumbLength;
  Track(&start, &length, &thumb, &thumbLength);
  if (p < thumb) return Part::TroughBefore;
  if (p >= thumb + thumbLength) return Part::TroughAfter;
  return Part::Thumb;
}

void ScrollbarWidget::Step() {
  if (!held_) return;
  switch (*held_) {
    case Part::LessArrow:
    case Part::MoreArrow:
      detail::StepScrollBar(bar_, *held_ == Part::LessArrow ? -1 : 1, false);
      break;
    case Part::TroughBefore:
    case Part::TroughAfter:
      // Toward the pointer: no further once the thumb has reached it.
      if (PartAt(Fl::event_x(), Fl::event_y()) != *held_) return;
      detail::StepScrollBar(bar_, *held_ == Part::TroughBefore ? -1 : 1, true);
      break;
    case Part::Thumb: break;
  }
}

int ScrollbarWidget::SliderHandle(int event) {
  int x, y, w, h;
  SliderArea(&x, &y, &w, &h);
  return Fl_Slider::handle(event, x, y, w, h);
}

}  // namespace platform::fltk
