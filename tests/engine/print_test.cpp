// Printing through the engine's own print path onto the PDF printer: at 96, 300 and 600 dpi
// every character of every line (justified mixed Chinese and Latin lines, numbered items,
// lines beside wrapped objects and in two-column sections) lands where the layout puts it,
// to within one printer pixel, and every spread line ends at its right end; page 3 of the
// document printed at 300 dpi and the same page on the screen are written to the test output
// folder to be compared by eye.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/paint.h"
#include "generated_engine_doc.h"
#include "tests/support/engine/paint_testdoc.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/fontengine.h"
#include "platform/gdi/printer.h"
#include "platform/gdi/vectordc.h"
#include "platform/win/headless.h"
#include "platform/app/view.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace print_test {

namespace {

using enginedoc::MakeEngineDocument;

std::vector<gdi::VectorTextGlyph>* g_pGlyphs = nullptr;

void CollectGlyphs(HDC, const std::vector<gdi::VectorTextGlyph>& glyphs) {
  if (g_pGlyphs != nullptr) g_pGlyphs->insert(g_pGlyphs->end(), glyphs.begin(), glyphs.end());
}

struct PrintedPage {
  std::vector<gdi::VectorTextGlyph> glyphs;  // in drawing order, printer pixels
};

// Prints pages [1, nPages] of the engine's document to `path` at `dpi`, as the view's print
// command does; the glyphs drawn on each page are collected.
std::vector<PrintedPage> PrintDocument(CPelmora* pEngine, int dpi, int nPages, const std::string& path) {
  DEVMODEA dm{};
  HANDLE hPrinter = nullptr;
  EXPECT_TRUE(OpenPrinterA(const_cast<LPSTR>(gdi::PdfPrinterName()), &hPrinter, nullptr));
  EXPECT_EQ(IDOK, DocumentPropertiesA(nullptr, hPrinter, nullptr, &dm, nullptr, DM_OUT_BUFFER));
  ClosePrinter(hPrinter);
  dm.dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
  dm.dmPrintQuality = (short)dpi;
  dm.dmYResolution = (short)dpi;
  HDC hdc = gdi::PrinterCreateDC("WINSPOOL", gdi::PdfPrinterName(), nullptr, &dm, false);
  EXPECT_NE(nullptr, hdc);
  std::vector<PrintedPage> pages;
  if (hdc == nullptr) return pages;
  CDC dc;
  dc.Attach(hdc);
  dc.m_bPrinting = TRUE;
  EXPECT_EQ(dpi, dc.GetDeviceCaps(LOGPIXELSX));
  CPrintInfo info;
  SetPrintPageRange(pEngine, &dc, &info);
  DOCINFOA di{sizeof(DOCINFOA), "print test", path.c_str(), nullptr, 0};
  EXPECT_GT(StartDocA(hdc, &di), 0);
  gdi::SetVectorTextObserver(&CollectGlyphs);
  for (int nPage = 1; nPage <= nPages; ++nPage) {
    PrintedPage page;
    g_pGlyphs = &page.glyphs;
    info.m_nCurPage = (UINT)nPage;
    EXPECT_GT(StartPage(hdc), 0);
    pEngine->DrawDocument(&dc, &info);
    EXPECT_GT(EndPage(hdc), 0);
    g_pGlyphs = nullptr;
    pages.push_back(std::move(page));
  }
  gdi::SetVectorTextObserver(nullptr);
  EXPECT_GT(EndDoc(hdc), 0);
  dc.Detach();
  DeleteDC(hdc);
  return pages;
}

// The characters a line shows, as Unicode scalars, with the byte position of each (-1 for the
// characters of the numbering label, which stand before the text).
struct LineChar {
  int nPos;
  char32_t uni;
};
std::vector<LineChar> LineChars(CPelmora* pEngine, int nLine) {
  std::vector<LineChar> out;
  int nOffset = 0, nLabelOffset = 0, nLabelX = -1;
  double dGap = 0.0;
  CString strLabel;
  pEngine->ComputeLineAlignment(nLine, &nOffset, &nLabelOffset, &nLabelX, &dGap, &strLabel);
  if (nLabelX >= 0 && strLabel.GetLength() > 0)
    for (const fontengine::TextChar& c : fontengine::SplitGbk(strLabel, strLabel.GetLength())) out.push_back({-1, c.uni});
  int nStart = 0, nEnd = 0;
  pEngine->GetLineTextRange(nLine, nStart, nEnd);
  const std::string& text = pEngine->m_strText.str();
  for (int p = nStart; p < nEnd;) {
    const WORD w = pEngine->m_arrAttr[p];
    if (w >= ATTR_OBJECT) {
      ++p;
      continue;
    }
    const int n = p + 1 < nEnd && pEngine->m_arrAttr[p + 1] == ATTR_TRAIL_BYTE ? 2 : 1;
    out.push_back({p, fontengine::SplitGbk(text.data() + p, n)[0].uni});
    p += n;
  }
  return out;
}

// A shape in front of the text that counts the questions about its drawing bounds and notes
// the pages it is drawn on.
class CCountedShape : public enginedoc::CBenchShape {
 public:
  CRect& GetDrawBounds(CRect& rc) const override {
    ++s_nBoundsAsked;
    return CBenchShape::GetDrawBounds(rc);
  }
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override {
    const CPelmora* pEngine = dynamic_cast<const CPelmora*>(FindHostEngine());
    if (pEngine != nullptr && pEngine->GetView().GetPrintInfo() != nullptr)
      printedOn.push_back(static_cast<int>(pEngine->GetView().GetPrintInfo()->m_nCurPage));
    CBenchShape::Draw(pGraphics, pPoints);
  }
  static inline int s_nBoundsAsked = 0;
  std::vector<int> printedOn;
};

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::string(TAVERIX_TEST_OUTPUT);
    ASSERT_EQ(0, system(("mkdir -p '" + dir_ + "'").c_str()));
  }
  std::string dir_;
};

TEST_F(PrintTest, EveryCharacterLandsWhereTheLayoutPutsItAtEveryResolution) {
  std::unique_ptr<CPelmora> pEngine = MakeEngineDocument(6);
  CPelmora& e = *pEngine;
  ASSERT_GE(e.GetPageCount(), 4);
  const int nPages = 4;
  for (int dpi : {96, 300, 600}) {
    SCOPED_TRACE(dpi);
    const std::string path = dir_ + "/print_" + std::to_string(dpi) + ".pdf";
    const std::vector<PrintedPage> pages = PrintDocument(&e, dpi, nPages, path);
    ASSERT_EQ((size_t)nPages, pages.size());
    // The screen's units again: the layout's positions are read as the screen shows them.
    CDocumentDC restore(&e);
    const double k = dpi / 96.0;  // printer pixels per layout pixel
    int nJustified = 0, nLabelled = 0, nChecked = 0, nSpread = 0;
    for (int nPage = 0; nPage < nPages; ++nPage) {
      int nFirst = 0, nEnd = 0;
      e.GetPageLineRange(nPage, nFirst, nEnd);
      size_t g = 0;
      const std::vector<gdi::VectorTextGlyph>& glyphs = pages[(size_t)nPage].glyphs;
      for (int nLine = nFirst; nLine < nEnd; ++nLine) {
        CRect rc;
        e.GetLineRect(nLine, rc);
        // The line's left end on the printed page, in layout pixels (as the page column is
        // drawn for printing: no side gap).
        const double dLeft = e.HimetricToPixels(e.GetPageSetup().GetLeftMargin()) + e.HimetricToPixels(rc.left);
        int nOffset = 0;
        double dGap = 0.0;
        e.ComputeLineAlignment(nLine, &nOffset, nullptr, nullptr, &dGap, nullptr);
        nJustified += dGap > 0.0;
        const double dRight = dLeft + rc.Width() * 96.0 / 2540.0;
        for (const LineChar& c : LineChars(&e, nLine)) {
          ASSERT_LT(g, glyphs.size()) << "page " << nPage << " line " << nLine;
          const gdi::VectorTextGlyph& got = glyphs[g++];
          ASSERT_EQ((uint32_t)c.uni, (uint32_t)got.uni) << "page " << nPage << " line " << nLine << " pos " << c.nPos;
          if (c.nPos < 0) {
            ++nLabelled;
            continue;
          }
          CPoint pt;
          e.PositionToPoint(pt, c.nPos, nullptr, TRUE);
          const double dLayout = dLeft + (pt.x - rc.left) * 96.0 / 2540.0;
          EXPECT_NEAR(dLayout * k, got.x, 1.0) << "page " << nPage << " line " << nLine << " pos " << c.nPos;
          // Nothing runs past the line's right end but the blanks that end a spread line.
          if (c.uni != U' ') {
            EXPECT_LE(got.x, dRight * k + 1.0) << "page " << nPage << " line " << nLine;
          }
          ++nChecked;
        }
        // A spread line's last visible character ends at the right end (a line of one unit
        // has nothing to spread).
        int nStart = 0, nTextEnd = 0;
        if (dGap > 0.0 && !e.GetLineTextRange(nLine, nStart, nTextEnd) && e.GetLineEnd(nLine) == nTextEnd) {
          while (nTextEnd > nStart && e.m_strText[nTextEnd - 1] == ' ') --nTextEnd;
          if (e.GetBreakUnitLength(nStart, nTextEnd - nStart) >= nTextEnd - nStart) continue;
          CPoint pt;
          e.PositionToPoint(pt, nTextEnd, nullptr, FALSE);
          EXPECT_NEAR(dRight, dLeft + (pt.x - rc.left) * 96.0 / 2540.0, 1.0) << "page " << nPage << " line " << nLine;
          ++nSpread;
        }
      }
      EXPECT_EQ(g, glyphs.size()) << "page " << nPage << ": every glyph drawn belongs to a line";
    }
    EXPECT_GT(nJustified, 20);
    EXPECT_GT(nSpread, 20);
    EXPECT_GT(nLabelled, 0);
    EXPECT_GT(nChecked, 1000);
    EXPECT_EQ(96, e.HimetricToPixels(2540)) << "the engine is back at the screen's resolution";
  }
}

// A justified Chinese paragraph and a justified English passage printed at 300 dpi: every line
// but a paragraph's last ends at the right margin on paper, its last visible character's
// right edge within a layout pixel of it, though a Chinese line has more gaps than free pixels.
// The page, rendered back, is print_justified.png.
TEST_F(PrintTest, JustifiedLinesEndAtTheRightMarginOnPaper) {
  const std::string chinese =
      "学校组织学生参观科技馆，同学们在展厅里认真观察每一件展品，仔细阅读说明文字，还动手操作了"
      "许多有趣的实验装置。回到教室以后，老师请大家把看到的和想到的写下来，比一比谁写得最清楚、"
      "最生动。\r";
  const std::string english =
      "Justified text is spread over the whole width of its column, so that every line but the last "
      "line of a paragraph ends exactly at the right margin, whatever the lengths of its words and "
      "however few spaces a line happens to hold between them.\r";
  std::unique_ptr<CPelmora> pEngine =
      painttest::MakeDocument(nullptr, 900, 1200, {{chinese, painttest::FONT_SONG}, {english, painttest::FONT_TIMES}});
  CPelmora& e = *pEngine;
  const int dpi = 300;
  const std::string pdf = dir_ + "/print_justified.pdf";
  const std::vector<PrintedPage> pages = PrintDocument(&e, dpi, 1, pdf);
  ASSERT_EQ(1u, pages.size());
  CDocumentDC restore(&e);
  const double k = dpi / 96.0;
  const std::vector<gdi::VectorTextGlyph>& glyphs = pages[0].glyphs;
  size_t g = 0;
  int nSpread = 0;
  for (int nLine = 0; nLine < e.GetLineCount(); ++nLine) {
    CRect rc;
    e.GetLineRect(nLine, rc);
    const double dRight = e.HimetricToPixels(e.GetPageSetup().GetLeftMargin()) + rc.right * 96.0 / 2540.0;
    const std::vector<LineChar> chars = LineChars(&e, nLine);
    int nStart = 0, nEnd = 0;
    const bool bLast = e.GetLineTextRange(nLine, nStart, nEnd);
    double dInkEnd = 0.0;  // the right edge of the line's last visible character, printer pixels
    for (const LineChar& c : chars) {
      ASSERT_LT(g, glyphs.size());
      const gdi::VectorTextGlyph& got = glyphs[g++];
      if (c.uni == U' ') continue;
      const int n = c.uni < 0x80 ? 1 : 2;
      CSize size;
      e.MeasureRange(size, c.nPos, n, nullptr, nullptr, FALSE);
      dInkEnd = got.x + size.cx * k;
    }
    if (bLast) continue;
    EXPECT_NEAR(dRight * k, dInkEnd, k) << "line " << nLine;
    ++nSpread;
  }
  EXPECT_GE(nSpread, 4);
  if (system("command -v pdftoppm >/dev/null 2>&1") == 0) {
    EXPECT_EQ(
        0, system(("pdftoppm -png -r 96 -f 1 -l 1 -singlefile '" + pdf + "' '" + dir_ + "/print_justified'").c_str()));
  }
  EXPECT_PRED_FORMAT1(testsupport::ModelIsValid, e);
}

// Page 3 at 300 dpi, rendered back from the PDF, and the same page on the screen at 100 %.
TEST_F(PrintTest, PageThreeOnPaperAndOnTheScreen) {
  std::unique_ptr<painttest::CEngineView> view = painttest::MakeView(900, 1200);
  ASSERT_TRUE(view);
  std::unique_ptr<CPelmora> pEngine = MakeEngineDocument(6, view.get(), 900, 1200);
  view->m_pEngine = pEngine.get();
  const std::string pdf = dir_ + "/print_page3_300dpi.pdf";
  PrintDocument(pEngine.get(), 300, 3, pdf);
  if (system("command -v pdftoppm >/dev/null 2>&1") == 0) {
    EXPECT_EQ(0, system(("pdftoppm -png -r 96 -f 3 -l 3 -singlefile '" + pdf + "' '" + dir_ + "/print_page3'").c_str()));
  }
  // The screen: the page column scrolled to page 3 and painted as the view paints it.
  pEngine->GetView().SetVScroll(
      2 * (pEngine->HimetricToPixels(pEngine->GetPageSetup().GetPageHeight()) + pEngine->GetView().GetPageGap()));
  view->Invalidate(FALSE);
  view->UpdateWindow();
  EXPECT_TRUE(HeadlessSaveWindowPng(view->GetSafeHwnd(), (dir_ + "/screen_page3.png").c_str()));
  view->m_pEngine = nullptr;
  view->DestroyWindow();
}

// Print preview draws the page as printing does: the page drawn through the preview's DC at
// a sixth of the printer's 300 dpi matches the printed page rendered at 50 dpi.
TEST_F(PrintTest, PreviewDrawsThePrintedPage) {
  if (system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
  std::unique_ptr<CPelmora> pEngine = MakeEngineDocument(3);
  const std::string pdf = dir_ + "/print_preview_compare.pdf";
  PrintDocument(pEngine.get(), 300, 1, pdf);
  const std::string base = dir_ + "/print_preview_compare";
  ASSERT_EQ(0, system(("pdftoppm -gray -r 50 -f 1 -l 1 -singlefile '" + pdf + "' '" + base + "'").c_str()));
  FILE* f = fopen((base + ".pgm").c_str(), "rb");
  ASSERT_NE(nullptr, f);
  int w = 0, h = 0, maxv = 0;
  ASSERT_EQ(3, fscanf(f, "P5 %d %d %d", &w, &h, &maxv));
  fgetc(f);
  std::vector<unsigned char> paper((size_t)w * h);
  ASSERT_EQ(paper.size(), fread(paper.data(), 1, paper.size(), f));
  fclose(f);
  unlink((base + ".pgm").c_str());

  HDC hPrinter = gdi::PrinterCreateDC("WINSPOOL", gdi::PdfPrinterName(), nullptr, nullptr, true);
  ASSERT_NE(nullptr, hPrinter);
  uitest::KitCanvas screen(w, h, RGB(255, 255, 255));
  CPreviewDC preview;
  preview.m_hDC = screen.dc.GetSafeHdc();
  preview.m_hAttribDC = hPrinter;
  preview.m_bPrinting = TRUE;
  const CSize page(GetDeviceCaps(hPrinter, HORZRES), GetDeviceCaps(hPrinter, VERTRES));
  const int saved = SaveDC(preview.m_hDC);
  preview.SetScaleRect(page, CRect(0, 0, page.cx / 6, page.cy / 6));
  CPrintInfo info;
  SetPrintPageRange(pEngine.get(), &preview, &info);
  info.m_nCurPage = 1;
  pEngine->DrawDocument(&preview, &info);
  RestoreDC(preview.m_hDC, saved);
  preview.m_hDC = nullptr;
  preview.m_hAttribDC = nullptr;
  DeleteDC(hPrinter);

  // Every dark pixel of one has ink next to it in the other.
  auto paperDark = [&](int x, int y) { return paper[(size_t)y * w + x] < 200; };
  auto screenDark = [&](int x, int y) {
    const COLORREF c = screen.At(x, y);
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 200;
  };
  auto near = [&](auto dark, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (x + dx >= 0 && y + dy >= 0 && x + dx < w && y + dy < h && dark(x + dx, y + dy)) return true;
    return false;
  };
  int nScreen = 0, nScreenMatched = 0, nPaper = 0, nPaperMatched = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (screenDark(x, y) && GetRValue(screen.At(x, y)) < 128) {
        ++nScreen;
        nScreenMatched += near(paperDark, x, y);
      }
      if (paper[(size_t)y * w + x] < 128) {
        ++nPaper;
        nPaperMatched += near(screenDark, x, y);
      }
    }
  EXPECT_GT(nScreen, 2000);
  EXPECT_GT(nPaper, 2000);
  EXPECT_GT(nScreenMatched, nScreen * 95 / 100);
  EXPECT_GT(nPaperMatched, nPaper * 95 / 100);
}

// A printed page finds its floating objects from the page: the document's objects are asked
// for their bounds about once each for the whole job, not once a page, and each is printed on
// its own page. A second job after one of them moved prints it where it now is.
TEST_F(PrintTest, APageFindsItsFloatingObjectsFromThePage) {
  std::unique_ptr<CPelmora> pEngine = MakeEngineDocument(8);
  const int nPages = pEngine->GetPageCount();
  ASSERT_GE(nPages, 8);
  const int nPitch = pEngine->GetPageSetup().GetPageHeight();
  std::vector<CCountedShape*> shapes;
  for (int nPage = 0; nPage < nPages; ++nPage)
    for (int k = 0; k < 3; ++k) {
      auto* pShape = new CCountedShape;
      pShape->m_nWidth = 2000;
      pShape->m_nHeight = 1000;
      pShape->SetLayoutMode(LAYOUT_IN_FRONT);
      pShape->m_pParent = pEngine.get();
      pEngine->AddFloatingObject(pShape);
      pEngine->AnchorObjectAt(1000 + k * 3000, nPage * nPitch + 5000 + k * 6000, pShape);
      shapes.push_back(pShape);
    }
  pEngine->LayoutLines(-1000000, 0);
  CCountedShape::s_nBoundsAsked = 0;
  PrintDocument(pEngine.get(), 96, nPages, dir_ + "/floating-by-page.pdf");
  for (size_t i = 0; i < shapes.size(); ++i) {
    CRect rc;
    shapes[i]->GetRect(rc);
    EXPECT_EQ(std::vector<int>{rc.top / nPitch + 1}, shapes[i]->printedOn) << "shape " << i;
  }
  // Before: every page asked every object (pages x objects).
  EXPECT_LE(CCountedShape::s_nBoundsAsked, 4 * static_cast<int>(shapes.size()));

  // The first page's first shape goes to the last page; the next job prints it there.
  CRect rc;
  shapes[0]->GetRect(rc);
  shapes[0]->MoveBy(0, (nPages - 1) * nPitch);
  for (CCountedShape* p : shapes) p->printedOn.clear();
  PrintDocument(pEngine.get(), 96, nPages, dir_ + "/floating-by-page.pdf");
  EXPECT_EQ(std::vector<int>{nPages}, shapes[0]->printedOn);
  EXPECT_EQ(std::vector<int>{1}, shapes[1]->printedOn);
  EXPECT_PRED_FORMAT1(testsupport::ModelIsValid, *pEngine);
}

}  // namespace

}  // namespace print_test
