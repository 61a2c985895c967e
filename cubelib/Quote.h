// What a user typed, quoted for a message on one line: whatever it holds, the message
// stays one line and cannot move the cursor or clear the terminal.
#pragma once

#include <string>
#include <string_view>

namespace cubelib {

// The text with control characters as \n, \r, \t, \e or \xNN, a backslash as \\ and
// bytes that are not UTF-8 as \xNN.
std::string Escaped(std::string_view text);
// The same in quotes: 'text'.
std::string Quoted(std::string_view text);

}  // namespace cubelib
