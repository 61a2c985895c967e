// tesselux-pos-render FILE OUT SIZE view|icon replace|in-place: the drawing half of
// `tesselux-pos render`, a program of its own so that only drawing pays for loading GL.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "cubelib/Position.h"
#include "platform/support/StandardStreams.h"
#include "pngfile/PngFile.h"
#include "tools/tesselux-pos/Files.h"
#include "tools/tesselux-pos/Picture.h"

namespace {

// RunRenderHelper in Tool.cpp takes the last line of standard error and strips exactly this
// prefix, so the two must change together.
int Fail(const std::string& what) {
  std::fprintf(stderr, "tesselux-pos: %s\n", what.c_str());
  return 1;
}

int Draw(char** argv) {
  std::vector<uint8_t> bytes;
  size_t size = 0;
  std::string error;
  if (!postool::ReadFileStart(argv[1], &bytes, &size, &error)) return Fail(error);
  const cubelib::Reading reading = cubelib::Read(bytes, size, cubelib::SolvedPosition());
  if (reading.refusal != cubelib::Refusal::kNone) return Fail(reading.why);
  const pngfile::Pixels picture =
      postool::RenderPosition(reading.position, std::atoi(argv[3]), std::string(argv[4]) == "icon");
  std::vector<uint8_t> png;
  if (!pngfile::Encode(picture, &png, &error)) return Fail("cannot make the picture: " + error);
  const bool saved = std::string(argv[5]) == "in-place"
                         ? postool::WriteInPlace(argv[2], png, &error)
                         : postool::SaveFile(argv[2], png, &error);
  if (!saved) return Fail(error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::KeepStandardStreamsOpen();  // else the picture may be opened as 1 or 2
  if (argc != 6) return Fail("tesselux-pos-render is run by tesselux-pos render");
  try {
    return Draw(argv);
  } catch (const std::bad_alloc&) {
    return Fail("cannot draw: not enough memory");
  }
}
