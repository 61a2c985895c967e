# The folders of the tree by their role for the build, as cmake/Folders.txt gives them:
# tl_folders(<role> <out-var>) sets out-var to the folders of that role, in the table's
# order.
function(tl_folders role out)
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/Folders.txt lines REGEX "^[^#]")
  set(found)
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "[^ \t]+" words "${line}")
    list(GET words 0 folder)
    list(GET words 1 kind)
    if(kind STREQUAL role)
      list(APPEND found ${folder})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/Folders.txt)
