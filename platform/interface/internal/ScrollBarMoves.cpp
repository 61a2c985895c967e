// Where a scroll bar's thumb stands and how the user moves it, for both screens.
#include "platform/interface/internal/ScrollBarMoves.h"

#include <algorithm>

#include "platform/application/internal/LooperRegistry.h"
#include "platform/interface/BScrollBar.h"
#include "platform/interface/BWindow.h"

namespace platform::detail {

namespace {
// std::clamp needs min <= max, which the bar's constructor and SetRange ensure by sorting the
// ends.
float KeptInRange(const BScrollBar& bar, float value) {
  float min, max;
  bar.GetRange(&min, &max);
  return std::clamp(value, min, max);
}

}  // namespace

float ThumbValue(const BScrollBar& bar) { return KeptInRange(bar, bar.Value()); }

bool StepScrollBar(BScrollBar* bar, int steps, bool big) {
  if (bar == nullptr || bar->Window() == nullptr) return false;
  // Range, steps and value are read when the task runs, not when it is posted, so the second of
  // two quick clicks starts from where the first left the bar.
  return PostTask(bar->Window(), [bar, steps, big] {
    float min, max, small, large;
    bar->GetRange(&min, &max);
    bar->GetSteps(&small, &large);
    bar->SetValue(BScrollBar::Stepped(bar->Value(), min, max, steps * (big ? large : small)));
  });
}

bool DragScrollBar(BScrollBar* bar, float value) {
  if (bar == nullptr || bar->Window() == nullptr) return false;
  // The value is kept within the range as it stands when the task runs, even if it changed after
  // the drag.
  return PostTask(bar->Window(), [bar, value] { bar->SetValue(KeptInRange(*bar, value)); });
}

}  // namespace platform::detail
