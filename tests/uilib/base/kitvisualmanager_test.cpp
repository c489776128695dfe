// The visual manager's instance machinery and look selection (lazy creation, the remembered
// look class, rejection of foreign classes, destruction rules, temporary managers), the
// change notifications to registered frames, toolbars and mini frames, and the base look's
// answers.
#include "uilib/base/kitvisualmanager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/app/wnd.h"
#include "platform/core/coll_list.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"

namespace kitvisualmanager_test {

namespace {

// A look derived from the base one, as the application would name it.
class CTestLook : public CKitVisualManager {
  DECLARE_DYNCREATE(CTestLook)

 public:
  // Not reset between tests: the constructor and destructor keep it balanced, so checks for 0 or 1
  // hold as long as DestroyInstance really deletes the look.
  static int s_nLive;
  // Grows for the whole run, so a test that reads it has to zero it first.
  static int s_nColorUpdates;
  CTestLook() { ++s_nLive; }
  ~CTestLook() override { --s_nLive; }
  void OnUpdateSystemColors() override {
    ++s_nColorUpdates;
    CKitVisualManager::OnUpdateSystemColors();
  }
};
int CTestLook::s_nLive = 0;
int CTestLook::s_nColorUpdates = 0;
IMPLEMENT_DYNCREATE(CTestLook, CKitVisualManager)

// A look without a creation function (run-time record only).
class CUncreatableLook : public CKitVisualManager {
  // DECLARE_DYNAMIC supplies the class record but no way to create an object from it, so the
  // manager can name this look but not build it.
  DECLARE_DYNAMIC(CUncreatableLook)
};
IMPLEMENT_DYNAMIC(CUncreatableLook, CKitVisualManager)

// A creatable class that is not a visual manager.
class CNotALook : public CObject {
  // Creatable on purpose, so that its rejection can be put down to its ancestry and not to a
  // missing creation function.
  DECLARE_DYNCREATE(CNotALook)
};
IMPLEMENT_DYNCREATE(CNotALook, CObject)

// A window that records what a look change does to it.
class CRecordingWnd : public CWnd {
 public:
  int nChangeMessages = 0;
  int nPaints = 0;
  int nNcPaints = 0;
  // Starts at 99, a value the tests never expect, so a later check for 0 proves that the message
  // arrived and carried 0.
  WPARAM wParamSeen = 99;
  LPARAM lParamSeen = 99;
  CRuntimeClass* pLookSeen = nullptr;  // the look GetInstance gives while the message is handled

  // Bordered, so that redraws that include the frame reach the non-client area.
  BOOL Make() {
    return CreateEx(0, ::AfxRegisterWndClass(0), "", WS_POPUP | WS_BORDER | WS_VISIBLE, CRect(0, 0, 30, 20), nullptr,
                    0);
  }
  // Clears the counters but leaves wParamSeen, lParamSeen and pLookSeen as the last message set
  // them.
  void Reset() { nChangeMessages = nPaints = nNcPaints = 0; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CKitVisualManager::GetChangeMessage()) {
      ++nChangeMessages;
      wParamSeen = wParam;
      lParamSeen = lParam;
      // GetInstance creates a manager if none is current, so this call may build the new look from
      // inside the notification. Storing the class record rather than the manager keeps the value
      // usable after that look is destroyed.
      pLookSeen = CKitVisualManager::GetInstance()->GetRuntimeClass();
      return 0;
    }
    // Painting is counted and then still passed to CWnd, whose default handling validates the
    // window; swallowing WM_PAINT would leave it asking to be painted again.
    if (message == WM_PAINT) ++nPaints;
    if (message == WM_NCPAINT) ++nNcPaints;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Toolbar stand-in: a window plus the look-change callback.
class CToolBarStandIn : public CKitLookBar {
 public:
  CRecordingWnd wnd;
  int nChanged = 0;
  CWnd* GetLookWnd() override { return &wnd; }
  void OnChangeVisualManager() override { ++nChanged; }
};

// The lambdas put into the hooks capture nothing, so what they record must live at namespace
// scope.
std::vector<int> g_dockModes;
int g_nTabbedBarsChanged = 0;
int g_nToolTipUpdates = 0;

// The current manager, the selected class, the hooks and the customize flag are all global and
// outlive a test, so each test starts by putting them back to a known state.
class VisualManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    (void)g_KitGlobalData;
    // FALSE also removes a manager that a test made itself with new; TRUE would leave that one in
    // place.
    CKitVisualManager::DestroyInstance(FALSE);
    CKitVisualManager::SetDefaultManager(nullptr);
    // Selecting a look notifies and redraws whatever is registered, and a GetInstance call made
    // during that would create a manager again. The second destroy makes sure the test starts with
    // none.
    CKitVisualManager::DestroyInstance(FALSE);
    // The recorders are cleared after the selection above because hooks left by the previous test
    // are still installed at that point and may have written to them.
    g_dockModes.clear();
    g_nTabbedBarsChanged = g_nToolTipUpdates = 0;
    g_KitVisualManagerHooks = KitVisualManagerHooks();
    g_bKitToolbarCustomizeMode = FALSE;
  }
};

// ---- Instance and selection ------------------------------------------------------------------

TEST_F(VisualManagerTest, GetInstanceBeforeAnySelectionCreatesTheBaseLook) {
  // GetCurrent reports the pointer without creating anything, so it can check the starting state
  // that GetInstance would change.
  ASSERT_EQ(CKitVisualManager::GetCurrent(), nullptr);
  CKitVisualManager* pManager = CKitVisualManager::GetInstance();
  ASSERT_NE(pManager, nullptr);
  EXPECT_EQ(pManager->GetRuntimeClass(), RUNTIME_CLASS(CKitVisualManager));
  EXPECT_TRUE(pManager->IsAutoCreated());
  EXPECT_FALSE(pManager->IsTemporary());
  EXPECT_EQ(CKitVisualManager::GetInstance(), pManager);  // created once
  // The run-time record names CObject as its base.
  EXPECT_EQ(RUNTIME_CLASS(CKitVisualManager)->m_pBaseClass, RUNTIME_CLASS(CObject));
}

TEST_F(VisualManagerTest, SelectedLookIsCreatedLazilyAndNoneReturnsToTheBaseLook) {
  // A manager must exist before the selection; otherwise the null check after it would pass
  // without anything having been destroyed.
  CKitVisualManager* pBase = CKitVisualManager::GetInstance();
  (void)pBase;
  CTestLook::s_nColorUpdates = 0;
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CTestLook));
  EXPECT_EQ(CKitVisualManager::GetCurrent(), nullptr);  // the old look is gone at once
  EXPECT_EQ(CTestLook::s_nLive, 0);                     // the new one is not made yet
  // The class is remembered although no object of it exists yet; the next GetInstance builds from
  // it.
  EXPECT_EQ(CKitVisualManager::GetDefaultManagerClass(), RUNTIME_CLASS(CTestLook));

  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  EXPECT_EQ(pLook->GetRuntimeClass(), RUNTIME_CLASS(CTestLook));
  EXPECT_TRUE(pLook->IsAutoCreated());
  EXPECT_EQ(CTestLook::s_nLive, 1);
  // GetInstance asks the new look (its most derived version) to compute its colours.
  EXPECT_GE(CTestLook::s_nColorUpdates, 1);

  // Null selects the base look. The live count drops from 1 to 0 within this call, before anyone
  // asks for the next manager.
  CKitVisualManager::SetDefaultManager(nullptr);
  EXPECT_EQ(CTestLook::s_nLive, 0);
  EXPECT_EQ(CKitVisualManager::GetInstance()->GetRuntimeClass(), RUNTIME_CLASS(CKitVisualManager));
}

TEST_F(VisualManagerTest, SelectingAClassThatIsNotALookKeepsTheCurrentManager) {
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CTestLook));
  // Created before the rejected selections, so that pCurrent is a real object whose survival can
  // be checked by address.
  CKitVisualManager* pCurrent = CKitVisualManager::GetInstance();
  g_KitVisualManagerHooks.pfnSetDockMode = [](int nMode) { g_dockModes.push_back(nMode); };

  // CNotALook is creatable but unrelated to the manager. CObject is the manager's own base class,
  // so it catches a derivation test made in the wrong direction.
  for (CRuntimeClass* pClass : {RUNTIME_CLASS(CNotALook), RUNTIME_CLASS(CObject)}) {
    CKitVisualManager::SetDefaultManager(pClass);
    EXPECT_EQ(CKitVisualManager::GetCurrent(), pCurrent);
    EXPECT_EQ(CKitVisualManager::GetDefaultManagerClass(), RUNTIME_CLASS(CTestLook));
  }
  EXPECT_TRUE(g_dockModes.empty());  // nothing else happened either
  EXPECT_EQ(CTestLook::s_nLive, 1);
}

TEST_F(VisualManagerTest, LookClassWithoutCreationFunctionFallsBackToTheBaseLook) {
  // This class does derive from the manager, unlike CNotALook above. What is checked is the
  // outcome: GetInstance still returns a usable manager instead of null.
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CUncreatableLook));
  CKitVisualManager* p = CKitVisualManager::GetInstance();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetRuntimeClass(), RUNTIME_CLASS(CKitVisualManager));
  EXPECT_TRUE(p->IsAutoCreated());
}

TEST_F(VisualManagerTest, DestroyInstanceWithAutoCreatedOnlyKeepsAManagerTheApplicationMade) {
  CKitVisualManager::DestroyInstance(TRUE);  // none: nothing happens
  // Made with the default constructor argument, this manager is not temporary. Once it is current
  // the manager code owns it: DestroyInstance(FALSE) below deletes it, so the test must not.
  auto* pOwn = new CTestLook;                // becomes current: there was none
  EXPECT_EQ(CKitVisualManager::GetCurrent(), pOwn);
  EXPECT_FALSE(pOwn->IsAutoCreated());
  CKitVisualManager::DestroyInstance(TRUE);
  EXPECT_EQ(CKitVisualManager::GetCurrent(), pOwn);
  EXPECT_EQ(CTestLook::s_nLive, 1);
  CKitVisualManager::DestroyInstance(FALSE);
  EXPECT_EQ(CKitVisualManager::GetCurrent(), nullptr);
  EXPECT_EQ(CTestLook::s_nLive, 0);

  CKitVisualManager::GetInstance();
  CKitVisualManager::DestroyInstance(TRUE);  // an auto-created one goes
  EXPECT_EQ(CKitVisualManager::GetCurrent(), nullptr);
}

TEST_F(VisualManagerTest, TemporaryManagerLeavesTheCurrentPointerAlone) {
  {
    // A temporary manager may live on the stack because it never becomes current. If it did,
    // DestroyInstance would try to delete an object that was not made with new.
    CKitVisualManager temporary(TRUE);  // none current: still does not become current
    EXPECT_EQ(CKitVisualManager::GetCurrent(), nullptr);
  }
  CKitVisualManager* pCurrent = CKitVisualManager::GetInstance();
  {
    CKitVisualManager temporary(TRUE);
    EXPECT_EQ(CKitVisualManager::GetCurrent(), pCurrent);
  }
  EXPECT_EQ(CKitVisualManager::GetCurrent(), pCurrent);
  // A second non-temporary manager does not take over, and its end does not clear the pointer.
  {
    // A stack object is acceptable here because another manager is already current. With none
    // current, a non-temporary one would take the pointer, as pOwn does in the test before.
    CKitVisualManager other(FALSE);
    EXPECT_EQ(CKitVisualManager::GetCurrent(), pCurrent);
  }
  EXPECT_EQ(CKitVisualManager::GetCurrent(), pCurrent);
}

TEST_F(VisualManagerTest, ConstructorSetsTheDockingSwitchesAndDefaults) {
  // The three switches are set to the opposite of what is expected, so the checks prove that the
  // constructor writes them. GetInstance does run the constructor here, since SetUp left no
  // manager.
  g_bRecreateSmartDocking = FALSE;
  g_bKitAutoHideButtonShowText = FALSE;
  g_bKitDockingCaptionButtonsSwitch = TRUE;
  CKitVisualManager* p = CKitVisualManager::GetInstance();
  EXPECT_TRUE(g_bRecreateSmartDocking);
  EXPECT_TRUE(g_bKitAutoHideButtonShowText);
  EXPECT_FALSE(g_bKitDockingCaptionButtonsSwitch);

  EXPECT_FALSE(p->m_bLook2000);
  EXPECT_EQ(p->m_nMenuShadowDepth, 6);
  EXPECT_TRUE(p->m_bEmbossDisabledImage);
  EXPECT_TRUE(p->m_bFillAllCheckedButtons);
  const int metrics[9] = {
      p->m_nTasksPaneHorzMargin,  p->m_nTasksPaneVertMargin,         p->m_nTasksGroupHorzOffset,
      p->m_nTasksGroupVertOffset, p->m_nTasksGroupCaptionHorzOffset, p->m_nTasksGroupCaptionVertOffset,
      p->m_nTasksHorzOffset,      p->m_nTasksIconHorzOffset,         p->m_nTasksIconVertOffset};
  // Paired by position with metrics: index 3, for instance, says m_nTasksGroupVertOffset is 25. A
  // failure prints the index.
  const int expected[9] = {12, 12, 15, 25, 13, 7, 12, 5, 4};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(metrics[i], expected[i]) << i;
  // A COLORREF holds blue, green and red from high byte to low, so 0x00FFFF is red 255 plus green
  // 255, which is yellow.
  EXPECT_EQ(p->m_clrPlannerMarker, 0x00FFFFu);
  EXPECT_EQ(p->m_clrPlannerHourLine, 0x808080u);
  EXPECT_EQ(p->m_clrRibbonCategory, (COLORREF)-1);
}

// ---- Change notifications --------------------------------------------------------------------

TEST_F(VisualManagerTest, LookChangeTellsEveryLiveFrameAndRedrawsToolbarsAndMiniFrames) {
  CRecordingWnd frame1, frame2, deadFrame, miniFrame;
  ASSERT_TRUE(frame1.Make());
  ASSERT_TRUE(frame2.Make());
  ASSERT_TRUE(miniFrame.Make());
  CToolBarStandIn toolbar, deadToolbar;
  // The ASSERT checks stand before any registration because a failing one leaves the test at once,
  // which would skip the removals at the end.
  ASSERT_TRUE(toolbar.wnd.Make());
  // Delivers the messages left over from creating the windows, so their first paints are not taken
  // for paints caused by the look change.
  HeadlessRunUntilIdle();

  CKitVisualManager::AddFrame(&frame1);
  CKitVisualManager::AddFrame(&frame2);
  CKitVisualManager::AddFrame(&frame2);     // once only
  CKitVisualManager::AddFrame(&deadFrame);  // no window
  CKitVisualManager::AddToolBar(&toolbar);
  CKitVisualManager::AddToolBar(&deadToolbar);
  CKitVisualManager::AddMiniFrame(&miniFrame);

  g_KitVisualManagerHooks.pfnSetDockMode = [](int nMode) { g_dockModes.push_back(nMode); };
  g_KitVisualManagerHooks.pfnTabbedBarsChanged = [] { ++g_nTabbedBarsChanged; };
  g_KitVisualManagerHooks.pfnUpdateAllToolTips = [] { ++g_nToolTipUpdates; };

  // Makes sure there is an old look to replace. The counters are reset after it, so anything its
  // creation triggers is not counted.
  CKitVisualManager::GetInstance();
  frame1.Reset();
  frame2.Reset();
  miniFrame.Reset();
  toolbar.wnd.Reset();
  // No message loop runs between this call and the checks, so every paint counted below was
  // delivered inside SetDefaultManager itself.
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CTestLook));

  EXPECT_EQ(frame1.nChangeMessages, 1);
  // Still one message although frame2 was added twice: a duplicate entry would have given 2.
  EXPECT_EQ(frame2.nChangeMessages, 1);
  EXPECT_EQ(frame1.wParamSeen, 0u);
  EXPECT_EQ(frame1.lParamSeen, 0);
  // The old look was gone before the frames were told: they see the new one.
  EXPECT_EQ(frame1.pLookSeen, RUNTIME_CLASS(CTestLook));
  EXPECT_EQ(toolbar.nChanged, 1);
  // Registered, but its window was never created, so the callback is skipped as well as the
  // redraw.
  EXPECT_EQ(deadToolbar.nChanged, 0);
  // Redrawn at once (update now): frames and mini frames with their frames, toolbars without.
  EXPECT_GE(frame1.nPaints, 1);
  EXPECT_GE(frame2.nPaints, 1);
  EXPECT_GE(frame1.nNcPaints, 1);
  EXPECT_GE(miniFrame.nPaints, 1);
  EXPECT_GE(miniFrame.nNcPaints, 1);
  EXPECT_GE(toolbar.wnd.nPaints, 1);
  EXPECT_EQ(toolbar.wnd.nNcPaints, 0);
  EXPECT_EQ(miniFrame.nChangeMessages, 0);  // mini frames are redrawn, not told

  // Comparing whole vectors checks the number of calls along with the value: a second call would
  // make the vector longer.
  EXPECT_EQ(g_dockModes, std::vector<int>{KIT_DOCK_MODE_STANDARD});
  EXPECT_EQ(g_nTabbedBarsChanged, 1);
  EXPECT_EQ(g_nToolTipUpdates, 1);

  // A frame that left the list, or whose window is gone, hears nothing more.
  CKitVisualManager::RemoveFrame(&frame2);
  // frame1 stays in the list without a window, while frame2 keeps its window but has left the
  // list, so the next selection covers both ways of falling silent.
  frame1.DestroyWindow();
  frame1.Reset();
  frame2.Reset();
  CKitVisualManager::SetDefaultManager(nullptr);
  EXPECT_EQ(frame1.nChangeMessages, 0);
  EXPECT_EQ(frame2.nChangeMessages, 0);
  // Not reset since the first selection, so this is 1 from that one plus 1 from this one.
  EXPECT_EQ(toolbar.nChanged, 2);

  // The lists hold addresses of local objects. Each entry has to be removed before this function
  // returns, or the next selection, such as the one in SetUp, would use dead objects. frame2 was
  // already removed above.
  CKitVisualManager::RemoveFrame(&frame1);
  CKitVisualManager::RemoveFrame(&deadFrame);
  CKitVisualManager::RemoveToolBar(&toolbar);
  CKitVisualManager::RemoveToolBar(&deadToolbar);
  CKitVisualManager::RemoveMiniFrame(&miniFrame);
  CKitVisualManager::RemoveMiniFrame(&miniFrame);  // absent: nothing
}

TEST_F(VisualManagerTest, FrameThatLeavesTheListWhileAnotherIsToldIsSkipped) {
  // A frame that handles the message by closing a sibling frame: the sibling must not be sent
  // to after it left the list (its object may be gone).
  struct CClosingWnd : CRecordingWnd {
    CRecordingWnd* pSibling = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == CKitVisualManager::GetChangeMessage() && pSibling != nullptr) {
        // Leaves the list before its window is destroyed, the order a closing frame would follow.
        // Clearing pSibling afterwards makes this happen once, so a later message does not remove
        // and destroy it again.
        CKitVisualManager::RemoveFrame(pSibling);
        pSibling->DestroyWindow();
        pSibling = nullptr;
      }
      // The base class does the counting, so first records its own message after it has closed the
      // sibling.
      return CRecordingWnd::WindowProc(message, wParam, lParam);
    }
  };
  CClosingWnd first;
  CRecordingWnd second;
  ASSERT_TRUE(first.Make());
  ASSERT_TRUE(second.Make());
  first.pSibling = &second;
  // The order matters: first has to be told before second. Were second told first, it would
  // already have counted a message by the time it was removed.
  CKitVisualManager::AddFrame(&first);
  CKitVisualManager::AddFrame(&second);
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CTestLook));
  EXPECT_EQ(first.nChangeMessages, 1);
  EXPECT_EQ(second.nChangeMessages, 0);
  // second needs no removal here, since the handler of first took it off the list.
  CKitVisualManager::RemoveFrame(&first);
}

TEST_F(VisualManagerTest, SetLook2000StoresTheFlagAndRedraws) {
  CRecordingWnd frame;
  ASSERT_TRUE(frame.Make());
  HeadlessRunUntilIdle();
  CKitVisualManager::AddFrame(&frame);
  frame.Reset();
  CKitVisualManager* p = CKitVisualManager::GetInstance();
  // Changes a flag of the existing manager, so the frame is redrawn but gets no change message and
  // the manager is not replaced.
  p->SetLook2000(TRUE);
  EXPECT_TRUE(p->IsLook2000());
  EXPECT_GE(frame.nPaints, 1);
  EXPECT_EQ(frame.nChangeMessages, 0);
  p->SetLook2000(FALSE);
  EXPECT_FALSE(p->IsLook2000());
  CKitVisualManager::RemoveFrame(&frame);
}

// ---- Answers of the base look ------------------------------------------------------------------

class ButtonStandIn : public CKitLookButton {
 public:
  UINT nStyle = 0;
  BOOL bEditable = TRUE;
  BOOL bOutlook = FALSE;
  COLORREF clrHot = RGB(1, 2, 3);
  UINT GetButtonStyle() override { return nStyle; }
  BOOL IsEditable() override { return bEditable; }
  BOOL IsOutlookBarButton() override { return bOutlook; }
  COLORREF GetHotTextColor() override { return clrHot; }
};

TEST_F(VisualManagerTest, MenuItemTextColours) {
  // Called before the expected colours are read, because creating the manager also updates the
  // system colours in the global data.
  CKitVisualManager* p = CKitVisualManager::GetInstance();
  CKitGlobalData& d = g_KitGlobalData;
  struct Case {
    BOOL bHighlighted, bDisabled;
    COLORREF expected;
  } cases[] = {
      {TRUE, TRUE, d.colorBtnFace},
      {TRUE, FALSE, d.colorHighlightText},
      {FALSE, TRUE, d.colorGrayText},
      {FALSE, FALSE, d.colorWindowText},
  };
  // The button is null throughout, so these answers depend on the two flags alone. Disabled
  // changes the result in both rows: a highlighted item goes from the highlight text colour to the
  // button face.
  for (const Case& c : cases)
    EXPECT_EQ(p->GetMenuItemTextColor(nullptr, c.bHighlighted, c.bDisabled), c.expected)
        << c.bHighlighted << c.bDisabled;

  ButtonStandIn button;
  EXPECT_EQ(p->GetHighlightedMenuItemTextColor(&button), d.colorHighlightText);
  // The overload-free variant takes no disabled flag and reads the state from the button's style
  // instead.
  button.nStyle = KIT_TBBS_DISABLED;
  EXPECT_EQ(p->GetHighlightedMenuItemTextColor(&button), d.colorGrayText);
}

TEST_F(VisualManagerTest, ToolbarButtonTextColours) {
  CKitVisualManager* p = CKitVisualManager::GetInstance();
  CKitGlobalData& d = g_KitGlobalData;
  ButtonStandIn b;
  EXPECT_EQ(p->GetToolbarButtonTextColor(&b, 0), d.colorBarText);
  EXPECT_EQ(p->GetToolbarButtonTextColor(&b, 2), b.clrHot);
  b.nStyle = KIT_TBBS_DISABLED;
  // Disabled wins over the hot state: state 2 gave clrHot just above and now gives grey.
  EXPECT_EQ(p->GetToolbarButtonTextColor(&b, 2), d.colorGrayText);
  // During customization a button that cannot be edited counts as disabled.
  b.nStyle = 0;
  b.bEditable = FALSE;
  // Outside customization bEditable has no effect, so the answer is the same as for a normal
  // button.
  EXPECT_EQ(p->GetToolbarButtonTextColor(&b, 0), d.colorBarText);
  g_bKitToolbarCustomizeMode = TRUE;
  EXPECT_EQ(p->GetToolbarButtonTextColor(&b, 0), d.colorGrayText);
  g_bKitToolbarCustomizeMode = FALSE;
  // Outlook bar buttons.
  b.bEditable = TRUE;
  b.bOutlook = TRUE;
  // State 2 gives an Outlook bar button the bar window colour, not its own clrHot of RGB(1, 2, 3).
  EXPECT_EQ(p->GetToolbarButtonTextColor(&b, 2), d.colorBarWindow);
  b.nStyle = KIT_TBBS_DISABLED;
  EXPECT_EQ(p->GetToolbarButtonTextColor(&b, 0), d.colorBtnFace);
}

TEST_F(VisualManagerTest, StatusPaneAndCaptionBarTextColours) {
  CKitVisualManager* p = CKitVisualManager::GetInstance();
  CKitGlobalData& d = g_KitGlobalData;
  CKitLookStatusPane pane;
  EXPECT_EQ(p->GetStatusBarPaneTextColor(nullptr, &pane), d.colorBtnText);
  // A fresh pane falls back to the button text colour; a colour set on the pane replaces that.
  pane.clrText = RGB(10, 20, 30);
  EXPECT_EQ(p->GetStatusBarPaneTextColor(nullptr, &pane), RGB(10, 20, 30));
  // clrText is still RGB(10, 20, 30) here, so the grey answer shows that disabled outranks the
  // pane's own colour.
  pane.nStyle = KIT_SBPS_DISABLED;
  EXPECT_EQ(p->GetStatusBarPaneTextColor(nullptr, &pane), d.colorGrayText);

  struct CaptionBar : CKitLookCaptionBar {
    BOOL bMessage = FALSE;
    BOOL IsMessageBarMode() override { return bMessage; }
  } bar;
  EXPECT_EQ(p->GetCaptionBarTextColor(&bar), d.colorBarWindow);
  bar.bMessage = TRUE;
  // Message bar mode is compared with the live system colour rather than with a field of the
  // global data.
  EXPECT_EQ(p->GetCaptionBarTextColor(&bar), ::GetSysColor(COLOR_INFOTEXT));
}

TEST_F(VisualManagerTest, TabFrameColoursFollowTheWindowKind) {
  CKitVisualManager* p = CKitVisualManager::GetInstance();
  CKitGlobalData& d = g_KitGlobalData;
  struct Tabs : CKitLookTabWnd {
    BOOL bDialog = FALSE, bOneNote = FALSE, bShared = FALSE;
    // Here (COLORREF)-1 stands for a tab without a colour of its own, which leaves the face colour
    // to the look.
    COLORREF clrActive = (COLORREF)-1;
    BOOL IsDialogControl() override { return bDialog; }
    BOOL IsOneNoteStyle() override { return bOneNote; }
    BOOL IsOneNoteSharedScroll() override { return bShared; }
    int GetActiveTab() override { return 0; }
    COLORREF GetTabBkColor(int) override { return clrActive; }
  } tabs;
  COLORREF dark, black, hi, face, dkShadow, light;
  CBrush *pbrFace = nullptr, *pbrBlack = nullptr;
  // All results come back through the reference parameters. The brush pointers point at members of
  // the global data, so the caller must not delete them.
  p->GetTabFrameColors(&tabs, dark, black, hi, face, dkShadow, light, pbrFace, pbrBlack);
  EXPECT_EQ(dark, d.colorBarShadow);
  EXPECT_EQ(black, d.colorBarText);
  EXPECT_EQ(hi, d.colorBarHighlight);
  EXPECT_EQ(face, d.colorBarFace);
  EXPECT_EQ(pbrFace, &d.brushBarFace);
  EXPECT_EQ(pbrBlack, &d.brushBtnDkShadow);

  // A dialog control moves the answers from the bar colours to the button colours; the OneNote
  // style then lets the active tab supply the face.
  tabs.bDialog = TRUE;
  tabs.bOneNote = TRUE;
  tabs.clrActive = RGB(200, 100, 50);
  p->GetTabFrameColors(&tabs, dark, black, hi, face, dkShadow, light, pbrFace, pbrBlack);
  EXPECT_EQ(face, RGB(200, 100, 50));  // the active OneNote tab's own colour
  EXPECT_EQ(dark, d.colorBtnShadow);
  EXPECT_EQ(hi, d.colorBtnHighlight);
  // The brush does not follow the tab's colour: face is RGB(200, 100, 50) while pbrFace remains
  // the button face brush.
  EXPECT_EQ(pbrFace, &d.brushBtnFace);

  tabs.bShared = TRUE;  // shared-scroll kind: no own face colour, highlight is the shadow
  p->GetTabFrameColors(&tabs, dark, black, hi, face, dkShadow, light, pbrFace, pbrBlack);
  // clrActive is still set, so the plain button face shows that shared scrolling overrides it.
  EXPECT_EQ(face, d.colorBtnFace);
  EXPECT_EQ(hi, d.colorBtnShadow);
}

TEST_F(VisualManagerTest, NeutralAnswersAndFixedValues) {
  CKitVisualManager* p = CKitVisualManager::GetInstance();
  EXPECT_FALSE(p->IsWindowsThemingActive());
  EXPECT_FALSE(p->IsHighlightWholeMenuItem());
  EXPECT_FALSE(p->IsOwnerDrawMenuCheck());
  EXPECT_EQ(p->GetToolbarDisabledImageTone(), (COLORREF)-1);
  EXPECT_EQ(p->GetToolbarDisabledImageColor(), g_KitGlobalData.colorBarFace);
  EXPECT_EQ(p->GetTabTextColor(nullptr, 0, TRUE), (COLORREF)-1);
  EXPECT_EQ(p->GetMDITabsBordersSize(), -1);
  EXPECT_TRUE(p->IsDockingTabHasBorder());
  EXPECT_EQ(p->GetButtonExtraBorder(), CSize(0, 0));
  EXPECT_EQ(p->GetMenuImageMargin(), 2);
  EXPECT_EQ(p->GetSubMenuOffset(), 1);
  EXPECT_TRUE(p->IsLook2000Allowed());
  EXPECT_EQ(p->GetCustomizeButtonMargin(), 2);
  EXPECT_FALSE(p->IsMenuShadowEnabled());
  // Not the m_nMenuShadowDepth field, which the constructor sets to 6.
  EXPECT_EQ(p->GetMenuShadowDepth(), 2);
  // The fields are written straight into the current manager and not restored, because SetUp
  // destroys that manager before the next test.
  p->m_bConnectedPopup = TRUE;
  p->m_nMenuRowMargin = 3;
  EXPECT_TRUE(p->IsMenuShadowEnabled());
  EXPECT_EQ(p->GetMenuShadowDepth(), 3);
  EXPECT_EQ(p->GetRibbonMenuShadowDepth(), 3);
  EXPECT_EQ(p->GetShowAllMenuItemsHeight(nullptr, CSize(0, 0)), 15);
  const CObList noButtons;
  EXPECT_FALSE(p->OnNcPaint(nullptr, noButtons, CRect()));
  EXPECT_EQ(p->GetNcBtnSize(FALSE), CSize(0, 0));
  EXPECT_FALSE(p->OnEraseMDIClientArea(nullptr, CRect()));
  EXPECT_EQ(p->GetPlannerViewBackgroundColor(nullptr), 0xFF000000u);

  COLORREF back, border;
  p->GetSmartDockingBaseMarkerColors(back, border);
  EXPECT_EQ(back, g_KitGlobalData.colorBarFace);
  EXPECT_EQ(border, g_KitGlobalData.colorBarShadow);

  // Filled with 7 so that the zeros expected below can come only from OnPlannerPrepare. The print
  // mode 4 in slot 2 has to survive that call.
  p->m_nPlannerState[0] = p->m_nPlannerState[1] = 7;
  p->SetPlannerPrintMode(4);
  EXPECT_EQ(p->OnPlannerPrepare(nullptr), 0);
  EXPECT_EQ(p->m_nPlannerState[0], 0);
  EXPECT_EQ(p->m_nPlannerState[1], 0);
  EXPECT_EQ(p->m_nPlannerState[2], 4);
}

TEST_F(VisualManagerTest, ToolTipParamsAndRibbonPalette) {
  CKitVisualManager* p = CKitVisualManager::GetInstance();
  CKitToolTipParams params;
  ASSERT_TRUE(p->GetToolTipParams(params));
  // Flattened to int so that one loop can compare flags, sizes and colours; an unset colour,
  // (COLORREF)-1, becomes -1 in the cast.
  const int words[13] = {params.bBoldLabel,     params.bDrawDescription, params.bDrawIcon,
                         params.nMaxDescrWidth, params.bRoundedCorners,  params.bDrawSeparator,
                         params.nGradientAngle, (int)params.clrFill,     (int)params.clrFillGradient,
                         (int)params.clrText,   (int)params.clrBorder,   params.bVisualManagerTheme,
                         params.bBalloonTooltip};
  // Matched by position: index 3, the 200, is nMaxDescrWidth.
  const int expected[13] = {0, 1, 1, 200, 0, 1, -1, -1, -1, -1, -1, 1, 0};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(words[i], expected[i]) << i;

  // Indices 0 and 8 lie just outside the palette of 1 to 7 and give -1 instead of a colour.
  EXPECT_EQ(p->GetRibbonPaletteColor(0), (COLORREF)-1);
  EXPECT_EQ(p->GetRibbonPaletteColor(8), (COLORREF)-1);
  // The palette has a plain set for low colour depth or high contrast and a softer one otherwise,
  // so the expected value depends on the display. Index 1 is pure red, RGB(255, 0, 0), in the
  // first and RGB(255, 160, 160) in the second.
  const BOOL bLow = g_KitGlobalData.bitsPerPixel <= 8 || g_KitGlobalData.IsHighContrastMode();
  EXPECT_EQ(p->GetRibbonPaletteColor(1), bLow ? 0x0000FFu : 0xA0A0FFu);
  EXPECT_EQ(p->GetRibbonPaletteColor(7), bLow ? 0xFF00FFu : 0xD1B2D6u);
}

TEST_F(VisualManagerTest, WindowRegionOnlyForAFrameWhoseRibbonReplacesTheCaption) {
  CKitVisualManager* p = CKitVisualManager::GetInstance();
  CRecordingWnd wnd;
  ASSERT_TRUE(wnd.Make());
  struct Frame : CKitLookFrame {
    CWnd* pWnd = nullptr;
    BOOL bRibbon = FALSE;
    CWnd* GetLookWnd() override { return pWnd; }
    BOOL HasRibbonCaption() override { return bRibbon; }
  } frame;
  frame.pWnd = &wnd;
  EXPECT_FALSE(p->OnSetWindowRegion(nullptr, CSize(100, 80)));
  // The frame has a real window here, so the refusal comes from the missing ribbon caption.
  EXPECT_FALSE(p->OnSetWindowRegion(&frame, CSize(100, 80)));
  frame.bRibbon = TRUE;
  const BOOL bComposition = g_KitGlobalData.IsDwmCompositionEnabled();
  // With desktop composition on, no region is set and the answer is FALSE even for a ribbon frame.
  EXPECT_EQ(p->OnSetWindowRegion(&frame, CSize(100, 80)), !bComposition);
  if (!bComposition) {
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first;
    // the test owns it and deletes it.
    HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(wnd.GetSafeHwnd(), hrgn), ERROR);
    // The size passed was 100 by 80, so columns run from 0 to 99 and rows from 0 to 79, whatever
    // the window's own 30 by 20. The middle of the top edge belongs to the region.
    EXPECT_TRUE(::PtInRegion(hrgn, 50, 0));
    EXPECT_FALSE(::PtInRegion(hrgn, 0, 0));  // rounded corner cut away
    EXPECT_FALSE(::PtInRegion(hrgn, 99, 0));
    // The bottom left corner pixel stays inside, so the rounding does not apply to it as it does
    // to the two top corners.
    EXPECT_TRUE(::PtInRegion(hrgn, 0, 79));
    ::DeleteObject(hrgn);
  }
}

}  // namespace

}  // namespace kitvisualmanager_test
