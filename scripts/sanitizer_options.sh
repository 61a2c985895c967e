# Sourced by test.sh, and by the test that runs the suite's options from a private clone:
# the sanitizers' options for the suite, with the suppression files of the tree at ROOT.
# Any report ends the program that makes it.
sanitizer_options() {  # root
  # intercept_tls_get_addr=0: the runtimes of GCC 12 and clang 14 misread the heap blocks
  # that glibc 2.36 gives a loaded library's thread-local storage (Mesa's, in every thread
  # that draws), and the exit's leak check then crashes in its own tracer, or not,
  # depending on where the heap put them (the clone's path, the environment). Without
  # the interception the check does not scan those blocks; nothing of ours lives there.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
  export LSAN_OPTIONS="suppressions=$1/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export TSAN_OPTIONS="suppressions=$1/tests/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
}
