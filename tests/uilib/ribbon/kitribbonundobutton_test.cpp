// The undo button: one row per action in a one-column drop-down; its label counts the rows from
// the top to the one under the mouse (drawn highlighted) and reads the cancel text off the rows,
// a click on the label closes the list and sends nothing, a click on a row sends the command
// with the rows down to it selected, the command part sends with no selection, and the rows are
// as wide as the widest text plus 10 and the cell margins, measured again once the action
// names change.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/win/headless.h"
#include "ribbon_fixture.h"
#include "uilib/ribbon/kitribbonpaletteicon.h"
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
  // The rows of the open list, top first.
  std::vector<CKitRibbonPaletteIcon*> Rows() {
    std::vector<CKitRibbonPaletteIcon*> rows;
    if (CKitRibbonPanel* pPanel = Panel())
      for (int i = 0; i < pPanel->GetCount(); ++i)
        if (auto* pCell = dynamic_cast<CKitRibbonPaletteIcon*>(pPanel->GetElement(i)); pCell != nullptr && pCell->IsItem())
          rows.push_back(pCell);
    return rows;
  }
  CKitRibbonPanel* Panel() {
    auto* pMenu = dynamic_cast<CKitRibbonPanelMenu*>(undo->GetPopupMenu());
    return pMenu != nullptr && ::IsWindow(pMenu->GetSafeHwnd()) ? pMenu->GetPanelMenuBar().GetPanel() : nullptr;
  }
  // The mouse over an element of the open list, in screen coordinates.
  CPoint OnScreen(CKitBaseRibbonElement* pElement) {
    auto* pMenu = dynamic_cast<CKitRibbonPanelMenu*>(undo->GetPopupMenu());
    CPoint pt = pElement->m_rect.CenterPoint();
    pMenu->GetPanelMenuBar().ClientToScreen(&pt);
    return pt;
  }
  void MoveTo(CKitBaseRibbonElement* pElement) {
    const CPoint pt = OnScreen(pElement);
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessRunUntilIdle();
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

// The mouse moving down the open list selects the rows from the top to the one under it; the
// label under the rows counts them, and reads the cancel text once the mouse is off the rows.
TEST_F(UndoButtonTest, TheMouseOverTheRowsCountsThemInTheLabel) {
  SetNames({"Typing", "Delete", "Paste", "Bold", "Italic"});
  undo->OnShowPopupMenu();
  HeadlessRunUntilIdle();
  const std::vector<CKitRibbonPaletteIcon*> rows = Rows();
  ASSERT_EQ(rows.size(), 5u);
  CKitBaseRibbonElement* pLabel = Panel()->FindByID(0);
  ASSERT_NE(pLabel, nullptr);
  EXPECT_STREQ(pLabel->GetLabel(), "Cancel");
  const struct {
    int row;  // -1: the label
    int selected;
    const char* text;
  } cases[] = {{2, 3, "Undo 3 Actions"}, {0, 1, "Undo 1 Action"}, {4, 5, "Undo 5 Actions"},
               {-1, 0, "Cancel"},        {1, 2, "Undo 2 Actions"}};
  for (const auto& c : cases) {
    MoveTo(c.row >= 0 ? static_cast<CKitBaseRibbonElement*>(rows[c.row]) : pLabel);
    EXPECT_EQ(undo->GetSelectedCount(), c.selected) << c.row;
    EXPECT_STREQ(pLabel->GetLabel(), c.text) << c.row;
  }
}

// With the mouse: the label closes the list and sends nothing; a row sends the command once,
// and the handler finds the rows from the top to the clicked one selected.
TEST_F(UndoButtonTest, ClickingTheLabelSendsNothingAndARowSendsTheCountOfRows) {
  SetNames({"Typing", "Delete", "Paste", "Bold"});
  const struct {
    int row;  // -1: the label
    int commands;
    int selected;  // when the command arrives
  } cases[] = {{-1, 0, -2}, {2, 1, 3}, {0, 1, 1}};
  for (const auto& c : cases) {
    Records().clear();
    undo->OnShowPopupMenu();
    HeadlessRunUntilIdle();
    const std::vector<CKitRibbonPaletteIcon*> rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    CKitBaseRibbonElement* pTarget = c.row >= 0 ? static_cast<CKitBaseRibbonElement*>(rows[c.row]) : Panel()->FindByID(0);
    ASSERT_NE(pTarget, nullptr);
    MoveTo(pTarget);
    const CPoint pt = OnScreen(pTarget);
    int nSelectedWhenSent = -2;
    // The queue dispatched as the program's loop does, noting the selection as the command
    // comes out of it.
    auto pump = [&] {
      MSG msg;
      while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_COMMAND && LOWORD(msg.wParam) == 47900) nSelectedWhenSent = undo->GetSelectedCount();
        CDemoRecorder::NoteQueueMessage(msg);
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
      }
    };
    HeadlessMouseDown(pt.x, pt.y);
    pump();
    HeadlessMouseUp(pt.x, pt.y);
    pump();
    HeadlessRunUntilIdle();
    EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr) << c.row;
    EXPECT_EQ(Commands(), c.commands) << c.row;
    EXPECT_EQ(nSelectedWhenSent, c.selected) << c.row;
  }
}

// A row drawn while three are selected: every row above or on the third looks highlighted and
// none checked while it fills its background; the cell's own flags come back afterwards.
TEST_F(UndoButtonTest, RowsFromTheTopToTheOneUnderTheMouseAreDrawnHighlighted) {
  struct ProbeCell : CKitRibbonPaletteIcon {
    using CKitRibbonPaletteIcon::CKitRibbonPaletteIcon;
    BOOL highlightedWhenFilled = -1, checkedWhenFilled = -1;
    COLORREF OnFillBackground(CDC*) override {
      highlightedWhenFilled = m_bIsHighlighted;
      checkedWhenFilled = m_bIsChecked;
      return (COLORREF)-1;
    }
  };
  SetNames({"Typing", "Delete", "Paste", "Bold", "Italic"});
  undo->OnShowPopupMenu();
  HeadlessRunUntilIdle();
  undo->NotifyHighlightListItem(2);
  ASSERT_EQ(undo->GetSelectedCount(), 3);
  CClientDC dc(&bar);
  for (int i = 0; i < 5; ++i) {
    ProbeCell cell(undo, i);
    cell.m_bIsChecked = TRUE;
    cell.m_bIsHighlighted = i == 4;
    undo->OnDrawPaletteIcon(&dc, CRect(0, 0, 100, 20), i, &cell, (COLORREF)-1);
    EXPECT_EQ(cell.highlightedWhenFilled, i < 3) << i;
    EXPECT_EQ(cell.checkedWhenFilled, FALSE) << i;
    EXPECT_TRUE(cell.m_bIsChecked) << i;
    EXPECT_EQ(cell.m_bIsHighlighted, i == 4) << i;
  }
}

// The list is one column of rows, each the measured text area plus the cell margin of 4 on
// every side: the widest label text plus 10 when the names are shorter.
TEST_F(UndoButtonTest, TheListIsOneColumnAsWideAsTheWidestTextPlusTenAndTheMargins) {
  const int nLabels = std::max({Width("Cancel"), Width("Undo 1 Action"), Width("Undo %d Actions")});
  const char* kLong = "Replace every occurrence of the word in the document";
  const struct {
    std::vector<const char*> names;
    int width;
  } cases[] = {{{"A", "BB", "C"}, nLabels + 10 + 8}, {{"A", kLong}, Width(kLong) + 10 + 8}};
  for (const auto& c : cases) {
    CStringArray ar;
    for (const char* name : c.names) ar.Add(name);
    undo->SetActionNames(ar);
    undo->OnShowPopupMenu();
    HeadlessRunUntilIdle();
    const std::vector<CKitRibbonPaletteIcon*> rows = Rows();
    ASSERT_EQ(rows.size(), c.names.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i]->m_nIndex, (int)i);
      EXPECT_EQ(rows[i]->m_rect.Width(), c.width) << i;
      EXPECT_EQ(rows[i]->m_rect.left, rows[0]->m_rect.left) << "one column";
      if (i > 0) {
        EXPECT_GE(rows[i]->m_rect.top, rows[i - 1]->m_rect.bottom);
      }
    }
    CKitBaseRibbonElement* pLabel = Panel()->FindByID(0);
    ASSERT_NE(pLabel, nullptr);
    EXPECT_GE(pLabel->m_rect.top, rows.back()->m_rect.bottom) << "the label under the rows";
    undo->ClosePopupMenu();
    HeadlessRunUntilIdle();
  }
}

}  // namespace kitribbonundobutton_test
