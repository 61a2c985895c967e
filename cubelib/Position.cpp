/*
 * Converts between a Position and the bytes of the game's file. Encode and Read walk the records
 * in the same order, so a change to one needs its match in the other. Read makes every check that
 * can refuse the file before it alters its copy of `before`; after that a bad code costs only its
 * own slot.
 */
#include "cubelib/Position.h"

#include <cmath>
#include <cstring>

namespace cubelib {

using position_file::GetFloat;
using position_file::kRecordsOffset;
using position_file::kSignature;
using position_file::kSignatureSize;
using position_file::kSize;
using position_file::kSpinOffset;
using position_file::kTiltOffset;
using position_file::PutFloat;

std::string CodeName(int code) {
  static const char* const kNames[] = {"RED",   "REDS",   "GREEN",   "GREENS", "BLUE",
                                       "BLUES", "YELLOW", "YELLOWS", "PURPLE", "PURPLES",
                                       "CYAN",  "CYANS",  "BLACK"};
  // Codes start at 1 and the table at 0: code 3 is GREEN, at index 2.
  if (IsCode(code)) return kNames[code - 1];
  return "code " + std::to_string(code);
}

Position SolvedPosition() {
  Position p;
  for (int n : kRecordNumbers) {
    const Vec place = PlaceOf(n);
    for (int k = 0; k < kFaceSlots; ++k) {
      // kFaceCode is indexed by face, not by slot, and the orders differ: slot 0 points along +Z,
      // which is face F, so it gets red.
      const uint8_t c = IsExterior(place, k) ? kFaceCode[FaceOfSlot(k)] : uint8_t(kBlack);
      p[n][k] = c;
      p[n][k + kFaceSlots] = TwinOf(c);
    }
  }
  return p;
}

std::array<uint8_t, kSize> Encode(const Position& position) {
  std::array<uint8_t, kSize> bytes{};
  std::memcpy(bytes.data(), kSignature, kSignatureSize);
  PutFloat(&bytes[kTiltOffset], position.tilt);
  PutFloat(&bytes[kSpinOffset], position.spin);
  // 26 records of 12 slots take 312 bytes; with the five of the signature and two four-byte angles
  // that makes the 325 of kSize.
  size_t at = kRecordsOffset;
  for (int n : kRecordNumbers)
    for (uint8_t c : position[n]) bytes[at++] = c;
  return bytes;
}

Reading Read(std::span<const uint8_t> bytes, const Position& before) {
  return Read(bytes, bytes.size(), before);
}

Reading Read(std::span<const uint8_t> bytes, size_t size, const Position& before) {
  Reading r;
  // Set first, so that a refused reading still carries `before` unchanged.
  r.position = before;
  // The test is on the bytes at hand; `size` serves only to count the extra ones, so the first 325
  // bytes of a longer file are enough.
  if (bytes.size() < kSize) {
    r.refusal = Refusal::kShort;
    r.why = "the file has " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(kSize);
    return r;
  }
  // The game compares the five bytes as a string: a zero byte among them fails too.
  if (std::memcmp(bytes.data(), kSignature, kSignatureSize) != 0) {
    r.refusal = Refusal::kSignature;
    r.why = std::string("the file does not begin with \"") + kSignature + "\"";
    return r;
  }
  const float tilt = GetFloat(&bytes[kTiltOffset]);
  const float spin = GetFloat(&bytes[kSpinOffset]);
  if (!std::isfinite(tilt) || !std::isfinite(spin)) {
    r.refusal = Refusal::kAngle;
    r.why = "a view angle is not a finite number";
    return r;
  }
  r.position.tilt = tilt;
  r.position.spin = spin;
  size_t at = kRecordsOffset;
  for (int n : kRecordNumbers)
    for (int k = 0; k < kSlots; ++k) {
      // The offset moves on for a refused code too, or the later slots would read the wrong bytes.
      const uint8_t c = bytes[at++];
      if (IsCode(c))
        r.position[n][k] = c;
      else
        r.keptSlots.emplace_back(n, k);
    }
  r.extraBytes = size > kSize ? size - kSize : 0;
  return r;
}

}  // namespace cubelib
