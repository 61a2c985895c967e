// Saves and loads under faults that a real file system does not make on demand: writes
// that take nothing, a folder moved in the middle of a save, a folder that cannot be
// synced, files swapped between a look and an open. The faults come from LibcFaults.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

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
  EXPECT_EQ(Count(faults::Calls(), "write"), 1u) << "a write that took nothing is not tried again";
}

}  // namespace
}  // namespace e2e
