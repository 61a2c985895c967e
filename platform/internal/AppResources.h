// What the build links into a program beside its code, for the desktop: its name and the
// class that its windows carry (both as the desktop entry gives them) and its icon as PNG
// files, one a size.
// Internal to the platform; packaging/AppResources.cmake generates the definition.
#pragma once

#include <cstddef>

#include "platform/support/SupportDefs.h"

namespace platform {

struct AppIconFile {
  const uint8* png;
  size_t length;
};

struct AppResources {
  const char* name;         // as the desktop shows it: the titles of windows the program names
  const char* windowClass;  // in lower case: the instance name; FLTK capitalises it for the class
  const AppIconFile* icons;
  size_t iconCount;
};

}  // namespace platform

// Found by its name: a program that links no resources (a test, a demo) has none.
extern "C" const platform::AppResources tl_app_resources;
