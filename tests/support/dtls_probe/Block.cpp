// A small block of thread-local storage in a library that is loaded at run time: each
// thread gets its block from the heap on its first use (glibc's dynamic TLS), as Mesa's
// driver gives the threads that draw.
thread_local char block[40];

extern "C" char* TouchBlock() {
  block[0] = 1;
  return block;
}
