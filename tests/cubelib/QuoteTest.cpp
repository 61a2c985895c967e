// What a user typed, quoted for a message: one line, and nothing a terminal acts on.
#include <gtest/gtest.h>

#include "cubelib/Quote.h"

namespace cubelib {
namespace {

TEST(Quoted, EscapesWhatATerminalWouldActOn) {
  const struct {
    std::string typed, shown;
  } cases[] = {
      {"game.pos", "'game.pos'"},
      {"", "''"},
      {"a\nb\rc\td", "'a\\nb\\rc\\td'"},
      {"\x1b[2J", "'\\e[2J'"},
      {std::string("\0x", 2), "'\\x00x'"},
      {"\x7f", "'\\x7F'"},
      {"back\\slash", "'back\\\\slash'"},
      {"caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x8e\xb2", "'caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x8e\xb2'"},
      {"\xc2\x9b"
       "2J",
       "'\\xC2\\x9B2J'"},                     // a C1 control written in UTF-8
      {"\xc3", "'\\xC3'"},                    // a character cut short
      {"\xc0\xaf", "'\\xC0\\xAF'"},           // too long a form of '/'
      {"\xed\xa0\x80", "'\\xED\\xA0\\x80'"},  // a surrogate
      {"\xf5\x80\x80", "'\\xF5\\x80\\x80'"},  // lead bytes that never start one
      {"\xff\xbf\xbf", "'\\xFF\\xBF\\xBF'"},
      {"\xf8\x88\x80", "'\\xF8\\x88\\x80'"},
  };
  for (const auto& c : cases) EXPECT_EQ(Quoted(c.typed), c.shown) << c.shown;
}

}  // namespace
}  // namespace cubelib
