// Floating areas: the kinds and what each does differently from a paragraph area, the label's
// set-up, and copies that keep the kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/columnarea.h"
#include "model/descriptors.h"
#include "model/floatarea.h"
#include "model/typetable.h"
#include "platform/core/file.h"

namespace floatarea_test {

namespace {

// A document engine with one font, a paragraph table, a page setup and a mouse point.
class CFloatTestEngine : public CColumnPaibanArea {
 public:
  // The one default font sits at index 0, and GetFontDescr answers null for any other index.
  CFloatTestEngine() { m_fonts.push_back(CFontDescr()); }
  BOOL IsDocumentEngine() const override { return TRUE; }
  const CFontDescr* GetFontDescr(int i) const override {
    return i >= 0 && i < (int)m_fonts.size() ? &m_fonts[i] : nullptr;
  }
  // Equal descriptors share one index: the table is searched first and grows only when IsEqual
  // matches none. The label test relies on this when its second label must get the first one's
  // index.
  int FindOrAddParaDescr(const CParaDescr& descr) override {
    for (size_t i = 0; i < m_paras.size(); ++i)
      if (m_paras[i].IsEqual(descr)) return (int)i;
    m_paras.push_back(descr);
    return (int)m_paras.size() - 1;
  }
  int GetParaDescrCount() const override { return (int)m_paras.size(); }
  CParaDescr* GetParaDescr(int i) const override {
    // The pointer goes straight into the vector, so a later FindOrAddParaDescr that appends can
    // leave it dangling. The cast is needed because this const method hands out a writable
    // descriptor.
    return i >= 0 && i < (int)m_paras.size() ? const_cast<CParaDescr*>(&m_paras[i]) : nullptr;
  }
  void GetPageGeometry(int& w, int& h, CRect& rc) const override {
    // The rectangle carries four margins, not corners, which is why its right value, 2000, is
    // smaller than its left, 3170.
    w = 21000;
    h = 29700;
    rc.SetRect(3170, 2540, 2000, 2540);
  }
  BOOL GetLastMouseCanvasPoint(CPoint& pt) const override {
    // The point is written even when the result is FALSE, so callers must go by the return value.
    pt = m_ptMouse;
    return m_bMouse;
  }

  std::vector<CFontDescr> m_fonts;
  // Index 0 is taken by a default descriptor from the start, so the first different one added gets
  // index 1.
  std::vector<CParaDescr> m_paras{CParaDescr()};
  CPoint m_ptMouse{0, 0};
  BOOL m_bMouse = FALSE;
};

// The owning frame: a drawing object with a layout mode.
class CFrameStub : public CDrawObject {
 public:
  CFrameStub() : CDrawObject(3000, 4000) {}
  int GetObjectType() const override { return 997; }
  BYTE GetLayoutMode() const override { return m_nMode; }
  BYTE m_nMode = LAYOUT_WRAP_BOTH;
};

// Gives an object's saved form as bytes, so that two objects can be compared without naming their
// fields. Saving leaves the file position behind the data, hence the seek back before reading.
std::vector<BYTE> SaveBody(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  std::vector<BYTE> b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

struct Kind {
  const char* name;
  CRuntimeClass* pClass;
};

std::vector<Kind> Kinds() {
  return {{"float", RUNTIME_CLASS(CFloatPaibanArea)},
          {"fixed size", RUNTIME_CLASS(CFixsizeFloatPaibanArea)},
          {"label", RUNTIME_CLASS(CLabelFloatPaibanArea)},
          {"table box", RUNTIME_CLASS(CTableboxFloatPaibanArea)},
          {"graph box", RUNTIME_CLASS(CGraphboxFloatPaibanArea)}};
}

// ---------------------------------------------------------------------------------------

TEST(FloatAreaTest, EveryKindReportsTheParagraphAreasTypeId) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    std::unique_ptr<CObject> p(k.pClass->CreateObject());
    auto* pArea = dynamic_cast<CParaPaibanArea*>(p.get());
    ASSERT_NE(nullptr, pArea);
    // All five kinds share this one id, so the id cannot tell them apart; the copy test compares
    // runtime classes instead.
    EXPECT_EQ(PARA_AREA_TYPE_ID, pArea->GetObjectType());
    EXPECT_EQ(nullptr, pArea->m_pParent);
    EXPECT_TRUE(pArea->KeepsCaretInside());
  }
}

// A copy made from the type-id table keeps its kind, not just the paragraph area's.
TEST(FloatAreaTest, CopiesKeepTheirKind) {
  CFloatTestEngine engine;
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    std::unique_ptr<CParaPaibanArea> source(static_cast<CParaPaibanArea*>(k.pClass->CreateObject()));
    // CreateObject takes no arguments, so the parent is set by hand, before the set-up call. The
    // engine is declared outside the loop and outlives each area.
    source->m_pParent = &engine;
    source->InitAfterInsert(nullptr);
    // The text is assigned directly, so the arrays that describe it are set by hand to match:
    // three bytes, three attributes, and one run and one line that both end at 3.
    source->m_strText = "xy\r";
    source->m_arrAttr.RemoveAll();
    for (int i = 0; i < 3; ++i) source->m_arrAttr.Add(0);
    source->m_arrRunEnd[0] = 3;
    source->m_arrLineEnd[0] = 3;
    std::unique_ptr<CDrawObject> copy(CreateObjectCopy(source.get()));
    ASSERT_NE(nullptr, copy);
    // Checked before CopyFrom, so the kind must come from CreateObjectCopy alone.
    EXPECT_EQ(k.pClass, copy->GetRuntimeClass());
    copy->CopyFrom(source.get());
    EXPECT_EQ(SaveBody(*source), SaveBody(*copy));
  }
  // Other objects are copied as the table says.
  CParaPaibanArea plain;
  std::unique_ptr<CDrawObject> copy(CreateObjectCopy(&plain));
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(RUNTIME_CLASS(CParaPaibanArea), copy->GetRuntimeClass());
  CColumnPaibanArea body;
  copy.reset(CreateObjectCopy(&body));
  EXPECT_EQ(RUNTIME_CLASS(CColumnPaibanArea), copy->GetRuntimeClass());
}

TEST(FloatAreaTest, LayoutModeIsTheFramesMode) {
  CFrameStub frame;
  CFloatPaibanArea area(&frame);
  EXPECT_EQ(LAYOUT_WRAP_BOTH, area.GetLayoutMode());
  // Changing the frame after the area was built shows that the mode is asked for on each call and
  // not kept from construction.
  frame.m_nMode = LAYOUT_BEHIND;
  EXPECT_EQ(LAYOUT_BEHIND, area.GetLayoutMode());
}

TEST(FloatAreaTest, FixedSizeBoxShowsTheCaretOnlyUnderTheMouse) {
  CFloatTestEngine engine;
  CFixsizeFloatPaibanArea box(&engine);
  box.InitAfterInsert(nullptr);
  box.m_nAnchorLine = -1;
  box.m_x = 1000;
  box.m_y = 2000;
  box.m_nWidth = 3000;
  box.m_nHeight = 4000;
  EXPECT_FALSE(box.WantsCaret());  // no mouse point yet
  engine.m_bMouse = TRUE;
  struct Case {
    CPoint pt;
    BOOL bInside;
  } cases[] = {{{1500, 2500}, TRUE}, {{999, 2500}, FALSE}, {{1500, 6000}, FALSE}, {{3999, 5999}, TRUE}};
  // The box covers x from 1000 up to but not including 4000, and y from 2000 up to but not
  // including 6000. So 999 and 6000 are just outside, while (3999, 5999) is the last point inside.
  for (const Case& c : cases) {
    engine.m_ptMouse = c.pt;
    EXPECT_EQ(c.bInside, box.WantsCaret()) << c.pt.x << "," << c.pt.y;
  }
  // A graph box never shows one.
  CGraphboxFloatPaibanArea graph(&engine);
  graph.m_nAnchorLine = -1;
  graph.m_x = 1000;
  graph.m_y = 2000;
  graph.m_nWidth = 3000;
  graph.m_nHeight = 4000;
  // The same point made the fixed-size box above want the caret, so the refusal comes from the
  // kind and not from the position.
  engine.m_ptMouse = CPoint(1500, 2500);
  EXPECT_FALSE(graph.WantsCaret());
}

TEST(FloatAreaTest, FixedSizeBoxKeepsItsSize) {
  CFloatTestEngine engine;
  CFrameStub frame;
  frame.m_pParent = &engine;
  CFixsizeFloatPaibanArea box(&frame);
  box.InitAfterInsert(nullptr);
  box.m_nWidth = 3000;
  box.m_nHeight = 4000;
  box.m_strText = "a long line of text that is wider than nothing\r";
  box.m_arrAttr.RemoveAll();
  for (int i = 0; i < box.m_strText.GetLength(); ++i) box.m_arrAttr.Add(0);
  box.m_arrLineEnd[0] = box.m_strText.GetLength();
  box.m_arrRunEnd[0] = box.m_strText.GetLength();
  EXPECT_EQ(0, box.Remeasure());
  EXPECT_EQ(3000, box.m_nWidth);
  EXPECT_EQ(4000, box.m_nHeight);
}

TEST(FloatAreaTest, GraphBoxTakesNoTypedCharacters) {
  CGraphboxFloatPaibanArea graph;
  graph.InitAfterInsert(nullptr);
  for (UINT c : {(UINT)'a', (UINT)'1', (UINT)13, (UINT)0xB0}) {
    EXPECT_FALSE(graph.OnChar(c));
    // Checked after each character, so none may leave a byte beside the end mark.
    EXPECT_STREQ("\r", (LPCSTR)graph.m_strText);
  }
  EXPECT_FALSE(graph.ShowsParagraphMark(0));
}

TEST(FloatAreaTest, NewLabelHasNoGapAboveItsFirstLine) {
  CFloatTestEngine engine;
  CLabelFloatPaibanArea label(&engine);
  label.m_nAnchorLine = -1;
  ASSERT_TRUE(label.InitAfterInsert(nullptr));
  EXPECT_STREQ("\r", (LPCSTR)label.m_strText);
  ASSERT_EQ(1, label.GetLineCount());
  EXPECT_EQ(1, label.GetLineEnd(0));
  EXPECT_EQ(0, label.GetLineTop(0));
  EXPECT_GT(label.GetLineHeight(0), 0);
  // The ascent is the end mark's font's, as a layout gives the line: above the descent.
  EXPECT_GT(label.GetLineAscent(0), 0);
  EXPECT_LT(label.GetLineAscent(0), label.GetLineHeight(0));
  EXPECT_EQ(label.GetLineHeight(0), label.m_nHeight);
  // The paragraph's descriptor has no line spacing, so nothing is kept above the line.
  ASSERT_EQ(1, label.m_arrRunFormat.GetSize());
  const WORD nWord = label.m_arrRunFormat[0];
  ASSERT_LT(nWord, engine.m_paras.size());
  EXPECT_EQ(0, engine.m_paras[nWord].m_nLineSpacing);
  EXPECT_NE(0, nWord);  // the default descriptor has line spacing, so a new one was added
  EXPECT_EQ(1, label.m_arrRunEnd[0]);
  EXPECT_EQ(1, label.m_arrWrapSegment.GetSize());
  int nAbove = -1;
  // The height above starts at -1, so reading 0 proves that the call wrote it; the outputs not
  // wanted are passed as null.
  label.GetLineSpacing(0, &nAbove, nullptr, nullptr);
  EXPECT_EQ(0, nAbove);
  // A second label finds the same descriptor.
  CLabelFloatPaibanArea second(&engine);
  second.m_nAnchorLine = -1;
  second.InitAfterInsert(nullptr);
  EXPECT_EQ(nWord, second.m_arrRunFormat[0]);
  // Two entries are the default and the one the first label added; the second label added none.
  EXPECT_EQ(2u, engine.m_paras.size());
}

TEST(FloatAreaTest, LabelLinesReachThePagesRightMargin) {
  CFloatTestEngine engine;
  CLabelFloatPaibanArea label(&engine);
  label.InitAfterInsert(nullptr);
  label.m_nAnchorLine = -1;
  label.m_x = 4000;
  label.m_nWidth = 600;
  // The width runs from the label's x to the right margin, 21000 - 2000 - 4000 = 15000, and
  // ignores the box's own width of 600.
  EXPECT_EQ(21000 - 2000 - 4000, label.GetLineContentWidth(0));
  EXPECT_TRUE(label.IsLabelTextArea());
  EXPECT_FALSE(label.ShowsParagraphMark(0));
}

}  // namespace

}  // namespace floatarea_test
