// What the web screen knows of the page: the windows shown there and their parts, by the
// ids that the page's script knows them by. Touched only on the page's thread, where the
// page's events come in too, so a part that a window takes away (CloseWindow runs there
// before the window is deleted) is never reached afterwards.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/support/SupportDefs.h"
#include "platform/web/FramePainter.h"
#include "platform/web/WebScreen.h"

class BFilePanel;
class BGLView;
class BMenuItem;
class BScrollBar;
class BView;
class BWindow;

namespace platform {

namespace detail {
class Signal;
}

struct WebScreen::Impl {
  // The application's loop, on the program's main thread.
  std::mutex loopMutex;
  std::condition_variable loopWoken;
  bool woken = false;
  bool stop = false;

  // The page's thread only, from here on.
  struct WindowPart {
    BWindow* window = nullptr;
    int64 looper = 0;  // the registry's id: a post to a looper gone meanwhile fails
  };
  struct GLPart {
    int id = 0;
    std::unique_ptr<web::FramePainter> painter;
  };
  struct AlertWait {
    std::shared_ptr<detail::Signal> answered;
    int32 answer = -1;
  };
  int nextId = 1;
  bool shuttingDown = false;
  std::map<int, WindowPart> windows;
  std::map<const BWindow*, int> windowIds;
  std::map<int, BView*> views;  // what the mouse reaches, the GL views among them
  std::map<const BView*, int> viewIds;
  std::map<int, BScrollBar*> bars;
  std::map<const BScrollBar*, int> barIds;
  std::map<BGLView*, GLPart> glViews;
  std::map<int, std::pair<int, BMenuItem*>> items;  // the window's id, the item
  std::map<int, std::shared_ptr<AlertWait>> alerts;
  std::map<int, BFilePanel*> panels;
  std::map<const BFilePanel*, int> panelIds;
  int transfers = 0;  // folders made for the files that go to and from the page

  // Any thread: at most one paint asked for a view at a time.
  std::mutex framesMutex;
  std::set<BGLView*> framesPending;

  // The page's thread, for a window being shown and for a view added to it.
  std::string Describe(BWindow* window, int windowId);
  std::string DescribeView(BView* view, int windowId);
  void Forget(BWindow* window);
  BWindow* WindowOf(int id, int64* looper = nullptr) const;
  int PanelId(BFilePanel* panel);
};

}  // namespace platform
