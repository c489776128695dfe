// Area drawing: characters at their measured places at 100 % and scaled at other zooms, the
// paragraph and page-break marks and their zoom limits, the XOR selection (drawn twice it
// leaves the page as it was; only the current area shows one; its reach past a paragraph
// end), hyperlink highlight on screen only, inline objects placed at the pen, justification
// gaps, numbering labels, contents page numbers and the order of the floating layers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/areadraw.h"
#include "model/descriptors.h"
#include "model/drawcontext.h"
#include "model/measure.h"
#include "model/paraarea.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/text.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace areadraw_test {

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF MARK = RGB(0xAA, 0xAA, 0xAA);
constexpr COLORREF LINK = RGB(192, 192, 192);
// Canvas placement of the test engine: document (0, 0) lies at canvas (20, 10).
constexpr int ORIGIN_X = 20;
constexpr int ORIGIN_Y = 10;

CFontDescr MakeFont(const char* pszFace, BYTE nCharSet, WORD nSize) {
  CFontDescr f;
  std::memset(f.m_lf.lfFaceName, 0, sizeof(f.m_lf.lfFaceName));
  std::strncpy(f.m_lf.lfFaceName, pszFace, LF_FACESIZE - 1);
  f.m_lf.lfCharSet = nCharSet;
  f.m_nSize = nSize;
  f.m_crColor = 0xFF000000;
  return f;
}

std::vector<std::string>& RenderLog() {
  static std::vector<std::string> s_log;
  return s_log;
}

// An object that notes when it is rendered, and where it stood then.
class CNotingObject : public CDrawObject {
 public:
  CNotingObject(const char* pszName, int w, int h, bool bBackground = false)
      : CDrawObject(w, h), m_strName(pszName), m_bBackground(bBackground) {}
  int GetObjectType() const override { return 1; }
  BOOL IsBackgroundFill() const override { return m_bBackground; }
  void Render(Gdiplus::Graphics*) override {
    RenderLog().push_back(m_strName);
    m_nRenderedX = m_x;
  }
  void OnMoved(int dx, int) override { m_nMoved += dx; }
  std::string m_strName;
  bool m_bBackground;
  int m_nRenderedX = -1;
  int m_nMoved = 0;
};

// A document engine reduced to what drawing asks of it.
class CDrawTestEngine : public CParaPaibanArea, public CAreaDrawHost, public CDrawEngineServices {
 public:
  CDrawTestEngine() {
    m_fonts.push_back(MakeFont("宋体", 134, 210));            // 0
    m_fonts.push_back(MakeFont("Times New Roman", 0, 210));  // 1
    m_paras.push_back(CParaDescr());
    m_paras[0].m_nAlign = 0;
    m_paras[0].m_nLineSpacing = 0;  // the test lines stand edge to edge
    m_nWidth = 10000;
    m_nHeight = 5000;
  }
  ~CDrawTestEngine() override { g_bShowParagraphMarks = FALSE; }

  // Object and area services.
  BOOL IsDocumentEngine() const override { return TRUE; }
  const CFontDescr* GetFontDescr(int i) const override {
    return i >= 0 && i < (int)m_fonts.size() ? &m_fonts[i] : nullptr;
  }
  int HimetricToPixels(int n) const override { return (int)(n * m_dZoom * m_nDpi / 2540.0 + 0.5); }
  int PixelsToHimetric(int n) const override { return (int)(n * 2540.0 / m_nDpi / m_dZoom + 0.5); }
  CRect& DocRectToCanvas(CRect& rc) const override {
    rc.SetRect(HimetricToPixels(rc.left) + ORIGIN_X, HimetricToPixels(rc.top) + ORIGIN_Y,
               HimetricToPixels(rc.right) + ORIGIN_X, HimetricToPixels(rc.bottom) + ORIGIN_Y);
    return rc;
  }
  double GetZoom() const override { return m_dZoom; }
  void SetZoom(double d) override { m_dZoom = d; }
  CDrawObject* GetCurrentArea() const override { return m_pCurrent; }
  void DrawLine(Gdiplus::Graphics* g, int nLine) override {
    RenderLog().push_back("line");
    DrawAreaLine(this, g, nLine);
  }
  int GetParaDescrCount() const override { return (int)m_paras.size(); }
  CParaDescr* GetParaDescr(int i) const override {
    return i >= 0 && i < (int)m_paras.size() ? const_cast<CParaDescr*>(&m_paras[i]) : nullptr;
  }
  int GetItemDescrCount() const override { return (int)m_items.size(); }
  BOOL GetNumberingRecord(WORD nWord, tagNumberingRecord* p) const override {
    const int i = nWord - PARA_FORMAT_ITEM_BASE;
    if (nWord >= PARA_FORMAT_CONTENTS_BASE) {
      if (p != nullptr) *p = tagNumberingRecord();
      if (p != nullptr) p->nKind = 255;
      return TRUE;
    }
    if (i < 0 || i >= (int)m_items.size()) return FALSE;
    if (p != nullptr) *p = m_items[i];
    return TRUE;
  }
  LONG GetSelectionAnchor() const override { return m_nAnchor; }

  // Host.
  BOOL HasCellSelection() const override { return m_bCellSelection; }
  BOOL IsSlidePaper() const override { return m_bSlidePaper; }
  void GetVisiblePageRange(int& f, int& l) const override {
    f = m_nFirstPage;
    l = m_nLastPage;
  }
  int GetPageHeight() const override { return 29700; }
  BOOL GetContentsPageNumber(const CPaibanArea*, int, int, tagContentsPageNumber& n) const override {
    n = m_contents;
    return TRUE;
  }

  // Drawing services.
  double TwipsToPixelsF(int n) const override { return n * m_dZoom * 96.0 / 1440.0; }
  CDrawObject* GetSelectedObject() const override { return m_pSelected; }
  CDC* GetDrawingDC() const override { return nullptr; }
  CWnd* GetOwnerWindow() const override { return nullptr; }
  void SetDeviceResolution(int, int) override {}
  BOOL IsPrinting() const override { return m_bPrinting; }
  CPoint GetWindowOrigin() const override { return CPoint(0, 0); }
  const CDragState& GetDragState() const override { return m_drag; }

  // Puts text (font words given per byte run) and one line per given end into the area.
  // Lines are 500 high with the baseline 400 below their top, stacked from 150.
  void SetText(const std::string& text, const std::vector<WORD>& words, const std::vector<int>& ends) {
    m_strText = CString(text);
    m_arrAttr.RemoveAll();
    for (WORD w : words) m_arrAttr.Add(w);
    MarkTrailBytes(0, -1);
    m_arrLineEnd.RemoveAll();
    m_arrLineTop.RemoveAll();
    m_arrLineHeight.RemoveAll();
    m_arrLineAscent.RemoveAll();
    m_arrWrapSegment.RemoveAll();
    int nTop = 150;
    for (int e : ends) {
      m_arrLineEnd.Add(e);
      m_arrLineTop.Add(nTop);
      m_arrLineHeight.Add(500);
      m_arrLineAscent.Add(400);
      m_arrWrapSegment.Add(0);
      nTop += 500;
    }
    m_arrRunFormat.RemoveAll();
    m_arrRunEnd.RemoveAll();
    m_arrRunFormat.Add(m_nRunWord);
    m_arrRunEnd.Add(text.size());
  }
  // Text all in one font.
  void SetText(const std::string& text, WORD nFont, const std::vector<int>& ends) {
    SetText(text, std::vector<WORD>(text.size(), nFont), ends);
  }

  // The canvas baseline of a line (text offset 0).
  CPoint Baseline(int nLine) const {
    CRect rc(0, 150 + 500 * nLine + 400, 0, 0);
    DocRectToCanvas(rc);
    return CPoint(rc.left, rc.top);
  }

  std::vector<CFontDescr> m_fonts;
  std::vector<CParaDescr> m_paras;
  std::vector<tagNumberingRecord> m_items;
  WORD m_nRunWord = 0;
  double m_dZoom = 1.0;
  double m_nDpi = 96.0;  // the resolution of the device drawn to (a picture's while one is drawn)
  CDrawObject* m_pCurrent = this;
  CDrawObject* m_pSelected = nullptr;
  LONG m_nAnchor = -1;
  BOOL m_bCellSelection = FALSE;
  BOOL m_bSlidePaper = FALSE;
  BOOL m_bPrinting = FALSE;
  CDragState m_drag;
  int m_nFirstPage = 0;
  int m_nLastPage = 0;
  tagContentsPageNumber m_contents;
};

class AreaDrawTest : public ::testing::Test {
 protected:
  void SetUp() override { RenderLog().clear(); }

  void Draw(uitest::KitCanvas& canvas, int nLine = -1) {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    if (nLine >= 0) {
      DrawAreaLine(&m_engine, &g, nLine);
      return;
    }
    for (int i = 0; i < m_engine.GetLineCount(); ++i) DrawAreaLine(&m_engine, &g, i);
  }
  // The string drawn in one call with the font the area gives the descriptor.
  void DrawReference(uitest::KitCanvas& canvas, const std::string& s, int nFont, int x, int y) {
    const CFontDescr& d = m_engine.m_fonts[nFont];
    LOGFONTA lf = d.m_lf;
    lf.lfHeight = -m_engine.TwipsToPixels(d.m_nSize);
    HFONT h = CreateFontIndirectA(&lf);
    HDC hdc = canvas.dc.GetSafeHdc();
    HGDIOBJ old = SelectObject(hdc, h);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, BLACK);
    SetTextAlign(hdc, TA_BASELINE | TA_LEFT);
    TextOutA(hdc, x, y, s.data(), (int)s.size());
    SelectObject(hdc, old);
    DeleteObject(h);
  }
  int MeasuredWidth(int nStart, int nLength) {
    CSize size;
    m_engine.MeasureRange(size, nStart, nLength, nullptr, nullptr, MEASURE_PIXELS);
    return size.cx;
  }

  CDrawTestEngine m_engine;
};

// ---- Text ----

TEST_F(AreaDrawTest, CharactersStandWhereTheMeasuredStringWouldStand) {
  const std::string s = "中文排版ABC混排xyz";
  m_engine.SetText(s + "\r", std::vector<WORD>(s.size() + 1, 0), {(int)s.size() + 1});
  for (size_t i = 0; i < s.size(); ++i)
    if ((BYTE)s[i] < 0x80) m_engine.m_arrAttr[i] = 1;
  uitest::KitCanvas drawn(400, 60, WHITE), reference(400, 60, WHITE);
  Draw(drawn, 0);
  // The same text in two runs of one TextOut call each, at the measured run widths.
  const CPoint base = m_engine.Baseline(0);
  int x = base.x;
  size_t i = 0;
  while (i < s.size()) {
    const bool bLatin = (BYTE)s[i] < 0x80;
    size_t j = i;
    while (j < s.size() && ((BYTE)s[j] < 0x80) == bLatin) ++j;
    DrawReference(reference, s.substr(i, j - i), bLatin ? 1 : 0, x, base.y);
    x += MeasuredWidth((int)i, (int)(j - i));
    i = j;
  }
  EXPECT_TRUE(drawn.SameAs(reference));
  EXPECT_GT(400 * 60 - drawn.Count(WHITE), 200) << "the text was drawn";
}

TEST_F(AreaDrawTest, ZoomScalesTheMeasuredAdvances) {
  const std::string s = "排版系统排版系统";
  m_engine.SetText(s + "\r", 0, {(int)s.size() + 1});
  const int nWidth100 = MeasuredWidth(0, (int)s.size());
  for (double dZoom : {2.0, 0.5}) {
    m_engine.m_dZoom = dZoom;
    uitest::KitCanvas canvas(400, 80, WHITE);
    Draw(canvas, 0);
    const CRect ink = canvas.Ink();
    const CPoint base = m_engine.Baseline(0);
    // The last character ends at the scaled width of the whole run (its glyph a pixel or
    // two inside its cell).
    EXPECT_NEAR(base.x + nWidth100 * dZoom, ink.right, 3 * dZoom + 1) << dZoom;
    EXPECT_NEAR(base.x, ink.left, 2 * dZoom + 1) << dZoom;
    EXPECT_LE(ink.bottom, base.y + 4 * dZoom + 1) << dZoom;
  }
}

TEST_F(AreaDrawTest, JustificationGapsFollowEveryBreakUnitButTheLast) {
  // "aa bb cc" has three break units; the line is justified with free space.
  const std::string s = "aa bb cc";
  m_engine.m_paras[0].m_nAlign = 4;
  m_engine.SetText(s + "\r", 1, {(int)s.size() + 1});
  uitest::KitCanvas canvas(500, 60, WHITE);
  Draw(canvas, 0);
  int nOffset = 0, nLabelOffset = 0, nLabelX = 0;
  double dGap = 0.0;
  CString label;
  m_engine.ComputeLineAlignment(0, &nOffset, &nLabelOffset, &nLabelX, &dGap, &label);
  ASSERT_GT(dGap, 0.0) << "a justified line with free space spreads its units";
  // The last unit ends at the line's right edge (the free space is used up).
  CRect rc;
  m_engine.GetLineRect(0, rc);
  m_engine.DocRectToCanvas(rc);
  EXPECT_NEAR(rc.right, canvas.Ink().right, 4);
}

// A justified line is spread by the whole of its free space, fractions of a pixel included: a
// Chinese line has a gap after every character and mostly fewer free pixels than gaps. Its
// last visible character ends at the band's right edge (the blank after an English line's last
// word stands past it); every character is drawn where the caret before it stands; a click on
// a character's left or right part, or between two spread characters, lands before or after it.
TEST_F(AreaDrawTest, AJustifiedLineEndsAtTheBandsRightEdge) {
  const std::string chinese = "中文排版系统把每一行两端对齐，最后一个字和右边距平齐";
  struct Case {
    const char* what;
    std::string line;  // the first line of a justified paragraph of two lines
    WORD nFont;
    double dZoom;
  } cases[] = {
      {"Chinese", chinese, 0, 1.0},
      {"Chinese at 150 %", chinese, 0, 1.5},
      {"English", "Lines of justified text end at the margin ", 1, 1.0},
      {"English at 150 %", "Lines of justified text end at the margin ", 1, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_engine.m_paras[0].m_nAlign = PARA_ALIGN_JUSTIFY;
    m_engine.m_dZoom = c.dZoom;
    const int nLineEnd = (int)c.line.size();
    m_engine.SetText(c.line + "Ok\r", c.nFont, {nLineEnd, nLineEnd + 3});
    int nVisibleEnd = nLineEnd;
    while (c.line[(size_t)nVisibleEnd - 1] == ' ') --nVisibleEnd;
    CRect rcBand;
    m_engine.GetLineRect(0, rcBand);
    m_engine.DocRectToCanvas(rcBand);
    ASSERT_LT(MeasuredWidth(0, nLineEnd), rcBand.Width()) << "the line fits its band";
    auto canvasX = [&](int nDocX) {
      CRect rc(nDocX, 0, nDocX, 0);
      m_engine.DocRectToCanvas(rc);
      return (int)rc.left;
    };
    auto caretX = [&](int nPos) {
      CPoint pt;
      m_engine.PositionToPoint(pt, nPos, nullptr, FALSE);
      return canvasX(pt.x);
    };
    // A character's width at this zoom: measured at 100 % and scaled, as the drawing does.
    auto charWidth = [&](int nPos, int n) {
      m_engine.m_dZoom = 1.0;
      const int w = MeasuredWidth(nPos, n);
      m_engine.m_dZoom = c.dZoom;
      return w * c.dZoom;
    };
    EXPECT_NEAR(rcBand.right, caretX(nVisibleEnd), 1) << "the last character ends at the band's edge";

    // Drawn: every character where the caret before it stands.
    uitest::KitCanvas drawn(600, 60, WHITE), reference(600, 60, WHITE);
    Draw(drawn, 0);
    const CPoint base = m_engine.Baseline(0);
    for (int p = 0; p < nVisibleEnd;) {
      const int n = (BYTE)c.line[(size_t)p] >= 0x80 ? 2 : 1;
      if (c.line[(size_t)p] != ' ')
        DrawReference(reference, c.line.substr((size_t)p, (size_t)n), c.nFont, caretX(p), base.y);
      p += n;
    }
    EXPECT_TRUE(drawn.SameAs(reference));
    EXPECT_NEAR(rcBand.right, drawn.Ink().right, 2 * c.dZoom + 1) << "ink up to the band's edge";

    // Clicked: a quarter into a character lands before it, three quarters into it after it
    // (the caret placed where the caret walk puts it), and between two spread characters
    // between them.
    for (int p = 0; p < nVisibleEnd;) {
      const int n = (BYTE)c.line[(size_t)p] >= 0x80 ? 2 : 1;
      const double w = charWidth(p, n);
      const int x0 = caretX(p);
      const int x1 = caretX(p + n);  // the next character's left edge
      if (c.line[(size_t)p] != ' ') {
        CPoint pt;
        EXPECT_EQ(p, m_engine.PositionFromX(0, x0 + (int)(w / 4), &pt)) << "pos " << p;
        EXPECT_NEAR(x0, canvasX(pt.x), 1) << "pos " << p;
        EXPECT_EQ(p + n, m_engine.PositionFromX(0, x0 + (int)(w * 3 / 4 + 1), &pt)) << "pos " << p;
        EXPECT_NEAR(x1, canvasX(pt.x), 1) << "pos " << p;
      }
      if (x1 - (x0 + w) >= 2) {
        CPoint pt;
        EXPECT_EQ(p + n, m_engine.PositionFromX(0, (int)std::lround((x0 + w + x1) / 2.0), &pt)) << "pos " << p;
        EXPECT_NEAR(x1, canvasX(pt.x), 1) << "pos " << p;
      }
      p += n;
    }
  }
  m_engine.m_dZoom = 1.0;
}

TEST_F(AreaDrawTest, ItalicRunsKeepRoomForTheirOverhangs) {
  // "ff" slanted, then "X" upright: the pen after the slanted run stands where the layout
  // measured it (its A and C overhangs included), and the slanted letters start after the
  // A overhang.
  m_engine.m_fonts.push_back(MakeFont("Times New Roman", 0, 360));  // 2
  m_engine.m_fonts[2].m_lf.lfItalic = 1;
  m_engine.SetText("ffX\r", std::vector<WORD>{2, 2, 1, 1}, {4});
  uitest::KitCanvas drawn(300, 60, WHITE), reference(300, 60, WHITE);
  Draw(drawn, 0);
  const CPoint b = m_engine.Baseline(0);
  HDC hdc = CreateCompatibleDC(nullptr);
  LOGFONTA lf = m_engine.m_fonts[2].m_lf;
  lf.lfHeight = -m_engine.TwipsToPixels(360);
  HFONT h = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(hdc, h);
  ABCFLOAT abc = {0, 0, 0};
  ASSERT_TRUE(GetCharABCWidthsFloatA(hdc, 'f', 'f', &abc));
  SelectObject(hdc, old);
  DeleteObject(h);
  DeleteDC(hdc);
  const int nOverhangA = (int)std::fabs(abc.abcfA);
  DrawReference(reference, "ff", 2, b.x + nOverhangA, b.y);
  DrawReference(reference, "X", 1, b.x + MeasuredWidth(0, 2), b.y);
  EXPECT_TRUE(drawn.SameAs(reference)) << "A overhang " << abc.abcfA << ", C overhang " << abc.abcfC;
}

// ---- Marks ----

TEST_F(AreaDrawTest, ParagraphMarkPixelsOfAnEmptyLine) {
  g_bShowParagraphMarks = TRUE;
  m_engine.SetText("\r", 0, {1});
  uitest::KitCanvas canvas(100, 60, WHITE);
  Draw(canvas, 0);
  const CPoint b = m_engine.Baseline(0);
  const int x = b.x, y = b.y;
  std::vector<CPoint> expected;
  for (int i = 0; i <= 5; ++i) expected.push_back(CPoint(x + i, y - 3));       // across
  for (int j = 4; j <= 9; ++j) expected.push_back(CPoint(x + 5, y - j));       // up
  for (CPoint p : {CPoint(x + 1, y - 2), CPoint(x + 1, y - 4), CPoint(x + 2, y - 2), CPoint(x + 2, y - 4),
                   CPoint(x + 2, y - 1), CPoint(x + 2, y - 5)})
    expected.push_back(p);
  for (CPoint p : expected) EXPECT_EQ(MARK, canvas.At(p.x, p.y)) << p.x - x << "," << p.y - y;
  EXPECT_EQ(18, canvas.Count(MARK)) << "the polyline without its last point, and six dots";
  EXPECT_EQ(WHITE, canvas.At(x + 5, y - 10));
}

TEST_F(AreaDrawTest, MarksFollowTheZoomLimitsAndTheSwitch) {
  // Line 0 ends its paragraph, line 1 ends with a typed page break.
  m_engine.SetText("ab\rcd\f\r", 1, {3, 6, 7});
  struct Case {
    double dZoom;
    BOOL bShow;
    BOOL bPrinting;
    bool bParagraphMark;
    bool bBreakMark;
  } cases[] = {
      {1.0, TRUE, FALSE, true, true},    {0.75, TRUE, FALSE, true, true},  {0.5, TRUE, FALSE, false, true},
      {0.25, TRUE, FALSE, false, true},  {0.2, TRUE, FALSE, false, false}, {1.0, FALSE, FALSE, false, false},
      {1.0, TRUE, TRUE, false, false},
  };
  for (const Case& c : cases) {
    g_bShowParagraphMarks = c.bShow;
    m_engine.m_bPrinting = c.bPrinting;
    m_engine.m_dZoom = c.dZoom;
    uitest::KitCanvas canvas(500, 120, WHITE);
    Draw(canvas);
    // The paragraph mark of line 0 stands on its baseline after "ab"; the break mark
    // below line 1's rectangle.
    const CPoint b0 = m_engine.Baseline(0);
    CRect rc1;
    m_engine.GetLineRect(1, rc1);
    m_engine.DocRectToCanvas(rc1);
    const int nMarkBand = canvas.Count(CRect(b0.x, b0.y - 11, b0.x + 60, b0.y), MARK);
    const int nBreakBand = canvas.Count(CRect(rc1.left, rc1.bottom + 4, rc1.right, rc1.bottom + 30), MARK);
    EXPECT_EQ(c.bParagraphMark, nMarkBand > 0) << c.dZoom << " show " << c.bShow << " print " << c.bPrinting;
    EXPECT_EQ(c.bBreakMark, nBreakBand > 0) << c.dZoom << " show " << c.bShow << " print " << c.bPrinting;
  }
}

TEST_F(AreaDrawTest, PageBreakMarkIsCentredWithLinesOnBothSides) {
  g_bShowParagraphMarks = TRUE;
  m_engine.SetText("\f\r", 1, {1, 2});
  uitest::KitCanvas canvas(500, 80, WHITE);
  Draw(canvas, 0);
  CRect rc;
  m_engine.GetLineRect(0, rc);
  m_engine.DocRectToCanvas(rc);
  const CRect band(rc.left, rc.bottom + 5, rc.right + 1, rc.bottom + 30);
  ASSERT_GT(canvas.Count(band, MARK), 20);
  // Text in the middle, a grey rule reaching each edge of the line rectangle.
  int nRuleY = -1;
  for (int y = band.top; y < band.bottom && nRuleY < 0; ++y)
    if (canvas.At(rc.left, y) == MARK) nRuleY = y;
  ASSERT_GE(nRuleY, 0);
  EXPECT_EQ(MARK, canvas.At(rc.left + 10, nRuleY));
  EXPECT_EQ(MARK, canvas.At(rc.right - 10, nRuleY));
  EXPECT_EQ(WHITE, canvas.At(rc.CenterPoint().x, rc.bottom + 4)) << "5 pixels below the rectangle";
  // Left and right rules are equally long: the text is centred.
  int nLeftEnd = rc.left, nRightStart = rc.right;
  while (canvas.At(nLeftEnd + 1, nRuleY) == MARK) ++nLeftEnd;
  while (canvas.At(nRightStart - 1, nRuleY) == MARK) --nRightStart;
  EXPECT_NEAR(nLeftEnd - rc.left, rc.right - nRightStart, 2);
  // No mark on slide paper.
  m_engine.m_bSlidePaper = TRUE;
  uitest::KitCanvas slide(500, 80, WHITE);
  Draw(slide, 0);
  EXPECT_EQ(0, slide.Count(MARK));
}

// ---- Selection ----

TEST_F(AreaDrawTest, XorSelectionDrawnTwiceLeavesThePageAsItWas) {
  // The selection covers only the paragraph end: a 16-pixel box after the (empty) text.
  m_engine.SetText("\r", 0, {1});
  m_engine.m_nCaret = 1;
  m_engine.m_nAnchor = 0;
  uitest::KitCanvas canvas(100, 60, WHITE);
  Draw(canvas, 0);
  const CPoint b = m_engine.Baseline(0);
  const CRect ink = canvas.Ink();
  EXPECT_EQ(b.x, ink.left);
  EXPECT_EQ(b.x + 16, ink.right);
  EXPECT_EQ(ink.Width() * ink.Height(), canvas.Count(BLACK)) << "white inverted to black";
  Draw(canvas, 0);
  EXPECT_TRUE(canvas.AllBack());
}

TEST_F(AreaDrawTest, SelectionInvertsTheSelectedTextOnly) {
  const std::string s = "ABCDEF";
  m_engine.SetText(s + "\r", 1, {(int)s.size() + 1});
  uitest::KitCanvas plain(300, 60, WHITE), selected(300, 60, WHITE);
  Draw(plain, 0);
  m_engine.m_nAnchor = 2;
  m_engine.m_nCaret = 4;  // "CD"
  Draw(selected, 0);
  const CPoint b = m_engine.Baseline(0);
  const int x1 = b.x + MeasuredWidth(0, 2), x2 = b.x + MeasuredWidth(0, 4);
  CRect band;
  m_engine.GetLineRect(0, band);
  m_engine.DocRectToCanvas(band);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 300; ++x) {
      const COLORREF p = plain.At(x, y), q = selected.At(x, y);
      const bool bInside = x >= x1 && x < x2 && y >= band.top && y < band.bottom;
      if (bInside) {
        ASSERT_EQ(p ^ 0xFFFFFF, q) << x << "," << y;
      } else {
        ASSERT_EQ(p, q) << x << "," << y;
      }
    }
  EXPECT_EQ(WHITE ^ 0xFFFFFF, selected.At((x1 + x2) / 2, b.y + 1)) << "inside the selection's band";
}

TEST_F(AreaDrawTest, SelectionShowsOnlyInTheCurrentAreaAndWithoutCellSelection) {
  m_engine.SetText("ab\r", 1, {3});
  m_engine.m_nAnchor = 0;
  m_engine.m_nCaret = 2;
  uitest::KitCanvas plain(200, 60, WHITE);
  m_engine.m_nAnchor = -1;
  Draw(plain, 0);
  m_engine.m_nAnchor = 0;
  struct Case {
    bool bCurrent;
    BOOL bCells;
    bool bShown;
  } cases[] = {{true, FALSE, true}, {false, FALSE, false}, {true, TRUE, false}};
  CNotingObject other("other", 10, 10);
  for (const Case& c : cases) {
    m_engine.m_pCurrent = c.bCurrent ? static_cast<CDrawObject*>(&m_engine) : &other;
    m_engine.m_bCellSelection = c.bCells;
    uitest::KitCanvas canvas(200, 60, WHITE);
    Draw(canvas, 0);
    EXPECT_EQ(c.bShown, !canvas.SameAs(plain)) << c.bCurrent << c.bCells;
  }
}

TEST_F(AreaDrawTest, SelectionReachesPastParagraphEndsAndPageBreaks) {
  // Line 0 "ab\r", line 1 "cd\f"; everything selected.
  m_engine.SetText("ab\rcd\f\r", 1, {3, 6, 7});
  m_engine.m_nAnchor = 0;
  m_engine.m_nCaret = 7;
  uitest::KitCanvas canvas(400, 120, WHITE);
  Draw(canvas, 0);
  Draw(canvas, 1);
  const CPoint b0 = m_engine.Baseline(0), b1 = m_engine.Baseline(1);
  const int w0 = MeasuredWidth(0, 2), w1 = MeasuredWidth(3, 2);
  // Count the inverted (black) pixels along a row inside each line's band, past the text.
  auto rowEnd = [&](int y) {
    int x = 399;
    while (x > 0 && canvas.At(x, y) == WHITE) --x;
    return x + 1;
  };
  EXPECT_EQ(b0.x + w0 + 16, rowEnd(b0.y - 1));
  EXPECT_EQ(b1.x + w1 + 48, rowEnd(b1.y - 1)) << "a page break alone adds its 48 pixels";
}

// ---- Links ----

TEST_F(AreaDrawTest, LinksAreHighlightedOnScreenInAnyOrder) {
  const std::string s = "abcdefghij";
  m_engine.SetText(s + "\r", 1, {(int)s.size() + 1});
  // Added out of order; the second overlaps the line only partly.
  auto* pLater = new tagHyperLink;
  pLater->m_nType = HYPERLINK_PATH;
  pLater->m_nStart = 6;
  pLater->m_nEnd = 8;
  auto* pEarlier = new tagHyperLink;
  pEarlier->m_nType = HYPERLINK_PATH;
  pEarlier->m_nStart = 1;
  pEarlier->m_nEnd = 3;
  m_engine.AddHyperLink(pLater);
  m_engine.AddHyperLink(pEarlier);
  uitest::KitCanvas canvas(300, 60, WHITE);
  Draw(canvas, 0);
  const CPoint b = m_engine.Baseline(0);
  auto linkColumns = [&](int from, int to) {
    const int x1 = b.x + MeasuredWidth(0, from), x2 = b.x + MeasuredWidth(0, to);
    return canvas.Count(CRect(x1, b.y - 3, x2, b.y - 2), LINK);
  };
  EXPECT_GT(linkColumns(1, 3), 0);
  EXPECT_GT(linkColumns(6, 8), 0);
  EXPECT_EQ(0, linkColumns(0, 1));
  EXPECT_EQ(0, linkColumns(3, 6));
  EXPECT_EQ(0, linkColumns(8, 10));
  // Printing shows no highlight.
  m_engine.m_bPrinting = TRUE;
  uitest::KitCanvas printed(300, 60, WHITE);
  Draw(printed, 0);
  // Counted over the links' rows, where the highlight goes (a smoothed glyph elsewhere may
  // have a pixel of the highlight's grey).
  for (auto [from, to] : {std::pair{1, 3}, std::pair{6, 8}}) {
    const int x1 = b.x + MeasuredWidth(0, from), x2 = b.x + MeasuredWidth(0, to);
    EXPECT_EQ(0, printed.Count(CRect(x1, b.y - 3, x2, b.y - 2), LINK)) << from;
  }
}

// ---- Objects ----

TEST_F(AreaDrawTest, InlineObjectIsPlacedAtThePenAndAdvancesIt) {
  // "ab", an object 2540 wide (96 pixels at 100 %), "c".
  auto* pBox = new CNotingObject("box", 2540, 300);
  pBox->m_pParent = &m_engine;
  pBox->m_nAnchorLine = 0;
  m_engine.m_arrObjects.Add(pBox);
  std::vector<WORD> words = {1, 1, ATTR_OBJECT, 1, 1};
  m_engine.SetText("ab c\r", words, {5});
  for (double dZoom : {1.0, 2.0}) {
    m_engine.m_dZoom = dZoom;
    RenderLog().clear();
    uitest::KitCanvas canvas(500, 80, WHITE);
    Draw(canvas, 0);
    ASSERT_EQ(1u, RenderLog().size());
    const int nPenAtObject = (int)(MeasuredWidth(0, 2));  // canvas pixels at this zoom
    EXPECT_NEAR(m_engine.PixelsToHimetric(nPenAtObject), pBox->m_nRenderedX, 30) << dZoom;
    // "c" starts 96 x zoom pixels after the object's place.
    const CPoint b = m_engine.Baseline(0);
    const int nC = b.x + nPenAtObject + (int)(96 * dZoom);
    const CRect gap(b.x + nPenAtObject + 2, 0, nC - 1, 80), c(nC, 0, nC + (int)(12 * dZoom), 80);
    EXPECT_TRUE(canvas.All(gap, WHITE)) << dZoom;
    EXPECT_FALSE(canvas.All(c, WHITE)) << dZoom;
  }
}

// An inline object after slanted text stands where the layout measured the text, overhangs
// included, at any zoom of the paint. The painting once added the glyphs' ink overhangs,
// fractions of a pixel, where the layout adds the characters' whole-pixel A and C widths: a
// line laid out and saved before it was painted had its object a pixel apart from the one
// painted after the document was opened again, and the two saves gave other bytes (the
// random-operation run, seed 505, found it).
TEST_F(AreaDrawTest, InlineObjectAfterSlantedTextStandsWhereTheLayoutMeasuredIt) {
  struct Case {
    const char* text;
    WORD nSize;
  };
  const Case cases[] = {{"ff", 360}, {"abc", 210}, {"Wj", 480}, {"xyz", 315}};
  auto* pBox = new CNotingObject("box", 1000, 300);
  pBox->m_pParent = &m_engine;
  pBox->m_nAnchorLine = 0;
  m_engine.m_arrObjects.Add(pBox);
  m_engine.m_fonts.push_back(MakeFont("Times New Roman", 0, 210));  // 2
  m_engine.m_fonts[2].m_lf.lfItalic = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    m_engine.m_fonts[2].m_nSize = c.nSize;
    const std::string s = std::string(c.text) + "_X\r";
    std::vector<WORD> words(s.size(), 1);
    const int nSlanted = (int)std::strlen(c.text);
    for (int i = 0; i < nSlanted; ++i) words[i] = 2;
    words[nSlanted] = ATTR_OBJECT;
    m_engine.SetText(s, words, {(int)s.size()});
    m_engine.m_dZoom = 1.0;
    const int nLaidOut = m_engine.PixelsToHimetric(MeasuredWidth(0, nSlanted));
    for (double dZoom : {1.0, 1.33, 2.0}) {
      m_engine.m_dZoom = dZoom;
      uitest::KitCanvas canvas(500, 80, WHITE);
      Draw(canvas, 0);
      EXPECT_EQ(nLaidOut, pBox->m_x) << "painted at " << dZoom;
    }
  }
}

// A picture of the document (an RTF export's, a picture file's) is drawn at the picture's
// resolution, which the measuring fonts do not follow: the inline objects stay where the
// layout and the last paint put them. Measured and placed again there, an object after text
// took a sixth of its place into the document, whose file then saved another x than after it
// was opened again and painted (the random-operation run, seed 4217, found it).
TEST_F(AreaDrawTest, APictureDrawsInlineObjectsWhereTheyStand) {
  auto* pBox = new CNotingObject("box", 1000, 300);
  pBox->m_pParent = &m_engine;
  pBox->m_nAnchorLine = 0;
  m_engine.m_arrObjects.Add(pBox);
  const std::string s = "abc x2+y _Z\r";
  std::vector<WORD> words(s.size(), 1);
  words[9] = ATTR_OBJECT;
  m_engine.SetText(s, words, {(int)s.size()});
  const RECT all = {-1000000, -1000000, 1000000, 1000000};
  for (BYTE nAlign : {PARA_ALIGN_LEFT, PARA_ALIGN_CENTER, PARA_ALIGN_RIGHT}) {
    SCOPED_TRACE(nAlign);
    m_engine.m_paras[0].m_nAlign = nAlign;
    m_engine.m_nDpi = 96.0;
    uitest::KitCanvas screen(500, 80, WHITE);
    Draw(screen, 0);
    const LONG nPlaced = pBox->m_x;
    EXPECT_GT(nPlaced, 0);
    for (double dDpi : {600.0, 300.0, 96.0}) {
      m_engine.m_nDpi = dDpi;
      g_pRenderClipRect = &all;
      uitest::KitCanvas picture(500, 80, WHITE);
      Draw(picture, 0);
      g_pRenderClipRect = nullptr;
      EXPECT_EQ(nPlaced, pBox->m_x) << "drawn into a picture at " << dDpi << " dpi";
      EXPECT_EQ(nPlaced, pBox->m_nRenderedX) << dDpi;
    }
  }
  m_engine.m_nDpi = 96.0;
}

// ---- Numbering labels and contents ----

TEST_F(AreaDrawTest, NumberingLabelStandsBeforeTheShiftedText) {
  tagNumberingRecord item;
  item.nKind = 1;
  item.strText = "%0%.";
  item.nSeparator = 1;
  item.nFont = 1;
  item.nParaDescr = 0;
  m_engine.m_items.push_back(item);
  m_engine.m_nRunWord = PARA_FORMAT_ITEM_BASE;
  m_engine.SetText("AB\r", 1, {3});
  int nOffset = 0, nLabelOffset = 0, nLabelX = -1;
  double dGap = 0.0;
  CString label;
  m_engine.ComputeLineAlignment(0, &nOffset, &nLabelOffset, &nLabelX, &dGap, &label);
  ASSERT_EQ(CString("1. "), label);
  ASSERT_GT(nOffset, 0);
  uitest::KitCanvas drawn(300, 60, WHITE), reference(300, 60, WHITE);
  Draw(drawn, 0);
  const CPoint b = m_engine.Baseline(0);
  DrawReference(reference, "1. ", 1, b.x + nLabelX, b.y);
  DrawReference(reference, "AB", 1, b.x + nOffset, b.y);
  EXPECT_TRUE(drawn.SameAs(reference));
}

// A numbered paragraph that begins with a page break (typed at its start) shows its label
// on the line after the break, where its text begins.
TEST_F(AreaDrawTest, ANumberedParagraphAfterAPageBreakDrawsItsLabel) {
  tagNumberingRecord item;
  item.nKind = 1;
  item.strText = "%0%.";
  item.nSeparator = 1;
  item.nFont = 1;
  item.nParaDescr = 0;
  m_engine.m_items.push_back(item);
  m_engine.SetText("A\r\fAB\r", 1, {3, 6});
  m_engine.m_arrRunFormat.RemoveAll();
  m_engine.m_arrRunEnd.RemoveAll();
  m_engine.m_arrRunFormat.Add(0);
  m_engine.m_arrRunEnd.Add(2);
  m_engine.m_arrRunFormat.Add(PARA_FORMAT_ITEM_BASE);
  m_engine.m_arrRunEnd.Add(6);
  int nOffset = 0, nLabelOffset = 0, nLabelX = -1;
  double dGap = 0.0;
  CString label;
  m_engine.ComputeLineAlignment(1, &nOffset, &nLabelOffset, &nLabelX, &dGap, &label);
  ASSERT_EQ(CString("1. "), label);
  uitest::KitCanvas drawn(300, 100, WHITE), reference(300, 100, WHITE);
  Draw(drawn, 1);
  const CPoint b = m_engine.Baseline(1);
  DrawReference(reference, "1. ", 1, b.x + nLabelX, b.y);
  DrawReference(reference, "AB", 1, b.x + nOffset, b.y);
  EXPECT_TRUE(drawn.SameAs(reference));
  EXPECT_FALSE(drawn.All(CRect(b.x, b.y - 20, b.x + nOffset, b.y + 2), WHITE)) << "the label has ink";
  drawn.Save("areadraw_label_after_page_break.png");
}

TEST_F(AreaDrawTest, ContentsPageNumberRightAlignedWithLeader) {
  m_engine.m_nRunWord = PARA_FORMAT_CONTENTS_BASE + 1;
  m_engine.SetText("AB\r", 1, {3});
  m_engine.m_contents.bShow = TRUE;
  m_engine.m_contents.bRightAlign = TRUE;
  m_engine.m_contents.strLeader = ".";
  m_engine.m_contents.nPageIndex = 6;  // shows 7
  m_engine.m_contents.nFont = 1;
  uitest::KitCanvas canvas(500, 60, WHITE);
  Draw(canvas, 0);
  CRect rc;
  m_engine.GetLineRect(0, rc);
  m_engine.DocRectToCanvas(rc);
  const CPoint b = m_engine.Baseline(0);
  const CRect ink = canvas.Ink();
  EXPECT_LE(ink.right, rc.right);
  EXPECT_GE(ink.right, rc.right - 3) << "the number ends at the line's right edge";
  // Dots of the leader fill the row between the text and the number.
  int nDots = 0;
  for (int x = b.x + MeasuredWidth(0, 2) + 8; x < rc.right - 20; ++x)
    nDots += canvas.At(x, b.y - 1) != WHITE;
  EXPECT_GT(nDots, 20);
  // Without right alignment the text " 7" follows the entry.
  m_engine.m_contents.bRightAlign = FALSE;
  uitest::KitCanvas plain(500, 60, WHITE), reference(500, 60, WHITE);
  Draw(plain, 0);
  DrawReference(reference, "AB", 1, b.x, b.y);
  DrawReference(reference, " 7", 1, b.x + MeasuredWidth(0, 2), b.y);
  EXPECT_TRUE(plain.SameAs(reference));
}

// ---- Floating layers ----

TEST_F(AreaDrawTest, LayersDrawBehindThenLinesThenFrontWithBackgroundsFirst) {
  m_engine.SetText("a\r", 1, {2});
  auto add = [&](CObArray& list, const char* name, bool bBackground, int y) {
    auto* p = new CNotingObject(name, 1000, 1000, bBackground);
    p->m_pParent = &m_engine;
    p->m_nAnchorLine = 0;
    p->m_y = y;
    list.Add(p);
    return p;
  };
  add(m_engine.m_arrBehindObjects, "behind", false, 0);
  add(m_engine.m_arrBehindObjects, "behind-fill", true, 0);
  CNotingObject* pSelectedFill = add(m_engine.m_arrBehindObjects, "selected-fill", true, 0);
  add(m_engine.m_arrBehindObjects, "far-below", false, 3 * 29700);
  add(m_engine.m_arrWrapObjects, "wrap", false, 0);
  add(m_engine.m_arrWrapObjects, "wrap-fill", true, 0);
  add(m_engine.m_arrFrontObjects, "front", false, 0);
  add(m_engine.m_arrFrontObjects, "front-fill", true, 0);
  m_engine.m_pSelected = pSelectedFill;
  uitest::KitCanvas canvas(100, 60, WHITE);
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  DrawParaArea(&m_engine, &g);
  const std::vector<std::string> expected = {"behind-fill", "behind", "selected-fill", "wrap-fill", "wrap",
                                             "line",        "front-fill", "front"};
  EXPECT_EQ(expected, RenderLog());

  // A rendered picture's rectangle decides the behind layer's band.
  RenderLog().clear();
  const RECT rcRender = {0, 3 * 29700, 10000, 3 * 29700 + 1000};
  g_pRenderClipRect = &rcRender;
  DrawParaBehindLayer(&m_engine, &g);
  g_pRenderClipRect = nullptr;
  EXPECT_EQ(std::vector<std::string>{"far-below"}, RenderLog());
}

}  // namespace

}  // namespace areadraw_test
