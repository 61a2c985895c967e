/*
 * Makes text fit for a one-line message. Escaped copies printable ASCII and whole valid UTF-8
 * characters and writes other bytes as backslash sequences, asking CharacterAt about bytes from
 * 0x80 up. Quoted only puts quotes around the result: a quote within the text stays as it is.
 */
#include "cubelib/Quote.h"

#include <cstdint>
#include <cstdio>

namespace cubelib {

namespace {

void Hex(uint8_t byte, std::string* out) {
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  *out += text;
}

// The length of the UTF-8 character that starts at `at`, or 0 where none does. C1 control
// characters (U+0080..U+009F) count as none: some terminals act on them too.
size_t CharacterAt(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[at + i]); };
  const uint8_t lead = byte(0);
  // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would pass U+10FFFF, so
  // they count as no character.
  const size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xC2 && lead <= 0xDF ? 2
                                                       : 0;
  if (length == 0 || at + length > text.size()) return 0;
  // The mask keeps the lead's payload bits: for three bytes it is 0x0F, so E2 82 AC starts from 2
  // and ends as 0x20AC.
  uint32_t code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code <= 0x9F) return 0;
  return length;
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string out = "'";
  out += Escaped(text);
  out += '\'';
  return out;
}

std::string Escaped(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c >= 0x80) {
      if (const size_t n = CharacterAt(text, i)) {
        out.append(text.substr(i, n));
        i += n;
      } else {
        // Only one byte is given up, so a valid character right after a stray byte is still found.
        Hex(c, &out);
        ++i;
      }
      continue;
    }
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case 0x1B: out += "\\e"; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c < 0x20 || c == 0x7F)
          Hex(c, &out);
        else
          out += static_cast<char>(c);
    }
    ++i;
  }
  return out;
}

}  // namespace cubelib
