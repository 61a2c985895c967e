// The page's events, as page.js hands them in on the page's thread, turned into the kit's
// messages and answers, as FLTK's are on the desktop.
#include <emscripten/em_asm.h>
#include <emscripten/emscripten.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/application/BMessage.h"
#include "platform/application/internal/LooperCore.h"
#include "platform/application/internal/LooperRegistry.h"
#include "platform/interface/BFilePanel.h"
#include "platform/interface/BMenu.h"
#include "platform/interface/BView.h"
#include "platform/interface/BWindow.h"
#include "platform/interface/internal/ScrollBarMoves.h"
#include "platform/internal/KitSync.h"
#include "platform/web/PageState.h"
#include "platform/web/PageThread.h"

namespace {

using platform::WebScreen;
namespace detail = platform::detail;

BView* ViewOf(int id) {
  WebScreen::Impl* d = WebScreen::Page();
  if (d == nullptr) return nullptr;
  const auto it = d->views.find(id);
  return it == d->views.end() ? nullptr : it->second;
}

BScrollBar* BarOf(int id) {
  WebScreen::Impl* d = WebScreen::Page();
  if (d == nullptr) return nullptr;
  const auto it = d->bars.find(id);
  return it == d->bars.end() ? nullptr : it->second;
}

// Posts to the looper of a window still shown; false if there is none.
bool PostToWindow(int windowId, BMessage message, BHandler* handler = nullptr) {
  WebScreen::Impl* d = WebScreen::Page();
  int64 looper = 0;
  if (d == nullptr || d->WindowOf(windowId, &looper) == nullptr) return false;
  detail::Entry entry;
  entry.message = std::make_unique<BMessage>(std::move(message));
  entry.handler = handler;
  return detail::PostToLooper(looper, std::move(entry)) == B_OK;
}

BFilePanel* PanelOf(int id) {
  WebScreen::Impl* d = WebScreen::Page();
  if (d == nullptr) return nullptr;
  const auto it = d->panels.find(id);
  return it == d->panels.end() ? nullptr : it->second;
}

// A folder of its own for each file that goes to or from the page, in the program's
// memory (emscripten's file system): a save there is a save like any other.
std::filesystem::path TransferFolder() {
  WebScreen::Impl* d = WebScreen::Page();
  std::filesystem::path folder = "/tmp/tesselux-transfer-" + std::to_string(d ? ++d->transfers : 0);
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

// Runs `task` on the thread of the panel's target after what the panel has just sent it.
void AfterReply(BFilePanel* panel, std::function<void()> task) {
  detail::Entry entry;
  entry.task = std::move(task);
  detail::PostToLooper(detail::Access::LooperIdOf(panel->Messenger()), std::move(entry));
}

// The page sees only the last part of a name.
std::string LeafOf(const std::string& name) {
  const size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

extern "C" {

// buttons: the kit's sum (1 primary, 2 secondary, 4 tertiary); x, y in the view's pixels.
EMSCRIPTEN_KEEPALIVE void tl_web_mouse_down(int viewId, int buttons, int x, int y, int clicks) {
  BView* view = ViewOf(viewId);
  if (view == nullptr || view->Window() == nullptr) return;
  WebScreen::Impl* d = WebScreen::Page();
  const auto it = d->windowIds.find(view->Window());
  if (it == d->windowIds.end()) return;
  BMessage message(B_MOUSE_DOWN);
  message.AddInt32("buttons", buttons);
  message.AddPoint("where", BPoint(static_cast<float>(x), static_cast<float>(y)));
  message.AddInt32("clicks", clicks);
  PostToWindow(it->second, std::move(message), view);
}

// bytes: what KeyDown gets (page.js maps the browser's keys as the FLTK screen does).
EMSCRIPTEN_KEEPALIVE void tl_web_key_down(int windowId, const char* bytes, int modifiers) {
  if (bytes == nullptr || *bytes == '\0') return;
  BMessage message(B_KEY_DOWN);
  message.AddString("bytes", bytes);
  message.AddInt32("key", 0);
  message.AddInt32("modifiers", modifiers);
  PostToWindow(windowId, std::move(message));
}

EMSCRIPTEN_KEEPALIVE void tl_web_menu_chosen(int itemId) {
  WebScreen::Impl* d = WebScreen::Page();
  if (d == nullptr) return;
  const auto it = d->items.find(itemId);
  if (it == d->items.end() || it->second.second->Message() == nullptr) return;
  if (!it->second.second->IsEnabled()) return;
  PostToWindow(it->second.first, *it->second.second->Message());
}

// steps toward the maximum (negative toward the minimum); big: the trough's steps.
EMSCRIPTEN_KEEPALIVE void tl_web_scroll_step(int barId, int steps, int big) {
  detail::StepScrollBar(BarOf(barId), steps, big != 0);
}

EMSCRIPTEN_KEEPALIVE void tl_web_scroll_drag(int barId, float value) {
  detail::DragScrollBar(BarOf(barId), value);
}

// The window's close box.
EMSCRIPTEN_KEEPALIVE void tl_web_close(int windowId) {
  PostToWindow(windowId, BMessage(B_QUIT_REQUESTED));
}

EMSCRIPTEN_KEEPALIVE void tl_web_alert_answered(int alertId, int index) {
  WebScreen::Impl* d = WebScreen::Page();
  if (d == nullptr) return;
  const auto it = d->alerts.find(alertId);
  if (it == d->alerts.end()) return;
  auto wait = it->second;
  d->alerts.erase(it);
  EM_ASM({ TL.closeAlert($0); }, alertId);
  wait->answer = index;
  wait->answered->Set();
}

// The save panel's name, as typed: the game saves into a folder of its own, and what it
// saved there becomes the page's download under that name.
EMSCRIPTEN_KEEPALIVE void tl_web_panel_save(int panelId, const char* name) {
  BFilePanel* panel = PanelOf(panelId);
  if (panel == nullptr || name == nullptr || *name == '\0') return;
  const std::filesystem::path folder = TransferFolder();
  const std::string typed = name;
  panel->DeliverSave(folder.c_str(), typed.c_str());
  AfterReply(panel, [folder, typed] {
    // A save that failed has said so in the game's own alert; it leaves nothing to offer.
    std::ifstream file(folder / typed, std::ios::binary);
    if (file && std::filesystem::is_regular_file(folder / typed)) {
      const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
      const std::string leaf = LeafOf(typed);
      platform::web::RunOnPage([&] {
        EM_ASM({ TL.download(UTF8ToString($0), HEAPU8.slice($1, $1 + $2)); }, leaf.c_str(),
               bytes.data(), bytes.size());
      });
    }
    file.close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
}

// The file that the browser's picker gave, copied into the program's memory and loaded
// from there by the game.
EMSCRIPTEN_KEEPALIVE void tl_web_panel_open(int panelId, const char* name, const char* data,
                                            int length) {
  BFilePanel* panel = PanelOf(panelId);
  if (panel == nullptr || name == nullptr || length < 0) return;
  const std::filesystem::path folder = TransferFolder();
  std::string leaf = LeafOf(name);
  if (leaf.empty() || leaf == "." || leaf == "..") leaf = "position";
  const std::filesystem::path path = folder / leaf;
  {
    std::ofstream file(path, std::ios::binary);
    file.write(data, length);
  }
  panel->DeliverOpen(path.c_str());
  AfterReply(panel, [folder] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
}

EMSCRIPTEN_KEEPALIVE void tl_web_panel_cancel(int panelId) {
  if (BFilePanel* panel = PanelOf(panelId)) panel->DeliverCancel();
}

}  // extern "C"
