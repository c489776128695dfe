// The ribbon bar's members that the frame calls: caption buttons of a maximised MDI child,
// print preview in and out, Ctrl+F1, the deactivation of the application, and the searches
// by command.
#include <gtest/gtest.h>

#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "ribbon_fixture.h"
#include "uilib/ribbon/kitribbonbutton.h"
#include "uilib/ribbon/kitribboncaptionbutton.h"
#include "uilib/ribbon/kitribbonpanel.h"

namespace kitribbonbar_test {

using namespace ribbontest;

// A top-level window standing for a maximised child: it records the system commands it gets.
class ChildWnd : public CWnd {
 public:
  // Holds the whole wParam, so a comparison with SC_CLOSE matches only a command that carries no
  // extra low bits.
  std::vector<UINT> commands;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SYSCOMMAND) {
      commands.push_back((UINT)wParam);
      // The command stops here. The default handling of SC_CLOSE would send WM_CLOSE and destroy
      // the window while the test still uses it.
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

std::vector<UINT> CaptionCommands(const CKitRibbonBar& bar) {
  std::vector<UINT> v;
  // The ids are taken in index order, so comparing the vector checks the order of the buttons as
  // well as which ones exist.
  for (int i = 0; i < bar.GetCaptionButtonCount(); ++i) v.push_back(bar.GetCaptionButton(i)->GetID());
  return v;
}

TEST_F(RibbonTest, AMaximisedChildGetsCaptionButtonsForItsBoxes) {
  // The restore button follows the maximise box, and close comes last. In the last row both boxes
  // are set, but without WS_SYSMENU the child gets no buttons at all.
  struct Case {
    DWORD style;
    BOOL grayClose;
    std::vector<UINT> commands;
    // Compared only for rows that expect buttons, so its value in the row without WS_SYSMENU has
    // no effect.
    BOOL closeDisabled;
  } cases[] = {
      {WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, FALSE, {SC_MINIMIZE, SC_RESTORE, SC_CLOSE}, FALSE},
      {WS_SYSMENU | WS_MINIMIZEBOX, FALSE, {SC_MINIMIZE, SC_CLOSE}, FALSE},
      {WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, TRUE, {SC_MINIMIZE, SC_RESTORE, SC_CLOSE}, TRUE},
      {WS_MINIMIZEBOX | WS_MAXIMIZEBOX, FALSE, {}, FALSE},
  };
  for (const Case& c : cases) {
    ChildWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), "Doc", WS_POPUP | WS_CAPTION | c.style, CRect(0, 0, 200, 100),
                               nullptr, 0));
    // The close item is greyed before the bar is given the child, because the button's state is
    // checked right after SetMaximizeMode with no idle update in between.
    if (c.grayClose) ::EnableMenuItem(::GetSystemMenu(child.GetSafeHwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    bar.SetMaximizeMode(TRUE, &child);
    EXPECT_EQ(CaptionCommands(bar), c.commands);
    if (!c.commands.empty()) {
      // Close is the last button whatever the count: index 2 of three, or index 1 when the child
      // has no maximise box.
      CKitBaseRibbonElement* pClose = bar.GetCaptionButton(bar.GetCaptionButtonCount() - 1);
      EXPECT_EQ(pClose->IsDisabled(), c.closeDisabled);
      // On the tab row's right end.
      EXPECT_EQ(pClose->m_rect.right, bar.GetTabRowRect().right - 2);
    }
    // The same mode again changes nothing; restoring removes the buttons.
    CKitBaseRibbonElement* pFirst = bar.GetCaptionButton(0);
    // The same pointer at index 0 afterwards shows that the existing buttons were kept and not
    // rebuilt.
    bar.SetMaximizeMode(TRUE, &child);
    EXPECT_EQ(bar.GetCaptionButton(0), pFirst);
    // Maximise mode ends while the child still exists, so no button is left pointing at a
    // destroyed window.
    bar.SetMaximizeMode(FALSE);
    EXPECT_EQ(bar.GetCaptionButtonCount(), 0);
    child.DestroyWindow();
  }
}

TEST_F(RibbonTest, TheCloseCaptionButtonPostsToTheChildNotTheFrame) {
  ChildWnd child;
  ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), "Doc",
                             WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                             CRect(0, 0, 200, 100), nullptr, 0));
  bar.SetMaximizeMode(TRUE, &child);
  HeadlessRunUntilIdle();
  CKitBaseRibbonElement* pClose = bar.GetCaptionButton(2);
  ASSERT_NE(pClose, nullptr);
  CPoint pt = pClose->m_rect.CenterPoint();
  // The button's rectangle is in the bar's client coordinates, while the headless mouse takes
  // screen coordinates.
  bar.ClientToScreen(&pt);
  HeadlessClick(pt.x, pt.y);
  // The click posts its command, so the queue has to run before the child's record is read.
  HeadlessRunUntilIdle();
  EXPECT_EQ(child.commands, std::vector<UINT>{SC_CLOSE});
  for (const DemoRecord& r : Records()) EXPECT_NE(r.message, (UINT)WM_SYSCOMMAND);
  // The active child given later becomes the target.
  ChildWnd other;
  ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "Other", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
  bar.SetActiveMDIChild(&other);
  // The child given here has no system menu or boxes of its own, yet the buttons made for the
  // first child stay and take it as their target.
  EXPECT_EQ(static_cast<CKitRibbonCaptionButton*>(bar.GetCaptionButton(0))->GetTargetWnd(), other.GetSafeHwnd());
  bar.SetMaximizeMode(FALSE);
  other.DestroyWindow();
  child.DestroyWindow();
}

TEST_F(RibbonTest, PrintPreviewRestoresTheVisibleCategoriesAndTheActiveOne) {
  CKitRibbonCategory* pInsert = bar.AddCategory("Insert");
  CKitRibbonCategory* pHidden = bar.AddCategory("Hidden");
  CKitRibbonCategory* pPreview = bar.AddCategory("Preview");
  for (const char* name : {"Print", "Zoom", "Close"}) pPreview->AddPanel(name);
  // The fixture's category is number 0, so Insert is 1, Hidden 2 and Preview 3. With four
  // categories, index 9 is out of range.
  bar.ShowCategory(2, FALSE);
  bar.ShowCategory(3, FALSE);
  bar.ShowCategory(9, FALSE);  // ignored
  bar.SetPrintPreviewCategory(pPreview);
  // Insert is made active rather than the first category, so a return to category 0 after the
  // preview would fail the checks below.
  bar.SetActiveCategory(pInsert);

  bar.SetPrintPreviewMode(TRUE);
  EXPECT_TRUE(bar.IsPrintPreviewMode());
  EXPECT_EQ(bar.GetActiveCategory(), pPreview);
  EXPECT_TRUE(pPreview->IsVisible());
  EXPECT_FALSE(category->IsVisible());
  EXPECT_FALSE(pInsert->IsVisible());
  EXPECT_EQ(bar.GetPreviewPanel(2), pPreview->GetPanel(2));

  // Leaving the preview brings back the categories that were visible on entry, not all of them:
  // Hidden was hidden before and stays so.
  bar.SetPrintPreviewMode(FALSE);
  EXPECT_EQ(bar.GetActiveCategory(), pInsert);
  EXPECT_TRUE(pInsert->IsActive());
  EXPECT_FALSE(pPreview->IsActive());
  EXPECT_TRUE(category->IsVisible());
  EXPECT_TRUE(pInsert->IsVisible());
  EXPECT_FALSE(pHidden->IsVisible());
  EXPECT_FALSE(pPreview->IsVisible());

  // Without print preview allowed nothing changes.
  bar.EnablePrintPreview(FALSE);
  bar.SetPrintPreviewMode(TRUE);
  EXPECT_EQ(bar.GetActiveCategory(), pInsert);
}

TEST_F(RibbonTest, CtrlF1TwiceRestoresTheMinimisedStateAndKeepsTheKeyboardBit) {
  // The message carries only F1. The Control key comes from the simulated keyboard state, so it is
  // pressed down before the message is handed to the frame.
  MSG msg{frame->GetSafeHwnd(), WM_KEYDOWN, VK_F1, 0, 0, {0, 0}};
  HeadlessKeyDown(VK_CONTROL);
  HeadlessRunUntilIdle();
  // A second state bit is set first, so that a toggle overwriting the whole state instead of
  // flipping the minimised bit would be caught.
  bar.SetState(CKitRibbonBar::kStateNoKeyTips);
  EXPECT_TRUE(frame->PreTranslateMessage(&msg));
  EXPECT_EQ(bar.GetState(), CKitRibbonBar::kStateMinimized | CKitRibbonBar::kStateNoKeyTips);
  EXPECT_TRUE(bar.GetCategoryRect().IsRectEmpty());
  EXPECT_TRUE(frame->PreTranslateMessage(&msg));
  EXPECT_EQ(bar.GetState(), CKitRibbonBar::kStateNoKeyTips);
  EXPECT_FALSE(bar.GetCategoryRect().IsRectEmpty());
  HeadlessKeyUp(VK_CONTROL);
  HeadlessReleaseAllKeys();
}

TEST_F(RibbonTest, DeactivatingTheApplicationEndsKeyTipsPressesAndHighlights) {
  auto* pButton = Add(new CKitRibbonButton(47750, "Bold\nB", 0));
  HeadlessRunUntilIdle();
  ASSERT_TRUE(bar.ShowKeyTips(nullptr, TRUE));
  ASSERT_EQ(bar.GetKeyTipLevel(), 0);
  CPoint pt = pButton->m_rect.CenterPoint();
  bar.ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  // The button is pressed and not released, which leaves a press, a highlight and key tips for the
  // deactivation to end together.
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessRunUntilIdle();
  ASSERT_TRUE(pButton->IsPressed());
  ASSERT_EQ(bar.GetHighlighted(), pButton);
  // A wParam of FALSE means the application is losing activation. SendMessage returns after the
  // handling, so the results can be checked without an idle run.
  frame->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_EQ(bar.GetKeyTipLevel(), -1);
  EXPECT_EQ(bar.GetKeyTipCount(), 0);
  EXPECT_FALSE(pButton->IsPressed());
  EXPECT_FALSE(pButton->IsHighlighted());
  EXPECT_EQ(bar.GetHighlighted(), nullptr);
  EXPECT_EQ(bar.GetPressed(), nullptr);
  HeadlessMouseUp(pt.x, pt.y);
  HeadlessRunUntilIdle();
  // The release after the cancel runs nothing.
  for (const DemoRecord& r : Records()) EXPECT_NE(r.message, (UINT)WM_COMMAND);
}

TEST_F(RibbonTest, CommandsAreFoundInTheBarsOrder) {
  CKitRibbonPanel* pPanel = category->AddPanel("Edit");
  auto* pInPanel = new CKitRibbonButton(47760, "Cut", 0);
  pPanel->Add(pInPanel);
  CKitRibbonCategory* pHidden = bar.AddCategory("Hidden");
  auto* pInHidden = new CKitRibbonButton(47761, "Copy", 0);
  pHidden->AddPanel("Clip")->Add(pInHidden);
  bar.ShowCategory(1, FALSE);
  // Shares its id with the button on the panel, so the search has two candidates and must prefer
  // the panel over the tab row.
  auto* pOnRow = Add(new CKitRibbonButton(47760, "Cut too", 0));
  EXPECT_EQ(bar.FindElementByCommand(47760), pInPanel);
  EXPECT_EQ(bar.FindElementByCommand(47761), nullptr);
  // FALSE as second argument widens the search to hidden categories; the call above without it
  // finds nothing for the same id.
  EXPECT_EQ(bar.FindElementByCommand(47761, FALSE), pInHidden);
  CObList list;
  // An unrelated element is put in first. The count of 2 afterwards shows that GetElementsByID
  // empties the list before filling it.
  list.AddTail(pInHidden);
  bar.GetElementsByID(47760, list);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetHead(), pInPanel);
  EXPECT_EQ(list.GetTail(), pOnRow);
}

// The frame's idle update reaches the bar: the frame's handlers enable, check and label its
// items, items without a handler are disabled, and an update that changes nothing repaints
// nothing.
TEST_F(RibbonTest, TheFramesIdleUpdateSetsTheBarsItemsThroughItsHandlers) {
  CKitRibbonPanel* pPanel = category->AddPanel("View");
  auto* pRuler = new CKitRibbonButton(47770, "Ruler", 0);
  auto* pSplit = new CKitRibbonButton(47771, "Split", 1);
  auto* pOther = new CKitRibbonButton(47772, "Other", 2);
  for (CKitRibbonButton* p : {pRuler, pSplit, pOther}) pPanel->Add(p);
  auto* pOnBar = Add(new CKitRibbonButton(47773, "Zoom", 3), CPoint(600, 4));
  bar.RecalcLayout();
  HeadlessRunUntilIdle();
  // Returning TRUE marks the item as handled. 47772 falls to the default, and its FALSE is what
  // leads to the item being disabled.
  frame->onUpdate = [](UINT nID, CCmdUI* pCmdUI) {
    switch (nID) {
      case 47770:
        pCmdUI->Enable();
        pCmdUI->SetCheck(1);
        return TRUE;
      case 47771: pCmdUI->Enable(FALSE); return TRUE;
      case 47773:
        pCmdUI->Enable();
        pCmdUI->SetText("Zoom 100%");
        return TRUE;
      default: return FALSE;
    }
  };
  app.OnIdle(0);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(pRuler->IsChecked());
  EXPECT_FALSE(pRuler->IsDisabled());
  EXPECT_TRUE(pSplit->IsDisabled());
  EXPECT_TRUE(pOther->IsDisabled()) << "no handler";
  EXPECT_STREQ(pOnBar->GetLabel(), "Zoom 100%");
  // Taken after the first update has been painted. The second pass sets the same check, states and
  // text, so the count must stand still.
  const int nPaints = bar.paints;
  app.OnIdle(0);
  HeadlessRunUntilIdle();
  EXPECT_EQ(bar.paints, nPaints);
  // Only the active category's items are updated.
  CKitRibbonCategory* pSecond = bar.AddCategory("Insert");
  auto* pHidden = new CKitRibbonButton(47774, "Table", 0);
  pSecond->AddPanel("Tables")->Add(pHidden);
  app.OnIdle(0);
  // The handler answers FALSE for 47774, so an update would have disabled this button as it did
  // 47772. Still being enabled proves it was skipped.
  EXPECT_FALSE(pHidden->IsDisabled());
}

}  // namespace kitribbonbar_test
