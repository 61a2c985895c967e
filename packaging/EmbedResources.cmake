# Run by tl_app_resources (AppResources.cmake) at build time, with -DOUTPUT=<C++ file>,
# -DNAME=<name>, -DWINDOW_CLASS=<class> and -DICONS=<png>|<png>...: writes the definition
# of tl_app_resources with the bytes of the PNG files.
string(REPLACE "|" ";" icons "${ICONS}")
set(arrays "")
set(entries "")
set(index 0)
foreach(png IN LISTS icons)
  file(READ ${png} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const uint8 icon${index}[] = {${bytes}};\n")
  string(APPEND entries "    {icon${index}, sizeof icon${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE ${OUTPUT}.new "// Made at build time by packaging/EmbedResources.cmake.
#include \"platform/internal/AppResources.h\"

namespace {
${arrays}
const platform::AppIconFile icons[] = {
${entries}};
}  // namespace

extern \"C\" const platform::AppResources tl_app_resources = {\"${NAME}\", \"${WINDOW_CLASS}\", icons, ${index}};
")
file(RENAME ${OUTPUT}.new ${OUTPUT})
