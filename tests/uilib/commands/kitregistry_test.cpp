// Registry access of the UI library: keys, typed values, archive images and the read-only
// rules, over a registry store of the test's own.
#include <gtest/gtest.h>

#include <climits>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/gdi/sysmetrics.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/frames/bar_fixture.h"

namespace kitregistry_test {

namespace {

// Exercises the registry wrapper from opening keys to reading typed values, mostly by writing
// through one object and reading through another. CKitRegistryPtr creates the object, and the
// second argument of Create makes it read-only. CreateKey or Open must succeed before values are
// read or written. Several tests also read or write the raw bytes, which fixes the stored layout
// and shows what the typed readers do with damaged data.
constexpr const char* kBase = "Software\\TaverixTest\\Layout";

class KitRegistryTest : public ::testing::Test {
 protected:
  bartest::TempStore store;
};

TEST_F(KitRegistryTest, TrailingBackslashOpensTheSameKey) {
  {
    CKitRegistryPtr reg;
    ASSERT_TRUE(reg.Create(FALSE, FALSE).CreateKey(CString(kBase) + "\\Bar\\"));
    EXPECT_TRUE(reg->WriteInt("Width", 42));
  }
  for (const char* path : {"Software\\TaverixTest\\Layout\\Bar", "Software\\TaverixTest\\Layout\\Bar\\"}) {
    CKitRegistryPtr reg;
    CKitRegistry& r = reg.Create(FALSE, TRUE);
    ASSERT_TRUE(r.Open(path)) << path;
    int n = 0;
    EXPECT_TRUE(r.Read("Width", n));
    EXPECT_EQ(n, 42);
  }
  CKitRegistryPtr reg;
  EXPECT_TRUE(reg.Create(FALSE, TRUE).VerifyKey("Software\\TaverixTest\\Layout\\Bar\\"));
}

// Runs every kind of write and delete against an existing key, then checks that nothing was added
// and that the earlier value is still there.
TEST_F(KitRegistryTest, ReadOnlyObjectRefusesEveryWrite) {
  {
    CKitRegistryPtr reg;
    ASSERT_TRUE(reg.Create(FALSE, FALSE).CreateKey(kBase));
    reg->WriteInt("Kept", 7);
  }
  CKitRegistryPtr reg;
  CKitRegistry& r = reg.Create(FALSE, TRUE);
  EXPECT_FALSE(r.CreateKey(kBase));
  ASSERT_TRUE(r.Open(kBase));
  // These containers may stay empty, since the calls must fail before their content matters.
  CObList list;
  CStringArray strings;
  CWordArray words;
  BYTE bytes[2] = {1, 2};
  EXPECT_FALSE(r.WriteInt("a", 1));
  EXPECT_FALSE(r.WriteDword("a", 1));
  EXPECT_FALSE(r.WriteString("a", "x"));
  EXPECT_FALSE(r.WriteBinary("a", bytes, 2));
  EXPECT_FALSE(r.WriteRect("a", CRect(1, 2, 3, 4)));
  EXPECT_FALSE(r.WritePoint("a", CPoint(1, 2)));
  EXPECT_FALSE(r.WriteWordArray("a", words));
  EXPECT_FALSE(r.Write("a", list));
  EXPECT_FALSE(r.Write("a", strings));
  EXPECT_FALSE(r.WriteObjectPtr("a", &strings));
  EXPECT_FALSE(r.DeleteValue("Kept"));
  EXPECT_FALSE(r.DeleteKey(kBase));
  EXPECT_FALSE(r.VerifyValue("a"));
  int n = 0;
  EXPECT_TRUE(r.Read("Kept", n));
  EXPECT_EQ(n, 7);
}

TEST_F(KitRegistryTest, TypedValuesRoundTrip) {
  CWordArray words;
  for (WORD w : {1, 0xFFFF, 0x1234}) words.Add(w);
  CStringArray strings;
  strings.Add("one");
  strings.Add("二");
  {
    CKitRegistryPtr reg;
    CKitRegistry& r = reg.Create(FALSE, FALSE);
    ASSERT_TRUE(r.CreateKey(kBase));
    EXPECT_TRUE(r.WriteInt("Int", -5));
    EXPECT_TRUE(r.WriteString("Text", "工具栏"));
    EXPECT_TRUE(r.WriteRect("Rect", CRect(-1, 2, 300, 400)));
    EXPECT_TRUE(r.WritePoint("Point", CPoint(-7, 9)));
    EXPECT_TRUE(r.WriteWordArray("Words", words));
    EXPECT_TRUE(r.Write("Strings", strings));
  }
  // The store is reloaded so that the reads below depend on what was saved.
  RegReloadStoreForTesting();
  CKitRegistryPtr reg;
  CKitRegistry& r = reg.Create(FALSE, TRUE);
  ASSERT_TRUE(r.Open(kBase));
  int n = 0;
  EXPECT_TRUE(r.Read("Int", n));
  EXPECT_EQ(n, -5);
  CString str;
  EXPECT_TRUE(r.ReadString("Text", str));
  EXPECT_EQ(str, CString("工具栏"));
  CRect rect;
  EXPECT_TRUE(r.ReadRect("Rect", rect));
  EXPECT_EQ(rect, CRect(-1, 2, 300, 400));
  CPoint pt;
  EXPECT_TRUE(r.ReadPoint("Point", pt));
  EXPECT_EQ(pt, CPoint(-7, 9));
  CWordArray wordsBack;
  wordsBack.Add(99);  // emptied first
  EXPECT_TRUE(r.ReadWordArray("Words", wordsBack));
  ASSERT_EQ(wordsBack.GetSize(), 3);
  EXPECT_EQ(wordsBack[1], 0xFFFF);
  CStringArray stringsBack;
  EXPECT_TRUE(r.ReadStringArray("Strings", stringsBack));
  ASSERT_EQ(stringsBack.GetSize(), 2);
  EXPECT_EQ(stringsBack[1], CString("二"));

  // The stored forms, byte for byte.
  BYTE* p = nullptr;
  UINT nBytes = 0;
  ASSERT_TRUE(r.ReadBinary("Rect", p, nBytes));
  // Four 32-bit edges, low byte first. The left edge -1 starts with 0xFF; the right edge 300 sits
  // at offset 8 as 44, 1, since 44 + 256 = 300.
  ASSERT_EQ(nBytes, 16u);
  EXPECT_EQ(p[0], 0xFF);
  EXPECT_EQ(p[8], 44);
  EXPECT_EQ(p[9], 1);
  delete[] p;
  ASSERT_TRUE(r.ReadBinary("Point", p, nBytes));
  // A 16-bit count of 5 and five 32-bit entries: 2 + 5 * 4 = 22 bytes. The first entry is x, and
  // -7 has the low byte 0xF9.
  ASSERT_EQ(nBytes, 22u);
  EXPECT_EQ(p[0], 5);
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[2], 0xF9);
  delete[] p;
  ASSERT_TRUE(r.ReadBinary("Words", p, nBytes));
  // A 32-bit count and three 16-bit words: 4 + 3 * 2 = 10 bytes. Offset 6 is the start of the
  // second word, 0xFFFF.
  ASSERT_EQ(nBytes, 10u);
  EXPECT_EQ(p[0], 3);
  EXPECT_EQ(p[6], 0xFF);
  delete[] p;
}

// Stored rectangles and points are places of windows (a bar's floating place, the main
// window's placement): a damaged or hand-edited value is brought into the screen's range, the
// virtual screen widened by its own extent on every side, the order of the edges kept.
TEST_F(KitRegistryTest, StoredRectanglesAndPointsAreBroughtIntoTheScreensRange) {
  const int cx = ::GetSystemMetrics(SM_CXVIRTUALSCREEN), cy = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
  // Each edge is limited by itself, to the range -cx to 2 * cx across and -cy to 2 * cy down. With
  // a width of 1000, an x of 5000 becomes 2000. A rectangle wholly beyond the range therefore
  // shrinks to a point, and one with left and right swapped stays swapped.
  struct Case {
    CRect stored, read;
  } cases[] = {
      {CRect(-1, 2, 300, 400), CRect(-1, 2, 300, 400)},
      {CRect(1090519616, 1090519593, 1090519756, 1090519893), CRect(2 * cx, 2 * cy, 2 * cx, 2 * cy)},
      {CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), CRect(-cx, -cy, 2 * cx, 2 * cy)},
      {CRect(INT_MAX, 5, INT_MIN, 6), CRect(2 * cx, 5, -cx, 6)},
  };
  CKitRegistryPtr reg;
  CKitRegistry& r = reg.Create(FALSE, FALSE);
  ASSERT_TRUE(r.CreateKey(kBase));
  for (const Case& c : cases) {
    ASSERT_TRUE(r.WriteRect("Rect", c.stored));
    // The point goes through the same limits as the rectangle's corner, so one expected value
    // serves both.
    ASSERT_TRUE(r.WritePoint("Point", c.stored.TopLeft()));
    CRect rect;
    CPoint pt;
    ASSERT_TRUE(r.ReadRect("Rect", rect));
    ASSERT_TRUE(r.ReadPoint("Point", pt));
    EXPECT_EQ(rect, c.read) << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    EXPECT_EQ(pt, c.read.TopLeft()) << pt.x << "," << pt.y;
  }
}

TEST_F(KitRegistryTest, DamagedValuesFailCleanly) {
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
  };
  // Each value is either cut short or announces more than it holds. The rectangle has 15 of its 16
  // bytes. The point has a single entry. In the string array and object list, 0xFFFF announces a
  // 32-bit count, here 0x7FFFFFFF, with almost nothing behind it, so the count cannot be trusted
  // for allocation.
  const Case cases[] = {
      {"short rect", {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0}},
      {"word count beyond data", {0xFF, 0xFF, 0xFF, 0x7F, 1, 0}},
      {"point of one entry", {1, 0, 5, 0, 0, 0}},
      {"string array count beyond data", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 'a'}},
      {"object of unknown class", {0xFF, 0xFF, 1, 0, 5, 0, 'C', 'N', 'o', 'n', 'e'}},
      {"object list count beyond data", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
  };
  {
    CKitRegistryPtr reg;
    CKitRegistry& r = reg.Create(FALSE, FALSE);
    ASSERT_TRUE(r.CreateKey(kBase));
    for (const Case& c : cases) ASSERT_TRUE(r.WriteBinary(c.name, c.bytes.data(), (UINT)c.bytes.size()));
  }
  CKitRegistryPtr reg;
  CKitRegistry& r = reg.Create(FALSE, TRUE);
  ASSERT_TRUE(r.Open(kBase));
  CRect rect(1, 1, 1, 1);
  EXPECT_FALSE(r.ReadRect("short rect", rect));
  // A failed read leaves the caller's rectangle as it was.
  EXPECT_EQ(rect, CRect(1, 1, 1, 1));
  CWordArray words;
  EXPECT_FALSE(r.ReadWordArray("word count beyond data", words));
  EXPECT_EQ(words.GetSize(), 0);
  CPoint pt;
  EXPECT_FALSE(r.ReadPoint("point of one entry", pt));
  CStringArray strings;
  EXPECT_FALSE(r.ReadStringArray("string array count beyond data", strings));
  EXPECT_EQ(strings.GetSize(), 0);
  // Starts as a non-null dummy, which is never dereferenced, to show that a failed read sets the
  // pointer to null.
  CObject* pObj = reinterpret_cast<CObject*>(1);
  EXPECT_FALSE(r.ReadObjectPtr("object of unknown class", pObj));
  EXPECT_EQ(pObj, nullptr);
  CObList list;
  EXPECT_FALSE(r.ReadObList("object list count beyond data", list));
  EXPECT_TRUE(list.IsEmpty());
}

TEST_F(KitRegistryTest, ObjectListsRefuseSharedAndForeignObjects) {
  CObList tools;
  auto* pTool = new CKitUserTool;
  pTool->m_strLabel = "Editor";
  tools.AddTail(pTool);
  tools.AddTail(pTool);  // the same object twice: written once and then referred back to
  CObList foreign;
  foreign.AddTail(new CStringArray);
  {
    CKitRegistryPtr reg;
    CKitRegistry& r = reg.Create(FALSE, FALSE);
    ASSERT_TRUE(r.CreateKey(kBase));
    ASSERT_TRUE(r.Write("Twice", tools));
    ASSERT_TRUE(r.Write("Foreign", foreign));
  }
  // The list holds this pointer twice but the object exists once, so it is deleted directly and
  // not through the list.
  delete pTool;
  delete foreign.RemoveHead();

  CKitRegistryPtr reg;
  CKitRegistry& r = reg.Create(FALSE, TRUE);
  ASSERT_TRUE(r.Open(kBase));
  CObList list;
  list.AddTail(new CKitUserTool);  // deleted before reading, even when the read fails
  // Both entries would refer to one object, and a caller that deletes each element would delete it
  // twice. The read fails and leaves the list empty.
  EXPECT_FALSE(r.ReadObList("Twice", list));
  EXPECT_TRUE(list.IsEmpty());
  // The class argument limits what may be in the list, and a CStringArray is not a CKitUserTool.
  // The same value reads well further down, where no class is given.
  EXPECT_FALSE(r.ReadObList("Foreign", list, RUNTIME_CLASS(CKitUserTool)));
  EXPECT_TRUE(list.IsEmpty());
  list.AddTail(new CKitUserTool);
  EXPECT_FALSE(r.ReadObList("Missing", list));
  // Even a missing value empties the list and deletes its old elements.
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_TRUE(r.ReadObList("Foreign", list));
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_TRUE(list.GetHead()->IsKindOf(RUNTIME_CLASS(CStringArray)));
  // Objects that were read belong to the caller.
  delete list.RemoveHead();
}

TEST_F(KitRegistryTest, DeleteKeyRemovesNestedKeysDepthFirst) {
  {
    CKitRegistryPtr reg;
    CKitRegistry& r = reg.Create(FALSE, FALSE);
    // One call creates the whole path, including the levels A and B in between.
    ASSERT_TRUE(r.CreateKey(CString(kBase) + "\\A\\B\\C"));
    r.WriteInt("x", 1);
  }
  {
    CKitRegistryPtr reg;
    CKitRegistry& r = reg.Create(FALSE, FALSE);
    ASSERT_TRUE(r.CreateKey(CString(kBase) + "\\A\\D"));
  }
  CKitRegistryPtr reg;
  CKitRegistry& r = reg.Create(FALSE, FALSE);
  EXPECT_TRUE(r.DeleteKey(CString(kBase) + "\\A\\"));
  EXPECT_FALSE(r.VerifyKey(CString(kBase) + "\\A"));
  EXPECT_TRUE(r.VerifyKey(kBase));
  // Deleting a key that no longer exists is reported as a failure.
  EXPECT_FALSE(r.DeleteKey(CString(kBase) + "\\A"));
  // The administrator root is another tree.
  EXPECT_FALSE(r.DeleteKey(kBase, TRUE));
  EXPECT_TRUE(r.VerifyKey(kBase));
}

TEST_F(KitRegistryTest, EmptyKeysAndEmptyValues) {
  CKitRegistryPtr reg;
  CKitRegistry& r = reg.Create(FALSE, FALSE);
  ASSERT_TRUE(r.CreateKey(kBase));
  CStringArray names;
  names.Add("untouched");
  // With nothing to list, both functions return FALSE and leave the array alone.
  EXPECT_FALSE(r.ReadSubKeys(names));
  EXPECT_FALSE(r.ReadKeyValues(names));
  ASSERT_EQ(names.GetSize(), 1);

  // Written with the Win32 call to get a string value of zero bytes, without even a terminator.
  ASSERT_EQ(::RegSetValueExA(r.GetCurrentKey(), "Empty", 0, REG_SZ, nullptr, 0), ERROR_SUCCESS);
  CString str = "before";
  EXPECT_TRUE(r.ReadString("Empty", str));
  EXPECT_TRUE(str.IsEmpty());
  str = "before";
  EXPECT_FALSE(r.ReadString("Missing", str));
  // A missing value clears the string too, so only the return value tells it from an empty one.
  EXPECT_TRUE(str.IsEmpty());
  EXPECT_TRUE(r.WriteString("Second", "2"));
  EXPECT_TRUE(r.ReadKeyValues(names));
  // Names are appended: "untouched" is still at index 0, followed by the two values.
  ASSERT_EQ(names.GetSize(), 3);
  EXPECT_EQ(names[1], CString("Empty"));
  EXPECT_EQ(names[2], CString("Second"));
  // The name is relative to the key that is already open, as the subkey list of the second object
  // shows.
  EXPECT_TRUE(r.CreateKey("Sub"));
  CKitRegistryPtr reg2;
  CKitRegistry& r2 = reg2.Create(FALSE, TRUE);
  ASSERT_TRUE(r2.Open(kBase));
  CStringArray subKeys;
  EXPECT_TRUE(r2.ReadSubKeys(subKeys));
  ASSERT_EQ(subKeys.GetSize(), 1);
  EXPECT_EQ(subKeys[0], CString("Sub"));
}

TEST_F(KitRegistryTest, IntegersReadAtMostFourBytes) {
  CKitRegistryPtr reg;
  CKitRegistry& r = reg.Create(FALSE, FALSE);
  ASSERT_TRUE(r.CreateKey(kBase));
  const BYTE two[2] = {0x34, 0x12};
  const BYTE eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  r.WriteBinary("Two", two, 2);
  r.WriteBinary("Eight", eight, 8);
  r.WriteString("Text", "ab");
  DWORD dw = 0;
  EXPECT_TRUE(r.Read("Two", dw));
  // Shorter values are filled up with zeros: 0x34, 0x12 reads as 0x1234.
  EXPECT_EQ(dw, 0x1234u);
  EXPECT_FALSE(r.Read("Eight", dw));
  EXPECT_TRUE(r.Read("Text", dw));  // the type is not checked
  // The characters are taken as bytes, 'a' (0x61) lowest and 'b' (0x62) next.
  EXPECT_EQ(dw, 0x6261u);
  int n = 5;
  EXPECT_FALSE(r.Read("Missing", n));
  // Unlike a string, an integer keeps its old value when the read fails, so a default set
  // beforehand stays.
  EXPECT_EQ(n, 5);
}

// A given profile path is returned unchanged; the class name is not added to it.
TEST(BuildRegistryPath, ProfileNameWinsOverTheApplication) {
  EXPECT_EQ(BuildRegistryPath("KitKeyboardManager", "Software\\Co\\App\\Settings\\"),
            CString("Software\\Co\\App\\Settings\\"));
}

}  // namespace

}  // namespace kitregistry_test
