// The threads the kit starts, joined when the application (or the headless screen) ends.
#pragma once

#include <functional>
#include <thread>

namespace platform::detail {

// A thread of the kit's own (a looper's). JoinKitThreads waits for them all; the joining
// thread keeps the screen working while it waits.
std::thread::id StartKitThread(std::function<void()> body);
void JoinKitThreads();

// Stops every message runner still alive (their objects stay); in BMessageRunner.cpp,
// which keeps the runners.
void StopRunners();

}  // namespace platform::detail
