// The platform's threads, each made or the program ended: shared by the kits and screens.
#pragma once

#include <functional>
#include <system_error>
#include <thread>

namespace platform::detail {

// A new thread running `body`. One that the system cannot make (a limit on processes, or
// no memory for its stack) ends the program with one line that says so and status 1: a
// window without its own thread cannot work, and an uncaught exception would abort.
std::thread NewThread(std::function<void()> body);
// The same end, for a thread that another call (std::async) could not make.
[[noreturn]] void EndForWantOfAThread(const std::system_error& error);

}  // namespace platform::detail
