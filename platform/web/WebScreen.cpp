// The screen in a web browser. The kit's threads ask for the page's work here; it is done
// on the page's thread, with the page's script (page.js, the object TL) drawing what it
// is told.
#include "platform/web/WebScreen.h"

#include <emscripten/em_asm.h>

#include <atomic>
#include <chrono>

#include "platform/application/internal/LooperCore.h"
#include "platform/application/internal/LooperRegistry.h"
#include "platform/gl/BGLView.h"
#include "platform/interface/BAlert.h"
#include "platform/interface/BFilePanel.h"
#include "platform/interface/BMenu.h"
#include "platform/interface/BScrollBar.h"
#include "platform/interface/BWindow.h"
#include "platform/interface/internal/ScrollBarMoves.h"
#include "platform/internal/KitSync.h"
#include "platform/internal/ProgramName.h"
#include "platform/web/Frames.h"
#include "platform/web/Json.h"
#include "platform/web/PageState.h"
#include "platform/web/PageThread.h"

namespace platform {

using web::JsonNumber;
using web::JsonString;
using web::PostToPage;
using web::RunOnPage;

namespace {

// Set and cleared by the screen's own thread and read by the page's event functions, hence atomic.
// It is null while no screen exists, and callers of Page() have to check for that.
std::atomic<WebScreen::Impl*> g_page{nullptr};

// Members without the enclosing braces, to be put inside an object that the caller opens and
// closes.
std::string Rect(const BRect& frame) {
  return "\"left\":" + JsonNumber(frame.left) + ",\"top\":" + JsonNumber(frame.top) +
         ",\"width\":" + JsonNumber(frame.IntegerWidth()) +
         ",\"height\":" + JsonNumber(frame.IntegerHeight());
}

// The window whose thread calls, if any.
BWindow* CallingWindow() {
  // A thread that runs no window's loop, such as the program's main thread, finds no entry and
  // gets null.
  for (const detail::WindowEntry& entry : detail::WindowList()) {
    if (detail::Access::Core(entry.looper).OnLooperThread()) return entry.window;
  }
  return nullptr;
}

}  // namespace

WebScreen::Impl* WebScreen::Page() { return g_page.load(); }

// The browser build's program shows itself on the page.
std::unique_ptr<Screen> MakeProgramScreen() { return std::make_unique<WebScreen>(); }

// Registers the view as well as describing it: each call takes a new id and enters it in the maps
// through which the page's events find the view. Call it once for a view, on the page's thread.
std::string WebScreen::Impl::DescribeView(BView* view, int windowId) {
  const int id = nextId++;
  viewIds[view] = id;
  views[id] = view;
  // The object is left open; each kind below adds its own members and closes it.
  std::string text = "{\"id\":" + std::to_string(id) + "," + Rect(view->Frame());
  // The height written for a menu bar repeats the key that Rect has written. JSON.parse keeps the
  // later of two equal keys, so the page gets kHeight and not the frame's height.
  if (auto* bar = dynamic_cast<BMenuBar*>(view)) {
    // The bar's items open its menus; one level of items below each, as the kit's menus.
    text +=
        ",\"kind\":\"menubar\",\"height\":" + std::to_string(BMenuBar::kHeight) + ",\"menus\":[";
    for (int32 i = 0; i < bar->CountItems(); ++i) {
      BMenuItem* title = bar->ItemAt(i);
      if (i > 0) text += ",";
      text += "{\"label\":" + JsonString(title->Label()) + ",\"items\":[";
      if (BMenu* menu = title->Submenu()) {
        for (int32 k = 0; k < menu->CountItems(); ++k) {
          BMenuItem* item = menu->ItemAt(k);
          if (k > 0) text += ",";
          // A separator gets no id, so no choice of it can come back from the page.
          if (item->IsSeparator()) {
            text += "{\"separator\":true}";
            continue;
          }
          const int itemId = nextId++;
          // The window's id is kept with the item because a choice is posted to that window, and
          // because Forget finds the window's items by it.
          items[itemId] = {windowId, item};
          text += "{\"id\":" + std::to_string(itemId) + ",\"label\":" + JsonString(item->Label()) +
                  ",\"enabled\":" + (item->IsEnabled() ? "true" : "false") + "}";
        }
      }
      text += "]}";
    }
    return text + "]}";
  }
  if (auto* gl = dynamic_cast<BGLView*>(view)) {
    // This makes the entry with no painter yet; MakePainters fills it in once the page has the
    // canvas.
    glViews[gl].id = id;
    return text + ",\"kind\":\"gl\"}";
  }
  if (auto* bar = dynamic_cast<BScrollBar*>(view)) {
    barIds[bar] = id;
    bars[id] = bar;
    float min, max;
    bar->GetRange(&min, &max);
    return text + ",\"kind\":\"scrollbar\",\"vertical\":" +
           (bar->Orientation() == B_VERTICAL ? "true" : "false") + ",\"min\":" + JsonNumber(min) +
           ",\"max\":" + JsonNumber(max) + ",\"value\":" + JsonNumber(detail::ThumbValue(*bar)) +
           "}";
  }
  return text + ",\"kind\":\"view\"}";
}

// Describes the window's direct children in their order, and through DescribeView registers them,
// so this too is to be run once for a showing.
std::string WebScreen::Impl::Describe(BWindow* window, int windowId) {
  const BRect bounds = window->Bounds();
  std::string text =
      "{\"id\":" + std::to_string(windowId) + ",\"title\":" + JsonString(window->Title()) +
      ",\"width\":" + JsonNumber(bounds.IntegerWidth()) +
      ",\"height\":" + JsonNumber(bounds.IntegerHeight()) +
      ",\"closable\":" + ((window->Flags() & B_NOT_CLOSABLE) ? "false" : "true") + ",\"views\":[";
  for (int32 i = 0; i < window->CountChildren(); ++i) {
    if (i > 0) text += ",";
    text += DescribeView(window->ChildAt(i), windowId);
  }
  return text + "]}";
}

// Canvases come with the window's part of the page; each GL view's painter is made once
// its canvas is there.
static void MakePainters(WebScreen::Impl& d) {
  // Runs after each window or view is added and passes over the views that have a painter. A view
  // with id 7 is looked for as "#tl-view-7".
  for (auto& [view, part] : d.glViews) {
    if (!part.painter) {
      part.painter = std::make_unique<web::FramePainter>("#tl-view-" + std::to_string(part.id));
      if (!part.painter->Ready()) EM_ASM({ TL.noWebGL(); });
    }
  }
}

// Needs the window and its children alive, since it goes through them to find their entries. A
// window that is not registered, or already forgotten, changes nothing.
void WebScreen::Impl::Forget(BWindow* window) {
  const auto it = windowIds.find(window);
  if (it == windowIds.end()) return;
  const int windowId = it->second;
  for (int32 i = 0; i < window->CountChildren(); ++i) {
    BView* view = window->ChildAt(i);
    if (auto v = viewIds.find(view); v != viewIds.end()) {
      views.erase(v->second);
      viewIds.erase(v);
    }
    if (auto* bar = dynamic_cast<BScrollBar*>(view)) {
      if (auto b = barIds.find(bar); b != barIds.end()) {
        bars.erase(b->second);
        barIds.erase(b);
      }
    }
    // Destroys the painter too, before the page is told to close the window.
    if (auto* gl = dynamic_cast<BGLView*>(view)) glViews.erase(gl);
  }
  // Menu items are not among the window's children, so they are found by the window's id.
  std::erase_if(items, [windowId](const auto& entry) { return entry.second.first == windowId; });
  windows.erase(windowId);
  windowIds.erase(it);
  EM_ASM({ TL.closeWindow($0); }, windowId);
}

BWindow* WebScreen::Impl::WindowOf(int id, int64* looper) const {
  const auto it = windows.find(id);
  if (it == windows.end()) return nullptr;
  // Left untouched when the window is unknown, so callers must look at the result first.
  if (looper) *looper = it->second.looper;
  return it->second.window;
}

int WebScreen::Impl::PanelId(BFilePanel* panel) {
  // A panel keeps its id until HidePanel removes it.
  if (auto it = panelIds.find(panel); it != panelIds.end()) return it->second;
  const int id = nextId++;
  panelIds[panel] = id;
  panels[id] = panel;
  return id;
}

WebScreen::WebScreen() : impl_(std::make_unique<Impl>()) {
  g_page = impl_.get();
  PostToPage([] { EM_ASM({ TL.started(); }); });
}

WebScreen::~WebScreen() {
  RunOnPage([] {});  // what the page had queued of this screen has run
  // The members are destroyed after this body, so Page() already answers null when impl_ goes.
  g_page = nullptr;
}

void WebScreen::RunLoop(const std::function<void()>& pump) {
  Impl& d = *impl_;
  {
    std::lock_guard lock(d.loopMutex);
    // Clears the stop of an earlier run. woken is kept, so a Wake that came before the loop still
    // brings a pump.
    d.stop = false;
  }
  pump();
  for (;;) {
    {
      std::unique_lock lock(d.loopMutex);
      // The condition covers wakes that came while pump ran, when nobody was waiting, and ignores
      // spurious ones.
      d.loopWoken.wait(lock, [&d] { return d.woken || d.stop; });
      // A stop goes before a pending wake: the loop returns without another pump.
      if (d.stop) return;
      // Cleared before the pump, not after it, so that a Wake during the pump causes one more
      // round. Several wakes before this point share one pump.
      d.woken = false;
    }
    pump();
  }
}

void WebScreen::Wake() {
  std::lock_guard lock(impl_->loopMutex);
  impl_->woken = true;
  impl_->loopWoken.notify_all();
}

void WebScreen::StopLoop() {
  std::lock_guard lock(impl_->loopMutex);
  impl_->stop = true;
  impl_->loopWoken.notify_all();
}

// No thread but the page's does the screen's work, and that one never waits here.
void WebScreen::WaitUntil(const std::function<bool()>& ready) {
  // The condition is tested without the lock, and again after a notification or 2 ms, so it may
  // become true without anyone calling Wake. woken is not touched, which leaves a pending wake for
  // RunLoop.
  while (!ready()) {
    std::unique_lock lock(impl_->loopMutex);
    impl_->loopWoken.wait_for(lock, std::chrono::milliseconds(2));
  }
}

void WebScreen::Shutdown() {
  RunOnPage([this] {
    Impl& d = *impl_;
    // Set on the page's thread, where RunAlert registers its alerts: an alert is either in the map
    // already and answered below, or refused.
    d.shuttingDown = true;
    for (auto& [id, wait] : d.alerts) {
      EM_ASM({ TL.closeAlert($0); }, id);
      // The answer is stored before the signal is set, because the waiting thread reads it as soon
      // as it wakes.
      wait->answer = -1;
      wait->answered->Set();
    }
    // An answer that the page still sends for one of these finds no entry and is ignored.
    d.alerts.clear();
    EM_ASM({ TL.hidePanels(); });
  });
}

void WebScreen::ShowWindow(BWindow* window) {
  RunOnPage([this, window] {
    Impl& d = *impl_;
    // Showing a window again while it is registered does nothing, so its views are not registered
    // twice.
    if (d.windowIds.count(window)) return;
    const int id = d.nextId++;
    d.windowIds[window] = id;
    // The looper's id is stored beside the pointer, so that events are posted by id.
    d.windows[id] = {window, detail::LooperId(window)};
    const std::string description = d.Describe(window, id);
    EM_ASM({ TL.showWindow(JSON.parse(UTF8ToString($0))); }, description.c_str());
    // After showWindow, since the painters look for canvases that it has put on the page.
    MakePainters(d);
  });
}

void WebScreen::CloseWindow(BWindow* window) {
  // Waits for the page: once this returns, the page's events no longer find the window and it may
  // be deleted.
  RunOnPage([this, window] { impl_->Forget(window); });
}

void WebScreen::ViewAdded(BWindow* window, BView* view) {
  RunOnPage([this, window, view] {
    Impl& d = *impl_;
    const auto it = d.windowIds.find(window);
    // A window not shown yet needs nothing here; ShowWindow will describe this view with the other
    // children.
    if (it == d.windowIds.end()) return;
    const std::string description = d.DescribeView(view, it->second);
    EM_ASM({ TL.addView($0, JSON.parse(UTF8ToString($1))); }, it->second, description.c_str());
    MakePainters(d);
  });
}

void WebScreen::FrameReady(BGLView* view) {
  {
    std::lock_guard lock(impl_->framesMutex);
    if (!impl_->framesPending.insert(view).second) return;  // one paint asked at a time
  }
  PostToPage([this, view] {
    Impl& d = *impl_;
    {
      std::lock_guard lock(d.framesMutex);
      // Taken out before the frame is read. A frame published during the painting can then ask for
      // another paint; removed afterwards, that request would be swallowed and the last frame
      // might stay unpainted.
      d.framesPending.erase(view);
    }
    // The window may have closed since this was queued, so the pointer serves as a key until the
    // entry is found.
    const auto it = d.glViews.find(view);
    if (it == d.glViews.end() || !it->second.painter) return;
    web::FramePainter& painter = *it->second.painter;
    const int id = it->second.id;
    // Paints the newest published frame, so several swaps before this runs cost one paint. Without
    // a published frame the page is not told of any.
    if (web::ReadFrame(view->Context(), [&](const web::DrawList& frame) { painter.Paint(frame); }))
      EM_ASM({ TL.framePainted($0); }, id);
  });
}

void WebScreen::ScrollBarMoved(BScrollBar* bar, float value) {
  PostToPage([this, bar, value] {
    // Just a key here: a bar whose window has closed meanwhile is no longer in the map.
    const auto it = impl_->barIds.find(bar);
    if (it != impl_->barIds.end()) EM_ASM({ TL.scrollBarMoved($0, $1); }, it->second, value);
  });
}

int32 WebScreen::RunAlert(BAlert* alert) {
  // Shared with the entry in alerts, which the page's thread removes before it signals; either
  // side may let go first.
  auto wait = std::make_shared<Impl::AlertWait>();
  wait->answered = std::make_shared<detail::Signal>();
  BWindow* asking = CallingWindow();
  std::string description;
  {
    // Put together on the calling thread and left open: the alert's id and window are added on the
    // page's thread, where ids are given out.
    description =
        "{\"title\":" + JsonString(*alert->Title() ? alert->Title() : detail::ProgramName()) +
        ",\"text\":" + JsonString(alert->Text()) +
        ",\"type\":" + std::to_string(static_cast<int>(alert->Type())) + ",\"buttons\":[";
    for (int32 i = 0; i < alert->CountButtons(); ++i) {
      if (i > 0) description += ",";
      description += JsonString(alert->ButtonLabel(i));
    }
    description += "]";
  }
  bool shown = false;
  RunOnPage([&] {
    Impl& d = *impl_;
    if (d.shuttingDown) return;
    const int id = d.nextId++;
    // Registered before it is shown, so that the answer finds its entry.
    d.alerts[id] = wait;
    // Ids start at 1, so 0 tells the page that no shown window asked.
    int windowId = 0;
    if (auto it = d.windowIds.find(asking); asking && it != d.windowIds.end())
      windowId = it->second;
    const std::string text = description + ",\"id\":" + std::to_string(id) +
                             ",\"window\":" + std::to_string(windowId) + "}";
    EM_ASM({ TL.showAlert(JSON.parse(UTF8ToString($0))); }, text.c_str());
    shown = true;
  });
  if (!shown) return -1;
  // The page's thread answers (WebEvents.cpp); this thread handles nothing meanwhile.
  wait->answered->Wait();
  // The index of the chosen button, or -1 if Shutdown ended the wait.
  return wait->answer;
}

void WebScreen::ShowPanel(BFilePanel* panel) {
  PostToPage([this, panel] {
    Impl& d = *impl_;
    // Asked again here because the call was only queued: the panel may have been hidden, or the
    // screen shut down, since then.
    if (d.shuttingDown || !panel->IsShowing()) return;
    const int id = d.PanelId(panel);
    if (panel->PanelMode() == B_SAVE_PANEL) {
      const std::string name = panel->SaveText();
      EM_ASM({ TL.showSavePanel($0, UTF8ToString($1)); }, id, name.c_str());
    } else {
      EM_ASM({ TL.showOpenPanel($0); }, id);
    }
  });
}

void WebScreen::HidePanel(BFilePanel* panel) {
  RunOnPage([this, panel] {
    Impl& d = *impl_;
    // A panel that was not shown, or is hidden already, has no id and needs nothing.
    const auto it = d.panelIds.find(panel);
    if (it == d.panelIds.end()) return;
    EM_ASM({ TL.hidePanel($0); }, it->second);
    d.panels.erase(it->second);  // a panel shown again gets a new id
    d.panelIds.erase(it);
  });
}

}  // namespace platform
