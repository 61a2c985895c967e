# Sourced by the tests that run a program as another user (as root: nobody). Whatever
# that user reads must be somewhere it may read, and the sanitizers' options name
# suppression files in the source tree, which may be a clone in a home folder of mode
# 0700. readable_sanitizer_options FOLDER copies each such file into FOLDER (which the
# user must be able to read) and sets `sanitizer_env` to the options naming the copies,
# as arguments for env(1). Options are read in the suite's form, key=value:key=value.
readable_sanitizer_options() {  # folder
  local var value item
  local -a items
  sanitizer_env=()
  mkdir -p -m 755 "$1"
  for var in ASAN_OPTIONS LSAN_OPTIONS TSAN_OPTIONS UBSAN_OPTIONS; do
    value=${!var-}
    [ -n "$value" ] || continue
    IFS=: read -ra items <<<"$value"
    value=
    for item in "${items[@]}"; do
      if [[ $item == suppressions=* ]]; then
        install -m 644 "${item#suppressions=}" "$1/${var%_OPTIONS}.supp"
        item="suppressions=$1/${var%_OPTIONS}.supp"
      fi
      value+=${value:+:}$item
    done
    sanitizer_env+=("$var=$value")
  done
}
