// Saves and loads under faults that a real file system does not make on demand: writes
// that take nothing, a folder moved in the middle of a save, a folder that cannot be
// synced, files swapped between a look and an open. The faults come from LibcFaults.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/storage/BEntry.h"
#include "tests/e2e/PositionFixture.h"
#include "tests/faults/LibcFaults.h"

namespace e2e {
namespace {

class Faults : public FailedSave {
 protected:
  void SetUp() override {
    FailedSave::SetUp();
    faults::Watch(dir);
  }
  void TearDown() override {
    faults::Reset();
    FailedSave::TearDown();
  }

  static size_t Count(const std::vector<faults::Call>& calls, const std::string& op) {
    return std::count_if(calls.begin(), calls.end(),
                         [&](const faults::Call& c) { return c.op == op; });
  }
};

TEST_F(Faults, AWriteThatTakesNothingFailsTheSaveAtOnce) {
  faults::WritesReturnZero();
  ExpectRefusedSave(dir, "keep", std::strerror(EIO));
  EXPECT_EQ(Count(faults::Calls(), "write"), 1u) << "a write that took nothing is tried again";
}

// The save holds its folder open: moved while the save runs, the folder still gets the
// finished file under its name, and keeps no temporary file.
TEST_F(Faults, AFolderMovedDuringTheSaveGetsTheFileAndNoTemporaryOne) {
  ASSERT_EQ(mkdir(Path("box").c_str(), 0755), 0);
  WriteFile(Path("box/keep"), Bytes(325, 0x42));
  const std::string box = Path("box"), moved = Path("moved");
  faults::BeforeFirstFileSync([&] { ASSERT_EQ(rename(box.c_str(), moved.c_str()), 0); });
  Save(box, "keep");
  EXPECT_TRUE(screen->AlertHistory().empty()) << screen->AlertHistory()[0].text;
  EXPECT_EQ(Names(moved), std::vector<std::string>{"keep"});
  const Bytes saved = ReadFile(moved + "/keep");
  ASSERT_EQ(saved.size(), 325u);
  const Bytes start = PositionBytes("QX-TL", 20, -20);
  EXPECT_TRUE(std::equal(start.begin(), start.begin() + 13, saved.begin())) << "the position saved";
  EXPECT_FALSE(BEntry(box.c_str()).Exists());
}

// The rename is made durable: the folder is synced after it, so that a crash cannot
// lose the new name. A folder that cannot be synced fails the save.
TEST_F(Faults, TheFolderIsSyncedAfterTheRename) {
  Save(dir, "keep");
  EXPECT_TRUE(screen->AlertHistory().empty());
  const std::vector<faults::Call> calls = faults::Calls();
  const auto renamed = std::find_if(calls.begin(), calls.end(), [&](const faults::Call& c) {
    return c.op == "rename" && c.path == Path("keep");
  });
  ASSERT_NE(renamed, calls.end());
  EXPECT_TRUE(std::any_of(renamed, calls.end(), [&](const faults::Call& c) {
    return c.op == "fsync-folder" && c.path == dir;
  }));

  faults::FolderSyncsFail(EIO);
  Save(dir, "keep");
  platform::AlertInfo alert = TakeAlert();
  EXPECT_EQ(alert.type, B_STOP_ALERT);
  EXPECT_EQ(alert.text.rfind("The position was not saved.\n\n", 0), 0u) << alert.text;
  EXPECT_NE(alert.text.find(std::strerror(EIO)), std::string::npos) << alert.text;
  EXPECT_EQ(Names(dir), std::vector<std::string>{"keep"});
}

// Opening a device, a FIFO or a terminal can do something by itself: the loader looks at
// what a path is before it opens it, opens nothing but plain files, and never so that a
// terminal would become the program's own.
TEST_F(Faults, ALoadOpensNothingButPlainFiles) {
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
  ASSERT_EQ(symlink("/dev/null", Path("device").c_str()), 0);
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0755), 0);
  for (const char* name : {"fifo", "device", "folder"}) {
    SCOPED_TRACE(name);
    Load(Path(name));
    EXPECT_EQ(TakeAlert().text, "Wrong file !!!!!!");
  }
  WriteFile(Path("sound"), PositionBytes("QX-TL", 10, 30, {}, 0));
  Load(Path("sound"));
  EXPECT_EQ(angleX, 10.0f);
  const std::vector<faults::Call> calls = faults::Calls();
  EXPECT_EQ(Count(calls, "open"), 1u);
  for (const faults::Call& call : calls) {
    if (call.op != "open") continue;
    EXPECT_EQ(call.path, Path("sound"));
    EXPECT_TRUE(call.flags & O_NOCTTY) << call.path;
  }
}

// The entry may change between the look and the open: what was opened is looked at again.
TEST_F(Faults, AFileSwappedForAFifoJustBeforeItOpensIsRefused) {
  WriteFile(Path("swapped"), PositionBytes("QX-TL", 10, 30, {}, 0));
  const std::string swapped = Path("swapped");
  faults::BeforeOpen([&](const std::string& path) {
    if (path != swapped) return;
    unlink(swapped.c_str());
    mkfifo(swapped.c_str(), 0644);
  });
  Load(swapped);
  EXPECT_EQ(TakeAlert().text, "Wrong file !!!!!!");
  EXPECT_EQ(angleX, 20.0f);
}

}  // namespace
}  // namespace e2e
