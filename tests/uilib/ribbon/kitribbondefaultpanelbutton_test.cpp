// The collapsed-panel button and the launch button: the panel's icon or the look's stand-in
// image, the icon's size under image scaling, the launch button's place in its panel's caption.
#include <gtest/gtest.h>

#include <algorithm>

#include "ribbon_fixture.h"
#include "uilib/ribbon/kitribbondefaultpanelbutton.h"
#include "uilib/ribbon/kitribbonlaunchbutton.h"

namespace kitribbondefaultpanelbutton_test {

using namespace ribbontest;

// A 16 x 16 icon, opaque pure red.
HICON RedIcon() {
  CWindowDC screen(nullptr);
  CBitmap colours, mask;
  colours.CreateBitmap(16, 16, 1, 32, nullptr);
  mask.CreateBitmap(16, 16, 1, 1, nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap* pOld = dc.SelectObject(&colours);
  dc.FillSolidRect(0, 0, 16, 16, RGB(255, 0, 0));
  dc.SelectObject(&mask);
  dc.FillSolidRect(0, 0, 16, 16, RGB(0, 0, 0));
  dc.SelectObject(pOld);
  ICONINFO ii{TRUE, 0, 0, (HBITMAP)mask.GetSafeHandle(), (HBITMAP)colours.GetSafeHandle()};
  return ::CreateIconIndirect(&ii);
}

// Draws the button's image into a white 64 x 64 bitmap at rect; the box around the pixels
// that are no longer white, and whether any of them is pure red.
CRect DrawnBox(CKitRibbonDefaultPanelButton& button, const CRect& rect, bool* pRed) {
  CWindowDC screen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, 64, 64);
  CBitmap* pOld = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, 64, 64, RGB(255, 255, 255));
  button.DrawImage(&dc, TRUE, rect);
  CRect box(64, 64, 0, 0);
  *pRed = false;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      if (c == RGB(255, 255, 255)) continue;
      *pRed = *pRed || c == RGB(255, 0, 0);
      box.left = std::min(box.left, (LONG)x);
      box.top = std::min(box.top, (LONG)y);
      box.right = std::max(box.right, (LONG)x + 1);
      box.bottom = std::max(box.bottom, (LONG)y + 1);
    }
  dc.SelectObject(pOld);
  return box;
}

TEST_F(RibbonTest, ACollapsedPanelButtonDrawsItsIconOrTheStandInImage) {
  bool red = false;
  CKitRibbonDefaultPanelButton plain;
  const CRect stand = DrawnBox(plain, CRect(8, 8, 40, 40), &red);
  EXPECT_FALSE(stand.IsRectEmpty());
  EXPECT_FALSE(red);

  HICON hIcon = RedIcon();
  CKitRibbonDefaultPanelButton withIcon(nullptr, hIcon);
  EXPECT_EQ(DrawnBox(withIcon, CRect(8, 8, 40, 40), &red), CRect(16, 16, 32, 32));
  EXPECT_TRUE(red);
  // At image scale 1.5 the icon is drawn 24 x 24, centred.
  g_KitGlobalData.imageScale = 1.5;
  EXPECT_EQ(withIcon.GetImageSize(TRUE), CSize(24, 24));
  EXPECT_EQ(DrawnBox(withIcon, CRect(8, 8, 40, 40), &red), CRect(12, 12, 36, 36));
  // A copy draws through its original.
  CKitRibbonDefaultPanelButton copy;
  copy.CopyFrom(withIcon);
  copy.SetOriginal(&withIcon);
  EXPECT_EQ(DrawnBox(copy, CRect(8, 8, 40, 40), &red), CRect(12, 12, 36, 36));
  ::DestroyIcon(hIcon);
}

TEST_F(RibbonTest, ACollapsedPanelButtonAlwaysHasACommandAndItsNameAsTooltip) {
  auto* pButton = Add(new CKitRibbonDefaultPanelButton);
  pButton->SetText("&Font\nF");
  EXPECT_TRUE(pButton->HasValidCommand());
  EXPECT_TRUE(pButton->IsDefaultPanelButton());
  EXPECT_STREQ((LPCSTR)pButton->GetToolTipText(), "&Font");
  pButton->m_rect.SetRectEmpty();
  EXPECT_STREQ((LPCSTR)pButton->GetToolTipText(), "");
  // Its key tip opens it unless it is disabled; a press opens it too.
  pButton->m_rect.SetRect(4, 4, 60, 90);
  EXPECT_FALSE(pButton->OnKey(FALSE));
  EXPECT_EQ(Records().size(), 1u);
  pButton->m_bOnBeforeShowItemMenuIsSent = FALSE;
  pButton->m_bIsDisabled = TRUE;
  pButton->OnKey(FALSE);
  EXPECT_EQ(Records().size(), 1u);
}

TEST_F(RibbonTest, ALaunchButtonWithoutCommandIsNotShown) {
  CKitLookRibbonPanel panel;
  CKitRibbonLaunchButton launch;
  launch.m_pParentPanel = &panel;
  const CRect rectPanel(100, 10, 220, 100);
  launch.PlaceInCaption(rectPanel, 16);
  EXPECT_TRUE(launch.m_rect.IsRectEmpty());
  launch.SetID(47070);
  launch.PlaceInCaption(rectPanel, 16);
  EXPECT_EQ(launch.m_rect, CRect(220 - 1 - 16, 100 - 16, 218, 98));
  CClientDC dc(&bar);
  EXPECT_EQ(launch.GetRegularSize(&dc), CSize(0, 0));
  // Without a panel it is an ordinary button.
  launch.m_pParentPanel = nullptr;
  launch.SetText("More");
  launch.OnCalcTextSize(&dc);
  EXPECT_NE(launch.GetRegularSize(&dc), CSize(0, 0));
}

TEST_F(RibbonTest, ALaunchButtonRunsItsCommand) {
  CKitLookRibbonPanel panel;
  auto* pLaunch = Add(new CKitRibbonLaunchButton);
  pLaunch->SetID(47071);
  pLaunch->m_pParentPanel = &panel;
  pLaunch->PlaceInCaption(CRect(100, 10, 220, 100), 16);
  bar.AddElement(pLaunch, pLaunch->m_rect);
  CPoint pt = pLaunch->m_rect.CenterPoint();
  bar.ClientToScreen(&pt);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].wParam, 47071u);
  EXPECT_FALSE(Records()[0].posted);
}

}  // namespace kitribbondefaultpanelbutton_test
