#include <unistd.h>

#include <iostream>
#include <string>

#include "platform/support/StandardStreams.h"
#include "tools/tesselux-pos/Tool.h"

// The drawing helper: beside the program in the build tree, in libexec once installed.
std::string RenderHelper() {
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  const std::string path(exe, n > 0 ? size_t(n) : 0);
  const std::string dir = path.substr(0, path.rfind('/') + 1);
  const std::string beside = dir + "tesselux-pos-render";
  return access(beside.c_str(), X_OK) == 0 ? beside : dir + TL_RENDER_HELPER_FROM_BIN;
}

int main(int argc, char** argv) {
  platform::KeepStandardStreamsOpen();  // else a position file may be opened as 1 or 2
  std::ios::sync_with_stdio(false);
  return postool::RunTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                          RenderHelper());
}
