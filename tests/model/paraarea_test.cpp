// Paragraph area: clearing and set-up, format runs under edits, hyperlinks under edits, the
// floating object lists, persistence of its chunks (fresh areas byte for byte, round trips)
// and the repair of damaged tables read from a file.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/paraarea.h"
#include "model/typetable.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "tests/support/seedcorpus.h"
#include "tests/support/model/area_body_util.h"
#include "tests/support/model/layout_testdoc.h"
#include "tests/support/model/model_invariants.h"

namespace paraarea_test {

namespace {

using namespace areatest;

// ---- A floating or inline test object, created through the type-id table ----

LONG ClaimFreeRow(CObject* (*pfnCreate)(), CRuntimeClass** ppRecord) {
  // Rows of classes that are not part of the program, taken from the front of the table
  // (other tests of this program claim from its end).
  for (int i = 0; i < OBJECT_TYPE_COUNT; ++i) {
    const ObjectTypeEntry& e = g_ObjectTypeTable[i];
    // A row is free when its class name is not registered. The registration a few lines below
    // makes FromName find the name, so a later claim moves on to another row.
    if (e.m_nTypeId >= 9700 || CRuntimeClass::FromName(e.m_lpszClassName) != nullptr) continue;
    // The record is never deleted, because the runtime class list keeps pointing at it for the
    // rest of the program.
    auto* p = new CRuntimeClass{e.m_lpszClassName, 0, 0xFFFF, pfnCreate, RUNTIME_CLASS(CDrawObject), nullptr};
    AFX_CLASSINIT init(p);
    *ppRecord = p;
    return e.m_nTypeId;
  }
  ADD_FAILURE() << "no free row in the type-id table";
  // Nothing has been stored through ppRecord on this path, so the caller's record pointer stays
  // null.
  return -1;
}

// A drawing object with just enough state to be recognised after a save, a load or a copy: a
// value, a layout mode, and a count of layout calls that is not stored.
class CParaTestShape : public CDrawObject {
 public:
  CParaTestShape() : CDrawObject(800, 600) {}
  static CRuntimeClass* s_pRecord;
  // The function-local static claims the table row once, on the first call, and fills s_pRecord as
  // a side effect. Both later calls and new objects share that row.
  static LONG TypeId() {
    static LONG id = ClaimFreeRow(&Create, &s_pRecord);
    return id;
  }
  static CObject* Create() { return new CParaTestShape; }
  int GetObjectType() const override { return TypeId(); }
  CRuntimeClass* GetRuntimeClass() const override {
    // Called for its side effect: s_pRecord is null until the row has been claimed.
    TypeId();
    return s_pRecord;
  }
  BYTE GetLayoutMode() const override { return m_nMode; }
  void SetLayoutMode(BYTE n) override { m_nMode = n; }
  // Derived from bit 0 of the mode, so changing m_nMode also changes whether the object counts as
  // inline.
  BOOL IsInline() const override { return (m_nMode & 1) != 0; }
  void SaveProperties(CFile* f) const override {
    CChunkWriter w;
    // The payload is 5 bytes: 4 for the value and 1 for the mode. LoadProperty reads them back in
    // the same order.
    w.BeginChunk(f, 7101, 5);
    CChunkWriter::WriteI32(f, m_nValue);
    CChunkWriter::WriteU8(f, m_nMode);
    w.EndChunk();
  }
  int LoadProperty(CFile* f, WORD nTag, DWORD) override {
    // 0 tells the caller that the tag was not handled here; 1 is returned once the payload has
    // been read.
    if (nTag != 7101) return 0;
    m_nValue = CChunkReader::ReadI32(f);
    m_nMode = CChunkReader::ReadU8(f);
    return 1;
  }
  // The source must be a CParaTestShape too, since the result of the cast is used directly.
  // m_nLayouts is left out, so a clone counts its own layouts from 0.
  void CopyFrom(const CDrawObject* p) override {
    CDrawObject::CopyFrom(p);
    auto* o = dynamic_cast<const CParaTestShape*>(p);
    m_nValue = o->m_nValue;
    m_nMode = o->m_nMode;
  }
  void LayoutChildren() override { ++m_nLayouts; }

  LONG m_nValue = 0;
  BYTE m_nMode = LAYOUT_IN_FRONT;
  int m_nLayouts = 0;
};
CRuntimeClass* CParaTestShape::s_pRecord = nullptr;

// The caller owns the shape until it hands it to an area, for instance through AddFloatingObject.
CParaTestShape* NewShape(BYTE nMode, LONG nValue, LONG nAnchor = 0) {
  auto* p = new CParaTestShape;
  p->m_nMode = nMode;
  p->m_nValue = nValue;
  p->m_nAnchorLine = nAnchor;
  return p;
}

// ---- A document engine with paragraph descriptors and numbering items ----

class CParaTestEngine : public CParaPaibanArea {
 public:
  // One font and three paragraph descriptors make the format words 0 to 2 valid. The tables are
  // filled before the set-up runs, because virtual calls made from this constructor already reach
  // the overrides below.
  CParaTestEngine() {
    m_fonts.emplace_back();
    m_paras.emplace_back();
    m_paras.emplace_back();
    m_paras.emplace_back();
    InitAfterInsert(nullptr);
  }
  BOOL IsDocumentEngine() const override { return TRUE; }
  const CFontDescr* GetFontDescr(int i) const override {
    return i >= 0 && i < (int)m_fonts.size() ? &m_fonts[(size_t)i] : nullptr;
  }
  int GetParaDescrCount() const override { return (int)m_paras.size(); }
  // The pointer goes straight into m_paras, so it is invalid once that vector grows. The
  // const_cast is needed because the method is const while its result is not.
  CParaDescr* GetParaDescr(int i) const override {
    return i >= 0 && i < (int)m_paras.size() ? const_cast<CParaDescr*>(&m_paras[(size_t)i]) : nullptr;
  }
  int GetItemDescrCount() const override { return m_nItems; }
  // Numbering words start at 30000: with two items, 30000 and 30001 are valid and 30002 is
  // refused. A null p just asks whether the word exists. The record handed out is a default one,
  // whatever the item.
  BOOL GetNumberingRecord(WORD w, tagNumberingRecord* p) const override {
    if (w < 30000 || w >= 30000 + m_nItems) return FALSE;
    if (p != nullptr) *p = tagNumberingRecord{};
    return TRUE;
  }
  LONG GetSelectionAnchor() const override { return m_nAnchor; }
  BOOL IsReplayingDoubleClick() const override { return m_bDoubleClick; }
  CDrawObject* GetSelectedObject() const override { return m_pSelected; }
  void EndButtonDown() override { ++m_nButtonUps; }
  // Notes the link instead of opening anything, so a test can check which link was followed and
  // how often.
  BOOL OpenLinkTarget(tagHyperLink* pLink) override {
    m_opened.push_back(pLink);
    return TRUE;
  }

  std::vector<CFontDescr> m_fonts;
  std::vector<CParaDescr> m_paras;
  int m_nItems = 2;
  LONG m_nAnchor = -1;
  BOOL m_bDoubleClick = FALSE;
  CDrawObject* m_pSelected = nullptr;
  int m_nButtonUps = 0;
  std::vector<tagHyperLink*> m_opened;
};

// ---- Helpers ----

void SetText(CPaibanArea& area, const std::string& text) {
  // Replaces the text and gives it one attribute word of 0 per byte. Lines and runs still describe
  // the old text afterwards, which is why FourParagraphs sets both right after this call.
  area.m_strText = CString(text);
  area.m_arrAttr.RemoveAll();
  for (size_t i = 0; i < text.size(); ++i) area.m_arrAttr.Add(0);
}

// One line per paragraph, 500 high.
void LinesPerParagraph(CParaPaibanArea& area) {
  area.m_arrLineEnd.RemoveAll();
  area.m_arrLineTop.RemoveAll();
  area.m_arrLineHeight.RemoveAll();
  area.m_arrLineAscent.RemoveAll();
  const std::string& s = area.m_strText.str();
  for (size_t i = 0; i < s.size(); ++i) {
    // A line ends one past its paragraph mark. Bytes after the last mark would get no line, so the
    // text has to end with one.
    if (s[i] != '\r') continue;
    // The size of the line end array is the index of the line being added, so the top must be
    // computed before the end is appended: 150, 650, 1150 and so on.
    area.m_arrLineTop.Add(150 + 500 * area.m_arrLineEnd.GetSize());
    area.m_arrLineEnd.Add((LONG)i + 1);
    area.m_arrLineHeight.Add(423);
    area.m_arrLineAscent.Add(350);
  }
  // The wrap words run parallel to the lines, one word per line.
  area.m_arrWrapSegment.SetSize(area.m_arrLineEnd.GetSize());
}

// Inserts bytes into the text as typing does, then lets the area follow.
void InsertText(CParaPaibanArea& area, int nPos, const std::string& bytes) {
  // Text and attributes are both changed before ShiftPositions is called, so the area adjusts its
  // runs and links against the text as it is after the edit.
  std::string s = area.m_strText.str();
  s.insert((size_t)nPos, bytes);
  area.m_strText = CString(s);
  for (size_t i = 0; i < bytes.size(); ++i) area.m_arrAttr.InsertAt(nPos, (WORD)0);
  area.ShiftPositions((int)bytes.size(), nPos);
}

// The counterpart of InsertText: the same order of steps, with the count passed to ShiftPositions
// as a negative number.
void DeleteText(CParaPaibanArea& area, int nPos, int nCount) {
  std::string s = area.m_strText.str();
  s.erase((size_t)nPos, (size_t)nCount);
  area.m_strText = CString(s);
  area.m_arrAttr.RemoveAt(nPos, nCount);
  area.ShiftPositions(-nCount, nPos);
}


DWORD Le32(const std::vector<BYTE>& b, size_t p) {
  // The cast on the top byte keeps its shift unsigned; as an int, a byte of 0x80 or more would be
  // shifted into the sign bit.
  return b[p] | b[p + 1] << 8 | b[p + 2] << 16 | (DWORD)b[p + 3] << 24;
}

// The property chunk list (payload of chunk 2000) of a saved body, end tag included.
std::vector<BYTE> PropertyList(const std::vector<BYTE>& body) {
  const size_t p = 20;  // anchor, x, y, width, height
  // The list is empty when the body is too short or when the chunk after the five leading fields
  // is not the property chunk.
  if (body.size() < p + 6 || (body[p] | body[p + 1] << 8) != OBJECT_CHUNK_PROPERTIES) return {};
  const DWORD n = Le32(body, p + 2);
  // A chunk header takes 6 bytes: a 2-byte tag and a 4-byte length that does not count the header.
  return std::vector<BYTE>(body.begin() + (long)p + 6, body.begin() + (long)(p + 6 + n));
}

// Lists the tags in file order by stepping from header to header, without looking into the
// payloads. The end tag 0 stops the walk and is not listed.
std::vector<WORD> Tags(const std::vector<BYTE>& list) {
  std::vector<WORD> tags;
  size_t p = 0;
  while (p + 2 <= list.size()) {
    const WORD tag = (WORD)(list[p] | list[p + 1] << 8);
    if (tag == 0) break;
    tags.push_back(tag);
    p += 6 + Le32(list, p + 2);
  }
  return tags;
}

// Replaces the payload of a property chunk in a saved body (the enclosing length follows).
std::vector<BYTE> WithChunk(const std::vector<BYTE>& body, WORD nTag, const std::vector<BYTE>& payload) {
  std::vector<BYTE> list = PropertyList(body);
  std::vector<BYTE> out;
  size_t p = 0;
  bool bDone = false;
  while (p + 2 <= list.size()) {
    const WORD tag = (WORD)(list[p] | list[p + 1] << 8);
    if (tag == 0) break;
    const size_t n = Le32(list, p + 2);
    // Chunks with the given tag are dropped and the others are copied unchanged. The replacement
    // then goes to the end of the list, wherever the old chunk stood, and is added even if there
    // was none.
    if (tag != nTag) out.insert(out.end(), list.begin() + (long)p, list.begin() + (long)(p + 6 + n));
    p += 6 + n;
  }
  if (!bDone) {
    out.push_back((BYTE)(nTag & 0xFF));
    out.push_back((BYTE)(nTag >> 8));
    for (int i = 0; i < 4; ++i) out.push_back((BYTE)(payload.size() >> (8 * i)));
    out.insert(out.end(), payload.begin(), payload.end());
  }
  // The two zero bytes are the end tag of the list. They count towards the length written for the
  // enclosing chunk below.
  out.push_back(0);
  out.push_back(0);
  std::vector<BYTE> result(body.begin(), body.begin() + 20);
  result.push_back((BYTE)(OBJECT_CHUNK_PROPERTIES & 0xFF));
  result.push_back((BYTE)(OBJECT_CHUNK_PROPERTIES >> 8));
  for (int i = 0; i < 4; ++i) result.push_back((BYTE)(out.size() >> (8 * i)));
  result.insert(result.end(), out.begin(), out.end());
  // Offset 22 holds the old length of the property chunk, after 20 bytes of fields and its 2-byte
  // tag. What follows that chunk in the body is kept as it was.
  const size_t nRest = 20 + 6 + Le32(body, 22);
  result.insert(result.end(), body.begin() + (long)nRest, body.end());
  return result;
}

// Put16 and Put32 write the low byte first, the order in which Le32 and Tags read.
void Put16(std::vector<BYTE>& v, WORD w) {
  v.push_back((BYTE)w);
  v.push_back((BYTE)(w >> 8));
}
void Put32(std::vector<BYTE>& v, DWORD d) {
  for (int i = 0; i < 4; ++i) v.push_back((BYTE)(d >> (8 * i)));
}


class ParaAreaTest : public ::testing::Test {
 protected:
  // The recorded undo requests are static and outlive a test, so requests left by an earlier test
  // would spoil the counts checked here.
  void SetUp() override { CParaPaibanArea::ClearRecordedUndoRequests(); }

  // An area on the fixture's engine, set up but without a line anchor. The engine is a member of
  // the fixture and therefore outlives the areas that a test holds in local variables.
  std::unique_ptr<CParaPaibanArea> NewArea() {
    auto p = std::make_unique<CParaPaibanArea>(&m_engine);
    p->m_nAnchorLine = -1;
    p->m_nWidth = 10000;
    p->InitAfterInsert(nullptr);
    return p;
  }
  // "one\rtwo\rthree\rfour\r": paragraphs end at 4, 8, 14, 19.
  std::unique_ptr<CParaPaibanArea> FourParagraphs() {
    auto p = NewArea();
    SetText(*p, "one\rtwo\rthree\rfour\r");
    LinesPerParagraph(*p);
    // A run is a format word and the position where it ends. Word 1 covers "one" and "two", word 2
    // covers "three", and numbering word 30001 covers "four".
    SetRuns(*p, {{1, 8}, {2, 14}, {30001, 19}});
    return p;
  }
  // The test framework builds a new fixture for each test, so changes to the engine do not carry
  // over to the next one.
  CParaTestEngine m_engine;
};

// ---------------------------------------------------------------------------------------

TEST_F(ParaAreaTest, FreshAreaWritesOnlyAnEmptyChunk1025) {
  auto a = NewArea();
  EXPECT_EQ(PARA_AREA_TYPE_ID, a->GetObjectType());
  // A fresh area holds a single byte of text, covered by one run of word 0 that ends at 1.
  EXPECT_EQ((std::vector<std::pair<WORD, LONG>>{{0, 1}}), Runs(*a));
  ASSERT_EQ(1, a->m_arrWrapSegment.GetSize());
  EXPECT_EQ(0, a->m_arrWrapSegment[0]);
  // The line at its measured default, which the line area leaves out of the file.
  const int nMeasured = a->MeasureLine(0);
  // Height and ascent are both set to the measured value; a line that differs from it would add a
  // chunk of its own to the list compared below.
  a->SetLineHeight(0, nMeasured);
  a->SetLineAscent(0, nMeasured);

  const std::vector<BYTE> expected = {0x01, 0x04, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // 1025, count 0, end tag
  EXPECT_EQ(expected, PropertyList(SaveBody(*a)));
}

// Each case changes one thing in a fresh area and expects exactly one chunk more than the wrap
// block chunk, which is written even when it is empty.
TEST_F(ParaAreaTest, ChunksAreWrittenOnlyWhenTheyHoldSomething) {
  struct Case {
    const char* what;
    void (*change)(CParaPaibanArea&);
    WORD tag;
  } cases[] = {
      {"a word other than 0", [](CParaPaibanArea& a) { a.m_arrRunFormat[0] = 2; }, PARA_CHUNK_RUNS},
      {"cell alignment", [](CParaPaibanArea& a) { a.m_nCellVAlign = 1; }, PARA_CHUNK_CELL_ALIGN},
      {"a wrap segment word", [](CParaPaibanArea& a) { a.m_arrWrapSegment[0] = 1; }, PARA_CHUNK_WRAP_WORDS},
      {"an object in front", [](CParaPaibanArea& a) { a.AddFloatingObject(NewShape(LAYOUT_IN_FRONT, 1)); },
       AREA_CHUNK_FRONT_OBJECTS},
      {"an object behind", [](CParaPaibanArea& a) { a.AddFloatingObject(NewShape(LAYOUT_BEHIND, 1)); },
       AREA_CHUNK_BEHIND_OBJECTS},
      {"a wrapped object", [](CParaPaibanArea& a) { a.AddFloatingObject(NewShape(LAYOUT_WRAP_BOTH, 1)); },
       AREA_CHUNK_WRAP_OBJECTS},
      {"a link",
       [](CParaPaibanArea& a) {
         // The area takes the link over and deletes it, so the test does not.
         auto* l = new tagHyperLink;
         l->m_nType = HYPERLINK_PATH;
         l->m_nStart = 0;
         l->m_nEnd = 1;
         a.AddHyperLink(l);
       },
       PARA_CHUNK_HYPERLINKS},
  };
  for (const Case& c : cases) {
    auto a = NewArea();
    c.change(*a);
    const std::vector<WORD> tags = Tags(PropertyList(SaveBody(*a)));
    std::vector<WORD> mine;
    // These areas keep the line values from set-up, so the chunk of the line area may be present.
    // It is left out of the comparison.
    for (WORD t : tags)
      if (t != LINE_AREA_CHUNK_LINES) mine.push_back(t);
    std::vector<WORD> expected = {PARA_CHUNK_WRAP_BLOCKS};
    // Chunks are expected in ascending order of their tags, so a tag below that of the wrap blocks
    // comes before it and a higher one after it.
    if (c.tag < PARA_CHUNK_WRAP_BLOCKS)
      expected.insert(expected.begin(), c.tag);
    else
      expected.push_back(c.tag);
    EXPECT_EQ(expected, mine) << c.what;
  }
}

// Fills an area with something for nearly every chunk, loads its body into a second area and
// compares the parts. Saving the second area must then give identical bytes, which also covers
// fields that are not compared one by one.
TEST_F(ParaAreaTest, RoundTripKeepsRunsLinksObjectsAndBlocks) {
  auto a = FourParagraphs();
  a->m_nCellVAlign = 2;
  a->m_arrWrapSegment[1] = 1;
  a->AddFloatingObject(NewShape(LAYOUT_IN_FRONT, 11));
  a->AddFloatingObject(NewShape(LAYOUT_BEHIND, 12, 1));
  CParaTestShape* pWrapA = NewShape(LAYOUT_WRAP_LEFT, 13, 1);
  CParaTestShape* pWrapB = NewShape(LAYOUT_WRAP_RIGHT, 14, 2);
  a->AddFloatingObject(pWrapA);
  a->AddFloatingObject(pWrapB);
  CAroundBlock block;
  block.m_nAnchorLine = 1;
  block.m_nTopOffset = -50;
  block.m_nBottomOffset = 900;
  block.m_arrSegments.Add(CRect(0, -50, 4000, 900));
  block.m_arrSegments.Add(CRect(6000, -50, 10000, 900));
  // The block names the shapes in the reverse of their order in the wrap list, so its stored
  // indexes are 1 and 0. An area that loaded them in list order would fail the checks below.
  block.m_arrObjects.Add(pWrapB);
  block.m_arrObjects.Add(pWrapA);
  a->m_arrAroundBlocks.Add(block);
  const char* texts[][2] = {{"C:\\a.doc", ""}, {"b.png", "提示"}};
  for (int i = 0; i < 2; ++i) {
    auto* l = new tagHyperLink;
    l->m_nType = (BYTE)(i + 1);
    // The links cover 4 to 7 ("two") and 8 to 11 (the first three letters of "three").
    l->m_nStart = 4 + i * 4;
    l->m_nEnd = 7 + i * 4;
    l->m_strPath = texts[i][0];
    l->m_strText = texts[i][1];
    a->AddHyperLink(l);
  }
  // Ties the second link to record 1 of the link target files. The first link stays without a
  // record, so the load has to tell the two cases apart.
  a->AttachLinkTargetFile(1, a->GetHyperLink(1));

  const std::vector<BYTE> body = SaveBody(*a);
  // A body of every kind of chunk starts the corpora of the area and chunk-list harnesses.
  testsupport::KeepFuzzSeed("fuzz_area_seeds", "runs-links-objects-blocks", body);
  testsupport::KeepFuzzSeed("fuzz_chunks_seeds", "area-body", body);
  auto b = NewArea();
  ASSERT_EQ(0, LoadInto(*b, body));
  EXPECT_EQ(Runs(*a), Runs(*b));
  EXPECT_EQ(2, b->m_nCellVAlign);
  ASSERT_EQ(4, b->m_arrWrapSegment.GetSize());
  EXPECT_EQ(1, b->m_arrWrapSegment[1]);
  ASSERT_EQ(1, b->m_arrFrontObjects.GetSize());
  ASSERT_EQ(1, b->m_arrBehindObjects.GetSize());
  ASSERT_EQ(2, b->m_arrWrapObjects.GetSize());
  EXPECT_EQ(12, static_cast<CParaTestShape*>(b->m_arrBehindObjects[0])->m_nValue);
  ASSERT_EQ(1, b->m_arrAroundBlocks.GetSize());
  const CAroundBlock& loaded = b->m_arrAroundBlocks[0];
  ASSERT_EQ(2, loaded.m_arrObjects.GetSize());
  EXPECT_EQ(b->m_arrWrapObjects[1], loaded.m_arrObjects[0]) << "indexes resolve to the loaded wrap list";
  EXPECT_EQ(b->m_arrWrapObjects[0], loaded.m_arrObjects[1]);
  EXPECT_EQ(CRect(6000, -50, 10000, 900), loaded.m_arrSegments[1]);
  ASSERT_EQ(2, b->GetHyperLinkCount());
  EXPECT_STREQ("提示", b->GetHyperLink(1)->m_strText);
  EXPECT_EQ(8, b->GetHyperLink(1)->m_nStart);
  // Both areas share one engine, so these lookups go by the addresses of the links that b created
  // while loading.
  EXPECT_EQ(-1, b->FindLinkTargetFile(b->GetHyperLink(0)));
  EXPECT_EQ(1, b->FindLinkTargetFile(b->GetHyperLink(1)));
  // Written again, the loaded area gives the same bytes.
  EXPECT_EQ(body, SaveBody(*b));
}

TEST_F(ParaAreaTest, LinkListChunkEdgeCases) {
  auto a = NewArea();
  const std::vector<BYTE> body = SaveBody(*a);
  // A first byte with the high bit set: no link.
  {
    auto b = NewArea();
    ASSERT_EQ(0, LoadInto(*b, WithChunk(body, PARA_CHUNK_HYPERLINKS, {0x80})));
    EXPECT_EQ(0, b->GetHyperLinkCount());
  }
  // A link of an embedded file beyond the engine's table grows the table with empty
  // records; the link is listed by its own record.
  {
    // One link by hand: its type, start 0, end 1, the path "x.y" with its closing zero counted in
    // the length 4, an empty string, record number 3, and then a byte with the high bit set that
    // ends the list.
    std::vector<BYTE> p = {HYPERLINK_EMBEDDED};
    Put32(p, 0);
    Put32(p, 1);
    p.insert(p.end(), {4, 'x', '.', 'y', 0, 0});
    Put16(p, 3);
    p.push_back(0xFF);
    const int nBefore = m_engine.GetLinkTargetFileCount();
    auto b = NewArea();
    ASSERT_EQ(0, LoadInto(*b, WithChunk(body, PARA_CHUNK_HYPERLINKS, p)));
    ASSERT_EQ(1, b->GetHyperLinkCount());
    EXPECT_STREQ("x.y", b->GetHyperLink(0)->m_strPath);
    // Record 3 needs a table of at least four. The maximum allows for a table that was already
    // longer, which must not shrink.
    EXPECT_EQ(std::max(nBefore, 4), m_engine.GetLinkTargetFileCount());
    EXPECT_EQ(3, m_engine.FindLinkTargetFile(b->GetHyperLink(0)));
    // A deleted link leaves the engine's record, so its address cannot be mistaken later.
    tagHyperLink* pLink = b->GetHyperLink(0);
    // From here on pLink is just an address to look up; the link it pointed to went away with the
    // area.
    b.reset();
    EXPECT_EQ(-1, m_engine.FindLinkTargetFile(pLink));
  }
  // A list that runs past its chunk is damage.
  {
    auto b = NewArea();
    // The payload ends after the type and two bytes, in the middle of the 4-byte start position.
    EXPECT_EQ(FILE_ERROR_DAMAGED, LoadInto(*b, WithChunk(body, PARA_CHUNK_HYPERLINKS, {1, 0, 0})));
  }
}

// The pairs probe both sides of each limit: 2 and 3 for the descriptors, 30001 and 30002 for the
// items, 60031 and 60032 as well as 61000 and 61032 for the two higher ranges.
TEST_F(ParaAreaTest, FormatWordsOutsideTheTablesBecomeZeroOnLoad) {
  // The engine has 3 paragraph descriptors and 2 numbering items.
  struct Case {
    WORD word;
    WORD expected;
  } cases[] = {
      {2, 2},          {3, 0},          {29999, 0},      {30001, 30001}, {30002, 0},
      {60031, 60031},  {60032, 0},      {60999, 0},      {61000, 61000}, {61032, 0},
      {65535, 0},
  };
  for (const Case& c : cases) {
    auto a = NewArea();
    // The word is put into the table directly and saved as it stands, so the correction seen below
    // happens on load.
    a->m_arrRunFormat[0] = c.word;
    auto b = NewArea();
    ASSERT_EQ(0, LoadInto(*b, SaveBody(*a)));
    EXPECT_EQ(c.expected, b->GetParaFormatWord(0)) << c.word;
  }
}

// Whatever the stored table says, the loaded runs must rise, end at paragraph ends and reach the
// end of the text. Sound entries before the damage are kept.
TEST_F(ParaAreaTest, UnsoundRunTablesAreRebuiltFromTheText) {
  // "one\rtwo\rthree\rfour\r": paragraph ends 4, 8, 14, 19.
  struct Case {
    const char* what;
    std::vector<BYTE> payload;
    std::vector<std::pair<WORD, LONG>> expected;
  } cases[] = {
      {"ends fall", {}, {{1, 4}, {0, 19}}},
      {"last end short of the text", {}, {{1, 8}, {2, 14}, {0, 19}}},
      {"end beyond the text", {}, {{1, 8}, {2, 19}}},
      {"end inside a paragraph", {}, {{1, 8}, {2, 19}}},
  };
  auto runs = [](std::vector<std::pair<WORD, LONG>> r) {
    // An entry takes 6 bytes: a 2-byte word followed by a 4-byte end position.
    std::vector<BYTE> p;
    for (auto& e : r) {
      Put16(p, e.first);
      Put32(p, (DWORD)e.second);
    }
    return p;
  };
  // The second end, 3, lies before the first, 4. The run up to 4 survives and the rest of the text
  // gets word 0.
  cases[0].payload = runs({{1, 4}, {2, 3}, {0, 19}});
  // The table stops at 14 while the text has 19 bytes, so a run of word 0 fills the gap.
  cases[1].payload = runs({{1, 8}, {2, 14}});
  // The end 40 is cut back to the text length, 19.
  cases[2].payload = runs({{1, 8}, {2, 40}});
  // Position 10 lies inside "three", which runs from 8 to 14. No run may end there, so word 2 goes
  // on to 19.
  cases[3].payload = runs({{1, 8}, {2, 10}, {2, 19}});
  auto a = FourParagraphs();
  const std::vector<BYTE> body = SaveBody(*a);
  for (const Case& c : cases) {
    auto b = NewArea();
    ASSERT_EQ(0, LoadInto(*b, WithChunk(body, PARA_CHUNK_RUNS, c.payload))) << c.what;
    EXPECT_EQ(c.expected, Runs(*b)) << c.what;
  }
  // An odd run chunk length reads whole entries only; a missing chunk gives the default run.
  {
    auto b = NewArea();
    std::vector<BYTE> p = runs({{2, 19}});
    // The payload is now 7 bytes long: one whole entry and a stray byte.
    p.push_back(7);
    ASSERT_EQ(0, LoadInto(*b, WithChunk(body, PARA_CHUNK_RUNS, p)));
    EXPECT_EQ((std::vector<std::pair<WORD, LONG>>{{2, 19}}), Runs(*b));
  }
}

TEST_F(ParaAreaTest, WrapBlocksWithUnknownObjectsAreDropped) {
  auto a = FourParagraphs();
  a->AddFloatingObject(NewShape(LAYOUT_WRAP_BOTH, 1));
  std::vector<BYTE> p;
  Put32(p, 2);
  // Two blocks that differ in nothing but the index of their single object. Index 0 names the one
  // wrapped shape, while 5 names nothing and makes the load drop its block.
  for (WORD nIndex : {(WORD)0, (WORD)5}) {
    Put32(p, 1);
    Put32(p, 0);
    Put32(p, 400);
    Put32(p, 0);
    Put16(p, 1);
    Put16(p, nIndex);
  }
  auto b = NewArea();
  ASSERT_EQ(0, LoadInto(*b, WithChunk(SaveBody(*a), PARA_CHUNK_WRAP_BLOCKS, p)));
  ASSERT_EQ(1, b->m_arrAroundBlocks.GetSize());
  EXPECT_EQ(b->m_arrWrapObjects[0], b->m_arrAroundBlocks[0].m_arrObjects[0]);
  // A block count the chunk cannot hold is damage, not a huge allocation.
  std::vector<BYTE> q;
  // The payload consists of this count alone, with no block data behind it.
  Put32(q, 0x40000000);
  auto c = NewArea();
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadInto(*c, WithChunk(SaveBody(*a), PARA_CHUNK_WRAP_BLOCKS, q)));
}

// ---- Runs and links under edits ----

TEST_F(ParaAreaTest, EnterInsideARunKeepsOneRun) {
  // The runs start as (1, 8), (2, 14), (30001, 19). An insertion moves the ends that lie behind
  // it.
  auto a = FourParagraphs();
  InsertText(*a, 5, "\r");  // "one\rt\rwo\r..." inside the first run
  EXPECT_EQ((std::vector<std::pair<WORD, LONG>>{{1, 9}, {2, 15}, {30001, 20}}), Runs(*a));
  // At a run's start the new paragraph belongs to that run.
  InsertText(*a, 9, "\r");
  // The end at 9 equals the insert position and stays; just the ends behind it move, from 15 to 16
  // and from 20 to 21. The new mark at 9 therefore falls into the run of word 2.
  EXPECT_EQ((std::vector<std::pair<WORD, LONG>>{{1, 9}, {2, 16}, {30001, 21}}), Runs(*a));
  EXPECT_EQ(2, a->GetParaFormatWord(a->ParagraphFromPosition(9)));
}

// After a deletion each run must still end at a paragraph end. Deleting the mark at 7 leaves the
// first end inside "twothree", so that run grows to 13 and swallows the run of word 2.
TEST_F(ParaAreaTest, DeletionsKeepRunsOnParagraphs) {
  struct Case {
    const char* what;
    int pos, count;
    std::vector<std::pair<WORD, LONG>> expected;
  } cases[] = {
      {"all bytes of a run", 8, 6, {{1, 8}, {30001, 13}}},
      {"inside a paragraph", 9, 2, {{1, 8}, {2, 12}, {30001, 17}}},
      {"a paragraph mark joins into the first run", 7, 1, {{1, 13}, {30001, 18}}},
      {"across two marks", 2, 11, {{1, 3}, {30001, 8}}},
      {"everything but the last mark", 0, 18, {{30001, 1}}},
  };
  for (const Case& c : cases) {
    auto a = FourParagraphs();
    // In the case across two marks the text becomes "on", "four". The first run would end at 2,
    // inside "on", and is extended to 3. In the last case the first two runs have no text left and
    // vanish, so the word of the remaining mark wins.
    DeleteText(*a, c.pos, c.count);
    EXPECT_EQ(c.expected, Runs(*a)) << c.what;
    // The last run has to end exactly at the end of the text, whatever was deleted.
    EXPECT_EQ(a->m_strText.GetLength(), a->m_arrRunEnd[a->m_arrRunEnd.GetSize() - 1]) << c.what;
  }
}

// The link covers 4 to 7. Deleting 2 to 5 moves its start back to 2 and its end to 4; deleting 5
// to 9 cuts its end to 5. Inserted text joins the link if it goes in after the start and before
// the end.
TEST_F(ParaAreaTest, LinksFollowEditsAndVanishWithTheirText) {
  struct Case {
    const char* what;
    bool insert;
    int pos, count;
    LONG start, end;  // -1: removed
  } cases[] = {
      {"delete exactly the link", false, 4, 3, -1, -1},
      {"delete ending inside", false, 2, 3, 2, 4},
      {"delete starting inside", false, 5, 4, 4, 5},
      {"delete before", false, 0, 2, 2, 5},
      {"insert at the start moves it", true, 4, 2, 6, 9},
      {"insert at the end leaves it", true, 7, 2, 4, 7},
      {"insert inside grows it", true, 5, 2, 4, 9},
  };
  for (const Case& c : cases) {
    // The cases share one static record of undo requests, and each case checks its count from
    // zero.
    CParaPaibanArea::ClearRecordedUndoRequests();
    auto a = FourParagraphs();
    auto* l = new tagHyperLink;
    l->m_nType = HYPERLINK_PATH;
    l->m_nStart = 4;
    l->m_nEnd = 7;  // "two"
    l->m_strPath = "t.svf";
    a->AddHyperLink(l);
    if (c.insert)
      InsertText(*a, c.pos, std::string((size_t)c.count, 'x'));
    else
      DeleteText(*a, c.pos, c.count);
    if (c.start < 0) {
      EXPECT_EQ(0, a->GetHyperLinkCount()) << c.what;
      ASSERT_EQ(1, CParaPaibanArea::GetRecordedUndoCount()) << c.what;
      // The request keeps the link as it was before the edit, with its index, its old positions 4
      // and 7 and its path, because the link itself has already left the list.
      const tagUndoRequest& r = CParaPaibanArea::GetRecordedUndo(0);
      EXPECT_EQ(UNDO_REQUEST_TEXT_HYPERLINK, r.nKind);
      EXPECT_EQ(0, r.nLinkIndex);
      EXPECT_EQ(4, r.nLinkStart);
      EXPECT_EQ(7, r.nLinkEnd);
      EXPECT_STREQ("t.svf", r.strLinkPath);
      EXPECT_EQ(a.get(), r.pArea);
      continue;
    }
    ASSERT_EQ(1, a->GetHyperLinkCount()) << c.what;
    EXPECT_EQ(c.start, a->GetHyperLink(0)->m_nStart) << c.what;
    EXPECT_EQ(c.end, a->GetHyperLink(0)->m_nEnd) << c.what;
    EXPECT_EQ(0, CParaPaibanArea::GetRecordedUndoCount()) << c.what;
  }
}

TEST_F(ParaAreaTest, ALinkOverObjectPlaceholdersOnlyIsRemoved) {
  auto a = FourParagraphs();
  CParaTestShape* pInline = NewShape(LAYOUT_INLINE, 5);
  // The shape goes straight into the inline list instead of through a method of the area, so the
  // parent has to be set by hand.
  pInline->m_pParent = a.get();
  a->m_arrObjects.Add(pInline);
  a->m_arrAttr[4] = ATTR_OBJECT;  // "t" becomes the object's placeholder
  auto* l = new tagHyperLink;
  l->m_nStart = 4;
  l->m_nEnd = 6;
  a->AddHyperLink(l);
  // The link shrinks from 4 to 6 down to 4 to 5, the placeholder alone. It still has a length, but
  // no real text, and so it is removed with an undo request.
  DeleteText(*a, 5, 1);  // the link keeps only the placeholder
  EXPECT_EQ(0, a->GetHyperLinkCount());
  EXPECT_EQ(1, CParaPaibanArea::GetRecordedUndoCount());
}

// A link's end is exclusive: a caret at 4 follows the link and a caret at 7 does not. A selected
// object keeps the link closed even when the caret is inside it.
TEST_F(ParaAreaTest, ADoubleClickInsideALinkFollowsIt) {
  auto a = FourParagraphs();
  auto* l = new tagHyperLink;
  l->m_nType = HYPERLINK_PATH;
  l->m_nStart = 4;
  l->m_nEnd = 7;
  a->AddHyperLink(l);
  CParaTestShape selected;
  struct Case {
    const char* what;
    BOOL doubleClick;
    CDrawObject* selected;
    LONG caret;
    bool follows;
  } cases[] = {
      {"a single click", FALSE, nullptr, 5, false},
      {"a double click inside", TRUE, nullptr, 5, true},
      {"at the link's start", TRUE, nullptr, 4, true},
      {"at the link's end", TRUE, nullptr, 7, false},
      {"with an object selected", TRUE, &selected, 5, false},
  };
  for (const Case& c : cases) {
    // The engine's list grows with every link followed, so it is emptied to let each case count
    // from 0.
    m_engine.m_opened.clear();
    m_engine.m_bDoubleClick = c.doubleClick;
    m_engine.m_pSelected = c.selected;
    a->m_nCaret = c.caret;
    a->OnLButtonUp(0, 0);
    a->m_nCaret = c.caret;
    EXPECT_EQ(c.follows ? 1u : 0u, m_engine.m_opened.size()) << c.what;
    if (c.follows && !m_engine.m_opened.empty()) {
      EXPECT_EQ(l, m_engine.m_opened[0]) << c.what;
    }
  }
  m_engine.m_bDoubleClick = FALSE;
  // The engine outlives the local shape, so the pointer to it must not stay behind.
  m_engine.m_pSelected = nullptr;
}

TEST_F(ParaAreaTest, PastedObjectsStopAtAnUnknownTypeId) {
  auto a = FourParagraphs();
  CMemFile f;
  // Writes an object the way the paste format holds it: a chunk with the type id first, then the
  // object's own body. A null object leaves just the id.
  auto writeObject = [&](LONG nTypeId, CDrawObject* pObject) {
    CChunkWriter chunk;
    chunk.BeginChunk(&f, AREA_CHUNK_OBJECT, 0);
    CChunkWriter::WriteU32(&f, (DWORD)nTypeId);
    if (pObject != nullptr) pObject->Save(&f);
    chunk.EndChunk();
  };
  // These shapes are merely saved and never handed to an area, so the test keeps ownership of
  // them.
  std::unique_ptr<CParaTestShape> first(NewShape(LAYOUT_IN_FRONT, 1));
  std::unique_ptr<CParaTestShape> third(NewShape(LAYOUT_IN_FRONT, 3));
  writeObject(CParaTestShape::TypeId(), first.get());
  {
    CChunkWriter unknown;  // unknown chunks are skipped and reported
    unknown.BeginChunk(&f, 4321, 1);
    CChunkWriter::WriteU8(&f, 0);
  }
  // No class has this type id, so reading ends here. The third object is well formed but must not
  // be read, which is why one object is expected below.
  writeObject(0x7FFFFFF0, nullptr);
  writeObject(CParaTestShape::TypeId(), third.get());
  CChunkWriter::WriteEndTag(&f);
  f.SeekToBegin();
  // The flag is global: it is cleared before the read so that a 1 can come from this stream alone,
  // and cleared again after the check for the tests that follow.
  g_bUnknownContent = 0;
  CObArray objects;
  a->ReadPastedObjects(&f, objects);
  ASSERT_EQ(1, objects.GetSize());
  EXPECT_EQ(1, static_cast<CParaTestShape*>(objects[0])->m_nValue);
  EXPECT_EQ(a.get(), static_cast<CDrawObject*>(objects[0])->m_pParent);
  EXPECT_EQ(1, g_bUnknownContent);
  g_bUnknownContent = 0;
  ASSERT_EQ(1, CParaPaibanArea::GetRecordedUndoCount());
  EXPECT_EQ(UNDO_REQUEST_DRAW_OBJECT, CParaPaibanArea::GetRecordedUndo(0).nKind);
  EXPECT_EQ(objects[0], CParaPaibanArea::GetRecordedUndo(0).pObject);
  // A CObArray does not delete what its pointers refer to, and the object was read into the
  // caller's array, so the test frees it.
  delete static_cast<CDrawObject*>(objects[0]);
}

// ---- Paragraph lookups ----

TEST_F(ParaAreaTest, ParagraphLookups) {
  auto a = FourParagraphs();
  // The lookup returns the index of a run, not of a paragraph: position 7 is in the second
  // paragraph but still in run 0. A run's end belongs to the next run, and positions at or past
  // the end of the text give the last run.
  const struct {
    int pos, run;
  } positions[] = {{0, 0}, {7, 0}, {8, 1}, {13, 1}, {14, 2}, {18, 2}, {19, 2}, {500, 2}};
  for (const auto& p : positions) EXPECT_EQ(p.run, a->ParagraphFromPosition(p.pos)) << p.pos;
  EXPECT_EQ(0, a->ParagraphOfLine(1));
  EXPECT_EQ(1, a->ParagraphOfLine(2));
  EXPECT_EQ(2, a->ParagraphOfLine(9));
  // Split a paragraph over two lines: the continuation is no paragraph start.
  a->InsertLine(3, 17, 423, 350);  // "four" now takes two lines: "fou" and "r\r"
  EXPECT_TRUE(a->IsParagraphStartLine(0));
  EXPECT_TRUE(a->IsParagraphStartLine(3));
  EXPECT_FALSE(a->IsParagraphStartLine(4));
  EXPECT_EQ(5, a->m_arrWrapSegment.GetSize()) << "a wrap word per inserted line";
  EXPECT_TRUE(a->RemoveLines(3, 1));
  EXPECT_EQ(4, a->m_arrWrapSegment.GetSize());
}

TEST_F(ParaAreaTest, GetParaFormatDecodesWordsAndTheSelectionStart) {
  auto a = FourParagraphs();
  CParaDescr* pPara = nullptr;
  tagNumberingRecord record;
  int nRun = -1;
  EXPECT_EQ(2, a->GetParaFormat(2, &pPara, &record, &nRun));
  EXPECT_EQ(m_engine.GetParaDescr(2), pPara);
  EXPECT_EQ(1, nRun);
  EXPECT_EQ(30001, a->GetParaFormat(3, &pPara, &record, &nRun));
  EXPECT_EQ(m_engine.GetParaDescr(0), pPara) << "the item's paragraph descriptor";
  // Line -1: the run at the smaller of caret and anchor.
  a->m_nCaret = 16;
  // The smaller of caret 16 and anchor 5 is 5, which lies in run 0.
  m_engine.m_nAnchor = 5;
  // The anchor belongs to the engine's current area; this area is not the engine, so the
  // engine answers for it here.
  EXPECT_EQ(1, a->GetParaFormat(-1, &pPara, nullptr, &nRun));
  EXPECT_EQ(0, nRun);
  // With an anchor of -1 there is no selection, and the caret at 16 decides alone: run 2.
  m_engine.m_nAnchor = -1;
  EXPECT_EQ(30001, a->GetParaFormat(-1, &pPara, nullptr, &nRun));
  // A word that names no descriptor.
  a->m_arrRunFormat[0] = 7;
  // The engine has descriptors 0 to 2, so word 7 gives -1, and the pointer left from the previous
  // call must be reset to null.
  EXPECT_EQ(-1, a->GetParaFormat(0, &pPara, nullptr, &nRun));
  EXPECT_EQ(nullptr, pPara);
}

// A paragraph format for a range: the run that ends at the range's end takes the word of the
// descriptor (added to the document's table once), split where the range starts inside it.
// Ranges that are bad, that no run ends at, or that would split a paragraph change nothing.
TEST_F(ParaAreaTest, SetParagraphFormatAtGivesTheRunEndingThereTheDescriptorsWord) {
  using Runs_t = std::vector<std::pair<WORD, LONG>>;
  // The text has paragraph ends at 3, 6 and 9. A range is accepted if its end is a run's end, here
  // 6 or 9, and if its start does not fall inside a paragraph of that run.
  const Runs_t before = {{0, 6}, {2, 9}};  // "ab", "cd" in descriptor 0, "ef" in 2
  CParaDescr indented;
  indented.m_nLeftIndent = 1234;  // in no descriptor of the document yet: it becomes 4
  const struct Case {
    const char* what;
    int start, end;
    Runs_t after;  // empty: refused
  } cases[] = {
      {"the whole run", 0, 6, {{4, 6}, {2, 9}}},
      {"from the second paragraph of the run: split", 3, 6, {{0, 3}, {4, 6}, {2, 9}}},
      {"from before the run: the run", 0, 9, {{0, 6}, {4, 9}}},
      {"the last run", 6, 9, {{0, 6}, {4, 9}}},
      {"no run ends there", 0, 3, {}},
      {"end beyond the text", 0, 10, {}},
      {"negative end", 0, -1, {}},
      {"negative start", -1, 6, {}},
      {"start after the end", 7, 6, {}},
      {"empty", 6, 6, {}},
      {"split inside a paragraph", 4, 6, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layout_testing::CTestDoc doc;
    doc.SetText("ab\rcd\ref\r");
    SetRuns(doc, before);
    doc.LayoutLines(-1000000, 0);
    // The saved bytes are the yardstick for refused ranges: the body must not differ in any stored
    // detail, and the descriptor table must not grow either.
    const std::vector<BYTE> saved = SaveBody(doc);
    const BOOL bDone = doc.SetParagraphFormatAt(c.start, c.end, indented);
    if (c.after.empty()) {
      EXPECT_FALSE(bDone);
      EXPECT_EQ(saved, SaveBody(doc));
      EXPECT_EQ(4u, doc.m_paras.size());
      continue;
    }
    EXPECT_TRUE(bDone);
    EXPECT_EQ(c.after, Runs(doc));
    ASSERT_EQ(5u, doc.m_paras.size());
    EXPECT_EQ(1234, doc.m_paras[4].m_nLeftIndent);
    // Once more: the word is there already, nothing is written.
    EXPECT_FALSE(doc.SetParagraphFormatAt(c.start, c.end, indented));
    EXPECT_EQ(c.after, Runs(doc));
    EXPECT_EQ(5u, doc.m_paras.size());
    EXPECT_MODEL_VALID(doc);
    const std::vector<BYTE> written = SaveBody(doc);
    layout_testing::CTestDoc loaded;
    // The descriptors are not part of the body. Without them word 4 would lie outside the table of
    // the loaded document and turn into 0.
    loaded.m_paras = doc.m_paras;
    ASSERT_EQ(0, LoadInto(loaded, written));
    EXPECT_MODEL_VALID(loaded);
    EXPECT_EQ(c.after, Runs(loaded));
    EXPECT_EQ(written, SaveBody(loaded));
  }
}

// A descriptor the document has already gives its own word; an area without a document has
// no table to give it a word and changes nothing.
TEST_F(ParaAreaTest, SetParagraphFormatAtFindsTheDocumentsDescriptorAndNeedsADocument) {
  layout_testing::CTestDoc doc;
  doc.SetText("ab\rcd\r");
  doc.LayoutLines(-1000000, 0);
  // Positions 3 to 6 are the second of two paragraphs in one run, so the run is split at 3. The
  // table keeps its four entries because an equal descriptor is found.
  EXPECT_TRUE(doc.SetParagraphFormatAt(3, 6, doc.m_paras[layout_testing::PARA_INDENTED]));
  EXPECT_EQ((std::vector<std::pair<WORD, LONG>>{{0, 3}, {layout_testing::PARA_INDENTED, 6}}), Runs(doc));
  EXPECT_EQ(4u, doc.m_paras.size());
  EXPECT_MODEL_VALID(doc);

  CParaPaibanArea alone;
  alone.InitAfterInsert(nullptr);
  alone.AppendText("ab\r");
  // The area starts with its one byte from set-up, so the appended text ends at 4 and the run does
  // too. The range itself would be acceptable; the missing document is the reason for the refusal.
  EXPECT_FALSE(alone.SetParagraphFormatAt(1, 4, doc.m_paras[layout_testing::PARA_INDENTED]));
  EXPECT_EQ((std::vector<std::pair<WORD, LONG>>{{0, 4}}), Runs(alone));
}

TEST_F(ParaAreaTest, RemapParaFormats) {
  auto a = FourParagraphs();
  SetRuns(*a, {{1, 4}, {2, 8}, {30001, 14}, {60003, 19}});
  CWordArray paraMap;
  CWordArray itemMap;
  for (WORD w : {5, 6, 7}) paraMap.Add(w);
  for (WORD w : {9, 4}) itemMap.Add(w);
  // Plain words index the first map: 1 becomes 6 and 2 becomes 7. Numbering words index the second
  // map after taking off 30000, so 30001 becomes 30000 + 4. Word 60003 belongs to neither map and
  // stays.
  a->RemapParaFormats(paraMap, itemMap);
  EXPECT_EQ((std::vector<std::pair<WORD, LONG>>{{6, 4}, {7, 8}, {30004, 14}, {60003, 19}}), Runs(*a));
}

TEST_F(ParaAreaTest, RemapParaFormatsMakesWordsOutsideTheMapsPlain) {
  auto a = FourParagraphs();
  SetRuns(*a, {{3, 4}, {1, 8}, {30002, 14}, {61003, 19}});
  CWordArray paraMap;
  CWordArray itemMap;
  for (WORD w : {5, 6}) paraMap.Add(w);
  itemMap.Add(9);
  // Word 3 is beyond the two entries of the first map and 30002 beyond the single entry of the
  // second, so both become 0. Word 1 still maps to 6, and 61003 is not remapped.
  a->RemapParaFormats(paraMap, itemMap);
  EXPECT_EQ((std::vector<std::pair<WORD, LONG>>{{0, 4}, {6, 8}, {0, 14}, {61003, 19}}), Runs(*a));
}

// ---- Clearing, set-up, copying, lists ----

TEST_F(ParaAreaTest, ClearContentKeepsTheFirstWordAndDeletesTheRest) {
  auto a = FourParagraphs();
  a->m_nCellVAlign = 1;
  a->AddFloatingObject(NewShape(LAYOUT_IN_FRONT, 1));
  a->AddFloatingObject(NewShape(LAYOUT_WRAP_BOTH, 2));
  a->m_arrAroundBlocks.Add(CAroundBlock());
  a->AddHyperLink(new tagHyperLink);
  a->ClearContent();
  // One byte of text is left after clearing, and its run keeps word 1, the word the first run had
  // before.
  EXPECT_EQ((std::vector<std::pair<WORD, LONG>>{{1, 1}}), Runs(*a));
  EXPECT_EQ(0, a->m_nCellVAlign);
  EXPECT_EQ(1, a->m_arrWrapSegment.GetSize());
  EXPECT_EQ(0, a->m_arrFrontObjects.GetSize() + a->m_arrWrapObjects.GetSize());
  EXPECT_EQ(0, a->m_arrAroundBlocks.GetSize());
  EXPECT_EQ(0, a->GetHyperLinkCount());
  // Set-up starts from word 0.
  ASSERT_TRUE(a->InitAfterInsert(nullptr));
  EXPECT_EQ((std::vector<std::pair<WORD, LONG>>{{0, 1}}), Runs(*a));
}

TEST_F(ParaAreaTest, ClearTextThenAppendedTextMovesTheRunAndLine) {
  auto a = FourParagraphs();
  a->ClearText();
  EXPECT_EQ(0, a->m_strText.GetLength());
  // Unlike ClearContent, this leaves no text at all, yet one run and one line remain with their
  // ends at 0, so that appended text has something to extend.
  EXPECT_EQ((std::vector<std::pair<WORD, LONG>>{{1, 0}}), Runs(*a));
  EXPECT_EQ(0, a->GetLineEnd(0));
  EXPECT_EQ(0, a->AppendText(""));
  // The return value is the number of bytes appended. The run and the line stretch to the new end,
  // and no new run is made.
  EXPECT_EQ(4, a->AppendText("abc\r"));
  EXPECT_EQ((std::vector<std::pair<WORD, LONG>>{{1, 4}}), Runs(*a));
  EXPECT_EQ(4, a->GetLineEnd(0));
  EXPECT_EQ(2, a->AppendText("d\r"));
  EXPECT_EQ((std::vector<std::pair<WORD, LONG>>{{1, 6}}), Runs(*a));
  EXPECT_EQ(6, a->m_arrAttr.GetSize());
}

// Objects are cloned with the new area as their parent. A block refers to objects that the wrap
// list owns, so its pointers must be translated from the old shapes to their clones.
TEST_F(ParaAreaTest, CopyClonesObjectsOnceAndBlocksPointAtTheClones) {
  auto a = FourParagraphs();
  CParaTestShape* pWrap = NewShape(LAYOUT_WRAP_BOTH, 21, 1);
  a->AddFloatingObject(NewShape(LAYOUT_BEHIND, 20));
  a->AddFloatingObject(pWrap);
  CAroundBlock block;
  block.m_nAnchorLine = 1;
  block.m_arrObjects.Add(pWrap);
  a->m_arrAroundBlocks.Add(block);
  auto* l = new tagHyperLink;
  l->m_nStart = 1;
  l->m_nEnd = 2;
  a->AddHyperLink(l);

  auto b = NewArea();
  b->CopyFrom(a.get());
  EXPECT_EQ(Runs(*a), Runs(*b));
  ASSERT_EQ(1, b->m_arrWrapObjects.GetSize());
  ASSERT_EQ(1, b->m_arrBehindObjects.GetSize());
  CDrawObject* pClone = static_cast<CDrawObject*>(b->m_arrWrapObjects[0]);
  EXPECT_NE(pWrap, pClone);
  EXPECT_EQ(21, static_cast<CParaTestShape*>(pClone)->m_nValue);
  EXPECT_EQ(b.get(), pClone->m_pParent);
  ASSERT_EQ(1, b->m_arrAroundBlocks.GetSize());
  ASSERT_EQ(1, b->m_arrAroundBlocks[0].m_arrObjects.GetSize());
  // A block that still held pWrap would refer to a shape owned by the source area and would dangle
  // once that area is gone.
  EXPECT_EQ(pClone, b->m_arrAroundBlocks[0].m_arrObjects[0]);
  ASSERT_EQ(1, b->GetHyperLinkCount());
  EXPECT_NE(l, b->GetHyperLink(0));
  EXPECT_EQ(2, b->GetHyperLink(0)->m_nEnd);
}

// The three wrap modes share one list, and so do the two inline modes; in front and behind have a
// list each.
TEST_F(ParaAreaTest, ObjectListsByLayoutMode) {
  auto a = FourParagraphs();
  struct Case {
    BYTE mode;
    CObArray* list;
  } cases[] = {
      {LAYOUT_IN_FRONT, &a->m_arrFrontObjects},   {LAYOUT_BEHIND, &a->m_arrBehindObjects},
      {LAYOUT_WRAP_LEFT, &a->m_arrWrapObjects},   {LAYOUT_WRAP_RIGHT, &a->m_arrWrapObjects},
      {LAYOUT_WRAP_BOTH, &a->m_arrWrapObjects},   {LAYOUT_INLINE, &a->m_arrObjects},
      {LAYOUT_INLINE_BLOCK, &a->m_arrObjects},
  };
  for (const Case& c : cases) EXPECT_EQ(c.list, a->GetListForMode(c.mode)) << (int)c.mode;

  CParaTestShape* pFront = NewShape(LAYOUT_IN_FRONT, 1);
  CParaTestShape* pBehind = NewShape(LAYOUT_BEHIND, 2);
  CParaTestShape* pWrap = NewShape(LAYOUT_WRAP_BOTH, 3);
  a->AddFloatingObject(pWrap);
  a->AddFloatingObject(pFront);
  a->AddFloatingObject(pBehind);
  // Front then behind; the wrap list is not visited.
  int nCursor = 0;
  // The cursor is advanced by the call and carries the position across both lists. The shapes come
  // back in list order, not in the order in which they were added.
  EXPECT_EQ(pFront, a->NextFloatingObject(nCursor));
  EXPECT_EQ(pBehind, a->NextFloatingObject(nCursor));
  EXPECT_EQ(nullptr, a->NextFloatingObject(nCursor));

  CObArray* pList = nullptr;
  // Searches the area's lists and reports through pList which one holds the object;
  // FindObjectIndex looks in the given list alone and returns -1 if it is not there.
  EXPECT_EQ(0, a->FindObjectIndexInList(pWrap, pList));
  EXPECT_EQ(&a->m_arrWrapObjects, pList);
  EXPECT_EQ(-1, a->FindObjectIndex(pWrap, &a->m_arrFrontObjects));
  // Taken out, not deleted.
  EXPECT_TRUE(a->RemoveObject(pWrap));
  EXPECT_FALSE(a->RemoveObject(pWrap));
  EXPECT_EQ(0, a->m_arrWrapObjects.GetSize());
  // RemoveObject gives ownership back to the caller.
  delete pWrap;
}

TEST_F(ParaAreaTest, ShiftAnchoredObjectsClampsAndLaysOut) {
  auto a = FourParagraphs();  // four lines
  CParaTestShape* pFront = NewShape(LAYOUT_IN_FRONT, 1, 2);
  CParaTestShape* pEarly = NewShape(LAYOUT_BEHIND, 2, 0);
  CParaTestShape* pWrap = NewShape(LAYOUT_WRAP_BOTH, 3, 3);
  a->AddFloatingObject(pFront);
  a->AddFloatingObject(pEarly);
  a->AddFloatingObject(pWrap);
  CAroundBlock block;
  block.m_nAnchorLine = 3;
  a->m_arrAroundBlocks.Add(block);
  a->ShiftAnchoredObjects(2, -5);
  EXPECT_EQ(2, pFront->m_nAnchorLine) << "not above the line itself";
  EXPECT_EQ(2, pWrap->m_nAnchorLine);
  EXPECT_EQ(0, pEarly->m_nAnchorLine);
  EXPECT_EQ(1, pFront->m_nLayouts);
  EXPECT_EQ(0, pEarly->m_nLayouts);
  EXPECT_EQ(2, a->m_arrAroundBlocks[0].m_nAnchorLine);
  a->ShiftAnchoredObjects(1, 1);
  EXPECT_EQ(3, pFront->m_nAnchorLine);
  EXPECT_EQ(3, a->m_arrAroundBlocks[0].m_nAnchorLine);
}

TEST_F(ParaAreaTest, SaveRangeFormatsWritesTheRunsOfTheRange) {
  auto a = FourParagraphs();  // runs (1, 8) (2, 14) (30001, 19)
  CParaTestShape* pInBand = NewShape(LAYOUT_IN_FRONT, 1, 1);
  pInBand->m_y = 10;
  pInBand->m_nHeight = 300;
  a->AddFloatingObject(pInBand);
  a->AddFloatingObject(NewShape(LAYOUT_BEHIND, 2, 3));  // below the band
  CMemFile f;
  a->SaveRangeFormats(&f, 4, 14);  // "two\rthree\r": whole lines 1 and 2
  const std::vector<BYTE> b = Bytes(f);
  ASSERT_GE(b.size(), 6u);
  EXPECT_EQ(PARA_CHUNK_RUNS, b[0] | b[1] << 8);
  // Three entries of 6 bytes each.
  ASSERT_EQ(18u, Le32(b, 2));
  // Runs 0 to 2 (the run of the end position) with ends relative to the start; the run of
  // the end gets the range's length.
  const std::vector<BYTE> runs(b.begin() + 6, b.begin() + 24);
  std::vector<BYTE> expected;
  // The first run ends at 8, which is 4 bytes after the range's start at 4. The second ends at 14,
  // giving 10. The third really ends at 19 and is cut to the range's length, also 10, so it is
  // empty but still carries its word.
  Put16(expected, 1);
  Put32(expected, 4);
  Put16(expected, 2);
  Put32(expected, 10);
  Put16(expected, 30001);
  Put32(expected, 10);
  EXPECT_EQ(expected, runs);
  // Then only the object inside the band, in the front list.
  ASSERT_GT(b.size(), 24u + 6);
  EXPECT_EQ(AREA_CHUNK_FRONT_OBJECTS, b[24] | b[25] << 8);
  // The front list has to be the last thing in the output: its header at 24 and its payload
  // account for all remaining bytes.
  EXPECT_EQ(24u + 6 + Le32(b, 26), b.size()) << "no behind list";
  EXPECT_EQ(10, pInBand->m_y) << "restored after the write";
}

}  // namespace

}  // namespace paraarea_test
