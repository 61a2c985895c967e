// Basic types and status codes of the kits.
#pragma once

#include <cstddef>
#include <cstdint>

using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;

using status_t = int32;
using bigtime_t = int64;  // microseconds

enum : status_t {
  B_OK = 0,
  B_ERROR = -1,
  B_NO_MEMORY = -2147483647 - 1,
  B_BAD_VALUE = B_NO_MEMORY + 5,
  B_NO_INIT = B_NO_MEMORY + 13,
  B_NAME_NOT_FOUND = B_NO_MEMORY + 14,
  B_BAD_TYPE = B_NO_MEMORY + 15,
  B_TIMED_OUT = B_NO_MEMORY + 9,
  B_ENTRY_NOT_FOUND = B_NO_MEMORY + 0x6003,
  B_PERMISSION_DENIED = B_NO_MEMORY + 0x6004,
  B_IO_ERROR = B_NO_MEMORY + 1,
  B_FILE_EXISTS = B_NO_MEMORY + 0x6002,
  B_NOT_A_DIRECTORY = B_NO_MEMORY + 0x6005,
  B_IS_A_DIRECTORY = B_NO_MEMORY + 0x6009,
  B_DEVICE_FULL = B_NO_MEMORY + 0x600A,
};

using thread_id = int32;
using team_id = int32;
using port_id = int32;

// More status codes, in the same families as those above.
enum : status_t {
  B_MISMATCHED_VALUES = B_NO_MEMORY + 6,
  B_INTERRUPTED = B_NO_MEMORY + 10,
  B_WOULD_BLOCK = B_NO_MEMORY + 11,
  B_BUSY = B_NO_MEMORY + 16,
  B_NOT_ALLOWED = B_NO_MEMORY + 17,
  B_BAD_DATA = B_NO_MEMORY + 18,
  B_BAD_INDEX = B_NO_MEMORY + 19,
  B_BAD_PORT_ID = B_NO_MEMORY + 0x1000,
  B_BAD_HANDLER = B_NO_MEMORY + 0x2000,
  B_FILE_ERROR = B_NO_MEMORY + 0x6000,
  B_DIRECTORY_NOT_EMPTY = B_NO_MEMORY + 0x6006,
  B_NAME_TOO_LONG = B_NO_MEMORY + 0x6007,
  B_READ_ONLY_DEVICE = B_NO_MEMORY + 0x6008,
  B_CROSS_DEVICE_LINK = B_NO_MEMORY + 0x600B,
  B_LINK_LIMIT = B_NO_MEMORY + 0x600C,
  B_NO_MORE_FDS = B_NO_MEMORY + 0x600D,
};

// A system error that has no kit code of its own is B_POSIX_ERROR_BASE + its errno.
enum : status_t { B_POSIX_ERROR_BASE = B_NO_MEMORY + 0x7000 };

// A short English text for a status code, for messages shown to the user: the system's
// own text for every code that stands for an errno value.
const char* StatusText(status_t status);
// The status code for a POSIX errno value: its kit code, or B_POSIX_ERROR_BASE + error.
status_t StatusFromErrno(int error);
