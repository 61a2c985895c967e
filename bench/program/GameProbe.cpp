// Times what a person sees of the real program, from outside it, through the X server:
//
//   game_probe start X Y R G B GAME...
//     starts GAME and prints, in milliseconds after the exec, when its window was mapped
//     and when the window's pixel (X, Y) first showed the colour (R, G, B), then the
//     game's pid and window id. The game keeps running; its output goes to the probe's
//     standard error.
//   game_probe turn WINDOW X Y FRAMES
//     right-clicks the window at (X, Y) and prints, in milliseconds after the click, when
//     each of the next FRAMES new pictures showed in the window (within 2 s; fails if
//     fewer came).
//
// Pictures are told apart by a row and a column of pixels through (X, Y), read back
// about every 0.3 ms.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "game_probe: %s\n", why.c_str());
  std::exit(1);
}

// X errors while the window is not there yet (or gone) are expected: note and go on.
bool g_xError = false;
int NoteError(Display*, XErrorEvent*) {
  g_xError = true;
  return 0;
}

// The pixels of one row and one column of the window through (x, y), as the server
// holds them; empty if they cannot be read.
std::vector<unsigned long> Cross(Display* display, Window window, int x, int y, int w, int h) {
  std::vector<unsigned long> pixels;
  g_xError = false;
  XImage* row = XGetImage(display, window, 0, y, w, 1, AllPlanes, ZPixmap);
  XImage* column = XGetImage(display, window, x, 0, 1, h, AllPlanes, ZPixmap);
  if (row != nullptr && column != nullptr && !g_xError) {
    for (int i = 0; i < w; ++i) pixels.push_back(XGetPixel(row, i, 0));
    for (int j = 0; j < h; ++j) pixels.push_back(XGetPixel(column, 0, j));
  }
  if (row != nullptr) XDestroyImage(row);
  if (column != nullptr) XDestroyImage(column);
  return pixels;
}

bool PixelIs(Display* display, Window window, int x, int y, const int rgb[3]) {
  g_xError = false;
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr || g_xError) {
    if (image != nullptr) XDestroyImage(image);
    return false;
  }
  const unsigned long p = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  const int got[3] = {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                      static_cast<int>(p & 0xff)};
  for (int i = 0; i < 3; ++i)
    if (std::abs(got[i] - rgb[i]) > 3) return false;
  return true;
}

void Pause() { std::this_thread::sleep_for(std::chrono::microseconds(300)); }

int Start(Display* display, int argc, char** argv) {
  if (argc < 8) Fail("usage: game_probe start X Y R G B GAME...");
  const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
  const int rgb[3] = {std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  timespec epoch;
  clock_gettime(CLOCK_REALTIME, &epoch);
  const Clock::time_point exec = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) Fail("fork failed");
  if (pid == 0) {
    // The game's output goes with the probe's errors, not into its report.
    close(ConnectionNumber(display));
    dup2(2, 1);
    execvp(argv[7], argv + 7);
    std::perror("game_probe: exec");
    _exit(127);
  }

  // With no window manager the game's window is a child of the root; menus and
  // dialogs come later, so the first top-level window mapped is the game's.
  Window window = 0;
  double mapped = 0;
  while (window == 0) {
    if (XPending(display) == 0) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) Fail("the game ended before its window came");
      if (MsSince(exec) > 30000) Fail("no window was mapped within 30 s");
      Pause();
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && event.xmap.event == root) {
      mapped = MsSince(exec);
      window = event.xmap.window;
    }
  }
  while (!PixelIs(display, window, x, y, rgb)) {
    if (MsSince(exec) > 30000) Fail("the window's pixel never took the colour");
    Pause();
  }
  const double shown = MsSince(exec);
  std::printf("mapped_ms %.2f\nfirst_pixel_ms %.2f\npid %d\nwindow %lu\nexec_epoch %ld.%06ld\n",
              mapped, shown, static_cast<int>(pid), window, static_cast<long>(epoch.tv_sec),
              static_cast<long>(epoch.tv_nsec / 1000));
  return 0;
}

int Turn(Display* display, int argc, char** argv) {
  if (argc != 6) Fail("usage: game_probe turn WINDOW X Y FRAMES");
  const Window window = std::strtoul(argv[2], nullptr, 0);
  const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
  const int frames = std::atoi(argv[5]);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) Fail("no such window");
  const int w = attributes.width, h = attributes.height;

  std::vector<unsigned long> before = Cross(display, window, x, y, w, h);
  if (before.empty()) Fail("the window cannot be read");
  XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
  XSync(display, False);

  const Clock::time_point click = Clock::now();
  XTestFakeButtonEvent(display, 3, True, CurrentTime);
  XTestFakeButtonEvent(display, 3, False, CurrentTime);
  XFlush(display);
  std::vector<double> times;
  while (static_cast<int>(times.size()) < frames) {
    std::vector<unsigned long> now = Cross(display, window, x, y, w, h);
    if (!now.empty() && now != before) {
      // A picture may reach the server in strips: it is new from its first change and
      // whole once two reads agree.
      const double changed = MsSince(click);
      for (std::vector<unsigned long> again; (again = Cross(display, window, x, y, w, h)) != now;)
        now.swap(again);
      times.push_back(changed);
      before.swap(now);
    }
    if (MsSince(click) > 2000) break;
    Pause();
  }
  for (size_t i = 0; i < times.size(); ++i) std::printf("frame %zu %.2f\n", i + 1, times[i]);
  return static_cast<int>(times.size()) == frames ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) Fail("usage: game_probe start|turn ...");
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) Fail("cannot open the display");
  XSetErrorHandler(NoteError);
  int event, error, major, minor;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor))
    Fail("the X server has no XTEST extension");
  const std::string mode = argv[1];
  if (mode == "start") return Start(display, argc, argv);
  if (mode == "turn") return Turn(display, argc, argv);
  Fail("unknown mode " + mode);
}
