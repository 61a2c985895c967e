// Where the running user's own files go.
#pragma once

#include "platform/support/SupportDefs.h"

class BPath;

enum directory_which {
  B_USER_DIRECTORY,  // the user's home folder
};

// The folder's path. The home folder comes from the password database, not from the
// environment, so a changed or missing HOME does not move it.
status_t find_directory(directory_which which, BPath* path);

// Whether the running user (by the effective ids) may make files in the folder.
bool is_writable_directory(const char* path);
