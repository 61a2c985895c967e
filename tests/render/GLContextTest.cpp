// The off-screen context itself: lock, read-back, listener, several contexts, failures.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <string>

#include "platform/gl/GLContext.h"

namespace {

using platform::GLContext;

// Whether some context is current on this thread.
bool Current() { return glGetString(GL_VERSION) != nullptr; }

void Clear(float r, float g, float b) {
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

TEST(GLContextTest, SwapPublishesTheImageBeforeCallingTheListener) {
  GLContext context(7, 5, 0x22);
  EXPECT_EQ(context.Width(), 7);
  EXPECT_EQ(context.Height(), 5);
  EXPECT_EQ(context.FrameCount(), 0u);
  EXPECT_TRUE(context.FrontImage().rgba.empty());

  // The listener runs outside the image mutex (reading the image here would deadlock
  // otherwise) and sees the frame it is told about.
  int calls = 0;
  uint64_t countSeen = 0;
  platform::GLImage seen;
  context.SetSwapListener([&] {
    ++calls;
    countSeen = context.FrameCount();
    seen = context.FrontImage();
  });

  context.Lock();
  Clear(1, 0, 0);
  // A mark in the bottom row, so the row order shows.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  Clear(0, 0, 1);
  glDisable(GL_SCISSOR_TEST);
  context.SwapBuffers();
  context.Unlock();

  EXPECT_EQ(calls, 1);
  EXPECT_EQ(countSeen, 1u);
  ASSERT_EQ(seen.width, 7);
  ASSERT_EQ(seen.height, 5);
  ASSERT_EQ(seen.rgba.size(), 7u * 5 * 4);
  const uint8_t* top = seen.PixelFromTop(3, 0);
  EXPECT_EQ(std::vector<int>(top, top + 4), (std::vector<int>{255, 0, 0, 255}));  // R G B A
  const uint8_t* mark = seen.PixelFromTop(0, 4);
  EXPECT_EQ(std::vector<int>(mark, mark + 4), (std::vector<int>{0, 0, 255, 255}));
  EXPECT_EQ(seen.rgba, context.FrontImage().rgba);

  // A second frame replaces the first; without a listener nothing is called.
  context.SetSwapListener(nullptr);
  context.Lock();
  Clear(0, 1, 0);
  context.SwapBuffers();
  context.Unlock();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(context.FrameCount(), 2u);
  const platform::GLImage second = context.FrontImage();
  const uint8_t* green = second.PixelFromTop(0, 4);
  EXPECT_EQ(std::vector<int>(green, green + 4), (std::vector<int>{0, 255, 0, 255}));
}

TEST(GLContextTest, LockIsRecursiveAndOnlyTheOutermostUnlockReleases) {
  GLContext context(8, 8, 0x22);
  EXPECT_FALSE(Current());
  context.Lock();
  context.Lock();
  EXPECT_TRUE(Current());
  context.Unlock();
  EXPECT_TRUE(Current());
  Clear(0, 0, 1);  // still usable
  context.SwapBuffers();
  context.Unlock();
  EXPECT_FALSE(Current());
  EXPECT_EQ(context.FrontImage().PixelFromTop(0, 0)[2], 255);
}

// EGL gives every context of the process the same display: ending one context must not
// end the display under the others. Each keeps its own framebuffer and size.
TEST(GLContextTest, SeveralContextsLiveSideBySide) {
  GLContext first(406, 386, 0x22);
  {
    GLContext second(64, 32, 0x22);
    for (auto [context, red] : {std::pair{&first, 1.0f}, std::pair{&second, 0.0f}}) {
      context->Lock();
      Clear(red, 0, 1 - red);
      context->SwapBuffers();
      context->Unlock();
    }
    EXPECT_EQ(first.FrontImage().PixelFromTop(405, 385)[0], 255);
    EXPECT_EQ(second.FrontImage().PixelFromTop(63, 31)[2], 255);
    EXPECT_EQ(second.FrontImage().rgba.size(), 64u * 32 * 4);
  }
  first.Lock();
  Clear(0, 1, 0);
  first.SwapBuffers();
  first.Unlock();
  EXPECT_EQ(first.FrontImage().PixelFromTop(0, 0)[1], 255);
  GLContext third(16, 16, 0x22);  // and a new one still comes up
  third.Lock();
  EXPECT_TRUE(Current());
  third.Unlock();
}

struct Failure {
  const char* name;
  const char* vendors;  // __EGL_VENDOR_LIBRARY_FILENAMES for the child, or nullptr
  int width, height;
  const char* message;  // what stderr must say
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }
class GLContextFailureTest : public ::testing::TestWithParam<Failure> {};

// A machine without a usable GL ends the program with one message and status 1, not a
// crash. Each case runs in a fresh child, so EGL is loaded anew with its environment.
TEST_P(GLContextFailureTest, EndsWithOneMessageAndStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Failure& f = GetParam();
  if (f.vendors != nullptr) setenv("__EGL_VENDOR_LIBRARY_FILENAMES", f.vendors, 1);
  EXPECT_EXIT(GLContext(f.width, f.height, 0x22), ::testing::ExitedWithCode(1),
              std::string("^Tesse-Lux: cannot start OpenGL: ") + f.message + "[^\n]*\n$");
  unsetenv("__EGL_VENDOR_LIBRARY_FILENAMES");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GLContextFailureTest,
    ::testing::Values(
        // GLVND finds no vendor library: no EGL implementation at all.
        Failure{"NoEglVendor", "/nonexistent.json", 406, 386, "no EGL display"},
        // A framebuffer that the driver cannot make: empty, or past its largest size.
        Failure{"EmptyFramebuffer", nullptr, 0, 0, "no framebuffer"},
        Failure{"HugeFramebuffer", nullptr, 1 << 20, 4, "no framebuffer"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
