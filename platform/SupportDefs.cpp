/*
 * Translates status codes in two steps: a system error number becomes a status, and a status
 * becomes a short English text. ENOENT, for example, turns into B_ENTRY_NOT_FOUND and then "No
 * such file or directory". Both steps are plain switches without state, so they can be called from
 * several threads at once.
 */
#include "platform/SupportDefs.h"

#include <cerrno>

// The texts are string literals: the caller must not free them, and they stay valid throughout.
// The result is never null.
const char* StatusText(status_t status) {
  switch (status) {
    case B_OK: return "No error";
    case B_ERROR: return "General error";
    case B_NO_MEMORY: return "Out of memory";
    case B_IO_ERROR: return "Input/output error";
    case B_BAD_VALUE: return "Invalid argument";
    case B_TIMED_OUT: return "Timed out";
    case B_NO_INIT: return "Not initialized";
    case B_NAME_NOT_FOUND: return "Name not found";
    case B_BAD_TYPE: return "Bad type";
    case B_MISMATCHED_VALUES: return "Mismatched values";
    case B_INTERRUPTED: return "Interrupted";
    case B_WOULD_BLOCK: return "Operation would block";
    case B_BUSY: return "Device or resource busy";
    case B_NOT_ALLOWED: return "Operation not allowed";
    case B_BAD_DATA: return "Bad data";
    case B_BAD_INDEX: return "Index out of range";
    case B_BAD_PORT_ID: return "The receiver has gone";
    case B_BAD_HANDLER: return "Handler not in a looper";
    case B_FILE_ERROR: return "Bad file descriptor";
    case B_FILE_EXISTS: return "File exists";
    case B_ENTRY_NOT_FOUND: return "No such file or directory";
    case B_PERMISSION_DENIED: return "Permission denied";
    case B_NOT_A_DIRECTORY: return "Not a directory";
    case B_DIRECTORY_NOT_EMPTY: return "Directory not empty";
    case B_NAME_TOO_LONG: return "File name too long";
    case B_READ_ONLY_DEVICE: return "Read-only file system";
    case B_IS_A_DIRECTORY: return "Is a directory";
    case B_DEVICE_FULL: return "No space left on device";
    case B_CROSS_DEVICE_LINK: return "Cross-device link";
    case B_LINK_LIMIT: return "Too many symbolic links";
    case B_NO_MORE_FDS: return "Too many open files";
    default: return "Unknown error";
  }
}

// Expects errno's positive value.
status_t StatusFromErrno(int error) {
  switch (error) {
    case 0: return B_OK;
    case ENOMEM: return B_NO_MEMORY;
    case EIO: return B_IO_ERROR;
    case EINVAL: return B_BAD_VALUE;
    case ETIMEDOUT: return B_TIMED_OUT;
    case EINTR: return B_INTERRUPTED;
    // On Linux EWOULDBLOCK is the same number as EAGAIN, so a case of its own would not compile.
    case EAGAIN: return B_WOULD_BLOCK;
    case EBUSY: return B_BUSY;
    // Two errors share one status here, so the exact errno cannot be recovered from it.
    case EPERM:
    case EACCES: return B_PERMISSION_DENIED;
    case EBADF: return B_FILE_ERROR;
    case EEXIST: return B_FILE_EXISTS;
    case ENOENT: return B_ENTRY_NOT_FOUND;
    case ENOTDIR: return B_NOT_A_DIRECTORY;
    case ENOTEMPTY: return B_DIRECTORY_NOT_EMPTY;
    case ENAMETOOLONG: return B_NAME_TOO_LONG;
    case EROFS: return B_READ_ONLY_DEVICE;
    case EISDIR: return B_IS_A_DIRECTORY;
    case ENOSPC:
    // An exhausted quota is reported like a full disk.
    case EDQUOT: return B_DEVICE_FULL;
    case EXDEV: return B_CROSS_DEVICE_LINK;
    case ELOOP: return B_LINK_LIMIT;
    case EMFILE:
    case ENFILE: return B_NO_MORE_FDS;
    // An error without a case loses its detail here, so add one above if callers must tell it
    // apart.
    default: return B_ERROR;
  }
}
