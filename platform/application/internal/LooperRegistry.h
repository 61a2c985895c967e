// Loopers by id, so no message goes to a deleted looper, and the windows in the order made.
#pragma once

#include <functional>
#include <vector>

#include "platform/application/internal/LooperCore.h"
#include "platform/support/SupportDefs.h"

class BLooper;
class BWindow;

namespace platform::detail {

int64 RegisterLooper(BLooper* looper);
void UnregisterLooper(int64 id);
int64 LooperId(const BLooper* looper);  // 0 if gone
// Calls f with the looper under the registry's lock; false if the id is gone.
bool WithLooper(int64 id, const std::function<void(BLooper*)>& f);
status_t PostToLooper(int64 id, Entry entry);
// Posts kit work to run on the looper's thread; false if the looper is gone.
bool PostTask(const BLooper* looper, std::function<void()> task);

// Asks a looper to quit after what it is handling and waits until it is gone (a looper
// whose thread never ran is deleted at once). Nothing if the id is gone.
void QuitLooper(int64 id);

// Windows in the order they were made, each with the looper it is (the application kit
// asks them as loopers: it sits below the interface kit, which knows what a window is).
struct WindowEntry {
  BWindow* window;
  BLooper* looper;
};
void AddWindow(BWindow* window, BLooper* looper);
void RemoveWindow(BWindow* window);
std::vector<WindowEntry> WindowList();

}  // namespace platform::detail
