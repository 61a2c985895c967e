// Safe writes: every failing step leaves the old file whole and nothing beside it.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>

#include "cubelib/SafeWrite.h"
#include "tests/support/TempFolder.h"

namespace cubelib {
namespace {

// Sorted because readdir promises no order, and the tests compare whole lists. The folder must
// exist.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  while (dirent* e = readdir(d))
    if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

// Reads in binary so that bytes compare exactly; a file that cannot be opened gives an empty
// string.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Which call fails, and how.
enum Step { kNone, kOpen, kWrite, kShortThenFull, kFsync, kClose, kRename };
// The lambdas in Failing capture nothing and read this at each call, so a test picks the failing
// step by setting it before the write.
Step failing = kNone;

// Starts from the real calls and wraps five of them. Each wrapper fails only for its own step and
// otherwise passes through, so with kNone the set behaves like SystemCalls.
FileCalls Failing() {
  FileCalls calls = SystemCalls();
  calls.open = [](const char* path, int flags, mode_t mode) {
    // The comma operator sets errno first and then yields -1, the way a failing system call
    // reports itself.
    if (failing == kOpen) return errno = EACCES, -1;
    return SystemCalls().open(path, flags, mode);
  };
  calls.write = [](int fd, const void* data, size_t size) -> ssize_t {
    if (failing == kWrite) return errno = EIO, -1;
    // The first call writes one byte and later ones return 0 without setting errno. The writer has
    // to carry on after a short write, yet take 0 as a full disk rather than retry for ever.
    if (failing == kShortThenFull) {  // a disk that fills up after the first byte
      static bool first = true;
      if (first) return first = false, SystemCalls().write(fd, data, 1);
      return 0;
    }
    return SystemCalls().write(fd, data, size);
  };
  calls.fsync = [](int fd) {
    if (failing == kFsync) return errno = EIO, -1;
    return SystemCalls().fsync(fd);
  };
  calls.close = [](int fd) {
    // The descriptor is really closed before the failure is reported, so the test leaks none.
    const int result = SystemCalls().close(fd);
    if (failing == kClose) return errno = EIO, -1;
    return result;
  };
  calls.rename = [](const char* from, const char* to) {
    if (failing == kRename) return errno = EXDEV, -1;
    return SystemCalls().rename(from, to);
  };
  return calls;
}

class SafeWrite : public testing::Test {
 protected:
  void SetUp() override { std::ofstream(target) << "old contents"; }
  void TearDown() override { failing = kNone; }
  const testsupport::TempFolder folder{"cubelib-write"};
  // Members are initialised in the order they are declared, so folder must stay above dir and
  // target, which are built from it.
  const std::string dir = folder.Path(), target = folder / "position";
  const std::vector<uint8_t> bytes = std::vector<uint8_t>(325, 7);
};

TEST_F(SafeWrite, ReplacesTheFileWhole) {
  std::string error;
  ASSERT_TRUE(WriteFileSafely(target, bytes, &error)) << error;
  EXPECT_EQ(Contents(target), std::string(325, 7));
  EXPECT_EQ(Names(dir), std::vector<std::string>{"position"});
  // Here the target does not exist beforehand, and the wrapped calls run with no step failing,
  // which shows that the wrappers themselves do no harm.
  ASSERT_TRUE(WriteFileSafely(dir + "/new", bytes, &error, Failing())) << error;
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"new", "position"}));
}

TEST_F(SafeWrite, AFailureAtAnyStepLeavesTheOldFileAndNoTemporary) {
  const struct {
    Step step;
    const char* said;
  } cases[] = {{kOpen, "cannot create"}, {kWrite, "cannot write"}, {kShortThenFull, "No space"},
               {kFsync, "cannot flush"}, {kClose, "cannot close"}, {kRename, "cannot rename"}};
  // The cases share one target without restoring it, since each failure must leave it as it was
  // for the next.
  for (const auto& c : cases) {
    failing = c.step;
    std::string error;
    EXPECT_FALSE(WriteFileSafely(target, bytes, &error, Failing())) << c.said;
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(Contents(target), "old contents") << c.said;
    // From kWrite onwards a temporary has already been created when the step fails, so this also
    // checks that it was removed.
    EXPECT_EQ(Names(dir), std::vector<std::string>{"position"}) << c.said;
  }
}

TEST_F(SafeWrite, AFolderIsNoFileName) {
  std::string error;
  EXPECT_FALSE(WriteFileSafely(dir + "/", bytes, &error));
  EXPECT_FALSE(WriteFileSafely(dir + "/missing/file", bytes, &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_EQ(Names(dir), std::vector<std::string>{"position"});
}

}  // namespace
}  // namespace cubelib
