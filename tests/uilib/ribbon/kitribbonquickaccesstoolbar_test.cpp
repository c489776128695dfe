// The quick access toolbar: key tips by position, commands that do not fit listed under the
// customize button with its chevron and key, the one-row overflow popup, the customisation menu
// asked of the bar when nothing is hidden, and a toolbar inside a popup never listing its own
// customize button.
#include <gtest/gtest.h>

#include "platform/win/headless.h"
#include "ribbon_fixture.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/ribbon/kitribbonbutton.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbonpanelmenu.h"
#include "uilib/ribbon/kitribbonpanelmenubar.h"
#include "uilib/ribbon/kitribbonquickaccesstoolbar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

namespace kitribbonquickaccesstoolbar_test {

using namespace ribbontest;

// A bar that records the customisation menus it is asked for.
class CustomizingBar : public TestBar {
 public:
  int asked = 0;
  BOOL answer = FALSE;
  BOOL ShowQATCustomizeMenu(CWnd* /*pWnd*/, int /*x*/, int /*y*/, CKitBaseRibbonElement* /*pButton*/) override {
    ++asked;
    return answer;
  }
};

class QATTest : public RibbonTest {
 protected:
  void TearDown() override {
    if (CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu())
      if (::IsWindow(pMenu->GetSafeHwnd())) pMenu->SendMessage(WM_CLOSE);
    HeadlessRunUntilIdle();
    RibbonTest::TearDown();
  }
  // nCommands commands of the category on the bar's toolbar.
  CKitRibbonQuickAccessToolbar* Fill(CKitRibbonBar& target, int nCommands) {
    CKitRibbonQuickAccessToolbar* pQAT = target.GetQuickAccessToolbar();
    for (int i = 0; i < nCommands; ++i) {
      CKitRibbonButton source(48600 + i, "Command", i % 4, i % 4);
      source.SetParentCategory(category);
      pQAT->Add(&source);
      // The copy's original goes with the source: the toolbar keeps the copy alone.
      pQAT->GetButton(i)->SetOriginal(nullptr);
    }
    target.RecalcLayout();
    return pQAT;
  }
  // Lays the toolbar out in a rectangle nWidth wide.
  static void Narrow(CKitRibbonBar& target, CKitRibbonQuickAccessToolbar* pQAT, int nWidth) {
    CClientDC dc(&target);
    CRect rect = pQAT->m_rect;
    rect.right = rect.left + nWidth;
    pQAT->SetRect(rect);
    pQAT->OnAfterChangeRect(&dc);
  }
};

TEST(QATKeyTips, NumberingByPosition) {
  const struct {
    int nIndex;
    const char* key;
  } cases[] = {{0, "1"}, {8, "9"}, {9, "09"}, {11, "07"}, {17, "01"}, {18, "0a"}, {43, "0z"}, {44, ""}, {60, ""}};
  for (const auto& c : cases) EXPECT_STREQ(CKitRibbonQuickAccessToolbar::KeyTipForIndex(c.nIndex), c.key) << c.nIndex;
}

TEST_F(QATTest, TwelveCommandsGetNumbersThenTwoCharacterKeysAndTheToolbarSitsBelowTheRibbon) {
  CKitRibbonQuickAccessToolbar* pQAT = Fill(bar, 12);
  ASSERT_EQ(pQAT->GetCount(), 13);
  const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "09", "08", "07"};
  for (int i = 0; i < 12; ++i) {
    EXPECT_STREQ(pQAT->GetButton(i)->GetKeys(), keys[i]);
    EXPECT_TRUE(pQAT->GetButton(i)->IsQuickAccessMode());
  }
  EXPECT_STREQ(pQAT->GetCustomizeButton()->GetKeys(), "");
  // The bar's row below the ribbon holds the toolbar, as wide as its commands.
  EXPECT_EQ(pQAT->m_rect.top, bar.GetQuickAccessToolbarRect().top);
  EXPECT_EQ(pQAT->m_rect.left, bar.GetQuickAccessToolbarRect().left);
  EXPECT_LT(pQAT->m_rect.right, bar.GetQuickAccessToolbarRect().right);
  EXPECT_TRUE(pQAT->GetCustomizeButton()->m_lstInvisibleButtons.IsEmpty());
}

TEST_F(QATTest, CommandsThatDoNotFitAreListedUnderTheCustomizeButtonWithItsChevronAndKey) {
  CKitRibbonQuickAccessToolbar* pQAT = Fill(bar, 6);
  const int nButton = pQAT->GetButton(0)->m_rect.Width();
  // Room for three commands beside the customize button.
  Narrow(bar, pQAT, 2 + 3 * nButton + pQAT->GetCustomizeButton()->m_rect.Width());
  CKitRibbonQuickAccessCustomizeButton* pCustomize = pQAT->GetCustomizeButton();
  ASSERT_EQ(pCustomize->m_lstInvisibleButtons.GetSize(), 4);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pCustomize->m_lstInvisibleButtons[i], pQAT->GetButton(3 + i));
  EXPECT_EQ(pCustomize->m_lstInvisibleButtons[3], pCustomize);
  EXPECT_EQ(pQAT->GetCommandsRect().right, pCustomize->m_rect.left - 6);
  EXPECT_EQ(pCustomize->GetGlyph(), (int)CKitMenuGlyphs::IdCustomizeMoreButtonsHorz);
  EXPECT_STREQ(pCustomize->GetToolTipText(), "More Buttons");
  CClientDC dc(&bar);
  pCustomize->OnDraw(&dc);
  EXPECT_STREQ(pCustomize->GetKeys(), "00");
  EXPECT_FALSE(pCustomize->GetKeyTipRect(&dc, FALSE).IsRectEmpty());

  // Its popup shows the hidden commands in one row; its own copy lists nothing.
  pCustomize->OnLButtonDown(pCustomize->m_rect.TopLeft());
  HeadlessRunUntilIdle();
  auto* pMenu = dynamic_cast<CKitRibbonPanelMenu*>(pCustomize->GetPopupMenu());
  ASSERT_NE(pMenu, nullptr);
  EXPECT_TRUE(pMenu->GetPanelMenuBar().m_bIsQATPopup);
  CKitRibbonPanel* pPanel = pMenu->GetPanelMenuBar().GetPanel();
  ASSERT_EQ(pPanel->GetCount(), 4);
  EXPECT_EQ(pPanel->GetElement(0)->GetID(), 48603u);
  EXPECT_EQ(pPanel->GetElement(0)->m_rect.top, pPanel->GetElement(2)->m_rect.top);
  auto* pInnerCustomize = dynamic_cast<CKitRibbonQuickAccessCustomizeButton*>(pPanel->GetElement(3));
  ASSERT_NE(pInnerCustomize, nullptr);
  EXPECT_TRUE(pInnerCustomize->m_lstInvisibleButtons.IsEmpty());
  EXPECT_TRUE(pInnerCustomize->GetKeyTipRect(&dc, FALSE).IsRectEmpty());
}

TEST_F(QATTest, WithNothingHiddenTheCustomizeButtonShowsTheArrowHasNoKeyAndAsksTheBar) {
  CustomizingBar other;
  ASSERT_TRUE(other.CreateBar(frame, CRect(0, 200, 880, 360)));
  CKitRibbonCategory* pCategory = other.AddCategory("Other");
  (void)pCategory;
  CKitRibbonQuickAccessToolbar* pQAT = Fill(other, 2);
  CKitRibbonQuickAccessCustomizeButton* pCustomize = pQAT->GetCustomizeButton();
  ASSERT_TRUE(pCustomize->m_lstInvisibleButtons.IsEmpty());
  CClientDC dc(&other);
  pCustomize->SetKeys("00");
  pCustomize->OnDraw(&dc);
  EXPECT_STREQ(pCustomize->GetKeys(), "");
  EXPECT_EQ(pCustomize->GetGlyph(), (int)CKitMenuGlyphs::IdCustomizeArowDown);
  EXPECT_TRUE(pCustomize->GetKeyTipRect(&dc, FALSE).IsRectEmpty());

  // Refused: the button does not stay dropped down.
  EXPECT_FALSE(pCustomize->OnKey(FALSE));
  EXPECT_EQ(other.asked, 1);
  EXPECT_FALSE(pCustomize->IsDroppedDown());
  // Shown: it stays down until the menu closes.
  other.answer = TRUE;
  pCustomize->OnShowPopupMenu();
  EXPECT_EQ(other.asked, 2);
  EXPECT_TRUE(pCustomize->IsDroppedDown());
  EXPECT_STREQ(pCustomize->GetToolTipText(), "");
  // While down, a press only highlights it again.
  pCustomize->OnLButtonDown(pCustomize->m_rect.TopLeft());
  EXPECT_EQ(other.asked, 2);
  other.DestroyWindow();
}

TEST_F(QATTest, TheLibraryBarShowsNoCustomisationMenu) {
  CKitRibbonQuickAccessToolbar* pQAT = Fill(bar, 1);
  CKitRibbonQuickAccessCustomizeButton* pCustomize = pQAT->GetCustomizeButton();
  pCustomize->OnLButtonDown(pCustomize->m_rect.TopLeft());
  EXPECT_FALSE(pCustomize->IsDroppedDown());
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(QATTest, AToolbarInsideAPopupDoesNotListItsOwnCustomizeButton) {
  CKitRibbonQuickAccessToolbar* pQAT = Fill(bar, 6);
  CKitRibbonPanelMenuBar menuBar;
  pQAT->SetParentMenuBar(&menuBar);
  Narrow(bar, pQAT, 2 + pQAT->GetButton(0)->m_rect.Width() + pQAT->GetCustomizeButton()->m_rect.Width());
  CKitRibbonQuickAccessCustomizeButton* pCustomize = pQAT->GetCustomizeButton();
  ASSERT_FALSE(pCustomize->m_lstInvisibleButtons.IsEmpty());
  for (int i = 0; i < pCustomize->m_lstInvisibleButtons.GetSize(); ++i)
    EXPECT_NE(pCustomize->m_lstInvisibleButtons[i], pCustomize);
  CClientDC dc(&bar);
  pCustomize->OnDraw(&dc);
  EXPECT_TRUE(pCustomize->GetKeyTipRect(&dc, FALSE).IsRectEmpty());
  pQAT->SetParentMenuBar(nullptr);
}

TEST_F(QATTest, CommandSearchesLookAtTheToolbarFirstUnlessToldToSkipIt) {
  auto* pSource = new CKitRibbonButton(48650, "Source", 0, 0);
  Add(pSource, CPoint(600, 4));
  CKitRibbonQuickAccessToolbar* pQAT = bar.GetQuickAccessToolbar();
  pQAT->Add(pSource);
  bar.RecalcLayout();
  EXPECT_EQ(bar.FindElementByCommand(48650), pQAT->GetButton(0));
  EXPECT_EQ(bar.FindElementByCommand(48650, TRUE, TRUE), pSource);
  CObList lst;
  bar.GetElementsByID(48650, lst);
  EXPECT_EQ(lst.GetCount(), 2);
}

}  // namespace kitribbonquickaccesstoolbar_test
