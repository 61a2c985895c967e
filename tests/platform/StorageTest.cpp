// Files, entries, paths and directories as the game's save and load use them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/application/BApplication.h"
#include "platform/headless/HeadlessScreen.h"
#include "platform/storage/BDirectory.h"
#include "platform/storage/BEntry.h"
#include "platform/storage/BFile.h"
#include "platform/storage/BPath.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs the storage classes on real files and compares their answers with what plain streams and
// system calls see. The fixture gives a test its own temporary folder; Spit, mkdir, symlink and
// chmod prepare it, then BFile, BEntry, BDirectory and BPath act on it, and Slurp or a freshly
// made object reads the outcome back. Failures are compared by exact status code, so a changed
// code shows up here. Checks that must change the user or the session run in a child process,
// because the test process could not undo that. The plain TEST cases use no such folder.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary, destroyed at the end of the statement, which flushes and closes the
// file before the next call looks at it. Existing contents are replaced.
void Spit(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class Storage : public ::testing::Test {
 protected:
  // Lets other users enter the folder: when the tests run as root, the read-only directory check
  // looks inside it as user 65534.
  void SetUp() override { chmod(dir.c_str(), 0755); }
  testsupport::TempFolder folder{"tl-storage"};
  // Members are initialised in declaration order, so folder has to stay above this line.
  const std::string dir = folder.Path();
};

TEST_F(Storage, OpenModesHaveTheKitsValues) {
  // Later tests pass 0x601 as a plain number for this combination, so they rely on this value to
  // create and empty files.
  EXPECT_EQ(B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE, 0x601u);
  EXPECT_EQ(B_READ_ONLY, 0u);
  EXPECT_EQ(B_READ_WRITE, 2u);
  EXPECT_EQ(B_FAIL_IF_EXISTS, 0x100u);
}

TEST_F(Storage, AFileIsCreatedErasedAndReadAndWrittenInSequence) {
  BDirectory directory(dir.c_str());
  ASSERT_EQ(directory.InitCheck(), B_OK);
  BFile file;
  EXPECT_EQ(file.InitCheck(), B_NO_INIT);
  ASSERT_EQ(file.SetTo(&directory, "cube.pos", B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE), B_OK);
  EXPECT_EQ(file.Write("QX-TL", 5), 5);
  const float angles[2] = {20.0f, -20.0f};
  EXPECT_EQ(file.Write(angles, sizeof angles), 8);
  off_t size = 0;
  ASSERT_EQ(file.GetSize(&size), B_OK);
  // Five signature bytes and two floats of four bytes each: 5 + 8 = 13.
  EXPECT_EQ(size, 13);
  char byte;
  EXPECT_LT(file.Read(&byte, 1), 0);  // opened for writing only
  ASSERT_EQ(file.Sync(), B_OK);

  const entry_ref ref((dir + "/cube.pos").c_str());
  ASSERT_EQ(file.SetTo(&ref, B_READ_ONLY), B_OK);  // re-targets the same object
  // One byte more than is read: the zero left at the end makes it a C string for the comparison
  // below.
  char signature[6] = {};
  float back[2] = {};
  EXPECT_EQ(file.Read(signature, 5), 5);
  EXPECT_EQ(file.Read(back, sizeof back), 8);
  EXPECT_STREQ(signature, "QX-TL");
  EXPECT_EQ(back[0], 20.0f);
  EXPECT_EQ(back[1], -20.0f);
  EXPECT_EQ(file.Read(signature, 5), 0);  // at the end
  EXPECT_LT(file.Write("x", 1), 0);       // opened for reading only

  ASSERT_EQ(file.SetTo(&directory, "cube.pos", 0x601), B_OK);  // an existing file is emptied
  ASSERT_EQ(file.GetSize(&size), B_OK);
  EXPECT_EQ(size, 0);
  // Unset takes the object back to its state before the first SetTo, so a later read reports
  // B_NO_INIT.
  file.Unset();
  EXPECT_EQ(file.InitCheck(), B_NO_INIT);
  EXPECT_EQ(file.Read(signature, 1), B_NO_INIT);
}

TEST_F(Storage, FailuresSayWhy) {
  Spit(dir + "/plain", "text");
  mkdir((dir + "/sub").c_str(), 0755);
  // A FIFO without a writer blocks an ordinary open for reading, so if the type check were lost
  // this test would hang instead of failing.
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0644), 0);
  BDirectory good(dir.c_str());
  BDirectory unset;
  const entry_ref missing((dir + "/missing").c_str());
  const entry_ref subdir((dir + "/sub").c_str());
  const entry_ref fifo((dir + "/fifo").c_str());
  const entry_ref device("/dev/null");
  BFile file;
  struct Case {
    const char* what;
    status_t got;
    status_t expected;
  };
  // Braced initialisers are evaluated in the order written, so the opens run here, one after the
  // other, on the same BFile. Each open after the first therefore also shows that an earlier
  // failure does not spoil the object or change the next status.
  const Case cases[] = {
      {"read a missing file", file.SetTo(&missing, B_READ_ONLY), B_ENTRY_NOT_FOUND},
      {"open a directory as a file", file.SetTo(&subdir, B_READ_ONLY), B_IS_A_DIRECTORY},
      {"write into a directory", file.SetTo(&good, "sub", 0x601), B_IS_A_DIRECTORY},
      // Opening a FIFO that nobody writes would wait for ever; a device is no file either.
      {"read a FIFO", file.SetTo(&fifo, B_READ_ONLY), B_BAD_TYPE},
      {"read a device", file.SetTo(&device, B_READ_ONLY), B_BAD_TYPE},
      {"create a file that exists",
       file.SetTo(&good, "plain", B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS), B_FILE_EXISTS},
      {"a file in an unset directory", file.SetTo(&unset, "x", 0x601), B_NO_INIT},
      {"a missing directory", BDirectory((dir + "/nowhere").c_str()).InitCheck(),
       B_ENTRY_NOT_FOUND},
      {"a file as a directory", BDirectory((dir + "/plain").c_str()).InitCheck(),
       B_NOT_A_DIRECTORY},
      {"an entry in a missing directory", BEntry((dir + "/nowhere/x").c_str()).InitCheck(),
       B_ENTRY_NOT_FOUND},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got, c.expected) << c.what << ": " << StatusText(c.got);
  }
  // The flags that failed for "plain" succeed for a name not yet taken, on the same object that
  // has just failed repeatedly.
  EXPECT_EQ(file.SetTo(&good, "fresh", B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS), B_OK);
  EXPECT_EQ(Slurp(dir + "/plain"), "text");  // the failed opens changed nothing
}

// Root may write anywhere: the check runs as "nobody" in a child process then.
TEST_F(Storage, AReadOnlyDirectoryRefusesNewFilesAndRenames) {
  const std::string locked = dir + "/locked";
  ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
  Spit(locked + "/old.pos", "old");
  // 0555 keeps reading and searching but takes away writing, which creating and renaming entries
  // need. For the same reason old.pos has to be written before this line.
  ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
  // Gives one bool because it may run in a child process, where a failed EXPECT would not reach
  // the parent; the answer travels as the exit code. The final Exists shows that the refused
  // rename left old.pos in place.
  auto check = [&] {
    BDirectory directory(locked.c_str());
    BFile file;
    const status_t open = directory.InitCheck();
    const status_t create = file.SetTo(&directory, "new.pos", 0x601);
    BEntry old(&directory, "old.pos");
    const status_t rename = old.Rename("renamed.pos", true);
    return open == B_OK && create == B_PERMISSION_DENIED && rename == B_PERMISSION_DENIED &&
           old.Exists();
  };
  if (geteuid() != 0) {
    EXPECT_TRUE(check());
    return;
  }
  // The group is changed before the user, since after setuid the process would no longer have the
  // right to change it. Exit code 2 means the change of identity failed, 1 that the check did.
  // _Exit skips exit handlers and destructors, which belong to the parent's copy of the state.
  EXPECT_EXIT(
      {
        if (setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(2);
        std::_Exit(check() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Storage, RenameReplacesTheTargetOnlyWhenAllowed) {
  Spit(dir + "/cube.pos", "old contents");
  Spit(dir + "/cube.pos.tmp", "new");
  BDirectory directory(dir.c_str());
  BEntry temp(&directory, "cube.pos.tmp");
  ASSERT_EQ(temp.InitCheck(), B_OK);
  ASSERT_TRUE(temp.Exists());
  // Replacing has to be asked for: without the second argument an existing target is an error and
  // keeps its contents.
  EXPECT_EQ(temp.Rename("cube.pos"), B_FILE_EXISTS);
  EXPECT_EQ(Slurp(dir + "/cube.pos"), "old contents");
  ASSERT_EQ(temp.Rename("cube.pos", true), B_OK);
  EXPECT_EQ(Slurp(dir + "/cube.pos"), "new");
  // Looked up through a new entry, because temp itself names cube.pos from here on.
  EXPECT_FALSE(BEntry((dir + "/cube.pos.tmp").c_str()).Exists());
  BPath path;
  ASSERT_EQ(temp.GetPath(&path), B_OK);  // the entry follows the file
  EXPECT_EQ(std::string(path.Path()), dir + "/cube.pos");
  // The name may hold a path, but its folder must exist. The failed call leaves temp on cube.pos,
  // which is what Remove deletes next.
  EXPECT_EQ(temp.Rename((dir + "/sub-missing/x").c_str()), B_ENTRY_NOT_FOUND);
  ASSERT_EQ(temp.Remove(), B_OK);
  EXPECT_FALSE(temp.Exists());
  EXPECT_EQ(temp.InitCheck(), B_OK);  // an entry may name nothing
}

// An entry renames and removes within the folder it holds open, wherever that folder has
// gone since.
TEST_F(Storage, AnEntryWorksInItsFolderAfterTheFolderMoved) {
  ASSERT_EQ(mkdir((dir + "/box").c_str(), 0755), 0);
  Spit(dir + "/box/a", "a");
  BDirectory box((dir + "/box").c_str());
  BEntry entry(&box, "a");
  // The system call moves the folder without telling box or entry. A path remembered as text would
  // lead nowhere now, so the calls below succeed only by way of the open folder.
  ASSERT_EQ(rename((dir + "/box").c_str(), (dir + "/moved").c_str()), 0);
  EXPECT_TRUE(entry.Exists());
  ASSERT_EQ(entry.Rename("b", true), B_OK);
  EXPECT_EQ(Slurp(dir + "/moved/b"), "a");
  BDirectory parent;
  ASSERT_EQ(entry.GetParent(&parent), B_OK);
  // Opening through the entry has to use the held folder too, as does the parent handed out above.
  BFile file(&entry, B_READ_ONLY);
  EXPECT_EQ(file.InitCheck(), B_OK);
  EXPECT_EQ(parent.Sync(), B_OK);
  ASSERT_EQ(entry.Remove(), B_OK);
  EXPECT_FALSE(BEntry((dir + "/moved/b").c_str()).Exists());
}

TEST(Path, PathsAreAbsoluteAndNormalised) {
  struct Case {
    const char* in;
    const char* path;
    const char* leaf;
    const char* parent;  // null: none
  };
  // In the first row ".." takes back lib and "." adds nothing, which leaves /usr/bin/tesselux.
  // Repeated and trailing slashes vanish, and ".." at the root stays at the root, which has an
  // empty leaf and no parent.
  const Case cases[] = {
      {"/usr/lib/../bin/./tesselux", "/usr/bin/tesselux", "tesselux", "/usr/bin"},
      {"//a//b/", "/a/b", "b", "/a"},
      {"/a", "/a", "a", "/"},
      {"/", "/", "", nullptr},
      {"/..", "/", "", nullptr},
  };
  for (const auto& c : cases) {
    BPath p(c.in);
    ASSERT_EQ(p.InitCheck(), B_OK) << c.in;
    EXPECT_STREQ(p.Path(), c.path) << c.in;
    EXPECT_STREQ(p.Leaf(), c.leaf) << c.in;
    BPath parent;
    if (c.parent) {
      ASSERT_EQ(p.GetParent(&parent), B_OK) << c.in;
      EXPECT_STREQ(parent.Path(), c.parent) << c.in;
    } else {
      EXPECT_EQ(p.GetParent(&parent), B_ENTRY_NOT_FOUND) << c.in;
    }
  }
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // A relative path is completed with the current directory at construction, so the test asks the
  // system for that directory instead of assuming one.
  EXPECT_EQ(std::string(BPath("x/y").Path()), std::string(cwd) + "/x/y");
  // An unset path gives null and not empty text, so callers must check before making a string of
  // it.
  EXPECT_EQ(BPath().Path(), nullptr);
  EXPECT_EQ(BPath("").InitCheck(), B_BAD_VALUE);
  BPath joined("/tmp");
  // The joined text is normalised as a whole: /tmp/a/../b becomes /tmp/b. An absolute argument, as
  // below, is refused instead of replacing the path.
  ASSERT_EQ(joined.Append("a/../b"), B_OK);
  EXPECT_STREQ(joined.Path(), "/tmp/b");
  EXPECT_EQ(joined.Append("/abs"), B_BAD_VALUE);
}

// "a/link/../x" is x beside the folder that the link leads to, as the system opens it.
TEST_F(Storage, DotDotIsTakenWhereALinkLeads) {
  ASSERT_EQ(mkdir((dir + "/a").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((dir + "/elsewhere").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((dir + "/elsewhere/inner").c_str(), 0755), 0);
  // A relative link target counts from the folder that holds the link, so from a it leads to
  // elsewhere/inner.
  ASSERT_EQ(symlink("../elsewhere/inner", (dir + "/a/link").c_str()), 0);
  ASSERT_EQ(symlink(dir.c_str(), (dir + "/a/top").c_str()), 0);  // absolute
  Spit(dir + "/a/pos", "beside the link");
  Spit(dir + "/elsewhere/pos", "beside its target");
  struct Case {
    const char* path;
    const char* resolved;  // below dir
  };
  // In the first row link leads to /elsewhere/inner, whose parent is /elsewhere, so pos is taken
  // there; cutting the text alone would give /a/pos. In the third, top leads back to dir and
  // a/link to /elsewhere/inner, two steps up reach dir again, and a/pos follows. A trailing slash
  // makes the last link count as a folder, so it is followed.
  const Case cases[] = {
      {"/a/link/../pos", "/elsewhere/pos"},
      {"/a/link/./../pos", "/elsewhere/pos"},
      {"/a/top/a/link/../../a/pos", "/a/pos"},
      {"/a/link", "/a/link"},  // the leaf is an entry of its own, not followed
      {"/a/link/", "/elsewhere/inner"},
      {"/a/missing/../pos", "/a/pos"},  // past what is not there, as text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string path = dir + c.path;
    EXPECT_EQ(entry_ref(path.c_str()).path, dir + c.resolved);
    EXPECT_EQ(std::string(BPath(path.c_str()).Path()), dir + c.resolved);
  }
  const std::string path = dir + "/a/link/../pos";
  const entry_ref ref(path.c_str());
  BFile file(&ref, B_READ_ONLY);
  char text[32] = {};
  ASSERT_GT(file.Read(text, sizeof text - 1), 0);
  EXPECT_STREQ(text, "beside its target");
  ASSERT_EQ(file.SetTo(path.c_str(), B_READ_ONLY), B_OK);
  // The same text is expected again, so the buffer is cleared to keep the first read from passing
  // for the second.
  std::memset(text, 0, sizeof text);
  ASSERT_GT(file.Read(text, sizeof text - 1), 0);
  EXPECT_STREQ(text, "beside its target");
  BPath parent;
  ASSERT_EQ(BEntry(path.c_str()).GetPath(&parent), B_OK);
  EXPECT_EQ(std::string(parent.Path()), dir + "/elsewhere/pos");
}

// A process without a terminal that opens one (without O_NOCTTY) makes it its own. A
// terminal named as a position file is refused without being opened at all.
TEST(Terminal, ATerminalNamedAsAFileIsNeitherOpenedNorMadeOurs) {
  // setsid cannot be undone, hence the child process. Exit codes 2 and 3 mark a failed set-up and
  // 1 a failed check. /dev/tty can be opened only by a process that has a controlling terminal,
  // which is how "ours" is found; O_NOCTTY on the test's own opens keeps them from acquiring one.
  EXPECT_EXIT(
      {
        if (setsid() < 0) std::_Exit(2);  // a new session, with no terminal yet
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) std::_Exit(3);
        const entry_ref ref(ptsname(master));
        BFile file(&ref, B_READ_ONLY);
        const bool refused = file.InitCheck() == B_BAD_TYPE;
        const bool ours = open("/dev/tty", O_RDONLY | O_NOCTTY) >= 0;
        std::fprintf(stderr, "refused %d, terminal ours %d\n", refused, ours);
        std::_Exit(refused && !ours ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "refused 1, terminal ours 0");
}

TEST(AppInfo, TheRefIsTheRunningExecutable) {
  platform::HeadlessScreen screen;
  BApplication app("application/x-vnd.tl-info-test");
  EXPECT_EQ(be_app, &app);
  app_info info;
  ASSERT_EQ(app.GetAppInfo(&info), B_OK);
  EXPECT_STREQ(info.signature, "application/x-vnd.tl-info-test");
  char exe[4096] = {};
  // readlink writes no ending zero, so the buffer starts zeroed and its last byte is held back.
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  BEntry entry(&info.ref, false);
  BPath path;
  ASSERT_EQ(entry.GetPath(&path), B_OK);
  EXPECT_STREQ(path.Path(), exe);
  // Ties the test to the name of the built program: renaming that program means changing this
  // line.
  EXPECT_STREQ(path.Leaf(), "platform_tests");
}

TEST(Status, EverySystemErrorKeepsItsOwnText) {
  struct Case {
    int error;
    status_t status;
  };
  // Codes the kit names, and some it does not (they keep their meaning all the same).
  const Case named[] = {
      {0, B_OK},
      {EACCES, B_PERMISSION_DENIED},
      {EPERM, B_NOT_ALLOWED},
      {ENOENT, B_ENTRY_NOT_FOUND},
      {ENOSPC, B_DEVICE_FULL},
      {EEXIST, B_FILE_EXISTS},
      {EROFS, B_READ_ONLY_DEVICE},
      {EIO, B_IO_ERROR},
      {ENOTDIR, B_NOT_A_DIRECTORY},
      {EISDIR, B_IS_A_DIRECTORY},
      {EFBIG, B_POSIX_ERROR_BASE + EFBIG},
      {EDQUOT, B_POSIX_ERROR_BASE + EDQUOT},
  };
  // Errors without a named code are expected at B_POSIX_ERROR_BASE plus their number, as the last
  // two rows show.
  for (const auto& c : named) {
    EXPECT_EQ(StatusFromErrno(c.error), c.status) << std::strerror(c.error);
  }
  std::set<status_t> seen;
  for (int error = 1; error < 134; ++error) {
    if (strerrordesc_np(error) == nullptr) continue;  // no such errno here
    const status_t status = StatusFromErrno(error);
    EXPECT_STREQ(StatusText(status), std::strerror(error)) << "errno " << error;
    // insert reports false for a status already in the set, so two errors folded into one code
    // fail here, even if the named table above does not list them.
    EXPECT_TRUE(seen.insert(status).second) << "errno " << error << " shares its code";
  }
  EXPECT_STREQ(StatusText(StatusFromErrno(EFBIG)), "File too large");
  EXPECT_STREQ(StatusText(B_ERROR), "General error");
  EXPECT_STREQ(StatusText(B_BAD_TYPE), "Bad type");
}

}  // namespace
