// The position file of the solved cube at the start view, as the game saves it at start-up:
// the bytes that both the game's save and the position tool's encoder must give.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace test_support {

inline void ExpectStartPositionBytes(const std::vector<uint8_t>& bytes) {
  using Bytes = std::vector<uint8_t>;
  ASSERT_EQ(bytes.size(), 325u);
  // "QX-TL", then 20.0 and -20.0 as little-endian floats.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 13),
            (Bytes{'Q', 'X', '-', 'T', 'L', 0x00, 0x00, 0xA0, 0x41, 0x00, 0x00, 0xA0, 0xC1}));
  EXPECT_EQ(Bytes(bytes.begin() + 13, bytes.begin() + 25),
            (Bytes{0x01, 0x0D, 0x0D, 0x0B, 0x07, 0x0D, 0x02, 0x0D, 0x0D, 0x0C, 0x08, 0x0D}))
      << "cube1";
  EXPECT_EQ(Bytes(bytes.begin() + 313, bytes.end()),
            (Bytes{0x0D, 0x03, 0x05, 0x0D, 0x0D, 0x09, 0x0D, 0x04, 0x06, 0x0D, 0x0D, 0x0A}))
      << "cube27";
  for (int code = 1; code <= 13; ++code) {
    EXPECT_EQ(std::count(bytes.begin() + 13, bytes.end(), code), code == 13 ? 204 : 9)
        << "code " << code;
  }
}

}  // namespace test_support
