// The fill page: the tab that opens and the tab that decides the kind, transparency and alpha,
// the range check of the transparency, and picks in the hatch grid.
#include "page_test_object.h"
#include "platform/controls/ctlwrap.h"
#include "sheet_test_util.h"
#include "uilib/toolbars/menu/colorbutton.h"

namespace propertyfill_test {

namespace {

using namespace proptest;
using PropertyFillTest = SheetTest;

CPropertyFill* FillPage(CDlgProperty& sheet) { return static_cast<CPropertyFill*>(sheet.GetPage(1)); }

// A click on a tab of the page's tab window.
void ClickTab(CPropertyFill* pPage, int nTab) {
  CRect rc;
  pPage->m_tabs.GetTabRect(nTab, rc);
  ClickAt(pPage->m_tabs.GetSafeHwnd(), rc.CenterPoint().x, rc.CenterPoint().y);
}

void ClickCell(CPropertyFill* pPage, int nCell) {
  const CRect rc = CPropertyFillHatchDialog::CellRect(pPage->m_hatch.m_rcGrid, nCell);
  ClickAt(pPage->m_hatch.GetSafeHwnd(), rc.CenterPoint().x, rc.CenterPoint().y);
}

TEST(FillTransparency, RoundTripsThroughAlphaForEveryPercent) {
  for (int t = 0; t <= 100; ++t)
    EXPECT_EQ(CPropertyFillSolidDialog::TransparencyOfAlpha(CPropertyFillSolidDialog::AlphaOfTransparency(t)), t) << t;
  EXPECT_EQ(CPropertyFillSolidDialog::AlphaOfTransparency(0), 255);
  EXPECT_EQ(CPropertyFillSolidDialog::AlphaOfTransparency(50), 0x80);
  EXPECT_EQ(CPropertyFillSolidDialog::AlphaOfTransparency(100), 0);
  EXPECT_EQ(CPropertyFillSolidDialog::TransparencyOfAlpha(0x80), 50);
  EXPECT_EQ(CPropertyFillSolidDialog::TransparencyOfAlpha(255), 0);
  EXPECT_EQ(CPropertyFillSolidDialog::TransparencyOfAlpha(0), 100);
}

// A hatch record opens on the pattern tab with its cell framed in blue; OK without a change
// hands nothing back.
TEST_F(PropertyFillTest, AHatchRecordOpensOnThePatternTabWithItsCellFramed) {
  CPageTestObject object;
  object.fill.m_nKind = FILL_KIND_HATCH;
  object.fill.m_nHatch = 17;
  object.fill.m_crColor = 0xFF000080;
  object.fill.m_crBackColor = 0xFFFFFFC0;
  const tagFillStyle given = object.fill;
  CDlgProperty sheet(&object);
  sheet.SetActivePage(1);
  int nTab = -1;
  COLORREF crFramed = 0, crOther = 0;
  Steps({[&] {
    CPropertyFill* pPage = FillPage(sheet);
    nTab = pPage->m_tabs.GetActiveTab();
    HWND hHatch = pPage->m_hatch.GetSafeHwnd();
    UpdateWindow(hHatch);
    const CRect rc17 = CPropertyFillHatchDialog::CellRect(pPage->m_hatch.m_rcGrid, 17);
    crFramed = HeadlessWindowPixel(hHatch, rc17.left - 1, rc17.CenterPoint().y);
    const CRect rc18 = CPropertyFillHatchDialog::CellRect(pPage->m_hatch.m_rcGrid, 18);
    crOther = HeadlessWindowPixel(hHatch, rc18.left, rc18.CenterPoint().y);
    ClickOk(sheet);
  }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(nTab, CPropertyFill::TAB_PATTERN);
  EXPECT_EQ(crFramed, RGB(0, 0, 255));
  EXPECT_EQ(crOther, RGB(0x7F, 0x9D, 0xB9));
  EXPECT_TRUE(object.handedBack.empty());
  EXPECT_TRUE(object.fill.IsEqual(given));
}

// Typing 150 moves the scroll bar to 100 at once, but OK stops with the range message while
// the edit holds 150; 50 then gives alpha 0x80.
TEST_F(PropertyFillTest, ATransparencyOutOfRangeIsRefusedWithTheFrameworksMessage) {
  CPageTestObject object;
  object.fill.m_nKind = FILL_KIND_SOLID;
  object.fill.m_crColor = 0xFF00FF00;
  CDlgProperty sheet(&object);
  sheet.SetActivePage(1);
  int nScroll = -1;
  bool bStillUp = false;
  Steps({[&] {
           CPropertyFillSolidDialog& solid = FillPage(sheet)->m_solid;
           TypeText(&solid, CPropertyFillSolidDialog::IDC_TRANSPARENCY, "150");
           nScroll = ((CScrollBar*)solid.GetDlgItem(CPropertyFillSolidDialog::IDC_TRANSPARENCY_SCROLL))->GetScrollPos();
           ClickOk(sheet);
         },
         [&] {
           bStillUp = sheet.GetSafeHwnd() != nullptr;
           TypeText(&FillPage(sheet)->m_solid, CPropertyFillSolidDialog::IDC_TRANSPARENCY, "50");
           ClickOk(sheet);
         }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(nScroll, 100);
  EXPECT_TRUE(bStillUp);
  ASSERT_EQ(boxes->Count(), 1u);
  EXPECT_EQ(boxes->Last().text, "请输入一个在 0 和 100 之间的整数。");
  EXPECT_EQ(object.fill.m_nKind, FILL_KIND_SOLID);
  EXPECT_EQ(object.fill.m_crColor, 0x8000FF00u);
}

// The tab active at OK decides: a hatch chosen and then the solid tab gives a solid fill
// with the colour and alpha the object had; the pattern tab gives a hatch.
TEST_F(PropertyFillTest, TheActiveTabDecidesTheKind) {
  CPageTestObject object;
  object.fill.m_nKind = FILL_KIND_HATCH;
  object.fill.m_nHatch = 5;
  object.fill.m_crColor = 0xC0112233;
  CDlgProperty sheet(&object);
  sheet.SetActivePage(1);
  Steps({[&] { ClickCell(FillPage(sheet), 9); },
         [&] { ClickTab(FillPage(sheet), CPropertyFill::TAB_SOLID); },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(object.fill.m_nKind, FILL_KIND_SOLID);
  EXPECT_EQ(object.fill.m_crColor, 0xC0112233u);
  EXPECT_EQ(object.fill.m_nHatch, 5) << "the hatch choice went with the other tab";

  CDlgProperty back(&object);
  back.SetActivePage(1);
  Steps({[&] { ClickTab(FillPage(back), CPropertyFill::TAB_PATTERN); }, [&] { ClickOk(back); }});
  EXPECT_EQ(back.DoModal(), IDOK);
  EXPECT_EQ(object.fill.m_nKind, FILL_KIND_HATCH);
  EXPECT_EQ(object.fill.m_nHatch, 5);
}

// A colour cell clicked on the solid tab is the fill OK hands back, with the object's own
// transparency; the click marks the page changed, so the sheet applies it.
TEST_F(PropertyFillTest, AColourCellClickedIsTheFill) {
  CPageTestObject object;
  object.fill.m_nKind = FILL_KIND_SOLID;
  object.fill.m_crColor = 0xC0336699;
  CDlgProperty sheet(&object);
  sheet.SetActivePage(1);
  COLORREF crCell = (COLORREF)-1;
  Steps({[&] {
    CKitColorBar& bar = FillPage(sheet)->m_solid.m_bar;
    for (int i = 0; i < bar.GetCount() && crCell == (COLORREF)-1; ++i) {
      const auto* pCell = dynamic_cast<const CColorButton*>(bar.GetButton(i));
      if (pCell == nullptr || pCell->m_bIsAutomatic || pCell->m_bIsOther || pCell->m_bIsLabel ||
          pCell->m_bIsOtherColor || pCell->m_Color == (COLORREF)-1 || pCell->m_Color == RGB(0x33, 0x66, 0x99))
        continue;
      CRect rc;
      bar.GetItemRect(i, rc);
      if (rc.IsRectEmpty()) continue;
      crCell = pCell->m_Color;
      ClickAt(bar.GetSafeHwnd(), rc.CenterPoint().x, rc.CenterPoint().y);
    }
  },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  ASSERT_NE(crCell, (COLORREF)-1) << "no colour cell found";
  EXPECT_EQ(object.fill.m_nKind, FILL_KIND_SOLID);
  EXPECT_EQ(object.fill.m_crColor,
            0xC0000000u | (GetRValue(crCell) << 16) | (GetGValue(crCell) << 8) | GetBValue(crCell));
  EXPECT_FALSE(object.handedBack.empty());
}

// "No fill" keeps the colour, so that choosing the colour again later shows the old one.
TEST_F(PropertyFillTest, NoFillKeepsTheColour) {
  CPageTestObject object;
  object.fill.m_nKind = FILL_KIND_SOLID;
  object.fill.m_crColor = 0xFF336699;
  CDlgProperty sheet(&object);
  sheet.SetActivePage(1);
  BOOL bBarEnabled = TRUE;
  Steps({[&] {
    CPropertyFillSolidDialog& solid = FillPage(sheet)->m_solid;
    dlgtest::ClickButton(solid.GetSafeHwnd(), CPropertyFillSolidDialog::IDC_NO_FILL);
  },
         [&] {
           bBarEnabled = FillPage(sheet)->m_solid.m_bar.IsWindowEnabled();
           ClickOk(sheet);
         }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(bBarEnabled);
  EXPECT_EQ(object.fill.m_nKind, FILL_KIND_NONE);
  EXPECT_EQ(object.fill.m_crColor, 0xFF336699u);
}

// The three cells after the last hatch are empty: clicks there change nothing.
TEST_F(PropertyFillTest, ClicksOnTheEmptyCellsChangeNothing) {
  CPageTestObject object;
  object.fill.m_nKind = FILL_KIND_HATCH;
  object.fill.m_nHatch = 4;
  CDlgProperty sheet(&object);
  sheet.SetActivePage(1);
  Steps({[&] { ClickCell(FillPage(sheet), 53); }, [&] { ClickCell(FillPage(sheet), 55); },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(object.handedBack.empty());
  EXPECT_EQ(object.fill.m_nHatch, 4);

  CDlgProperty again(&object);
  again.SetActivePage(1);
  Steps({[&] { ClickCell(FillPage(again), 52); }, [&] { ClickOk(again); }});
  EXPECT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(object.fill.m_nHatch, 52);
  EXPECT_EQ(object.fill.m_nKind, FILL_KIND_HATCH);
}

// The spin button steps the edit by one within 0 .. 100 and the scroll bar follows.
TEST_F(PropertyFillTest, TheSpinButtonStepsTheTransparency) {
  CPageTestObject object;
  object.fill.m_nKind = FILL_KIND_SOLID;
  object.fill.m_crColor = 0xFF000000;  // transparency 0
  CDlgProperty sheet(&object);
  sheet.SetActivePage(1);
  auto Spin = [&](int nDelta) {
    CPropertyFillSolidDialog& solid = FillPage(sheet)->m_solid;
    NMUPDOWN nm{};
    nm.hdr.hwndFrom = Item(&solid, CPropertyFillSolidDialog::IDC_TRANSPARENCY_SPIN);
    nm.hdr.idFrom = CPropertyFillSolidDialog::IDC_TRANSPARENCY_SPIN;
    nm.hdr.code = UDN_DELTAPOS;
    nm.iDelta = nDelta;
    SendMessageA(solid.GetSafeHwnd(), WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
  };
  CString strAfterDown, strAfterUps;
  int nScroll = -1;
  Steps({[&] {
           Spin(1);  // down at 0 stays 0
           GetWindowTextA(Item(&FillPage(sheet)->m_solid, CPropertyFillSolidDialog::IDC_TRANSPARENCY),
                          strAfterDown.GetBuffer(16), 16);
           strAfterDown.ReleaseBuffer();
           Spin(-1);
           Spin(-1);
           GetWindowTextA(Item(&FillPage(sheet)->m_solid, CPropertyFillSolidDialog::IDC_TRANSPARENCY),
                          strAfterUps.GetBuffer(16), 16);
           strAfterUps.ReleaseBuffer();
           nScroll = ((CScrollBar*)FillPage(sheet)->m_solid.GetDlgItem(CPropertyFillSolidDialog::IDC_TRANSPARENCY_SCROLL))
                         ->GetScrollPos();
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_STREQ(strAfterDown, "0");
  EXPECT_STREQ(strAfterUps, "2");
  EXPECT_EQ(nScroll, 2);
  EXPECT_EQ(object.fill.m_crColor, 0xFA000000u);  // round(98 x 2.55) = 250
}

TEST(FillHatchGrid, CellsByPoint) {
  const CRect rc(10, 20, 10 + 8 * 30, 20 + 7 * 20);
  EXPECT_EQ(CPropertyFillHatchDialog::CellAt(rc, CPoint(10, 20)), 0);
  EXPECT_EQ(CPropertyFillHatchDialog::CellAt(rc, CPoint(10 + 30 * 7 + 5, 20 + 20 * 6 + 5)), 55);
  EXPECT_EQ(CPropertyFillHatchDialog::CellAt(rc, CPoint(9, 20)), -1);
  EXPECT_EQ(CPropertyFillHatchDialog::CellAt(rc, CPoint(40, 45)), 9);
  // The right edge is the row's last cell, not the next row's first.
  EXPECT_EQ(CPropertyFillHatchDialog::CellAt(rc, CPoint(rc.right, 25)), 7);
  EXPECT_EQ(CPropertyFillHatchDialog::CellAt(rc, CPoint(rc.right, rc.bottom)), 55);
  EXPECT_EQ(CPropertyFillHatchDialog::CellAt(CRect(0, 0, 83, 73), CPoint(82, 5)), 7);
}

}  // namespace

}  // namespace propertyfill_test
