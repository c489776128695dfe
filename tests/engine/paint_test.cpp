// The engine's painting: a new document on the grey canvas with its white page, the border
// one pixel outside it, the corner marks of the type area and the rulers with their numbers;
// protected lines; printing a page at 100 % page-locally whatever the screen zoom; and the
// reference picture of a laid-out page (mixed Chinese and Latin text, a numbered list,
// paragraph and page-break marks and a selection).
#include <gtest/gtest.h>

#include <string>

#include "engine/dialogpelmora.h"
#include "engine/paint.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/printer.h"
#include "platform/gdi/sysmetrics.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/platform/gdi/canvas_util.h"

BEGIN_MESSAGE_MAP(painttest::CEngineView, CWnd)
  ON_WM_PAINT()
  ON_WM_MOUSEWHEEL()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
END_MESSAGE_MAP()

namespace paint_test {

namespace {

using namespace painttest;

constexpr COLORREF GREY = RGB(128, 128, 128);
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF CORNER = RGB(204, 204, 204);
constexpr COLORREF MARK = RGB(0xAA, 0xAA, 0xAA);

bool IsDark(COLORREF c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; }

class PaintTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (m_view) m_view->DestroyWindow();
  }
  // Paints the window through the engine.
  void Paint() {
    m_view->Invalidate(FALSE);
    m_view->UpdateWindow();
  }
  COLORREF Px(int x, int y) const { return HeadlessWindowPixel(m_view->GetSafeHwnd(), x, y); }
  int CountInRect(const CRect& r, bool (*pred)(COLORREF)) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += pred(Px(x, y));
    return n;
  }

  CRulerReset m_reset;
  std::unique_ptr<CEngineView> m_view;
  std::unique_ptr<CPelmora> m_engine;
};

TEST_F(PaintTest, NewDocumentCanvasPageBorderCornerMarksAndRulers) {
  m_view = MakeView(900, 700);
  ASSERT_TRUE(m_view);
  m_engine = MakeDocument(m_view.get(), 900, 700, {});
  m_engine->RecalcLayout();
  Paint();
  // 872 pixels beside the ruler, a page of 794: the column is centred.
  ASSERT_EQ(39, m_engine->GetView().GetPageSideGap());
  ASSERT_EQ(-28, m_engine->GetView().GetHScroll());
  ASSERT_EQ(-28, m_engine->GetView().GetVScroll());
  // Window = canvas + 28 while both rulers show.
  auto wx = [](int canvasX) { return canvasX + 28; };
  auto wy = [](int canvasY) { return canvasY + 28; };
  const int S = 39, G = 10, W = 794;
  EXPECT_EQ(GREY, Px(wx(S / 2), wy(300))) << "side band";
  EXPECT_EQ(GREY, Px(wx(S + W / 2), wy(G / 2))) << "gap above the page";
  EXPECT_EQ(GREY, Px(wx(S + W + 5), wy(300))) << "right band";
  EXPECT_EQ(BLACK, Px(wx(S - 1), wy(300))) << "left border one pixel outside";
  EXPECT_EQ(BLACK, Px(wx(S + W), wy(300))) << "right border";
  EXPECT_EQ(BLACK, Px(wx(S + W / 2), wy(G - 1))) << "top border";
  EXPECT_EQ(WHITE, Px(wx(S), wy(300)));
  EXPECT_EQ(WHITE, Px(wx(S + W - 1), wy(G)));
  // Corner marks at the type area (left 120, top 96 pixels in), each 24 pixels long.
  const int xl = S + 120, yt = G + 96, xr = S + m_engine->HimetricToPixels(21000 - 3170);
  EXPECT_EQ(CORNER, Px(wx(xl - 1), wy(yt)));
  EXPECT_EQ(CORNER, Px(wx(xl - 23), wy(yt)));
  EXPECT_EQ(WHITE, Px(wx(xl - 25), wy(yt)));
  EXPECT_EQ(CORNER, Px(wx(xl), wy(yt - 23)));
  EXPECT_EQ(CORNER, Px(wx(xr + 10), wy(yt)));
  EXPECT_EQ(CORNER, Px(wx(xr), wy(yt - 10)));
  EXPECT_EQ(WHITE, Px(wx(xl + 10), wy(yt + 10))) << "the type area itself is blank";

  // Rulers: bands in the button face, the type area as a white strip, numbers every 10 mm
  // counted from the left margin (negative to its left).
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(face, Px(5, 5)) << "corner square";
  EXPECT_EQ(face, Px(2, 400)) << "vertical ruler band";
  EXPECT_EQ(face, Px(400, 2)) << "horizontal ruler band";
  EXPECT_EQ(BLACK, Px(400, 28)) << "separator under the horizontal ruler";
  EXPECT_EQ(BLACK, Px(28, 400)) << "separator right of the vertical ruler";
  const int x0 = S + 28, margin = x0 + 120;
  EXPECT_EQ(WHITE, Px(margin + 20, 7)) << "strip over the type area";
  EXPECT_EQ(RGB(128, 128, 128), Px(margin, 10)) << "margin line";
  auto numberAt = [&](int x) { return CountInRect(CRect(x - 6, 7, x + 7, 17), IsDark); };
  EXPECT_GT(numberAt(margin + 38), 0) << "1 at 10 mm";
  EXPECT_GT(numberAt(margin - 38), 0) << "-1 at -10 mm";
  EXPECT_GT(numberAt(margin + 76), 0) << "2 at 20 mm";
  EXPECT_EQ(0, numberAt(margin + 19)) << "no number at 5 mm";
  // Ticks rise from 5 pixels above the ruler's bottom: to 10 pixels at 5 mm, to 8 at 1 mm
  // (the line's end point itself is not drawn).
  EXPECT_EQ(RGB(128, 128, 128), Px(margin + 19, 28 - 9));
  EXPECT_NE(RGB(128, 128, 128), Px(margin + 19, 28 - 10));
  EXPECT_EQ(RGB(128, 128, 128), Px(margin + 4, 28 - 7));
  EXPECT_NE(RGB(128, 128, 128), Px(margin + 4, 28 - 9));
  // The vertical ruler numbers the millimetres down from the top margin.
  const int marginY = 28 + G + 96;
  EXPECT_GT(CountInRect(CRect(3, marginY + 38 - 5, 17, marginY + 38 + 6), IsDark), 0);
}

// The vertical ruler ends with the last page: beside the grey below it the ruler's band is
// plain (no scale of a page that is not there), at 100 % and at 25 %, where the window shows
// room for several pages more.
TEST_F(PaintTest, TheVerticalRulerEndsWithTheLastPage) {
  m_view = MakeView(900, 700);
  ASSERT_TRUE(m_view);
  m_engine = MakeDocument(m_view.get(), 900, 700, {});
  m_engine->RecalcLayout();
  for (const int nZoom : {100, 25}) {
    SCOPED_TRACE(nZoom);
    m_engine->SetZoom(nZoom);
    const int rh = m_engine->GetHorzRulerHeight(), rw = m_engine->GetVertRulerWidth();
    ASSERT_GT(rw, 0);
    const int nPages = m_engine->GetPageCount();
    ASSERT_EQ(nPages, 1);
    const int Hp = m_engine->HimetricToPixels(m_engine->GetPageSetup().GetPageHeight());
    const int G = m_engine->GetView().GetPageGap();
    const int nClient = m_engine->GetView().GetClientRect().Height();
    // The last page's bottom in the middle of the window.
    if (nPages * (Hp + G) + rh > nClient / 2) m_engine->GetView().SetVScroll(nPages * (Hp + G) - nClient / 2);
    Paint();
    const int nBottom = nPages * (Hp + G) - m_engine->GetView().GetVScroll();
    ASSERT_GT(nBottom, rh);
    ASSERT_LT(nBottom + 40, nClient) << "the window reaches below the last page";
    CRect rcWindow;
    m_view->GetClientRect(&rcWindow);
    for (int y = nBottom + 1; y < rcWindow.bottom; ++y) {
      int nOther = 0;
      for (int x = 1; x < rw; ++x) nOther += Px(x, y) != GetSysColor(COLOR_BTNFACE);
      ASSERT_EQ(nOther, 0) << "the band below the last page is plain, at y " << y << " of " << rcWindow.bottom;
    }
    // The page's own scale is there.
    EXPECT_GT(CountInRect(CRect(1, std::max(rh + 1, nBottom - Hp), rw, nBottom), IsDark), 0);
    const std::string path =
        std::string(TAVERIX_TEST_OUTPUT) + "/engine_vertical_ruler_" + std::to_string(nZoom) + ".png";
    ASSERT_EQ(0, system(("mkdir -p '" + std::string(TAVERIX_TEST_OUTPUT) + "'").c_str()));
    EXPECT_TRUE(HeadlessSaveWindowPng(m_view->GetSafeHwnd(), path.c_str()));
  }
}

TEST_F(PaintTest, ProtectedLinesStandOnLightGrey) {
  m_view = MakeView(900, 400);
  ASSERT_TRUE(m_view);
  m_engine = MakeDocument(m_view.get(), 900, 400,
                          {{"open text\r", FONT_TIMES}, {"protected text\r", FONT_TIMES}, {"tail\r", FONT_TIMES}});
  ASSERT_EQ(3, m_engine->GetLineCount());
  m_engine->GetTyping().SetProtectedRange(10, 26);
  m_engine->RecalcLayout();
  Paint();
  auto lineLeft = [&](int nLine) {
    CRect rc;
    m_engine->GetLineRect(nLine, rc);
    m_engine->DocRectToCanvas(rc);
    return CPoint(rc.right - 3 - m_engine->GetView().GetHScroll(),
                  (rc.top + rc.bottom) / 2 - m_engine->GetView().GetVScroll());
  };
  const CPoint p0 = lineLeft(0), p1 = lineLeft(1), p2 = lineLeft(2);
  EXPECT_EQ(WHITE, Px(p0.x, p0.y));
  EXPECT_EQ(RGB(0xD3, 0xD3, 0xD3), Px(p1.x, p1.y));
  EXPECT_EQ(WHITE, Px(p2.x, p2.y));
}

TEST_F(PaintTest, PrintingPageThreeDrawsItAloneAtFullSizeInPageCoordinates) {
  m_engine = MakeDocument(nullptr, 900, 700,
                          {{"第一页\r\f", FONT_SONG}, {"第二页\r\f", FONT_SONG}, {"第三页\r", FONT_RED}});
  ASSERT_EQ(3, m_engine->GetPageCount());
  m_engine->SetZoom(2.0);
  m_engine->GetView().SetHScroll(100);
  m_engine->GetView().SetVScroll(3000);
  uitest::KitCanvas printer(900, 1200, WHITE);
  CPrintInfo info;
  SetPrintPageRange(m_engine.get(), &printer.dc, &info);
  EXPECT_EQ(1u, info.GetMinPage());
  EXPECT_EQ(3u, info.GetMaxPage());
  info.m_nCurPage = 3;
  m_engine->DrawDocument(&printer.dc, &info);
  // Everything put back.
  EXPECT_DOUBLE_EQ(2.0, m_engine->GetZoom());
  EXPECT_EQ(100, m_engine->GetView().GetHScroll());
  EXPECT_EQ(3000, m_engine->GetView().GetVScroll());
  EXPECT_EQ(10, m_engine->GetView().GetPageGap());
  EXPECT_EQ(nullptr, m_engine->GetView().GetPrintInfo());
  EXPECT_EQ(nullptr, m_engine->GetView().GetDrawingDC());
  // Only the red text of page 3, at 100 % near the top margin of the sheet; no frames.
  const CRect ink = printer.Ink();
  ASSERT_FALSE(ink.IsRectEmpty());
  int nRed = 0, nBlack = 0;
  for (int y = ink.top; y < ink.bottom; ++y)
    for (int x = ink.left; x < ink.right; ++x) {
      const COLORREF c = printer.At(x, y);
      if (c == WHITE) continue;
      if (GetRValue(c) > GetBValue(c) + 40) ++nRed;
      else if (IsDark(c)) ++nBlack;
    }
  EXPECT_GT(nRed, 20);
  EXPECT_EQ(0, nBlack);
  // At 100 % and 96 dpi the margins are 96 (top) and 120 (left) pixels.
  EXPECT_GE(ink.top, 96);
  EXPECT_LE(ink.bottom, 96 + 40);
  EXPECT_GE(ink.left, 120 - 2);
  EXPECT_LE(ink.right, 120 + 60) << "three characters at 10.5 pt, not 21";
}

// The reference picture of a laid-out page: mixed Chinese and Latin text, a numbered list, an
// italic run, a link, paragraph and page-break marks and a selection over two lines. It is
// written to the test output folder to be looked at; the checks pin what must show.
TEST_F(PaintTest, ReferencePageWithListMarksAndSelection) {
  m_view = MakeView(900, 760);
  ASSERT_TRUE(m_view);
  g_bShowParagraphMarks = TRUE;
  const std::vector<CPiece> pieces = {
      {"排版测试 Typesetting test", FONT_SONG_LARGE},
      {"\r", FONT_SONG_LARGE},
      {"这是一段中文与 English words 混排的正文，", FONT_SONG},
      {"italic words", FONT_TIMES_ITALIC},
      {" 之后继续中文，直到这一行放不下为止，再折到下一行继续排列，检查两端对齐与标点。\r", FONT_SONG},
      {"第一项：numbered item one\r", FONT_SONG},
      {"第二项：numbered item two, long enough to wrap onto a second line of the page body\r", FONT_SONG},
      {"第三项\r", FONT_SONG},
      {"红色的链接文字 and more text after the list.\r", FONT_RED},
      {"分页之前的最后一段。\r\f", FONT_SONG},
      {"第二页的文字。\r", FONT_SONG},
  };
  // A numbered list over pieces 5 to 7.
  m_engine = MakeDocument(m_view.get(), 900, 760, pieces, {{4, 0}, {7, 30000}});
  auto* pItem = new CItemDescr;
  pItem->m_nKind = ITEM_KIND_NUMBER;
  pItem->m_strText = "%0%.";
  pItem->m_nAlign = 1;
  pItem->m_nFont = FONT_TIMES;
  pItem->m_nPara = 0;
  m_engine->GetStyles().Items().Add(pItem);
  m_engine->LayoutLines(-1000000, 0);
  // A link over "链接文字" and a selection from the second paragraph into the list.
  std::string all(m_engine->m_strText.str());
  auto* pLink = new tagHyperLink;
  pLink->m_nType = HYPERLINK_PATH;
  pLink->m_nStart = (LONG)all.find("链接");
  pLink->m_nEnd = pLink->m_nStart + 8;
  m_engine->AddHyperLink(pLink);
  m_engine->GetTyping().SetEditAnchor((LONG)all.find("English"));
  m_engine->m_nCaret = (LONG)all.find("numbered item one");
  m_engine->RecalcLayout();
  Paint();
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/engine_reference_page.png";
  ASSERT_EQ(0, system(("mkdir -p '" + std::string(TAVERIX_TEST_OUTPUT) + "'").c_str()));
  EXPECT_TRUE(HeadlessSaveWindowPng(m_view->GetSafeHwnd(), path.c_str()));
  // What must show: paragraph marks, the selection's inverted band, the link highlight and
  // the page-break mark of the last paragraph of page 1 (scrolled into view).
  const CRect client(0, 0, 900, 760);
  EXPECT_GT(CountInRect(client, [](COLORREF c) { return c == RGB(0xAA, 0xAA, 0xAA); }), 30);
  EXPECT_GT(CountInRect(client, [](COLORREF c) { return c == RGB(0, 0, 0); }), 2000) << "inverted selection";
  EXPECT_GT(CountInRect(client, [](COLORREF c) { return c == RGB(192, 192, 192); }), 50) << "link";
  // The first line of the list starts with its number "1." in front of the text.
  int nListLine = -1;
  for (int i = 0; i < m_engine->GetLineCount(); ++i)
    if (m_engine->GetLineStart(i) == (int)all.find("第一项")) nListLine = i;
  ASSERT_GE(nListLine, 0);
  int nOffset = 0, nLabelOffset = 0, nLabelX = -1;
  double dGap = 0.0;
  CString label;
  m_engine->ComputeLineAlignment(nListLine, &nOffset, &nLabelOffset, &nLabelX, &dGap, &label);
  EXPECT_EQ(CString("1. "), label);
  EXPECT_GT(nOffset, 0);
  // The page-break mark "分页符" below the line that ends with the break.
  int nBreakLine = -1;
  for (int i = 0; i < m_engine->GetLineCount(); ++i)
    if (m_engine->GetLineEnd(i) > 0 && m_engine->m_strText[m_engine->GetLineEnd(i) - 1] == '\f') nBreakLine = i;
  ASSERT_GE(nBreakLine, 0);
  CRect rcBreak;
  m_engine->GetLineRect(nBreakLine, rcBreak);
  m_engine->DocRectToCanvas(rcBreak);
  const int yMark = rcBreak.bottom - m_engine->GetView().GetVScroll();
  const int xMid = (rcBreak.left + rcBreak.right) / 2 - m_engine->GetView().GetHScroll();
  EXPECT_GT(CountInRect(CRect(xMid - 30, yMark + 5, xMid + 30, yMark + 20),
                        [](COLORREF c) { return c == RGB(0xAA, 0xAA, 0xAA); }),
            10);
}

// A chapter heading after a page break (the break typed at the heading's start) shows its
// label at the top of the next page, in front of its text.
TEST_F(PaintTest, AHeadingAfterAPageBreakShowsItsLabel) {
  m_view = MakeView(900, 500);
  ASSERT_TRUE(m_view);
  g_bShowParagraphMarks = TRUE;
  m_engine = MakeDocument(m_view.get(), 900, 500, {{"前言的正文。\r", FONT_SONG}, {"\f绪论\r", FONT_SONG_LARGE}},
                          {{0, 0}, {1, PARA_FORMAT_HEADING_BASE}});
  CItemDescr& level = m_engine->GetStyles().LevelItems()[0];
  level.m_nKind = ITEM_KIND_NUMBER;
  level.m_strText = "第%5%章";
  level.m_nAlign = 1;
  level.m_nFont = FONT_SONG_LARGE;
  level.m_nPara = 0;
  m_engine->LayoutLines(-1000000, 0);
  ASSERT_EQ(2, m_engine->GetLineCount());
  ASSERT_EQ(2, m_engine->GetPageCount());
  int nOffset = 0, nLabelOffset = 0, nLabelX = -1;
  double dGap = 0.0;
  CString label;
  m_engine->ComputeLineAlignment(1, &nOffset, &nLabelOffset, &nLabelX, &dGap, &label);
  EXPECT_EQ(CString("第一章 "), label);
  ASSERT_GE(nLabelX, 0);
  // The heading's line at the top of the window.
  CRect rc;
  m_engine->GetLineRect(1, rc);
  m_engine->DocRectToCanvas(rc);
  m_engine->GetView().SetVScroll(rc.top - 200);
  rc.OffsetRect(-m_engine->GetView().GetHScroll(), -m_engine->GetView().GetVScroll());
  Paint();
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/engine_heading_after_page_break.png";
  ASSERT_EQ(0, system(("mkdir -p '" + std::string(TAVERIX_TEST_OUTPUT) + "'").c_str()));
  EXPECT_TRUE(HeadlessSaveWindowPng(m_view->GetSafeHwnd(), path.c_str()));
  // Ink of the label between the line's left edge and the text, and of the text after it.
  EXPECT_GT(CountInRect(CRect(rc.left + nLabelX, rc.top, rc.left + nOffset - 4, rc.bottom), IsDark), 40)
      << "the label";
  EXPECT_GT(CountInRect(CRect(rc.left + nOffset, rc.top, rc.left + nOffset + 60, rc.bottom), IsDark), 40)
      << "the text";
}

TEST_F(PaintTest, BackBufferIsRemadeOnlyForANewSizeAndRestoresTheWindow) {
  m_view = MakeView(400, 300);
  ASSERT_TRUE(m_view);
  m_engine = MakeDocument(m_view.get(), 400, 300, {{"text\r", FONT_TIMES}});
  m_engine->RecalcLayout();
  CDC* pDC = m_engine->GetView().GetMemDC();
  CBitmap* pBitmap = m_engine->GetView().GetBackBitmap();
  m_engine->RecalcLayout();
  EXPECT_EQ(pDC, m_engine->GetView().GetMemDC());
  EXPECT_EQ(pBitmap, m_engine->GetView().GetBackBitmap());
  m_engine->GetView().SetClientRect(CRect(0, 0, 380, 300));
  m_engine->EnsureBackBuffer();
  EXPECT_EQ(380, m_engine->GetView().GetBufferWidth());
  EXPECT_EQ(300, m_engine->GetView().GetBufferHeight());
  m_engine->GetView().SetClientRect(CRect(0, 0, 400, 300));
  m_engine->RecalcLayout();
  Paint();
  const COLORREF before = Px(200, 150);
  {
    // Drag feedback drawn straight onto the window ...
    CClientDC dc(m_view.get());
    dc.FillSolidRect(150, 100, 100, 100, RGB(255, 0, 0));
  }
  ASSERT_EQ(RGB(255, 0, 0), Px(200, 150));
  // ... goes away without a repaint.
  m_engine->RestoreFromBackBuffer();
  EXPECT_EQ(before, Px(200, 150));
}

// A window laid out at several sizes before it paints (as a frame is placed) makes its back
// buffer's bitmap once, at the size it paints at; a restore before that paint draws nothing.
TEST_F(PaintTest, BackBufferBitmapIsMadeOnceAtTheSizeOfThePaint) {
  m_view = MakeView(400, 300);
  ASSERT_TRUE(m_view);
  m_engine = MakeDocument(m_view.get(), 400, 300, {{"text\r", FONT_TIMES}});
  for (const CRect& rc : {CRect(0, 0, 200, 150), CRect(0, 0, 640, 480), CRect(0, 0, 400, 300)}) {
    m_engine->GetView().SetClientRect(rc);
    m_engine->RecalcLayout();
    EXPECT_NE(m_engine->GetView().GetMemDC()->GetSafeHdc(), nullptr);
    EXPECT_EQ(m_engine->GetView().GetBackBitmap()->GetSafeHandle(), nullptr) << rc.Width();
  }
  {
    CClientDC dc(m_view.get());
    dc.FillSolidRect(0, 0, 400, 300, RGB(255, 0, 0));
  }
  m_engine->RestoreFromBackBuffer();
  EXPECT_EQ(RGB(255, 0, 0), Px(200, 150));
  Paint();
  const HGDIOBJ hBitmap = m_engine->GetView().GetBackBitmap()->GetSafeHandle();
  ASSERT_NE(hBitmap, nullptr);
  BITMAP bm{};
  ASSERT_TRUE(::GetObject(hBitmap, sizeof bm, &bm));
  EXPECT_EQ(400, bm.bmWidth);
  EXPECT_EQ(300, bm.bmHeight);
  EXPECT_NE(RGB(255, 0, 0), Px(200, 150));
  // Laid out and painted again at the same size: the same bitmap.
  m_engine->RecalcLayout();
  Paint();
  EXPECT_EQ(hBitmap, m_engine->GetView().GetBackBitmap()->GetSafeHandle());
}

TEST_F(PaintTest, DialogEngineDrawsItsTextOnWhiteWithoutPagesOrRulers) {
  CDialogPelmora dialog(nullptr, 0, 0, 300, 100);
  dialog.GetStyles().Fonts().Add(new CFontDescr(MakeFont("Times New Roman", 0, 240)));
  dialog.GetStyles().Paras().Add(new CParaDescr);
  dialog.InitAfterInsert(nullptr);
  dialog.m_strText = "Dialog\r";
  dialog.m_arrAttr.RemoveAll();
  for (int i = 0; i < 7; ++i) dialog.m_arrAttr.Add(0);
  dialog.SetLineEnd(0, 7);
  dialog.m_arrRunEnd[0] = 7;
  dialog.LayoutLines(-1000000, 0);
  uitest::KitCanvas canvas(300, 100, GREY);
  dialog.DrawDocument(&canvas.dc, nullptr);
  dialog.DrawRulers(&canvas.dc);
  // White everywhere but the text (which stands at the top left).
  EXPECT_TRUE(canvas.All(CRect(0, 60, 300, 100), WHITE));
  EXPECT_TRUE(canvas.All(CRect(200, 0, 300, 100), WHITE));
  const CRect ink = canvas.Ink();
  EXPECT_FALSE(ink.IsRectEmpty());
  canvas.back = WHITE;
  const CRect text = canvas.Ink();
  EXPECT_LT(text.left, 10) << "no margins, no side gap";
  EXPECT_LT(text.top, 30);
  EXPECT_EQ(nullptr, dialog.GetView().GetDrawingDC());
}

TEST_F(PaintTest, SelectFontDescrMakesTheDescriptorsFontAtTheZoom) {
  m_engine = MakeDocument(nullptr, 400, 300, {});
  uitest::KitCanvas canvas(10, 10, WHITE);
  struct Case {
    SHORT nShift;
    double dZoom;
    int nHeight;
  } cases[] = {{FONT_SHIFT_NONE, 1.0, 16}, {FONT_SHIFT_SUBSCRIPT, 1.0, 10}, {FONT_SHIFT_SUPERSCRIPT, 1.0, 10},
               {FONT_SHIFT_NONE, 2.0, 32}, {50, 1.0, 16}};
  for (const Case& c : cases) {
    CFontDescr d = MakeFont("Times New Roman", 0, 240, FALSE, 0xFF102030);
    d.m_nShift = c.nShift;
    m_engine->SetZoom(c.dZoom);
    CFont font;
    CFont* pOld = SelectFontDescr(m_engine.get(), &canvas.dc, &font, d, TA_BASELINE, 900);
    LOGFONTA lf = {};
    font.GetObject(sizeof(lf), &lf);
    EXPECT_EQ(-c.nHeight, lf.lfHeight) << c.nShift << " " << c.dZoom;
    EXPECT_EQ(90, lf.lfEscapement);
    EXPECT_EQ(90, lf.lfOrientation);
    EXPECT_EQ(RGB(0x10, 0x20, 0x30), canvas.dc.GetTextColor()) << "ARGB to COLORREF";
    EXPECT_EQ((UINT)TA_BASELINE, canvas.dc.GetTextAlign());
    EXPECT_EQ(TRANSPARENT, canvas.dc.GetBkMode());
    canvas.dc.SelectObject(pOld);
  }
}

}  // namespace

}  // namespace paint_test
