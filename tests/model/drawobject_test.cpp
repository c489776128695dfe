// Drawing-object root: persistent body, copy through property chunks, layout modes,
// rectangles, hit test and the owner chain, with small stand-ins for areas and the engine.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/drawobject.h"
#include "model/shortstring.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"

namespace drawobject_test {

namespace {

using Bytes = std::vector<BYTE>;

// The left operand is taken by value and extended, so bodies can be written as a chain of parts
// while the named pieces stay unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Low byte first, as the file stores numbers: tag 2000 is 0x07D0 and becomes D0 07.
Bytes U16(WORD v) { return {(BYTE)v, (BYTE)(v >> 8)}; }
Bytes U32(DWORD v) { return {(BYTE)v, (BYTE)(v >> 8), (BYTE)(v >> 16), (BYTE)(v >> 24)}; }

// Goes back to the start before reading, since writing left the position at the end. An empty file
// skips the read, because an empty vector may have no buffer to point to.
Bytes Contents(CMemFile& f) {
  Bytes b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

Bytes SavedBody(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  return Contents(f);
}

// Gives only the property chunks, without the fixed values in front and the enclosing chunk that
// SavedBody includes.
Bytes SavedProperties(const CDrawObject& o) {
  CMemFile f;
  o.SaveProperties(&f);
  return Contents(f);
}

// Returns the cause of the file exception, or -1 when nothing was thrown. The exception arrives as
// a pointer, so the cause is copied before Delete frees it. Exceptions of other types pass through
// and fail the test.
int FileErrorCause(const std::function<void()>& fn) {
  try {
    fn();
  } catch (CFileException* e) {
    int n = e->m_cause;
    e->Delete();
    return n;
  }
  return -1;
}

// An object with no properties of its own.
class PlainObject : public CDrawObject {
 public:
  PlainObject(int w = 0, int h = 0) : CDrawObject(w, h) {}
  int GetObjectType() const override { return 100; }
};

// An object that stores a colour (tag 10, fixed length) and a caption (tag 11, variable)
// through property chunks, and a layout-mode byte of its own.
class LabelObject : public CDrawObject {
 public:
  LabelObject() : CDrawObject(300, 200) {}
  int GetObjectType() const override { return 101; }
  BYTE GetLayoutMode() const override { return m_nMode; }
  void SetLayoutMode(BYTE n) override { m_nMode = n; }
  // The root's properties come first and the object's own after them. Loading goes by tag, but
  // comparing saved bytes relies on this order being the same each time.
  void SaveProperties(CFile* f) const override {
    CDrawObject::SaveProperties(f);
    CChunkWriter color;
    color.BeginChunk(f, 10, 4);
    CChunkWriter::WriteU32(f, m_crColor);
    color.EndChunk();
    CChunkWriter caption;
    // The length is given as 0 because it depends on the caption, while the colour above can
    // announce its 4 bytes in advance.
    caption.BeginChunk(f, 11, 0);
    WriteShortString(m_strCaption, f);
    caption.EndChunk();
  }
  // Returns 1 for a tag it has read. Other tags go to the root class, and one that nobody knows
  // ends up raising g_bUnknownContent.
  int LoadProperty(CFile* f, WORD nTag, DWORD nLength) override {
    if (nTag == 10) {
      // Reads four bytes whatever length the chunk announced. The test with damaged bodies uses
      // this: a chunk of 2 bytes is overrun here, and the loader has to notice.
      m_crColor = CChunkReader::ReadU32(f);
      return 1;
    }
    if (nTag == 11) {
      ReadShortString(m_strCaption, f);
      return 1;
    }
    return CDrawObject::LoadProperty(f, nTag, nLength);
  }
  BYTE m_nMode = LAYOUT_INLINE;
  DWORD m_crColor = 0;
  CString m_strCaption;
};

// A typesetting area: text attribute words, lines of 1000 units, four object lists.
class FakeArea : public CDrawObject {
 public:
  FakeArea() : CDrawObject(16000, 24000) {}
  int GetObjectType() const override { return 9802; }
  BOOL IsTypesettingArea() const override { return TRUE; }
  // A word from 0x8000 up refers to an object, the rest being its index in the object list: 0x8002
  // means entry 2. The index is compared with the list size before use, and -1 means the object is
  // not in the text.
  int FindObjectPosition(const CDrawObject* p) const override {
    for (int i = 0; i < (int)m_attrs.size(); ++i)
      if (m_attrs[i] >= 0x8000 && m_attrs[i] - 0x8000 < m_objects.GetSize() && m_objects[m_attrs[i] - 0x8000] == p)
        return i;
    return -1;
  }
  int GetTextLength() const override { return (int)m_attrs.size(); }
  // The checked access throws for a position outside the text, so a search that runs too far fails
  // the test instead of reading stray memory.
  WORD GetCharAttribute(int n) const override { return m_attrs.at((size_t)n); }
  CRect& GetLineRect(int nLine, CRect& rc) const override {
    CRect me;
    GetRect(me);
    rc.SetRect(me.left + 50, me.top + nLine * 1000, me.right, me.top + nLine * 1000 + 1000);
    return rc;
  }
  int GetLineAscent(int) const override { return 400; }
  int GetLineContentWidth(int) const override { return m_nContentWidth; }
  BOOL LimitsObjectSize() const override { return m_bLimits; }
  // Notes the request and leaves the lists alone, which is enough to see that the object passed it
  // on to its area.
  BOOL RemoveObject(CDrawObject* p) override {
    m_removed.push_back(p);
    return TRUE;
  }
  CObArray* GetObjectList() override { return &m_objects; }
  CObArray* GetWrapList() override { return &m_wrap; }
  CObArray* GetFrontList() override { return &m_front; }
  CObArray* GetBehindList() override { return &m_behind; }

  std::vector<WORD> m_attrs;
  CObArray m_objects, m_wrap, m_front, m_behind;
  std::vector<CDrawObject*> m_removed;
  int m_nContentWidth = 15000;
  BOOL m_bLimits = TRUE;
};

// The engine: itself the root area; a font table, a current area, canvas = document / 10.
class FakeEngine : public FakeArea {
 public:
  BOOL IsDocumentEngine() const override { return TRUE; }
  CRect& DocRectToCanvas(CRect& rc) const override {
    rc.SetRect(rc.left / 10, rc.top / 10, rc.right / 10, rc.bottom / 10);
    return rc;
  }
  // An index outside the table gives null, which lets a test place a font word in the text that
  // leads to no font.
  const CFontDescr* GetFontDescr(int n) const override {
    return n >= 0 && n < (int)m_fonts.size() ? &m_fonts[(size_t)n] : nullptr;
  }
  // Equal fonts share one entry. When none matches, the result is -1 or, with bAdd, the index of
  // the new last entry. Adding may move the table in memory, so descriptor pointers fetched
  // earlier must not be used afterwards.
  int FindOrAddFont(const CFontDescr& f, BOOL bAdd) override {
    for (size_t i = 0; i < m_fonts.size(); ++i)
      if (m_fonts[i].IsEqual(f)) return (int)i;
    if (!bAdd) return -1;
    m_fonts.push_back(f);
    return (int)m_fonts.size() - 1;
  }
  // Tests set -1 to act as a font whose metrics cannot be read.
  int GetFontAscentPixels(const CFontDescr&) const override { return m_nAscentPixels; }
  int PixelsToHimetric(int n) const override { return n * 10; }
  CDrawObject* GetCurrentArea() const override { return m_pCurrent; }
  void SetCurrentArea(CDrawObject* p) override { m_pCurrent = p; }
  // Records the object without placing it in the text, so a test can see which objects took this
  // way instead of joining a list.
  BOOL InsertObjectAtCaret(CDrawObject* p) override {
    m_inserted.push_back(p);
    return TRUE;
  }
  int GetPageTextHeight() const override { return 25000; }

  std::vector<CFontDescr> m_fonts;
  CDrawObject* m_pCurrent = nullptr;
  std::vector<CDrawObject*> m_inserted;
  int m_nAscentPixels = -1;
};

class DrawObjectTest : public ::testing::Test {};

// Five values of 4 bytes make 20, with the width at offset 12. Chunk 2000 holds only its end tag
// and takes 8 more, chunk 1999 takes 6 + 12, and the closing tag 2: 48 in all. The tests on
// damaged bodies cut and patch at these offsets.
Bytes EmptyBody(LONG w, LONG h) {
  return U32(0) + U32(0) + U32(0) + U32((DWORD)w) + U32((DWORD)h) + U16(2000) + U32(2) + U16(0) + U16(1999) + U32(12) +
         Bytes(12, 0) + U16(0);
}

TEST_F(DrawObjectTest, FreshObjectSavesThe48ByteBody) {
  PlainObject o(1000, 500);
  Bytes body = SavedBody(o);
  EXPECT_EQ(body.size(), 48u);
  EXPECT_EQ(body, EmptyBody(1000, 500));
}

TEST_F(DrawObjectTest, BodyRoundTripKeepsEveryStoredValue) {
  LabelObject a;
  // Each field gets a different value, some of them negative, so that two fields swapped in saving
  // or loading would not go unnoticed.
  a.m_nAnchorLine = -1;
  a.m_x = -250;
  a.m_y = 70000;
  a.m_nWidth = 1234;
  a.m_nHeight = 99;
  a.m_nReserved1 = 1;
  a.m_nReserved2 = -2;
  a.m_nReserved3 = 3;
  a.m_nReserved4 = 4;
  a.m_nBaseline = 150;
  a.m_nReserved5 = 5;
  a.m_nReserved6 = 250;
  a.m_crColor = 0xFF00FF00;
  a.m_strCaption = "标签";
  Bytes body = SavedBody(a);

  LabelObject b;
  CMemFile f;
  f.Write(body.data(), (UINT)body.size());
  f.SeekToBegin();
  b.Load(&f);
  // The load has to end exactly at the last byte: stopping early or late would put whatever is
  // read next out of step.
  EXPECT_EQ(f.GetPosition(), f.GetLength());
  // Saving the loaded object again compares all stored fields at once, including those not checked
  // one by one below.
  EXPECT_EQ(SavedBody(b), body);
  EXPECT_EQ(b.m_nBaseline, 150);
  EXPECT_EQ(b.m_nReserved6, 250);
  EXPECT_EQ(b.m_strCaption, CString("标签"));
  EXPECT_EQ(g_bUnknownContent, 0);
}

TEST_F(DrawObjectTest, UnknownChunksLoadAndRaiseTheFlag) {
  LabelObject a;
  a.m_crColor = 0x11223344;
  a.m_nBaseline = 77;
  Bytes body = SavedBody(a);
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      // An extra chunk after chunk 1999.
      {"body", Bytes(body.begin(), body.end() - 2) + U16(1998) + U32(3) + Bytes{1, 2, 3} + U16(0)},
      // An extra property chunk inside chunk 2000 (its length grows by 8).
      {"property", [&] {
         Bytes b = body;
         // The length of chunk 2000 sits at offsets 22 to 25, after 20 bytes of values and the
         // 2-byte tag. The top byte is widened before shifting so that it cannot run into the sign
         // bit of an int.
         DWORD len = b[22] | (b[23] << 8) | (b[24] << 16) | ((DWORD)b[25] << 24);
         // The added chunk takes 2 bytes of tag, 4 of length and 2 of data. The enclosing length
         // has to grow by these 8, or the reader would stop before the real end.
         Bytes lenBytes = U32(len + 8);
         std::copy(lenBytes.begin(), lenBytes.end(), b.begin() + 22);
         b.insert(b.begin() + 26, {0x39, 0x30, 2, 0, 0, 0, 0xAA, 0xBB});  // tag 12345, 2 bytes
         return b;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, as the flag raised by the first would otherwise let the second pass
    // unproved.
    g_bUnknownContent = 0;
    LabelObject b;
    CMemFile f;
    f.Write(c.bytes.data(), (UINT)c.bytes.size());
    f.SeekToBegin();
    b.Load(&f);
    EXPECT_EQ(g_bUnknownContent, 1);
    EXPECT_EQ(f.GetPosition(), f.GetLength());
    // The unknown chunk is stepped over and nothing else is lost: the properties around it and the
    // fixed values still arrive.
    EXPECT_EQ(b.m_crColor, 0x11223344u);
    EXPECT_EQ(b.m_nBaseline, 77);
    EXPECT_EQ(b.m_nWidth, 300);
  }
}

TEST_F(DrawObjectTest, DamagedBodiesRaiseCause1000) {
  Bytes body = EmptyBody(10, 20);
  // Chunk 1999 announcing 6 bytes: its fields would run into the end tag.
  Bytes shortExtra = Bytes(body.begin(), body.begin() + 28) + U16(1999) + U32(6) + Bytes(6, 0) + U16(0);
  // A property whose raw field runs past its chunk (tag 10 announces 2 bytes, reads 4).
  Bytes shortProperty = Bytes(body.begin(), body.begin() + 20) + U16(2000) + U32(10) + U16(10) + U32(2) + Bytes{1, 2} +
                        U16(0) + Bytes(body.begin() + 28, body.end());
  // 40 bytes end inside the data of chunk 1999, which covers offsets 34 to 45. The 13 bytes of the
  // next body end inside the width.
  Bytes truncated(body.begin(), body.begin() + 40);
  Bytes shortValues(body.begin(), body.begin() + 13);
  // A width far beyond any page (x + width would overflow the layout's sums).
  Bytes hugeWidth = body;
  // Writes 0x7FFFFFF0 over the width at offset 12, low byte first.
  for (int i = 0; i < 4; ++i) hugeWidth[12 + i] = (BYTE)(0x7FFFFFF0u >> (8 * i));
  for (const Bytes& bytes : {shortExtra, shortProperty, truncated, shortValues, hugeWidth}) {
    // An object that knows tag 10 is needed here; for PlainObject the short property would be just
    // another unknown chunk.
    LabelObject o;
    CMemFile f;
    f.Write(bytes.data(), (UINT)bytes.size());
    f.SeekToBegin();
    // The size printed on failure names the case, as the five bodies differ in length: 42, 56, 40,
    // 13 and 48 bytes.
    EXPECT_EQ(FileErrorCause([&] { o.Load(&f); }), FILE_ERROR_DAMAGED) << bytes.size();
  }
}

// An object pushed beyond the coordinate range (a damaged document laid out again) is saved
// within it, so that the saved body loads again.
TEST_F(DrawObjectTest, SavedCoordinatesStayWithinWhatTheReaderAccepts) {
  PlainObject o(1000, 500);
  // Both directions are tried, y far above the limit and x one below the negative limit. Saving
  // writes the nearest limit for each, and the width, which is in range, is kept.
  o.m_y = OBJECT_COORD_LIMIT + 12345;
  o.m_x = -OBJECT_COORD_LIMIT - 1;
  const Bytes body = SavedBody(o);
  PlainObject back(0, 0);
  CMemFile f;
  f.Write(body.data(), (UINT)body.size());
  f.SeekToBegin();
  EXPECT_EQ(FileErrorCause([&] { back.Load(&f); }), -1);
  EXPECT_EQ(back.m_y, OBJECT_COORD_LIMIT);
  EXPECT_EQ(back.m_x, -OBJECT_COORD_LIMIT);
  EXPECT_EQ(back.m_nWidth, 1000);
}

// Mutated bodies either load or raise the damaged-file error; nothing else happens to them.
TEST_F(DrawObjectTest, MutatedBodiesLoadOrRaiseDamaged) {
  LabelObject a;
  a.m_crColor = 0xFF00FF00;
  a.m_strCaption = "abc";
  const Bytes body = SavedBody(a);
  // The fixed seed gives the same bodies on each run, so the index printed with a failure leads
  // back to the body that caused it.
  std::mt19937 rng(1234);
  for (int i = 0; i < 3000; ++i) {
    Bytes b = body;
    const int nChanges = 1 + (int)(rng() % 4);
    for (int k = 0; k < nChanges; ++k) b[rng() % b.size()] = (BYTE)rng();
    // About one body in four is also cut to a random shorter length, which may be 0. The check
    // before writing below deals with that empty one.
    if (rng() % 4 == 0) b.resize(rng() % b.size());
    LabelObject o;
    CMemFile f;
    if (!b.empty()) f.Write(b.data(), (UINT)b.size());
    f.SeekToBegin();
    const int nCause = FileErrorCause([&] { o.Load(&f); });
    ASSERT_TRUE(nCause == -1 || nCause == FILE_ERROR_DAMAGED) << i;
    if (nCause == -1) {
      // A load that reports no error must not have moved beyond the end of the data either.
      ASSERT_LE(f.GetPosition(), f.GetLength()) << i;
    }
  }
}

TEST_F(DrawObjectTest, CopyFromGivesEqualPropertyChunks) {
  FakeArea area;
  LabelObject a;
  a.m_pParent = &area;
  a.m_nAnchorLine = 3;
  a.m_x = 11;
  a.m_y = -22;
  a.m_nReserved3 = 33;
  a.m_nBaseline = 44;
  a.m_nReserved5 = 55;
  a.m_crColor = 0xFFABCDEF;
  a.m_strCaption = "正弦曲线";
  a.m_nMode = LAYOUT_BEHIND;  // not a property chunk: not copied by the root

  LabelObject b;
  b.CopyFrom(&a);
  EXPECT_EQ(SavedProperties(b), SavedProperties(a));
  // The whole body agrees, so the copy has taken over the anchor, position and size as well as the
  // property chunks.
  EXPECT_EQ(SavedBody(b), SavedBody(a));
  // The copy points to the same parent as its source. That alone does not enter it in any list of
  // the area; RegisterWithParent is the separate step for that.
  EXPECT_EQ(b.m_pParent, &area);
  EXPECT_EQ(b.m_nMode, LAYOUT_INLINE);
  EXPECT_EQ(g_bUnknownContent, 0);
  // The two count as equal although their layout modes differ, so the comparison does not cover
  // the mode. An object of another type is never equal, as the check below shows.
  EXPECT_TRUE(b.IsEqual(&a));
  PlainObject other;
  EXPECT_FALSE(b.IsEqual(&other));
}

TEST_F(DrawObjectTest, LayoutModePredicates) {
  // Modes 16, 32 and 48 wrap the text, 64 and 128 float in front of it or behind it, and the small
  // values 1 and 3 are inline. A wrapped object is neither inline nor floating.
  struct Case {
    BYTE mode;
    bool inl, front, behind, floating, wrapped;
  } cases[] = {
      {1, true, false, false, false, false},   {3, true, false, false, false, false},
      {16, false, false, false, false, true},  {32, false, false, false, false, true},
      {48, false, false, false, false, true},  {64, false, true, false, true, false},
      {128, false, false, true, true, false},
  };
  for (const Case& c : cases) {
    LabelObject o;
    o.SetLayoutMode(c.mode);
    EXPECT_EQ(!!o.IsInline(), c.inl) << int(c.mode);
    EXPECT_EQ(!!o.IsInFrontOfText(), c.front) << int(c.mode);
    EXPECT_EQ(!!o.IsBehindText(), c.behind) << int(c.mode);
    EXPECT_EQ(!!o.IsFloating(), c.floating) << int(c.mode);
    EXPECT_EQ(!!o.IsTextWrapped(), c.wrapped) << int(c.mode);
  }
  PlainObject root;
  root.SetLayoutMode(64);  // the root ignores it
  EXPECT_EQ(root.GetLayoutMode(), LAYOUT_INLINE);
}

TEST_F(DrawObjectTest, RectangleFollowsTheAnchorRules) {
  FakeArea area;  // at (0, 0); line n spans 1000n..1000n+1000, left 50, ascent 400
  // The area is moved away from (0, 0) so that a result which forgets the area's position comes
  // out wrong.
  area.m_x = 500;
  area.m_y = 100;
  area.m_nAnchorLine = -1;
  LabelObject o;  // 300 x 200
  o.m_pParent = &area;
  o.m_x = 200;
  o.m_y = -300;
  o.m_nAnchorLine = 1;
  CRect rc;
  // Inline: line left + x, line top + ascent + y.
  EXPECT_EQ(o.GetRect(rc), CRect(750, 1200, 1050, 1400));
  // Floating: area left + x, line top + y.
  o.SetLayoutMode(LAYOUT_IN_FRONT);
  // The horizontal base is now the area's edge, 500 + 200 = 700. The vertical one is still the
  // line, without its ascent: 1100 - 300 = 800.
  EXPECT_EQ(o.GetRect(rc), CRect(700, 800, 1000, 1000));
  // Negative anchor: offset by the parent's rectangle.
  o.m_nAnchorLine = -1;
  // With no line to hang on, the top counts from the area: 100 - 300 = -200.
  EXPECT_EQ(o.GetRect(rc), CRect(700, -200, 1000, 0));
  // Without a parent: the plain values.
  o.m_pParent = nullptr;
  EXPECT_EQ(o.GetRect(rc), CRect(200, -300, 500, -100));
  EXPECT_EQ(o.GetDrawBounds(rc), CRect(200, -300, 500, -100));
}

TEST_F(DrawObjectTest, HitTestExcludesRightAndBottomEdges) {
  FakeEngine engine;
  PlainObject o(300, 200);
  o.m_pParent = &engine;
  o.m_nAnchorLine = -1;
  o.m_x = 1000;
  o.m_y = 2000;  // canvas rectangle (100, 200, 130, 220)
  struct Case {
    int x, y;
    bool hit;
  } cases[] = {{100, 200, true}, {129, 219, true}, {130, 210, false}, {110, 220, false}, {99, 210, false}};
  // The point is given in canvas pixels while the object is placed in document units, a tenth of
  // the size. As the right and bottom edges are left out, two objects side by side do not both
  // claim the pixels where they meet.
  for (const Case& c : cases) EXPECT_EQ(!!o.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST_F(DrawObjectTest, ContextFontComesFromTheNearestFontWord) {
  FakeEngine engine;
  CFontDescr small, big;
  small.m_nSize = 180;  // 9 pt
  big.m_nSize = 480;    // 24 pt
  // The order fixes the indexes used in the attribute words below: 0 is the default font, 1 the
  // small and 2 the big one.
  engine.m_fonts = {CFontDescr(), small, big};
  FakeArea area;
  area.m_pParent = &engine;
  LabelObject o;
  o.m_pParent = &area;
  // As entry 0 of the list, the object is the one meant by the word 0x8000.
  area.m_objects.Add(&o);
  // The font word before the object is preferred, then the one after it, and 0x7FFF marks a trail
  // byte to skip. Heights are rounded to 0.01 mm: 480 twips give 846.7 and so 847, 180 give 317.5
  // and so 318. Where no font is found, 423 stands for 12 pt.
  struct Case {
    const char* what;
    std::vector<WORD> attrs;
    int height;
  } cases[] = {
      {"first byte takes the font after it", {0x8000, 0x7FFF, 2, 1}, 847},
      {"font before wins, trail bytes skipped", {1, 0x7FFF, 0x8000, 2}, 318},
      {"no font word around", {0x8000, 0x7FFF}, 423},
      {"not in the text", {0, 1, 2}, 423},
      {"index outside the font table", {7, 0x8000}, 423},
  };
  for (const Case& c : cases) {
    area.m_attrs = c.attrs;
    EXPECT_EQ(o.GetContextFontHeight(), c.height) << c.what;
  }
  PlainObject loose;
  // Without a parent there is no text to search, so the 12 pt default applies here as well.
  EXPECT_EQ(loose.GetContextFontHeight(), 423);
  EXPECT_EQ(CDrawObject::TwipsToHimetric(240), 423);
}

TEST_F(DrawObjectTest, OwnerChainReachesAreaListsAndEngine) {
  FakeEngine engine;
  FakeArea area;
  area.m_pParent = &engine;
  LabelObject inner;  // an object inside an object inside the area
  LabelObject o;
  o.m_pParent = &area;
  inner.m_pParent = &o;
  // The search climbs past the enclosing object, which is not an area, to the first typesetting
  // area above.
  EXPECT_EQ(inner.FindHostArea(), &area);
  EXPECT_EQ(inner.FindHostEngine(), &engine);
  EXPECT_EQ(o.FindHostArea(), &area);
  // It starts at the parent and not at the object itself, so an area finds the area around it. For
  // the outermost one that is the engine, which is a root area too.
  EXPECT_EQ(area.FindHostArea(), &engine);

  struct Case {
    BYTE mode;
    CObArray* list;
  } cases[] = {{1, &area.m_objects},   {3, &area.m_objects}, {16, &area.m_wrap},
               {48, &area.m_wrap},     {64, &area.m_front},  {128, &area.m_behind}};
  for (const Case& c : cases) {
    o.SetLayoutMode(c.mode);
    EXPECT_EQ(o.GetLayoutList(), c.list) << int(c.mode);
  }

  // Floating objects go to their list; inline ones are inserted by the engine at its caret
  // and take its current area as parent.
  o.SetLayoutMode(LAYOUT_WRAP_BOTH);
  // A wrapped object joins the list that matches its mode, so the mode has to be set before
  // registering.
  o.RegisterWithParent();
  ASSERT_EQ(area.m_wrap.GetSize(), 1);
  EXPECT_EQ(area.m_wrap[0], &o);
  FakeArea other;
  other.m_pParent = &engine;
  engine.m_pCurrent = &other;
  LabelObject typed;
  typed.m_pParent = &area;
  typed.RegisterWithParent();
  // The parent set above is replaced: an inline object belongs to the area that holds the caret,
  // not to the one it was created with.
  EXPECT_EQ(typed.m_pParent, &other);
  ASSERT_EQ(engine.m_inserted.size(), 1u);
  EXPECT_EQ(engine.m_inserted[0], &typed);

  // Releasing: only when the current area lies inside the object.
  FakeArea slot;
  slot.m_pParent = &o;
  engine.m_pCurrent = &slot;
  // The current area lies in o and not in inner, so nothing may change here.
  inner.ReleaseCurrentArea();
  EXPECT_EQ(engine.m_pCurrent, &slot);
  // Now the current area is inside the released object, and the engine is moved on to the area
  // hosting that object. Otherwise it would keep pointing into something about to go away.
  o.ReleaseCurrentArea();
  EXPECT_EQ(engine.m_pCurrent, &area);

  EXPECT_TRUE(o.Remove());
  ASSERT_EQ(area.m_removed.size(), 1u);
  EXPECT_EQ(area.m_removed[0], &o);

  // No engine at the top: nothing to reach, nothing done.
  FakeArea loose;
  LabelObject orphan;
  orphan.m_pParent = &loose;
  EXPECT_EQ(orphan.FindHostEngine(), nullptr);
  EXPECT_EQ(orphan.GetDocument(), nullptr);
  // Both calls need an engine at the top of the chain and return without effect when there is
  // none; the list of the area stays empty.
  orphan.RegisterWithParent();
  orphan.ReleaseCurrentArea();
  EXPECT_EQ(loose.m_objects.GetSize(), 0);
}

TEST_F(DrawObjectTest, DeriveFontChangesOneAttributeAndReusesEqualFonts) {
  FakeEngine engine;
  CFontDescr base;
  base.m_nSize = 300;
  engine.m_fonts = {base};
  PlainObject o;
  o.m_pParent = &engine;
  // The second argument chooses the attribute, and the other values are ignored: the size changes
  // here although the face is null and the colour 0. The result is an index into the engine's font
  // table.
  const int nSize = o.DeriveFont(0, FONT_ATTR_SIZE, nullptr, 0, 0, 480, 0, FALSE, FALSE, FALSE);
  EXPECT_EQ(nSize, 1);
  EXPECT_EQ(engine.m_fonts[1].m_nSize, 480);
  EXPECT_EQ(o.DeriveFont(0, FONT_ATTR_SIZE, nullptr, 0, 0, 480, 0, FALSE, FALSE, FALSE), 1);  // found again
  EXPECT_EQ(o.DeriveFont(0, FONT_ATTR_SIZE, nullptr, 0, 0, 300, 0, FALSE, FALSE, FALSE), 0);  // unchanged

  // Starts from font 1, so the new font has to keep that font's size of 480 while its weight
  // becomes 700.
  const int nBold = o.DeriveFont(1, FONT_ATTR_BOLD, nullptr, 0, 0, 0, 0, TRUE, FALSE, FALSE);
  EXPECT_EQ(engine.m_fonts[(size_t)nBold].m_lf.lfWeight, 700);
  EXPECT_EQ(engine.m_fonts[(size_t)nBold].m_nSize, 480);
  // A face brings its character set and pitch with it; these three are set together.
  const int nFace = o.DeriveFont(0, FONT_ATTR_FACE, "Arial", 0, 34, 0, 0, FALSE, FALSE, FALSE);
  EXPECT_STREQ(engine.m_fonts[(size_t)nFace].m_lf.lfFaceName, "Arial");
  EXPECT_EQ(engine.m_fonts[(size_t)nFace].m_lf.lfCharSet, 0);
  EXPECT_EQ(engine.m_fonts[(size_t)nFace].m_lf.lfPitchAndFamily, 34);
  const int nColor = o.DeriveFont(0, FONT_ATTR_COLOR, nullptr, 0, 0, 0, 0xFFFF0000, FALSE, FALSE, FALSE);
  EXPECT_EQ(engine.m_fonts[(size_t)nColor].m_crColor, 0xFFFF0000u);
  const int nItalic = o.DeriveFont(0, FONT_ATTR_ITALIC, nullptr, 0, 0, 0, 0, FALSE, TRUE, FALSE);
  EXPECT_EQ(engine.m_fonts[(size_t)nItalic].m_lf.lfItalic, 1);
  const int nUnder = o.DeriveFont(0, FONT_ATTR_UNDERLINE, nullptr, 0, 0, 0, 0, FALSE, FALSE, TRUE);
  EXPECT_EQ(engine.m_fonts[(size_t)nUnder].m_lf.lfUnderline, 1);
  // The first font plus one each for size, bold, face, colour, italic and underline. The two
  // repeated requests above added nothing.
  EXPECT_EQ(engine.m_fonts.size(), 7u);
}

// An object centred on the text (kind 1), as fractions are.
class CentredObject : public PlainObject {
 public:
  CentredObject() : PlainObject(500, 1000) {}
  // pKind is written without a check, so callers have to pass a valid pointer. The distance
  // returned, 500, is half of the object's height.
  int GetBaseline(int* pKind) const override {
    *pKind = 1;
    return 500;
  }
};

TEST_F(DrawObjectTest, BaselineOffsetSubtractsTheBaselineDistance) {
  FakeEngine engine;
  engine.m_fonts = {CFontDescr()};
  PlainObject plain(500, 1000);
  plain.m_pParent = &engine;
  plain.m_nBaseline = 120;
  EXPECT_EQ(plain.GetBaselineOffset(0), 880);  // lower edge minus 120

  // For this kind the offset is the object's own 500, plus half the font's ascent, less the
  // baseline distance. 30 pixels are 300 units, and half of that is 150.
  CentredObject centred;
  centred.m_pParent = &engine;
  centred.m_nBaseline = 20;
  engine.m_nAscentPixels = 30;                    // 300 in 0.01 mm
  EXPECT_EQ(centred.GetBaselineOffset(0), 630);   // 500 + 150 - 20
  engine.m_nAscentPixels = -1;                    // metrics unreadable: half the size (423 / 2)
  EXPECT_EQ(centred.GetBaselineOffset(0), 691);   // 500 + 211 - 20
}

TEST_F(DrawObjectTest, OversizedAgainstLineWidthAndPageHeight) {
  FakeEngine engine;  // page text height 25000
  engine.m_nContentWidth = 15000;
  // Exactly as large as allowed in both directions. The limits themselves still fit, and one unit
  // more does not.
  PlainObject o(15000, 25000);
  o.m_pParent = &engine;
  EXPECT_FALSE(o.IsOversized());
  o.m_nWidth = 15001;
  EXPECT_TRUE(o.IsOversized());
  // The width is made small again so that only the height can be the reason for the next result.
  o.m_nWidth = 100;
  o.m_nHeight = 25001;
  EXPECT_TRUE(o.IsOversized());

  // A nested area that does not limit sizes never refuses.
  FakeArea cell;
  cell.m_pParent = &engine;
  cell.m_bLimits = FALSE;
  // The object is still 25001 high and was refused a moment ago, so only the new parent can change
  // the answer.
  o.m_pParent = &cell;
  EXPECT_FALSE(o.IsOversized());
}

// Draw moves the world transform; Render puts it back.
class TransformingObject : public PlainObject {
 public:
  void Draw(Gdiplus::Graphics* g, UINT nFlags) override {
    m_nFlags = nFlags;
    g->TranslateTransform(40, 50);
    ++m_nDraws;
  }
  // Starts at a value other than 0, so that the 0 seen later must have been passed to Draw.
  UINT m_nFlags = 99;
  int m_nDraws = 0;
};

TEST_F(DrawObjectTest, RenderRestoresTheWorldTransform) {
  Gdiplus::Bitmap bmp(10, 10, PixelFormat32bppARGB);
  Gdiplus::Graphics g(&bmp);
  // A shift of its own before rendering: restoring means returning to this one and not to the
  // identity.
  g.TranslateTransform(3, 4);
  TransformingObject o;
  o.RenderWithMembers(&g);
  EXPECT_EQ(o.m_nDraws, 1);
  EXPECT_EQ(o.m_nFlags, 0u);
  Gdiplus::Matrix m;
  g.GetTransform(&m);
  Gdiplus::REAL e[6];
  m.GetElements(e);
  // Elements 4 and 5 hold the shift. Had the move made in Draw remained, they would be 43 and 54.
  EXPECT_FLOAT_EQ(e[4], 3);
  EXPECT_FLOAT_EQ(e[5], 4);
}

TEST_F(DrawObjectTest, PictureWithoutAnEngineFailsAndLeavesOutputs) {
  PlainObject o(100, 100);
  // A marker value that is never followed. All outputs start with recognisable contents, so that a
  // failing call which writes to one of the checked ones is caught.
  BYTE* p = reinterpret_cast<BYTE*>(1);
  DWORD n = 7;
  BOOL flag = 5;
  int w = 8, h = 9;
  CString strExtension = "x";
  EXPECT_FALSE(o.GetPictureData(&p, &n, &flag, &strExtension, &w, &h));
  EXPECT_EQ(n, 7u);
  EXPECT_STREQ("x", strExtension);
  EXPECT_EQ(flag, 5);
  EXPECT_EQ(w, 8);
}

}  // namespace

}  // namespace drawobject_test
