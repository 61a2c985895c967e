#include "platform/headless/HeadlessScreen.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include "platform/BGLView.h"
#include "platform/BMenu.h"
#include "platform/BMessage.h"
#include "platform/BScrollBar.h"
#include "platform/BView.h"
#include "platform/BWindow.h"
#include "platform/KitThreads.h"
#include "platform/LooperRegistry.h"
#include "platform/ManualClock.h"
#include "platform/Screen.h"

namespace platform {

namespace {

std::vector<MenuEntry> MenuEntries(const BMenu* menu) {
  std::vector<MenuEntry> entries;
  for (int32 i = 0; i < menu->CountItems(); ++i) {
    const BMenuItem* item = menu->ItemAt(i);
    MenuEntry entry;
    entry.separator = item->IsSeparator();
    if (!entry.separator) entry.label = item->Label();
    if (item->Message()) entry.what = item->Message()->what;
    if (item->Submenu()) entry.items = MenuEntries(item->Submenu());
    entries.push_back(std::move(entry));
  }
  return entries;
}

struct PendingAlert {
  AlertInfo info;
  bool answered = false;
  int32 answer = -1;
};

}  // namespace

struct HeadlessScreen::Impl : Screen {
  // What is shown. Never held while posting to a looper that the loop below runs.
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::map<BWindow*, WindowInfo> windows;
  std::map<BScrollBar*, BWindow*> barWindows;
  std::map<BScrollBar*, float> thumbs;
  std::deque<std::shared_ptr<PendingAlert>> alerts;
  std::vector<AlertInfo> history;
  std::vector<std::pair<BFilePanel*, PanelInfo>> panels;  // open ones, in the order shown
  bool shuttingDown = false;

  // The application's loop.
  std::mutex loopMutex;
  std::condition_variable loopCv;
  bool woken = false;
  bool stopped = false;

  std::shared_ptr<detail::ManualClock> clock;

  void RunLoop(const std::function<void()>& pump) override {
    {
      std::lock_guard lock(loopMutex);
      stopped = false;
    }
    pump();
    for (;;) {
      std::unique_lock lock(loopMutex);
      loopCv.wait(lock, [&] { return woken || stopped; });
      if (stopped) return;
      woken = false;
      lock.unlock();
      pump();
    }
  }

  void Wake() override {
    {
      std::lock_guard lock(loopMutex);
      woken = true;
    }
    loopCv.notify_all();
  }

  void StopLoop() override {
    {
      std::lock_guard lock(loopMutex);
      stopped = true;
    }
    loopCv.notify_all();
  }

  void WaitUntil(const std::function<bool()>& ready) override {
    while (!ready()) {
      std::unique_lock lock(loopMutex);
      loopCv.wait_for(lock, std::chrono::milliseconds(5));
    }
  }

  void Shutdown() override {
    std::lock_guard lock(mutex);
    shuttingDown = true;
    for (auto& alert : alerts) alert->answered = true;  // answer -1
    alerts.clear();
    panels.clear();
    changed.notify_all();
  }

  void RecordBar(BWindow* window, BView* view) {
    if (auto* bar = dynamic_cast<BScrollBar*>(view)) {
      barWindows[bar] = window;
      thumbs[bar] = bar->Value();
    }
  }

  void ShowWindow(BWindow* window) override {
    WindowInfo info;
    info.title = window->Title();
    info.frame = window->Frame();
    info.flags = window->Flags();
    info.type = window->Type();
    if (BMenuBar* bar = window->KeyMenuBar()) info.menus = MenuEntries(bar);
    std::lock_guard lock(mutex);
    windows[window] = std::move(info);
    for (int32 i = 0; i < window->CountChildren(); ++i) RecordBar(window, window->ChildAt(i));
    changed.notify_all();
  }

  void CloseWindow(BWindow* window) override {
    std::lock_guard lock(mutex);
    windows.erase(window);
    for (auto it = barWindows.begin(); it != barWindows.end();) {
      if (it->second == window) {
        thumbs.erase(it->first);
        it = barWindows.erase(it);
      } else {
        ++it;
      }
    }
    changed.notify_all();
  }

  void ViewAdded(BWindow* window, BView* view) override {
    std::lock_guard lock(mutex);
    RecordBar(window, view);
  }

  void FrameReady(BGLView*) override {}

  void ScrollBarMoved(BScrollBar* bar, float value) override {
    std::lock_guard lock(mutex);
    auto it = thumbs.find(bar);
    if (it != thumbs.end()) it->second = value;
  }

  int32 RunAlert(BAlert* alert) override {
    auto pending = std::make_shared<PendingAlert>();
    pending->info.title = alert->Title();
    pending->info.text = alert->Text();
    for (int32 i = 0; i < alert->CountButtons(); ++i) {
      pending->info.buttons.emplace_back(alert->ButtonLabel(i));
    }
    pending->info.type = alert->Type();
    pending->info.width = alert->ButtonWidth();
    std::unique_lock lock(mutex);
    if (shuttingDown) return -1;
    history.push_back(pending->info);
    alerts.push_back(pending);
    changed.notify_all();
    changed.wait(lock, [&] { return pending->answered; });
    return pending->answer;
  }

  void ShowPanel(BFilePanel* panel) override {
    PanelInfo info;
    info.mode = panel->PanelMode();
    info.directory = panel->PanelDirectory();
    info.saveText = panel->SaveText();
    std::lock_guard lock(mutex);
    std::erase_if(panels, [&](const auto& p) { return p.first == panel; });
    panels.emplace_back(panel, std::move(info));
    changed.notify_all();
  }

  void HidePanel(BFilePanel* panel) override {
    std::lock_guard lock(mutex);
    std::erase_if(panels, [&](const auto& p) { return p.first == panel; });
    changed.notify_all();
  }

  template <typename Pred>
  bool WaitFor(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds timeout, Pred pred) {
    return changed.wait_for(lock, timeout, pred);
  }
};

HeadlessScreen::HeadlessScreen() : impl_(std::make_unique<Impl>()) { Screen::Install(impl_.get()); }

HeadlessScreen::~HeadlessScreen() {
  impl_->Shutdown();
  detail::JoinKitThreads();
  detail::SetManualClock(nullptr);
  Screen::Install(nullptr);
}

// ---- acts ----

void HeadlessScreen::Click(BView* view, BPoint where, int32 buttons) {
  if (view == nullptr || view->Window() == nullptr) return;
  BMessage message(B_MOUSE_DOWN);
  message.AddInt32("buttons", buttons);
  message.AddPoint("where", where);
  message.AddInt32("clicks", 1);
  view->Window()->PostMessage(&message, view);
}

void HeadlessScreen::PressKey(BWindow* window, const char* bytes) {
  if (bytes == nullptr) return;
  detail::Entry entry;
  entry.message = std::make_unique<BMessage>(B_KEY_DOWN);
  entry.message->AddString("bytes", bytes);
  entry.message->AddInt32("key", 0);
  entry.message->AddInt32("modifiers", 0);
  detail::PostToLooper(detail::LooperId(window), std::move(entry));
}

void HeadlessScreen::DragScrollBar(BScrollBar* bar, float value) {
  if (bar == nullptr || bar->Window() == nullptr) return;
  detail::PostTask(bar->Window(), [bar, value] { bar->SetValue(value); });
}

namespace {
bool Choose(BWindow* window, const char* menu, const char* label) {
  if (label == nullptr) return false;
  const int64 id = detail::LooperId(window);
  bool chosen = false;
  detail::WithLooper(id, [&](BLooper*) {
    BMenuBar* bar = window->KeyMenuBar();
    if (bar == nullptr) return;
    BMenuItem* item = nullptr;
    if (menu == nullptr) {
      item = bar->FindItem(label);
    } else {
      for (int32 i = 0; i < bar->CountItems() && item == nullptr; ++i) {
        BMenu* sub = bar->ItemAt(i)->Submenu();
        if (sub && std::string(sub->Name()) == menu) item = sub->FindItem(label);
      }
    }
    if (item == nullptr || item->Message() == nullptr) return;
    detail::Entry entry;
    entry.message = std::make_unique<BMessage>(*item->Message());
    chosen = detail::Access::Core(window).Post(std::move(entry)) == B_OK;
  });
  return chosen;
}
}  // namespace

bool HeadlessScreen::ChooseMenuItem(BWindow* window, const char* label) {
  return Choose(window, nullptr, label);
}

bool HeadlessScreen::ChooseMenuItem(BWindow* window, const char* menu, const char* label) {
  return menu != nullptr && Choose(window, menu, label);
}

void HeadlessScreen::CloseWindow(BWindow* window) {
  detail::Entry entry;
  entry.message = std::make_unique<BMessage>(B_QUIT_REQUESTED);
  detail::PostToLooper(detail::LooperId(window), std::move(entry));
}

bool HeadlessScreen::Sync(BWindow* window, std::chrono::milliseconds timeout) {
  auto done = std::make_shared<detail::Signal>();
  struct Guard {
    std::shared_ptr<detail::Signal> done;
    ~Guard() { done->Set(); }
  };
  auto guard = std::make_shared<Guard>();  // made in place: a copy would set it early
  guard->done = done;
  // Run or dropped with a closing queue, the guard goes and sets the signal.
  if (!detail::PostTask(window, [guard] {})) return true;
  guard.reset();
  return done->WaitFor(timeout);
}

// ---- windows ----

std::optional<WindowInfo> HeadlessScreen::Window(BWindow* window) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->windows.find(window);
  if (it == impl_->windows.end()) return std::nullopt;
  return it->second;
}

bool HeadlessScreen::IsOpen(BWindow* window) const {
  std::lock_guard lock(impl_->mutex);
  return impl_->windows.count(window) > 0;
}

bool HeadlessScreen::WaitUntilClosed(BWindow* window, std::chrono::milliseconds timeout) {
  // Off the screen, and deleted: a looper leaves the registry as its destructor ends.
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (IsOpen(window) || detail::LooperId(window) != 0) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// ---- alerts ----

std::optional<AlertInfo> HeadlessScreen::WaitForAlert(std::chrono::milliseconds timeout) {
  std::unique_lock lock(impl_->mutex);
  if (!impl_->WaitFor(lock, timeout, [&] { return !impl_->alerts.empty(); })) return std::nullopt;
  return impl_->alerts.front()->info;
}

std::optional<AlertInfo> HeadlessScreen::OpenAlert() const {
  std::lock_guard lock(impl_->mutex);
  if (impl_->alerts.empty()) return std::nullopt;
  return impl_->alerts.front()->info;
}

bool HeadlessScreen::AnswerAlert(int32 index) {
  std::lock_guard lock(impl_->mutex);
  if (impl_->alerts.empty()) return false;
  auto alert = impl_->alerts.front();
  impl_->alerts.pop_front();
  alert->answer = index;
  alert->answered = true;
  impl_->changed.notify_all();
  return true;
}

std::vector<AlertInfo> HeadlessScreen::AlertHistory() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->history;
}

// ---- panels ----

std::optional<PanelInfo> HeadlessScreen::ShownPanel() const {
  std::lock_guard lock(impl_->mutex);
  if (impl_->panels.empty()) return std::nullopt;
  return impl_->panels.back().second;
}

std::optional<PanelInfo> HeadlessScreen::WaitForPanel(std::chrono::milliseconds timeout) {
  std::unique_lock lock(impl_->mutex);
  if (!impl_->WaitFor(lock, timeout, [&] { return !impl_->panels.empty(); })) return std::nullopt;
  return impl_->panels.back().second;
}

namespace {
// The open panel of that mode shown last; it leaves the list when answered.
template <typename F>
bool AnswerPanel(HeadlessScreen::Impl& impl, std::optional<file_panel_mode> mode, F deliver) {
  std::lock_guard lock(impl.mutex);
  for (auto it = impl.panels.rbegin(); it != impl.panels.rend(); ++it) {
    if (mode && it->second.mode != *mode) continue;
    BFilePanel* panel = it->first;
    impl.panels.erase(std::next(it).base());
    // Still under the lock: the panel cannot be deleted meanwhile (its destructor
    // reports to this screen first).
    deliver(panel);
    impl.changed.notify_all();
    return true;
  }
  return false;
}
}  // namespace

bool HeadlessScreen::AnswerSavePanel(const char* directory, const char* name) {
  if (directory == nullptr || name == nullptr) return false;
  return AnswerPanel(*impl_, B_SAVE_PANEL,
                     [&](BFilePanel* p) { p->DeliverSave(directory, name); });
}

bool HeadlessScreen::AnswerOpenPanel(const char* file) {
  if (file == nullptr) return false;
  return AnswerPanel(*impl_, B_OPEN_PANEL, [&](BFilePanel* p) { p->DeliverOpen(file); });
}

bool HeadlessScreen::CancelPanel() {
  return AnswerPanel(*impl_, std::nullopt, [](BFilePanel* p) { p->DeliverCancel(); });
}

// ---- what is shown ----

uint64_t HeadlessScreen::FrameCount(BGLView* view) const {
  return view ? view->Context()->FrameCount() : 0;
}

GLImage HeadlessScreen::LastFrame(BGLView* view) const {
  return view ? view->Context()->FrontImage() : GLImage();
}

std::optional<float> HeadlessScreen::ThumbValue(BScrollBar* bar) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->thumbs.find(bar);
  if (it == impl_->thumbs.end()) return std::nullopt;
  return it->second;
}

// ---- time ----

void HeadlessScreen::UseManualClock() {
  if (!impl_->clock) impl_->clock = std::make_shared<detail::ManualClock>();
  detail::SetManualClock(impl_->clock);
}

void HeadlessScreen::AdvanceClock(bigtime_t microseconds) {
  if (impl_->clock) impl_->clock->Advance(microseconds);
}

bigtime_t HeadlessScreen::ClockNow() const { return impl_->clock ? impl_->clock->Now() : 0; }

}  // namespace platform
