// The floaty: its opacity by the cursor's distance on both sides of every step and closing
// limit, before and after the mouse was inside, read from the window's layered attributes as
// the virtual clock runs its 100 ms timer; a held element keeps it opaque; a second floaty
// closes the first; only the current floaty is forgotten when one goes.
#include <gtest/gtest.h>

#include "platform/win/headless.h"
#include "ribbon_fixture.h"
#include "uilib/ribbon/kitribbonbutton.h"
#include "uilib/ribbon/kitribbonfloaty.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbonpanelmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

namespace kitribbonfloaty_test {

using namespace ribbontest;

class FloatyTest : public RibbonTest {
 protected:
  void SetUp() override {
    RibbonTest::SetUp();
    for (int i = 0; i < 3; ++i) {
      auto* pButton = new CKitRibbonButton(48700 + i, "Bold", i, i);
      pButton->SetParentCategory(category);
      sources.Add(pButton);
    }
  }
  void TearDown() override {
    if (CKitRibbonFloaty* pFloaty = CKitRibbonFloaty::GetCurrentFloaty())
      if (::IsWindow(pFloaty->GetSafeHwnd())) pFloaty->SendMessage(WM_CLOSE);
    HeadlessRunUntilIdle();
    for (int i = 0; i < sources.GetSize(); ++i) delete sources[i];
    RibbonTest::TearDown();
  }
  CKitRibbonFloaty* Show(CPoint pt = CPoint(300, 300)) {
    HeadlessMouseMove(pt.x - 5, pt.y - 5);
    HeadlessRunUntilIdle();
    CKitRibbonFloaty* pFloaty = bar.ShowFloaty(sources, pt);
    HeadlessRunUntilIdle();
    return pFloaty;
  }
  // The cursor at pt, then one tick of the opacity timer.
  static void MoveAndTick(CPoint pt) {
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessAdvanceAndRun(100);
  }
  static int Alpha(HWND hWnd) {
    BYTE alpha = 0;
    DWORD flags = 0;
    if (!::IsWindow(hWnd) || !::GetLayeredWindowAttributes(hWnd, nullptr, &alpha, &flags)) return -1;
    return alpha;
  }

  CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*> sources;
};

TEST(FloatyOpacity, StepsAndLimitsBeforeAndAfterTheMouseEntered) {
  const CRect rect(100, 100, 200, 150);
  struct Case {
    int d;
    BOOL bEntered;
    int alpha;  // -1: closes
  };
  const Case cases[] = {
      {0, FALSE, 200}, {10, FALSE, 200}, {11, FALSE, 100}, {21, FALSE, 100}, {22, FALSE, 50}, {32, FALSE, 50},
      {33, FALSE, 0},  {44, FALSE, 0},   {45, FALSE, -1},  {0, TRUE, 200},   {21, TRUE, 200}, {22, TRUE, 100},
      {43, TRUE, 100}, {44, TRUE, 50},   {65, TRUE, 50},   {66, TRUE, 0},    {176, TRUE, 0},  {177, TRUE, -1},
  };
  for (const Case& c : cases) {
    // Right of the window (d counted from its right edge), and below it.
    for (const CPoint pt : {CPoint(rect.right + c.d, rect.top + 10), CPoint(rect.left + 10, rect.bottom + c.d)}) {
      BOOL bEntered = c.bEntered, bClose = FALSE;
      const BYTE alpha = CKitRibbonFloaty::TargetAlpha(rect, pt, bEntered, bClose);
      EXPECT_EQ(bClose, c.alpha < 0) << c.d << " " << c.bEntered;
      if (c.alpha >= 0) {
        EXPECT_EQ(alpha, c.alpha) << c.d << " " << c.bEntered;
      }
      EXPECT_EQ(bEntered, c.bEntered);
    }
  }
  // Left of and above the window count the same; inside is opaque and marks the entry.
  BOOL bEntered = FALSE, bClose = FALSE;
  EXPECT_EQ(CKitRibbonFloaty::TargetAlpha(rect, CPoint(rect.left - 30, rect.top - 5), bEntered, bClose), 50);
  EXPECT_EQ(CKitRibbonFloaty::TargetAlpha(rect, CPoint(150, 120), bEntered, bClose), 255);
  EXPECT_TRUE(bEntered);
}

TEST_F(FloatyTest, TheTimerAppliesTheOpacityAndClosesBeyondTheLimit) {
  CKitRibbonFloaty* pFloaty = Show();
  ASSERT_NE(pFloaty, nullptr);
  EXPECT_EQ(CKitRibbonFloaty::GetCurrentFloaty(), pFloaty);
  const HWND hWnd = pFloaty->GetSafeHwnd();
  CRect rect;
  ::GetWindowRect(hWnd, &rect);
  const int y = rect.top + 5;
  // Before the mouse was inside: 30 pixels away is 50.
  MoveAndTick(CPoint(rect.right + 30, y));
  EXPECT_EQ(Alpha(hWnd), 50);
  MoveAndTick(CPoint(rect.right + 5, y));
  EXPECT_EQ(Alpha(hWnd), 200);
  MoveAndTick(CPoint(rect.left + 5, y));
  EXPECT_EQ(Alpha(hWnd), 255);
  // After: 30 pixels away is 100, 60 is 50, 100 is transparent, 177 closes it.
  const struct { int d, alpha; } steps[] = {{30, 100}, {60, 50}, {100, 0}, {176, 0}};
  for (const auto& s : steps) {
    MoveAndTick(CPoint(rect.right + s.d, y));
    EXPECT_EQ(Alpha(hWnd), s.alpha) << s.d;
  }
  MoveAndTick(CPoint(rect.right + 177, y));
  EXPECT_FALSE(::IsWindow(hWnd));
  EXPECT_EQ(CKitRibbonFloaty::GetCurrentFloaty(), nullptr);
}

TEST_F(FloatyTest, BeforeTheMouseEnteredFortyFivePixelsAwayClosesIt) {
  CKitRibbonFloaty* pFloaty = Show();
  ASSERT_NE(pFloaty, nullptr);
  const HWND hWnd = pFloaty->GetSafeHwnd();
  CRect rect;
  ::GetWindowRect(hWnd, &rect);
  MoveAndTick(CPoint(rect.left + 5, rect.bottom + 44));
  EXPECT_EQ(Alpha(hWnd), 0);
  MoveAndTick(CPoint(rect.left + 5, rect.bottom + 45));
  EXPECT_FALSE(::IsWindow(hWnd));
}

TEST_F(FloatyTest, AHeldElementKeepsItOpaqueWhereverTheMouseIs) {
  CKitRibbonFloaty* pFloaty = Show();
  ASSERT_NE(pFloaty, nullptr);
  const HWND hWnd = pFloaty->GetSafeHwnd();
  CKitRibbonPanel* pPanel = pFloaty->GetPanelMenuBar().GetPanel();
  ASSERT_EQ(pPanel->GetCount(), 3);
  EXPECT_TRUE(pPanel->m_bToolbarMode);
  pPanel->GetElement(1)->m_bIsPressed = TRUE;
  CRect rect;
  ::GetWindowRect(hWnd, &rect);
  MoveAndTick(CPoint(rect.right + 300, rect.top));
  EXPECT_TRUE(::IsWindow(hWnd));
  EXPECT_EQ(Alpha(hWnd), 255);
  pPanel->GetElement(1)->m_bIsPressed = FALSE;
  MoveAndTick(CPoint(rect.right + 300, rect.top));
  EXPECT_FALSE(::IsWindow(hWnd));
}

TEST_F(FloatyTest, ASecondFloatyClosesTheFirst) {
  CKitRibbonFloaty* pFirst = Show();
  ASSERT_NE(pFirst, nullptr);
  const HWND hFirst = pFirst->GetSafeHwnd();
  CKitRibbonFloaty* pSecond = Show(CPoint(500, 300));
  ASSERT_NE(pSecond, nullptr);
  EXPECT_FALSE(::IsWindow(hFirst));
  EXPECT_EQ(CKitRibbonFloaty::GetCurrentFloaty(), pSecond);
}

TEST_F(FloatyTest, AFloatyThatGoesLeavesAnotherCurrentOneAlone) {
  // Constructed but never shown: it is not the current one.
  auto* pHidden = new CKitRibbonFloaty;
  CKitRibbonFloaty* pShown = Show();
  ASSERT_NE(pShown, nullptr);
  ASSERT_EQ(CKitRibbonFloaty::GetCurrentFloaty(), pShown);
  delete pHidden;
  EXPECT_EQ(CKitRibbonFloaty::GetCurrentFloaty(), pShown);
}

TEST_F(FloatyTest, WithAContextMenuItNeitherFadesNorCloses) {
  HeadlessMouseMove(295, 295);
  CKitRibbonFloaty* pFloaty = bar.ShowFloaty(sources, CPoint(300, 300), TRUE);
  ASSERT_NE(pFloaty, nullptr);
  EXPECT_TRUE(pFloaty->m_bContextMenuMode);
  const HWND hWnd = pFloaty->GetSafeHwnd();
  MoveAndTick(CPoint(900, 700));
  MoveAndTick(CPoint(900, 700));
  EXPECT_TRUE(::IsWindow(hWnd));
  EXPECT_EQ(pFloaty->m_nTransparency, 0);
}

}  // namespace kitribbonfloaty_test
