#include "platform/support/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

void KeepStandardStreamsOpen() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    // The lowest free descriptor: this one, since those below it are open by now.
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened > 2)
      close(opened);  // not ours to fill (can only happen if one was opened meanwhile)
  }
}

}  // namespace platform
