// The page's thread: the browser's main thread, which owns the document, its canvases and
// their WebGL contexts. The game's threads (main, windows) are Web Workers; they hand the
// page its work here.
#pragma once

#include <functional>

namespace platform::web {

bool OnPageThread();
// Runs `work` on the page's thread and returns when it is done (at once there).
void RunOnPage(const std::function<void()>& work);
// Queues `work` for the page's thread and returns at once (runs it at once there).
void PostToPage(std::function<void()> work);

}  // namespace platform::web
