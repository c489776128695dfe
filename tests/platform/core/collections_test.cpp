/*
 * Tests the array, list and map templates and their ready-made variants, first in memory and then
 * in their archived form. Items and ListItems flatten a collection into a vector so that whole
 * contents can be compared at once, while Throws and ArchiveCause turn exceptions into plain
 * values. The map tests fix the order of iteration, because the archive stores a map in that order
 * and the byte images depend on it. The archive tests use StoreBytes and LoadBytes to go through a
 * memory file, and they include counts that claim more than the data holds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/collections.h"
#include "platform/core/file.h"
#include "platform/core/geometry.h"
#include "platform/core/oledate.h"

namespace collections_test {

namespace {

using Bytes = std::vector<BYTE>;

Bytes StoreBytes(const std::function<void(CArchive&)>& fn) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    fn(ar);
    // Closing writes out the buffer, so the length taken below is the full one.
    ar.Close();
  }
  Bytes out((size_t)file.GetLength());
  file.SeekToBegin();
  if (!out.empty()) {
    EXPECT_EQ(out.size(), file.Read(out.data(), (UINT)out.size()));
  }
  return out;
}

// Works on its own copy, since it adds a byte so that the block is not empty. The file is told the
// length without that byte.
void LoadBytes(Bytes bytes, const std::function<void(CArchive&)>& fn) {
  bytes.push_back(0);  // never an empty block
  CMemFile file(bytes.data(), (UINT)bytes.size() - 1);
  CArchive ar(&file, CArchive::load);
  fn(ar);
}

// The cause of the archive exception fn throws; -1 when none, -2 for another exception.
int ArchiveCause(const std::function<void()>& fn) {
  try {
    fn();
  } catch (CArchiveException* e) {
    int cause = e->m_cause;
    e->Delete();
    return cause;
  } catch (CException* e) {
    e->Delete();
    return -2;
  }
  return -1;
}

// True when fn throws an EXC. Another CException or no exception at all gives false, so a wrong
// exception type fails the test instead of ending it. EXC is caught first because it derives from
// CException.
template <class EXC>
bool Throws(const std::function<void()>& fn) {
  try {
    fn();
  } catch (EXC* e) {
    e->Delete();
    return true;
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  return false;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes Str(const char* s) { return Bytes(s, s + strlen(s)); }
Bytes Le32(DWORD v) { return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; }

template <class ARRAY>
std::vector<int> Items(const ARRAY& a) {
  std::vector<int> v;
  // The array is const here, so this goes through the const operator[].
  for (int i = 0; i < a.GetSize(); i++) v.push_back((int)a[i]);
  return v;
}

template <class LIST>
std::vector<int> ListItems(const LIST& l) {
  std::vector<int> v;
  // GetNext returns the element and moves pos on, to null after the last one; the loop needs no
  // step of its own.
  for (POSITION pos = l.GetHeadPosition(); pos != nullptr;) v.push_back((int)l.GetNext(pos));
  return v;
}

// ---- Arrays -----------------------------------------------------------------------------

TEST(CArrayTest, OutOfRangeIndexThrowsInvalidArgument) {
  CArray<int, int> a;
  a.Add(1);
  a.Add(2);
  a.Add(3);
  // A const view of the same array, to reach the const overloads.
  const CArray<int, int>& ca = a;
  // The valid indexes are 0 to 2. RemoveAt(2, 2) starts inside but would reach past the end, and
  // InsertAt refuses a count of 0. The checks must come before any change, since the content is
  // compared after all the calls.
  struct Case {
    const char* what;
    std::function<void()> fn;
  } cases[] = {
      {"GetAt(-1)", [&] { a.GetAt(-1); }},
      {"GetAt(size)", [&] { a.GetAt(3); }},
      {"const GetAt(size)", [&] { ca.GetAt(3); }},
      {"SetAt(size)", [&] { a.SetAt(3, 0); }},
      {"ElementAt(-1)", [&] { a.ElementAt(-1); }},
      {"operator[](size)", [&] { a[3] = 0; }},
      {"const operator[](-1)", [&] { (void)ca[-1]; }},
      {"RemoveAt(size)", [&] { a.RemoveAt(3); }},
      {"RemoveAt past the end", [&] { a.RemoveAt(2, 2); }},
      {"RemoveAt(-1)", [&] { a.RemoveAt(-1); }},
      {"InsertAt(-1)", [&] { a.InsertAt(-1, 9); }},
      {"InsertAt count 0", [&] { a.InsertAt(0, 9, 0); }},
      {"SetAtGrow(-1)", [&] { a.SetAtGrow(-1, 9); }},
      {"SetSize(-1)", [&] { a.SetSize(-1); }},
  };
  for (auto& c : cases) EXPECT_TRUE(Throws<CInvalidArgException>(c.fn)) << c.what;
  EXPECT_EQ((std::vector<int>{1, 2, 3}), Items(a));  // nothing changed
}

TEST(CArrayTest, GrowInsertRemove) {
  CArray<int, int> a;
  a.SetSize(2, 10);
  EXPECT_EQ((std::vector<int>{0, 0}), Items(a));
  a.SetAtGrow(5, 7);  // the gap is zero-filled
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 7}), Items(a));
  EXPECT_EQ(5, a.GetUpperBound());
  a.InsertAt(1, 4, 2);
  EXPECT_EQ((std::vector<int>{0, 4, 4, 0, 0, 0, 0, 7}), Items(a));
  // The size is 8, so indexes 8 and 9 are filled with zeros and the new element makes it 11.
  a.InsertAt(10, 9);  // past the end: grows to it
  EXPECT_EQ((std::vector<int>{0, 4, 4, 0, 0, 0, 0, 7, 0, 0, 9}), Items(a));
  // Removes the four zeros at indexes 3 to 6.
  a.RemoveAt(3, 4);
  EXPECT_EQ((std::vector<int>{0, 4, 4, 7, 0, 0, 9}), Items(a));
  // Removing nothing at a valid index is allowed, unlike inserting nothing.
  a.RemoveAt(0, 0);
  EXPECT_EQ(7, a.GetCount());

  CArray<int, int> b;
  b.Add(1);
  b.Add(2);
  // This overload inserts all elements of another array and keeps their order.
  a.InsertAt(1, &b);
  EXPECT_EQ((std::vector<int>{0, 1, 2, 4, 4, 7, 0, 0, 9}), Items(a));
  a.SetSize(3);
  a.FreeExtra();
  EXPECT_EQ((std::vector<int>{0, 1, 2}), Items(a));
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
  // RemoveAll gives the storage back as well, so the data pointer is null.
  EXPECT_EQ(nullptr, a.GetData());
}

TEST(CArrayTest, OperationsWithTheArrayItself) {
  // Strings live in the heap, so a stale reference after growing would be caught.
  CStringArray a;
  a.Add("alpha");
  // The argument is a reference into the array's own storage. The value has to survive the move to
  // a larger block, or the new element would be built from freed memory.
  for (int i = 0; i < 40; i++) a.Add(a[0]);  // the element moves while the array grows
  EXPECT_EQ(41, a.GetSize());
  EXPECT_EQ(CString("alpha"), a[40]);

  CStringArray s;
  s.Add("x");
  s.Add("y");
  // Append returns the index of the first added element, which is the old size. The array is now x
  // y x y.
  EXPECT_EQ(2, s.Append(s));
  // Puts the four elements into themselves after the first: x, then x y x y, then y x y. The next
  // line inserts element 2, a y, three times at the front, which gives the eleven letters compared
  // below.
  s.InsertAt(1, &s);
  s.InsertAt(0, s[2], 3);
  std::string joined;
  for (int i = 0; i < s.GetSize(); i++) joined += s[i].GetString();
  EXPECT_EQ("yyyxxyxyyxy", joined);
  // Copying an array onto itself must not clear it first.
  s.Copy(s);
  EXPECT_EQ(11, s.GetSize());
}

TEST(CArrayTest, CopyAndAppend) {
  CDWordArray a, b;
  a.Add(1);
  b.Add(2);
  b.Add(3);
  EXPECT_EQ(1, a.Append(b));
  EXPECT_EQ((std::vector<int>{1, 2, 3}), Items(a));
  b.Copy(a);
  EXPECT_EQ((std::vector<int>{1, 2, 3}), Items(b));
  CObArray o;
  // A typed null picks the overload that takes an array; a bare nullptr could also mean a single
  // null element.
  CObArray* pNull = nullptr;
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { o.InsertAt(0, pNull); }));
}

// ---- Lists ------------------------------------------------------------------------------

TEST(CListTest, BuildWalkAndEdit) {
  CList<int, int> l;
  l.AddTail(2);
  l.AddHead(1);
  // The position is kept through the edits that follow. Inserting beside an element must not
  // invalidate it.
  POSITION p3 = l.AddTail(3);
  EXPECT_EQ((std::vector<int>{1, 2, 3}), ListItems(l));
  l.InsertBefore(p3, 25);
  l.InsertAfter(p3, 4);
  l.InsertBefore(nullptr, 0);  // NULL: at the head
  l.InsertAfter(nullptr, 5);   // NULL: at the tail
  EXPECT_EQ((std::vector<int>{0, 1, 2, 25, 3, 4, 5}), ListItems(l));

  std::vector<int> back;
  for (POSITION pos = l.GetTailPosition(); pos != nullptr;) back.push_back(l.GetPrev(pos));
  EXPECT_EQ((std::vector<int>{5, 4, 3, 25, 2, 1, 0}), back);

  EXPECT_EQ(p3, l.Find(3));
  // The search begins after the given position, so the 3 at p3 itself is not found again.
  EXPECT_EQ(nullptr, l.Find(3, p3));
  EXPECT_EQ(p3, l.FindIndex(4));
  // Index 7 equals the count and is one past the end. A bad index yields null here, whereas a bad
  // array index throws.
  EXPECT_EQ(nullptr, l.FindIndex(7));
  EXPECT_EQ(nullptr, l.FindIndex(-1));
  l.SetAt(p3, 30);
  EXPECT_EQ(30, l.GetAt(p3));
  l.RemoveAt(p3);
  l.RemoveAt(l.GetHeadPosition());
  l.RemoveAt(l.GetTailPosition());
  EXPECT_EQ((std::vector<int>{1, 2, 25, 4}), ListItems(l));
  EXPECT_EQ(1, l.RemoveHead());
  EXPECT_EQ(4, l.RemoveTail());
  EXPECT_EQ(2, l.GetHead());
  EXPECT_EQ(25, l.GetTail());
  EXPECT_EQ(2, l.GetCount());
  l.RemoveAll();
  EXPECT_TRUE(l.IsEmpty());
  EXPECT_EQ(nullptr, l.GetHeadPosition());
}

TEST(CListTest, EmptyListAndNullPositionThrow) {
  // Stays empty through all cases, so each access below has no element to work on.
  CStringList l;
  struct Case {
    const char* what;
    std::function<void()> fn;
  } cases[] = {
      {"GetHead", [&] { l.GetHead(); }},
      {"GetTail", [&] { l.GetTail(); }},
      {"RemoveHead", [&] { l.RemoveHead(); }},
      {"RemoveTail", [&] { l.RemoveTail(); }},
      {"GetNext(NULL)", [&] { POSITION p = nullptr; l.GetNext(p); }},
      {"GetAt(NULL)", [&] { l.GetAt(nullptr); }},
      {"RemoveAt(NULL)", [&] { l.RemoveAt(nullptr); }},
  };
  for (auto& c : cases) EXPECT_TRUE(Throws<CInvalidArgException>(c.fn)) << c.what;
}

TEST(CListTest, AddListsIncludingItself) {
  CList<int, int> a, b;
  a.AddTail(1);
  a.AddTail(2);
  b.AddTail(8);
  b.AddTail(9);
  // The list is added as a block in its own order, giving 8 9 in front and not 9 8.
  a.AddHead(&b);
  a.AddTail(&b);
  EXPECT_EQ((std::vector<int>{8, 9, 1, 2, 8, 9}), ListItems(a));
  // The list grows while it is being read, so the number of elements to copy has to be fixed
  // beforehand, or the walk would not end. Two elements become four here and eight on the next
  // line.
  b.AddTail(&b);
  b.AddHead(&b);
  EXPECT_EQ((std::vector<int>{8, 9, 8, 9, 8, 9, 8, 9}), ListItems(b));
}

// ---- Maps -------------------------------------------------------------------------------

TEST(CMapTest, IterationFollowsBucketsAndChains) {
  // 17 buckets; integer keys hash to key >> 4. Bucket 0 gets 0 and 272, bucket 1 gets 16
  // and 17, bucket 2 gets 32. Later keys go to the head of their bucket's chain.
  CMap<int, int, int, int> m;
  EXPECT_EQ(17u, m.GetHashTableSize());
  // 272 >> 4 is 17, and 17 % 17 is 0, so 272 shares a bucket with 0. It was added later and
  // therefore comes out first.
  for (int k : {16, 17, 0, 272, 32}) m[k] = k * 10;
  std::vector<int> keys;
  POSITION pos = m.GetStartPosition();
  while (pos != nullptr) {
    int k, v;
    m.GetNextAssoc(pos, k, v);
    EXPECT_EQ(k * 10, v);
    keys.push_back(k);
  }
  EXPECT_EQ((std::vector<int>{272, 0, 17, 16, 32}), keys);
}

// Each step multiplies the hash by 33 and adds the next character: "ab" gives 97 * 33 + 98 = 3299,
// or 0xCE3. For the bytes D6 D0 the signed values are -42 and -48, and -42 * 33 - 48 = -1434, or
// 0xFFFFFA66. Unsigned characters would change the buckets and with them the stored order of maps.
TEST(CMapTest, StringKeysHashAsTheClassLibraryDoes) {
  // The string hash takes characters as signed bytes: "中" (D6 D0) hashes to 0xFFFFFA66.
  EXPECT_EQ(0xCE3u, HashKey<LPCSTR>("ab"));
  EXPECT_EQ(0xFFFFFA66u, HashKey<LPCSTR>("中"));
  EXPECT_EQ(0xFFE82538u, HashKey<const CString&>(CString("中文")));

  // Buckets: "ab" 1, "Mouse" 1, "中文" 2, "Edit" 8, "a" 12, "中" 12.
  CMapStringToString m;
  for (const char* k : {"a", "ab", "Mouse", "中", "Edit", "中文"}) m.SetAt(k, CString(k) + "!");
  std::vector<std::string> keys;
  POSITION pos = m.GetStartPosition();
  while (pos != nullptr) {
    CString k, v;
    m.GetNextAssoc(pos, k, v);
    EXPECT_EQ(k + "!", v);
    keys.push_back(k.GetString());
  }
  // The order follows the bucket numbers. In bucket 1 "Mouse" was added after "ab", and in bucket
  // 12 the Chinese key after "a", so the later one leads each time.
  EXPECT_EQ((std::vector<std::string>{"Mouse", "ab", "中文", "Edit", "中", "a"}), keys);
}

TEST(CMapTest, DateKeysHashByTheirWholeDay) {
  // A date key hashes like the integer of its day number: 2024-01-01 is day 45292.
  COleDateTime morning(2024, 1, 1, 0, 0, 0), noon(2024, 1, 1, 12, 0, 0);
  EXPECT_EQ(45292u >> 4, HashKey<const COleDateTime&>(morning));
  EXPECT_EQ(45292u >> 4, HashKey<const COleDateTime&>(noon));
  CMap<COleDateTime, const COleDateTime&, int, int> m;
  m[morning] = 1;
  m[noon] = 2;
  int v = 0;
  EXPECT_TRUE(m.Lookup(noon, v));
  EXPECT_EQ(2, v);
  EXPECT_EQ(2, m.GetCount());
}

TEST(CMapTest, LookupSetRemove) {
  CMapStringToPtr m;
  int x = 0, y = 0;
  void* p = nullptr;
  EXPECT_FALSE(m.Lookup("x", p));  // no table yet
  // Lookup and removal must cope with a map whose table has not been allocated yet.
  EXPECT_FALSE(m.RemoveKey("x"));
  m.SetAt("x", &x);
  m["y"] = &y;
  EXPECT_TRUE(m.Lookup("x", p));
  EXPECT_EQ(&x, p);
  m.SetAt("x", &y);  // replaces
  EXPECT_EQ(2, m.GetCount());
  EXPECT_EQ(&y, m["x"]);
  // Reading with operator[] inserts a missing key, which is why the count rises to 3. Lookup is
  // the way to ask without adding.
  EXPECT_EQ(nullptr, m["z"]);  // added with a zero value
  EXPECT_EQ(3, m.GetCount());
  EXPECT_TRUE(m.RemoveKey("x"));
  EXPECT_FALSE(m.Lookup("x", p));
  EXPECT_EQ(2, m.GetCount());
  m.RemoveAll();
  EXPECT_TRUE(m.IsEmpty());
  EXPECT_EQ(nullptr, m.GetStartPosition());
  m["again"] = &x;  // usable after RemoveAll
  EXPECT_EQ(1, m.GetCount());

  CMapWordToPtr w;
  w.SetAt(7, &x);
  EXPECT_TRUE(w.Lookup(7, p));
  CMapPtrToWord pw;
  pw[&x] = 3;
  WORD wv = 0;
  EXPECT_TRUE(pw.Lookup(&x, wv));
  EXPECT_EQ(3, wv);
}

TEST(CMapTest, InitHashTableKeepsEntries) {
  CMap<int, int, int, int> m;
  m.InitHashTable(3);
  EXPECT_EQ(3u, m.GetHashTableSize());
  // Seven keys, 0 to 96, hash to 0 to 6 and share three buckets at first.
  for (int k = 0; k < 100; k += 16) m[k] = k;  // buckets (k >> 4) % 3
  // Resizing a filled map has to sort the entries into new buckets. With seven buckets each key
  // has its own, so iteration comes out in ascending order.
  m.InitHashTable(7);
  EXPECT_EQ(7u, m.GetHashTableSize());
  EXPECT_EQ(7, m.GetCount());
  std::vector<int> keys;
  for (POSITION pos = m.GetStartPosition(); pos != nullptr;) {
    int k, v;
    m.GetNextAssoc(pos, k, v);
    keys.push_back(k);
  }
  EXPECT_EQ((std::vector<int>{0, 16, 32, 48, 64, 80, 96}), keys);
  int v;
  EXPECT_TRUE(m.Lookup(96, v));
  // A table of size 0 must be refused, as the bucket is found by a remainder.
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { m.InitHashTable(0); }));
}

// ---- Archive forms ------------------------------------------------------------------------

TEST(CollectionArchiveTest, ByteImages) {
  // Each image starts with the element count as a word, followed by the elements without
  // separators.
  struct Case {
    const char* what;
    std::function<void(CArchive&)> store;
    Bytes expected;
  } cases[] = {
      {"CDWordArray of five (a stored point)",
       [](CArchive& ar) {
         CDWordArray a;
         for (DWORD v : {10u, 20u, 0u, 0u, 0u}) a.Add(v);
         a.Serialize(ar);
       },
       Cat({{5, 0}, Le32(10), Le32(20), Le32(0), Le32(0), Le32(0)})},
      {"CWordArray",
       [](CArchive& ar) {
         CWordArray a;
         a.Add(0x1234);
         a.Add(0xFFFF);
         a.Serialize(ar);
       },
       {2, 0, 0x34, 0x12, 0xFF, 0xFF}},
      {"CStringArray",
       [](CArchive& ar) {
         CStringArray a;
         a.Add("ab");
         // An empty string is stored as its length byte, 0.
         a.Add("");
         a.Serialize(ar);
       },
       {2, 0, 2, 'a', 'b', 0}},
      {"CStringList",
       [](CArchive& ar) {
         CStringList l;
         l.AddTail("x");
         l.AddTail("中");
         l.Serialize(ar);
       },
       Cat({{2, 0, 1, 'x', 2}, Str("中")})},
      {"CArray of CRect",
       [](CArchive& ar) {
         CArray<CRect> a;
         // The four coordinates follow in the order left, top, right, bottom, and -1 becomes FF FF
         // FF FF.
         a.Add(CRect(1, 2, 3, -1));
         a.Serialize(ar);
       },
       Cat({{1, 0}, Le32(1), Le32(2), Le32(3), Le32(0xFFFFFFFF)})},
      {"CList of int",
       [](CArchive& ar) {
         CList<int, int> l;
         l.AddTail(7);
         l.AddTail(-2);
         l.Serialize(ar);
       },
       Cat({{2, 0}, Le32(7), Le32(0xFFFFFFFE)})},
      {"map of UINT to UINT in iteration order",
       [](CArchive& ar) {
         CMap<UINT, UINT, UINT, UINT> m;
         m[192] = 1;    // bucket (192 >> 4) % 17 = 12
         m[32768] = 2;  // bucket 8
         m[32769] = 3;  // bucket 8, ahead of 32768
         m.Serialize(ar);
       },
       Cat({{3, 0}, Le32(32769), Le32(3), Le32(32768), Le32(2), Le32(192), Le32(1)})},
      {"CMapStringToString",
       [](CArchive& ar) {
         CMapStringToString m;
         // Added first but stored last: "a" hashes to bucket 12 and "ab" to bucket 1.
         m["a"] = "1";
         m["ab"] = "22";
         m.Serialize(ar);
       },
       {2, 0, 2, 'a', 'b', 2, '2', '2', 1, 'a', 1, '1'}},
  };
  for (auto& c : cases) EXPECT_EQ(c.expected, StoreBytes(c.store)) << c.what;
}

TEST(CollectionArchiveTest, RoundTrips) {
  CByteArray big;
  // More than 0xFFFE elements, to force the long form of the count.
  big.SetSize(70000);
  for (int i = 0; i < big.GetSize(); i++) big[i] = (BYTE)(i * 7);
  CStringList names;
  names.AddTail("一");
  names.AddTail("two");
  CMapStringToString map;
  map["k"] = "v";
  map["中文"] = "文字";
  Bytes bytes = StoreBytes([&](CArchive& ar) {
    big.Serialize(ar);
    names.Serialize(ar);
    map.Serialize(ar);
  });
  // The count above 0xFFFE takes the long form.
  EXPECT_EQ(Cat({{0xFF, 0xFF}, Le32(70000)}), Bytes(bytes.begin(), bytes.begin() + 6));

  CByteArray big2;
  // Loading has to replace this element and not append to it.
  big2.Add(99);  // replaced
  CStringList names2;
  CMapStringToString map2;
  LoadBytes(bytes, [&](CArchive& ar) {
    // Same order as the store, since the data does not say which collection comes next.
    big2.Serialize(ar);
    names2.Serialize(ar);
    map2.Serialize(ar);
    EXPECT_TRUE(ar.IsBufferEmpty());
  });
  // Must stop the test on a wrong size, or the comparison below could read past the end of the
  // smaller array.
  ASSERT_EQ(70000, big2.GetSize());
  EXPECT_EQ(0, memcmp(big.GetData(), big2.GetData(), 70000));
  ASSERT_EQ(2, names2.GetCount());
  EXPECT_EQ(CString("一"), names2.GetHead());
  CString v;
  EXPECT_TRUE(map2.Lookup("中文", v));
  EXPECT_EQ(CString("文字"), v);
  EXPECT_EQ(2, map2.GetCount());
}

TEST(CollectionArchiveTest, DamagedCountsEndInArchiveErrors) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::function<void(CArchive&)> load;
    int cause;
  } cases[] = {
      {"byte array claims 0xFFFFFFF0 bytes", Cat({{0xFF, 0xFF}, Le32(0xFFFFFFF0), {1, 2, 3}}),
       [](CArchive& ar) {
         // 0xFFFFFFF0 is too large for a signed 32-bit size, so the count itself is rejected
         // before the missing data matters.
         CByteArray a;
         a.Serialize(ar);
       },
       CArchiveException::badIndex},
      {"int array claims 0x7FFFFFFF elements", Cat({{0xFF, 0xFF}, Le32(0x7FFFFFFF), Le32(5)}),
       [](CArchive& ar) {
         // This count does fit in an int, but one element follows. The error must come from
         // running out of data, without depending on memory for about 8 GB.
         CArray<int, int> a;
         a.Serialize(ar);
       },
       CArchiveException::endOfFile},
      {"word array cut short", {3, 0, 1, 0, 2},
       [](CArchive& ar) {
         // Three words are claimed, and one and a half are there.
         CWordArray a;
         a.Serialize(ar);
       },
       CArchiveException::endOfFile},
      {"string list cut short", {2, 0, 1, 'a'},
       [](CArchive& ar) {
         CStringList l;
         l.Serialize(ar);
       },
       CArchiveException::endOfFile},
      {"map cut short", {1, 0, 1, 'a'},
       [](CArchive& ar) {
         // The key is complete but its value is missing.
         CMapStringToString m;
         m.Serialize(ar);
       },
       CArchiveException::endOfFile},
  };
  for (auto& c : cases)
    EXPECT_EQ(c.cause, ArchiveCause([&] { LoadBytes(c.bytes, c.load); })) << c.what;
}

TEST(CollectionArchiveTest, PointerCollectionsAreNotStored) {
  CArray<int*, int*> a;
  int x = 0;
  a.Add(&x);
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  // The count of 1 has already been written when the elements are refused, so two bytes stay in
  // the archive.
  EXPECT_TRUE(Throws<CNotSupportedException>([&] { a.Serialize(ar); }));
  CPtrArray pa;  // serialises nothing, as in the class library
  pa.Add(&x);
  // Adds not even a count, unlike the template above.
  pa.Serialize(ar);
  ar.Close();
  EXPECT_EQ(2u, file.GetLength());  // only the count of the refused array
}

}  // namespace

}  // namespace collections_test
