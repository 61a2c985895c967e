# The seam between the kit classes and the screens that carry them: the kit classes
# (platform/*) include no screen but in Screen.cpp, which picks the FLTK one; neither
# screen includes the other; only platform/fltk/ includes FLTK and only
# platform/GLContext.cpp includes EGL, so the game touches neither.
# Called with -DROOT=<source tree>.
set(folders platform model render interaction app tests bench)

# Fails on an include matching `pattern` in the files of `folders` below ROOT whose path
# does not match `allowed`.
function(check_includes folders pattern allowed why)
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
      file(RELATIVE_PATH name "${ROOT}" "${source}")
      if(name MATCHES "${allowed}")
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

check_includes(platform "\"platform/(fltk|headless)/" "^platform/((fltk|headless)/|Screen\\.cpp$)"
               "a kit class reaches its screen through Screen.h")
file(STRINGS "${ROOT}/platform/Screen.cpp" picks REGEX "^#include \"platform/(fltk|headless)/")
if(NOT picks STREQUAL "#include \"platform/fltk/FltkScreen.h\"")
  message(FATAL_ERROR "platform/Screen.cpp includes '${picks}', expected the FLTK screen only")
endif()
check_includes(platform/fltk "\"platform/headless/" "^$" "the two screens stay apart")
check_includes(platform/headless "\"platform/fltk/" "^$" "the two screens stay apart")
check_includes("${folders}" "<FL/" "^platform/fltk/" "only the FLTK screen uses FLTK")
check_includes("${folders}" "<EGL/" "^platform/GLContext\\.cpp$" "only the GL context uses EGL")
message(STATUS "the kit reaches its screens through Screen.h; FLTK and EGL stay in their files")
