// The program's name as the desktop shows it, for last words and untitled windows.
#pragma once

namespace platform::detail {

// The name the program links as its resources, else the name it was started by.
const char* ProgramName();

}  // namespace platform::detail
