// Saving and loading through the panels, with a folder of the test's own: the helpers that
// the position-file, fault and storm tests share.
#pragma once

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/GameFixture.h"
#include "tests/support/TempFolder.h"

namespace e2e {

using Bytes = std::vector<uint8_t>;

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> Names(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(directory.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline Bytes FloatBytes(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
}

// A file's bytes: signature, the two angles, then the given record bytes padded with
// `fill` up to 325 bytes.
inline Bytes PositionBytes(const char* signature, float tilt, float spin, Bytes records = {},
                           uint8_t fill = 0) {
  Bytes bytes(signature, signature + 5);
  for (float a : {tilt, spin}) {
    Bytes f = FloatBytes(a);
    bytes.insert(bytes.end(), f.begin(), f.end());
  }
  bytes.insert(bytes.end(), records.begin(), records.end());
  bytes.resize(std::max<size_t>(bytes.size(), 325), fill);
  return bytes;
}

class PositionFile : public Game {
 protected:
  std::string Path(const char* name) const { return dir + "/" + name; }

  void Save(const std::string& directory, const char* name) {
    ASSERT_TRUE(Choose("Save"));
    ASSERT_TRUE(screen->WaitForPanel());
    ASSERT_TRUE(screen->AnswerSavePanel(directory.c_str(), name));
    SettleOrAlert();
  }

  void Load(const std::string& path) {
    ASSERT_TRUE(Choose("Load"));
    ASSERT_TRUE(screen->WaitForPanel());
    ASSERT_TRUE(screen->AnswerOpenPanel(path.c_str()));
    SettleOrAlert();
  }

  // Answers the alert that the last act opened and returns it.
  platform::AlertInfo TakeAlert() {
    std::optional<platform::AlertInfo> alert = screen->WaitForAlert();
    EXPECT_TRUE(alert);
    if (!alert) return {};
    EXPECT_TRUE(screen->AnswerAlert(0));
    Settle();
    return *alert;
  }

  // A few turns, so that the cube is no longer solved and no slot is where it started.
  void Scramble() {
    const struct {
      float tilt, spin;
      int32 buttons;
    } clicks[] = {{0, 0, 2}, {0, -90, 1}, {90, 0, 2}, {0, 180, 2}, {-90, 0, 1}, {0, 90, 1}};
    for (const auto& c : clicks) {
      SetAngles(c.tilt, c.spin);
      ClickView(c.buttons);
      Ticks(10);
    }
  }

  testsupport::TempFolder folder{"tesselux-e2e"};
  const std::string dir = folder.Path();
};

class FailedSave : public PositionFile {
 protected:
  // Saves over "keep", which must come through every failure as it was.
  void ExpectRefusedSave(const std::string& directory, const char* name, const char* reason) {
    const Bytes kept = ReadFile(Path("keep"));
    const std::vector<std::string> names = Names(dir);
    Save(directory, name);
    platform::AlertInfo alert = TakeAlert();
    EXPECT_EQ(alert.type, B_STOP_ALERT);
    EXPECT_EQ(alert.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(alert.text.rfind("The position was not saved.\n\n", 0), 0u) << alert.text;
    EXPECT_NE(alert.text.find(reason), std::string::npos) << alert.text;
    EXPECT_EQ(ReadFile(Path("keep")), kept);
    EXPECT_EQ(Names(dir), names) << "no temporary file is left";
  }

  void SetUp() override {
    PositionFile::SetUp();
    WriteFile(Path("keep"), Bytes(325, 0x42));
  }
};

}  // namespace e2e
