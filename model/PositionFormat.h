// The position file's layout, the one home of each of its facts: 325 bytes, the signature
// "QX-TL", the tilt and the spin as little-endian 32-bit IEEE floats, then each record's
// 12 colour codes, records in number order (grid::kRecordNumbers).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "model/Places.h"

namespace position_file {

inline constexpr size_t kSize = 325;
inline constexpr char kSignature[] = "QX-TL";  // its 5 bytes, without the terminator
inline constexpr size_t kSignatureSize = sizeof kSignature - 1;
inline constexpr size_t kTiltOffset = 5;
inline constexpr size_t kSpinOffset = 9;
inline constexpr size_t kRecordsOffset = 13;
static_assert(kRecordsOffset + grid::kRecords * grid::kSlots == kSize);

// The colour codes: each base colour, then its highlight twin; black last.
enum Code : uint8_t {
  kRed = 1,
  kRedLit,
  kGreen,
  kGreenLit,
  kBlue,
  kBlueLit,
  kYellow,
  kYellowLit,
  kPurple,
  kPurpleLit,
  kCyan,
  kCyanLit,
  kBlack,
};
constexpr bool IsCode(int c) { return c >= kRed && c <= kBlack; }

constexpr void PutFloat(uint8_t* at, float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

constexpr float GetFloat(const uint8_t* at) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(at[i]) << (8 * i);
  return std::bit_cast<float>(bits);
}

}  // namespace position_file
