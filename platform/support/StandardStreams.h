// Standard input, output and error, there for whatever a program opens next.
#pragma once

namespace platform {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. A program started
// with them closed would otherwise give them to the next files it opens (a pipe, a saved
// position), and its messages and output would go there. First thing in main.
void KeepStandardStreamsOpen();

}  // namespace platform
