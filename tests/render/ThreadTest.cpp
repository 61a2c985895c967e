// The context used from several threads, as the game does: the first frame on the thread
// that builds the window, the later ones on the window's thread, the image read on the
// screen's thread.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "model/Cube.h"
#include "tests/render/Drawing.h"

namespace rendertest {
namespace {

TEST(GLContextThreadTest, DrawsOnOneThreadAndThenOnAnother) {
  InitCube(true);
  Image front, start;
  std::thread([&] { front = Frame(0, 0); }).join();
  std::thread([&] { start = Frame(20, -20); }).join();
  ASSERT_FALSE(front.Empty());
  EXPECT_NE(front, start);
  // The same pictures as on this thread.
  EXPECT_EQ(Frame(0, 0), front);
  EXPECT_EQ(Frame(20, -20), start);
}

// A second thread's Lock waits until the holder's outermost Unlock; an inner Unlock does
// not let it in. (Letting it in would also make eglMakeCurrent fail: the context would be
// current on two threads.)
TEST(GLContextThreadTest, LockWaitsForTheOutermostUnlock) {
  platform::GLContext& context = Context();
  std::atomic<bool> asking{false}, inside{false};
  context.Lock();
  context.Lock();
  std::thread other([&] {
    asking = true;
    context.Lock();
    inside = true;
    EXPECT_NE(glGetString(GL_VERSION), nullptr);
    context.Unlock();
  });
  while (!asking) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // give it a chance to get in
  EXPECT_FALSE(inside);
  context.Unlock();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(inside);
  context.Unlock();
  other.join();
  EXPECT_TRUE(inside);
}

// The screen thread copies front images while frames are being swapped: each copy is one
// whole frame, and the listener runs on the thread that swapped.
TEST(GLContextThreadTest, FrontImageCanBeReadWhileFramesAreSwapped) {
  InitCube(true);
  platform::GLContext& context = Context();
  const Image a = Frame(0, 0), b = Frame(20, -20);

  std::atomic<bool> done{false};
  std::atomic<int> bad{0}, copies{0};
  std::thread reader([&] {
    while (!done) {
      const Image seen = testsupport::FromGL(context.FrontImage());
      if (seen != a && seen != b) ++bad;
      ++copies;
    }
  });
  std::atomic<int> elsewhere{0};
  const auto drawing = std::this_thread::get_id();
  context.SetSwapListener([&] {
    if (std::this_thread::get_id() != drawing) ++elsewhere;
  });
  for (int i = 0; i < 20; ++i) i % 2 ? Frame(0, 0) : Frame(20, -20);
  context.SetSwapListener(nullptr);
  done = true;
  reader.join();
  EXPECT_EQ(bad, 0);
  EXPECT_GT(copies, 0);
  EXPECT_EQ(elsewhere, 0);
}

}  // namespace
}  // namespace rendertest
