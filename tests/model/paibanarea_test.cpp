// Typesetting area base: content queries and edits, placeholders, copy and equality, the
// persistent body with its object lists and construction links, and the checks of bodies
// read from files.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/hyperlink.h"
#include "model/paibanarea.h"
#include "model/typetable.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "tests/support/model/link_hooks_double.h"

namespace paibanarea_test {

namespace {

// ---------------------------------------------------------------------------------------
// Test classes. The loader creates objects through the type-id table, so each test class is
// registered under a row whose class is not part of the program (yet); it reports that
// row's id.

LONG ClaimRow(CObject* (*pfnCreate)(), CRuntimeClass* pBase, CRuntimeClass** ppRecord) {
  // Rows other tests of this program register for themselves are left alone.
  const LONG reserved[] = {5600, 2685, 3612, 3611};
  for (int i = OBJECT_TYPE_COUNT - 1; i >= 0; --i) {
    const ObjectTypeEntry& e = g_ObjectTypeTable[i];
    bool bReserved = false;
    for (LONG r : reserved) bReserved = bReserved || r == e.m_nTypeId;
    if (bReserved || CRuntimeClass::FromName(e.m_lpszClassName) != nullptr) continue;
    auto* p = new CRuntimeClass{e.m_lpszClassName, 0, 0xFFFF, pfnCreate, pBase, nullptr};
    AFX_CLASSINIT init(p);
    *ppRecord = p;
    return e.m_nTypeId;
  }
  ADD_FAILURE() << "no free row in the type-id table";
  return -1;
}

int g_nObjectsAlive = 0;

// An embedded object with one stored value (property chunk 7001) and a layout mode.
class CTestObject : public CDrawObject {
 public:
  CTestObject() : CDrawObject(500, 400) { ++g_nObjectsAlive; }
  ~CTestObject() override { --g_nObjectsAlive; }
  static CRuntimeClass* s_pRecord;
  static LONG TypeId() {
    static LONG id = ClaimRow(&Create, RUNTIME_CLASS(CDrawObject), &s_pRecord);
    return id;
  }
  static CObject* Create() { return new CTestObject; }
  int GetObjectType() const override { return TypeId(); }
  CRuntimeClass* GetRuntimeClass() const override {
    TypeId();
    return s_pRecord;
  }
  BYTE GetLayoutMode() const override { return m_nMode; }
  void SetLayoutMode(BYTE n) override { m_nMode = n; }
  BOOL IsEqual(const CDrawObject* p) const override {
    auto* o = dynamic_cast<const CTestObject*>(p);
    return o != nullptr && o->m_nValue == m_nValue;
  }
  void SaveProperties(CFile* f) const override {
    CChunkWriter w;
    w.BeginChunk(f, 7001, 4);
    CChunkWriter::WriteI32(f, m_nValue);
    w.EndChunk();
  }
  int LoadProperty(CFile* f, WORD nTag, DWORD) override {
    if (nTag != 7001) return 0;
    m_nValue = CChunkReader::ReadI32(f);
    return 1;
  }
  void LayoutChildren() override { ++m_nLayouts; }

  LONG m_nValue = 0;
  BYTE m_nMode = LAYOUT_INLINE;
  int m_nLayouts = 0;
};

// A one-line area whose line tops step by 1000 per line (so that rebasing anchors shows).
CRuntimeClass* CTestObject::s_pRecord = nullptr;

class CTestArea : public CPaibanArea {
 public:
  CTestArea() : CPaibanArea(nullptr) {}
  explicit CTestArea(CDrawObject* pParent) : CPaibanArea(pParent) {}
  static CRuntimeClass* s_pRecord;
  static LONG TypeId() {
    static LONG id = ClaimRow(&Create, RUNTIME_CLASS(CPaibanArea), &s_pRecord);
    return id;
  }
  static CObject* Create() { return new CTestArea; }
  int GetObjectType() const override { return TypeId(); }
  CRuntimeClass* GetRuntimeClass() const override {
    TypeId();
    return s_pRecord;
  }
  CRect& GetLineRect(int nLine, CRect& rc) const override {
    GetRect(rc);
    rc.top += GetLineTop(nLine);
    rc.bottom = rc.top + 423;
    return rc;
  }
  int GetLineAscent(int) const override { return 300; }
  int GetLineCount() const override { return 1; }
  int GetLineStart(int) const override { return 0; }
  int GetLineEnd(int) const override { return GetTextLength(); }
  int GetLineTop(int nLine) const override { return nLine * 1000; }
  int GetLineHeight(int) const override { return 423; }
  void SetLineEnd(int, int) override {}
  void SetLineTop(int, int) override {}
  void SetLineHeight(int, int) override {}
  void SetLineAscent(int, int) override {}
  BOOL GetLineTextRange(int, int& s, int& e) const override {
    s = 0;
    e = GetTextLength() - 1;
    return FALSE;
  }
  int GetLineSpacing(int, int* a, int* b, int* c) const override {
    if (a) *a = 0;
    if (b) *b = 0;
    if (c) *c = 0;
    return 0;
  }
};

CRuntimeClass* CTestArea::s_pRecord = nullptr;

// The document engine as far as areas need it: a font table and a zoom.
class CTestEngine : public CTestArea {
 public:
  CTestEngine() {
    for (WORD size : {240, 210, 320}) {
      CFontDescr f;
      f.m_nSize = size;
      m_fonts.push_back(f);
    }
    InitAfterInsert(nullptr);
  }
  BOOL IsDocumentEngine() const override { return TRUE; }
  const CFontDescr* GetFontDescr(int n) const override {
    return n >= 0 && n < (int)m_fonts.size() ? &m_fonts[(size_t)n] : nullptr;
  }
  int FindOrAddFont(const CFontDescr& font, BOOL bAdd) override {
    for (size_t i = 0; i < m_fonts.size(); ++i)
      if (m_fonts[i].IsEqual(font)) return (int)i;
    if (!bAdd) return -1;
    m_fonts.push_back(font);
    return (int)m_fonts.size() - 1;
  }
  double GetZoom() const override { return m_dZoom; }
  void SetZoom(double d) override { m_dZoom = d; }

  std::vector<CFontDescr> m_fonts;
  double m_dZoom = 1.0;
};

// Geometry-like objects with construction parents, dependents and (figures) hot joins.
class CTestLinked : public CTestObject, public linktest::CLinkedState {
 public:
  static CRuntimeClass* s_pLinkedRecord;
  static LONG LinkedTypeId() {
    static LONG id = ClaimRow(&CreateLinked, RUNTIME_CLASS(CDrawObject), &s_pLinkedRecord);
    return id;
  }
  static CObject* CreateLinked() { return new CTestLinked; }
  int GetObjectType() const override { return LinkedTypeId(); }
  CRuntimeClass* GetRuntimeClass() const override {
    LinkedTypeId();
    return s_pLinkedRecord;
  }
  BOOL HasDependents() const override { return !m_dependents.empty(); }
};

CRuntimeClass* CTestLinked::s_pLinkedRecord = nullptr;

using TestJoin = linktest::tagTestJoin;

class CTestFigure : public CTestLinked, public linktest::CFigureState {
 public:
  static CRuntimeClass* s_pFigureRecord;
  static LONG FigureTypeId() {
    static LONG id = ClaimRow(&CreateFigure, RUNTIME_CLASS(CDrawObject), &s_pFigureRecord);
    return id;
  }
  static CObject* CreateFigure() { return new CTestFigure; }
  int GetObjectType() const override { return FigureTypeId(); }
  CRuntimeClass* GetRuntimeClass() const override {
    FigureTypeId();
    return s_pFigureRecord;
  }
  BYTE GetLayoutMode() const override { return LAYOUT_IN_FRONT; }
  int MemberIndex(const CDrawObject* p, int nStored) const {
    for (size_t i = 0; i < m_dependents.size(); ++i)
      if (m_dependents[i] == p) return (int)i;
    return nStored;
  }
  void SaveProperties(CFile* f) const override {
    CChunkWriter w;
    w.BeginChunk(f, 7002, 0);
    CChunkWriter::WriteU32(f, (DWORD)m_joins.size());
    for (const TestJoin& j : m_joins) {
      CChunkWriter::WriteI16(f, (SHORT)MemberIndex(j.pA, j.a));
      CChunkWriter::WriteI16(f, (SHORT)MemberIndex(j.pB, j.b));
    }
    w.EndChunk();
  }
  int LoadProperty(CFile* f, WORD nTag, DWORD) override {
    if (nTag != 7002) return 0;
    DWORD n = CChunkReader::ReadU32(f);
    m_joins.clear();
    for (DWORD i = 0; i < n; ++i) {
      TestJoin j;
      j.a = CChunkReader::ReadI16(f);
      j.b = CChunkReader::ReadI16(f);
      m_joins.push_back(j);
    }
    return 1;
  }
};

CRuntimeClass* CTestFigure::s_pFigureRecord = nullptr;

CTestLinked* Linked(const CDrawObject* p) { return dynamic_cast<CTestLinked*>(const_cast<CDrawObject*>(p)); }
CTestFigure* Figure(const CDrawObject* p) { return dynamic_cast<CTestFigure*>(const_cast<CDrawObject*>(p)); }

// ---------------------------------------------------------------------------------------
// Helpers.

std::vector<BYTE> Bytes(CMemFile& f) {
  std::vector<BYTE> v((size_t)f.GetLength());
  f.SeekToBegin();
  if (!v.empty()) f.Read(v.data(), (UINT)v.size());
  return v;
}

std::vector<BYTE> SaveArea(const CPaibanArea& a) {
  CMemFile f;
  a.Save(&f);
  return Bytes(f);
}

void LoadArea(CPaibanArea& a, std::vector<BYTE> bytes) {
  CMemFile f(bytes.data(), (UINT)bytes.size());
  a.Load(&f);
}

// Cause of the file error fn raises; -1 when it raises none.
int FileErrorCause(const std::function<void()>& fn) {
  try {
    fn();
  } catch (CFileException* e) {
    int nCause = e->m_cause;
    e->Delete();
    return nCause;
  }
  return -1;
}

// Sets an area's text and words directly ("\x01" .. marks are not used: words are given).
void SetContent(CPaibanArea& a, const std::string& text, const std::vector<WORD>& words) {
  ASSERT_EQ(text.size(), words.size());
  a.m_strText = CString(text);
  a.m_arrAttr.RemoveAll();
  for (WORD w : words) a.m_arrAttr.Add(w);
}

std::vector<WORD> Words(const CPaibanArea& a) {
  std::vector<WORD> v;
  for (int i = 0; i < a.m_arrAttr.GetSize(); ++i) v.push_back(a.m_arrAttr[i]);
  return v;
}

CTestObject* AddObject(CPaibanArea& a, LONG nValue) {
  auto* p = new CTestObject;
  p->m_nValue = nValue;
  p->m_pParent = &a;
  a.m_arrObjects.Add(p);
  return p;
}

CDrawObject* ObjectAt(const CPaibanArea& a, int i) { return static_cast<CDrawObject*>(a.m_arrObjects[i]); }

// Tags of a saved area body after the drawing-object body, and the tags inside its chunk 1030.
struct BodyTags {
  std::vector<WORD> top;
  std::vector<WORD> objectList;
};

BodyTags ReadBodyTags(std::vector<BYTE> bytes) {
  BodyTags tags;
  CMemFile f(bytes.data(), (UINT)bytes.size());
  CTestObject skip;  // reads the drawing-object body
  skip.CDrawObject::Load(&f);
  CChunkReader r;
  r.Reset();
  WORD nTag;
  DWORD nLength;
  while (r.NextChunk(&f, nTag, nLength)) {
    tags.top.push_back(nTag);
    if (nTag == AREA_CHUNK_OBJECTS) {
      CChunkReader inner;
      inner.Reset();
      WORD t;
      DWORD n;
      while (inner.NextChunk(&f, t, n)) tags.objectList.push_back(t);
    }
  }
  return tags;
}

class PaibanAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    linktest::InstallLinkHooks();
    g_nObjectsAlive = 0;
  }
};

// ---------------------------------------------------------------------------------------
// Persistence of the body.

TEST_F(PaibanAreaTest, EmptyAreaBytes) {
  CTestArea area;
  area.InitAfterInsert(nullptr);
  const std::vector<BYTE> expected = {
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // anchor, x, y, width, height
      0xD0, 0x07, 2, 0, 0, 0, 0, 0,                                // chunk 2000: no properties
      0xCF, 0x07, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // chunk 1999
      0, 0,                                                        // end of the object body
      0xF4, 0x03, 2, 0, 0, 0, '\r', 0,                             // chunk 1012: "\r" and NUL
      0xF5, 0x03, 2, 0, 0, 0, 0, 0,                                // chunk 1013: one word 0
      0, 0};                                                       // end tag, no chunk 1030
  EXPECT_EQ(SaveArea(area), expected);

  CTestArea loaded;
  LoadArea(loaded, expected);
  EXPECT_STREQ(loaded.m_strText.GetString(), "\r");
  EXPECT_EQ(Words(loaded), std::vector<WORD>{0});
  EXPECT_EQ(loaded.m_arrObjects.GetSize(), 0);
  EXPECT_EQ(g_bUnknownContent, 0);
}

TEST_F(PaibanAreaTest, RoundTripWithTextObjectsAndNestedArea) {
  CTestEngine engine;
  CTestArea area(&engine);
  // "a", a GBK character outside GB2312 (0x81 0x40), a placeholder, a nested area, "\r".
  SetContent(area, std::string("a\x81\x40  \r"), {1, 2, ATTR_TRAIL_BYTE, 0x8000, 0x8001, 1});
  AddObject(area, 77);
  auto* pInner = new CTestArea(&area);
  pInner->InitAfterInsert(nullptr);
  SetContent(*pInner, " x\r", {0x8000, 2, 2});
  AddObject(*pInner, 5);
  area.m_arrObjects.Add(pInner);

  const std::vector<BYTE> bytes = SaveArea(area);
  const BodyTags tags = ReadBodyTags(bytes);
  EXPECT_EQ(tags.top, (std::vector<WORD>{1012, 1013, 1030}));
  EXPECT_EQ(tags.objectList, (std::vector<WORD>{1036, 1036}));  // no dependents: no 1037

  CTestArea loaded(&engine);
  LoadArea(loaded, bytes);
  EXPECT_TRUE(loaded.IsEqual(&area));
  EXPECT_EQ(Words(loaded), Words(area));
  ASSERT_EQ(loaded.m_arrObjects.GetSize(), 2);
  EXPECT_EQ(ObjectAt(loaded, 0)->m_pParent, &loaded);
  auto* pLoadedInner = dynamic_cast<CTestArea*>(ObjectAt(loaded, 1));
  ASSERT_NE(pLoadedInner, nullptr);
  EXPECT_STREQ(pLoadedInner->m_strText.GetString(), " x\r");
  ASSERT_EQ(pLoadedInner->m_arrObjects.GetSize(), 1);
  EXPECT_EQ(static_cast<CTestObject*>(ObjectAt(*pLoadedInner, 0))->m_nValue, 5);
  EXPECT_EQ(ObjectAt(*pLoadedInner, 0)->m_pParent, pLoadedInner);
  EXPECT_EQ(g_bUnknownContent, 0);
  // A saved copy of the loaded area is byte for byte the same.
  EXPECT_EQ(SaveArea(loaded), bytes);
}

TEST_F(PaibanAreaTest, UnknownChunksAreSkippedAndFlagged) {
  CTestArea area;
  area.InitAfterInsert(nullptr);
  std::vector<BYTE> bytes = SaveArea(area);
  // A chunk 4242 of three bytes before the end tag.
  bytes.insert(bytes.end() - 2, {0x92, 0x10, 3, 0, 0, 0, 1, 2, 3});
  CTestArea loaded;
  LoadArea(loaded, bytes);
  EXPECT_STREQ(loaded.m_strText.GetString(), "\r");
  EXPECT_EQ(g_bUnknownContent, 1);
}

// Builds an area body by hand: the drawing-object body, then the given chunks.
struct RawChunk {
  WORD tag;
  std::vector<BYTE> payload;
};

std::vector<BYTE> RawBody(const std::vector<RawChunk>& chunks) {
  CMemFile f;
  CTestObject body;
  body.m_nWidth = 0;
  body.m_nHeight = 0;
  body.CDrawObject::Save(&f);  // CTestObject's properties are not written by the root save
  for (const RawChunk& c : chunks) {
    CChunkWriter w;
    w.BeginChunk(&f, c.tag, 0);
    if (!c.payload.empty()) CChunkWriter::WriteBytes(&f, c.payload.data(), (UINT)c.payload.size());
    w.EndChunk();
  }
  CChunkWriter::WriteEndTag(&f);
  return Bytes(f);
}

std::vector<BYTE> TextPayload(const std::string& text) {
  std::vector<BYTE> v(text.begin(), text.end());
  v.push_back(0);
  return v;
}

std::vector<BYTE> WordsPayload(const std::vector<WORD>& words) {
  std::vector<BYTE> v;
  for (WORD w : words) {
    v.push_back((BYTE)(w & 0xFF));
    v.push_back((BYTE)(w >> 8));
  }
  return v;
}

void PutU32(std::vector<BYTE>& v, DWORD n) {
  for (int i = 0; i < 4; ++i) v.push_back((BYTE)(n >> (8 * i)));
}

// An object-list payload holding nObjects CTestObject bodies and, when given, a raw chunk 1037.
std::vector<BYTE> ObjectListPayload(int nObjects, const std::vector<BYTE>& links, LONG nTypeId) {
  CMemFile f;
  for (int i = 0; i < nObjects; ++i) {
    CChunkWriter w;
    w.BeginChunk(&f, AREA_CHUNK_OBJECT, 0);
    CChunkWriter::WriteU32(&f, (DWORD)nTypeId);
    CTestObject o;
    o.Save(&f);
    w.EndChunk();
  }
  if (!links.empty()) {
    CChunkWriter w;
    w.BeginChunk(&f, AREA_CHUNK_LINKS, 0);
    CChunkWriter::WriteBytes(&f, links.data(), (UINT)links.size());
    w.EndChunk();
  }
  CChunkWriter::WriteEndTag(&f);
  return Bytes(f);
}

TEST_F(PaibanAreaTest, DamagedBodiesAreRefused) {
  const LONG nObject = CTestObject::TypeId();
  std::vector<BYTE> linkOutside;  // one entry: object 5 (of 2) with no dependents
  PutU32(linkOutside, 1);
  PutU32(linkOutside, 5);
  linkOutside.push_back(0);
  linkOutside.push_back(0);
  struct Case {
    const char* name;
    std::vector<RawChunk> chunks;
    bool damaged;
  } cases[] = {
      {"sound body", {{1012, TextPayload("a \r")}, {1013, WordsPayload({1, 0x8000, 2})}, {1030, ObjectListPayload(1, {}, nObject)}}, false},
      {"fewer words than bytes", {{1012, TextPayload("ab\r")}, {1013, WordsPayload({0, 0})}}, true},
      {"more words than bytes", {{1012, TextPayload("\r")}, {1013, WordsPayload({0, 0})}}, true},
      {"no text chunk", {{1013, WordsPayload({0})}}, true},
      {"text without final \\r", {{1012, TextPayload("ab")}, {1013, WordsPayload({0, 0})}}, true},
      {"NUL inside the text", {{1012, {'a', 0, '\r', 0}}, {1013, WordsPayload({0, 0, 0})}}, true},
      {"text without its NUL", {{1012, {'\r'}}, {1013, WordsPayload({0})}}, true},
      {"odd word chunk", {{1012, TextPayload("\r")}, {1013, {0, 0, 0}}}, true},
      {"placeholder beyond the list", {{1012, TextPayload("  \r")}, {1013, WordsPayload({0x8000, 0x8001, 0})}, {1030, ObjectListPayload(1, {}, nObject)}}, true},
      {"placeholder without a list", {{1012, TextPayload(" \r")}, {1013, WordsPayload({0x8000, 0})}}, true},
      {"one object named twice", {{1012, TextPayload("  \r")}, {1013, WordsPayload({0x8000, 0x8000, 0})}, {1030, ObjectListPayload(1, {}, nObject)}}, true},
      {"font outside the table", {{1012, TextPayload("ab\r")}, {1013, WordsPayload({0, 3, 0})}}, true},
      {"trail mark first", {{1012, TextPayload("\xB0\xA1\r")}, {1013, WordsPayload({ATTR_TRAIL_BYTE, 0, 0})}}, true},
      {"trail mark after a placeholder", {{1012, TextPayload(" \xA1\r")}, {1013, WordsPayload({0x8000, ATTR_TRAIL_BYTE, 0})}, {1030, ObjectListPayload(1, {}, nObject)}}, true},
      {"final \\r marked as trail", {{1012, TextPayload("a\r")}, {1013, WordsPayload({0, ATTR_TRAIL_BYTE})}}, true},
      {"link of an object outside the list", {{1012, TextPayload("\r")}, {1013, WordsPayload({0})}, {1030, ObjectListPayload(2, linkOutside, nObject)}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTestEngine engine;  // three fonts
    CTestArea area(&engine);
    const int nCause = FileErrorCause([&] { LoadArea(area, RawBody(c.chunks)); });
    EXPECT_EQ(nCause, c.damaged ? FILE_ERROR_DAMAGED : -1);
  }
  EXPECT_EQ(g_nObjectsAlive, 0);
}

// A type id that names no class is content of a newer program only in a file a newer program
// wrote; in a file of this version or an older one it is damage (it once asked for a newer
// program whatever the file's version).
TEST_F(PaibanAreaTest, UnknownTypeIdIsNewerContentOnlyInANewerFile) {
  // An id without a row, and a row whose class is not part of the program.
  LONG nUnlinked = -1;
  for (int i = 0; i < OBJECT_TYPE_COUNT && nUnlinked < 0; ++i)
    if (LookupObjectClass(g_ObjectTypeTable[i].m_nTypeId) == nullptr) nUnlinked = g_ObjectTypeTable[i].m_nTypeId;
  ASSERT_GE(nUnlinked, 0);
  const std::pair<LONG, int> versions[] = {{PROGRAM_VERSION + 1, FILE_ERROR_NEWER_VERSION},
                                           {(LONG)0x90000000, FILE_ERROR_NEWER_VERSION},
                                           {PROGRAM_VERSION, FILE_ERROR_DAMAGED},
                                           {5032501, FILE_ERROR_DAMAGED},
                                           {0, FILE_ERROR_DAMAGED}};
  for (const auto& [nVersion, nCause] : versions) {
    g_nFileVersion = nVersion;
    for (LONG id : {(LONG)123456, nUnlinked}) {
      SCOPED_TRACE(std::to_string(nVersion) + " " + std::to_string(id));
      CTestArea area;
      const std::vector<BYTE> bytes =
          RawBody({{1012, TextPayload("\r")}, {1013, WordsPayload({0})}, {1030, ObjectListPayload(1, {}, id)}});
      EXPECT_EQ(FileErrorCause([&] { LoadArea(area, bytes); }), nCause);
    }
  }
}

TEST_F(PaibanAreaTest, DeepNestingIsRefusedAsDamage) {
  // Areas nested far deeper than any document nests them.
  CTestArea outer;
  outer.InitAfterInsert(nullptr);
  CTestArea* pArea = &outer;
  for (int i = 0; i < 300; ++i) {
    auto* pInner = new CTestArea(pArea);
    pInner->InitAfterInsert(nullptr);
    SetContent(*pArea, " \r", {0x8000, 0});
    pArea->m_arrObjects.Add(pInner);
    pArea = pInner;
  }
  const std::vector<BYTE> bytes = SaveArea(outer);
  CTestArea loaded;
  EXPECT_EQ(FileErrorCause([&] { LoadArea(loaded, bytes); }), FILE_ERROR_DAMAGED);
}

// ---------------------------------------------------------------------------------------
// Object lists: construction links and figures.

TEST_F(PaibanAreaTest, ConstructionLinksAndFigureJoinsSurviveSaving) {
  CTestArea area;
  area.InitAfterInsert(nullptr);
  // List: figure F (members A, B), A (dependents B, C and D, which is not in the list), B, C.
  auto* F = new CTestFigure;
  auto* A = new CTestLinked;
  auto* B = new CTestLinked;
  auto* C = new CTestLinked;
  CTestLinked D;
  for (CDrawObject* p : std::initializer_list<CDrawObject*>{F, A, B, C}) {
    p->m_pParent = &area;
    area.m_arrObjects.Add(p);
  }
  F->m_dependents = {A, B};
  A->m_dependents = {B, C, &D};
  F->m_joins = {{0, 0, A, B}, {0, 0, B, A}};
  std::vector<BYTE> bytes = SaveArea(area);
  EXPECT_EQ(ReadBodyTags(bytes).objectList, (std::vector<WORD>{1036, 1036, 1036, 1036, 1037}));
  // Joins naming members the figure does not have, as a damaged or hand-made file holds them.
  F->m_joins = {{0, 0, A, B}, {1, 7, nullptr, nullptr}, {-1, 0, nullptr, nullptr}, {1, 0, B, A}};
  bytes = SaveArea(area);
  F->m_joins.clear();  // F's members are freed with the area

  CTestArea loaded;
  LoadArea(loaded, bytes);
  ASSERT_EQ(loaded.m_arrObjects.GetSize(), 4);
  auto* f = Figure(ObjectAt(loaded, 0));
  auto* a = Linked(ObjectAt(loaded, 1));
  auto* b = Linked(ObjectAt(loaded, 2));
  auto* c = Linked(ObjectAt(loaded, 3));
  ASSERT_TRUE(f && a && b && c);
  EXPECT_EQ(f->m_dependents, (std::vector<CDrawObject*>{a, b}));
  // D was outside the list: the link to it is left out.
  EXPECT_EQ(a->m_dependents, (std::vector<CDrawObject*>{b, c}));
  EXPECT_EQ(a->m_parents, (std::vector<CDrawObject*>{f}));
  // The figure stays the last parent of its member, though A's link was read after it.
  EXPECT_EQ(b->m_parents, (std::vector<CDrawObject*>{a, f}));
  EXPECT_EQ(c->m_parents, (std::vector<CDrawObject*>{a}));
  ASSERT_EQ(f->m_joins.size(), 2u);
  EXPECT_EQ(f->m_joins[0].pA, a);
  EXPECT_EQ(f->m_joins[0].pB, b);
  EXPECT_EQ(f->m_joins[1].pA, b);
  EXPECT_EQ(f->m_joins[1].pB, a);
}

TEST_F(PaibanAreaTest, TransientFigureIsLeftOutOfDocuments) {
  CTestArea area;
  area.InitAfterInsert(nullptr);
  auto* A = new CTestLinked;
  auto* T = new CTestFigure;
  T->m_bTransient = true;
  auto* B = new CTestLinked;
  for (CDrawObject* p : std::initializer_list<CDrawObject*>{A, T, B}) area.m_arrObjects.Add(p);
  A->m_dependents = {T, B};
  T->m_dependents = {A, B};
  CTestArea loaded;
  LoadArea(loaded, SaveArea(area));
  ASSERT_EQ(loaded.m_arrObjects.GetSize(), 2);
  auto* a = Linked(ObjectAt(loaded, 0));
  auto* b = Linked(ObjectAt(loaded, 1));
  EXPECT_EQ(Figure(a), nullptr);
  EXPECT_EQ(a->m_dependents, (std::vector<CDrawObject*>{b}));
  EXPECT_EQ(b->m_parents, (std::vector<CDrawObject*>{a}));
}

TEST_F(PaibanAreaTest, SaveObjectChunkRebasesAnchorsAndWritesFiguresWithMembers) {
  CTestArea area;
  area.InitAfterInsert(nullptr);
  CTestObject* pObject = AddObject(area, 9);
  pObject->m_nAnchorLine = 2;
  pObject->m_y = 50;
  {
    CMemFile f;
    area.SaveObjectChunk(&f, pObject);
    EXPECT_EQ(pObject->m_nAnchorLine, 2);  // restored after writing
    EXPECT_EQ(pObject->m_y, 50);
    f.SeekToBegin();
    CChunkReader r;
    r.Reset();
    WORD nTag;
    DWORD nLength;
    ASSERT_TRUE(r.NextChunk(&f, nTag, nLength));
    EXPECT_EQ(nTag, AREA_CHUNK_OBJECT);
    EXPECT_EQ((LONG)CChunkReader::ReadU32(&f), CTestObject::TypeId());
    CTestObject copy;
    copy.Load(&f);
    EXPECT_EQ(copy.m_nAnchorLine, 0);
    EXPECT_EQ(copy.m_y, 50 + 2000);  // line 2's top lies 2000 below line 0's
    EXPECT_EQ(copy.m_nValue, 9);
    EXPECT_FALSE(r.NextChunk(&f, nTag, nLength));  // a list of one entry
  }
  {
    auto* F = new CTestFigure;
    auto* A = new CTestLinked;
    auto* B = new CTestLinked;
    for (CDrawObject* p : std::initializer_list<CDrawObject*>{A, B, F}) area.m_arrObjects.Add(p);
    F->m_dependents = {B, A};
    A->m_parents = {F};
    B->m_parents = {F};
    CMemFile f;
    area.SaveObjectChunk(&f, F);
    f.SeekToBegin();
    CChunkReader r;
    r.Reset();
    WORD nTag;
    DWORD nLength;
    ASSERT_TRUE(r.NextChunk(&f, nTag, nLength));
    EXPECT_EQ(nTag, AREA_CHUNK_FRONT_OBJECTS);
    CObArray list;
    CTestArea reader;
    reader.LoadObjectList(&f, list);
    ASSERT_EQ(list.GetSize(), 3);
    // Members first in member order, the figure last, linked again.
    auto* f0 = Figure(static_cast<CDrawObject*>(list[2]));
    ASSERT_NE(f0, nullptr);
    EXPECT_EQ(f0->m_dependents, (std::vector<CDrawObject*>{static_cast<CDrawObject*>(list[0]),
                                                           static_cast<CDrawObject*>(list[1])}));
    EXPECT_FALSE(r.NextChunk(&f, nTag, nLength));
    for (int i = 0; i < list.GetSize(); ++i) delete list[i];
  }
}

// ---------------------------------------------------------------------------------------
// Content queries and edits.

TEST_F(PaibanAreaTest, RemovingTheSecondOfThreeObjectsRenumbersPlaceholders) {
  CTestArea area;
  SetContent(area, "a   \r", {0, 0x8000, 0x8001, 0x8002, 0});
  CTestObject* p0 = AddObject(area, 0);
  CTestObject* p1 = AddObject(area, 1);
  CTestObject* p2 = AddObject(area, 2);
  ASSERT_TRUE(area.RemoveObject(p1));
  EXPECT_EQ(Words(area), (std::vector<WORD>{0, 0x8000, 0x8001, 0x8001, 0}));  // byte 2 is the caller's to delete
  ASSERT_EQ(area.m_arrObjects.GetSize(), 2);
  EXPECT_EQ(area.GetObjectAt(1), p0);
  EXPECT_EQ(area.GetObjectAt(3), p2);
  EXPECT_EQ(area.FindObjectPosition(p2), 2);  // the first word naming index 1 now
  EXPECT_EQ(area.FindObjectIndex(p1, nullptr), -1);
  EXPECT_EQ(g_nObjectsAlive, 3);  // taken out, not deleted
  delete p1;
  // Floating objects and strangers are not removed.
  p2->m_nMode = LAYOUT_IN_FRONT;
  EXPECT_FALSE(area.RemoveObject(p2));
  CTestObject stranger;
  EXPECT_FALSE(area.RemoveObject(&stranger));
  EXPECT_EQ(area.m_arrObjects.GetSize(), 2);
}

TEST_F(PaibanAreaTest, ObjectQueries) {
  CTestArea area;
  SetContent(area, "a \xB0\xA1 \r", {0, 0x8000, 0, ATTR_TRAIL_BYTE, 0x8001, 0});
  CTestObject* p0 = AddObject(area, 0);
  CTestObject* p1 = AddObject(area, 1);
  EXPECT_EQ(area.GetObjectAt(1), p0);
  EXPECT_EQ(area.GetObjectAt(4), p1);
  for (int pos : {-1, 0, 2, 3, 5, 6, 100}) EXPECT_EQ(area.GetObjectAt(pos), nullptr) << pos;
  EXPECT_EQ(area.GetObjectOfClassAt(1, RUNTIME_CLASS(CDrawObject)), p0);
  EXPECT_EQ(area.GetObjectOfClassAt(1, RUNTIME_CLASS(CPaibanArea)), nullptr);
  EXPECT_EQ(area.FindObjectPosition(p1), 4);
  CTestObject stranger;
  EXPECT_EQ(area.FindObjectPosition(&stranger), -1);
  EXPECT_EQ(area.FindObjectIndex(p1, nullptr), 1);
  EXPECT_EQ(area.FindObjectIndex(p1, area.GetObjectList()), 1);
  CObArray other;
  EXPECT_EQ(area.FindObjectIndex(p1, &other), -1);
  EXPECT_TRUE(area.IsTrailByte(3));
  EXPECT_FALSE(area.IsTrailByte(2));
  EXPECT_FALSE(area.IsTrailByte(6));
  EXPECT_FALSE(area.IsTrailByte(-1));
  EXPECT_TRUE(area.IsLeadByteAt(2));
  EXPECT_FALSE(area.IsLeadByteAt(3));
}

TEST_F(PaibanAreaTest, FontIndexAtPosition) {
  CTestEngine engine;  // three fonts
  CTestArea area(&engine);
  struct Case {
    const char* name;
    std::string text;
    std::vector<WORD> words;
    int pos;
    int font;
  } cases[] = {
      {"plain byte", "abc\r", {0, 1, 2, 0}, 1, 1},
      {"final \\r takes the byte before", "abc\r", {0, 1, 2, 0}, 3, 2},
      {"position at the text length", "abc\r", {0, 1, 2, 0}, 4, 0},
      {"negative position", "abc\r", {2, 1, 2, 0}, -5, 2},
      {"trail byte reports its lead", "\xB0\xA1\r", {1, ATTR_TRAIL_BYTE, 0}, 1, 1},
      {"only placeholders before: first font after 0", "  a\r", {0x8000, 0x8001, 2, 1}, 1, 2},
      {"word outside the table is skipped", "ab\r", {1, 9, 0}, 1, 1},
      {"nothing usable", " \r", {0x8000, 9}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetContent(area, c.text, c.words);
    EXPECT_EQ(area.GetFontIndexAt(c.pos), c.font);
  }
  SetContent(area, "ab\r", {0, 0, 0});
  bool bInvalidArg = false;
  try {
    area.GetFontIndexAt(4);
  } catch (CException* e) {
    bInvalidArg = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
    e->Delete();
  }
  EXPECT_TRUE(bInvalidArg);
}

TEST_F(PaibanAreaTest, TextFontSkipsSymbolFonts) {
  CTestEngine engine;
  engine.m_fonts[1].m_lf.lfCharSet = 2;  // a symbol font
  CTestArea area(&engine);
  SetContent(area, "abcd\r", {2, 1, 1, 0x8000, 1});
  EXPECT_EQ(area.GetTextFontIndexAt(3), 2);   // backwards past the symbol font
  EXPECT_EQ(area.GetTextFontIndexAt(0), 2);   // from the start forwards
  EXPECT_EQ(area.GetTextFontIndexAt(99), 2);  // clamped to the last word
  SetContent(area, "ab\r", {1, 1, 1});
  EXPECT_EQ(area.GetTextFontIndexAt(1), 0);
}

TEST_F(PaibanAreaTest, SetRangeFont) {
  CTestEngine engine;
  CTestArea area(&engine);
  CFontDescr big;
  big.m_nSize = 480;
  const std::vector<WORD> before = {0, 1, ATTR_TRAIL_BYTE, 0x8000, 2, 0};
  struct Case {
    int start, end;
    bool ok;
  } cases[] = {{3, 3, false}, {4, 2, false}, {-1, 2, false}, {0, 7, false}, {0, 6, true}, {1, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
    SetContent(area, "a\xB0\xA1 b\r", before);
    EXPECT_EQ(area.SetRangeFont(c.start, c.end, big), c.ok ? TRUE : FALSE);
    if (!c.ok) {
      EXPECT_EQ(Words(area), before);
      continue;
    }
    // The new font was added once; trail marks and placeholders keep their meaning.
    ASSERT_EQ(engine.m_fonts.size(), 4u);
    std::vector<WORD> expected = before;
    for (int i = c.start; i < c.end; ++i)
      if (expected[(size_t)i] < ATTR_TRAIL_BYTE) expected[(size_t)i] = 3;
    EXPECT_EQ(Words(area), expected);
  }
}

TEST_F(PaibanAreaTest, MarkTrailBytesTakesEveryGbkPair) {
  CTestArea area;
  // "a", 丂 (0x81 0x40, outside GB2312), 啊 (0xB0 0xA1), a lead byte before "\r", and a byte
  // 0x80 that is no lead byte.
  const std::string text = "a\x81\x40\xB0\xA1\x80" "b\xB0\r";
  SetContent(area, text, std::vector<WORD>(text.size(), 1));
  EXPECT_EQ(area.MarkTrailBytes(0, 0), (int)text.size());
  EXPECT_EQ(Words(area), (std::vector<WORD>{1, 1, ATTR_TRAIL_BYTE, 1, ATTR_TRAIL_BYTE, 1, 1, 1, 1}));
  // A range: only pairs starting inside it.
  SetContent(area, text, std::vector<WORD>(text.size(), 1));
  EXPECT_EQ(area.MarkTrailBytes(3, 4), 4);
  EXPECT_EQ(Words(area), (std::vector<WORD>{1, 1, 1, 1, ATTR_TRAIL_BYTE, 1, 1, 1, 1}));
}

TEST_F(PaibanAreaTest, ShiftTextRange) {
  struct Case {
    int pos, delta, s, e, s2, e2;
  } cases[] = {
      // Insertions.
      {5, 3, 10, 20, 13, 23},   // before
      {10, 3, 10, 20, 13, 23},  // at the start: before the range
      {15, 3, 10, 20, 10, 23},  // inside
      {20, 3, 10, 20, 10, 20},  // at the end: after the range
      {25, 3, 10, 20, 10, 20},  // after
      // Deletions.
      {2, -5, 10, 20, 5, 15},    // wholly before
      {5, -5, 10, 20, 5, 15},    // up to the start
      {12, -5, 10, 20, 10, 15},  // inside
      {15, -10, 10, 20, 10, 15}, // over the end
      {20, -5, 10, 20, 10, 20},  // after
      {8, -5, 10, 20, 8, 15},    // over the start
      {5, -20, 10, 20, -1, -1},  // the whole range
      {10, -10, 10, 20, 10, 10}, // exactly the range: empty at its place
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.delta << " at " << c.pos);
    int s = c.s, e = c.e;
    CPaibanArea::ShiftTextRange(c.pos, c.delta, s, e);
    EXPECT_EQ(s, c.s2);
    EXPECT_EQ(e, c.e2);
    tagHyperLink link;
    link.m_nStart = c.s;
    link.m_nEnd = c.e;
    link.ShiftRange(c.pos, c.delta);
    EXPECT_EQ(link.m_nStart, c.s2);
    EXPECT_EQ(link.m_nEnd, c.e2);
    EXPECT_EQ(link.IsGone(), c.s2 < 0);
  }
}

TEST_F(PaibanAreaTest, ShiftAnchoredObjects) {
  CTestArea area;
  area.InitAfterInsert(nullptr);
  CTestObject* p0 = AddObject(area, 0);
  CTestObject* p2 = AddObject(area, 2);
  CTestObject* p5 = AddObject(area, 5);
  p2->m_nAnchorLine = 2;
  p5->m_nAnchorLine = 5;
  area.ShiftAnchoredObjects(1, 2);
  EXPECT_EQ(p0->m_nAnchorLine, 0);
  EXPECT_EQ(p2->m_nAnchorLine, 4);
  EXPECT_EQ(p5->m_nAnchorLine, 7);
  EXPECT_EQ(p0->m_nLayouts + p2->m_nLayouts + p5->m_nLayouts, 2);
  // Lines 4..6 removed: an object on them lands on line 4 without a layout.
  area.ShiftAnchoredObjects(4, -3);
  EXPECT_EQ(p2->m_nAnchorLine, 4);
  EXPECT_EQ(p2->m_nLayouts, 1);
  EXPECT_EQ(p5->m_nAnchorLine, 4);
  EXPECT_EQ(p5->m_nLayouts, 2);
}

TEST_F(PaibanAreaTest, RemapFontIndexesLeavesMarksAndPlaceholders) {
  CTestArea area;
  SetContent(area, "a\xB0\xA1 \r", {0, 1, ATTR_TRAIL_BYTE, 0x8000, 2});
  auto* pInner = new CTestArea(&area);
  SetContent(*pInner, "x\r", {2, 0});
  area.m_arrObjects.Add(pInner);
  CWordArray map;
  for (WORD w : {5, 6, 7}) map.Add(w);
  area.RemapFontIndexes(map);
  EXPECT_EQ(Words(area), (std::vector<WORD>{5, 6, ATTR_TRAIL_BYTE, 0x8000, 7}));
  EXPECT_EQ(Words(*pInner), (std::vector<WORD>{7, 5}));
}

TEST_F(PaibanAreaTest, RemapFontIndexesGivesIndexesOutsideTheMapTheFirstFont) {
  CTestArea area;
  SetContent(area, "abc \r", {1, 2, 40, 0x8000, 0});
  auto* pInner = new CTestArea(&area);
  SetContent(*pInner, "x\r", {3, 1});
  area.m_arrObjects.Add(pInner);
  CWordArray map;
  for (WORD w : {5, 6}) map.Add(w);
  area.RemapFontIndexes(map);
  EXPECT_EQ(Words(area), (std::vector<WORD>{6, 0, 0, 0x8000, 5}));
  EXPECT_EQ(Words(*pInner), (std::vector<WORD>{0, 6})) << "the objects' text is remapped too";
  CWordArray none;
  area.RemapFontIndexes(none);
  EXPECT_EQ(Words(area), (std::vector<WORD>{0, 0, 0, 0x8000, 0}));
}

// ---------------------------------------------------------------------------------------
// Set-up, clearing, copy and equality.

TEST_F(PaibanAreaTest, InitAfterInsertWithAFontSize) {
  CTestEngine engine;  // font 0 is 240 twips
  CTestArea area(&engine);
  engine.m_nAnchorLine = 3;
  int nSize = 240;
  area.InitAfterInsert(&nSize);
  EXPECT_EQ(Words(area), std::vector<WORD>{0});
  EXPECT_EQ(area.m_nAnchorLine, 3);
  EXPECT_EQ(engine.m_fonts.size(), 3u);
  nSize = 360;  // 18 pt: 24 pixels at 96 dpi
  area.InitAfterInsert(&nSize);
  ASSERT_EQ(engine.m_fonts.size(), 4u);
  EXPECT_EQ(Words(area), std::vector<WORD>{3});
  EXPECT_EQ(engine.m_fonts[3].m_nSize, 360);
  EXPECT_EQ(engine.m_fonts[3].m_lf.lfHeight, -24);
  area.InitAfterInsert(&nSize);  // the same font again
  EXPECT_EQ(engine.m_fonts.size(), 4u);
  EXPECT_STREQ(area.m_strText.GetString(), "\r");
  EXPECT_EQ(area.GetContextFontHeight(), 635);  // 360 twips in 0.01 mm
  // The height follows the engine's zoom (150 % here).
  engine.m_dZoom = 1.5;
  nSize = 320;
  area.InitAfterInsert(&nSize);
  EXPECT_EQ(Words(area), std::vector<WORD>{2});  // font 2 already has 320 twips
  nSize = 305;  // 30.5 pixels, rounded up
  area.InitAfterInsert(&nSize);
  EXPECT_EQ(engine.m_fonts.back().m_lf.lfHeight, -31);
}

TEST_F(PaibanAreaTest, ClearContentKeepsTheLastFont) {
  CTestArea area;
  SetContent(area, "ab \r", {0, 1, 0x8000, 2});
  AddObject(area, 1);
  area.m_nCaret = 3;
  area.ClearContent();
  EXPECT_STREQ(area.m_strText.GetString(), "\r");
  EXPECT_EQ(Words(area), std::vector<WORD>{2});
  EXPECT_EQ(area.m_nCaret, 0);
  EXPECT_EQ(area.m_arrObjects.GetSize(), 0);
  EXPECT_EQ(g_nObjectsAlive, 0);
}

TEST_F(PaibanAreaTest, CopyClonesObjectsAndEqualityComparesContent) {
  CTestArea source;
  SetContent(source, "a  \r", {1, 0x8000, 0x8001, 0});
  AddObject(source, 10);
  AddObject(source, 20);
  source.m_x = 70;
  CTestArea copy;
  copy.CopyFrom(&source);
  EXPECT_EQ(copy.m_x, 70);
  EXPECT_STREQ(copy.m_strText.GetString(), "a  \r");
  EXPECT_EQ(Words(copy), Words(source));
  ASSERT_EQ(copy.m_arrObjects.GetSize(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(ObjectAt(copy, i), ObjectAt(source, i));
    EXPECT_EQ(ObjectAt(copy, i)->m_pParent, &copy);
  }
  EXPECT_TRUE(copy.IsEqual(&source));
  EXPECT_TRUE(source.IsEqual(&copy));
  EXPECT_EQ(g_nObjectsAlive, 4);

  // Font indexes do not count; text, placeholders and the objects do.
  copy.m_arrAttr[0] = 2;
  EXPECT_TRUE(copy.IsEqual(&source));
  static_cast<CTestObject*>(ObjectAt(copy, 1))->m_nValue = 21;
  EXPECT_FALSE(copy.IsEqual(&source));
  static_cast<CTestObject*>(ObjectAt(copy, 1))->m_nValue = 20;
  copy.m_arrAttr[2] = 0;  // a blank instead of the second placeholder
  EXPECT_FALSE(copy.IsEqual(&source));
  copy.m_arrAttr[2] = 0x8001;
  copy.m_strText = CString("b  \r");
  EXPECT_FALSE(copy.IsEqual(&source));
  CTestObject notAnArea;
  EXPECT_FALSE(source.IsEqual(&notAnArea));
}

TEST_F(PaibanAreaTest, CopyOfAnObjectThatCannotBeMadeLeavesABlank) {
  // An object whose class the type-id table cannot make (it reports an id without a row).
  class CNoRow : public CTestObject {
   public:
    int GetObjectType() const override { return 123457; }
  };
  CTestArea source;
  SetContent(source, "a   \r", {1, 0x8000, 0x8001, 0x8002, 0});
  AddObject(source, 1);
  auto* pOdd = new CNoRow;
  source.m_arrObjects.Add(pOdd);
  AddObject(source, 3);
  CTestArea copy;
  copy.CopyFrom(&source);
  ASSERT_EQ(copy.m_arrObjects.GetSize(), 2);
  EXPECT_EQ(Words(copy), (std::vector<WORD>{1, 0x8000, 1, 0x8001, 0}));
  EXPECT_EQ(static_cast<CTestObject*>(copy.GetObjectAt(3))->m_nValue, 3);
}

TEST_F(PaibanAreaTest, BaseAnswers) {
  CTestEngine engine;
  CTestArea area(&engine);
  area.InitAfterInsert(nullptr);
  EXPECT_TRUE(engine.IsDocumentFlow());
  EXPECT_FALSE(area.IsDocumentFlow());
  EXPECT_EQ(area.GetFirstChildArea(), &area);
  EXPECT_EQ(area.GetCaretTargetArea(0, FALSE), &area);
  EXPECT_EQ(area.GetCaretTargetArea(0, TRUE), nullptr);
  EXPECT_EQ(area.GetEngineArea(), &engine);
  EXPECT_EQ(area.GetFontCount(), 3);
  g_bMathMode = TRUE;
  EXPECT_TRUE(area.IsMathInput());
  g_bMathMode = FALSE;
  EXPECT_FALSE(area.IsMathInput());
  g_bShowParagraphMarks = TRUE;
  EXPECT_FALSE(area.ShowsParagraphMark(0));  // the test area's line reports no paragraph end
  g_bShowParagraphMarks = FALSE;
  // A large font table is counted exactly.
  for (int i = 0; i < 997; ++i) {
    CFontDescr f;
    f.m_nSize = (WORD)(1000 + i);
    engine.m_fonts.push_back(f);
  }
  EXPECT_EQ(area.GetFontCount(), 1000);
}

}  // namespace

}  // namespace paibanarea_test
