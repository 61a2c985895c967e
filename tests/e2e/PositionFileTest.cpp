// Saving and loading positions through the panels, sound files and unsound ones, and
// saves that fail.
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include "tests/e2e/PositionFixture.h"
#include "tests/support/StartPositionBytes.h"

namespace e2e {
namespace {

TEST_F(PositionFile, TheSolvedCubeAtTheStartAnglesSavesTheKnownBytes) {
  Save(dir, "start");
  EXPECT_TRUE(screen->AlertHistory().empty()) << "a sound save is silent";
  EXPECT_EQ(Names(dir), std::vector<std::string>{"start"}) << "no temporary file is left";
  Bytes bytes = ReadFile(Path("start"));
  test_support::ExpectStartPositionBytes(bytes);
}

TEST_F(PositionFile, ATurnedCubeAndOddAnglesLoadBackBitForBit) {
  Scramble();
  SetAngles(12.3f, -33.3f);
  const Records saved = TakeRecords();
  Save(dir, "turned");
  ASSERT_TRUE(screen->AlertHistory().empty());

  ASSERT_TRUE(Choose("Clean Up"));
  ASSERT_TRUE(SameRecords(TakeRecords(), SolvedRecords()));
  const uint64_t frames = Frames();
  Load(Path("turned"));
  EXPECT_TRUE(screen->AlertHistory().empty());
  EXPECT_TRUE(SameRecords(TakeRecords(), saved));
  EXPECT_TRUE(SameBits(angleX, 12.3f));
  EXPECT_TRUE(SameBits(angleY, -33.3f));
  EXPECT_EQ(window->vScroll->Value(), 12.3f);
  EXPECT_EQ(window->hScroll->Value(), -33.3f);
  EXPECT_EQ(brightness, "");
  // The load's frame, then one from each bar that moved.
  EXPECT_EQ(Frames(), frames + 3);

  // Saving the loaded position again gives the same file.
  Save(dir, "again");
  EXPECT_EQ(ReadFile(Path("again")), ReadFile(Path("turned")));
}

TEST_F(PositionFile, ASaveDuringATurnHoldsTheStickersFromBeforeIt) {
  SetAngles(0, 0);
  const Records before = TakeRecords();
  ClickView(B_SECONDARY_MOUSE_BUTTON);
  Ticks(5);
  Save(dir, "mid");
  EXPECT_TRUE(view->turning) << "a save leaves the turn running";
  Ticks(5);
  ASSERT_FALSE(SameRecords(TakeRecords(), before));
  Load(Path("mid"));
  EXPECT_TRUE(SameRecords(TakeRecords(), before));
}

TEST_F(PositionFile, SavingOverAnExistingFileReplacesItWhole) {
  WriteFile(Path("old"), Bytes(1000, 0x55));
  Save(dir, "old");
  Bytes bytes = ReadFile(Path("old"));
  EXPECT_EQ(bytes.size(), 325u);
  EXPECT_EQ(bytes, PositionBytes("QX-TL", 20, -20, Bytes(bytes.begin() + 13, bytes.end())));
  EXPECT_EQ(Names(dir), std::vector<std::string>{"old"});
}

TEST_F(PositionFile, UnsoundFilesAreRefusedAndChangeNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Bytes good = PositionBytes("QX-TL", 10, 30, {}, 1);
  const struct {
    const char* what;
    Bytes bytes;
  } files[] = {
      {"wrong signature", PositionBytes("QX-TM", 10, 30, {}, 1)},
      {"lower case", PositionBytes("qx-tl", 10, 30, {}, 1)},
      {"zero inside the signature", PositionBytes("QX\0TL", 10, 30, {}, 1)},
      {"empty", {}},
      {"only the signature", Bytes(good.begin(), good.begin() + 5)},
      {"one byte short", Bytes(good.begin(), good.end() - 1)},
      {"NaN tilt", PositionBytes("QX-TL", nan, 30, {}, 1)},
      {"NaN spin", PositionBytes("QX-TL", 10, -nan, {}, 1)},
      {"infinite tilt", PositionBytes("QX-TL", -inf, 30, {}, 1)},
      {"infinite spin", PositionBytes("QX-TL", 10, inf, {}, 1)},
  };
  Scramble();
  SetAngles(0, 0);
  ClickView(B_SECONDARY_MOUSE_BUTTON);
  Ticks(3);
  for (const auto& f : files) {
    SCOPED_TRACE(f.what);
    WriteFile(Path("bad"), f.bytes);
    const Records before = TakeRecords();
    const uint64_t frames = Frames();
    const size_t alerts = screen->AlertHistory().size();
    Load(Path("bad"));
    platform::AlertInfo alert = TakeAlert();
    EXPECT_EQ(alert.title, "");
    EXPECT_EQ(alert.text, "Wrong file !!!!!!");
    EXPECT_EQ(alert.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(alert.type, B_STOP_ALERT);
    EXPECT_EQ(screen->AlertHistory().size(), alerts + 1);
    EXPECT_TRUE(SameRecords(TakeRecords(), before));
    EXPECT_EQ(angleX, 0.0f);
    EXPECT_EQ(angleY, 0.0f);
    EXPECT_EQ(brightness, "ZZ");
    EXPECT_EQ(window->vScroll->Value(), 0.0f);
    EXPECT_EQ(window->hScroll->Value(), 0.0f);
    EXPECT_EQ(Frames(), frames);
    // A refused file does not stop the turn that runs.
    EXPECT_TRUE(view->turning);
    EXPECT_EQ(degree, -30.0f);
  }

  // A file that has gone by the time the panel answers is refused the same way.
  Load(Path("never-there"));
  EXPECT_EQ(TakeAlert().text, "Wrong file !!!!!!");
}

TEST_F(PositionFile, CodesOutsideThePaletteLeaveTheirSlotsAlone) {
  Scramble();
  const Records before = TakeRecords();
  // cube1: a valid code, then 0, 14, 255 and 13 in turn; everything after it zero.
  Bytes records = {0x05, 0x00, 0x0E, 0xFF, 0x0D, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00};
  WriteFile(Path("sparse"), PositionBytes("QX-TL", -30, 120, records, 0));
  Load(Path("sparse"));
  EXPECT_TRUE(screen->AlertHistory().empty());
  Records want = before;
  want[1][0] = BLUE;
  want[1][4] = BLACK;
  want[1][6] = BLUES;
  EXPECT_TRUE(SameRecords(TakeRecords(), want));
  EXPECT_EQ(angleX, -30.0f);
  EXPECT_EQ(angleY, 120.0f);
}

TEST_F(PositionFile, BytesAfterTheLastRecordAreIgnored) {
  Save(dir, "start");
  Bytes bytes = ReadFile(Path("start"));
  bytes.resize(400, 0x07);
  WriteFile(Path("long"), bytes);
  Scramble();
  Load(Path("long"));
  EXPECT_TRUE(screen->AlertHistory().empty());
  EXPECT_TRUE(SameRecords(TakeRecords(), SolvedRecords()));
}

// Finite angles outside the bars' ranges are loaded as they are, and the bars take them
// as they are too (their thumbs stand at the ends).
TEST_F(PositionFile, FiniteAnglesOutOfRangeGoToTheBarsAsTheyAre) {
  Save(dir, "start");
  Bytes cube = ReadFile(Path("start"));
  Bytes records(cube.begin() + 13, cube.end());

  WriteFile(Path("far"), PositionBytes("QX-TL", 200, -500, records));
  Load(Path("far"));
  EXPECT_TRUE(screen->AlertHistory().empty());
  EXPECT_EQ(window->vScroll->Value(), 200.0f);
  EXPECT_EQ(window->hScroll->Value(), -500.0f);
  EXPECT_EQ(angleX, 200.0f);
  EXPECT_EQ(angleY, -500.0f);

  // The bars' values change again, though their thumbs stay at the ends: each hook redraws.
  WriteFile(Path("farther"), PositionBytes("QX-TL", 300, -700, records));
  const uint64_t frames = Frames();
  Load(Path("farther"));
  EXPECT_EQ(angleX, 300.0f);
  EXPECT_EQ(angleY, -700.0f);
  EXPECT_EQ(Frames(), frames + 3);
}

// The panel may name a file through a link and "..": the file loaded is the one the
// system finds there, beside the link's target.
TEST_F(PositionFile, ALoadThroughALinkAndDotDotTakesTheFileTheSystemFinds) {
  ASSERT_EQ(mkdir(Path("a").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(Path("b").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(Path("b/inner").c_str(), 0755), 0);
  ASSERT_EQ(symlink("../b/inner", Path("a/link").c_str()), 0);
  WriteFile(Path("a/pos"), Bytes(325, 0x42));  // a wrong file, where the text leads
  WriteFile(Path("b/pos"), PositionBytes("QX-TL", 10, 30, {}, 0));
  Load(Path("a/link/../pos"));
  EXPECT_TRUE(screen->AlertHistory().empty());
  EXPECT_EQ(angleX, 10.0f);
  EXPECT_EQ(angleY, 30.0f);
}

TEST_F(PositionFile, AFifoIsRefusedAtOnce) {
  // Reading a FIFO that nobody writes would hold the window for ever.
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0644), 0);
  Load(Path("pipe"));
  EXPECT_EQ(TakeAlert().text, "Wrong file !!!!!!");
  EXPECT_EQ(angleX, 20.0f);
  EXPECT_TRUE(SameRecords(TakeRecords(), SolvedRecords()));
}

TEST_F(PositionFile, ALoadDuringATurnEndsItFirst) {
  Save(dir, "start");
  SetAngles(0, 180);  // the back face: a turn about Z from its negative end
  ClickView(B_SECONDARY_MOUSE_BUTTON);
  ASSERT_FALSE(direction);
  Ticks(4);
  ClickView(B_PRIMARY_MOUSE_BUTTON);  // held
  Load(Path("start"));
  EXPECT_FALSE(view->turning);
  EXPECT_EQ(view->HeldClicks(), 0);
  EXPECT_EQ(degree, 0.0f);
  EXPECT_EQ(coordinate, "");
  EXPECT_TRUE(direction) << "as Clean Up leaves it";
  const uint64_t frames = Frames();
  Ticks(25);
  EXPECT_TRUE(SameRecords(TakeRecords(), SolvedRecords()))
      << "the old turn never lands on the loaded cube";
  EXPECT_EQ(Frames(), frames);
}

// Other names of the file keep the position they had: the save replaces the file under
// the name chosen, as a whole, and never writes into a file that other names share.
TEST_F(PositionFile, OtherNamesOfAFileKeepWhatTheyHad) {
  WriteFile(Path("game"), Bytes(325, 0x42));
  ASSERT_EQ(link(Path("game").c_str(), Path("other").c_str()), 0);
  Save(dir, "game");
  EXPECT_TRUE(screen->AlertHistory().empty());
  EXPECT_EQ(ReadFile(Path("game")).size(), 325u);
  EXPECT_NE(ReadFile(Path("game")), Bytes(325, 0x42));
  EXPECT_EQ(ReadFile(Path("other")), Bytes(325, 0x42));
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"game", "other"}));
}

// The temporary file is made, renamed and removed relative to the open folder, so a
// folder path near the system's limit, short enough to open, serves like any other.
TEST_F(PositionFile, ASaveIntoAFolderWithAPathNearTheLimitGoesThrough) {
  std::string folder = dir;
  while (folder.size() + 201 < 4060) {
    folder.append("/").append(200, 'd');
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  }
  const size_t rest = 4080 - folder.size() - 1;
  folder.append("/").append(rest, 'e');
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(folder.size(), 4080u);
  Save(folder, "long");
  EXPECT_TRUE(screen->AlertHistory().empty()) << screen->AlertHistory()[0].text;
  EXPECT_EQ(Names(folder), std::vector<std::string>{"long"});
  EXPECT_EQ(ReadFile(folder + "/long").size(), 325u);
}

TEST_F(FailedSave, ToAFolderThatIsNotThere) {
  ExpectRefusedSave(dir + "/gone", "keep", std::strerror(ENOENT));
}

TEST_F(FailedSave, ToAFolderRemovedAfterThePanelShowedIt) {
  const std::string gone = dir + "/removed";
  ASSERT_EQ(mkdir(gone.c_str(), 0755), 0);
  ASSERT_TRUE(Choose("Save"));
  ASSERT_TRUE(screen->WaitForPanel());
  ASSERT_EQ(rmdir(gone.c_str()), 0);
  ASSERT_TRUE(screen->AnswerSavePanel(gone.c_str(), "x"));
  SettleOrAlert();
  platform::AlertInfo alert = TakeAlert();
  EXPECT_NE(alert.text.find("not saved"), std::string::npos) << alert.text;
  EXPECT_NE(alert.text.find(std::strerror(ENOENT)), std::string::npos) << alert.text;
}

TEST_F(FailedSave, UnderTheNameOfAFolder) {
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0755), 0);
  ExpectRefusedSave(dir, "folder", std::strerror(EISDIR));
  struct stat info {};
  ASSERT_EQ(stat(Path("folder").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST_F(FailedSave, WhereNoFileCanBeMade) {
  Save("/proc", "tesselux-position");
  platform::AlertInfo alert = TakeAlert();
  EXPECT_EQ(alert.text.rfind("The position was not saved.\n\n", 0), 0u) << alert.text;
  EXPECT_NE(alert.text.find("created"), std::string::npos) << alert.text;
}

// Writes fail for root too once a file reaches the process's size limit: the first
// write past it is cut short and the next one fails with EFBIG.
TEST_F(FailedSave, WhenTheWriteIsCutShortOrFails) {
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &old), 0);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  for (rlim_t limit : {rlim_t{0}, rlim_t{100}, rlim_t{324}}) {
    SCOPED_TRACE(testing::Message() << "size limit " << limit);
    rlimit small = saved;
    small.rlim_cur = limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ExpectRefusedSave(dir, "keep", std::strerror(EFBIG));  // "File too large"
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  }
  sigaction(SIGXFSZ, &old, nullptr);

  // With room again the same save goes through.
  Save(dir, "keep");
  EXPECT_EQ(ReadFile(Path("keep")).size(), 325u);
  EXPECT_EQ(screen->AlertHistory().size(), 3u);
}

}  // namespace
}  // namespace e2e
