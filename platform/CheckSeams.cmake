# The seams of the platform layer:
# - outside platform/, code includes only the kits' public headers (support/, application/,
#   interface/, storage/, gl/); tests and benchmarks may also include the tests' screen;
# - the kits, public and internal, include no screen but in internal/Screen.cpp, which
#   picks the FLTK one (the web one in the browser build), and their public headers
#   include nothing internal;
# - no screen includes another; the web screen's tests include only its GL recorder;
# - only platform/fltk/ includes FLTK, only platform/gl/GLContext.cpp includes EGL and only
#   platform/web/ includes emscripten's headers.
# Called with -DROOT=<source tree>.
set(public "support|application|interface|storage|gl")
set(kits "platform/(${public}|internal)/")

# Fails on an include matching `pattern` in the files of `folders` below ROOT whose path
# matches `within` and not `allowed`.
function(check_includes folders within pattern allowed why)
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp"
         "${ROOT}/${folder}/*.c")
    foreach(source IN LISTS sources)
      file(RELATIVE_PATH name "${ROOT}" "${source}")
      if(NOT name MATCHES "${within}" OR name MATCHES "${allowed}")
        continue()
      endif()
      file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
      foreach(line IN LISTS includes)
        if(line MATCHES "${pattern}")
          message(FATAL_ERROR "${name}: ${line} (${why})")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

set(game model render interaction app)
set(tool cubelib solver tools pngfile)
# CMake's regular expressions have no look-ahead: a kit include is any "platform/..."
# include; the public ones are taken out first.
foreach(folder IN ITEMS ${game} ${tool} tests bench)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH name "${ROOT}" "${source}")
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"platform/")
    foreach(line IN LISTS includes)
      if(line MATCHES "\"platform/(${public})/[A-Za-z]+\\.h\"")
        continue()
      endif()
      if(folder MATCHES "^(tests|bench)$" AND line MATCHES "\"platform/headless/HeadlessScreen\\.h\"")
        continue()
      endif()
      if(name MATCHES "^(tests|bench)/web/" AND line MATCHES "\"platform/web/ImmediateGL\\.h\"")
        continue()
      endif()
      message(FATAL_ERROR "${name}: ${line} (only the kits' public headers are for code outside platform/)")
    endforeach()
  endforeach()
endforeach()

check_includes(platform "^${kits}" "\"platform/(fltk|headless|web)/" "^platform/internal/Screen\\.cpp$"
               "a kit class reaches its screen through Screen.h")
file(STRINGS "${ROOT}/platform/internal/Screen.cpp" picks REGEX "^#include \"platform/(fltk|headless|web)/")
if(NOT picks STREQUAL "#include \"platform/web/WebScreen.h\";#include \"platform/fltk/FltkScreen.h\"")
  message(FATAL_ERROR "platform/internal/Screen.cpp includes '${picks}', expected the web and "
                      "the FLTK screens only")
endif()
check_includes(platform "^platform/(${public})/[A-Za-z]+\\.h$" "\"platform/internal/" "^$"
               "a public kit header shows nothing internal")
check_includes(platform "^platform/fltk/" "\"platform/(headless|web)/" "^$" "the screens stay apart")
check_includes(platform "^platform/headless/" "\"platform/(fltk|web)/" "^$" "the screens stay apart")
check_includes(platform "^platform/web/" "\"platform/(fltk|headless)/" "^$" "the screens stay apart")
set(everything platform ${game} ${tool} tests bench)
check_includes("${everything}" "" "<FL/" "^platform/fltk/" "only the FLTK screen uses FLTK")
# The floor program of the benchmarks is the bare stack, EGL and Xlib with no kit between.
check_includes("${everything}" "" "<EGL/" "^(platform/gl/GLContext\\.cpp|bench/program/floor\\.c)$"
               "only the GL context uses EGL")
check_includes("${everything}" "" "<(emscripten|webgl)/|<emscripten\\.h>" "^platform/web/"
               "only the web screen uses emscripten")
message(STATUS "outside platform/ only the kits' public headers; the kits reach their screens "
               "through Screen.h; FLTK, EGL and emscripten stay in their files")
