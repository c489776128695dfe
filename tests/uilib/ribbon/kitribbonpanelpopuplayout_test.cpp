// The panel's popup layouts: the menu list's natural size, its scrolling by rows, and the
// gallery popup's grid of cells and captions between menu rows, stacked from the bottom in a
// fixed-size popup, with the scroll bar's width and pixel scrolling.
#include <gtest/gtest.h>

#include "fake_ribbon_element.h"
#include "platform/gdi/sysmetrics.h"
#include "ribbon_fixture.h"
#include "uilib/ribbon/kitribbonlabel.h"
#include "uilib/ribbon/kitribbonpalettebutton.h"
#include "uilib/ribbon/kitribbonpaletteicon.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbonseparator.h"

namespace kitribbonpanelpopuplayout_test {

using namespace ribbontest;

// A gallery cell of 20 x 20.
class Cell : public CKitRibbonPaletteIcon {
 public:
  using CKitRibbonPaletteIcon::CKitRibbonPaletteIcon;
  CSize GetRegularSize(CDC* /*pDC*/) override { return CSize(20, 20); }
};

// A menu row of the given height.
FakeElement* Row(int h, BOOL bAbove = FALSE) {
  auto* p = new FakeElement(CSize(60, h), CSize(60, h), CSize(20, h));
  p->m_bIsOnPaletteTop = bAbove;
  return p;
}

using PopupLayoutTest = RibbonLayoutTest;

TEST_F(PopupLayoutTest, AMenuListTakesItsNaturalSizeWithSeparatorsAfterTheImageColumn) {
  CKitRibbonPanel panel;
  panel.SetParentCategory(category);
  panel.m_bMenuMode = TRUE;
  panel.Add(new FakeElement(CSize(50, 20)));
  panel.Add(new FakeElement(CSize(80, 24)));
  auto* pSeparator = new CKitRibbonSeparator(TRUE);
  panel.Add(pSeparator);
  panel.Reposition(dc.get(), CRect(0, 0, 0, 0));
  EXPECT_EQ(panel.m_nXMargin, 0);
  EXPECT_EQ(panel.GetRect(), CRect(0, 0, 80, 48));
  EXPECT_EQ(panel.GetElement(0)->m_rect, CRect(0, 0, 80, 20));
  EXPECT_EQ(panel.GetElement(1)->m_rect, CRect(0, 20, 80, 44));
  // The category's large images are 32 wide.
  EXPECT_EQ(pSeparator->m_rect, CRect(32, 44, 80, 48));
  EXPECT_FALSE(panel.m_bScrollNeeded);
  EXPECT_TRUE(panel.GetElement(0)->m_bTextBesideImage);
}

TEST_F(PopupLayoutTest, AShortMenuNeedsScrollingAndRowsBeforeTheOffsetLeaveIt) {
  CKitRibbonPanel panel;
  panel.SetParentCategory(category);
  panel.m_bMenuMode = TRUE;
  for (int i = 0; i < 3; ++i) panel.Add(new FakeElement(CSize(50, 20)));
  panel.Reposition(dc.get(), CRect(10, 10, 110, 50));
  EXPECT_TRUE(panel.m_bScrollNeeded);
  EXPECT_EQ(panel.GetElement(2)->m_rect, CRect(10, 50, 110, 70));
  panel.m_nScrollOffset = 1;
  panel.Reposition(dc.get(), CRect(10, 10, 110, 50));
  EXPECT_EQ(panel.GetElement(0)->m_rect, CRect(-1, -1, -1, -1));
  EXPECT_EQ(panel.GetElement(1)->m_rect, CRect(10, 10, 110, 30));
  EXPECT_FALSE(panel.m_bScrollNeeded);
}

TEST_F(PopupLayoutTest, AFixedSizeGalleryStacksItsLowerRowsUpwardFromTheBottom) {
  CKitRibbonPaletteButton palette;
  CKitRibbonPanel panel(&palette);
  panel.SetParentCategory(category);
  panel.m_bFixedPopupSize = TRUE;
  panel.Add(Row(18, TRUE));
  for (int i = 0; i < 4; ++i) panel.Add(new Cell(&palette, i));
  panel.Add(Row(20));
  panel.Add(Row(24));
  // Room for three cells beside the scroll bar.
  const int w = 70 + ::GetSystemMetrics(SM_CXVSCROLL);
  panel.Reposition(dc.get(), CRect(0, 0, w, 200));
  EXPECT_EQ(panel.GetRect(), CRect(0, 0, w, 200));
  EXPECT_EQ(panel.GetElement(0)->m_rect, CRect(0, 0, w, 18));
  EXPECT_EQ(panel.GetElement(5)->m_rect, CRect(0, 180, w, 200));
  EXPECT_EQ(panel.GetElement(6)->m_rect, CRect(0, 156, w, 180));
  EXPECT_EQ(panel.m_rectBottomMenu.top, 156);
  EXPECT_EQ(panel.m_rectTopMenu.bottom, 18);
  // Cells start 4 pixels under the upper rows; the scroll bar's room is kept at the right.
  EXPECT_EQ(panel.GetElement(1)->m_rect, CRect(0, 22, 20, 42));
  EXPECT_EQ(panel.GetElement(3)->m_rect, CRect(40, 22, 60, 42));
  EXPECT_EQ(panel.GetElement(4)->m_rect, CRect(0, 42, 20, 62));
}

TEST_F(PopupLayoutTest, GalleryCellsCaptionsScrollingAndEdges) {
  CKitRibbonPaletteButton palette;
  CKitRibbonPanel panel(&palette);
  panel.SetParentCategory(category);
  auto* pCaption = new CKitRibbonLabel("Shapes");
  panel.Add(pCaption);
  for (int i = 0; i < 7; ++i) panel.Add(new Cell(&palette, i));
  auto* pBelow = Row(20);
  panel.Add(pBelow);
  // Unbounded height, a drop-down that is not resizable: no room for a scroll bar.
  panel.Reposition(dc.get(), CRect(0, 0, 100, 0));
  EXPECT_EQ(panel.GetRect().right, 100);
  const int nCaptionHeight = pCaption->m_rect.Height();
  EXPECT_EQ(pCaption->m_rect, CRect(0, 0, 100, nCaptionHeight));
  // Five cells a row, then two.
  EXPECT_EQ(panel.GetElement(1)->m_rect, CRect(0, nCaptionHeight, 20, nCaptionHeight + 20));
  EXPECT_EQ(panel.GetElement(6)->m_rect, CRect(0, nCaptionHeight + 20, 20, nCaptionHeight + 40));
  const int B = nCaptionHeight + 40;
  EXPECT_EQ(pBelow->m_rect, CRect(0, B + 4, 100, B + 24));
  EXPECT_EQ(panel.GetRect().bottom, B + 24);
  auto* pFirst = static_cast<CKitRibbonPaletteIcon*>(panel.GetElement(1));
  auto* pFifth = static_cast<CKitRibbonPaletteIcon*>(panel.GetElement(5));
  auto* pSixth = static_cast<CKitRibbonPaletteIcon*>(panel.GetElement(6));
  EXPECT_TRUE(pFirst->m_bIsFirstInRow && pFirst->m_bIsFirstRow && !pFirst->m_bIsLastInRow && !pFirst->m_bIsLastRow);
  EXPECT_TRUE(pFifth->m_bIsLastInRow && pFifth->m_bIsLastRow && !pFifth->m_bIsFirstInRow);
  EXPECT_TRUE(pSixth->m_bIsFirstInRow && pSixth->m_bIsLastRow && !pSixth->m_bIsFirstRow);

  // Scrolling by three rows of 20 moves cells and captions, not menu rows.
  const CRect rectCell = pSixth->m_rect, rectCaption = pCaption->m_rect, rectRow = pBelow->m_rect;
  panel.SetScrollOffset(60);
  EXPECT_EQ(pSixth->m_rect, rectCell - CPoint(0, 60));
  EXPECT_EQ(pCaption->m_rect, rectCaption - CPoint(0, 60));
  EXPECT_EQ(pBelow->m_rect, rectRow);
  panel.SetScrollOffset(20);
  EXPECT_EQ(pSixth->m_rect, rectCell - CPoint(0, 20));

  // A resizable drop-down gets the scroll bar's room even without a height bound.
  palette.m_bMenuResizable = TRUE;
  panel.Reposition(dc.get(), CRect(0, 0, 100, 0));
  EXPECT_EQ(panel.GetRect().right, 100 + ::GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(panel.m_nScrollOffset, 0);
  // Four zeros change nothing.
  const CRect rectBefore = panel.GetRect();
  panel.Reposition(dc.get(), CRect(0, 0, 0, 0));
  EXPECT_EQ(panel.GetRect(), rectBefore);
  EXPECT_EQ(CKitRibbonPanel().GetPaletteMenuSize(), CSize(-1, -1));
}

}  // namespace kitribbonpanelpopuplayout_test
