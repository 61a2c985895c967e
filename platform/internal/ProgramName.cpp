#include "platform/internal/ProgramName.h"

#include <cerrno>

#include "platform/internal/AppResources.h"

// Found by its name: a program that links no resources (a test, a demo) has none.
extern "C" const platform::AppResources tl_app_resources __attribute__((weak));

namespace platform::detail {

const char* ProgramName() {
  if (&tl_app_resources != nullptr) return tl_app_resources.name;
  return program_invocation_short_name;
}

}  // namespace platform::detail
