// A storm of random acts on the whole game, from a seed that it prints, with the game's
// rules checked after every step. TL_STORM_SEED=<seed> replays a storm, TL_STORM_STEPS=<n>
// sets its length (the default fits a CI run):
//   TL_STORM_SEED=12345 TL_STORM_STEPS=100000 tl_e2e_tests --gtest_filter='Storm.*'
//
// The acts are a table (kActs): a new act is a member function and a line there. The
// files that Load is given are a table too (kFileKinds).
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include "tests/e2e/PositionFixture.h"

namespace e2e {
namespace {

constexpr int kDefaultSteps = 1500;  // well under a minute, under ThreadSanitizer too

// An unset or empty variable gives `otherwise`. Parsing stops at the first character that is not a
// digit: "12x" reads as 12, and text with no leading number reads as 0, which as a step count runs
// no acts at all.
uint64_t FromEnvironment(const char* name, uint64_t otherwise) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : otherwise;
}

// Each act draws its own details, drives the game through `screen`, lets it settle and checks its
// own result; the test body then calls Check for the rules that hold between acts. The choices all
// come from `random`, so the order of draws is part of what a seed means: a new draw, table row or
// weight makes old seeds play a different storm. `alerts`, `sound` and `saved` carry knowledge
// from one step to the next.
class Storm : public PositionFile {
 protected:
  struct Act {
    const char* name;
    int weight;
    void (Storm::*run)();
  };
  struct FileKind {
    const char* name;
    std::string (Storm::*make)();  // the path to load
  };
  static const std::vector<Act> kActs;
  static const std::vector<FileKind> kFileKinds;

  // These entries serve the later acts: links/up is for ThroughALink, the FIFO and the device link
  // for NotAPlainFile. "link-to-b" points at nothing until a save makes "b", so a save through it
  // meets both a dangling link and one with a target.
  void SetUp() override {
    PositionFile::SetUp();
    ASSERT_EQ(mkdir(Path("links").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(Path("sub").c_str(), 0755), 0);
    ASSERT_EQ(symlink("../sub", Path("links/up").c_str()), 0);
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/null", Path("device").c_str()), 0);
    ASSERT_EQ(symlink("b", Path("link-to-b").c_str()), 0);
  }

  // ---- chance ----
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
  bool OneIn(int count) { return Pick(count) == 0; }
  float Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  }
  // Angles as a user could give them, and as no user should.
  float AnyValue() {
    const float inf = std::numeric_limits<float>::infinity();
    // Negative zero equals zero as a number but not bit for bit, and 1e-40f is below the smallest
    // normal float. The last three values are not finite, yet Check still demands finite angles
    // after they reach a bar.
    const float odd[] = {0.0f,
                         -0.0f,
                         120.0f,
                         -120.0f,
                         180.0f,
                         -180.0f,
                         87.3f,
                         1e-40f,
                         FLT_MAX,
                         -FLT_MAX,
                         inf,
                         -inf,
                         std::numeric_limits<float>::quiet_NaN()};
    switch (Pick(3)) {
      case 0: return odd[Pick(std::size(odd))];
      case 1: return Uniform(-1000.0f, 1000.0f);
      // Pick(73) - 36 runs from -36 to 36, so this gives multiples of five from -180 to 180.
      default: return 5.0f * static_cast<float>(Pick(73) - 36);
    }
  }
  // Half the draws are multiples of five, here from -24 * 5 = -120 to 24 * 5 = 120. They land
  // exactly on the limits and on whole steps, which an even spread would hardly ever hit.
  float TiltInRange() { return OneIn(2) ? Uniform(-120, 120) : 5.0f * (Pick(49) - 24); }
  float SpinInRange() { return OneIn(2) ? Uniform(-180, 180) : 5.0f * (Pick(73) - 36); }

  // ---- acts ----
  void Click() {
    // The range overshoots the 406 by 386 view on each side, so some clicks fall outside it.
    // Pick(8) gives the button masks 0 to 7, from no button to three at once.
    const BPoint point(Uniform(-10, 415), Uniform(-10, 395));
    screen->Click(view, point, Pick(8));
    Settle();
  }

  // This overload would hide the one from Game that takes a key, so the using declaration below
  // brings that one back for the call here. The arrows are listed twice to come up more often: 8
  // of the 18 entries.
  void Key() {
    const char* keys[] = {"\x1c", "\x1d", "\x1e", "\x1f",     "\x1c",         "\x1d",
                          "\x1e", "\x1f", "\n",   "\t",       "\x1b",         " ",
                          "a",    "\x7f", "\x01", "\xc3\xa9", "\xe2\x86\x90", ""};
    Key(keys[Pick(std::size(keys))]);
  }
  using Game::Key;

  void Drag() {
    screen->DragScrollBar(OneIn(2) ? static_cast<BScrollBar*>(window->vScroll)
                                   : static_cast<BScrollBar*>(window->hScroll),
                          AnyValue());
    Settle();
  }

  // An arrow or the trough, with the steps the kit makes from the value as it stands.
  void Step() {
    BScrollBar* bar = OneIn(2) ? static_cast<BScrollBar*>(window->vScroll)
                               : static_cast<BScrollBar*>(window->hScroll);
    const int direction = OneIn(2) ? 1 : -1;
    if (OneIn(2))
      screen->ClickScrollBarArrow(bar, direction);
    else
      screen->ClickScrollBarTrough(bar, direction);
    Settle();
  }

  // Between 1 and 12 ticks may leave a turn partway or run past its end, so later acts meet the
  // cube both turning and at rest.
  void Tick() { Ticks(1 + Pick(12)); }

  void CleanUp() {
    ASSERT_TRUE(Choose("Clean Up"));
    EXPECT_TRUE(SameRecords(TakeRecords(), SolvedRecords()));
    EXPECT_EQ(angleX, 20.0f);
    EXPECT_EQ(angleY, -20.0f);
    EXPECT_FALSE(view->turning);
    // The stickers are solved again, so whatever an earlier file put on the cube is gone and Check
    // can judge it once more.
    sound = true;
  }

  void AboutOrHelp() {
    const bool about = OneIn(2);
    ASSERT_TRUE(screen->ChooseMenuItem(window, about ? "About..." : "Help"));
    SettleOrAlert();
    AnswerAlert(about ? B_INFO_ALERT : B_IDEA_ALERT, about ? "Quorb's cube." : "Use scrollbars");
  }

  // Input that arrives while an alert is open waits, and is handled once it closes.
  void InputUnderAnAlert() {
    ASSERT_TRUE(screen->ChooseMenuItem(window, "About..."));
    ASSERT_TRUE(screen->WaitForAlert());
    // The loop counts down to 0 inclusive, so one to six inputs arrive.
    for (int i = Pick(6); i >= 0; --i) {
      switch (Pick(4)) {
        case 0: screen->Click(view, BPoint(200, 150), Pick(8)); break;
        case 1: screen->PressKey(window, OneIn(2) ? "\x1e" : "\x1d"); break;
        case 2: screen->DragScrollBar(window->vScroll, AnyValue()); break;
        default: screen->AdvanceClock(kTick * (1 + Pick(100))); break;
      }
    }
    // The clock may have passed hundreds of tick periods by now, yet no more than one tick message
    // may wait.
    EXPECT_LE(screen->WaitingMessages(window, 'Mrt'), 1u) << "ticks piled up under the alert";
    // This alert is not added to `alerts` here; Check takes the new total from the history before
    // the next act relies on it.
    ASSERT_TRUE(screen->AnswerAlert(0));
    Settle();
  }

  void Cancel() {
    const Records before = TakeRecords();
    const float tilt = angleX, spin = angleY;
    ASSERT_TRUE(Choose(OneIn(2) ? "Load" : "Save"));
    ASSERT_TRUE(screen->WaitForPanel());
    ASSERT_TRUE(screen->CancelPanel());
    Settle();
    EXPECT_TRUE(SameRecords(TakeRecords(), before));
    EXPECT_TRUE(SameBits(angleX, tilt) && SameBits(angleY, spin));
  }

  void SaveSound() {
    const char* names[] = {"a", "b", "link-to-b", "private", "sub/c"};
    const char* name = names[Pick(std::size(names))];
    // The file is made first with mode 0600, so that the save replaces an existing private file
    // and the mode can be compared afterwards.
    if (std::string(name) == "private") {
      WriteFile(Path(name), {});
      chmod(Path(name).c_str(), 0600);
    }
    Save(dir, name);
    ASSERT_TRUE(screen->AlertHistory().size() == alerts) << screen->AlertHistory().back().text;
    // A save through the link must land in its target, so the bytes are read from "b" itself.
    const std::string file = std::string(name) == "link-to-b" ? Path("b") : Path(name);
    const Bytes bytes = ReadFile(file);
    // The bytes are decoded over empty records, not over the cube's own, so a slot that the file
    // failed to fill cannot pass by keeping its old sticker.
    const ExpectedLoad back = ExpectLoad(bytes.data(), bytes.size(), {});
    ASSERT_TRUE(back.accepted) << "a saved file loads";
    EXPECT_EQ(bytes.size(), 325u);
    EXPECT_TRUE(SameRecords(back.records, TakeRecords()));
    EXPECT_TRUE(SameBits(back.tilt, angleX) && SameBits(back.spin, angleY));
    // lstat looks at the link itself, where stat would follow it to "b" and miss a link replaced
    // by a plain file.
    struct stat st {};
    ASSERT_EQ(lstat(Path("link-to-b").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays";
    if (std::string(name) == "private") {
      ASSERT_EQ(stat(file.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    // Paths are kept, not contents: a name saved twice is listed twice, and loading it gives its
    // newest bytes.
    saved.push_back(file);
  }

  void SaveRefused() {
    const Records before = TakeRecords();
    // The folder stays for the rest of the storm, so from the second call on mkdir fails with
    // EEXIST, which is fine.
    ASSERT_EQ(mkdir(Path("folder").c_str(), 0755) == 0 || errno == EEXIST, true);
    if (OneIn(2))
      Save(Path("gone"), "x");
    else
      Save(dir, "folder");
    AnswerAlert(B_STOP_ALERT, "The position was not saved.\n\n");
    EXPECT_TRUE(SameRecords(TakeRecords(), before));
  }

  void Load() {
    const FileKind& kind = kFileKinds[Pick(kFileKinds.size())];
    // The kind reaches only the final "failed at" line; the trace copied the step's text before
    // the act ran.
    step << ", " << kind.name;
    const std::string path = (this->*kind.make)();
    struct stat st {};
    // stat follows links, so the link to /dev/null counts as a device. Other than regular files
    // must not be read here: opening the FIFO would block the test itself.
    const bool plain = stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    const Bytes bytes = plain ? ReadFile(path) : Bytes();
    const Records before = TakeRecords();
    const float tilt = angleX, spin = angleY;
    const bool turning = view->turning;
    const uint64_t frames = Frames();
    // The expectation is worked out before the load, since codes that name no colour keep the
    // stickers that are on the cube now.
    ExpectedLoad expected = ExpectLoad(bytes.data(), bytes.size(), before);
    expected.accepted = expected.accepted && plain;

    // The class name is needed because this Load, without arguments, hides the one that takes a
    // path.
    PositionFile::Load(path);
    if (!expected.accepted) {
      AnswerAlert(B_STOP_ALERT, "Wrong file !!!!!!");
      EXPECT_TRUE(SameRecords(TakeRecords(), before));
      EXPECT_TRUE(SameBits(angleX, tilt) && SameBits(angleY, spin));
      EXPECT_EQ(view->turning, turning);
      EXPECT_EQ(Frames(), frames);
      return;
    }
    EXPECT_EQ(screen->AlertHistory().size(), alerts) << screen->AlertHistory().back().text;
    EXPECT_TRUE(SameRecords(TakeRecords(), expected.records));
    EXPECT_TRUE(SameBits(angleX, expected.tilt)) << angleX << " from " << expected.tilt;
    EXPECT_TRUE(SameBits(angleY, expected.spin)) << angleY << " from " << expected.spin;
    EXPECT_FALSE(view->turning);
    // The exact count varies: one frame for the load and one more for each bar that moves.
    EXPECT_GT(Frames(), frames);
    // Random codes can leave a cube that no turns could reach. The sticker rule is then suspended
    // until a Clean Up or a later load gives a sound cube again.
    sound = SoundProblem(TakeRecords()).empty();
  }

  // ---- the files ----
  Bytes SoundBytes(float tilt, float spin, size_t size = 325) {
    // Up to 11 turns from the solved cube give a position that play can reach. The size then cuts
    // the file short or adds random bytes after the 325 that count.
    Records r = SolvedRecords();
    for (int i = Pick(12); i > 0; --i) {
      const char* axes[] = {"ZZ", "XX", "YY"};
      r = Turned(r, axes[Pick(3)], OneIn(2), OneIn(2));
    }
    const std::array<uint8_t, 312> codes = CodesOf(r);
    Bytes bytes = PositionBytes("QX-TL", tilt, spin, Bytes(codes.begin(), codes.end()));
    while (bytes.size() < size) bytes.push_back(static_cast<uint8_t>(Pick(256)));
    bytes.resize(size);
    return bytes;
  }
  // Files share the name "loaded" unless told otherwise, so each one overwrites the last.
  std::string Written(const Bytes& bytes, const char* name = "loaded") {
    WriteFile(Path(name), bytes);
    return Path(name);
  }
  std::string Saved() {
    if (saved.empty()) return Sound();
    return saved[Pick(saved.size())];
  }
  std::string Sound() { return Written(SoundBytes(TiltInRange(), SpinInRange())); }
  std::string Longer() {
    return Written(SoundBytes(TiltInRange(), SpinInRange(), 326 + Pick(500)));
  }
  std::string Shorter() { return Written(SoundBytes(TiltInRange(), SpinInRange(), Pick(325))); }
  std::string RandomCodes() {
    Bytes bytes = SoundBytes(TiltInRange(), SpinInRange());
    // Byte 13 is the first record, after 5 bytes of signature and 8 of angles. Those stay intact,
    // so the file is accepted whatever its codes are.
    for (size_t i = 13; i < bytes.size(); ++i)
      if (OneIn(8)) bytes[i] = static_cast<uint8_t>(Pick(256));
    return Written(bytes);
  }
  std::string NoColourCodes() {
    Bytes records(312);
    // Codes are 0 or 14 to 255, outside the palette's 1 to 13, so the load may change the angles
    // but no sticker.
    for (uint8_t& b : records) b = OneIn(2) ? 0 : static_cast<uint8_t>(14 + Pick(242));
    return Written(PositionBytes("QX-TL", TiltInRange(), SpinInRange(), records));
  }
  std::string WrongSignature() {
    Bytes bytes = SoundBytes(TiltInRange(), SpinInRange());
    // The mask is 1 to 255 and never 0, so the chosen byte is sure to change.
    bytes[Pick(5)] ^= static_cast<uint8_t>(1 + Pick(255));
    return Written(bytes);
  }
  std::string NotFinite() {
    const float inf = std::numeric_limits<float>::infinity();
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), inf, -inf};
    const float value = bad[Pick(3)];
    return Written(OneIn(2) ? SoundBytes(value, SpinInRange()) : SoundBytes(TiltInRange(), value));
  }
  std::string OutsideTheBars() {
    // These angles are far out but finite, so the load must accept them.
    const float far = OneIn(2) ? Uniform(-100000, 100000) : (OneIn(2) ? FLT_MAX : -FLT_MAX);
    return Written(OneIn(2) ? SoundBytes(far, SpinInRange()) : SoundBytes(TiltInRange(), far));
  }
  std::string NotAPlainFile() {
    const char* names[] = {"fifo", "device", "sub", "links"};
    return Path(names[Pick(std::size(names))]);
  }
  std::string Missing() { return Path("never-there"); }
  // "links/up" leads to "sub": "links/up/../x" is x beside "sub", not inside "links".
  std::string ThroughALink() {
    Written(SoundBytes(TiltInRange(), SpinInRange()), "beside");
    // The decoy has the right length but a wrong signature. If ".." were resolved in the text
    // alone, the path would become links/beside and the load would be refused.
    WriteFile(Path("links/beside"), Bytes(325, 0x42));
    return Path("links/up/../beside");
  }

  // ---- the rules, after every step ----
  void AnswerAlert(alert_type type, const std::string& start) {
    const platform::AlertInfo alert = TakeAlert();
    EXPECT_EQ(alert.type, type);
    EXPECT_EQ(alert.text.compare(0, start.size(), start), 0) << alert.text;
    // The count must rise by exactly one, so a second alert for the same act fails here.
    EXPECT_EQ(screen->AlertHistory().size(), ++alerts) << "one alert";
  }

  void Check() {
    alerts = screen->AlertHistory().size();
    EXPECT_FALSE(screen->OpenAlert()) << "an alert is left open";
    // This comes first and ends Check on failure, because a NaN would make the comparisons below
    // meaningless.
    ASSERT_TRUE(std::isfinite(angleX) && std::isfinite(angleY)) << angleX << ", " << angleY;
    if (sound) {
      EXPECT_EQ(SoundProblem(TakeRecords()), "");
    }
    EXPECT_STREQ(brightness.String(), FacingFace(angleX, angleY).String())
        << angleX << ", " << angleY;
    // The bars hold the angles as they are, a loaded file's outside their ranges too (as
    // numbers: a bar at -0 does not move to 0); each thumb shows its value within the bar.
    EXPECT_EQ(window->vScroll->Value(), angleX);
    EXPECT_EQ(window->hScroll->Value(), angleY);
    for (BScrollBar* bar :
         {static_cast<BScrollBar*>(window->vScroll), static_cast<BScrollBar*>(window->hScroll)}) {
      float low = 0, high = 0;
      bar->GetRange(&low, &high);
      const std::optional<float> thumb = screen->ThumbValue(bar);
      ASSERT_TRUE(thumb);
      // A loaded tilt of 200 stays 200 in the bar, while its thumb stands at 120.
      EXPECT_EQ(*thumb, std::clamp(bar->Value(), low, high)) << bar->Value();
    }
    for (const std::string& folder : {dir, Path("sub"), Path("links")}) {
      for (const std::string& name : Names(folder))
        EXPECT_NE(name.rfind(".tesselux-", 0), 0u) << "a temporary file is left: " << name;
    }
  }

  // The engine's sequence is fixed by the standard, but the distributions' results are not, so a
  // seed may play differently with another standard library.
  std::mt19937_64 random;
  std::ostringstream step;  // what the step did, for a failure's message
  bool sound = true;        // only sound files loaded since the last Clean Up
  size_t alerts = 0;        // alerts shown so far
  std::vector<std::string> saved;
};

// The acts and how often each comes, against each other.
const std::vector<Storm::Act> Storm::kActs = {
    {"click", 10, &Storm::Click},
    {"key", 10, &Storm::Key},
    {"drag a bar", 6, &Storm::Drag},
    {"step a bar", 6, &Storm::Step},
    {"ticks", 10, &Storm::Tick},
    {"Clean Up", 1, &Storm::CleanUp},
    {"About or Help", 1, &Storm::AboutOrHelp},
    {"input under an alert", 2, &Storm::InputUnderAnAlert},
    {"a panel cancelled", 1, &Storm::Cancel},
    {"save", 3, &Storm::SaveSound},
    {"a refused save", 1, &Storm::SaveRefused},
    {"load", 6, &Storm::Load},
};

// There are no weights here: Load picks each kind with equal chance.
const std::vector<Storm::FileKind> Storm::kFileKinds = {
    {"a file the game saved", &Storm::Saved},
    {"a sound file", &Storm::Sound},
    {"a longer file", &Storm::Longer},
    {"a shorter file", &Storm::Shorter},
    {"random codes", &Storm::RandomCodes},
    {"codes of no colour", &Storm::NoColourCodes},
    {"a wrong signature", &Storm::WrongSignature},
    {"an angle not finite", &Storm::NotFinite},
    {"angles outside the bars", &Storm::OutsideTheBars},
    {"no plain file", &Storm::NotAPlainFile},
    {"a missing file", &Storm::Missing},
    {"a path through a link and ..", &Storm::ThroughALink},
};

TEST_F(Storm, TheGameKeepsItsRulesWhateverTheUserDoes) {
  const uint64_t seed = FromEnvironment("TL_STORM_SEED", std::random_device()());
  const uint64_t steps = FromEnvironment("TL_STORM_STEPS", kDefaultSteps);
  // The seed is printed and flushed before the first step, so it is known even if the program
  // crashes midway.
  std::cout << "storm: TL_STORM_SEED=" << seed << " TL_STORM_STEPS=" << steps << std::endl;
  random.seed(seed);
  int total = 0;
  for (const Act& act : kActs) total += act.weight;

  Check();
  for (uint64_t n = 1; n <= steps; ++n) {
    // The weights add up to 57. A draw of 23 loses 10 for "click" and 10 for "key", and the 3 left
    // is below 6, so it picks "drag a bar". As the draw is below the total, the walk stops inside
    // the table.
    int draw = Pick(total);
    auto act = kActs.begin();
    while (draw >= act->weight) draw -= (act++)->weight;
    step.str("");
    step << "step " << n << " of seed " << seed << ": " << act->name;
    {
      SCOPED_TRACE(step.str());
      (this->*act->run)();
      // A failed ASSERT only leaves the act's own function, so the failure is looked for here;
      // Check would add noise from a half-finished step.
      if (!HasFailure()) Check();
    }
    if (HasFailure()) {
      std::cout << "storm: failed at " << step.str() << std::endl;
      return;
    }
  }

  // The program quits on request with nothing more from the clock: no tick, no timer.
  const auto asked = std::chrono::steady_clock::now();
  if (OneIn(2)) {
    ASSERT_TRUE(screen->ChooseMenuItem(window, "Exit"));
  } else {
    screen->CloseWindow(window);
  }
  EXPECT_TRUE(RunReturnsWithin(std::chrono::seconds(10)));
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - asked;
  std::cout << "storm: " << steps << " steps, quit in " << took.count() << " ms" << std::endl;
}

}  // namespace
}  // namespace e2e
