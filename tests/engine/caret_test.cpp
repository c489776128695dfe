// The caret and the status bar: the panes of a new document, line and column and the page
// of the caret, the caret's place, height and visibility, the turned caret bitmap, and the
// format bar's combo boxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/dialogpelmora.h"
#include "engine/pelmoracaret.h"
#include "engine/uihooks.h"
#include "tests/support/engine/recording_uihooks.h"
#include "model/descriptors.h"
#include "model/geometry.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/model/model_invariants.h"

// Drives a small laid-out document and checks what the engine then reports to recording doubles:
// status bar panes, the headless window system's caret rectangle, and the combo boxes of the
// format bar. The fixture installs the recording hooks, makes a view and lets each test build its
// document from font-tagged pieces. Tests then set the caret, selection or styles directly and
// must call an update method before reading the recorders, since those assignments alone are not
// expected to refresh anything. Positions in the text are byte offsets, so a Chinese character
// takes two.
class CPelmora;

namespace caret_test {

namespace {

using namespace painttest;

// Installs recording hooks for one test.
struct CHooksScope {
  // The member initializers have run by the time this body does, so the hooks handed over are
  // fully built and the saved pointer is not reset to null afterwards. The destructor puts the
  // previous hooks back, which keeps one test's recorders out of the next.
  CHooksScope() { pOld = SetEngineUiHooks(&hooks); }
  ~CHooksScope() { SetEngineUiHooks(pOld); }
  CRecordingUiHooks hooks;
  CRecordingStatusBar bar;
  CEngineUiHooks* pOld = nullptr;
};

class CaretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_view = MakeView(800, 600);
    ASSERT_TRUE(m_view);
    m_scope.hooks.pStatusBar = &m_scope.bar;
  }
  // Runs even when SetUp stopped at its assertion, hence the null checks. The model is checked
  // while the document still exists, and the document goes before the window because it was made
  // with a pointer to that view.
  void TearDown() override {
    if (m_engine) {
      EXPECT_MODEL_VALID(*m_engine);
    }
    m_engine.reset();
    if (m_view) m_view->DestroyWindow();
  }
  // The fixture keeps ownership; the returned pointer is valid until TearDown or the next call,
  // which replaces the document.
  CPelmora* Make(const std::vector<CPiece>& pieces) {
    m_engine = MakeDocument(m_view.get(), 800, 600, pieces);
    m_engine->RecalcLayout();
    m_engine->SetCurrentArea(m_engine.get());
    return m_engine.get();
  }

  CRulerReset m_reset;
  // Declared before the view and the document, so it is destroyed after them and the hooks stay
  // installed while those are torn down.
  CHooksScope m_scope;
  std::unique_ptr<CEngineView> m_view;
  std::unique_ptr<CPelmora> m_engine;
};

TEST_F(CaretTest, NewDocumentShowsPageOneOfOneAndLineOneColumnOne) {
  CPelmora* p = Make({});
  p->UpdateCaret();
  EXPECT_EQ("第1/1页", m_scope.bar.Pane(STATUS_PANE_PAGE));
  EXPECT_EQ("第 1 行，第 1 列", m_scope.bar.Pane(STATUS_PANE_SIZE));
  EXPECT_EQ("", m_scope.bar.Pane(STATUS_PANE_OBJECT));
  // x from the page's left edge: the caret at the left margin.
  char expected[64];
  CPoint pt;
  p->PositionToPoint(pt, 0, nullptr, TRUE);
  // Positions are in hundredths of a millimetre and x counts from the left margin, so the margin
  // is added before dividing: a sum of 2540 shows as 25.4.
  std::snprintf(expected, sizeof expected, "位置 X=%.1f，Y=%.1f", (pt.x + p->GetPageSetup().GetLeftMargin()) / 100.0,
                pt.y / 100.0);
  EXPECT_EQ(expected, m_scope.bar.Pane(STATUS_PANE_POSITION));
  for (const auto& call : m_scope.bar.calls) EXPECT_TRUE(call.bUpdate) << "every pane is redrawn at once";
}

TEST_F(CaretTest, LineAndColumnCountDoubleByteCharactersOnce) {
  // In GBK the second line starts at byte 3 with two 2-byte characters at 3 and 5, then x at 7 and
  // y at 8. Caret 8 therefore has five bytes but three characters before it on its line, which
  // gives column 4.
  CPelmora* p = Make({{"ab\r中文xy\r", FONT_SONG}});
  struct Case {
    int nCaret;
    const char* pszPane;
  } cases[] = {
      {0, "第 1 行，第 1 列"},
      {2, "第 1 行，第 3 列"},
      {3, "第 2 行，第 1 列"},
      {5, "第 2 行，第 2 列"},
      {8, "第 2 行，第 4 列"},
  };
  for (const Case& c : cases) {
    p->m_nCaret = c.nCaret;
    p->UpdateStatusBar();
    EXPECT_EQ(c.pszPane, m_scope.bar.Pane(STATUS_PANE_SIZE)) << c.nCaret;
  }
}

TEST_F(CaretTest, PagePaneFollowsTheCaretOrTheVisibleRange) {
  CPelmora* p = Make({{"A\r\f", FONT_TIMES}, {"B\r\f", FONT_TIMES}, {"C\r", FONT_TIMES}});
  ASSERT_EQ(3, p->GetPageCount());
  p->m_nCaret = 0;
  p->UpdatePagePane();
  EXPECT_EQ("第1/3页", m_scope.bar.Pane(STATUS_PANE_PAGE));
  // The caret on page 3 but the view on page 1: the top of the view counts.
  p->m_nCaret = p->GetTextLength() - 1;
  p->UpdatePagePane();
  EXPECT_EQ("第1/3页", m_scope.bar.Pane(STATUS_PANE_PAGE));
  // Scrolled to page 3.
  p->GetView().SetVScroll(p->DocToCanvasY(2 * p->GetPageHeight() + 100));
  p->UpdatePagePane();
  EXPECT_EQ("第3/3页", m_scope.bar.Pane(STATUS_PANE_PAGE));
}

// A 10 x 5 mm rectangle that may store a rotation and has a status text.
class CStatusShape : public CGeometryObject {
 public:
  // Both the size and the two opposite corners are in hundredths of a millimetre, so 1000 by 500
  // is what the size pane prints as 10.0×5.0.
  CStatusShape() : CGeometryObject(2, 1000, 500) {
    m_nLayoutMode = LAYOUT_IN_FRONT;
    m_pPoints[0] = POINT{0, 0};
    m_pPoints[1] = POINT{1000, 500};
  }
  int GetObjectType() const override { return 130; }
  BOOL StoresRotation() const override { return TRUE; }
  // A negative index asks for both points, 0 or 1 for that single point, and anything higher
  // yields none. Results are written from the start of the output arrays, either of which may be
  // null, so a call with both null only counts. Points given in pSource take the place of the
  // stored ones.
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override {
    const POINT* pts = pSource != nullptr ? pSource : m_pPoints;
    const int nFirst = nIndex < 0 ? 0 : nIndex;
    const int nCount = nIndex < 0 ? 2 : (nIndex < 2 ? 1 : 0);
    for (int i = 0; i < nCount; ++i) {
      if (pDest != nullptr) pDest[i] = pts[nFirst + i];
      if (pKind != nullptr) pKind[i] = -1;
    }
    return nCount;
  }
  void GetStatusText(CString& str) const override { str = "矩形"; }
};

TEST_F(CaretTest, SelectedObjectShowsItsPositionSizeRotationAndText) {
  CPelmora* p = Make({{"ab\r", FONT_SONG}});
  auto* pShape = new CStatusShape;
  p->AddFloatingObject(pShape);
  pShape->m_x = 2000;
  pShape->m_y = p->GetPageHeight() + 3000;  // on page 2 of a one-page document's stack
  CRect rc;
  pShape->GetRect(rc);
  p->GetSelection().SetSelected(pShape);
  p->UpdateStatusBar();
  char expected[64];
  // Pages are stacked downwards in document coordinates, so one page height is taken off: a top
  // edge 3000 below the start of page 2 reads Y=30.0.
  std::snprintf(expected, sizeof expected, "位置 X=%.1f，Y=%.1f", (rc.left + p->GetPageSetup().GetLeftMargin()) / 100.0,
                (rc.top - p->GetPageHeight()) / 100.0);
  EXPECT_EQ(expected, m_scope.bar.Pane(STATUS_PANE_POSITION)) << "y from the top of its page";
  EXPECT_EQ("大小 10.0×5.0", m_scope.bar.Pane(STATUS_PANE_SIZE));
  EXPECT_EQ("矩形", m_scope.bar.Pane(STATUS_PANE_OBJECT));
  // Rotation is in hundredths of a degree, so 4550 reads 45.5°. The pane gains this part only once
  // the shape is turned, and a full-width space separates it from the size.
  pShape->m_nRotation = 4550;
  p->UpdateStatusBar();
  EXPECT_EQ("大小 10.0×5.0　旋转 45.5°", m_scope.bar.Pane(STATUS_PANE_SIZE));
  p->GetSelection().SetSelected(nullptr);
  p->UpdateStatusBar();
  EXPECT_EQ("", m_scope.bar.Pane(STATUS_PANE_OBJECT));
}

TEST_F(CaretTest, DialogEnginesAndMissingHooksWriteNoStatusBar) {
  CPelmora* p = Make({});
  SetEngineUiHooks(nullptr);
  p->UpdateCaret();
  // The hooks come back before the dialog is tried, so that its silence is due to being a dialog
  // and not to absent hooks.
  SetEngineUiHooks(&m_scope.hooks);
  EXPECT_TRUE(m_scope.bar.calls.empty());
  CDialogPelmora dialog(nullptr, 0, 0, 300, 200);
  dialog.InitAfterInsert(nullptr);
  dialog.UpdatePagePane();
  dialog.UpdateStatusBar();
  EXPECT_TRUE(m_scope.bar.calls.empty());
}

TEST_F(CaretTest, SolidCaretStandsOnTheBaselineWithTheFontHeight) {
  CPelmora* p = Make({{"abc\r", FONT_SONG_LARGE}});
  p->m_nCaret = 1;
  p->UpdateCaret();
  const RECT rc = HeadlessCaretRect();
  EXPECT_EQ(2, rc.right - rc.left) << "a bar 2 pixels wide";
  // 320 twips are 16 points. The bar may be up to half as tall again as the font: with 21 pixels,
  // heights from 21 to 31 pass.
  const int nSize = p->TwipsToPixels(320);
  EXPECT_GE(rc.bottom - rc.top, nSize);
  EXPECT_LE(rc.bottom - rc.top, nSize + nSize / 2);
  // The bar spans the baseline of line 0.
  const int nBaseline = p->DocToCanvasY(p->GetLineTop(0) + p->GetLineAscent(0)) - p->GetView().GetVScroll();
  CPoint origin(0, 0);
  // The caret rectangle is in screen coordinates while the expected values are in the view's, so
  // the view's origin is subtracted in each comparison below.
  m_view->ClientToScreen(&origin);
  EXPECT_LT(rc.top - origin.y, nBaseline);
  EXPECT_GE(rc.bottom - origin.y, nBaseline);
  // x is the caret point's window x.
  const int x = p->DocToCanvasX(p->GetCaret().GetDocPoint().x) - p->GetView().GetHScroll();
  EXPECT_EQ(x, rc.left - origin.x);
  // The caret's own window x leaves out the vertical ruler, whereas the screen rectangle includes
  // it.
  EXPECT_EQ(x - p->GetVertRulerWidth(), p->GetCaret().GetWndX());
  EXPECT_EQ(FONT_SONG_LARGE, p->GetTyping().GetTypingFont());
}

TEST_F(CaretTest, NoCaretWhileSelectingOrWithASelectedObject) {
  CPelmora* p = Make({{"abc\r", FONT_SONG}});
  p->m_nCaret = 1;
  p->UpdateCaret();
  ASSERT_NE(0, HeadlessCaretRect().right);
  // An anchor at 2 with the caret at 1 selects one byte; -1 means no anchor. A hidden caret shows
  // up here as a rectangle whose right edge is 0.
  p->GetTyping().SetEditAnchor(2);
  p->UpdateCaret();
  EXPECT_EQ(0, HeadlessCaretRect().right) << "a text selection hides the caret";
  p->GetTyping().SetEditAnchor(-1);
  p->GetSelection().SetButtonDown(1);
  p->UpdateCaret();
  EXPECT_EQ(0, HeadlessCaretRect().right);
  p->GetSelection().SetButtonDown(0);
  p->UpdateCaret();
  EXPECT_NE(0, HeadlessCaretRect().right);
  // A caret beyond the text is put back on its last byte.
  p->m_nCaret = 99;
  // The text has four bytes, so 99 is pulled back to 3, the closing paragraph mark.
  p->UpdateCaret();
  EXPECT_EQ(3, p->m_nCaret);
}

// White pixels of the bitmap and their bounds.
struct CWhite {
  int nCount = 0;
  // Starts inside out so that the first white pixel sets all four edges. Right and bottom are
  // exclusive; without any white pixel the bounds stay inverted and the count is 0.
  CRect bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
};
CWhite WhitePixels(CBitmap* pBitmap, int nSize) {
  CWhite w;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* pOld = dc.SelectObject(pBitmap);
  for (int y = 0; y < nSize; ++y)
    for (int x = 0; x < nSize; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      if (c == RGB(255, 255, 255)) {
        ++w.nCount;
        w.bounds.left = std::min<LONG>(w.bounds.left, x);
        w.bounds.top = std::min<LONG>(w.bounds.top, y);
        w.bounds.right = std::max<LONG>(w.bounds.right, x + 1);
        w.bounds.bottom = std::max<LONG>(w.bounds.bottom, y + 1);
      } else {
        EXPECT_EQ(RGB(0, 0, 0), c) << x << "," << y << ": black or white only";
      }
    }
  // The bitmap must leave the device context before the caller deletes it, since GDI does not
  // delete a bitmap that is still selected.
  dc.SelectObject(pOld);
  return w;
}

TEST_F(CaretTest, RotatedCaretBitmapIsALineFromTheCentreInTheTurnedDownwardDirection) {
  const int h = 20;
  std::unique_ptr<CBitmap> upright(CPelmoraCaret::CreateRotatedCaretBitmap(h, 0));
  ASSERT_TRUE(upright);
  BITMAP bm{};
  upright->GetBitmap(&bm);
  // With sides of twice the height, a line of length h from the centre fits in every direction: h
  // = 20 gives 40 by 40.
  EXPECT_EQ(2 * h, bm.bmWidth);
  EXPECT_EQ(2 * h, bm.bmHeight);
  CWhite w = WhitePixels(upright.get(), 2 * h);
  // Straight down from the centre (h, h), two pixels wide, h long.
  EXPECT_GE(w.bounds.top, h - 1);
  EXPECT_GE(w.bounds.bottom, 2 * h - 1);
  EXPECT_GE(w.bounds.left, h - 2);
  EXPECT_LE(w.bounds.right, h + 2);
  // Two columns of about 20 pixels: counts from 38 to 44 pass, which leaves room for rounding at
  // the ends of the line.
  EXPECT_GE(w.nCount, 2 * (h - 1));
  EXPECT_LE(w.nCount, 2 * (h + 2));

  // 90 degrees (9000): the text turns counter-clockwise, so "down" points right.
  std::unique_ptr<CBitmap> turned(CPelmoraCaret::CreateRotatedCaretBitmap(h, 9000));
  ASSERT_TRUE(turned);
  w = WhitePixels(turned.get(), 2 * h);
  EXPECT_GE(w.bounds.left, h - 1);
  EXPECT_GE(w.bounds.right, 2 * h - 1);
  EXPECT_GE(w.bounds.top, h - 2);
  EXPECT_LE(w.bounds.bottom, h + 2);
  EXPECT_GE(w.nCount, 2 * (h - 1));
  EXPECT_LE(w.nCount, 2 * (h + 2));

  // A height of zero yields no bitmap, so callers must be ready for null.
  EXPECT_EQ(nullptr, CPelmoraCaret::CreateRotatedCaretBitmap(0, 9000));
}

TEST_F(CaretTest, FormatBarShowsZoomFontAndSize) {
  CRecordingToolbarCombo zoom, face1, face2, size1, size2, focused;
  focused.bEditFocus = TRUE;
  m_scope.hooks.buttons[ID_VIEW_ZOOM_COMBO] = {&zoom, &focused};
  m_scope.hooks.buttons[ID_FORMAT_FONT_NAME] = {&face1, &face2};
  m_scope.hooks.buttons[ID_FORMAT_FONT_SIZE] = {&size1};
  CPelmora* p = Make({{"ab\r", FONT_TIMES}});
  p->SetZoom(1.256);
  p->m_nCaret = 1;
  p->UpdateCaret();
  // The zoom is rounded to a whole percent: 1.256 becomes 126, not 125.
  EXPECT_EQ("126%", zoom.text);
  EXPECT_EQ(0, focused.nCallCount) << "a box the user types into is left alone";
  EXPECT_EQ("Times New Roman", face1.face);
  EXPECT_EQ("", face2.face) << "only the first font box shows the face";
  EXPECT_TRUE(face1.bEnabled);
  EXPECT_EQ(210, size1.nTwipSize);
  // Relies on no earlier test in this process having shown a size box, because the single fill
  // would then be used up. The list is filled for 宋体 even though the caret stands in Times New
  // Roman.
  EXPECT_EQ(1, size1.nFillCount);
  EXPECT_EQ("宋体", size1.sizeListFace);
  // The size list is filled once per process.
  m_scope.hooks.buttons[ID_FORMAT_FONT_SIZE] = {&size1, &size2};
  p->UpdateCaret();
  EXPECT_EQ(1, size1.nFillCount);
  EXPECT_EQ(0, size2.nFillCount);
  // The box added later still receives the current size, 210 twips or 10.5 points, without having
  // its list filled.
  EXPECT_EQ(210, size2.nTwipSize);
}

TEST_F(CaretTest, ParagraphStyleBoxListsStylesItemsAndHeadings) {
  CRecordingToolbarCombo style;
  m_scope.hooks.buttons[ID_FORMAT_PARA_STYLE] = {&style};
  CPelmora* p = Make({{"ab\rcd\r", FONT_SONG}});
  auto* pNamed = new CParaDescr;
  pNamed->m_strName = "正文二";
  p->GetStyles().Paras().Add(pNamed);  // index 1
  auto* pNumber = new CItemDescr;
  pNumber->m_nKind = ITEM_KIND_NUMBER;
  pNumber->m_strText = "%0%.";
  p->GetStyles().Items().Add(pNumber);  // index 0, listed after the bullets
  auto* pBullet = new CItemDescr;
  pBullet->m_nKind = ITEM_KIND_SYMBOL;
  pBullet->m_strText = "●";
  p->GetStyles().Items().Add(pBullet);  // index 1
  // Levels count from 0 here and from 1 in the list: index 0 is listed as level 1 with value
  // 60000. Level index 1 is left unset and so has no entry.
  p->GetStyles().LevelItems()[0].m_nKind = ITEM_KIND_NUMBER;
  p->GetStyles().LevelItems()[0].m_strText = "%5%、";
  p->GetStyles().LevelItems()[2].m_nKind = ITEM_KIND_SYMBOL;
  p->GetStyles().LevelItems()[2].m_strText = "*";
  p->m_nCaret = 0;
  p->GetStyles().LevelItems()[3].m_nKind = ITEM_KIND_NUMBER;
  p->GetStyles().LevelItems()[3].m_strText = "(%0%%%)";
  // The label uses the start number: in the pattern above, %0% becomes 4 and %% a single percent
  // sign, giving (4%).
  p->GetStyles().LevelItems()[3].m_nStart = 4;
  p->UpdateCaret();
  // Number items and levels show their label for the first number, never the stored pattern.
  const std::vector<std::pair<std::string, LONG>> expected = {
      {"默认的正文段落", -1},    {"正文二", 1},          {"项目符号●", 30001},      {"项目符号1.", 30000},
      {"第1级标题 一、", 60000}, {"第3级标题 *", 60002}, {"第4级标题 (4%)", 60003},
  };
  // Compares order, text and value together. Named styles carry their index, items 30000 plus
  // their index and headings 60000 plus their level index; -1 marks the default paragraph.
  EXPECT_EQ(expected, style.items);
  EXPECT_TRUE(style.bEnabled);
  ASSERT_EQ(0, style.nSelected) << "an unnamed plain paragraph is the default body paragraph";
  // Unchanged texts: the list is not rebuilt; the selection follows the caret's format word.
  p->m_arrRunFormat.SetAt(0, 1);
  p->UpdateCaret();
  // Still one rebuild after two updates, while the selection has moved to the row whose value is
  // the new format word 1.
  EXPECT_EQ(1, style.nRebuildCount);
  EXPECT_EQ(1, style.nSelected);
  // A selected object disables the box.
  CDialogPelmora other;
  p->GetSelection().SetSelected(&other);
  p->RefreshFormatBar(p->GetFontDescr(0));
  EXPECT_FALSE(style.bEnabled);
  // Deselects before the local object is destroyed, which would leave the document pointing at it
  // during TearDown.
  p->GetSelection().SetSelected(nullptr);
  // A contents entry: the single entry "目录", disabled.
  p->m_arrRunFormat.SetAt(0, 61002);
  p->RefreshFormatBar(p->GetFontDescr(0));
  EXPECT_FALSE(style.bEnabled);
  ASSERT_EQ(1u, style.items.size());
  EXPECT_EQ("目录", style.items[0].first);
  EXPECT_EQ(61002, style.items[0].second);
  EXPECT_EQ(0, style.nSelected);
}

}  // namespace

}  // namespace caret_test
