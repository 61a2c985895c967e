# The browser build's program and page, for the top-level CMakeLists.txt.
#
# tl_web_page(<target>): the page that runs the program <target> (index.html, its script,
# style and service worker, the icon) beside it in the build tree, and all of it installed
# at the top of the install prefix, a folder that any static web server can serve.

set(TL_WEB_PAGE_DIR ${CMAKE_CURRENT_LIST_DIR}/page)

# What the desktop program gets from packaging/: its name (the desktop entry's), for alerts
# without a title, and its icon, which the page shows as its own.
set(tl_web_data ${CMAKE_SOURCE_DIR}/data)
file(STRINGS ${tl_web_data}/org.tesselux.TesseLux.desktop tl_web_name REGEX "^Name=" LIMIT_COUNT 1)
string(REGEX REPLACE "^Name=" "" TL_WEB_APP_NAME "${tl_web_name}")
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(tl_web_icon ${CMAKE_BINARY_DIR}/page/icon.png)
add_custom_command(OUTPUT ${tl_web_icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/page
  COMMAND ${RSVG_CONVERT} --width 192 --height 192 --output ${tl_web_icon}
          ${tl_web_data}/org.tesselux.TesseLux.svg
  DEPENDS ${tl_web_data}/org.tesselux.TesseLux.svg
  COMMENT "The page's icon"
  VERBATIM)
include(${CMAKE_SOURCE_DIR}/packaging/AppResources.cmake)
tl_app_resources(tl_app_resources NAME ${TL_WEB_APP_NAME} WINDOW_CLASS tesselux ICONS ${tl_web_icon})

function(tl_web_page target)
  set(out $<TARGET_FILE_DIR:${target}>)
  set(TL_WEB_PROGRAM ${target})
  set(TL_WEB_TITLE ${TL_WEB_APP_NAME})
  configure_file(${TL_WEB_PAGE_DIR}/index.html.in ${CMAKE_BINARY_DIR}/page/index.html @ONLY)
  set(page ${CMAKE_BINARY_DIR}/page/index.html ${TL_WEB_PAGE_DIR}/page.js
    ${TL_WEB_PAGE_DIR}/page.css ${TL_WEB_PAGE_DIR}/sw.js ${tl_web_icon})
  add_custom_target(${target}-page ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page} ${out}
    DEPENDS ${page}
    COMMENT "The page of ${target}")
  add_dependencies(${target}-page ${target})
  install(FILES ${page} ${out}/${target}.wasm ${out}/${target}.worker.js DESTINATION .)
endfunction()
