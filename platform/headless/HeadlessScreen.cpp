// The headless screen's side that a test calls: it plays the user and reads what is shown.
#include "platform/headless/HeadlessScreen.h"

#include <mutex>
#include <string>
#include <thread>

#include "platform/application/BMessage.h"
#include "platform/application/internal/KitThreads.h"
#include "platform/application/internal/LooperCore.h"
#include "platform/application/internal/LooperRegistry.h"
#include "platform/gl/BGLView.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/Recorder.h"
#include "platform/interface/BMenu.h"
#include "platform/interface/BScrollBar.h"
#include "platform/interface/BView.h"
#include "platform/interface/BWindow.h"
#include "platform/interface/internal/ScrollBarMoves.h"
#include "platform/internal/Screen.h"

namespace platform {

// Lets a test thread act as the user and read what the kit has recorded. Clicks, keys, menu
// choices and window closing become messages in the target looper's queue, while scroll bar moves
// go through the ScrollBarMoves helpers. Windows, alerts, panels and thumbs are read under the
// recorder's mutex and returned as copies, so a result stays valid while the kit moves on; frames
// come from the view's GL context instead. Panel answers are delivered directly on the test's
// thread, and an alert's answer wakes the thread blocked in Recorder::RunAlert. The constructor
// installs the recorder as the Screen, and the destructor takes it out again.
HeadlessScreen::HeadlessScreen() : recorder_(std::make_unique<headless::Recorder>()) {
  Screen::Install(recorder_.get());
}

HeadlessScreen::~HeadlessScreen() {
  // Shutdown comes first because it releases threads blocked in RunAlert with the answer -1;
  // joining before that could wait forever. The recorder stays installed until the join is over,
  // since those threads may still call it.
  recorder_->Shutdown();
  detail::JoinKitThreads();
  detail::SetRunnerClock(nullptr);
  Screen::Install(nullptr);
}

// ---- acts ----

void HeadlessScreen::Click(BView* view, BPoint where, int32 buttons) {
  // A view outside a window has no queue to post to, so the click is dropped.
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
  detail::DragScrollBar(bar, value);
}

void HeadlessScreen::ClickScrollBarArrow(BScrollBar* bar, int direction) {
  // Only the sign of direction counts: -3 becomes -1, while 0 and 5 both become 1. The last
  // argument picks the arrow's small step, or with true the trough's big one.
  detail::StepScrollBar(bar, direction < 0 ? -1 : 1, false);
}

void HeadlessScreen::ClickScrollBarTrough(BScrollBar* bar, int direction) {
  detail::StepScrollBar(bar, direction < 0 ? -1 : 1, true);
}

namespace {
// Searches inside WithLooper, so `chosen` stays false if the looper has gone and the function
// never runs. A null menu means the whole bar. True means that the message was queued, not that it
// has been handled.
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
      // Stops at the first menu of that name that holds the label; a menu of the same name without
      // it does not end the search. An entry of the bar without a sub-menu is passed over.
      for (int32 i = 0; i < bar->CountItems() && item == nullptr; ++i) {
        BMenu* sub = bar->ItemAt(i)->Submenu();
        if (sub && std::string(sub->Name()) == menu) item = sub->FindItem(label);
      }
    }
    if (item == nullptr || item->Message() == nullptr) return;
    detail::Entry entry;
    // Posts a copy, so the item keeps its own message and can be chosen again.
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
  // Without this check a null menu would make Choose search the whole bar.
  return menu != nullptr && Choose(window, menu, label);
}

void HeadlessScreen::CloseWindow(BWindow* window) {
  detail::Entry entry;
  entry.message = std::make_unique<BMessage>(B_QUIT_REQUESTED);
  detail::PostToLooper(detail::LooperId(window), std::move(entry));
}

bool HeadlessScreen::Sync(BWindow* window, std::chrono::milliseconds timeout) {
  // The signal is shared because the task may outlive this call: after a timeout the guard still
  // sets it when the queue lets go of the task.
  auto done = std::make_shared<detail::Signal>();
  struct Guard {
    std::shared_ptr<detail::Signal> done;
    ~Guard() { done->Set(); }
  };
  auto guard = std::make_shared<Guard>();  // made in place: a copy would set it early
  guard->done = done;
  // Run or dropped with a closing queue, the guard goes and sets the signal.
  if (!detail::PostTask(window, [guard] {})) return true;
  // Gives up this thread's share of the guard. If it were kept, the guard could not be destroyed
  // during the wait, and each Sync would run into its timeout.
  guard.reset();
  return done->WaitFor(timeout);
}

// ---- windows ----

std::optional<WindowInfo> HeadlessScreen::Window(BWindow* window) const {
  std::lock_guard lock(recorder_->mutex);
  // The pointer serves only as a map key, so asking about a deleted window is allowed.
  auto it = recorder_->windows.find(window);
  if (it == recorder_->windows.end()) return std::nullopt;
  return it->second;
}

bool HeadlessScreen::IsOpen(BWindow* window) const {
  std::lock_guard lock(recorder_->mutex);
  return recorder_->windows.count(window) > 0;
}

bool HeadlessScreen::WaitUntilClosed(BWindow* window, std::chrono::milliseconds timeout) {
  // Off the screen, and deleted: a looper leaves the registry as its destructor ends.
  const auto end = std::chrono::steady_clock::now() + timeout;
  // Both tests are needed: the recorder forgets a window when it leaves the screen, but its looper
  // stays registered until the destructor ends. IsOpen holds the mutex only for each look, which
  // lets CloseWindow in between.
  while (IsOpen(window) || detail::LooperId(window) != 0) {
    // The deadline is looked at only after the window was found still there, so a window already
    // gone gives true even with a timeout of 0.
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// ---- alerts ----

std::optional<AlertInfo> HeadlessScreen::WaitForAlert(std::chrono::milliseconds timeout) {
  std::unique_lock lock(recorder_->mutex);
  // The wait releases the mutex, which RunAlert needs to add its alert.
  if (!recorder_->WaitFor(lock, timeout, [&] { return !recorder_->alerts.empty(); }))
    return std::nullopt;
  // The front is the alert that has been open longest, the same one that AnswerAlert answers.
  return recorder_->alerts.front()->info;
}

std::optional<AlertInfo> HeadlessScreen::OpenAlert() const {
  std::lock_guard lock(recorder_->mutex);
  if (recorder_->alerts.empty()) return std::nullopt;
  return recorder_->alerts.front()->info;
}

bool HeadlessScreen::AnswerAlert(int32 index) {
  std::lock_guard lock(recorder_->mutex);
  if (recorder_->alerts.empty()) return false;
  auto alert = recorder_->alerts.front();
  recorder_->alerts.pop_front();
  alert->answer = index;
  alert->answered = true;
  // Test waits and blocked alerts share this condition, so all are woken and each checks its own
  // predicate; waking one could pick the wrong thread.
  recorder_->changed.notify_all();
  return true;
}

std::vector<AlertInfo> HeadlessScreen::AlertHistory() const {
  std::lock_guard lock(recorder_->mutex);
  return recorder_->history;
}

// ---- panels ----

std::optional<PanelInfo> HeadlessScreen::ShownPanel() const {
  std::lock_guard lock(recorder_->mutex);
  if (recorder_->panels.empty()) return std::nullopt;
  // The back is the panel shown last, as ShowPanel moves a panel that is shown again to the end.
  return recorder_->panels.back().second;
}

std::optional<PanelInfo> HeadlessScreen::WaitForPanel(std::chrono::milliseconds timeout) {
  std::unique_lock lock(recorder_->mutex);
  if (!recorder_->WaitFor(lock, timeout, [&] { return !recorder_->panels.empty(); }))
    return std::nullopt;
  return recorder_->panels.back().second;
}

namespace {
// The open panel of that mode shown last; it leaves the list when answered.
template <typename F>
bool AnswerPanel(headless::Recorder& recorder, std::optional<file_panel_mode> mode, F deliver) {
  // The mutex is not recursive, so `deliver` must not lead back on this thread to a recorder
  // method that locks it.
  std::lock_guard lock(recorder.mutex);
  for (auto it = recorder.panels.rbegin(); it != recorder.panels.rend(); ++it) {
    // Without a mode any panel matches, which is how CancelPanel takes the newest one.
    if (mode && it->second.mode != *mode) continue;
    BFilePanel* panel = it->first;
    // A reverse iterator's base() lies one element further on. With panels A, B, C and `it` at B,
    // it.base() is C and std::next(it).base() is B, the one to erase. The pointer was copied first
    // because the erase destroys the pair.
    recorder.panels.erase(std::next(it).base());
    // Still under the lock: the panel cannot be deleted meanwhile (its destructor
    // reports to this screen first).
    deliver(panel);
    recorder.changed.notify_all();
    return true;
  }
  return false;
}
}  // namespace

bool HeadlessScreen::AnswerSavePanel(const char* directory, const char* name) {
  if (directory == nullptr || name == nullptr) return false;
  return AnswerPanel(*recorder_, B_SAVE_PANEL,
                     [&](BFilePanel* p) { p->DeliverSave(directory, name); });
}

bool HeadlessScreen::AnswerOpenPanel(const char* file) {
  if (file == nullptr) return false;
  return AnswerPanel(*recorder_, B_OPEN_PANEL, [&](BFilePanel* p) { p->DeliverOpen(file); });
}

bool HeadlessScreen::CancelPanel() {
  return AnswerPanel(*recorder_, std::nullopt, [](BFilePanel* p) { p->DeliverCancel(); });
}

// ---- what is shown ----

uint64_t HeadlessScreen::FrameCount(BGLView* view) const {
  return view ? view->Context()->FrameCount() : 0;
}

GLImage HeadlessScreen::LastFrame(BGLView* view) const {
  return view ? view->Context()->FrontImage() : GLImage();
}

std::optional<float> HeadlessScreen::ThumbValue(BScrollBar* bar) const {
  std::lock_guard lock(recorder_->mutex);
  auto it = recorder_->thumbs.find(bar);
  if (it == recorder_->thumbs.end()) return std::nullopt;
  return it->second;
}

size_t HeadlessScreen::WaitingMessages(BLooper* looper, uint32 what) const {
  size_t count = 0;
  detail::WithLooper(detail::LooperId(looper),
                     [&](BLooper* l) { count = detail::Access::Core(l).CountWaiting(what); });
  return count;
}

// ---- time ----

void HeadlessScreen::UseManualClock() {
  // A second call keeps the same clock, so its time and the timers registered with it carry on.
  if (!recorder_->clock) recorder_->clock = std::make_shared<detail::ManualClock>();
  detail::SetRunnerClock(recorder_->clock);
}

void HeadlessScreen::AdvanceClock(bigtime_t microseconds) {
  if (!recorder_->clock) return;
  // The callback runs after each posted copy and holds manual time still until the looper has
  // taken it; otherwise several due times could pass before the looper ran once.
  recorder_->clock->Advance(
      microseconds,
      [this](const BMessenger& target, const std::shared_ptr<std::atomic<bool>>& waiting) {
        // Stays false if the target looper has gone, and the wait below is then skipped.
        bool running = false;
        std::thread::id thread;
        detail::WithLooper(detail::Access::LooperIdOf(target), [&](BLooper* looper) {
          const detail::LooperCore& core = detail::Access::Core(looper);
          // Held only to copy the two values out; the wait below must not keep the looper's mutex.
          std::lock_guard lock(core.mutex);
          running = core.running;
          thread = core.threadId;
        });
        if (!running) return;  // nothing takes it
        const auto end = std::chrono::steady_clock::now() + kWait;
        // A thread held by an alert cannot take the message until the test answers, and the test
        // is busy in this call, so waiting on would only use up the time limit. That limit is
        // kWait of real time for each copy.
        while (waiting->load() && !recorder_->HeldByAlert(thread) &&
               std::chrono::steady_clock::now() < end) {
          std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
      });
}

bigtime_t HeadlessScreen::ClockNow() const {
  return recorder_->clock ? recorder_->clock->Now() : 0;
}

}  // namespace platform
