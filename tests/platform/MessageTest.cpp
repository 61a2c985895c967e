/*
 * Checks BMessage as a plain container, with no looper or screen involved. Fields are added under
 * a name and read back by name and index, with a status returned each time and the value written
 * through a pointer. The tests cover the numeric codes, a round trip for each field type used,
 * failed look-ups and copying. Each test builds its own messages, so they share no state and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include "platform/application/BMessage.h"
#include "platform/storage/BEntry.h"
#include "platform/support/BString.h"

TEST(Message, CodesAreTheKitsOwn) {
  EXPECT_EQ(B_QUIT_REQUESTED, static_cast<uint32>('_QRQ'));
  EXPECT_EQ(B_SAVE_REQUESTED, static_cast<uint32>('SAVE'));
  EXPECT_EQ(B_REFS_RECEIVED, static_cast<uint32>('_RRC'));
  // Three characters leave the top byte zero: M is 4D, a is 61 and b is 62. The value of such a
  // literal is up to the compiler, so this pins the byte order.
  EXPECT_EQ(static_cast<uint32>('Mab'), 0x004D6162u);
}

TEST(Message, FieldsOfEachTypeComeBackAsAdded) {
  BMessage m('Test');
  const entry_ref ref("/tmp/some/dir/file.pos");
  ASSERT_EQ(m.AddInt32("buttons", 2), B_OK);
  ASSERT_EQ(m.AddInt32("buttons", 5), B_OK);
  ASSERT_EQ(m.AddFloat("angle", -117.5f), B_OK);
  ASSERT_EQ(m.AddBool("flag", true), B_OK);
  ASSERT_EQ(m.AddString("name", "typed name"), B_OK);
  ASSERT_EQ(m.AddRef("refs", &ref), B_OK);
  ASSERT_EQ(m.AddPoint("where", BPoint(3.5f, 7)), B_OK);

  int32 i = 0;
  EXPECT_EQ(m.FindInt32("buttons", &i), B_OK);
  EXPECT_EQ(i, 2);
  // Indexes start at 0 in the order of adding, so 1 is the second value, 5; the call without an
  // index gave the first.
  EXPECT_EQ(m.FindInt32("buttons", 1, &i), B_OK);
  EXPECT_EQ(i, 5);
  float f = 0;
  EXPECT_EQ(m.FindFloat("angle", &f), B_OK);
  EXPECT_EQ(f, -117.5f);
  bool b = false;
  EXPECT_EQ(m.FindBool("flag", &b), B_OK);
  EXPECT_TRUE(b);
  BString s;
  EXPECT_EQ(m.FindString("name", &s), B_OK);
  EXPECT_STREQ(s.String(), "typed name");
  const char* text = nullptr;
  EXPECT_EQ(m.FindString("name", &text), B_OK);
  EXPECT_STREQ(text, "typed name");
  entry_ref back;
  EXPECT_EQ(m.FindRef("refs", &back), B_OK);
  EXPECT_EQ(back, ref);
  EXPECT_STREQ(back.Name(), "file.pos");
  BPoint p;
  EXPECT_EQ(m.FindPoint("where", &p), B_OK);
  EXPECT_EQ(p, BPoint(3.5f, 7));
  // Seven values were added under six names, as "buttons" holds two.
  EXPECT_EQ(m.CountNames(), 6);
  EXPECT_EQ(m.CountValues("buttons"), 2);
}

TEST(Message, LookUpFailuresLeaveTheOutputAlone) {
  BMessage m('Test');
  m.AddInt32("count", 1);
  struct Case {
    const char* name;
    int32 index;
    status_t expected;
  };
  const Case cases[] = {
      {"missing", 0, B_NAME_NOT_FOUND},
      {"count", 1, B_BAD_INDEX},
      {"count", -1, B_BAD_INDEX},
  };
  for (const auto& c : cases) {
    // A value the message does not contain, so any write on a failed look-up would show.
    int32 value = 77;
    EXPECT_EQ(m.FindInt32(c.name, c.index, &value), c.expected) << c.name << " " << c.index;
    EXPECT_EQ(value, 77);
  }
  float f = 1.25f;
  EXPECT_EQ(m.FindFloat("count", &f), B_BAD_TYPE);
  EXPECT_EQ(f, 1.25f);
  EXPECT_EQ(m.AddFloat("count", 2.0f), B_BAD_TYPE);  // a name holds one type
  BString s("kept");
  EXPECT_EQ(BMessage().FindString("name", &s), B_NAME_NOT_FOUND);
  EXPECT_STREQ(s.String(), "kept");
}

TEST(Message, CopiesAreIndependent) {
  BMessage original('Orig');
  original.AddString("name", "first");
  BMessage copy(original);
  copy.AddString("name", "second");
  copy.what = 'Copy';
  EXPECT_EQ(original.CountValues("name"), 1);
  EXPECT_EQ(copy.CountValues("name"), 2);
  BMessage assigned;
  assigned = copy;
  // Emptied after the assignment, so assigned keeps its two names only if it has fields of its
  // own.
  copy.MakeEmpty();
  EXPECT_EQ(assigned.what, static_cast<uint32>('Copy'));
  EXPECT_EQ(assigned.CountValues("name"), 2);
  EXPECT_EQ(copy.CountNames(), 0);
}
