// One frame of the game view as the game draws it (the cube at the start angles, then the
// read-back of SwapBuffers), beside an empty frame and the read-back formats on their own.
// GL work runs on llvmpipe's own threads, so wall-clock time is what counts.
//
// llvmpipe reads LP_NUM_THREADS once, when the display comes up: run the program with the
// variable set to compare thread counts, e.g. LP_NUM_THREADS=4 ./bench_render
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "model/Cube.h"
#include "platform/GLContext.h"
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

}  // namespace

BENCHMARK_MAIN();
