// The screen on a real display, with FLTK 1.3: the loop, and the calls other threads hand it.
#include "platform/fltk/FltkScreen.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xft/Xft.h>
#include <fontconfig/fontconfig.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "platform/fltk/Alerts.h"
#include "platform/fltk/DesktopHints.h"
#include "platform/fltk/DisplayLoss.h"
#include "platform/fltk/FilePanels.h"
#include "platform/fltk/LowMemory.h"
#include "platform/fltk/NativeWindow.h"
#include "platform/fltk/ScrollbarWidget.h"
#include "platform/fltk/ViewWidgets.h"
#include "platform/gl/BGLView.h"
#include "platform/gl/GLContext.h"
#include "platform/interface/BAlert.h"
#include "platform/interface/BScrollBar.h"
#include "platform/interface/BWindow.h"
#include "platform/internal/KitSync.h"
#include "platform/internal/NewThread.h"

namespace platform {

namespace {
// Frames that have stopped for this long (a turn is over, the user rests) leave nothing
// to keep memory for.
constexpr double kFramesStoppedSeconds = 1.0;
void FramesStopped(void*) { GLContext::ReturnFreedMemory(); }
}  // namespace

using fltk::NativeWindow;

struct FltkScreen::Impl {
  std::thread::id uiThread = std::this_thread::get_id();

  std::mutex callsMutex;
  std::deque<std::function<void()>> calls;
  bool drainPosted = false;

  // Reads fontconfig's configuration and font list while the window is being built, work
  // that FLTK's first text would otherwise do on the screen thread (10-20 ms).
  std::thread fonts;
  std::atomic<bool> fontsRead{false};
  // Decodes the program's icons meanwhile, for the window once it shows.
  std::thread icons;

  bool stop = false;          // screen thread only
  bool shuttingDown = false;  // screen thread only
  bool displayOpen = false;

  // Screen thread only.
  std::map<BWindow*, NativeWindow*> windows;
  fltk::FilePanels panels;
  std::set<fltk::AlertUi*> alerts;

  std::mutex framesMutex;
  std::set<BGLView*> framesPending;

  bool OnUi() const { return std::this_thread::get_id() == uiThread; }

  static void DrainCb(void* data) { static_cast<Impl*>(data)->Drain(); }

  void Post(std::function<void()> call) {
    bool wake = false;
    {
      std::lock_guard lock(callsMutex);
      calls.push_back(std::move(call));
      if (!drainPosted) drainPosted = wake = true;
    }
    // Runs inside any Fl::wait, nested ones (menus, dialogs) included.
    if (wake) Fl::awake(&Impl::DrainCb, this);
  }

  // Runs on the screen thread; returns when done.
  void Call(const std::function<void()>& call) {
    if (OnUi()) {
      call();
      return;
    }
    auto done = std::make_shared<detail::Signal>();
    Post([&call, done] {
      call();
      done->Set();
    });
    done->Wait();
  }

  void Drain() {
    for (;;) {
      std::deque<std::function<void()>> batch;
      {
        std::lock_guard lock(callsMutex);
        drainPosted = false;
        batch.swap(calls);
      }
      if (batch.empty()) return;
      for (auto& call : batch) call();
    }
  }

  void OpenDisplay() {
    if (displayOpen) return;
    fl_open_display();
    fltk::EndOnDisplayLoss();
    displayOpen = true;
  }

  // The window an alert speaks for: the one whose thread asks, else any shown; null if
  // none is.
  const NativeWindow* WindowAsking(thread_id asking) const {
    for (const auto& [window, native] : windows) {
      if (window->Thread() == asking) return native;
    }
    return windows.empty() ? nullptr : windows.begin()->second;
  }

  // The widget of a GL view or of a scroll bar, in whichever window has it; null if none.
  template <typename View>
  auto WidgetOf(View* view) const {
    using Widget = decltype(std::declval<const NativeWindow&>().WidgetOf(view));
    for (const auto& [window, native] : windows) {
      if (Widget widget = native->WidgetOf(view)) return widget;
    }
    return Widget{nullptr};
  }
};

namespace {

// On a colormapped visual (an 8-bit screen) the X server's Render extension knows only the
// colours it allocated itself, so the blending of Xft's text turns every cell that FLTK
// allocated into a box behind the label. Text is drawn there with plain X calls, in FLTK's
// own pixels. Before any font is opened: Xft fixes this for each font as it opens it. A
// pattern names fontconfig's objects, which its start (`fontsRead`) sets up: it waits.
void DrawTextPlainlyWithoutTrueColor(std::thread& fontsRead) {
  if (fl_visual->c_class == TrueColor) return;
  if (fontsRead.joinable()) fontsRead.join();
  FcPattern* defaults = FcPatternCreate();
  FcPatternAddBool(defaults, XFT_RENDER, FcFalse);
  if (!XftDefaultSet(fl_display, defaults)) FcPatternDestroy(defaults);  // Xft's once set
}

}  // namespace

std::unique_ptr<Screen> MakeProgramScreen() { return std::make_unique<FltkScreen>(); }

FltkScreen::FltkScreen() : impl_(std::make_unique<Impl>()) {
  // Before anything starts: FLTK would say only that it cannot open a display named "".
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    std::fprintf(stderr, "Tesse-Lux needs an X display to show its window (DISPLAY is not set).\n");
    std::exit(1);
  }
  fltk::EndCleanlyWhenMemoryRunsOut();
  // EGL and its driver come up on a helper thread while FLTK opens the X display here
  // (30-60 ms against 20-40 ms), so that the GL view's context finds them ready.
  GLContext::OpenDisplayEarly();
  impl_->fonts = detail::NewThread([this] {
    FcInit();
    impl_->fontsRead = true;
  });
  impl_->icons = detail::NewThread([] { fltk::DecodeAppIcons(); });
  // Once, on the screen's thread, before any other thread wakes it.
  Fl::lock();
  Fl::visual(FL_DOUBLE | FL_RGB);
  DrawTextPlainlyWithoutTrueColor(impl_->fonts);
  // The menus' font, which the window's first picture needs, opened now if fontconfig is
  // ready: this thread is about to wait for EGL. (If it is not, the first picture opens it.)
  if (impl_->fontsRead) fltk::NativeWindow::OpenMenuFont();
}

FltkScreen::~FltkScreen() {
  if (impl_->fonts.joinable()) impl_->fonts.join();
  if (impl_->icons.joinable()) impl_->icons.join();
}

void FltkScreen::RunLoop(const std::function<void()>& pump) {
  impl_->stop = false;
  impl_->Drain();
  pump();
  while (!impl_->stop) {
    // Until the next event or Fl::awake: every thread's request wakes the loop, so an
    // idle game does not wake at all.
    Fl::wait();
    impl_->Drain();
    if (!impl_->stop) pump();
  }
}

void FltkScreen::Wake() {
  if (impl_->OnUi()) return;  // the loop pumps after every turn anyway
  Fl::awake(static_cast<void*>(nullptr));
}

void FltkScreen::StopLoop() {
  if (impl_->OnUi()) {
    impl_->stop = true;
  } else {
    impl_->Post([this] { impl_->stop = true; });
  }
}

void FltkScreen::WaitUntil(const std::function<bool()>& ready) {
  if (!impl_->OnUi()) {
    while (!ready()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return;
  }
  while (!ready()) {
    impl_->Drain();
    if (ready()) break;
    Fl::wait(0.005);
  }
}

void FltkScreen::Shutdown() {
  impl_->Call([this] {
    impl_->shuttingDown = true;
    for (fltk::AlertUi* alert : impl_->alerts) alert->Dismiss();  // answers -1
    impl_->panels.HideAll();
  });
}

void FltkScreen::ShowWindow(BWindow* window) {
  impl_->Call([this, window] {
    impl_->OpenDisplay();
    if (impl_->fonts.joinable()) impl_->fonts.join();  // long done by now
    auto* native = new NativeWindow(window);
    for (int32 i = 0; i < window->CountChildren(); ++i) native->AddView(window->ChildAt(i));
    impl_->windows[window] = native;
    native->show();
    // Drawn at once, with the frame its views already have if any (the background if not),
    // rather than when the loop first runs: once the server has mapped the window (without
    // a window manager, at once) FLTK takes its first expose and draws it.
    XSync(fl_display, False);
    Fl::check();
    fltk::ShowAppIcons(native);
    if (impl_->icons.joinable()) impl_->icons.join();  // done: ShowAppIcons waited for it
  });
}

void FltkScreen::CloseWindow(BWindow* window) {
  impl_->Call([this, window] {
    auto it = impl_->windows.find(window);
    if (it == impl_->windows.end()) return;
    it->second->hide();
    Fl::delete_widget(it->second);
    impl_->windows.erase(it);
  });
}

void FltkScreen::ViewAdded(BWindow* window, BView* view) {
  impl_->Call([this, window, view] {
    auto it = impl_->windows.find(window);
    if (it == impl_->windows.end()) return;
    it->second->AddView(view);
    it->second->redraw();
  });
}

void FltkScreen::FrameReady(BGLView* view) {
  auto show = [this, view] {
    if (fltk::GLWidget* widget = impl_->WidgetOf(view)) {
      widget->ShowFrame(*view->Context());
      fltk::StartedUp();
      // Once, after the last frame: an untouched window never wakes for it.
      Fl::remove_timeout(FramesStopped);
      Fl::add_timeout(kFramesStoppedSeconds, FramesStopped);
    }
  };
  // Drawn on the screen's own thread (the first frames, at start-up): shown as it is swapped.
  if (impl_->OnUi()) return show();
  {
    std::lock_guard lock(impl_->framesMutex);
    if (!impl_->framesPending.insert(view).second) return;  // one request at a time
  }
  impl_->Post([this, view, show] {
    {
      std::lock_guard lock(impl_->framesMutex);
      impl_->framesPending.erase(view);
    }
    show();
  });
}

void FltkScreen::ScrollBarMoved(BScrollBar* bar, float value) {
  impl_->Post([this, bar, value] {
    if (fltk::ScrollbarWidget* widget = impl_->WidgetOf(bar)) widget->ShowValue(value);
  });
}

int32 FltkScreen::RunAlert(BAlert* alert) {
  fltk::AlertUi ui(*alert);
  bool shown = false;
  const thread_id asking = static_cast<thread_id>(syscall(SYS_gettid));
  impl_->Call([&] {
    if (impl_->shuttingDown) return;
    impl_->OpenDisplay();
    ui.Show(impl_->WindowAsking(asking));
    impl_->alerts.insert(&ui);
    shown = true;
  });
  if (!shown) return -1;
  if (impl_->OnUi()) {
    WaitUntil([&] { return ui.Answered(); });
  } else {
    ui.WaitForAnswer();
  }
  impl_->Call([&] {
    impl_->alerts.erase(&ui);
    ui.Close();
  });
  return ui.Answer();
}

void FltkScreen::ShowPanel(BFilePanel* panel) {
  auto show = [this, panel] {
    if (impl_->shuttingDown) return;
    impl_->OpenDisplay();
    impl_->panels.Show(panel);
  };
  if (impl_->OnUi()) {
    show();
  } else {
    impl_->Post(show);  // the window thread goes on at once
  }
}

void FltkScreen::HidePanel(BFilePanel* panel) {
  impl_->Call([this, panel] { impl_->panels.Hide(panel); });
}

}  // namespace platform
