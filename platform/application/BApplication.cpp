#include "platform/application/BApplication.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/application/BMessage.h"
#include "platform/application/internal/KitThreads.h"
#include "platform/application/internal/LooperCore.h"
#include "platform/application/internal/LooperRegistry.h"
#include "platform/internal/KitSync.h"
#include "platform/internal/Screen.h"
#include "platform/support/StandardStreams.h"

using platform::detail::Access;
using platform::detail::Entry;

BApplication* be_app = nullptr;

BApplication::BApplication(const char* signature) : BLooper("application") {
  platform::KeepStandardStreamsOpen();  // before the screen opens its own pipes and files
  std::snprintf(signature_, sizeof signature_, "%s", signature ? signature : "");
  be_app = this;
  platform::Screen& screen = platform::Screen::Current();
  // The application's queue is drained by Run's loop, which a post wakes.
  Access::Core(this).wake = [&screen] { screen.Wake(); };
}

BApplication::~BApplication() {
  platform::Screen* screen = platform::Screen::Installed();
  if (screen) screen->Shutdown();
  platform::detail::StopRunners();  // a runner the program never deletes stops here
  for (const auto& window : platform::detail::WindowList()) {
    platform::detail::QuitLooper(platform::detail::LooperId(window.looper));
  }
  platform::detail::JoinKitThreads();
  Access::Core(this).wake = nullptr;
  Access::Core(this).Close();
  if (be_app == this) be_app = nullptr;
}

thread_id BApplication::Run() {
  auto& core = Access::Core(this);
  {
    std::lock_guard lock(core.mutex);
    core.threadId = std::this_thread::get_id();
    core.running = true;
  }
  core.tid = static_cast<thread_id>(gettid());
  running_ = true;
  quitting_ = false;
  ReadyToRun();
  platform::Screen::Current().RunLoop([this, &core] {
    Entry entry;
    while (!quitting_ && core.TryTake(&entry)) platform::detail::DispatchOne(this, entry);
  });
  running_ = false;
  {
    std::lock_guard lock(core.mutex);
    core.running = false;
  }
  return core.tid;
}

void BApplication::Quit() {
  auto& core = Access::Core(this);
  if (core.OnLooperThread()) {
    quitting_ = true;
    platform::Screen::Current().StopLoop();
    return;
  }
  // From another thread: the loop quits when it gets to this.
  Entry entry;
  // On the loop's thread the call takes the branch above. The caller does not wait for it, unlike
  // in BLooper::Quit.
  entry.task = [this] { Quit(); };
  core.Post(std::move(entry));
}

bool BApplication::QuitRequested() {
  for (const auto& listed : platform::detail::WindowList()) {
    BLooper* window = listed.looper;
    const int64 id = platform::detail::LooperId(window);
    if (id == 0) continue;
    bool running = false;
    // Gone since the list was taken: it quit on its own thread, which freed it.
    if (!platform::detail::WithLooper(id, [&](BLooper* l) { running = Access::Core(l).running; }))
      continue;
    if (!running) {  // never shown: no thread of its own can delete it meanwhile
      if (!window->QuitRequested()) return false;
      window->Quit();
      continue;
    }
    // Asked on the window's own thread; a window that goes away meanwhile counts as yes.
    struct Answer {
      platform::detail::Signal done;
      std::atomic<bool> yes{true};
    };
    auto answer = std::make_shared<Answer>();
    struct Guard {
      std::shared_ptr<Answer> answer;
      ~Guard() { answer->done.Set(); }
    };
    auto guard = std::make_shared<Guard>();  // made in place: a copy would set it early
    guard->answer = answer;
    {
      // In a scope of its own: a moved-from std::function may keep its copy of the task
      // (libc++'s does, the browser build's), and with it the guard, until it goes.
      Entry entry;
      entry.task = [window, guard] {
        const bool yes = window->QuitRequested();
        guard->answer->yes = yes;
        if (yes) window->Quit();
      };
      if (platform::detail::PostToLooper(id, std::move(entry)) != B_OK) continue;
    }
    guard.reset();
    platform::detail::Await(answer->done);
    if (!answer->yes) return false;
  }
  return true;
}

void BApplication::ReadyToRun() {}

void BApplication::DispatchMessage(BMessage* message, BHandler* handler) {
  if (message->what == B_QUIT_REQUESTED && handler == this) {
    if (quitting_) return;
    if (QuitRequested()) Quit();
    return;
  }
  handler->MessageReceived(message);
}

status_t BApplication::GetAppInfo(app_info* info) const {
  if (info == nullptr) return B_BAD_VALUE;
  *info = app_info();
  std::vector<char> path(4096);
  // readlink writes no terminator, so one byte of the buffer is kept back for it.
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n < 0) return StatusFromErrno(errno);
  path[n] = '\0';
  info->ref = entry_ref(path.data());
  info->thread = Access::Core(this).tid;
  info->team = static_cast<team_id>(getpid());
  std::snprintf(info->signature, sizeof info->signature, "%s", signature_);
  return B_OK;
}

const char* BApplication::Signature() const { return signature_; }

int32 BApplication::CountWindows() const {
  return static_cast<int32>(platform::detail::WindowList().size());
}

BWindow* BApplication::WindowAt(int32 index) const {
  auto windows = platform::detail::WindowList();
  if (index < 0 || index >= static_cast<int32>(windows.size())) return nullptr;
  return windows[index].window;
}
