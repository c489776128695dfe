// Text wrap around objects: wrap blocks and their segments, splitting and merging blocks,
// lines beside and below objects, anchoring, pasted objects and the floating hit test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/areaedit.h"
#include "model/aroundblock.h"
#include "model/layout.h"
#include "tests/support/model/layout_testdoc.h"
#include "tests/support/model/model_invariants.h"

namespace wrap_test {

using namespace layout_testing;

namespace {

std::string Paragraphs(int n, const std::string& text) {
  std::string s;
  for (int i = 0; i < n; ++i) s += text + "\r";
  return s;
}

// A document of many short paragraphs, laid out.
void Fill(CTestDoc& doc, int nParagraphs = 60, const std::string& text = "文字排版 text") {
  doc.SetText(Paragraphs(nParagraphs, text), FONT_SONG, {PARA_NORMAL});
  doc.LayoutLines(-1000000, 0);
}

// A wrapped box at a document point, added to the wrap list and to the blocks.
CBox* AddWrapped(CTestDoc& doc, int x, int y, int w, int h, BYTE nMode = LAYOUT_WRAP_BOTH) {
  CBox* pBox = new CBox(w, h, nMode);
  pBox->m_pParent = &doc;
  doc.AddFloatingObject(pBox);
  doc.AnchorObjectAt(x, y, pBox);
  doc.UpdateAroundBlocks(pBox, 0);
  return pBox;
}

CRect Bounds(const CDrawObject* p) {
  CRect rc;
  p->GetRect(rc);
  return rc;
}

// No line with text overlaps a wrapped object, and every line's text fits its rectangle.
void ExpectNoTextOnObjects(const CTestDoc& doc) {
  EXPECT_MODEL_VALID(doc);
  for (int i = 0; i < doc.GetLineCount(); ++i) {
    CRect rc;
    doc.GetLineRect(i, rc);
    int s = 0;
    int e = 0;
    doc.GetLineTextRange(i, s, e);
    if (e <= s) continue;
    const int nWidth = doc.PixelsToHimetric(doc.LineTextWidth(i));
    const CRect rcText(rc.left, rc.top, rc.left + nWidth, rc.bottom);
    EXPECT_LE(rcText.right, rc.right + 30) << "line " << i;
    for (int k = 0; k < doc.m_arrWrapObjects.GetSize(); ++k) {
      const CRect ro = Bounds(static_cast<CDrawObject*>(doc.m_arrWrapObjects[k]));
      const bool bOverlap = rcText.left < ro.right && ro.left < rcText.right && rcText.top < ro.bottom &&
                            ro.top < rcText.bottom;
      EXPECT_FALSE(bOverlap) << "line " << i << " [" << rcText.left << "," << rcText.top << "," << rcText.right
                             << "," << rcText.bottom << "] overlaps object " << k << " [" << ro.left << ","
                             << ro.top << "," << ro.right << "," << ro.bottom << "]";
    }
  }
}

TEST(WrapTest, ObjectsCloserThan500ShareAColumn) {
  struct Case {
    int nGap;
    int nSegments;
    int nMiddleWidth;  // width of the segment between the objects, 0 when none
  };
  for (const Case& c : {Case{499, 2, 0}, Case{500, 3, 500}, Case{800, 3, 800}}) {
    CTestDoc doc;
    Fill(doc);
    AddWrapped(doc, 1000, 6000, 2000, 1500);
    AddWrapped(doc, 3000 + c.nGap, 6000, 2000, 1500);
    ASSERT_EQ(doc.m_arrAroundBlocks.GetSize(), 1) << c.nGap;
    const CAroundBlock& block = doc.m_arrAroundBlocks[0];
    ASSERT_EQ(block.GetSegmentCount(), c.nSegments) << c.nGap;
    EXPECT_EQ(block.m_arrSegments[0], CRect(0, block.m_nTopOffset, 1000, block.m_nBottomOffset));
    if (c.nMiddleWidth > 0) {
      EXPECT_EQ(block.m_arrSegments[1].Width(), c.nMiddleWidth) << c.nGap;
    }
    EXPECT_EQ(block.m_arrSegments[c.nSegments - 1].right, doc.m_nWidth);
  }
}

TEST(WrapTest, NarrowRightGapGivesNoSegment) {
  CTestDoc doc;
  Fill(doc);
  AddWrapped(doc, 2000, 6000, doc.m_nWidth - 2000 - 499, 1500);
  ASSERT_EQ(doc.m_arrAroundBlocks.GetSize(), 1);
  const CAroundBlock& block = doc.m_arrAroundBlocks[0];
  ASSERT_EQ(block.GetSegmentCount(), 1);
  EXPECT_EQ(block.m_arrSegments[0].right, 2000);
}

TEST(WrapTest, SegmentsAboveAndBelowAShorterColumn) {
  CTestDoc doc;
  Fill(doc);
  AddWrapped(doc, 1000, 6000, 2000, 4000);             // tall, sets the band
  AddWrapped(doc, 6000, 7000, 2000, 1000);             // shorter, 1000 below the band top
  const CAroundBlock& block = doc.m_arrAroundBlocks[0];
  // left gap, gap between, above the short one, below it, right gap
  ASSERT_EQ(block.GetSegmentCount(), 5);
  EXPECT_EQ(block.m_arrSegments[2].left, 6000);
  EXPECT_EQ(block.m_arrSegments[2].bottom - block.m_arrSegments[2].top, 1000);
  EXPECT_EQ(block.m_arrSegments[3].bottom - block.m_arrSegments[3].top, 2000);
}

TEST(WrapTest, RemovingTheLinkObjectSplitsTheBlock) {
  CTestDoc doc;
  Fill(doc);
  AddWrapped(doc, 1000, 5000, 2000, 1000);
  CBox* pMiddle = AddWrapped(doc, 1000, 5900, 2000, 1200);
  AddWrapped(doc, 1000, 7000, 2000, 1000);
  ASSERT_EQ(doc.m_arrAroundBlocks.GetSize(), 1);
  doc.UpdateAroundBlocks(pMiddle, 1);
  ASSERT_EQ(doc.m_arrAroundBlocks.GetSize(), 2);
  int t0 = 0, b0 = 0, t1 = 0, b1 = 0;
  doc.m_arrAroundBlocks[0].GetExtent(&doc, t0, b0);
  doc.m_arrAroundBlocks[1].GetExtent(&doc, t1, b1);
  EXPECT_LE(b0, t1);
  // Removing the last object of a block removes the block.
  CDrawObject* pLast = doc.m_arrAroundBlocks[1].m_arrObjects[0];
  doc.UpdateAroundBlocks(pLast, 1);
  EXPECT_EQ(doc.m_arrAroundBlocks.GetSize(), 1);
}

TEST(WrapTest, RemovalKeepsObjectsThatATallObjectStillSpans) {
  // A tall object beside two short ones: removing one short object must not cut the band
  // of the tall one in two (the bands of blocks never overlap).
  CTestDoc doc;
  Fill(doc);
  AddWrapped(doc, 1000, 5000, 2000, 5000);
  AddWrapped(doc, 6000, 5200, 2000, 300);
  CBox* pGone = AddWrapped(doc, 6000, 7000, 2000, 500);
  AddWrapped(doc, 9000, 8000, 2000, 300);
  doc.UpdateAroundBlocks(pGone, 1);
  EXPECT_EQ(doc.m_arrAroundBlocks.GetSize(), 1);
}

TEST(WrapTest, MovingAnObjectIntoAnotherBandMergesTheBlocks) {
  CTestDoc doc;
  Fill(doc);
  AddWrapped(doc, 1000, 5000, 2000, 1000);
  CBox* pOther = AddWrapped(doc, 6000, 12000, 2000, 1000);
  ASSERT_EQ(doc.m_arrAroundBlocks.GetSize(), 2);
  doc.AnchorObjectAt(6000, 5500, pOther);
  doc.UpdateAroundBlocks(pOther, 2);
  ASSERT_EQ(doc.m_arrAroundBlocks.GetSize(), 1);
  EXPECT_EQ(doc.m_arrAroundBlocks[0].GetObjectCount(), 2);
  EXPECT_EQ(doc.FindObjectAroundBlock(pOther), &doc.m_arrAroundBlocks[0]);
}

TEST(WrapTest, BlocksStayInTopToBottomOrder) {
  CTestDoc doc;
  Fill(doc);
  AddWrapped(doc, 1000, 12000, 2000, 1000);
  AddWrapped(doc, 1000, 5000, 2000, 1000);
  AddWrapped(doc, 1000, 20000, 2000, 1000);
  ASSERT_EQ(doc.m_arrAroundBlocks.GetSize(), 3);
  int nPrevBottom = -1;
  for (int b = 0; b < 3; ++b) {
    int t = 0, u = 0;
    doc.m_arrAroundBlocks[b].GetExtent(&doc, t, u);
    EXPECT_GE(t, nPrevBottom);
    nPrevBottom = u;
  }
}

TEST(WrapTest, FindAroundBlockTakesOnlyPointsStrictlyInside) {
  CTestDoc doc;
  Fill(doc);
  AddWrapped(doc, 1000, 5000, 2000, 1000);
  int t = 0, u = 0;
  doc.m_arrAroundBlocks[0].GetExtent(&doc, t, u);
  EXPECT_EQ(t, 5000);
  EXPECT_EQ(u, 6000);
  EXPECT_EQ(doc.FindAroundBlock(t, -1), nullptr);
  EXPECT_EQ(doc.FindAroundBlock(u, -1), nullptr);
  EXPECT_NE(doc.FindAroundBlock(t + 1, -1), nullptr);
  EXPECT_NE(doc.FindAroundBlock(0, u - 1), nullptr);
}

TEST(WrapTest, FreeBandOf500PushesTheLineBelowAndOf501KeepsItBeside) {
  for (const int nFree : {500, 501}) {
    CTestDoc doc;
    Fill(doc, 60, "字");
    CBox* pBox = AddWrapped(doc, 0, 6000, doc.m_nWidth - nFree, 2000);
    doc.LayoutLines(-1000000, 0);
    const CRect ro = Bounds(pBox);
    bool bBeside = false;
    for (int i = 0; i < doc.GetLineCount(); ++i) {
      const int nTop = doc.GetLineTop(i);
      if (nTop < ro.bottom && ro.top < nTop + doc.GetLineHeight(i)) bBeside = true;
    }
    EXPECT_EQ(bBeside, nFree == 501) << nFree;
    ExpectNoTextOnObjects(doc);
  }
}

TEST(WrapTest, TextFlowsThroughTheSegmentsLikeColumns) {
  CTestDoc doc;
  Fill(doc, 80, "排版 wrap text flows");
  CBox* pBox = AddWrapped(doc, 5000, 8000, 4000, 3000);
  doc.LayoutLines(-1000000, 0);
  const CRect ro = Bounds(pBox);
  bool bLeft = false;
  bool bRight = false;
  for (int i = 0; i < doc.GetLineCount(); ++i) {
    CRect rc;
    doc.GetLineRect(i, rc);
    if (!(rc.top < ro.bottom && ro.top < rc.bottom)) continue;
    if (rc.right <= ro.left) bLeft = true;
    if (rc.left >= ro.right) bRight = true;
  }
  EXPECT_TRUE(bLeft);
  EXPECT_TRUE(bRight);
  ExpectNoTextOnObjects(doc);
}

TEST(WrapTest, OneSidedObjectsKeepTextOnTheirSide) {
  for (const BYTE nMode : {LAYOUT_WRAP_LEFT, LAYOUT_WRAP_RIGHT}) {
    CTestDoc doc;
    Fill(doc, 80, "one sided wrap 文字");
    CBox* pBox = AddWrapped(doc, 5000, 8000, 4000, 3000, nMode);
    doc.LayoutLines(-1000000, 0);
    const CRect ro = Bounds(pBox);
    for (int i = 0; i < doc.GetLineCount(); ++i) {
      CRect rc;
      doc.GetLineRect(i, rc);
      if (!(rc.top < ro.bottom && ro.top < rc.bottom)) continue;
      if (nMode == LAYOUT_WRAP_LEFT)
        EXPECT_LE(rc.right, ro.left) << "line " << i;
      else
        EXPECT_GE(rc.left, ro.right) << "line " << i;
    }
    ExpectNoTextOnObjects(doc);
  }
}

TEST(WrapTest, TypingAboveABlockMovesItWithItsAnchorLine) {
  CTestDoc doc;
  Fill(doc, 80, "move the block");
  CBox* pBox = AddWrapped(doc, 5000, 8000, 4000, 3000);
  doc.LayoutLines(-1000000, 0);
  const CRect before = Bounds(pBox);
  doc.Type(doc.GetLineStart(1), "\r\r\r", FONT_SONG);
  const CRect after = Bounds(pBox);
  EXPECT_GT(after.top, before.top);
  ExpectNoTextOnObjects(doc);
}

// An exam paper: a title, questions, and below question 3 a triangle the text runs around
// and a circle in front of the text. Whatever comes in above question 3 (a paragraph mark, a
// short line, a long pasted paragraph that takes the question to the next page) and is taken
// out again, the drawings keep their distance to the question's first line.
TEST(WrapTest, DrawingsFollowTheirQuestionThroughPastesAndTheirUndo) {
  std::string text = "期末试卷\r";
  for (int q = 1; q <= 8; ++q)
    text += std::to_string(q) + ". 计算下列各题 compute the following 排版文字 and show the steps\r";
  CTestDoc doc;
  doc.SetText(text, FONT_SONG, {PARA_NORMAL});
  doc.LayoutLines(-1000000, 0);
  const int nQuestion = static_cast<int>(text.find("3. "));
  const int nTitleEnd = static_cast<int>(text.find('\r'));
  CRect rcArea;
  doc.GetRect(rcArea);
  const int nTop = rcArea.top + doc.GetLineTop(doc.LineFromPosition(nQuestion));
  CBox* pTriangle = AddWrapped(doc, 1000, nTop + 600, 3000, 2500, LAYOUT_WRAP_RIGHT);
  CBox* pCircle = new CBox(2000, 2000, LAYOUT_IN_FRONT);
  pCircle->m_pParent = &doc;
  doc.AddFloatingObject(pCircle);
  doc.AnchorObjectAt(9000, nTop + 800, pCircle);
  doc.LayoutLines(-1000000, 0);

  // Each drawing's distance to the first line of the question, which starts at nAt.
  auto distances = [&](int nAt) {
    const int nLine = doc.LineFromPosition(nAt);
    EXPECT_EQ(doc.GetLineStart(nLine), nAt);
    const int y = rcArea.top + doc.GetLineTop(nLine);
    return std::vector<LONG>{Bounds(pTriangle).top - y, Bounds(pTriangle).left, Bounds(pCircle).top - y,
                             Bounds(pCircle).left};
  };
  const std::vector<LONG> before = distances(nQuestion);
  const CRect triangle = Bounds(pTriangle);
  const CRect circle = Bounds(pCircle);
  std::string pasted;
  while (pasted.size() < 1500) pasted += "粘贴的一段很长的文字 a long pasted paragraph of text ";
  const struct {
    const char* pszWhat;
    std::string bytes;
  } kCases[] = {{"a paragraph mark", "\r"},
                {"a short line", "\r一行短的文字"},
                {"a long paragraph", "\r" + pasted},
                {"two long paragraphs", "\r" + pasted + "\r" + pasted}};
  for (const auto& c : kCases) {
    const int nBytes = static_cast<int>(c.bytes.size());
    doc.Type(nTitleEnd, c.bytes, FONT_SONG);
    EXPECT_EQ(distances(nQuestion + nBytes), before) << c.pszWhat;
    ExpectNoTextOnObjects(doc);
    if (nBytes > 2500) {
      EXPECT_GE(doc.GetLineTop(doc.LineFromPosition(nQuestion + nBytes)), doc.m_nPageHeight) << c.pszWhat;
    }
    // Taken out again (as undoing the paste does): the drawings stand where they stood.
    doc.Erase(nTitleEnd, nBytes);
    EXPECT_EQ(distances(nQuestion), before) << c.pszWhat << " taken out";
    EXPECT_EQ(Bounds(pTriangle), triangle) << c.pszWhat << " taken out";
    EXPECT_EQ(Bounds(pCircle), circle) << c.pszWhat << " taken out";
    ExpectNoTextOnObjects(doc);
  }
}

// An object that pushes the lines beside it below itself (no free band on either side) and
// whose top lies inside a line: laying the document out again and again leaves it where it
// is. (Anchored on a line that was put below it, it would follow that line's first place,
// above its final one, and creep up the page with every layout.)
TEST(WrapTest, RepeatedLayoutsLeaveAPushingObjectInPlace) {
  for (const int y : {6000, 6150, 6300}) {
    CTestDoc doc;
    Fill(doc, 60, "字");
    CBox* pBox = AddWrapped(doc, 0, y, doc.m_nWidth - 200, 1500);
    doc.LayoutLines(-1000000, 0);
    const CRect settled = Bounds(pBox);
    for (int k = 0; k < 3; ++k) {
      doc.LayoutLines(-1000000, 0);
      EXPECT_EQ(Bounds(pBox), settled) << "y " << y << ", layout " << k;
    }
    ExpectNoTextOnObjects(doc);
  }
}

// Two objects in blocks of their own, the text between them taken away: their bands come to
// overlap, and the layout merges them into one block (bands of one area never overlap), with
// no text on either object and every line inside its rectangle.
// A block whose band reaches down to the first page's bottom margin, the next block just
// below it, and text whose lines are taller when they hold the large character that comes every
// 25 characters: the lines of the block's left side end at the margin, and the text goes on
// beside the block on the right. (A line as tall as it stood in the last layout did not fit
// the left side above the next block and went to the right side, where it was broken short;
// a short one fitted the left side, met the margin after it was broken, and went to the next
// page, where it was broken tall: every layout undid the last one.)
TEST(WrapTest, ABandPastTheBottomMarginEndsItsLeftSideThere) {
  CTestDoc doc;
  std::vector<CTestDoc::Piece> pieces;
  for (int p = 0; p < 40; ++p) {
    for (int k = 0; k < 6; ++k) {
      pieces.push_back({"文字排版教师试卷论文习题答案文字排版教师试卷论文习题答案", FONT_SONG});
      pieces.push_back({"字", FONT_BIG});
    }
    pieces.push_back({"\r", FONT_SONG});
  }
  doc.SetContent(pieces, {PARA_NORMAL});
  doc.LayoutLines(-1000000, 0);
  const int nLimit = doc.m_nPageHeight - doc.m_nBottomMargin;
  CBox* pBox = AddWrapped(doc, 5000, nLimit - 2500, 4000, 2400);
  AddWrapped(doc, 12000, nLimit + 800, 2000, 1500);
  const long nStops = g_nLayoutAlternationStops;
  doc.LayoutLines(-1000000, 0);
  ASSERT_EQ(doc.m_arrAroundBlocks.GetSize(), 2);
  EXPECT_EQ(g_nLayoutAlternationStops, nStops) << "the layout ended on the guard against layouts taking turns";
  const auto lines = doc.Lines();
  const auto pages = doc.Pages();
  doc.LayoutLines(-1000000, 0);
  EXPECT_EQ(g_nLayoutWholeRounds, 0);
  EXPECT_EQ(doc.Lines(), lines);
  EXPECT_EQ(doc.Pages(), pages);
  const CRect ro = Bounds(pBox);
  bool bRight = false;
  for (int i = 0; i < doc.GetLineCount(); ++i) {
    CRect rc;
    doc.GetLineRect(i, rc);
    if (rc.top < ro.bottom && ro.top < rc.bottom && rc.left >= ro.right && rc.bottom < nLimit) bRight = true;
  }
  EXPECT_TRUE(bRight) << "no text beside the block on the right above the bottom margin";
  ExpectNoTextOnObjects(doc);
}

TEST(WrapTest, BlocksThatComeToOverlapAreMerged) {
  CTestDoc doc;
  Fill(doc, 80, "two blocks 文字");
  AddWrapped(doc, 1000, 6000, 3000, 1500);
  AddWrapped(doc, 9000, 9000, 3000, 1500);
  doc.LayoutLines(-1000000, 0);
  ASSERT_EQ(doc.m_arrAroundBlocks.GetSize(), 2);
  // The blocks are anchored on lines; removing lines moves the second block up onto the first.
  const int nFirst = doc.m_arrAroundBlocks[0].m_nAnchorLine;
  const int nSecond = doc.m_arrAroundBlocks[1].m_nAnchorLine;
  ASSERT_GT(nSecond, nFirst + 4);
  const int nFrom = doc.GetLineStart(nFirst + 1);
  const int nCount = doc.GetLineStart(nSecond - 1) - nFrom;
  doc.m_strText.Delete(nFrom, nCount);
  doc.m_arrAttr.RemoveAt(nFrom, nCount);
  doc.ShiftPositions(-nCount, nFrom);
  doc.LayoutLines(doc.LineFromPosition(nFrom), 0);
  for (int b = 0; b + 1 < doc.m_arrAroundBlocks.GetSize(); ++b) {
    int nTop = 0;
    int nBottom = 0;
    int nNextTop = 0;
    int nNextBottom = 0;
    doc.m_arrAroundBlocks[b].GetExtent(&doc, nTop, nBottom);
    doc.m_arrAroundBlocks[b + 1].GetExtent(&doc, nNextTop, nNextBottom);
    EXPECT_LE(nBottom, nNextTop) << "blocks " << b << " and " << b + 1;
  }
  ExpectNoTextOnObjects(doc);
}

// Objects queued before the first layout of a text, as an import brings them: the layout puts
// each below the top of its paragraph's first line by its offset as it reaches it, and the
// text wraps around them from the start. Bytes inserted before the layout move the queued
// positions; bytes inserted at a paragraph's start stay in it. A whole layout afterwards
// changes nothing.
TEST(WrapTest, QueuedObjectsArePlacedBelowTheirParagraphsTopByTheLayout) {
  struct Queued {
    int nParagraph;
    int x;
    int nOffset;
    int nWidth;
    int nHeight;
    BYTE nMode;
  };
  const Queued kQueued[] = {
      {8, 5000, 0, 4000, 3000, LAYOUT_WRAP_BOTH},       // at the paragraph's top
      {30, 1000, 1500, 3000, 2500, LAYOUT_WRAP_RIGHT},  // below its first line
      {30, 9000, 1800, 2500, 1200, LAYOUT_WRAP_LEFT},   // beside the other: one block
      {55, 2000, 400, 3000, 2000, LAYOUT_IN_FRONT},     // not wrapped: no block
  };
  CTestDoc doc;
  doc.SetText(Paragraphs(80, "queued objects 排版文字 wrap"), FONT_SONG, {PARA_NORMAL});
  auto paragraphStart = [&doc](int nParagraph) {
    const std::string text = doc.m_strText.str();
    int nStart = 0;
    for (int i = 0; i < (int)text.size() && nParagraph > 0; ++i)
      if (text[(size_t)i] == '\r' && --nParagraph == 0) nStart = i + 1;
    return nStart;
  };
  std::vector<CBox*> boxes;
  for (const Queued& q : kQueued) {
    CBox* pBox = new CBox(q.nWidth, q.nHeight, q.nMode);
    doc.AddFloatingObject(pBox);
    doc.QueueParagraphAnchor(pBox, paragraphStart(q.nParagraph), q.x, q.nOffset);
    boxes.push_back(pBox);
  }
  for (const auto& [nParagraph, bytes] : {std::pair<int, std::string>{3, "before "}, {30, "at its start "}}) {
    const int nPos = paragraphStart(nParagraph);
    AreaInsertBytes(&doc, nPos, bytes, std::vector<WORD>(bytes.size(), FONT_SONG));
    doc.ShiftPositions(static_cast<int>(bytes.size()), nPos);
  }
  doc.LayoutLines(0, 0);
  EXPECT_FALSE(doc.HasQueuedAnchors());
  ASSERT_GE(doc.GetPageCount(), 2);
  EXPECT_EQ(doc.m_arrAroundBlocks.GetSize(), 2);

  CRect rcArea;
  doc.GetRect(rcArea);
  for (size_t k = 0; k < boxes.size(); ++k) {
    const int nStart = paragraphStart(kQueued[k].nParagraph);
    const int nLine = doc.LineFromPosition(nStart);
    ASSERT_EQ(doc.GetLineStart(nLine), nStart) << "box " << k;
    int nAbove = 0;
    doc.GetLineSpacing(nLine, &nAbove, nullptr, nullptr);
    EXPECT_EQ(Bounds(boxes[k]).TopLeft(),
              CPoint(kQueued[k].x, rcArea.top + doc.GetLineTop(nLine) - nAbove + kQueued[k].nOffset))
        << "box " << k;
  }
  ExpectNoTextOnObjects(doc);

  const auto lines = doc.Lines();
  std::vector<CRect> places;
  for (CBox* pBox : boxes) places.push_back(Bounds(pBox));
  doc.LayoutLines(-1000000, 0);
  EXPECT_EQ(g_nLayoutWholeRounds, 0);
  EXPECT_EQ(doc.Lines(), lines);
  for (size_t k = 0; k < boxes.size(); ++k) EXPECT_EQ(Bounds(boxes[k]), places[k]) << "box " << k;
  EXPECT_MODEL_VALID(doc);
}

TEST(WrapTest, AnchorObjectAtPicksTheLineUnderThePoint) {
  CTestDoc doc;
  Fill(doc);
  CBox* pBox = new CBox(1000, 1000, LAYOUT_IN_FRONT);
  pBox->m_pParent = &doc;
  doc.AddFloatingObject(pBox);
  const int y = doc.GetLineTop(5) + 10;
  doc.AnchorObjectAt(1234, y, pBox);
  EXPECT_EQ(pBox->m_nAnchorLine, 5);
  EXPECT_EQ(pBox->m_x, 1234);
  EXPECT_EQ(pBox->m_y, 10);
  EXPECT_EQ(Bounds(pBox).TopLeft(), CPoint(1234, y));
  // Below the last line: the last line.
  doc.AnchorObjectAt(0, 10000000, pBox);
  EXPECT_EQ(pBox->m_nAnchorLine, doc.GetLineCount() - 1);
}

TEST(WrapTest, PastedGroupNearAPageBottomMovesToTheNextPage) {
  CTestDoc doc;
  Fill(doc, 150);
  ASSERT_GE(doc.GetPageCount(), 2);
  // The window's top-left lies just above the bottom margin of page 0.
  doc.m_nScrollY = doc.m_nPageHeight - doc.m_nBottomMargin - 500 - 10 * 2540 / 96;
  CObArray objects;
  CBox* pA = new CBox(1000, 1000, LAYOUT_IN_FRONT);
  CBox* pB = new CBox(1000, 1000, LAYOUT_IN_FRONT);
  pA->m_x = 0;
  pA->m_y = 0;
  pB->m_x = 2000;
  pB->m_y = 500;
  objects.Add(pA);
  objects.Add(pB);
  doc.PlacePastedObjects(objects);
  const CRect ra = Bounds(pA);
  const CRect rb = Bounds(pB);
  EXPECT_EQ(rb.top, doc.m_nPageHeight + doc.m_nTopMargin);
  EXPECT_EQ(rb.left - ra.left, 2000);
  EXPECT_EQ(rb.top - ra.top, 500);
  EXPECT_EQ(doc.m_pSelected, pB);
  EXPECT_GT(doc.m_nInvalidated, 0);
}

TEST(WrapTest, HitTestPrefersTheInnerObjectAndCyclesOnRepeatedClicks) {
  CTestDoc doc;
  Fill(doc);
  CBox* pBig = new CBox(5000, 5000, LAYOUT_IN_FRONT);
  CBox* pSmall = new CBox(1000, 1000, LAYOUT_BEHIND);
  for (CBox* p : {pBig, pSmall}) {
    p->m_pParent = &doc;
    doc.AddFloatingObject(p);
  }
  doc.AnchorObjectAt(1000, 5000, pBig);
  doc.AnchorObjectAt(2000, 6000, pSmall);
  EXPECT_EQ(doc.ObjectFromPoint(2500, 6500, 0), pSmall);
  EXPECT_EQ(doc.ObjectFromPoint(1100, 5100, 0), pBig);
  doc.m_pSelected = pSmall;
  EXPECT_EQ(doc.ObjectFromPoint(2500, 6500, 1), pBig);
  doc.m_pSelected = pBig;
  EXPECT_EQ(doc.ObjectFromPoint(2500, 6500, 1), pSmall);
}


// A line for which the layout finds no place within its tries is placed where it stands at
// the full width of its column, the layout goes on to the end, and one message says so (the
// tries are cut to one here, so that every line beside a block or at a page break meets it).
TEST(WrapTest, ALineWithoutAPlaceIsPlacedAndReportedOnce) {
  CTestDoc doc;
  Fill(doc, 160, "排版 wrap text flows beside the box");
  AddWrapped(doc, 5000, 8000, 4000, 3000);
  const int nSaved = g_nLayoutLineAttempts;
  g_nLayoutLineAttempts = 1;
  testing::internal::CaptureStderr();
  doc.LayoutLines(-1000000, 0);
  const std::string strErr = testing::internal::GetCapturedStderr();
  g_nLayoutLineAttempts = nSaved;
  size_t nMessages = 0;
  for (size_t i = strErr.find("layout: no place found"); i != std::string::npos;
       i = strErr.find("layout: no place found", i + 1))
    ++nMessages;
  EXPECT_EQ(nMessages, 1u) << strErr;
  ASSERT_GT(doc.GetPageCount(), 1);
  EXPECT_EQ(doc.GetLineEnd(doc.GetLineCount() - 1), doc.m_strText.GetLength());
  EXPECT_EQ(doc.GetPageEnd(doc.GetPageCount() - 1), doc.GetLineCount());
  for (int i = 1; i < doc.GetLineCount(); ++i) ASSERT_GT(doc.GetLineEnd(i), doc.GetLineEnd(i - 1)) << "line " << i;
  // With its tries back, the layout finds every line its place.
  testing::internal::CaptureStderr();
  doc.LayoutLines(-1000000, 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ExpectNoTextOnObjects(doc);
}

}  // namespace

}  // namespace wrap_test
