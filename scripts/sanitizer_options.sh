# Sourced by test.sh, and by the test that runs the suite's options from a private clone:
# the sanitizers' options for the suite, with the suppression files of the tree at ROOT.
# Any report ends the program that makes it.
sanitizer_options() {  # root
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS="suppressions=$1/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export TSAN_OPTIONS="suppressions=$1/tests/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
}
