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

// Apart from B_OK each code is negative, so a function such as BFile::Read can return either a
// byte count or an error.
enum : status_t {
  B_OK = 0,
  B_ERROR = -1,
  // Written as a subtraction because 2147483648 does not fit in an int. The codes below count up
  // from it: B_BAD_VALUE is -2147483643.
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
