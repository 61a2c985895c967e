// The FLTK scroll bar of a BScrollBar, whose value the kit owns.
#pragma once

#include <FL/Fl_Scrollbar.H>

#include <optional>

class BScrollBar;

namespace platform::fltk {

// User moves go to the window thread, through SetValue. Arrows step by the bar's small
// step (1), the trough by its big step (10). Values are read and set through Fl_Slider:
// Fl_Scrollbar::value() is a whole number.
class ScrollbarWidget : public Fl_Scrollbar {
 public:
  ScrollbarWidget(BScrollBar* bar, int x, int y, int w, int h);

  int handle(int event) override;

  // The kit's value, shown at once unless the user holds the thumb: then on release, so
  // that a value the program set meanwhile is not lost.
  void ShowValue(double value);

 private:
  static void Changed(Fl_Widget*, void* data);
  // The track between the arrows and the thumb in it, as Fl_Slider lays them out.
  void Track(int* start, int* length, int* thumbStart, int* thumbLength) const;
  bool InTrough(int ex, int ey) const;
  void PageTowards(int ex, int ey);

  BScrollBar* bar_;
  bool troughPush_ = false;
  std::optional<double> heldValue_;
};

}  // namespace platform::fltk
