// Counts heap allocations made while the model works; its own program because it
// replaces the global operator new.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "model/Cube.h"

namespace {
bool counting = false;
int allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(ModelAllocations, TurnsAndInitCubeAllocateNothing) {
  const BString axes[] = {"ZZ", "XX", "YY", "", "-ZZ", "some longer text than fits inline"};
  InitCube(true);
  allocations = 0;
  counting = true;
  for (const BString& axis : axes)
    for (bool direction : {true, false})
      for (bool where : {true, false}) TurnCube(axis, direction, where);
  InitCube(true);
  counting = false;
  EXPECT_EQ(allocations, 0);
}

}  // namespace
