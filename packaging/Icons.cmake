# tl_png_icons(NAME <icon name> SIZES <n>... COMMAND <generator...> [DEPENDS <file or target>...]
#              [CONTEXT <hicolor context>] [FILES <variable>])
#
# Makes an icon as square PNG files, one for each size, by running the generator command
# once a size, and installs them into the hicolor theme, under CONTEXT (apps by default;
# mimetypes for a file type's icon). In the command, @SIZE@ stands for the size in pixels
# and @OUTPUT@ for the PNG file to write. FILES names a variable that gets the list of the
# PNG files.
function(tl_png_icons)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "NAME;CONTEXT;FILES" "SIZES;COMMAND;DEPENDS")
  if(NOT ARG_CONTEXT)
    set(ARG_CONTEXT apps)
  endif()
  set(pngs)
  foreach(size IN LISTS ARG_SIZES)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size})
    set(png ${dir}/${ARG_NAME}.png)
    string(REPLACE "@SIZE@" "${size}" command "${ARG_COMMAND}")
    string(REPLACE "@OUTPUT@" "${png}" command "${command}")
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${command}
      DEPENDS ${ARG_DEPENDS}
      COMMENT "Icon ${size}x${size}"
      VERBATIM)
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/${ARG_CONTEXT})
    list(APPEND pngs ${png})
  endforeach()
  add_custom_target(${ARG_NAME}-icons ALL DEPENDS ${pngs})
  if(ARG_FILES)
    set(${ARG_FILES} ${pngs} PARENT_SCOPE)
  endif()
endfunction()
