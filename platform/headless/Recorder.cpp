// The headless screen's side that the kit calls: it records what would be shown.
#include "platform/headless/Recorder.h"

#include <algorithm>

#include "platform/application/BMessage.h"
#include "platform/interface/BAlert.h"
#include "platform/interface/BFilePanel.h"
#include "platform/interface/BMenu.h"
#include "platform/interface/BScrollBar.h"
#include "platform/interface/BView.h"
#include "platform/interface/BWindow.h"
#include "platform/interface/internal/ScrollBarMoves.h"

namespace platform::headless {

namespace {

// Copies what the kit shows into plain records under `mutex`, for the test's side to read. Changes
// to windows, alerts and panels signal `changed`, on which tests and blocked alerts wait. A
// window's menus are copied, sub-menus included, when it is shown. The application's loop has its
// own mutex and condition: Wake and StopLoop set flags that RunLoop acts on.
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

}  // namespace

void Recorder::RunLoop(const std::function<void()>& pump) {
  {
    std::lock_guard lock(loopMutex);
    // Clears the stop of an earlier run, which would end this one right after its first pump.
    stopped = false;
  }
  pump();
  for (;;) {
    std::unique_lock lock(loopMutex);
    loopCv.wait(lock, [&] { return woken || stopped; });
    if (stopped) return;
    // Cleared before the pump, so a Wake that arrives during it leads to another pass. Several
    // Wakes before this point merge into one. The lock is released first because Wake and StopLoop
    // need it.
    woken = false;
    lock.unlock();
    pump();
  }
}

void Recorder::Wake() {
  {
    std::lock_guard lock(loopMutex);
    woken = true;
  }
  loopCv.notify_all();
}

void Recorder::StopLoop() {
  {
    std::lock_guard lock(loopMutex);
    stopped = true;
  }
  loopCv.notify_all();
}

void Recorder::WaitUntil(const std::function<bool()>& ready) {
  while (!ready()) {
    std::unique_lock lock(loopMutex);
    // The short limit makes `ready` be asked again even when its result changes without a
    // notification here.
    loopCv.wait_for(lock, std::chrono::milliseconds(5));
  }
}

void Recorder::Shutdown() {
  std::lock_guard lock(mutex);
  shuttingDown = true;
  for (auto& alert : alerts) alert->answered = true;  // answer -1
  // Each blocked thread holds its own share of its alert, so clearing the list does not destroy
  // what it still reads.
  alerts.clear();
  panels.clear();
  changed.notify_all();
}

// Call with `mutex` held. Views other than scroll bars are ignored; barWindows remembers the owner
// so that CloseWindow can find the thumbs to drop.
void Recorder::RecordBar(BWindow* window, BView* view) {
  if (auto* bar = dynamic_cast<BScrollBar*>(view)) {
    barWindows[bar] = window;
    thumbs[bar] = detail::ThumbValue(*bar);
  }
}

void Recorder::ShowWindow(BWindow* window) {
  WindowInfo info;
  info.title = window->Title();
  info.frame = window->Frame();
  info.flags = window->Flags();
  info.type = window->Type();
  if (BMenuBar* bar = window->KeyMenuBar()) info.menus = MenuEntries(bar);
  std::lock_guard lock(mutex);
  windows[window] = std::move(info);
  // Catches the bars added before the window was shown; ViewAdded records a later one.
  for (int32 i = 0; i < window->CountChildren(); ++i) RecordBar(window, window->ChildAt(i));
  changed.notify_all();
}

void Recorder::CloseWindow(BWindow* window) {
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

void Recorder::ViewAdded(BWindow* window, BView* view) {
  std::lock_guard lock(mutex);
  RecordBar(window, view);
}

void Recorder::ScrollBarMoved(BScrollBar* bar, float value) {
  std::lock_guard lock(mutex);
  auto it = thumbs.find(bar);
  // A bar not yet recorded is ignored, so it has no thumb value until RecordBar has seen it.
  if (it != thumbs.end()) it->second = value;
}

int32 Recorder::RunAlert(BAlert* alert) {
  auto pending = std::make_shared<PendingAlert>();
  pending->info.title = alert->Title();
  pending->info.text = alert->Text();
  for (int32 i = 0; i < alert->CountButtons(); ++i) {
    pending->info.buttons.emplace_back(alert->ButtonLabel(i));
  }
  pending->info.type = alert->Type();
  pending->info.width = alert->ButtonWidth();
  pending->thread = std::this_thread::get_id();
  std::unique_lock lock(mutex);
  // Tested under the lock that Shutdown takes: an alert is either in the list when Shutdown
  // answers them all, or it sees the flag here. None is left waiting.
  if (shuttingDown) return -1;
  history.push_back(pending->info);
  alerts.push_back(pending);
  changed.notify_all();
  // Releases the mutex while waiting, so AnswerAlert can get in; the predicate ignores signals
  // meant for others.
  changed.wait(lock, [&] { return pending->answered; });
  return pending->answer;
}

bool Recorder::HeldByAlert(std::thread::id thread) const {
  std::lock_guard lock(mutex);
  // AnswerAlert removes the alert from the list, so its thread counts as free from then on, even
  // before it has woken.
  return std::any_of(alerts.begin(), alerts.end(),
                     [&](const auto& alert) { return alert->thread == thread; });
}

void Recorder::ShowPanel(BFilePanel* panel) {
  PanelInfo info;
  info.mode = panel->PanelMode();
  info.directory = panel->PanelDirectory();
  info.saveText = panel->SaveText();
  std::lock_guard lock(mutex);
  // A panel shown again moves to the end with fresh details instead of being listed twice.
  std::erase_if(panels, [&](const auto& p) { return p.first == panel; });
  panels.emplace_back(panel, std::move(info));
  changed.notify_all();
}

void Recorder::HidePanel(BFilePanel* panel) {
  std::lock_guard lock(mutex);
  // Finds nothing to erase if the panel was already answered, which does no harm.
  std::erase_if(panels, [&](const auto& p) { return p.first == panel; });
  changed.notify_all();
}

}  // namespace platform::headless
