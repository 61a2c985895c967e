# The model must build without any GUI or GL: it links its own facts and tl_support only,
# and its sources include nothing but the model's own headers, BString and standard headers.
# Called with -DLIBS=<link libraries joined by |> -DDIR=<model source folder>.
string(REPLACE "|" ";" libs "${LIBS}")
list(REMOVE_DUPLICATES libs)
list(SORT libs)
if(NOT libs STREQUAL "tl_model_facts;tl_support")
  message(FATAL_ERROR "tl_model links '${libs}', expected only tl_model_facts and tl_support")
endif()

file(GLOB sources "${DIR}/*.h" "${DIR}/*.cpp")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "<[^>]*/" OR
       (line MATCHES "\"" AND NOT line MATCHES "\"(model/[A-Za-z]+\\.h|platform/support/BString\\.h|platform/support/SupportDefs\\.h)\""))
      message(FATAL_ERROR "${source}: ${line}")
    endif()
  endforeach()
endforeach()
message(STATUS "tl_model: links ${libs}; ${DIR} includes no GUI or GL header")
