// The X image that a GL view's frames reach the screen from, in shared memory where the
// X server offers it.
#include "platform/fltk/FrameImage.h"

#include <FL/Fl.H>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <set>

namespace platform::fltk {

namespace {

// Whether the server takes our shared memory: it offers MIT-SHM and can attach a segment
// (a server on another machine offers it and cannot). Found out once, with the first image.
enum class Sharing { Unknown, Works, Fails };
Sharing g_sharing = Sharing::Unknown;

bool g_attachFailed = false;
int NoteAttachError(Display*, XErrorEvent*) {
  g_attachFailed = true;
  return 0;
}

// The shared images, and the event that tells one of them the server has read it.
std::set<FrameImage*> g_shared;  // the screen's thread only
int g_completion = -1;

bool Standard(const XVisualInfo& v) {
  return v.c_class == TrueColor && v.depth == 24 && v.red_mask == 0xff0000 &&
         v.green_mask == 0xff00 && v.blue_mask == 0xff;
}

}  // namespace

FrameImage::~FrameImage() { Release(); }

// Before FLTK, which has no use for it, sees each event.
int FrameImage::SeeEvent(void* event, void*) {
  const auto* e = static_cast<const XEvent*>(event);
  if (e->type != g_completion) return 0;
  const auto& done = *reinterpret_cast<const XShmCompletionEvent*>(e);
  for (FrameImage* image : g_shared) {
    if (image->putPending_ && done.shmseg == image->segment_.shmseg &&
        static_cast<long>(done.serial - image->lastPut_) >= 0)
      image->putPending_ = false;
  }
  return 0;
}

void FrameImage::Release() {
  if (image_ != nullptr) {
    if (shared_) {
      g_shared.erase(this);
      XShmDetach(display_, &segment_);
      XSync(display_, False);  // the server has let go before the memory goes
      shmdt(segment_.shmaddr);
    }
    image_->data = nullptr;  // the pixels are not Xlib's to free
    XDestroyImage(image_);
  }
  image_ = nullptr;
  shared_ = putPending_ = false;
  own_.clear();
  own_.shrink_to_fit();
  data_ = nullptr;
  width_ = height_ = stride_ = 0;
}

void FrameImage::Make(Display* display, const XVisualInfo& visual, int width, int height) {
  if (display == display_ && width == width_ && height == height_ && data_ != nullptr) return;
  Release();
  display_ = display;
  width_ = width;
  height_ = height;
  stride_ = width;
  if (!Standard(visual)) {
    own_.resize(static_cast<size_t>(width) * height);
    data_ = own_.data();
    return;
  }
  if (MakeShared(visual)) return;
  own_.resize(static_cast<size_t>(width) * height);
  data_ = own_.data();
  image_ = XCreateImage(display, visual.visual, 24, ZPixmap, 0, reinterpret_cast<char*>(data_),
                        width, height, 32, width * 4);
  if (image_ != nullptr && image_->bits_per_pixel != 32) {
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
  }
  if (image_ != nullptr) image_->byte_order = LSBFirst;  // as they lie here; Xlib swaps if need be
}

// The server reads the segment as it is, in its own byte order: only where that is ours.
bool FrameImage::MakeShared(const XVisualInfo& visual) {
  if (g_sharing == Sharing::Fails || ImageByteOrder(display_) != LSBFirst) return false;
  if (g_sharing == Sharing::Unknown && !XShmQueryExtension(display_)) {
    g_sharing = Sharing::Fails;
    return false;
  }
  XImage* image =
      XShmCreateImage(display_, visual.visual, 24, ZPixmap, nullptr, &segment_, width_, height_);
  if (image == nullptr) return false;
  const size_t bytes = static_cast<size_t>(image->bytes_per_line) * height_;
  segment_.shmid = image->bits_per_pixel == 32 ? shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600) : -1;
  void* address = segment_.shmid >= 0 ? shmat(segment_.shmid, nullptr, 0) : nullptr;
  if (address == nullptr || address == reinterpret_cast<void*>(-1)) {
    if (segment_.shmid >= 0) shmctl(segment_.shmid, IPC_RMID, nullptr);
    XDestroyImage(image);
    return false;
  }
  segment_.shmaddr = image->data = static_cast<char*>(address);
  segment_.readOnly = False;
  // The attach fails with an X error where the server cannot reach our memory; a round
  // trip tells.
  XSync(display_, False);
  g_attachFailed = false;
  XErrorHandler before = XSetErrorHandler(&NoteAttachError);
  const bool attached = XShmAttach(display_, &segment_) != 0;
  XSync(display_, False);
  XSetErrorHandler(before);
  // Marked for removal at once: it goes when both sides have let go, even if we crash.
  shmctl(segment_.shmid, IPC_RMID, nullptr);
  if (!attached || g_attachFailed) {
    g_sharing = Sharing::Fails;
    shmdt(address);
    image->data = nullptr;
    XDestroyImage(image);
    return false;
  }
  if (g_sharing == Sharing::Unknown) {
    g_completion = XShmGetEventBase(display_) + ShmCompletion;
    Fl::add_system_handler(&FrameImage::SeeEvent, nullptr);
  }
  g_sharing = Sharing::Works;
  g_shared.insert(this);
  image_ = image;
  shared_ = true;
  data_ = reinterpret_cast<uint32_t*>(address);
  stride_ = image->bytes_per_line / 4;
  return true;
}

uint32_t* FrameImage::Pixels() {
  if (putPending_) {
    XSync(display_, False);  // the server has read the last put by the time it answers
    putPending_ = false;
  }
  return data_;
}

void FrameImage::Put(Drawable drawable, GC gc, int x, int y, int width, int height) {
  if (image_ == nullptr) return;
  if (shared_) {
    lastPut_ = NextRequest(display_);
    XShmPutImage(display_, drawable, gc, image_, 0, 0, x, y, width, height, True);
    putPending_ = true;
  } else {
    XPutImage(display_, drawable, gc, image_, 0, 0, x, y, width, height);
  }
}

}  // namespace platform::fltk
