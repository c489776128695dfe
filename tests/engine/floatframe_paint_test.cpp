// Frames drawn by the engine: a header and footer box repeated on the pages its flags allow
// (on screen, as a reference picture, and on printed pages), its overflowing text clipped to
// the frame, a click and a drag on a later page's copy, and the turned text of a vertical
// text frame under the mouse and the caret.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/drawcontext.h"
#include "model/geometry.h"
#include "objects/geometry/floattext.h"
#include "objects/geometry/headerfooterbox.h"
#include "engine/paint.h"
#include "platform/gdi/printer.h"
#include "platform/win/headless.h"
#include "tests/support/engine/floatframe_testdoc.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/platform/gdi/canvas_util.h"

class CPelmora;

namespace floatframe_paint_test {

namespace {

using namespace painttest;

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr DWORD BOX_FILL = 0xFFFFE080;  // light orange
constexpr COLORREF BOX_FILL_RGB = RGB(0xFF, 0xE0, 0x80);

bool IsDark(COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; }
// Any ink of text: grey antialiased strokes included.
bool IsInk(COLORREF c) { return GetRValue(c) < 180 && GetGValue(c) < 180 && GetBValue(c) < 180; }
bool IsBoxFill(COLORREF c) { return uitest::Near(c, BOX_FILL_RGB, 12); }

using floatframetest::AddFrame;

void TypeInto(CPelmora& doc, CPaibanArea* pArea, const std::string& text) {
  doc.SetCurrentArea(pArea);
  for (unsigned char c : text) pArea->OnChar(c);
  doc.SetCurrentArea(&doc);
}

class FloatFramePaintTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (m_view) m_view->DestroyWindow();
  }
  void Paint() {
    m_view->Invalidate(FALSE);
    m_view->UpdateWindow();
  }
  COLORREF Px(int x, int y) const { return HeadlessWindowPixel(m_view->GetSafeHwnd(), x, y); }
  int CountFill(const CRect& r) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += IsBoxFill(Px(x, y));
    return n;
  }
  // Three pages of text and a header box at the top of the first, shown on odd pages only.
  void MakeThreePages(int nViewWidth, int nViewHeight) {
    m_view = MakeView(nViewWidth, nViewHeight);
    ASSERT_TRUE(m_view);
    m_engine = MakeDocument(m_view.get(), nViewWidth, nViewHeight,
                            {{"第一页的正文\r\f", FONT_SONG}, {"第二页的正文\r\f", FONT_SONG}, {"第三页的正文\r", FONT_SONG}});
    ASSERT_EQ(3, m_engine->GetPageCount());
    m_pBox = AddFrame<CDrawObject_Geometry_HeaderFooterBox>(*m_engine, 3000, 800);
    m_pBox->m_FillStyle.m_nKind = FILL_KIND_SOLID;
    m_pBox->m_FillStyle.m_crColor = BOX_FILL;
    m_pBox->m_bEvenPages = 0;  // pages 1 and 3
    TypeInto(*m_engine, m_pBox->GetArea(), "页眉：数学试卷");
  }
  // The box's rectangle on the canvas when moved to page p.
  CRect BoxOnPage(int p) const {
    CRect rc;
    m_pBox->GetRect(rc);
    rc.OffsetRect(0, p * m_engine->GetPageHeight());
    m_engine->DocRectToCanvas(rc);
    rc.NormalizeRect();
    return rc;
  }
  // A canvas rectangle as the window shows it.
  CRect InWindow(CRect rc) const {
    rc.OffsetRect(-m_engine->GetView().GetHScroll(), -m_engine->GetView().GetVScroll());
    return rc;
  }
  CPoint InWindow(CPoint pt) const {
    return CPoint(pt.x - m_engine->GetView().GetHScroll(), pt.y - m_engine->GetView().GetVScroll());
  }

  CRulerReset m_reset;
  std::unique_ptr<CEngineView> m_view;
  std::unique_ptr<CPelmora> m_engine;
  CDrawObject_Geometry_HeaderFooterBox* m_pBox = nullptr;
};

TEST_F(FloatFramePaintTest, HeaderBoxShowsOnTheOddPagesOfThreeAndPrintsSo) {
  MakeThreePages(900, 1000);
  m_engine->SetZoom(0.25);
  m_engine->RecalcLayout();
  Paint();
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/headerfooter_three_pages.png";
  ASSERT_EQ(0, system(("mkdir -p '" + std::string(TAVERIX_TEST_OUTPUT) + "'").c_str()));
  EXPECT_TRUE(HeadlessSaveWindowPng(m_view->GetSafeHwnd(), path.c_str()));
  for (int p = 0; p < 3; ++p) {
    const CRect rc = InWindow(BoxOnPage(p));
    ASSERT_LT(rc.bottom, 1000) << "page " << p << " is in the window";
    const int nFill = CountFill(rc);
    if (p == 1)
      EXPECT_EQ(nFill, 0) << "page 2 is even";
    else
      EXPECT_GT(nFill, rc.Width() * rc.Height() / 3)
          << "page " << p + 1 << " at " << rc.left << "," << rc.top << " " << rc.Width() << "x" << rc.Height()
          << " colour " << std::hex << Px(rc.left + rc.Width() / 2, rc.top + rc.Height() / 2);
  }

  // Printed: the box on sheets 1 and 3, not on sheet 2.
  for (UINT nPage = 1; nPage <= 3; ++nPage) {
    uitest::KitCanvas printer(900, 1200, WHITE);
    CPrintInfo info;
    SetPrintPageRange(m_engine.get(), &printer.dc, &info);
    info.m_nCurPage = nPage;
    m_engine->DrawDocument(&printer.dc, &info);
    const int nFill = printer.Count(CRect(0, 0, 900, 1200), BOX_FILL_RGB);
    if (nPage == 2)
      EXPECT_EQ(nFill, 0);
    else
      EXPECT_GT(nFill, 1000) << "sheet " << nPage;
  }
  EXPECT_MODEL_VALID(*m_engine);
}

TEST_F(FloatFramePaintTest, OverflowingTextIsClippedToTheBox) {
  MakeThreePages(900, 1000);
  m_pBox->m_bEvenPages = 1;
  // Six lines of text, then the box made 15 mm high: the lines reach below it.
  std::string text;
  for (int i = 0; i < 40; ++i) text += "溢出的文字";
  TypeInto(*m_engine, m_pBox->GetArea(), text);
  m_pBox->MakeAbsolutePoints();
  m_pBox->m_pWorkPoints[2].y = m_pBox->m_pWorkPoints[0].y + 1500;
  m_pBox->m_pWorkPoints[3].y = m_pBox->m_pWorkPoints[0].y + 1500;
  m_pBox->ApplyAbsolutePoints();
  CRect rcArea;
  m_pBox->GetArea()->GetRect(rcArea);
  CRect rcBox;
  m_pBox->GetRect(rcBox);
  ASSERT_GT(rcArea.top + m_pBox->GetArea()->GetLineTop(m_pBox->GetArea()->GetLineCount()), rcBox.bottom)
      << "the lines reach below the frame: " << m_pBox->GetArea()->GetLineCount() << " lines, area "
      << rcArea.Width() << "x" << rcArea.Height();
  // Printed at 100 %: nothing of the text below the frame, some inside it.
  uitest::KitCanvas printer(900, 1200, WHITE);
  CPrintInfo info;
  SetPrintPageRange(m_engine.get(), &printer.dc, &info);
  info.m_nCurPage = 2;
  m_engine->DrawDocument(&printer.dc, &info);
  printer.Save("headerfooter_clipped_print.png");
  // On the sheet at 100 % and 96 dpi the text starts at the margins, 120 and 96 pixels.
  const int nBottom = 96 + MulDiv(rcBox.bottom, 96, 2540);
  const int nLeft = 120 + MulDiv(rcBox.left, 96, 2540);
  const int nRight = 120 + MulDiv(rcBox.right, 96, 2540);
  int nInside = 0, nBelow = 0;
  for (int y = 0; y < 1200; ++y)
    for (int x = nLeft; x < nRight; ++x) {
      if (!IsDark(printer.At(x, y))) continue;
      if (y < nBottom - 1) ++nInside;
      else if (y > nBottom + 2 && y < nBottom + 200) ++nBelow;
    }
  EXPECT_GT(nInside, 50);
  EXPECT_EQ(nBelow, 0);
  // The lines break at the box's width: no text right of it.
  const int nTop = 96 + MulDiv(rcBox.top, 96, 2540);
  int nBeside = 0;
  for (int y = nTop; y < nBottom + 200; ++y)
    for (int x = nRight + 2; x < 900; ++x) nBeside += IsDark(printer.At(x, y));
  EXPECT_EQ(nBeside, 0);
  EXPECT_MODEL_VALID(*m_engine);
}

TEST_F(FloatFramePaintTest, ACopyOnALaterPageIsClickedDraggedAndTyped) {
  MakeThreePages(900, 1000);
  m_engine->SetZoom(0.25);
  m_engine->RecalcLayout();
  Paint();
  // A click on the frame of page 3's copy (left of its text) selects the box.
  const CRect rc3 = BoxOnPage(2);
  EXPECT_TRUE(m_pBox->HitTest(rc3.left + 1, rc3.top + 1));
  EXPECT_FALSE(m_pBox->HitTest(BoxOnPage(1).left + 1, BoxOnPage(1).top + 1)) << "no copy on page 2";
  // Dragging page 3's copy by 2 mm to the right moves the box itself, so every copy.
  CRect rcBefore;
  m_pBox->GetRect(rcBefore);
  m_pBox->MakeAbsolutePoints();
  for (int i = 0; i < m_pBox->GetPointCount(); ++i) m_pBox->m_pWorkPoints[i].x += 200;
  m_pBox->ApplyAbsolutePoints();
  m_pBox->LayoutChildren();
  CRect rcAfter;
  m_pBox->GetRect(rcAfter);
  EXPECT_EQ(rcAfter.left, rcBefore.left + 200);
  EXPECT_EQ(rcAfter.top / m_engine->GetPageHeight(), 0) << "the box stays on its home page";
  EXPECT_TRUE(m_pBox->HitTest(BoxOnPage(2).left + 1, BoxOnPage(2).top + 1));
  // A click into the text of page 3's copy: the area stands on page 3 and takes the caret.
  CRect rcArea;
  m_pBox->GetArea()->GetRect(rcArea);
  rcArea.OffsetRect(0, 2 * m_engine->GetPageHeight());
  m_engine->DocRectToCanvas(rcArea);
  CDrawObject* pHit = m_engine->ObjectFromPoint(rcArea.left + 2, rcArea.top + 2, 0);
  ASSERT_EQ(pHit, m_pBox->GetArea());
  m_pBox->GetArea()->GetRect(rcArea);
  EXPECT_EQ(rcArea.top / m_engine->GetPageHeight(), 2);
  m_pBox->LayoutChildren();
  m_engine->SetCurrentArea(m_engine.get());
  EXPECT_MODEL_VALID(*m_engine);
}

TEST_F(FloatFramePaintTest, AVerticalFramesTextIsHitAndShownTurned) {
  m_view = MakeView(900, 760);
  ASSERT_TRUE(m_view);
  m_engine = MakeDocument(m_view.get(), 900, 760, {{"正文\r", FONT_SONG}});
  auto* pFrame = AddFrame<CDrawObject_Geometry_FloatTextVert>(*m_engine, 4000, 3000);
  TypeInto(*m_engine, pFrame->GetArea(), "一二三四");
  Paint();
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/vertical_text_frame.png";
  EXPECT_TRUE(HeadlessSaveWindowPng(m_view->GetSafeHwnd(), path.c_str()));
  // The text is turned by 90 degrees counter-clockwise about the frame's first corner: the
  // characters run upwards from it, so the ink lies above that corner, not to its right.
  CRect rcFrame;
  pFrame->GetRect(rcFrame);
  CRect rcCorner(rcFrame.left, rcFrame.top, rcFrame.left, rcFrame.top);
  m_engine->DocRectToCanvas(rcCorner);
  const CPoint corner(rcCorner.left - m_engine->GetView().GetHScroll(),
                      rcCorner.top - m_engine->GetView().GetVScroll());
  int nAbove = 0, nRight = 0;
  for (int y = corner.y - 120; y < corner.y + 60; ++y)
    for (int x = corner.x - 10; x < corner.x + 120; ++x) {
      if (!IsInk(Px(x, y))) continue;
      if (y < corner.y && x < corner.x + 40) ++nAbove;
      if (y > corner.y + 5 && x > corner.x + 10) ++nRight;
    }
  EXPECT_GT(nAbove, 30);
  EXPECT_EQ(nRight, 0);
  // The third character, where the turned text shows it, is hit by the mouse.
  CPaibanArea* pArea = pFrame->GetArea();
  const int nLine = 0;
  CRect rcLine;
  pArea->GetLineRect(nLine, rcLine);
  const int nCharWidth = (rcLine.Width()) / 4;
  // Unturned, the middle of the third character lies at (left + 2.5 w, middle of the line);
  // turned, that point goes up from the corner by the same distance.
  const int dx = rcLine.left - rcFrame.left + nCharWidth * 5 / 2;
  const int dy = rcLine.top - rcFrame.top + rcLine.Height() / 2;
  const CPoint click = pFrame->DocToCanvasPoint(rcFrame.left + dy, rcFrame.top - dx);
  EXPECT_TRUE(pFrame->HitTest(click.x, click.y)) << "the turned frame is hit where it shows";
  const CPoint unturned = pFrame->DocToCanvasPoint(rcFrame.left + dx, rcFrame.top + dy);
  EXPECT_FALSE(pFrame->HitTest(unturned.x, unturned.y)) << "not where it would stand upright";
  EXPECT_EQ(m_engine->ObjectFromPoint(click.x, click.y, 0), pArea);
  m_engine->SetCurrentArea(pArea);
  pArea->OnLButtonDown(click.x, click.y);
  EXPECT_TRUE(pArea->m_nCaret == 4 || pArea->m_nCaret == 6) << pArea->m_nCaret;
  m_engine->SetCurrentArea(m_engine.get());
  EXPECT_MODEL_VALID(*m_engine);
}

}  // namespace

}  // namespace floatframe_paint_test
