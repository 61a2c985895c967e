// tesselux-pos: scramble, check, show, turn, solve and draw the game's position files.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace postool {

// Exit statuses. `check` answers with its own four (see CheckStatus).
constexpr int kOk = 0;
constexpr int kFailed = 1;  // a file that cannot be read, refused or written; lost output
constexpr int kBadUse = 2;

// Runs one command line (without the program's name). `render` runs the helper program
// `renderer` (tesselux-pos-render, see RenderMain.cpp) to draw. Output that cannot be
// written to `out` fails the command.
int RunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const std::string& renderer);

}  // namespace postool
