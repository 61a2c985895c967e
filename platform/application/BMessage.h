// A message: a 32-bit code ("what") and named, typed fields.
#pragma once

#include <memory>

#include "platform/support/BRect.h"
#include "platform/support/SupportDefs.h"

class BString;
struct entry_ref;

// Codes of the kits' own messages.
enum : uint32 {
  B_QUIT_REQUESTED = '_QRQ',
  B_SAVE_REQUESTED = 'SAVE',
  B_REFS_RECEIVED = '_RRC',
  B_CANCEL = '_CNC',
  B_MOUSE_DOWN = '_MDw',           // fields: int32 "buttons", BPoint "where" (view coordinates)
  B_KEY_DOWN = '_KDw',             // fields: string "bytes", int32 "key", int32 "modifiers"
  B_MOUSE_WHEEL_CHANGED = '_MWh',  // fields: float "be:wheel_delta_x", "be:wheel_delta_y"
};

class BMessage {
 public:
  uint32 what = 0;

  BMessage();
  explicit BMessage(uint32 what);
  BMessage(const BMessage& other);
  BMessage& operator=(const BMessage& other);
  ~BMessage();

  // Add* appends a value under the name; Find* reads the index-th value of that name.
  // Find* return B_NAME_NOT_FOUND for a missing name or index, B_BAD_TYPE for a name
  // that holds another type, B_BAD_VALUE for a null argument.
  status_t AddInt32(const char* name, int32 value);
  status_t FindInt32(const char* name, int32* value) const;
  status_t FindInt32(const char* name, int32 index, int32* value) const;
  status_t AddFloat(const char* name, float value);
  status_t FindFloat(const char* name, float* value) const;
  status_t FindFloat(const char* name, int32 index, float* value) const;
  status_t AddBool(const char* name, bool value);
  status_t FindBool(const char* name, bool* value) const;
  status_t FindBool(const char* name, int32 index, bool* value) const;
  status_t AddString(const char* name, const char* value);
  status_t AddString(const char* name, const BString& value);
  status_t FindString(const char* name, BString* value) const;
  status_t FindString(const char* name, int32 index, BString* value) const;
  // The text stays valid while the message is unchanged.
  status_t FindString(const char* name, const char** value) const;
  status_t FindString(const char* name, int32 index, const char** value) const;
  status_t AddRef(const char* name, const entry_ref* ref);
  status_t FindRef(const char* name, entry_ref* ref) const;
  status_t FindRef(const char* name, int32 index, entry_ref* ref) const;
  status_t AddPoint(const char* name, BPoint point);
  status_t FindPoint(const char* name, BPoint* point) const;
  status_t FindPoint(const char* name, int32 index, BPoint* point) const;

  bool HasName(const char* name) const;
  // How many values the name holds (0 if none).
  int32 CountValues(const char* name) const;
  // How many distinct names the message holds.
  int32 CountNames() const;
  void MakeEmpty();

  struct Fields;  // opaque

 private:
  std::unique_ptr<Fields> fields_;
};
