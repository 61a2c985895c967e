# The kit classes on FLTK and POSIX, with the headless screen for tests.
# Found by hand: Debian's FLTK CMake package insists on the fluid designer, which we never use.
find_path(FLTK_INCLUDE_DIR FL/Fl.H REQUIRED)
find_library(FLTK_LIBRARY fltk REQUIRED)
add_library(tl_fltk INTERFACE)
target_include_directories(tl_fltk SYSTEM INTERFACE ${FLTK_INCLUDE_DIR})
target_link_libraries(tl_fltk INTERFACE ${FLTK_LIBRARY})
find_package(Threads REQUIRED)

target_sources(tl_support PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SupportDefs.cpp)

add_library(tl_platform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/BAlert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BApplication.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BFilePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BGLView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BMessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BMessageRunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BRect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BScrollBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FltkScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Kit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Storage.cpp
)
target_include_directories(tl_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tl_platform PUBLIC tl_support tl_glcontext Threads::Threads
  PRIVATE tl_fltk)
