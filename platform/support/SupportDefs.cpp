#include "platform/support/SupportDefs.h"

#include <cerrno>
#include <cstring>

namespace {

// The kit codes that stand for a system error, with it; one line a code.
struct ErrnoCode {
  int error;
  status_t status;
};
const ErrnoCode kErrnoCodes[] = {
    {ENOMEM, B_NO_MEMORY},
    {EIO, B_IO_ERROR},
    {EINVAL, B_BAD_VALUE},
    {ETIMEDOUT, B_TIMED_OUT},
    {EINTR, B_INTERRUPTED},
    {EAGAIN, B_WOULD_BLOCK},
    {EBUSY, B_BUSY},
    {EPERM, B_NOT_ALLOWED},
    {EACCES, B_PERMISSION_DENIED},
    {EBADF, B_FILE_ERROR},
    {EEXIST, B_FILE_EXISTS},
    {ENOENT, B_ENTRY_NOT_FOUND},
    {ENOTDIR, B_NOT_A_DIRECTORY},
    {ENOTEMPTY, B_DIRECTORY_NOT_EMPTY},
    {ENAMETOOLONG, B_NAME_TOO_LONG},
    {EROFS, B_READ_ONLY_DEVICE},
    {EISDIR, B_IS_A_DIRECTORY},
    {ENOSPC, B_DEVICE_FULL},
    {EXDEV, B_CROSS_DEVICE_LINK},
    {ELOOP, B_LINK_LIMIT},
    {EMFILE, B_NO_MORE_FDS},
};

// Errno values run well below 4096 on every system we build for.
constexpr int kErrnoLimit = 4096;

// The errno that a status stands for, or 0.
int ErrnoOf(status_t status) {
  for (const ErrnoCode& entry : kErrnoCodes)
    if (entry.status == status) return entry.error;
  if (status > B_POSIX_ERROR_BASE && status < B_POSIX_ERROR_BASE + kErrnoLimit)
    return status - B_POSIX_ERROR_BASE;
  return 0;
}

}  // namespace

const char* StatusText(status_t status) {
  if (const int error = ErrnoOf(status)) {
#ifdef __GLIBC__
    // Unlike strerror, the same text in every locale and thread.
    const char* text = strerrordesc_np(error);
#else
    const char* text = std::strerror(error);  // musl's (the browser build's): fixed texts
#endif
    return text != nullptr ? text : "Unknown error";
  }
  switch (status) {
    case B_OK: return "No error";
    case B_ERROR: return "General error";
    case B_NO_INIT: return "Not initialized";
    case B_NAME_NOT_FOUND: return "Name not found";
    case B_BAD_TYPE: return "Bad type";
    case B_MISMATCHED_VALUES: return "Mismatched values";
    case B_BAD_DATA: return "Bad data";
    case B_BAD_INDEX: return "Index out of range";
    case B_BAD_PORT_ID: return "The receiver has gone";
    case B_BAD_HANDLER: return "Handler not in a looper";
    default: return "Unknown error";
  }
}

status_t StatusFromErrno(int error) {
  if (error == 0) return B_OK;
  for (const ErrnoCode& entry : kErrnoCodes)
    if (entry.error == error) return entry.status;
  if (error > 0 && error < kErrnoLimit) return B_POSIX_ERROR_BASE + error;
  return B_ERROR;
}
