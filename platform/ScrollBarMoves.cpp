// Where a scroll bar's thumb stands and how the user moves it, for both screens.
#include "platform/ScrollBarMoves.h"

#include <algorithm>

#include "platform/BScrollBar.h"
#include "platform/BWindow.h"
#include "platform/LooperRegistry.h"

namespace platform::detail {

namespace {
float KeptInRange(const BScrollBar& bar, float value) {
  float min, max;
  bar.GetRange(&min, &max);
  return std::clamp(value, min, max);
}
}  // namespace

float ThumbValue(const BScrollBar& bar) { return KeptInRange(bar, bar.Value()); }

bool DragScrollBar(BScrollBar* bar, float value) {
  if (bar == nullptr || bar->Window() == nullptr) return false;
  return PostTask(bar->Window(), [bar, value] { bar->SetValue(KeptInRange(*bar, value)); });
}

}  // namespace platform::detail
