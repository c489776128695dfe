/*
 * Pins down the binary format of CArchive by comparing what it writes with byte images built by
 * hand, and by feeding it such images, whole or damaged. StoreBytes runs a callback on a storing
 * archive over a memory file and returns the bytes; LoadBytes does the reverse; ArchiveCause turns
 * a thrown exception into a number that can be compared. The small serialisable classes supply
 * objects for the tests on class records, schemas and back references. Objects and classes share
 * one index sequence starting at 1, and many expected images depend on counting it correctly. The
 * last tests cover buffering, the file position and text lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/collections.h"
#include "platform/core/file.h"
#include "platform/core/geometry.h"

namespace archive_test {

// ---- Classes stored in the tests -------------------------------------------------------------

class CArcShape : public CObject {
  DECLARE_SERIAL(CArcShape)
 public:
  // The default argument doubles as the default constructor, which loading needs: the object is
  // created from its class first and filled by Serialize afterwards.
  explicit CArcShape(int n = 0) : m_n(n) {}
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_n;
    else
      ar >> m_n;
  }
  int m_n;
};
IMPLEMENT_SERIAL(CArcShape, CObject, 1)

class CArcCircle : public CArcShape {
  // Inherits Serialize from CArcShape. It stands for a derived class where the base class is asked
  // for.
  DECLARE_SERIAL(CArcCircle)
};
IMPLEMENT_SERIAL(CArcCircle, CArcShape, 1)

class CArcOther : public CObject {
  // Unrelated to CArcShape and without a Serialize of its own, so its stored form is the class
  // record alone.
  DECLARE_SERIAL(CArcOther)
};
IMPLEMENT_SERIAL(CArcOther, CObject, 1)

// Schema 2, readable from schema 1 data (which has no second number).
class CArcVersioned : public CObject {
  DECLARE_SERIAL(CArcVersioned)
 public:
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_a << m_b;
    } else {
      // The schema can be fetched once per Serialize call. The second call on the next line
      // returns (UINT)-1, which the test checks, so real code has to keep the first result.
      m_nSchema = ar.GetObjectSchema();
      m_nSchemaAgain = ar.GetObjectSchema();
      ar >> m_a;
      // Schema 1 data ends after the first number. Reading m_b regardless would eat the bytes of
      // whatever follows in the archive.
      if (m_nSchema >= 2) ar >> m_b;
    }
  }
  int m_a = 0, m_b = 0;
  UINT m_nSchema = 0, m_nSchemaAgain = 0;
};
// The versionable flag makes loading accept a schema other than 2 and leave the decision to
// Serialize; without it a mismatch raises badSchema.
IMPLEMENT_SERIAL(CArcVersioned, CObject, VERSIONABLE_SCHEMA | 2)

// Created by class but not serialisable.
class CArcPlain : public CObject {
  DECLARE_DYNCREATE(CArcPlain)
};
IMPLEMENT_DYNCREATE(CArcPlain, CObject)

// Serialisable schema but no create function.
class CArcAbstract : public CObject {
  DECLARE_DYNAMIC(CArcAbstract)
};
// The schema is valid but the create function is null, so loading must refuse the class instead of
// calling through the null pointer.
IMPLEMENT_RUNTIMECLASS(CArcAbstract, CObject, 1, nullptr)

// A parent that owns a child which points back at it.
class CArcChild;
class CArcParent : public CObject {
  DECLARE_SERIAL(CArcParent)
 public:
  // Defined below, after CArcChild is complete, because deleting through a pointer to an
  // incomplete type would skip the destructor.
  ~CArcParent() override;
  void Serialize(CArchive& ar) override;
  CArcChild* m_pChild = nullptr;
};
class CArcChild : public CObject {
  DECLARE_SERIAL(CArcChild)
 public:
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_pParent;
    else
      ar >> m_pParent;
  }
  // Points back without owning; the parent deletes the child and not the other way round.
  CArcParent* m_pParent = nullptr;
};
IMPLEMENT_SERIAL(CArcChild, CObject, 1)
CArcParent::~CArcParent() { delete m_pChild; }
void CArcParent::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_pChild;
  else
    ar >> m_pChild;
}
IMPLEMENT_SERIAL(CArcParent, CObject, 1)

namespace {

using Bytes = std::vector<BYTE>;

// A small nBufSize makes the archive write to the file several times instead of once.
Bytes StoreBytes(const std::function<void(CArchive&)>& fn, int nBufSize = 4096) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store, nBufSize);
    fn(ar);
    // Close writes out what is still buffered, so the file has its full length before it is
    // measured and read back.
    ar.Close();
  }
  Bytes out((size_t)file.GetLength());
  file.SeekToBegin();
  if (!out.empty()) {
    EXPECT_EQ(out.size(), file.Read(out.data(), (UINT)out.size()));
  }
  return out;
}

// Takes the bytes by value because it appends one. That extra byte keeps data() usable for empty
// input and is left out of the file's length, so the archive still sees the end where the caller
// put it.
void LoadBytes(Bytes bytes, const std::function<void(CArchive&)>& fn, int nBufSize = 4096) {
  bytes.push_back(0);  // never an empty block
  CMemFile file(bytes.data(), (UINT)bytes.size() - 1);
  CArchive ar(&file, CArchive::load, nBufSize);
  fn(ar);
}

// Returns the cause of an archive exception, -1 when fn throws nothing and -2 for another
// CException. The derived type has to be caught first, or the second handler would take it. The
// exceptions are thrown as pointers, so each handler releases its own with Delete.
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

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// Stops at the first NUL and leaves it out. A test that wants a NUL in the data adds it as a
// separate part.
Bytes Str(const char* s) { return Bytes(s, s + strlen(s)); }
// Low byte first: 0x3456 becomes 56 34.
Bytes Le16(WORD v) { return {BYTE(v), BYTE(v >> 8)}; }
Bytes Le32(DWORD v) { return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; }
// A class record: new-class tag, schema, name length, name.
Bytes ClassRecord(const char* name, WORD schema) {
  // The length counts the letters without a terminator, so "CArcShape" with schema 1 gives FF FF,
  // 01 00, 09 00 and nine letters.
  return Cat({{0xFF, 0xFF}, Le16(schema), Le16((WORD)strlen(name)), Str(name)});
}

// ---- Numbers and strings ------------------------------------------------------------------

TEST(CArchiveTest, NumbersAndGeometryByteImage) {
  Bytes bytes = StoreBytes([](CArchive& ar) {
    // The C++ type of each operand picks the overload and with it the width: 7 takes four bytes,
    // (short)-3 two, 'c' and true one each.
    ar << (BYTE)0x12 << (WORD)0x3456 << (LONG)-2 << (DWORD)0x89ABCDEF << 7 << 8u << (short)-3 << 'c' << true
       << 1.5f << 2.25 << (LONGLONG)-5 << (ULONGLONG)0x0102030405060708ull;
    ar << CSize(1, 2) << CPoint(3, -4) << CRect(5, 6, 7, 8);
  });
  // The numbers lie back to back without padding or type marks. 1.5f is 0x3FC00000 and so appears
  // as 00 00 C0 3F; 2.25 ends in 02 40.
  Bytes expected = Cat({{0x12, 0x56, 0x34},
                        Le32(0xFFFFFFFE),
                        Le32(0x89ABCDEF),
                        Le32(7),
                        Le32(8),
                        {0xFD, 0xFF, 'c', 1},
                        {0x00, 0x00, 0xC0, 0x3F},
                        {0, 0, 0, 0, 0, 0, 0x02, 0x40},
                        {0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                        {8, 7, 6, 5, 4, 3, 2, 1},
                        Le32(1),
                        Le32(2),
                        Le32(3),
                        Le32(0xFFFFFFFC),
                        Le32(5),
                        Le32(6),
                        Le32(7),
                        Le32(8)});
  EXPECT_EQ(expected, bytes);

  LoadBytes(bytes, [](CArchive& ar) {
    BYTE by;
    WORD w;
    LONG l;
    DWORD dw;
    int i;
    unsigned u;
    short s;
    char c;
    bool b;
    float f;
    double d;
    LONGLONG ll;
    ULONGLONG ull;
    CSize sz;
    CPoint pt;
    CRect rc;
    // The order and types must repeat those of the store, since nothing in the data would reveal a
    // mismatch.
    ar >> by >> w >> l >> dw >> i >> u >> s >> c >> b >> f >> d >> ll >> ull >> sz >> pt >> rc;
    EXPECT_EQ(0x12, by);
    EXPECT_EQ(0x3456, w);
    EXPECT_EQ(-2, l);
    EXPECT_EQ(0x89ABCDEFu, dw);
    EXPECT_EQ(7, i);
    EXPECT_EQ(8u, u);
    EXPECT_EQ(-3, s);
    EXPECT_EQ('c', c);
    EXPECT_TRUE(b);
    EXPECT_EQ(1.5f, f);
    EXPECT_EQ(2.25, d);
    EXPECT_EQ(-5, ll);
    EXPECT_EQ(0x0102030405060708ull, ull);
    EXPECT_EQ(CSize(1, 2), sz);
    EXPECT_EQ(CPoint(3, -4), pt);
    EXPECT_TRUE(rc == CRect(5, 6, 7, 8));
    EXPECT_TRUE(ar.IsBufferEmpty());
  });
}

TEST(CArchiveTest, StringLengthPrefixes) {
  // The prefix grows in steps: one byte up to 254, then FF and a word, then FF FF FF and a double
  // word. A length of 0xFFFE already needs the longest form because that word value marks Unicode
  // text. 70000 is 0x11170, stored as 70 11 01 00.
  struct Case {
    int nLen;
    Bytes prefix;
  } cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {0xFFFD, {0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    std::string text;
    for (int i = 0; i < c.nLen; i++) text += (char)('a' + i % 26);
    CString s(text);
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << s; });
    EXPECT_EQ(Cat({c.prefix, Bytes(text.begin(), text.end())}), bytes) << c.nLen;
    // Starts non-empty to show that loading replaces the old text.
    CString back("old");
    LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_TRUE(back == s) << c.nLen;
  }
}

TEST(CArchiveTest, CStringsAndUnicodeStrings) {
  // A C string is stored as a string, not as a pointer turned into a bool.
  EXPECT_EQ((Bytes{2, 'h', 'i'}), StoreBytes([](CArchive& ar) { ar << "hi"; }));
  // Unicode form: marker 0xFF 0xFFFE, a length in characters, UTF-16LE text.
  Bytes unicode = {0xFF, 0xFE, 0xFF, 0x02, 0x2D, 0x4E, 'A', 0x00};
  CString s;
  LoadBytes(unicode, [&](CArchive& ar) { ar >> s; });
  EXPECT_EQ(CString("中A"), s);
}

TEST(CArchiveTest, Counts) {
  // A count takes one word up to 0xFFFE. The word 0xFFFF announces a double word, so the count
  // 0xFFFF itself needs the long form.
  struct Case {
    DWORD nCount;
    Bytes image;
  } cases[] = {
      {0, {0, 0}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
      {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteCount(c.nCount); });
    EXPECT_EQ(c.image, bytes) << c.nCount;
    DWORD_PTR n = 0;
    LoadBytes(bytes, [&](CArchive& ar) { n = ar.ReadCount(); });
    EXPECT_EQ(c.nCount, n);
  }
}

// ---- Objects ------------------------------------------------------------------------------

TEST(CArchiveTest, ObjectListWithClassRecordAndBackReferences) {
  CArcShape a(5), b(6);
  CObList list;
  list.AddTail(&a);
  list.AddTail(&b);
  list.AddTail(&a);
  // The cast picks the overload for a single element; a bare nullptr would also fit the one that
  // takes a list.
  list.AddTail((CObject*)nullptr);
  Bytes bytes = StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
  // Index 1 is the class, 2 is a, 3 is b.
  Bytes expected = Cat({{4, 0}, ClassRecord("CArcShape", 1), Le32(5), {0x01, 0x80}, Le32(6), {0x02, 0x00}, {0, 0}});
  // The image reads: count 4; the class record and 5 for a; 0x8001, which is class index 1 with
  // the high bit set, and 6 for b; 0x0002 as a reference to a; 0 for the null pointer.
  EXPECT_EQ(expected, bytes);

  CObList back;
  LoadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
  ASSERT_EQ(4, back.GetCount());
  POSITION pos = back.GetHeadPosition();
  CObject* p1 = back.GetNext(pos);
  CObject* p2 = back.GetNext(pos);
  CObject* p3 = back.GetNext(pos);
  CObject* p4 = back.GetNext(pos);
  ASSERT_TRUE(p1 != nullptr && p1->IsKindOf(RUNTIME_CLASS(CArcShape)));
  EXPECT_EQ(5, ((CArcShape*)p1)->m_n);
  EXPECT_EQ(6, ((CArcShape*)p2)->m_n);
  // The repeated entry comes back as the same object and not as a copy, so the two deletes below
  // free everything that was loaded.
  EXPECT_EQ(p1, p3);
  EXPECT_EQ(nullptr, p4);
  delete p1;
  delete p2;
}

TEST(CArchiveTest, ClassRecordsAndDerivation) {
  Bytes bytes = StoreBytes([](CArchive& ar) {
    ar.WriteClass(RUNTIME_CLASS(CArcCircle));
    // The class is known by now, so this writes the reference 0x8001 instead of a second record.
    ar.SerializeClass(RUNTIME_CLASS(CArcCircle));
  });
  EXPECT_EQ(Cat({ClassRecord("CArcCircle", 1), {0x01, 0x80}}), bytes);
  LoadBytes(bytes, [](CArchive& ar) {
    EXPECT_EQ(RUNTIME_CLASS(CArcCircle), ar.ReadClass(RUNTIME_CLASS(CArcShape)));  // derived: accepted
    // The reference resolves to CArcCircle, which does not derive from CArcOther.
    EXPECT_EQ(CArchiveException::badClass, ArchiveCause([&] { ar.ReadClass(RUNTIME_CLASS(CArcOther)); }));
  });

  // Objects of a class that is not serialisable cannot be stored.
  CArcPlain plain;
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  // The -2 shows that the refusal is an exception of another type than CArchiveException.
  EXPECT_EQ(-2, ArchiveCause([&] { ar.WriteObject(&plain); }));
}

TEST(CArchiveTest, VersionableSchema) {
  // The program's schema 2 is stored without the versionable flag.
  CArcVersioned v;
  v.m_a = 1;
  v.m_b = 2;
  Bytes current = StoreBytes([&](CArchive& ar) { ar << &v; });
  EXPECT_EQ(Cat({ClassRecord("CArcVersioned", 2), Le32(1), Le32(2)}), current);

  // Data of schema 1: both objects are told schema 1, once per Serialize call.
  Bytes old = Cat({ClassRecord("CArcVersioned", 1), Le32(5), {0x01, 0x80}, Le32(6)});
  LoadBytes(old, [](CArchive& ar) {
    std::unique_ptr<CObject> p1(ar.ReadObject(RUNTIME_CLASS(CArcVersioned)));
    std::unique_ptr<CObject> p2(ar.ReadObject(RUNTIME_CLASS(CArcVersioned)));
    auto* v1 = (CArcVersioned*)p1.get();
    auto* v2 = (CArcVersioned*)p2.get();
    EXPECT_EQ(1u, v1->m_nSchema);
    EXPECT_EQ((UINT)-1, v1->m_nSchemaAgain);
    EXPECT_EQ(5, v1->m_a);
    // The second object comes with a class reference and no schema of its own, so the archive has
    // to remember the schema from the class record.
    EXPECT_EQ(1u, v2->m_nSchema);
    EXPECT_EQ(6, v2->m_a);
    EXPECT_TRUE(ar.IsBufferEmpty());
  });
  LoadBytes(current, [](CArchive& ar) {
    // A null class accepts whatever class the data names.
    std::unique_ptr<CObject> p(ar.ReadObject(nullptr));
    EXPECT_EQ(2u, ((CArcVersioned*)p.get())->m_nSchema);
    EXPECT_EQ(2, ((CArcVersioned*)p.get())->m_b);
  });
}

TEST(CArchiveTest, ObjectReferringBackToItsParentWhileLoading) {
  CArcParent parent;
  parent.m_pChild = new CArcChild;
  parent.m_pChild->m_pParent = &parent;
  // An object gets its index before its Serialize runs. The child can therefore store its parent
  // as index 2 while the parent is still being written, and loading resolves that index to the
  // half-read parent in the same way. Without this order the cycle would not end.
  Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &parent; });
  // Parent class 1, parent 2, child class 3, child 4, then the reference to object 2.
  EXPECT_EQ(Cat({ClassRecord("CArcParent", 1), ClassRecord("CArcChild", 1), {0x02, 0x00}}), bytes);
  LoadBytes(bytes, [](CArchive& ar) {
    CArcParent* p = nullptr;
    ar >> p;
    // Deleting the parent also deletes the child through its destructor.
    std::unique_ptr<CArcParent> owner(p);
    ASSERT_NE(nullptr, p);
    ASSERT_NE(nullptr, p->m_pChild);
    EXPECT_EQ(p, p->m_pChild->m_pParent);
  });
}

TEST(CArchiveTest, IndexesFromTheBigTagOn) {
  // 0x7FFE mapped objects take indexes 1..0x7FFE; the class gets 0x7FFF and needs the
  // big tag from then on, as do the objects after it.
  std::vector<CArcShape> mapped(0x7FFE);
  CArcShape x(1), y(2);
  Bytes bytes = StoreBytes([&](CArchive& ar) {
    // Mapping uses up an index and writes nothing, which brings the sequence near the limit
    // without a huge image.
    for (auto& m : mapped) ar.MapObject(&m);
    ar << &x << &y << &x << &mapped[0];
  });
  // The word 0x7FFF is the big tag, so it cannot be used as an index. Behind it comes a double
  // word, in which the top bit marks a class: 0x80007FFF is class 0x7FFF, while 0x8000 is object
  // x. The first mapped object keeps its short form, 01 00.
  Bytes expected = Cat({ClassRecord("CArcShape", 1), Le32(1),
                        {0xFF, 0x7F}, Le32(0x80007FFF), Le32(2),  // class 0x7FFF
                        {0xFF, 0x7F}, Le32(0x8000),               // x is 0x8000
                        {0x01, 0x00}});
  EXPECT_EQ(expected, bytes);
  LoadBytes(bytes, [&](CArchive& ar) {
    // The loading side has to map the same number of objects first, or every later index would be
    // off.
    for (auto& m : mapped) ar.MapObject(&m);
    std::unique_ptr<CObject> px(ar.ReadObject(RUNTIME_CLASS(CArcShape)));
    std::unique_ptr<CObject> py(ar.ReadObject(RUNTIME_CLASS(CArcShape)));
    // Returns the object px already owns, so the result must not be deleted again.
    EXPECT_EQ(px.get(), ar.ReadObject(RUNTIME_CLASS(CArcShape)));
    EXPECT_EQ(&mapped[0], ar.ReadObject(RUNTIME_CLASS(CArcShape)));
    EXPECT_EQ(2, ((CArcShape*)py.get())->m_n);
  });
}

TEST(CArchiveTest, DamagedInputRaisesArchiveExceptions) {
  // The delete covers the case where a damaged image loads after all; normally the exception
  // leaves before it.
  auto readObject = [](CArchive& ar) { delete ar.ReadObject(nullptr); };
  // Uses up index 1 for the class and index 2 for the object, which the cases on mixed-up indexes
  // below rely on.
  Bytes shape5 = Cat({ClassRecord("CArcShape", 1), Le32(5)});
  // Each entry holds an input, the way to read it and the expected cause. Running out of data
  // inside a tag or a value gives endOfFile, but a class name that is cut short counts as
  // badClass.
  struct Case {
    const char* what;
    Bytes bytes;
    std::function<void(CArchive&)> load;
    int cause;
  } cases[] = {
      {"nothing at all", {}, readObject, CArchiveException::endOfFile},
      {"half a tag", {0xFF}, readObject, CArchiveException::endOfFile},
      {"class name cut short", Cat({{0xFF, 0xFF, 1, 0, 9, 0}, Str("CArcSha")}), readObject,
       CArchiveException::badClass},
      {"unknown class", ClassRecord("CArcNone", 1), readObject, CArchiveException::badClass},
      {"name too long", Cat({{0xFF, 0xFF, 1, 0, 200, 0}, Bytes(200, 'A')}), readObject,
       CArchiveException::badClass},
      {"name with a NUL", Cat({{0xFF, 0xFF, 1, 0, 10, 0}, Str("CArcShape"), {0}}), readObject,
       CArchiveException::badClass},
      {"class not serialisable", ClassRecord("CArcPlain", 0xFFFF), readObject, CArchiveException::badClass},
      {"class without create function", ClassRecord("CArcAbstract", 1), readObject,
       CArchiveException::badClass},
      {"schema mismatch", Cat({ClassRecord("CArcShape", 2), Le32(5)}), readObject, CArchiveException::badSchema},
      {"unrelated class requested", Cat({ClassRecord("CArcOther", 1)}),
       [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CArcShape)); }, CArchiveException::badClass},
      {"back reference of an unrelated class", Cat({ClassRecord("CArcOther", 1), {2, 0}}),
       [](CArchive& ar) {
         // Held so that the first object, which loads correctly, is freed when the second read
         // throws.
         std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
         ar.ReadObject(RUNTIME_CLASS(CArcShape));
       },
       CArchiveException::badClass},
      {"object index not read yet", {5, 0}, readObject, CArchiveException::badIndex},
      {"class index not read yet", {0x01, 0x80}, readObject, CArchiveException::badIndex},
      {"class index 0", {0x00, 0x80}, readObject, CArchiveException::badIndex},
      {"big object index not read yet", Cat({{0xFF, 0x7F}, Le32(0x1000)}), readObject, CArchiveException::badIndex},
      {"class index naming an object", Cat({shape5, {0x02, 0x80}}),
       [](CArchive& ar) {
         // The second tag is 0x8002: it asks for a class, but index 2 is the object.
         std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
         ar.ReadObject(nullptr);
       },
       CArchiveException::badIndex},
      {"object index naming a class", Cat({shape5, {0x01, 0x00}}),
       [](CArchive& ar) {
         // The reverse mix-up: the tag 0x0001 asks for an object, but index 1 is the class.
         std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
         ar.ReadObject(nullptr);
       },
       CArchiveException::badIndex},
      {"object data cut short", Cat({ClassRecord("CArcShape", 1), {5, 0}}), readObject,
       CArchiveException::endOfFile},
      {"object reference where a class record must be", {0, 0}, [](CArchive& ar) { ar.ReadClass(); },
       CArchiveException::badIndex},
      {"string longer than the data", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c'},
       [](CArchive& ar) {
         // The prefix claims 0xFFFFFFFF characters and three are there.
         CString s;
         ar >> s;
       },
       CArchiveException::endOfFile},
      {"Unicode marker twice", {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0},
       [](CArchive& ar) {
         CString s;
         ar >> s;
       },
       CArchiveException::genericException},
  };
  // Each case gets a file and an archive of its own, so no index or error state carries over to
  // the next.
  for (auto& c : cases)
    EXPECT_EQ(c.cause, ArchiveCause([&] { LoadBytes(c.bytes, c.load); })) << c.what;
}

TEST(CArchiveTest, ObjectThatFailedToLoadCannotBeReferencedLater) {
  // The parent (index 2) fails while reading its child; it is freed, and a later
  // reference to it is refused instead of handing out a freed object.
  Bytes bytes = Cat({ClassRecord("CArcParent", 1), ClassRecord("CArcShape", 7), {0x02, 0x00}});
  LoadBytes(bytes, [](CArchive& ar) {
    EXPECT_EQ(CArchiveException::badSchema, ArchiveCause([&] { delete ar.ReadObject(nullptr); }));
    EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([&] { ar.ReadObject(nullptr); }));
  });
}

TEST(CArchiveTest, WrongDirectionRaisesReadOnlyOrWriteOnly) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    int i = 0;
    // The cause names what the archive can do: a storing archive reports writeOnly when read from,
    // and a loading one readOnly when written to.
    EXPECT_EQ(CArchiveException::writeOnly, ArchiveCause([&] { ar >> i; }));
    EXPECT_EQ(CArchiveException::writeOnly, ArchiveCause([&] { ar.ReadObject(nullptr); }));
    ar << 1;
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  EXPECT_EQ(CArchiveException::readOnly, ArchiveCause([&] { ar << 1; }));
  EXPECT_EQ(CArchiveException::readOnly, ArchiveCause([&] { ar.Write("x", 1); }));
}

// ---- Buffering and files --------------------------------------------------------------------

TEST(CArchiveTest, SmallBufferAndLargeBlocks) {
  Bytes block(1000);
  // The values change from byte to byte, so a block copied from the wrong offset shows up in the
  // comparison.
  for (size_t i = 0; i < block.size(); i++) block[i] = (BYTE)(i * 13);
  Bytes bytes = StoreBytes(
      [&](CArchive& ar) {
        for (int i = 0; i < 100; i++) ar << i;
        // Larger than the 128-byte buffer, and written while numbers may still be buffered. The
        // block has to land behind them.
        ar.Write(block.data(), 300);
        ar << (WORD)7;
        ar.Write(block.data(), 1000);
      },
      128);
  ASSERT_EQ(400u + 300 + 2 + 1000, bytes.size());
  LoadBytes(
      bytes,
      [&](CArchive& ar) {
        for (int i = 0; i < 100; i++) {
          int v;
          ar >> v;
          ASSERT_EQ(i, v);
        }
        Bytes got(300);
        EXPECT_EQ(300u, ar.Read(got.data(), 300));
        EXPECT_EQ(0, memcmp(got.data(), block.data(), 300));
        WORD w;
        ar >> w;
        EXPECT_EQ(7, w);
        // The last block is still to come, so the archive must not report its end yet.
        EXPECT_FALSE(ar.IsBufferEmpty());
        got.assign(2000, 0);
        EXPECT_EQ(1000u, ar.Read(got.data(), 2000));  // short at the end, no exception
        EXPECT_EQ(0, memcmp(got.data(), block.data(), 1000));
        EXPECT_TRUE(ar.IsBufferEmpty());
        EXPECT_EQ(0u, ar.Read(got.data(), 1));
      },
      128);
}

TEST(CArchiveTest, FlushCloseAndAbort) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << 1 << 2 << 3;
    EXPECT_EQ(0u, file.GetLength());  // still in the buffer
    ar.Flush();
    EXPECT_EQ(12u, file.GetLength());
    ar << 4;
  }  // the destructor flushes
  EXPECT_EQ(16u, file.GetLength());
  {
    // With this flag the destructor drops what was not flushed, so the length stays at 16.
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    ar << 5;
  }
  EXPECT_EQ(16u, file.GetLength());
  {
    CArchive ar(&file, CArchive::store);
    ar << 5;
    // Abort throws away the buffered number and detaches the archive from the file.
    ar.Abort();
    EXPECT_EQ(nullptr, ar.GetFile());
  }
  EXPECT_EQ(16u, file.GetLength());

  // Loading reads ahead; Flush and Close give the unread bytes back to the file.
  file.SeekToBegin();
  {
    CArchive ar(&file, CArchive::load);
    int v;
    ar >> v;
    EXPECT_EQ(1, v);
    // The program has taken 4 bytes, but the archive has read all 16 into its buffer. Flush
    // therefore moves the file back to 4, and after a second number Close leaves it at 8. Code
    // that goes on reading the file directly depends on this.
    EXPECT_EQ(16u, file.GetPosition());
    ar.Flush();
    EXPECT_EQ(4u, file.GetPosition());
    ar >> v;
    EXPECT_EQ(2, v);
    ar.Close();
    EXPECT_EQ(8u, file.GetPosition());
    EXPECT_EQ(nullptr, ar.GetFile());
    // Using the archive after Close raises an exception, as it no longer has a file.
    EXPECT_EQ(CArchiveException::genericException, ArchiveCause([&] { ar >> v; }));
  }
}

TEST(CArchiveTest, TextLines) {
  Bytes bytes = StoreBytes([](CArchive& ar) {
    // Neither a length nor a line end is added to the text, and a null pointer writes nothing.
    ar.WriteString("one\r\ntwo\n\nthree\rfour");
    ar.WriteString(nullptr);
  });
  EXPECT_EQ(Str("one\r\ntwo\n\nthree\rfour"), bytes);
  LoadBytes(bytes, [](CArchive& ar) {
    std::vector<std::string> lines;
    CString line;
    while (ar.ReadString(line)) lines.push_back(line.GetString());
    // CR LF, a lone LF and a lone CR each end one line, and the end mark is dropped. The last line
    // counts although no mark follows it.
    EXPECT_EQ((std::vector<std::string>{"one", "two", "", "three", "four"}), lines);
    EXPECT_TRUE(line.IsEmpty());
  });
  LoadBytes(Str("abcdef\nxy"), [](CArchive& ar) {
    // Four characters and the terminator. A longer line comes in pieces, "abcd" and then "ef", and
    // the line feed after "ef" is consumed without being returned.
    char buf[5];
    EXPECT_STREQ("abcd", ar.ReadString(buf, 4));
    EXPECT_STREQ("ef", ar.ReadString(buf, 4));
    EXPECT_STREQ("xy", ar.ReadString(buf, 4));
    EXPECT_EQ(nullptr, ar.ReadString(buf, 4));
  });
}

}  // namespace

}  // namespace archive_test
