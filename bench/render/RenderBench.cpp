// One frame of the game view as the game draws it (the cube at the start angles, then the
// read-back of SwapBuffers), back to back and 50 ms apart as the game's tick draws them,
// beside an empty frame, the parts of a frame and the read-back formats on their own. GL work may
// run on llvmpipe's own threads, so wall-clock time is what counts.
//
// llvmpipe reads LP_NUM_THREADS once, when the display comes up. Unset, the context sets
// it to 0 (no threads of llvmpipe's own), as in the game; to compare with llvmpipe's own
// default, a rasterizer thread per core: LP_NUM_THREADS=$(nproc) ./bench_render
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "model/Cube.h"
#include "platform/gl/GLContext.h"
#include "render/DrawQuorb.h"
#include "render/Frame.h"

namespace {

constexpr int kWidth = 406, kHeight = 386;

platform::GLContext& Context() {
  static platform::GLContext context(kWidth, kHeight, 0x22);
  static const bool ready = [] {
    InitCube(true);
    context.Lock();
    SetUpGLView();
    DrawFrame(20, -20, "", true, true, 0);  // the first frame compiles the shaders
    context.SwapBuffers();
    context.Unlock();
    return true;
  }();
  (void)ready;
  return context;
}

void BM_Frame(benchmark::State& state) {
  platform::GLContext& context = Context();
  for (auto _ : state) {
    context.Lock();
    DrawFrame(20, -20, "", true, true, 0);
    context.SwapBuffers();
    context.Unlock();
  }
}
BENCHMARK(BM_Frame)->UseRealTime()->Unit(benchmark::kMillisecond);

// A frame of a running turn: the front layer half way.
void BM_TurningFrame(benchmark::State& state) {
  platform::GLContext& context = Context();
  for (auto _ : state) {
    context.Lock();
    DrawFrame(20, -20, "ZZ", true, true, -40);
    context.SwapBuffers();
    context.Unlock();
  }
}
BENCHMARK(BM_TurningFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

// Where a frame's time goes: the frame's own steps with one thing taken away.
//   0 as the game draws it (the same steps as DrawFrame)
//   1 without line smoothing (the outlines as plain wide lines)
//   2 the same calls with the cube shrunk to a dot: all the geometry, no pixels to fill
//   3 both: the geometry of plain lines
void BM_FrameParts(benchmark::State& state) {
  const bool smooth = state.range(0) == 0 || state.range(0) == 2;
  const float scale = state.range(0) >= 2 ? 0.001f : 1.0f;
  platform::GLContext& context = Context();
  for (auto _ : state) {
    context.Lock();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_FLAT);
    if (smooth)
      glEnable(GL_LINE_SMOOTH);
    else
      glDisable(GL_LINE_SMOOTH);
    glPushMatrix();
    glRotatef(20, 1.0f, 0.0f, 0.0f);
    glRotatef(-20, 0.0f, 1.0f, 0.0f);
    glScalef(scale, scale, scale);
    DrawQuorb("", true, true, 0);
    glFinish();
    glPopMatrix();
    context.SwapBuffers();
    context.Unlock();
  }
}
BENCHMARK(BM_FrameParts)
    ->ArgName("without")  // 0 nothing, 1 smoothing, 2 pixels, 3 both
    ->DenseRange(0, 3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Frames as the game draws them while a face turns: one on each 50 ms tick, the layer a
// step further each time, with the drawing thread asleep in between, as it is in the game
// (its caches and the driver's cool meanwhile; back-to-back frames above do not show that).
//   0 the cube at rest, 1 a turning layer
void BM_FrameEvery50ms(benchmark::State& state) {
  const bool turning = state.range(0) == 1;
  platform::GLContext& context = Context();
  auto due = std::chrono::steady_clock::now();
  float degree = 0;
  for (auto _ : state) {
    state.PauseTiming();
    due += std::chrono::milliseconds(50);
    std::this_thread::sleep_until(due);
    degree = turning ? degree - 10 : 0;
    if (degree <= -90) degree = 0;
    state.ResumeTiming();
    context.Lock();
    DrawFrame(20, -20, turning ? "ZZ" : "", true, true, degree);
    context.SwapBuffers();
    context.Unlock();
  }
}
BENCHMARK(BM_FrameEvery50ms)
    ->ArgName("turning")
    ->DenseRange(0, 1)
    ->Iterations(100)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state) {
  platform::GLContext& context = Context();
  for (auto _ : state) {
    context.Lock();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    context.SwapBuffers();
    context.Unlock();
  }
}
BENCHMARK(BM_EmptyFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

// The read-back alone, after a drawn frame, in the formats that could serve.
void BM_ReadBack(benchmark::State& state) {
  const GLenum formats[][2] = {{GL_BGRA, GL_UNSIGNED_BYTE},
                               {GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV},
                               {GL_RGBA, GL_UNSIGNED_BYTE},
                               {GL_RGB, GL_UNSIGNED_BYTE}};
  const GLenum* format = formats[state.range(0)];
  platform::GLContext& context = Context();
  std::vector<unsigned char> pixels(kWidth * kHeight * 4);
  context.Lock();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  DrawFrame(20, -20, "", true, true, 0);
  for (auto _ : state) {
    glReadPixels(0, 0, kWidth, kHeight, format[0], format[1], pixels.data());
    benchmark::DoNotOptimize(pixels.data());
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  context.Unlock();
}
BENCHMARK(BM_ReadBack)
    ->ArgName("format")  // 0 BGRA bytes, 1 BGRA 8888_REV, 2 RGBA bytes, 3 RGB bytes
    ->DenseRange(0, 3)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// What a second view's context costs once the display is up.
void BM_CreateContext(benchmark::State& state) {
  Context();
  for (auto _ : state) platform::GLContext context(kWidth, kHeight, 0x22);
}
BENCHMARK(BM_CreateContext)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The threads the process runs once a frame is drawn, and the driver's thread setting.
void AddContext() {
  Context();
  const char* threads = std::getenv("LP_NUM_THREADS");
  benchmark::AddCustomContext("LP_NUM_THREADS", threads != nullptr ? threads : "unset");
  const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  benchmark::AddCustomContext("threads", std::to_string(std::distance(tasks, {})));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  AddContext();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
