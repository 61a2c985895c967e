// Where a scroll bar's thumb stands and how the user moves it, for both screens. A
// program may give a bar any value; the thumb shows it kept within the range. The
// user's moves start from the thumb and keep the value within the range.
#pragma once

class BScrollBar;

namespace platform::detail {

// The bar's value kept within its range: where the thumb shows it.
float ThumbValue(const BScrollBar& bar);

// The user's moves. Each runs on the bar's window thread (posted; false if the bar is in
// no window).
// `steps` small steps (an arrow, the wheel) or big ones (a click in the trough), negative
// toward the minimum, from the thumb as it then stands: from the value itself within the
// range, from the nearer end beyond it. Toward the end the thumb is at, nothing changes.
bool StepScrollBar(BScrollBar* bar, int steps, bool big);
// The thumb dragged to the place that stands for `value` (kept within the range).
bool DragScrollBar(BScrollBar* bar, float value);

}  // namespace platform::detail
