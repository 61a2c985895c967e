// Loads the library named first, has threads use its thread-local block and ends with them
// alive, so that the exit's leak check walks their dynamic TLS. "leak" second: leaks a
// block on purpose, which the check must report.
#include <dlfcn.h>

#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  void* library = dlopen(argv[1], RTLD_NOW);
  if (library == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 2;
  }
  auto touch = reinterpret_cast<char* (*)()>(dlsym(library, "TouchBlock"));
  if (touch == nullptr) return 2;
  constexpr int kThreads = 8;
  std::barrier started(kThreads + 1);
  for (int i = 0; i < kThreads; ++i) {
    std::thread([&] {
      touch();
      started.arrive_and_wait();
      for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
    }).detach();
  }
  started.arrive_and_wait();
  if (argc > 2 && std::strcmp(argv[2], "leak") == 0) {
    static void* lost;
    lost = std::malloc(77);
    lost = nullptr;
  }
  touch();
  std::exit(0);  // the leak check runs at exit, with the threads still there
}
