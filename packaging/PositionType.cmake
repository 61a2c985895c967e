# Position files as a desktop file type: the type for shared-mime-info (by the signature
# the game checks), its icon in the hicolor theme (the game's cube on a sheet), and a
# freedesktop thumbnailer that draws a file's own cube with tesselux-pos, without a
# display. Included by packaging/CMakeLists.txt, which sets `data` and TL_APP_ID.
set(TL_POSITION_TYPE application/x-tesselux-position)
string(REPLACE "/" "-" type_icon ${TL_POSITION_TYPE})

# The signature as the game's file format states it, the one home of it.
file(STRINGS ${PROJECT_SOURCE_DIR}/model/PositionFormat.h signature_line
     REGEX "kSignature\\[\\] = \"[^\"]+\"")
string(REGEX REPLACE ".*kSignature\\[\\] = \"([^\"]+)\".*" "\\1" TL_POSITION_SIGNATURE
       "${signature_line}")
if(NOT TL_POSITION_SIGNATURE MATCHES "^[A-Z-]+$")
  message(FATAL_ERROR "model/PositionFormat.h: no signature found for the file type")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/model/PositionFormat.h)
configure_file(${data}/${TL_APP_ID}.mime.xml.in ${TL_APP_ID}.mime.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${TL_APP_ID}.mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${TL_APP_ID}.xml)

# The icon: the cube of the game's own icon, drawn on a sheet, and PNG sizes made from it.
file(READ ${data}/${TL_APP_ID}.svg app_svg)
string(REGEX MATCH "<g[^>]*>.*</g>" CUBE "${app_svg}")
if(NOT CUBE)
  message(FATAL_ERROR "data/${TL_APP_ID}.svg: no <g> group to draw the file type's icon from")
endif()
set(CUBE_FROM "the cube of ${TL_APP_ID}.svg")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${data}/${TL_APP_ID}.svg)
configure_file(${data}/${type_icon}.svg.in ${type_icon}.svg @ONLY)
set(type_svg ${CMAKE_CURRENT_BINARY_DIR}/${type_icon}.svg)
install(FILES ${type_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)
tl_png_icons(NAME ${type_icon} CONTEXT mimetypes SIZES 16 24 32 48 64 128 256
  COMMAND ${RSVG_CONVERT} --width @SIZE@ --height @SIZE@ --output @OUTPUT@ ${type_svg}
  DEPENDS ${type_svg})

# The thumbnailer names the tool by its full path, which is known only when installing
# (cmake --install --prefix, or CPack's /usr): the file is written then, under a name of
# its own for each destination, so that installs from one build tree at once (the tests
# do) do not write each other's.
install(CODE "
  set(tool \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tesselux-pos\")
  set(type ${TL_POSITION_TYPE})
  string(MD5 destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(written ${CMAKE_CURRENT_BINARY_DIR}/thumbnailers/\${destination}/${TL_APP_ID}.thumbnailer)
  configure_file(${data}/${TL_APP_ID}.thumbnailer.in \${written} @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/thumbnailers\"
       TYPE FILE FILES \${written})")

# Installed straight into its prefix (no DESTDIR, as a package stages it), the type takes
# effect at once: the MIME database there is brought up to date, as a package's trigger
# does. Removing the files later leaves the database to be updated by hand.
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(update_mime update-mime-database)
    if(update_mime)
      execute_process(COMMAND \${update_mime} -n \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/mime\")
    else()
      message(STATUS \"update-mime-database not found (shared-mime-info): the position file type shows once it runs\")
    endif()
  endif()")
