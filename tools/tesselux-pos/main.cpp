#include <iostream>

#include "tools/tesselux-pos/Tool.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return postool::RunTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
