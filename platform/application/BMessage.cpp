/*
 * Keeps a message's fields as a list of names, each with a row of values of one type. Adding goes
 * through AddValue, which creates the storage and the name when first needed and refuses a value
 * of another type. Finding goes through Get, which checks name, type and index and gives a pointer
 * into the storage; the public methods copy from there, except the one that hands out the text
 * itself. A message without fields may hold no storage at all, so readers allow for a null
 * pointer.
 */
#include "platform/application/BMessage.h"

#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "platform/storage/BEntry.h"
#include "platform/support/BString.h"

using Value = std::variant<int32, float, bool, std::string, entry_ref, BPoint>;

struct BMessage::Fields {
  // Between calls a field has at least one value and all its values share one type, so the first
  // one tells the type of the field.
  struct Field {
    std::string name;
    std::vector<Value> values;
  };
  std::vector<Field> fields;  // in the order the names were first added

  // The pointer holds only until a new name is added, as the vector may then move its elements.
  Field* Find(const char* name) {
    for (auto& f : fields) {
      if (f.name == name) return &f;
    }
    return nullptr;
  }
  const Field* Find(const char* name) const { return const_cast<Fields*>(this)->Find(name); }
};

namespace {

// The type is checked before the index. For a name with two int32 values, index 2 gives
// B_BAD_INDEX when read as int32, but B_BAD_TYPE when read as float.
template <typename T>
status_t Get(const BMessage::Fields* fields, const char* name, int32 index, const T** out) {
  if (name == nullptr || out == nullptr) return B_BAD_VALUE;
  if (fields == nullptr) return B_NAME_NOT_FOUND;
  const auto* field = fields->Find(name);
  if (field == nullptr) return B_NAME_NOT_FOUND;
  if (!std::holds_alternative<T>(field->values.front())) return B_BAD_TYPE;
  if (index < 0 || index >= static_cast<int32>(field->values.size())) return B_BAD_INDEX;
  *out = &std::get<T>(field->values[index]);
  return B_OK;
}

template <typename T>
status_t Copy(const BMessage::Fields* fields, const char* name, int32 index, T* value) {
  if (value == nullptr) return B_BAD_VALUE;
  const T* found = nullptr;
  const status_t status = Get<T>(fields, name, index, &found);
  // Written only on success, so a default the caller put there survives a failed find.
  if (status == B_OK) *value = *found;
  return status;
}

}  // namespace

// T has to be exactly one of the variant's types, since nothing is converted: once "x" holds an
// int32, adding a float to it gives B_BAD_TYPE and leaves the field as it was.
template <typename T>
static status_t AddValue(BMessage::Fields& fields, const char* name, T value) {
  if (name == nullptr) return B_BAD_VALUE;
  auto* field = fields.Find(name);
  if (field == nullptr) {
    // The new field is empty for a moment; the value added below restores the rule that a field
    // has at least one.
    fields.fields.push_back({name, {}});
    field = &fields.fields.back();
  } else if (!std::holds_alternative<T>(field->values.front())) {
    return B_BAD_TYPE;
  }
  field->values.emplace_back(std::move(value));
  return B_OK;
}

BMessage::BMessage() = default;
BMessage::BMessage(uint32 what) : what(what) {}

BMessage::BMessage(const BMessage& other) : what(other.what) {
  // A deep copy: the two messages share no storage, so a posted copy is unaffected by what the
  // sender does with the original.
  if (other.fields_) fields_ = std::make_unique<Fields>(*other.fields_);
}

BMessage& BMessage::operator=(const BMessage& other) {
  if (this != &other) {
    what = other.what;
    fields_ = other.fields_ ? std::make_unique<Fields>(*other.fields_) : nullptr;
  }
  return *this;
}

BMessage::~BMessage() = default;

// Makes the storage on the first add. It runs before AddValue checks the name, so a refused add
// can leave empty storage behind, which the counts still report as 0.
#define TL_FIELDS (fields_ ? *fields_ : *(fields_ = std::make_unique<Fields>()))

status_t BMessage::AddInt32(const char* name, int32 value) {
  return AddValue(TL_FIELDS, name, value);
}
status_t BMessage::FindInt32(const char* name, int32* value) const {
  return FindInt32(name, 0, value);
}
status_t BMessage::FindInt32(const char* name, int32 index, int32* value) const {
  return Copy(fields_.get(), name, index, value);
}

status_t BMessage::AddFloat(const char* name, float value) {
  return AddValue(TL_FIELDS, name, value);
}
status_t BMessage::FindFloat(const char* name, float* value) const {
  return FindFloat(name, 0, value);
}
status_t BMessage::FindFloat(const char* name, int32 index, float* value) const {
  return Copy(fields_.get(), name, index, value);
}

status_t BMessage::AddBool(const char* name, bool value) {
  return AddValue(TL_FIELDS, name, value);
}
status_t BMessage::FindBool(const char* name, bool* value) const {
  return FindBool(name, 0, value);
}
status_t BMessage::FindBool(const char* name, int32 index, bool* value) const {
  return Copy(fields_.get(), name, index, value);
}

status_t BMessage::AddString(const char* name, const char* value) {
  // Checked here because a std::string must not be built from a null pointer.
  if (value == nullptr) return B_BAD_VALUE;
  return AddValue(TL_FIELDS, name, std::string(value));
}
status_t BMessage::AddString(const char* name, const BString& value) {
  return AddValue(TL_FIELDS, name, std::string(value.String()));
}
status_t BMessage::FindString(const char* name, BString* value) const {
  return FindString(name, 0, value);
}
// The text is stored as std::string, so Copy, which needs the same type on both sides, cannot
// serve here.
status_t BMessage::FindString(const char* name, int32 index, BString* value) const {
  if (value == nullptr) return B_BAD_VALUE;
  const std::string* found = nullptr;
  const status_t status = Get<std::string>(fields_.get(), name, index, &found);
  if (status == B_OK) value->SetTo(found->c_str());
  return status;
}
status_t BMessage::FindString(const char* name, const char** value) const {
  return FindString(name, 0, value);
}
status_t BMessage::FindString(const char* name, int32 index, const char** value) const {
  if (value == nullptr) return B_BAD_VALUE;
  const std::string* found = nullptr;
  const status_t status = Get<std::string>(fields_.get(), name, index, &found);
  // Points into the message's own string. Adding another value may move the strings, and with them
  // the text.
  if (status == B_OK) *value = found->c_str();
  return status;
}

status_t BMessage::AddRef(const char* name, const entry_ref* ref) {
  if (ref == nullptr) return B_BAD_VALUE;
  return AddValue(TL_FIELDS, name, *ref);
}
status_t BMessage::FindRef(const char* name, entry_ref* ref) const { return FindRef(name, 0, ref); }
status_t BMessage::FindRef(const char* name, int32 index, entry_ref* ref) const {
  return Copy(fields_.get(), name, index, ref);
}

status_t BMessage::AddPoint(const char* name, BPoint point) {
  return AddValue(TL_FIELDS, name, point);
}
status_t BMessage::FindPoint(const char* name, BPoint* point) const {
  return FindPoint(name, 0, point);
}
status_t BMessage::FindPoint(const char* name, int32 index, BPoint* point) const {
  return Copy(fields_.get(), name, index, point);
}

#undef TL_FIELDS

bool BMessage::HasName(const char* name) const {
  // Asks for the name alone, whatever type it holds.
  return name != nullptr && fields_ && fields_->Find(name) != nullptr;
}

int32 BMessage::CountValues(const char* name) const {
  if (name == nullptr || !fields_) return 0;
  const auto* field = fields_->Find(name);
  return field ? static_cast<int32>(field->values.size()) : 0;
}

// After three adds under "x" and one under "y" this gives 2, while CountValues("x") gives 3.
int32 BMessage::CountNames() const {
  return fields_ ? static_cast<int32>(fields_->fields.size()) : 0;
}

// The code in what is kept; the next add makes new storage.
void BMessage::MakeEmpty() { fields_.reset(); }
