// The FLTK scroll bar of a BScrollBar, whose value the kit owns.
#pragma once

#include <FL/Fl_Scrollbar.H>

#include <optional>

class BScrollBar;

namespace platform::fltk {

// Shows the kit's value and hands the user's moves to the kit, which makes them on the
// window thread from the value as it then stands (Fl_Scrollbar's own steps start from a
// whole number and differ by mouse button). Any button: an arrow steps by the bar's
// small step, the trough pages by its big step toward the pointer, the thumb drags; a
// held arrow or trough repeats as FLTK's do. The wheel steps by the small step. Values
// are read and set through Fl_Slider: Fl_Scrollbar::value() is a whole number.
class ScrollbarWidget : public Fl_Scrollbar {
 public:
  ScrollbarWidget(BScrollBar* bar, int x, int y, int w, int h);
  ~ScrollbarWidget() override;

  int handle(int event) override;

  // Shows the thumb at this value (within the range) at once unless the user drags
  // it: then on release, so that a value the program set meanwhile is not lost.
  void ShowValue(double value);

 private:
  enum class Part { LessArrow, MoreArrow, TroughBefore, TroughAfter, Thumb };

  static void Changed(Fl_Widget*, void* data);
  static void Repeat(void* data);
  // The slider's area between the arrows, as Fl_Scrollbar lays it out.
  void SliderArea(int* x, int* y, int* w, int* h) const;
  // The track in that area and the thumb in it, as Fl_Slider draws them.
  void Track(int* start, int* length, int* thumbStart, int* thumbLength) const;
  Part PartAt(int ex, int ey) const;
  // One step of the part the user holds down.
  void Step();
  int SliderHandle(int event);

  BScrollBar* bar_;
  std::optional<Part> held_;  // while a button is down
  std::optional<double> heldValue_;
};

}  // namespace platform::fltk
