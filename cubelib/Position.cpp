#include "cubelib/Position.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace cubelib {

namespace {

constexpr char kSignature[5] = {'Q', 'X', '-', 'T', 'L'};

void PutFloat(uint8_t* at, float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

float TakeFloat(const uint8_t* at) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(at[i]) << (8 * i);
  return std::bit_cast<float>(bits);
}

}  // namespace

std::string CodeName(int code) {
  static const char* const kNames[] = {"RED",   "REDS",   "GREEN",   "GREENS", "BLUE",
                                       "BLUES", "YELLOW", "YELLOWS", "PURPLE", "PURPLES",
                                       "CYAN",  "CYANS",  "BLACK"};
  if (IsCode(code)) return kNames[code - 1];
  return "code " + std::to_string(code);
}

Position SolvedPosition() {
  Position p;
  for (int n : kNumberOf) {
    const Vec place = PlaceOfNumber(n);
    for (int k = 0; k < kFaceSlots; ++k) {
      const uint8_t c = Outside(place, k) ? kFaceCode[FaceOfSlot(k)] : uint8_t(kBlack);
      p[n][k] = c;
      p[n][k + kFaceSlots] = TwinOf(c);
    }
  }
  return p;
}

std::array<uint8_t, kFileSize> Encode(const Position& position) {
  std::array<uint8_t, kFileSize> bytes{};
  std::memcpy(bytes.data(), kSignature, sizeof kSignature);
  PutFloat(&bytes[5], position.tilt);
  PutFloat(&bytes[9], position.spin);
  size_t at = kRecordsOffset;
  for (int n : kNumberOf)
    for (uint8_t c : position[n]) bytes[at++] = c;
  return bytes;
}

Reading Read(std::span<const uint8_t> bytes, const Position& before) {
  return Read(bytes, bytes.size(), before);
}

Reading Read(std::span<const uint8_t> bytes, size_t size, const Position& before) {
  Reading r;
  r.position = before;
  if (bytes.size() < kFileSize) {
    r.refusal = Refusal::kShort;
    r.why = "the file has " + std::to_string(bytes.size()) + " bytes, not 325";
    return r;
  }
  // The game compares the five bytes as a string: a zero byte among them fails too.
  if (std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
    r.refusal = Refusal::kSignature;
    r.why = "the file does not begin with \"QX-TL\"";
    return r;
  }
  const float tilt = TakeFloat(&bytes[5]);
  const float spin = TakeFloat(&bytes[9]);
  if (!std::isfinite(tilt) || !std::isfinite(spin)) {
    r.refusal = Refusal::kAngle;
    r.why = "a view angle is not a finite number";
    return r;
  }
  r.position.tilt = tilt;
  r.position.spin = spin;
  size_t at = kRecordsOffset;
  for (int n : kNumberOf)
    for (int k = 0; k < kSlots; ++k) {
      const uint8_t c = bytes[at++];
      if (IsCode(c))
        r.position[n][k] = c;
      else
        r.keptSlots.emplace_back(n, k);
    }
  r.extraBytes = size > kFileSize ? size - kFileSize : 0;
  return r;
}

bool ReadFileStart(const std::string& path, std::vector<uint8_t>* bytes, size_t* size,
                   std::string* error) {
  // Non-blocking, so that a FIFO is refused instead of waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *error = path + " is not a regular file";
    ::close(fd);
    return false;
  }
  bytes->assign(kFileSize, 0);
  size_t have = 0;
  while (have < kFileSize) {
    const ssize_t got = ::read(fd, bytes->data() + have, kFileSize - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *error = "cannot read " + path + ": " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  ::close(fd);
  bytes->resize(have);
  *size = std::max<size_t>(have, static_cast<size_t>(st.st_size));
  return true;
}

}  // namespace cubelib
