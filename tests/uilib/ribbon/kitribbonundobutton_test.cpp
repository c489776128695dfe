// The undo button: its label counts the rows from the top to the one under the mouse and reads
// the cancel text off the rows, a click on the label closes the list and sends nothing, the
// command part sends with no selection, and the rows are as wide as the widest text plus 10,
// measured again once the action names change.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win/headless.h"
#include "ribbon_fixture.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbonpanelmenu.h"
#include "uilib/ribbon/kitribbonpanelmenubar.h"
#include "uilib/ribbon/kitribbonundobutton.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

namespace kitribbonundobutton_test {

using namespace ribbontest;

class UndoButtonTest : public RibbonTest {
 protected:
  void SetUp() override {
    RibbonTest::SetUp();
    undo = Add(new CKitRibbonUndoButton(47900, "Undo", 0, 0));
    HeadlessRunUntilIdle();
  }
  void TearDown() override {
    if (CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu())
      if (::IsWindow(pMenu->GetSafeHwnd())) pMenu->SendMessage(WM_CLOSE);
    HeadlessRunUntilIdle();
    RibbonTest::TearDown();
  }
  void SetNames(std::initializer_list<const char*> names) {
    CStringArray ar;
    for (const char* name : names) ar.Add(name);
    undo->SetActionNames(ar);
  }
  // The width of a text in the bar's font.
  int Width(LPCSTR lpszText) {
    CClientDC dc(&bar);
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, (HFONT)bar.SendMessage(WM_GETFONT));
    const int cx = dc.GetTextExtent(lpszText).cx;
    ::SelectObject(dc.m_hDC, hOld);
    return cx;
  }
  int Commands() {
    int n = 0;
    for (const DemoRecord& r : Records()) n += r.message == WM_COMMAND;
    return n;
  }
  CKitRibbonUndoButton* undo = nullptr;
};

TEST_F(UndoButtonTest, TheLabelCountsTheSelectedRows) {
  const struct {
    int selected;
    const char* text;
  } cases[] = {{-1, "Cancel"}, {0, "Cancel"}, {1, "Undo 1 Action"}, {3, "Undo 3 Actions"}, {12, "Undo 12 Actions"}};
  for (const auto& c : cases) EXPECT_STREQ(undo->GetLabelText(c.selected), c.text) << c.selected;
}

TEST_F(UndoButtonTest, HoveredRowsSetTheLabelInTheOpenListAndItsClickSendsNothing) {
  SetNames({"Typing", "Delete", "Paste", "Bold"});
  undo->OnShowPopupMenu();
  HeadlessRunUntilIdle();
  auto* pMenu = dynamic_cast<CKitRibbonPanelMenu*>(undo->GetPopupMenu());
  ASSERT_NE(pMenu, nullptr);
  CKitBaseRibbonElement* pLabel = pMenu->GetPanelMenuBar().GetPanel()->FindByID(0);
  ASSERT_NE(pLabel, nullptr);
  EXPECT_EQ(undo->GetSelectedCount(), -1);
  undo->NotifyHighlightListItem(2);
  EXPECT_EQ(undo->GetSelectedCount(), 3);
  EXPECT_STREQ(pLabel->GetLabel(), "Undo 3 Actions");
  undo->NotifyHighlightListItem(0);
  EXPECT_STREQ(pLabel->GetLabel(), "Undo 1 Action");
  undo->NotifyHighlightListItem(-1);
  EXPECT_STREQ(pLabel->GetLabel(), "Cancel");

  const HWND hMenu = pMenu->GetSafeHwnd();
  EXPECT_FALSE(undo->OnClickPaletteSubItem(undo, &pMenu->GetPanelMenuBar())) << "only the label is its own";
  EXPECT_TRUE(undo->OnClickPaletteSubItem(pLabel, &pMenu->GetPanelMenuBar()));
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(hMenu));
  EXPECT_EQ(Commands(), 0);
}

TEST_F(UndoButtonTest, TheCommandPartSendsWithNoSelection) {
  SetNames({"Typing", "Delete"});
  undo->OnShowPopupMenu();
  HeadlessRunUntilIdle();
  undo->NotifyHighlightListItem(1);
  ASSERT_EQ(undo->GetSelectedCount(), 2);
  undo->ClosePopupMenu();
  HeadlessRunUntilIdle();
  undo->OnClick(undo->m_rect.TopLeft());
  HeadlessRunUntilIdle();
  EXPECT_EQ(undo->GetSelectedCount(), -1);
  ASSERT_EQ(Commands(), 1);
  for (const DemoRecord& r : Records()) {
    if (r.message == WM_COMMAND) {
      EXPECT_EQ(LOWORD(r.wParam), 47900);
    }
  }
}

TEST_F(UndoButtonTest, RowsAreAsWideAsTheWidestTextPlusTenAndMeasuredAgainForNewNames) {
  const int nLabels = std::max({Width("Cancel"), Width("Undo 1 Action"), Width("Undo %d Actions")});
  SetNames({"A", "BB"});
  EXPECT_EQ(undo->GetIconSize(), CSize(0, 0)) << "measured at the first drop-down";
  undo->OnShowPopupMenu();
  HeadlessRunUntilIdle();
  EXPECT_EQ(undo->GetIconSize().cx, nLabels + 10) << "short names: the widest label text";
  EXPECT_GT(undo->GetIconSize().cy, 0);
  undo->ClosePopupMenu();
  HeadlessRunUntilIdle();

  const char* kLong = "Replace every occurrence of the word in the document";
  ASSERT_GT(Width(kLong), nLabels);
  SetNames({"A", kLong});
  undo->OnShowPopupMenu();
  HeadlessRunUntilIdle();
  EXPECT_EQ(undo->GetIconSize().cx, Width(kLong) + 10) << "a new list is measured again";
}

}  // namespace kitribbonundobutton_test
