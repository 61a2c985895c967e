#include "solver/Tables.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The file that tablegen wrote, as read-only data of the program: nothing to build or
// read at start-up, and pages are only mapped in as the search touches them.
asm(".section .rodata\n"
    ".balign 64\n"
    ".global tl_solver_tables\n"
    "tl_solver_tables:\n"
    ".incbin \"" TL_SOLVER_TABLES
    "\"\n"
    ".global tl_solver_tables_end\n"
    "tl_solver_tables_end:\n"
    ".previous\n");

extern "C" const char tl_solver_tables[];
extern "C" const char tl_solver_tables_end[];

namespace solver {

const Tables& LinkedTables() {
  static const Tables* tables = [] {
    const size_t size = size_t(tl_solver_tables_end - tl_solver_tables);
    if (size != sizeof(Tables) || std::memcmp(tl_solver_tables, kMagic, sizeof kMagic) != 0) {
      std::fprintf(stderr, "solver: the linked tables do not fit this program\n");
      std::abort();
    }
    return reinterpret_cast<const Tables*>(tl_solver_tables);
  }();
  return *tables;
}

}  // namespace solver
