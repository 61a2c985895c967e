# tl_app_resources(<target> NAME <name> WINDOW_CLASS <class> ICONS <png>...)
#
# Makes an object library that holds what the program's windows show the desktop: the
# program's name, the window class and the icon's PNG files, as the data that
# platform/internal/AppResources.h declares. A program linking it gets its class and icon
# on every window, and its name on the windows it does not title itself (alerts); the PNG
# files are read at build time, so the program carries the very icons that are installed.
function(tl_app_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "NAME;WINDOW_CLASS" "ICONS")
  if(NOT ARG_NAME OR NOT ARG_WINDOW_CLASS OR NOT ARG_ICONS)
    message(FATAL_ERROR "tl_app_resources(${target}): a NAME, a WINDOW_CLASS and ICONS are needed")
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedResources.cmake)
  list(JOIN ARG_ICONS "|" icons)  # a list cannot pass through the command line as it is
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${source} -DNAME=${ARG_NAME} -DWINDOW_CLASS=${ARG_WINDOW_CLASS}
            -DICONS=${icons} -P ${script}
    DEPENDS ${ARG_ICONS} ${script}
    COMMENT "Resources of ${target}"
    VERBATIM)
  add_library(${target} OBJECT ${source})
endfunction()
