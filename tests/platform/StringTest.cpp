// BString's buffer hand-out, as a loader fills it from raw file bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/support/BString.h"

TEST(String, LockedBufferTakesItsLengthAsUnlocked) {
  struct Case {
    const char* start;
    const char bytes[6];  // five bytes copied into the buffer
    int32 unlockLength;
    const char* expected;
  };
  const Case cases[] = {
      {"", "TESSE", -1, "TESSE"},                  // all five, length from the zero after them
      {"", {'T', 'E', '\0', 'S', 'E'}, -1, "TE"},  // a zero byte among them ends it early
      {"", {'\0', 'E', 'S', 'S', 'E'}, -1, ""},
      {"", "TESSE", 3, "TES"},  // an explicit length wins
      {"a much longer start", "TESSE", -1, "TESSEh longer start"},
  };
  for (const auto& c : cases) {
    BString s(c.start);
    std::memcpy(s.LockBuffer(5), c.bytes, 5);
    s.UnlockBuffer(c.unlockLength);
    EXPECT_STREQ(s.String(), c.expected) << c.start << " / " << c.unlockLength;
    EXPECT_EQ(s.Length(), static_cast<int32>(std::strlen(c.expected)));
  }
}

TEST(String, ComparesWithTextExactly) {
  const BString zz("ZZ");
  EXPECT_TRUE(zz == "ZZ");
  EXPECT_TRUE(zz != "ZZ ");
  EXPECT_TRUE(zz != "zz");
  EXPECT_TRUE(BString() == "");
  EXPECT_TRUE(BString(nullptr) == nullptr);  // null reads as empty text
  EXPECT_TRUE(BString("x") != BString("X"));
}
