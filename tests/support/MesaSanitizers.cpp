// Mesa 22.3's software driver is swrast_dri.so (later Mesa names it libgallium). It
// keeps allocations for the life of the process, syncs its worker threads with its own
// primitives, and is unloaded at exit, before the leak checker looks, which then cannot
// name it. Keep it loaded and name it to the sanitizers, so only the driver's own doings
// are let through, never ours.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }

extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:swrast_dri.so\n"
         "race:swrast_dri.so\n"
         "mutex:swrast_dri.so\n";
}

namespace {
const bool kPinned = [] {
  for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so"}) {
    if (dlopen(path, RTLD_NOW | RTLD_NODELETE) != nullptr) return true;
  }
  return false;
}();
}  // namespace
