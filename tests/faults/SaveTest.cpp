// The game's save and the position tool's follow one policy: the same cases, the same
// faults from the same shim (LibcFaults), the same outcome for both writers.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "cubelib/Position.h"
#include "tests/e2e/GameDriver.h"
#include "tests/e2e/PositionFixture.h"
#include "tests/faults/LibcFaults.h"
#include "tests/support/TempFolder.h"
#include "tools/tesselux-pos/Tool.h"

namespace e2e {
namespace {

enum class Writer { kGame, kTool };

const Bytes kOld(325, 0x42);

Bytes NewBytes() {
  const auto bytes = cubelib::Encode(cubelib::SolvedPosition());
  return Bytes(bytes.begin(), bytes.end());
}

struct Outcome {
  bool saved = false;
  std::string message;  // what the writer said of a failure
};

// The cases below arrange and check through the fixture, so all of it is theirs to use.
class Saves : public testing::TestWithParam<Writer> {
 public:
  void SetUp() override {
    if (GetParam() == Writer::kGame) game.Start();
    WriteFile(Path("keep"), kOld);
  }
  void TearDown() override {
    faults::Reset();
    if (GetParam() == Writer::kGame && !game.Stop()) {
      ADD_FAILURE() << "the application did not quit";
      std::abort();
    }
  }

  std::string Path(const std::string& name) const { return folder / name; }

  // The writer saves the start position as `name` in `directory`: the game through its
  // Save panel, the tool with `new`.
  Outcome SaveAs(const std::string& directory, const std::string& name) {
    if (GetParam() == Writer::kTool) {
      std::ostringstream out, err;
      const int status = postool::RunTool({"new", directory + "/" + name}, out, err, "");
      return {status == 0, err.str()};
    }
    EXPECT_TRUE(game.screen->ChooseMenuItem(game.window, "Save"));
    EXPECT_TRUE(game.screen->WaitForPanel());
    EXPECT_TRUE(game.screen->AnswerSavePanel(directory.c_str(), name.c_str()));
    EXPECT_TRUE(game.SettleOrAlert());
    if (!game.screen->OpenAlert()) return {true, ""};
    const std::optional<platform::AlertInfo> alert = game.screen->WaitForAlert();
    EXPECT_TRUE(game.screen->AnswerAlert(0));
    EXPECT_TRUE(game.Settle());
    return {false, alert ? alert->text : ""};
  }

  // A refused save says why, leaves "keep" as it was and nothing beside it.
  void ExpectRefused(const Outcome& outcome, int error, const std::string& directory) {
    EXPECT_FALSE(outcome.saved);
    EXPECT_NE(outcome.message.find(std::strerror(error)), std::string::npos) << outcome.message;
    EXPECT_EQ(ReadFile(Path("keep")), kOld);
    EXPECT_EQ(Names(directory), names);
  }

  GameDriver game;
  testsupport::TempFolder folder{"tesselux-saves"};
  const std::string dir = folder.Path();
  std::vector<std::string> names{"keep"};
};

INSTANTIATE_TEST_SUITE_P(BothWriters, Saves, testing::Values(Writer::kGame, Writer::kTool),
                         [](const auto& info) {
                           return info.param == Writer::kGame ? "Game" : "Tool";
                         });

// Saves that succeed, and what they leave.
TEST_P(Saves, ReplaceWhatANameStandsFor) {
  const struct Case {
    const char* what;
    std::function<void(Saves&)> arrange;
    const char* name;  // saved as
    std::function<void(Saves&)> check;
  } cases[] = {
      {"a file system that keeps no permissions is no reason to refuse",
       [](Saves& t) {
         ASSERT_EQ(chmod(t.Path("keep").c_str(), 0600), 0);
         faults::Watch(t.dir);
         faults::Fail("fchmod", ENOSYS);
       },
       "keep", [](Saves& t) { EXPECT_EQ(ReadFile(t.Path("keep")), NewBytes()); }},
      {"a file system without locks",
       [](Saves& t) {
         faults::Watch(t.dir);
         faults::Fail("flock", ENOLCK);
       },
       "keep", [](Saves& t) { EXPECT_EQ(ReadFile(t.Path("keep")), NewBytes()); }},
      {"a group that cannot be carried over gets none of the old group's rights",
       [](Saves& t) {
         ASSERT_EQ(chmod(t.Path("keep").c_str(), 0660), 0);
         if (geteuid() == 0) {
           ASSERT_EQ(chown(t.Path("keep").c_str(), 0, 65534), 0);
         }
         faults::Watch(t.dir);
         faults::Fail("fchown", EPERM);
       },
       "keep",
       [](Saves& t) {
         struct stat st {};
         ASSERT_EQ(stat(t.Path("keep").c_str(), &st), 0);
         // As root the old group (65534) is another; otherwise it is the saver's own.
         EXPECT_EQ(st.st_mode & 07777, geteuid() == 0 ? 0600u : 0660u);
       }},
      {"a name as long as the file system takes", [](Saves&) {}, nullptr,
       [](Saves& t) { EXPECT_EQ(ReadFile(t.Path(std::string(255, 'n'))), NewBytes()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(Path("keep"), kOld);
    c.arrange(*this);
    const std::string name = c.name ? c.name : std::string(255, 'n');
    const std::vector<std::string> before = Names(dir);
    const Outcome outcome = SaveAs(dir, name);
    faults::Reset();
    EXPECT_TRUE(outcome.saved) << outcome.message;
    c.check(*this);
    std::vector<std::string> after = before;
    if (!std::count(after.begin(), after.end(), name)) after.push_back(name);
    std::sort(after.begin(), after.end());
    EXPECT_EQ(Names(dir), after) << "no temporary file is left";
    std::filesystem::remove(Path(name));
    std::filesystem::remove(Path("link"));
  }
}

// A name that is a symbolic link stands for the file it names: that file takes the
// position, in its own folder, and the link stays as it was.
TEST_P(Saves, OverALinkGoToTheFileItNamesAndTheLinkStays) {
  ASSERT_EQ(mkdir(Path("files").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(Path("links").c_str(), 0755), 0);
  const struct {
    const char* link;
    std::string target;
    const char* file;  // what the save writes
  } cases[] = {
      {"relative", "../files/real", "files/real"},
      {"absolute", Path("files/real"), "files/real"},
      {"chained", "relative", "files/real"},
      {"dangling", "../files/new", "files/new"},  // made, as opening it would make it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    WriteFile(Path("files/real"), Bytes(1000, 0x42));
    const std::string link = Path("links/") + c.link;
    ASSERT_EQ(symlink(c.target.c_str(), link.c_str()), 0);
    const Outcome outcome = SaveAs(Path("links"), c.link);
    EXPECT_TRUE(outcome.saved) << outcome.message;
    struct stat st {};
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    char target[4096] = {};
    ASSERT_GT(readlink(link.c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(target, c.target);
    EXPECT_EQ(ReadFile(Path(c.file)), NewBytes());
  }
  EXPECT_EQ(Names(Path("files")), (std::vector<std::string>{"new", "real"}));
}

// The new file takes the old one's place whole: its permissions, owner and group too.
TEST_P(Saves, KeepTheOldFilesPermissionsOwnerAndGroup) {
  const bool root = geteuid() == 0;
  const struct {
    const char* name;
    mode_t mode;
    uid_t owner;  // as root, someone else's file
  } cases[] = {
      {"private", 0600, 65534}, {"shared", 0664, 65534}, {"read-only", 0444, 65534},
      {"odd", 0751, 65534},     {"mine", 0600, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path(c.name);
    WriteFile(path, Bytes(10, 0x42));
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    if (root) {
      ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
    }
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    // A read-only file is replaced only by root, who may open it for writing.
    const Outcome outcome = SaveAs(dir, c.name);
    if (!root && c.mode == 0444) {
      EXPECT_FALSE(outcome.saved);
      continue;
    }
    EXPECT_TRUE(outcome.saved) << outcome.message;
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(ReadFile(path), NewBytes());
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(after.st_uid, before.st_uid) << "a user's file stays theirs";
    EXPECT_EQ(after.st_gid, before.st_gid);
  }
}

// Saves that are refused: the old file stays whole and nothing is left beside it.
TEST_P(Saves, AreRefusedWithTheOldFileWhole) {
  const struct Case {
    const char* what;
    const char* name;
    const char* fault;  // the file call that fails, if any
    int error;          // how it fails, and the reason the writer must give (0: any)
  } cases[] = {
      {"a FIFO is not a file to replace", "fifo", nullptr, 0},
      {"nor is a device that a link names", "null", nullptr, 0},
      {"a folder that is not there", "missing/keep", nullptr, ENOENT},
      {"a full disk", "keep", "write", ENOSPC},
      {"a failed write", "keep", "write", EIO},
      {"a failed flush", "keep", "fsync", EIO},
      {"a failed rename", "keep", "rename", EIO},
  };
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
  ASSERT_EQ(symlink("/dev/null", Path("null").c_str()), 0);
  names = {"fifo", "keep", "null"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.fault) {
      faults::Watch(dir);
      faults::Fail(c.fault, c.error);
    }
    const Outcome outcome = SaveAs(dir, c.name);
    faults::Reset();
    if (c.error != 0) {
      ExpectRefused(outcome, c.error, dir);
    } else {
      EXPECT_FALSE(outcome.saved);
      EXPECT_EQ(ReadFile(Path("keep")), kOld);
      EXPECT_EQ(Names(dir), names);
    }
    struct stat st {};
    ASSERT_EQ(lstat(Path("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "/dev/null is still a device";
  }
}

// A flushed folder is what makes the new name last: one that cannot be flushed is an error,
// though the new file is in place by then.
TEST_P(Saves, FailWhenTheFolderCannotBeFlushed) {
  faults::Watch(dir);
  faults::Fail("fsync-folder", EIO);
  const Outcome outcome = SaveAs(dir, "keep");
  faults::Reset();
  EXPECT_FALSE(outcome.saved);
  EXPECT_NE(outcome.message.find(std::strerror(EIO)), std::string::npos) << outcome.message;
  EXPECT_EQ(Names(dir), names);
}

// A file the user may not write, in a folder they may: refused as opening it for writing
// would refuse it. Root may write any file, so as root the save runs as "nobody", in a
// process of its own.
TEST_P(Saves, LeaveAFileTheUserMayNotWrite) {
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(Path("keep").c_str(), 0444), 0);
    ExpectRefused(SaveAs(dir, "keep"), EACCES, dir);
    return;
  }
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, with its own game
  EXPECT_EXIT(
      {
        const uid_t nobody = 65534;
        if (chown(dir.c_str(), nobody, nobody) != 0 ||
            chown(Path("keep").c_str(), nobody, nobody) != 0 ||
            chmod(Path("keep").c_str(), 0444) != 0 || setgroups(0, nullptr) != 0 ||
            setgid(nobody) != 0 || setuid(nobody) != 0) {
          std::filesystem::remove_all(dir);
          std::_Exit(2);
        }
        ExpectRefused(SaveAs(dir, "keep"), EACCES, dir);
        // Only the exit code and standard error leave this process.
        const testing::TestResult* result =
            testing::UnitTest::GetInstance()->current_test_info()->result();
        for (int i = 0; i < result->total_part_count(); ++i)
          std::fprintf(stderr, "%s\n", result->GetTestPartResult(i).summary());
        // This process's own test folder, which no destructor removes after _Exit.
        std::filesystem::remove_all(dir);
        std::_Exit(HasFailure() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

// Killed after any one of its file calls, a save leaves the old file or the new one, whole,
// and whatever new file it left is gone after the next save in that folder.
TEST_P(Saves, KilledAnywhereLeaveNoTemporaryFilePastTheNextSave) {
  // Each kill is a process of its own that runs this test again up to its death test, with
  // a fixture of its own: the folder and the mark of a finished save are the first run's,
  // handed down by name.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv("TL_SAVE_BOX", Path("box").c_str(), 0);
  setenv("TL_SAVE_DONE", Path("done").c_str(), 0);
  const std::string box = std::getenv("TL_SAVE_BOX"), done = std::getenv("TL_SAVE_DONE");
  std::filesystem::create_directory(box);
  int killed = 0;
  for (int calls = 1; calls <= 64 && !std::filesystem::exists(done); ++calls) {
    SCOPED_TRACE("killed after call " + std::to_string(calls));
    WriteFile(box + "/keep", kOld);
    EXPECT_EXIT(
        {
          std::filesystem::remove_all(dir);  // this process's own, which a kill would leave
          faults::Watch(box);
          faults::KillAfterCalls(calls);
          const bool saved = SaveAs(box, "keep").saved;
          faults::Reset();
          if (saved) WriteFile(done, {});
          std::_Exit(0);
        },
        [](int status) {
          return (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                 (WIFEXITED(status) && WEXITSTATUS(status) == 0);
        },
        "");
    const Bytes left = ReadFile(box + "/keep");
    EXPECT_TRUE(left == kOld || left == NewBytes()) << left.size() << " bytes";
    if (!std::filesystem::exists(done)) ++killed;
    const Outcome next = SaveAs(box, "keep");
    EXPECT_TRUE(next.saved) << next.message;
    EXPECT_EQ(Names(box), std::vector<std::string>{"keep"});
  }
  EXPECT_TRUE(std::filesystem::exists(done)) << "the save never finished";
  EXPECT_GT(killed, 8) << "the save makes more file calls than that";
  RecordProperty("kills", killed);
  unsetenv("TL_SAVE_BOX");
  unsetenv("TL_SAVE_DONE");
}

// Another process, forked from this one, that takes hold of something and reports in
// bytes on a pipe; it stays until the end of the test (or its own death).
class Holder {
 public:
  // `hold` runs in the child with the pipe to write to; it says 'r' once it holds.
  explicit Holder(const std::function<void(int report)>& hold) {
    int ends[2];
    if (pipe(ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ends[0]);
      hold(ends[1]);
      for (;;) pause();
    }
    close(ends[1]);
    report_ = ends[0];
    char ready = 0;
    if (read(report_, &ready, 1) != 1 || ready != 'r') ADD_FAILURE() << "the holder did not start";
    fcntl(report_, F_SETFL, O_NONBLOCK);
  }
  ~Holder() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (report_ >= 0) close(report_);
  }
  // What it said since it was ready.
  std::string Said() {
    std::string said;
    char c;
    while (read(report_, &c, 1) == 1) said += c;
    return said;
  }
  bool Alive() { return waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = -1;
  int report_ = -1;
};

void Say(int report, char what) { (void)!write(report, &what, 1); }

// The new files of saves that were killed are removed by the next save, but only such a
// file of this user that no one holds in any way; what is not a regular file is never
// opened. Each planted file has a name that a killed save's new file would have.
TEST_P(Saves, RemoveOnlyTheirOwnAbandonedFilesThatNoOneHolds) {
  using Plant = std::function<std::unique_ptr<Holder>(Saves & t, const std::string& path)>;
  auto file = [](std::function<void(const std::string&)> then = {}) {
    return [then](Saves&, const std::string& path) {
      WriteFile(path, kOld);
      if (then) then(path);
      return std::unique_ptr<Holder>();
    };
  };
  auto held = [](std::function<bool(const std::string&)> take) -> Plant {
    return [take](Saves&, const std::string& path) {
      WriteFile(path, kOld);
      return std::make_unique<Holder>([take, path](int report) {
        if (take(path)) Say(report, 'r');
      });
    };
  };
  auto record = [](int command, short type) {
    return [command, type](const std::string& path) {
      struct flock range {};
      range.l_type = type;
      range.l_whence = SEEK_SET;
      return fcntl(open(path.c_str(), O_RDWR), command, &range) == 0;
    };
  };
  const bool root = geteuid() == 0;
  const struct Case {
    const char* what;
    bool kept;
    Plant plant;
  } cases[] = {
      {"abandoned", false, file()},
      {"held by flock", true,
       held([](const std::string& p) { return flock(open(p.c_str(), O_RDONLY), LOCK_EX) == 0; })},
      {"held by a process's fcntl lock", true, held(record(F_SETLK, F_WRLCK))},
      {"held by an open file description's read lock", true, held(record(F_OFD_SETLK, F_RDLCK))},
      // A broken lease sends SIGIO, which ends its holder.
      {"under a lease, which is not broken", true, held([](const std::string& p) {
         return fcntl(open(p.c_str(), O_RDONLY), F_SETLEASE, F_RDLCK) == 0;
       })},
      {"a FIFO with a reader waiting, who is not woken", true,
       [](Saves&, const std::string& path) {
         return std::make_unique<Holder>([path](int report) {
           if (mkfifo(path.c_str(), 0600) != 0) return;
           Say(report, 'r');
           if (open(path.c_str(), O_RDONLY) >= 0) Say(report, 'w');
         });
       }},
      {"a link to a file of the user's", true,
       [](Saves& t, const std::string& path) {
         WriteFile(t.Path("target"), kOld);
         EXPECT_EQ(symlink(t.Path("target").c_str(), path.c_str()), 0);
         return std::unique_ptr<Holder>();
       }},
      {"another user's", root, file([](const std::string& p) {
         if (geteuid() == 0) {
           EXPECT_EQ(chown(p.c_str(), 65534, 65534), 0);
         }
       })},
  };
  auto planted = [&](const Case& c) {
    const char digit = static_cast<char>('0' + (&c - cases));
    return Path(".tesselux-" + std::string(16, digit) + ".tmp");
  };
  std::vector<std::unique_ptr<Holder>> holders;
  for (const Case& c : cases) holders.push_back(c.plant(*this, planted(c)));
  const Outcome outcome = SaveAs(dir, "keep");
  EXPECT_TRUE(outcome.saved) << outcome.message;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct stat st {};
    EXPECT_EQ(lstat(planted(c).c_str(), &st) == 0, c.kept);
    if (const auto& holder = holders[&c - cases]) {
      EXPECT_TRUE(holder->Alive()) << "it died";
      EXPECT_EQ(holder->Said(), "") << "it was woken";
    }
  }
  EXPECT_EQ(ReadFile(Path("target")), kOld);
}

// A save whose new file another process locks before the save can does not wait for it:
// that file is not the save's any more, and it makes another.
TEST_P(Saves, DoNotWaitForANewFileThatAnotherProcessLocks) {
  std::unique_ptr<Holder> holder;
  faults::Watch(dir);
  faults::BeforeFirstLock([&](const std::string& path) {
    holder = std::make_unique<Holder>([path](int report) {
      if (flock(open(path.c_str(), O_RDONLY), LOCK_SH) == 0) Say(report, 'r');
      sleep(5);  // then lets go: a save that waits for it ends after this one
      _exit(0);
    });
  });
  const Outcome outcome = SaveAs(dir, "keep");
  faults::Reset();
  EXPECT_TRUE(outcome.saved) << outcome.message;
  ASSERT_TRUE(holder);
  EXPECT_TRUE(holder->Alive()) << "the save waited until the lock's holder ended";
  EXPECT_EQ(ReadFile(Path("keep")), NewBytes());
  holder.reset();  // let go: the file it held is an abandoned one now
  EXPECT_TRUE(SaveAs(dir, "keep").saved);
  EXPECT_EQ(Names(dir), std::vector<std::string>{"keep"});
}

// Another user who may list the folder and watches it for new files never opens one (to
// read the bytes, or to lock it so that the save waits) while a private file is saved.
TEST_P(Saves, NeverLetAnotherUserOpenTheNewFileOfAPrivateOne) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to be another user";
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(chmod(Path("keep").c_str(), 0600), 0);
  int stop[2];
  ASSERT_EQ(pipe(stop), 0);
  Holder watcher([&](int report) {
    close(stop[1]);
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, dir.c_str(), IN_CREATE) < 0 ||
        setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
      return;
    Say(report, 'r');
    alignas(inotify_event) char events[4096];
    pollfd fds[2] = {{watch, POLLIN, 0}, {stop[0], POLLIN, 0}};
    while (poll(fds, 2, -1) > 0 && !(fds[1].revents & (POLLIN | POLLHUP))) {
      const ssize_t n = read(watch, events, sizeof events);
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        at += sizeof(inotify_event) + event->len;
        if (event->len == 0 || std::strncmp(event->name, ".tesselux-", 10) != 0) continue;
        const std::string path = dir + "/" + event->name;
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) continue;
        Say(report, flock(fd, LOCK_SH | LOCK_NB) == 0 ? 'l' : 'o');
        close(fd);  // held no longer: a save that waits for it goes on
      }
    }
    Say(report, 'e');
  });
  close(stop[0]);
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(SaveAs(dir, "keep").saved) << "save " << i;
  close(stop[1]);
  std::string said;
  for (int i = 0; i < 500 && said.find('e') == std::string::npos; ++i) {
    said += watcher.Said();
    usleep(10000);
  }
  EXPECT_EQ(said, "e") << "o: opened, l: opened and locked, once for each new file";
  struct stat st {};
  ASSERT_EQ(stat(Path("keep").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The game and the tool saving over one file at once: every save succeeds, and neither
// takes the other's new file for one left behind.
TEST(SavesAtOnce, TheGameAndTheToolBothSucceed) {
  testsupport::TempFolder folder("tesselux-saves");
  const std::string dir = folder.Path();
  GameDriver game;
  game.Start();
  std::thread tool([&] {
    for (int i = 0; i < 100; ++i) {
      std::ostringstream out, err;
      EXPECT_EQ(postool::RunTool({"new", dir + "/keep"}, out, err, ""), 0) << err.str();
    }
  });
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(game.screen->ChooseMenuItem(game.window, "Save"));
    ASSERT_TRUE(game.screen->WaitForPanel());
    ASSERT_TRUE(game.screen->AnswerSavePanel(dir.c_str(), "keep"));
    ASSERT_TRUE(game.SettleOrAlert());
    if (auto alert = game.screen->OpenAlert()) {
      ADD_FAILURE() << alert->text;
      game.screen->AnswerAlert(0);
    }
  }
  tool.join();
  EXPECT_EQ(ReadFile(dir + "/keep"), NewBytes());
  EXPECT_EQ(Names(dir), std::vector<std::string>{"keep"});
  EXPECT_TRUE(game.Stop());
}

}  // namespace
}  // namespace e2e
