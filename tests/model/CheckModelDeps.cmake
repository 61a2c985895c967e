# The model must build without any GUI or GL: it links its own facts and tl_support only.
# (What its sources may include is the model's row in cmake/Folders.txt.)
# Called with -DLIBS=<link libraries joined by |>.
string(REPLACE "|" ";" libs "${LIBS}")
list(REMOVE_DUPLICATES libs)
list(SORT libs)
if(NOT libs STREQUAL "tl_model_facts;tl_support")
  message(FATAL_ERROR "tl_model links '${libs}', expected only tl_model_facts and tl_support")
endif()
message(STATUS "tl_model links ${libs}")
