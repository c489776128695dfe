/*
 * Runs a pane of pages, each holding groups of tasks, labels and embedded windows, with a
 * browser-like history that decides which page is shown. Public calls and window messages change
 * the pages, groups or scroll state; AdjustTasksLayout then divides the client area and works out
 * the scroll range, and ReposTasks has CKitTasksLayout place the groups and moves the embedded
 * windows. Those two run in that order, because the second reads the task area and scroll state
 * the first leaves behind. Painting and hit tests use the rectangles stored by the last layout.
 * The hot, clicked and animated members are plain pointers into m_Groups, so code that removes a
 * task or group clears them first. Own settings travel through Serialize, which SaveState and
 * LoadState wrap in a registry value.
 */
#include "uilib/outlook/kittaskspane.h"

#include <algorithm>
#include <cstdlib>

#include "platform/app/afxids.h"
#include "platform/app/doctempl.h"
#include "platform/app/frame.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/winfile.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/docking/kitcaptionbutton.h"
#include "uilib/outlook/ctaskspanehistorybutton.h"
#include "uilib/outlook/ctaskspanemenubutton.h"
#include "uilib/outlook/ctaskspanenavigatebutton.h"
#include "uilib/docking/kitmultiminiframewnd.h"
#include "uilib/outlook/kittaskcmdui.h"
#include "uilib/outlook/kittaskpaneminiframewnd.h"
#include "uilib/outlook/kittaskspanerecord.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

IMPLEMENT_DYNCREATE(CKitTasksPane, CKitDockingControlBar)

namespace {

constexpr UINT kScrollBarID = 1;
constexpr int kWheelDelta = 120;
// The accessibility event of a focus change, for the pane's client object.
constexpr DWORD kEventObjectFocus = 0x8005;
constexpr LONG kObjectClient = -4;

// Puts the old font back before returning, since a font must not be deleted while it is still
// selected into a device context. The result is the full cell height, tmHeight, not the point
// size.
int FontHeight(CDC& dc, CFont* pFont) {
  CFont* pOld = dc.SelectObject(pFont);
  TEXTMETRICA tm{};
  dc.GetTextMetrics(&tm);
  dc.SelectObject(pOld);
  return tm.tmHeight;
}

}  // namespace

// Animation starts switched off in a remote session. AdjustTasksLayout and OnLButtonUpPane test
// the session again, so one that becomes remote later also loses it; nothing there turns it back
// on.
CKitTasksPane::CKitTasksPane() : m_bAnimationEnabled(!g_KitGlobalData.isRemoteSession) {
  m_strCaption.LoadString(ID_KIT_TASKS_PANE_CAPTION);
}

CKitTasksPane::~CKitTasksPane() = default;

BOOL CKitTasksPane::CreateEx(DWORD dwStyleEx, LPCSTR lpszCaption, CWnd* pParentWnd, const RECT& rect,
                             BOOL bHasGripper, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwLibraryStyle,
                             CCreateContext* pContext) {
  // The window gets its text only after it was made: the caption is kept for the first page.
  if (lpszCaption != nullptr && *lpszCaption != '\0') m_strCaption = lpszCaption;
  return CKitDockingControlBar::CreateEx(dwStyleEx, lpszCaption, pParentWnd, rect, bHasGripper, nID, dwStyle,
                                         dwTabbedStyle, dwLibraryStyle, pContext);
}

// ---- Pages and history ----

int CKitTasksPane::AddPage(LPCSTR lpszName) {
  m_Pages.push_back(std::make_unique<CKitTasksPanePage>(lpszName, this));
  // The pages menu and the caption both depend on the number of pages, so both are rebuilt for
  // each added page. The index returned is the one SetActivePage and AddGroup take; the new page
  // is not activated here.
  RefreshNavigation();
  RefreshCaption();
  return (int)m_Pages.size() - 1;
}

// Returns the position in the history, not the page index, also when nPage is out of range and
// nothing changes. The old page is read before Add, because afterwards GetCurrentPage already
// gives the new one and ChangeActivePage could not tell whose windows to hide.
int CKitTasksPane::SetActivePage(int nPage) {
  if (nPage < 0 || nPage >= (int)m_Pages.size()) return m_History.GetPosition();
  const int nOld = m_History.GetCurrentPage();
  if (m_History.Add(nPage)) ChangeActivePage(nPage, nOld);
  return m_History.GetPosition();
}

// A move that the history refuses leaves the page as it is and gives FALSE. Unlike SetActivePage
// this adds no entry: it only walks along the pages already visited.
BOOL CKitTasksPane::MoveInHistory(int nSteps) {
  const int nOld = m_History.GetCurrentPage();
  if (!m_History.Move(nSteps)) return FALSE;
  ChangeActivePage(m_History.GetCurrentPage(), nOld);
  return TRUE;
}

int CKitTasksPane::OnPressBackButton() {
  MoveInHistory(-1);
  return m_History.GetPosition();
}

int CKitTasksPane::OnPressForwardButton() {
  MoveInHistory(1);
  return m_History.GetPosition();
}

// Goes home by way of SetActivePage, so the visit to page 0 is a new history entry and not a walk
// back to the start.
int CKitTasksPane::OnPressHomeButton() {
  if (m_History.GetCurrentPage() != 0) SetActivePage(0);
  return m_History.GetPosition();
}

void CKitTasksPane::GetBackHistory(std::vector<CString>& names) const {
  names.clear();
  for (int nPage : m_History.GetBack())
    if (const CKitTasksPanePage* pPage = GetPage(nPage)) names.push_back(pPage->m_strName);
}

void CKitTasksPane::GetForwardHistory(std::vector<CString>& names) const {
  names.clear();
  for (int nPage : m_History.GetForward())
    if (const CKitTasksPanePage* pPage = GetPage(nPage)) names.push_back(pPage->m_strName);
}

// Expects the history to have moved already, since the active page is taken from there. Without a
// window only the notification and the navigation state are brought up to date; there is nothing
// to hide, lay out or paint.
void CKitTasksPane::ChangeActivePage(int nNewPage, int nOldPage) {
  if (nNewPage == nOldPage) return;
  if (GetSafeHwnd() == nullptr) {
    OnActivateTasksPanePage();
    RefreshNavigation();
    return;
  }
  // The old page's windows go out of sight.
  for (auto& pGroup : m_Groups) {
    if (pGroup->m_pPage != GetPage(nOldPage)) continue;
    for (auto& pTask : pGroup->m_Tasks)
      if (pTask->m_hwndTask != nullptr) ::ShowWindow(pTask->m_hwndTask, SW_HIDE);
  }
  // These pointers refer to groups and tasks of the page being left. A running animation needs no
  // KillTimer here: its next tick finds no animated group and stops the timer.
  m_pHotTask = m_pClickedTask = nullptr;
  m_pHotGroup = m_pClickedGroup = nullptr;
  m_pAnimatedGroup = nullptr;
  RefreshCaption();
  OnActivateTasksPanePage();
  RefreshNavigation();
  // The new page starts at its top. This has to come before AdjustTasksLayout, which carries the
  // old position over into the new scroll range.
  m_scroll.nPos = 0;
  AdjustTasksLayout();
  ReposTasks();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CKitTasksPane::SetCaption(LPCSTR lpszCaption) {
  m_strCaption = lpszCaption != nullptr ? lpszCaption : "";
  RefreshCaption();
}

void CKitTasksPane::RefreshCaption() {
  if (GetSafeHwnd() == nullptr) return;
  // With one page the pane is named after it; several pages show the pane's own caption.
  CString strText = m_strCaption;
  // The page's name is used only with a single page, no navigation toolbar, and a pane that is
  // neither tabbed nor floating in a foreign mini frame; otherwise the pane's own caption stands.
  if (!ShowsPaneCaption() && m_Pages.size() <= 1 && !m_Pages.empty())
    strText = m_Pages[(size_t)GetActivePage()]->m_strName;
  if (m_wndToolBar.GetSafeHwnd() != nullptr && !m_Pages.empty())
    if (CTasksPaneMenuButton* pMenuButton = m_wndToolBar.GetMenuButton()) {
      pMenuButton->m_strText = m_Pages[(size_t)GetActivePage()]->m_strName;
      m_wndToolBar.AdjustLocations();
      m_wndToolBar.Invalidate();
    }
  CString strOld;
  GetWindowText(strOld);
  // Goes straight to the default window procedure. A normal SetWindowText would come back through
  // the WM_SETTEXT case of WindowProc, which would store a page name as the pane's own caption and
  // call this method again.
  if (strOld != strText) CWnd::DefWindowProc(WM_SETTEXT, 0, (LPARAM)(LPCSTR)strText);
  // The caption is drawn outside the client area, so invalidating the client would not show the
  // new text. A floating pane has its frame repainted; a docked one gets SWP_FRAMECHANGED, which
  // makes Windows recalculate and redraw the non-client part without moving it.
  if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE))
    pMiniFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  else
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// True while the pane sits in a tabbed bar or floats in a mini frame other than
// CKitTaskPaneMiniFrameWnd. The const_cast is there only to call the parent lookups from a const
// method.
BOOL CKitTasksPane::ShowsPaneCaptionOnly() const {
  auto* pThis = const_cast<CKitTasksPane*>(this);
  CKitMiniFrameWnd* pMiniFrame = pThis->GetParentMiniFrame(TRUE);
  return pThis->GetParentTabbedBar() != nullptr ||
         (pMiniFrame != nullptr && !pMiniFrame->IsKindOf(RUNTIME_CLASS(CKitTaskPaneMiniFrameWnd)));
}

// The frame class is exchanged just for the base call and put back afterwards, so the stored
// choice survives. The CBRS_FLOAT_MULTI style selects the frame that can hold several bars,
// otherwise the pane gets its own kind.
CKitMiniFrameWnd* CKitTasksPane::CreateMiniFrame(CRect rectScreen) {
  CRuntimeClass* pSaved = m_pMiniFrameRTC;
  m_pMiniFrameRTC = (GetBarStyle() & CBRS_FLOAT_MULTI) ? RUNTIME_CLASS(CKitMultiMiniFrameWnd)
                                                        : RUNTIME_CLASS(CKitTaskPaneMiniFrameWnd);
  CKitMiniFrameWnd* pFrame = CKitControlBar::CreateMiniFrame(rectScreen);
  m_pMiniFrameRTC = pSaved;
  return pFrame;
}

BOOL CKitTasksPane::ShowsPaneCaption() const { return m_bUseNavigationToolbar || ShowsPaneCaptionOnly(); }

void CKitTasksPane::RefreshNavigation() {
  // The pages menu, the shown page checked.
  if (m_menuOther.GetSafeHmenu() != nullptr) m_menuOther.DestroyMenu();
  m_menuOther.CreatePopupMenu();
  // Every item carries the same command, ID_KIT_TASKS_PANE_OTHER. A pick is told apart by its
  // position alone, which equals the page index; that is why the check mark is set by position and
  // the handlers ask for the last command index.
  for (const auto& pPage : m_Pages) m_menuOther.AppendMenu(MF_STRING, ID_KIT_TASKS_PANE_OTHER, pPage->m_strName);
  m_menuOther.CheckMenuItem((UINT)GetActivePage(), MF_BYPOSITION | MF_CHECKED);
  if (m_wndToolBar.GetSafeHwnd() != nullptr) {
    std::vector<CString> names;
    if (CTasksPaneHistoryButton* pBack = m_wndToolBar.GetHistoryButton(ID_KIT_TASKS_PANE_BACK)) {
      GetBackHistory(names);
      pBack->SetPages(names);
    }
    if (CTasksPaneHistoryButton* pForward = m_wndToolBar.GetHistoryButton(ID_KIT_TASKS_PANE_FORWARD)) {
      GetForwardHistory(names);
      pForward->SetPages(names);
    }
    if (CTasksPaneMenuButton* pMenuButton = m_wndToolBar.GetMenuButton())
      pMenuButton->CreateFromMenu(m_menuOther.GetSafeHmenu());
  }
  if (CKitCaptionButton* pBack = FindButtonByHit(KIT_HT_SCROLL_LEFT)) pBack->m_bEnabled = m_History.CanGoBack();
  if (CKitCaptionButton* pForward = FindButtonByHit(KIT_HT_SCROLL_RIGHT))
    pForward->m_bEnabled = m_History.CanGoForward();
}

// The menu is refreshed before it is shown, so that names, order and check mark match m_Pages and
// the picked position can be used directly as a page index. A result of 0 or a negative index
// means nothing was picked, and the page stays.
void CKitTasksPane::OnPressOtherButton(CKitCaptionMenuButton* pButton, CWnd* pWndOwner) {
  if (pButton == nullptr || pWndOwner == nullptr) return;
  RefreshNavigation();
  // While the flag is set TrackCaptionButtons and StopCaptionButtonsTracking do nothing, so
  // pointer movement over the open menu does not disturb the state of the button it belongs to.
  m_bMenuBusy = TRUE;
  pButton->ShowMenu(m_menuOther.GetSafeHmenu(), pWndOwner);
  m_bMenuBusy = FALSE;
  const int nIndex = CKitPopupMenuBar::GetLastCommandIndex();
  if (pButton->m_nMenuResult != 0 && nIndex >= 0) SetActivePage(nIndex);
}

// ---- Caption buttons ----

void CKitTasksPane::SetCaptionButtons() {
  CKitDockingControlBar::SetCaptionButtons();
  m_arrButtons.Add(new CKitCaptionButton(KIT_HT_SCROLL_LEFT, TRUE));
  m_arrButtons.Add(new CKitCaptionButton(KIT_HT_SCROLL_RIGHT, TRUE));
  auto* pMenuButton = new CKitCaptionMenuButton(KIT_HT_MENU);
  pMenuButton->m_bOSMenu = FALSE;
  m_arrButtons.Add(pMenuButton);
  // The new buttons start visible; the next DrawCaption decides again whether they are to be
  // hidden. RefreshNavigation follows because new buttons do not yet know whether the history can
  // go back or forward.
  m_bNavButtonsHidden = FALSE;
  RefreshNavigation();
}

void CKitTasksPane::DrawCaption(CDC* pDC, CRect rectCaption) {
  // With fewer than two pages there is nowhere to navigate, and with the navigation toolbar the
  // caption buttons would double it. The decision is made at drawing time, before the base class
  // draws the caption with its buttons.
  if (m_Pages.size() < 2 || m_bUseNavigationToolbar) m_bNavButtonsHidden = TRUE;
  for (UINT nHit : {KIT_HT_SCROLL_LEFT, KIT_HT_SCROLL_RIGHT, KIT_HT_MENU})
    if (CKitCaptionButton* pButton = FindButtonByHit(nHit); pButton != nullptr && m_bNavButtonsHidden)
      pButton->m_bHidden = TRUE;
  RefreshNavigation();
  CKitDockingControlBar::DrawCaption(pDC, rectCaption);
}

void CKitTasksPane::TrackCaptionButtons(CPoint ptScreen) {
  if (!m_bMenuBusy) CKitDockingControlBar::TrackCaptionButtons(ptScreen);
}

void CKitTasksPane::StopCaptionButtonsTracking() {
  if (!m_bMenuBusy) CKitDockingControlBar::StopCaptionButtonsTracking();
}

void CKitTasksPane::OnPressButtons(UINT nHit) {
  switch (nHit) {
    case KIT_HT_SCROLL_LEFT: OnPressBackButton(); break;
    case KIT_HT_SCROLL_RIGHT: OnPressForwardButton(); break;
    case KIT_HT_MENU:
      OnPressOtherButton(dynamic_cast<CKitCaptionMenuButton*>(FindButtonByHit(KIT_HT_MENU)), this);
      break;
    default: break;
  }
}

CString CKitTasksPane::GetNavigationTipText(UINT nTool) {
  UINT nID = 0;
  // The numbers 4 to 6 are the tooltip tool ids registered in WM_CREATE and checked again in
  // WM_NOTIFY. All three places have to change together. An unknown id gives an empty string.
  switch (nTool) {
    case 4: nID = ID_KIT_TASKS_PANE_BACK; break;
    case 5: nID = ID_KIT_TASKS_PANE_FORWARD; break;
    case 6: nID = ID_KIT_TASKS_PANE_OTHER; break;
    default: return CString();
  }
  CString str;
  str.LoadString(nID);
  return str;
}

// ---- Command updates ----

void CKitTasksPane::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  const UINT uiToolFirst = g_pUserToolsManager != nullptr ? g_pUserToolsManager->GetFirstToolCommand() : 0;
  // The last tool command is included in the range: a first command of 500 with 10 tools gives 500
  // to 509. Without a tools manager both ends are 0, and the null test in the loop keeps that
  // range from being used.
  const UINT uiToolLast =
      g_pUserToolsManager != nullptr ? uiToolFirst + (UINT)g_pUserToolsManager->GetMaxTools() - 1 : 0;
  for (size_t g = 0; g < m_Groups.size(); ++g) {
    // One state object serves all tasks of a group. Before each DoUpdate it gets the command and
    // the task's index, so that it knows which task the answer of the handler is for.
    CTaskCmdUI state(this, (int)g);
    state.m_pOther = this;
    CKitTaskGroup* pGroup = m_Groups[g].get();
    for (int i = 0; i < pGroup->GetTaskCount(); ++i) {
      const UINT uiCmd = pGroup->GetTask(i)->m_uiCommandID;
      if (!CTaskCmdUI::IsUpdatable(uiCmd)) continue;
      // User tools have no handler of their own: they are not disabled for want of one.
      if (g_pUserToolsManager != nullptr && uiCmd >= uiToolFirst && uiCmd <= uiToolLast) bDisableIfNoHndler = FALSE;
      state.m_nID = uiCmd;
      state.m_nIndex = (UINT)i;
      state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
  }
  CKitDockingControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

BOOL CKitTasksPane::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // Relies on the navigation commands having consecutive ids, from ID_KIT_TASKS_PANE_BACK to
  // ID_KIT_TASKS_PANE_OTHER. An id outside that range belongs to the base class.
  if (nID < ID_KIT_TASKS_PANE_BACK || nID > ID_KIT_TASKS_PANE_OTHER)
    return CKitDockingControlBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  if (nCode == (int)CN_UPDATE_COMMAND_UI) {
    auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
    if (pCmdUI == nullptr) return FALSE;
    switch (nID) {
      case ID_KIT_TASKS_PANE_BACK: pCmdUI->Enable(m_History.CanGoBack()); return TRUE;
      case ID_KIT_TASKS_PANE_FORWARD: pCmdUI->Enable(m_History.CanGoForward()); return TRUE;
      case ID_KIT_TASKS_PANE_CLOSE:
        if (auto* pOwner = dynamic_cast<CKitTasksPane*>(GetOwner())) pCmdUI->Enable(pOwner->CanBeClosed());
        return TRUE;
      default: return FALSE;
    }
  }
  if (nCode != (int)CN_COMMAND) return FALSE;
  // A caller that passes pHandlerInfo only wants to know who would handle the command. It is given
  // the pane as the target, and the command must not run.
  if (pHandlerInfo != nullptr) {
    pHandlerInfo->pTarget = this;
    return TRUE;
  }
  switch (nID) {
    case ID_KIT_TASKS_PANE_BACK:
    case ID_KIT_TASKS_PANE_FORWARD: OnHistoryCommand(nID); break;
    case ID_KIT_TASKS_PANE_HOME: OnPressHomeButton(); break;
    case ID_KIT_TASKS_PANE_CLOSE: ExecuteCloseCommand(); break;
    case ID_KIT_TASKS_PANE_OTHER: SetActivePage(CKitPopupMenuBar::GetLastCommandIndex()); break;
    default: break;
  }
  return TRUE;
}

void CKitTasksPane::OnHistoryCommand(UINT nID) {
  const BOOL bBack = nID == ID_KIT_TASKS_PANE_BACK;
  // A pick from a history button's drop-down moves by the place of the page picked.
  const int nIndex = CKitPopupMenuBar::GetLastCommandIndex();
  // Positions in the drop-down count away from the current page, so index 0 is one step. At
  // position 3 of 5 entries, 3 pages lie behind and 5 - 1 - 3 = 1 ahead; picking index 2 in the
  // back list moves by -3, to position 0. An index beyond the available pages falls through to a
  // plain single step.
  if (m_bHistoryMenuButtons && IsHistoryDropDownPick(nID) && nIndex >= 0) {
    const int nAvailable = bBack ? m_History.GetPosition() : m_History.GetCount() - 1 - m_History.GetPosition();
    if (nIndex < nAvailable) {
      MoveInHistory(bBack ? -(nIndex + 1) : nIndex + 1);
      return;
    }
  }
  if (bBack)
    OnPressBackButton();
  else
    OnPressForwardButton();
}

BOOL CKitTasksPane::IsHistoryDropDownPick(UINT nID) {
  CTasksPaneHistoryButton* pButton =
      m_wndToolBar.GetSafeHwnd() != nullptr ? m_wndToolBar.GetHistoryButton(nID) : nullptr;
  return pButton != nullptr && pButton->TakeListChoice();
}

// A single page never shows the toolbar, even when it is switched on. Being tabbed or floating in
// a foreign frame counts as a reason to show it, because the pane's own caption buttons are not at
// hand there.
BOOL CKitTasksPane::IsNavigationToolbarShown() const {
  return (ShowsPaneCaptionOnly() || m_bUseNavigationToolbar) && m_Pages.size() > 1;
}

BOOL CKitTasksPane::CreateNavigationToolbar() {
  if (!m_wndToolBar.CreateEx(this, 0x800, 0x50402838, CRect(0, 0, 0, 0), 1)) return FALSE;
  m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~0x400000u);
  m_wndToolBar.SetOwner(this);
  // The library's arrows, in colour where the screen has it; or the application's bitmap.
  const BOOL bHighColor = g_KitGlobalData.CanUseHighColorImages();
  CSize sizeImage = bHighColor ? CSize(16, 16) : CSize(12, 12);
  UINT uiBitmap = bHighColor ? 17052 : 17019;
  CSize sizeButton(0, 0);
  // An application bitmap replaces the library's. Where no image size was set for it, the size
  // chosen above for the library's images stays in force.
  if (m_uiToolbarBitmapID != 0) {
    uiBitmap = m_uiToolbarBitmapID;
    if (m_sizeToolbarImage != CSize(0, 0)) sizeImage = m_sizeToolbarImage;
    sizeButton = m_sizeToolbarButton;
  }
  // Without a given button size, 4 pixels are added to each side length of the image: 16 by 16
  // images get buttons of 20 by 20. The sizes are locked before the bitmap is loaded.
  if (sizeButton == CSize(0, 0)) sizeButton = sizeImage + CSize(4, 4);
  m_wndToolBar.SetLockedSizes(sizeButton, sizeImage);
  m_wndToolBar.LoadBitmap(uiBitmap, 0, 0, TRUE);
  auto label = [](UINT nID) {
    CString str;
    str.LoadString(nID);
    return str;
  };
  for (UINT nID : {ID_KIT_TASKS_PANE_BACK, ID_KIT_TASKS_PANE_FORWARD}) {
    // The image indexes are places in the toolbar bitmap: 0 back, 1 forward, 2 home, 3 close. An
    // application's own bitmap has to keep this order.
    const int nImageIndex = nID == ID_KIT_TASKS_PANE_BACK ? 0 : 1;
    if (m_bHistoryMenuButtons)
      m_wndToolBar.InsertButtonObject(new CTasksPaneHistoryButton(nID, nImageIndex, label(nID), this));
    else
      m_wndToolBar.InsertButtonObject(new CTasksPaneNavigateButton(nID, nImageIndex, label(nID)));
  }
  m_wndToolBar.InsertButtonObject(new CTasksPaneNavigateButton(ID_KIT_TASKS_PANE_HOME, 2, label(ID_KIT_TASKS_PANE_HOME)));
  m_wndToolBar.InsertSeparator();
  auto* pMenuButton =
      new CTasksPaneMenuButton(ID_KIT_TASKS_PANE_OTHER, m_menuOther.GetSafeHmenu(), label(ID_KIT_TASKS_PANE_CAPTION), this);
  m_wndToolBar.InsertButtonObject(pMenuButton);
  pMenuButton->OnChangeParentWnd(this);
  m_wndToolBar.InsertButtonObject(
      new CTasksPaneNavigateButton(ID_KIT_TASKS_PANE_CLOSE, 3, label(ID_KIT_TASKS_PANE_CLOSE)));
  return TRUE;
}

// ---- Groups and tasks ----

int CKitTasksPane::AddGroup(int nPage, LPCSTR lpszName, BOOL bBottomLocation, BOOL bSpecial, HICON hIcon,
                            CSize sizeIcon) {
  // The index returned counts the groups of all pages together, in m_Groups, and not those of one
  // page. It shifts down when an earlier group is removed. No layout is run here, so the caller
  // has to call Update or RecalcLayout once the groups are filled.
  if (nPage == -1) nPage = GetActivePage();
  CKitTasksPanePage* pPage = GetPage(nPage);
  if (pPage == nullptr) return -1;
  m_Groups.push_back(
      std::make_unique<CKitTaskGroup>(this, pPage, lpszName, bBottomLocation, bSpecial, FALSE, hIcon, sizeIcon));
  return (int)m_Groups.size() - 1;
}

int CKitTasksPane::AddTask(int nGroup, LPCSTR lpszName, int nIcon, UINT uiCommandID, DWORD_PTR dwUserData) {
  CKitTaskGroup* pGroup = GetGroup(nGroup);
  if (pGroup == nullptr) return -1;
  // The task belongs to the group from here on. As with AddGroup the caller lays the pane out
  // afterwards, which lets many tasks be added at the cost of a single layout.
  pGroup->AddTask(std::make_unique<CKitTaskItem>(pGroup, lpszName, nIcon, uiCommandID, dwUserData));
  return pGroup->GetTaskCount() - 1;
}

int CKitTasksPane::AddLabel(int nGroup, LPCSTR lpszName, int nIcon, BOOL bIsBold) {
  // The command id 0 is what makes this a label: TaskHitTest passes over tasks without a command,
  // so a label never becomes hot and cannot be clicked. AddSeparator relies on the same rule.
  const int nTask = AddTask(nGroup, lpszName, nIcon, 0);
  if (nTask >= 0) GetTask(nGroup, nTask)->m_bIsBold = bIsBold;
  return nTask;
}

int CKitTasksPane::AddSeparator(int nGroup) {
  const int nTask = AddTask(nGroup, "", -1, 0);
  if (nTask >= 0) GetTask(nGroup, nTask)->m_bIsSeparator = TRUE;
  return nTask;
}

int CKitTasksPane::AddWindow(int nGroup, HWND hwndTask, int nWindowHeight, DWORD_PTR dwUserData) {
  CKitTaskGroup* pGroup = GetGroup(nGroup);
  if (pGroup == nullptr || hwndTask == nullptr) return -1;
  // An embedded window is a task with an empty name, no icon and no command. Its height is given
  // by the caller, and ApplyWindowPlaces moves, shows or hides it after each real layout.
  pGroup->AddTask(std::make_unique<CKitTaskItem>(pGroup, "", -1, 0, dwUserData, hwndTask, nWindowHeight));
  return pGroup->GetTaskCount() - 1;
}

BOOL CKitTasksPane::RemoveTask(int nGroup, int nTask, BOOL bRedraw) {
  CKitTaskGroup* pGroup = GetGroup(nGroup);
  CKitTaskItem* pTask = pGroup != nullptr ? pGroup->GetTask(nTask) : nullptr;
  if (pTask == nullptr) return FALSE;
  // The group destroys the task below, so the pointers that may refer to it are dropped first.
  // Mouse and paint code would otherwise follow a dangling pointer.
  if (m_pHotTask == pTask) m_pHotTask = nullptr;
  if (m_pClickedTask == pTask) m_pClickedTask = nullptr;
  // The window stays its creator's; it only leaves the list.
  if (pTask->m_hwndTask != nullptr && ::IsWindow(pTask->m_hwndTask)) ::ShowWindow(pTask->m_hwndTask, SW_HIDE);
  pGroup->RemoveTask(nTask);
  if (bRedraw) RecalcLayout(TRUE);
  return TRUE;
}

BOOL CKitTasksPane::RemoveGroup(int nGroup) {
  CKitTaskGroup* pGroup = GetGroup(nGroup);
  if (pGroup == nullptr) return FALSE;
  while (pGroup->GetTaskCount() > 0) RemoveTask(nGroup, 0, FALSE);
  if (m_pHotGroup == pGroup) m_pHotGroup = nullptr;
  if (m_pClickedGroup == pGroup) m_pClickedGroup = nullptr;
  if (m_pAnimatedGroup == pGroup) m_pAnimatedGroup = nullptr;
  m_Groups.erase(m_Groups.begin() + nGroup);
  // The tasks were taken out one at a time from index 0 without redrawing, each through RemoveTask
  // so that its window is hidden. One layout at the end covers them all.
  RecalcLayout(TRUE);
  return TRUE;
}

void CKitTasksPane::RemoveAllGroups(int nPage) {
  // With -1 the page pointer stays null, and the test in the loop then lets the groups of every
  // page be removed.
  const CKitTasksPanePage* pPage = nPage == -1 ? nullptr : GetPage(nPage);
  // Runs from the last group to the first, so that erasing one does not shift the indexes still to
  // be visited. The work of RemoveGroup is repeated here because that method would lay out and
  // redraw the pane for each group.
  for (int i = (int)m_Groups.size() - 1; i >= 0; --i) {
    if (pPage != nullptr && m_Groups[(size_t)i]->m_pPage != pPage) continue;
    CKitTaskGroup* pGroup = m_Groups[(size_t)i].get();
    while (pGroup->GetTaskCount() > 0) RemoveTask(i, 0, FALSE);
    if (m_pHotGroup == pGroup) m_pHotGroup = nullptr;
    if (m_pClickedGroup == pGroup) m_pClickedGroup = nullptr;
    if (m_pAnimatedGroup == pGroup) m_pAnimatedGroup = nullptr;
    m_Groups.erase(m_Groups.begin() + i);
  }
  RecalcLayout(TRUE);
}

int CKitTasksPane::GetGroupIndex(const CKitTaskGroup* pGroup) const {
  for (size_t i = 0; i < m_Groups.size(); ++i)
    if (m_Groups[i].get() == pGroup) return (int)i;
  return -1;
}

CKitTaskItem* CKitTasksPane::GetTask(int nGroup, int nTask) const {
  const CKitTaskGroup* pGroup = GetGroup(nGroup);
  return pGroup != nullptr ? pGroup->GetTask(nTask) : nullptr;
}

BOOL CKitTasksPane::ShowTask(int nGroup, int nTask, BOOL bShow, BOOL bRedraw) {
  CKitTaskItem* pTask = GetTask(nGroup, nTask);
  if (pTask == nullptr) return FALSE;
  if (pTask->m_bVisible == bShow) return TRUE;
  pTask->m_bVisible = bShow;
  if (m_pHotTask == pTask && !bShow) m_pHotTask = nullptr;
  if (bRedraw) RecalcLayout(TRUE);
  return TRUE;
}

BOOL CKitTasksPane::SetTaskName(int nGroup, int nTask, LPCSTR lpszName, BOOL bRedraw) {
  CKitTaskItem* pTask = GetTask(nGroup, nTask);
  if (pTask == nullptr) return FALSE;
  pTask->m_strName = lpszName;
  // Only the task's present rectangle is repainted; no layout is run. Where names wrap, a name
  // that needs another number of lines gets its new height only with the next RecalcLayout.
  if (bRedraw) InvalidateTask(pTask);
  return TRUE;
}

// Folds or unfolds at once, without the animation that a click on the caption starts. A group
// already in the wanted state costs no layout.
BOOL CKitTasksPane::CollapseGroup(int nGroup, BOOL bCollapse) {
  CKitTaskGroup* pGroup = GetGroup(nGroup);
  if (pGroup == nullptr) return FALSE;
  if (pGroup->m_bIsCollapsed == bCollapse) return TRUE;
  pGroup->m_bIsCollapsed = bCollapse;
  RecalcLayout(TRUE);
  return TRUE;
}

// Keeps the order of m_Groups, which is therefore the order on screen as well. The pointers in the
// result are valid only as long as no group is removed.
std::vector<CKitTaskGroup*> CKitTasksPane::GetActivePageGroups() const {
  std::vector<CKitTaskGroup*> groups;
  const CKitTasksPanePage* pPage = GetPage(GetActivePage());
  for (const auto& pGroup : m_Groups)
    if (pGroup->m_pPage == pPage) groups.push_back(pGroup.get());
  return groups;
}

// ---- Settings ----

CKitTasksLayout::Metrics CKitTasksPane::GetMetrics() const {
  return CKitTasksLayout::Resolve(m_OwnMetrics, CKitTasksLayout::LookMetrics(*CKitVisualManager::GetInstance()),
                                  IsToolBox());
}

BOOL CKitTasksPane::SetIconsList(HIMAGELIST hIcons) {
  m_lstIcons.DeleteImageList();
  m_sizeIcon = CSize(0, 0);
  if (hIcons == nullptr) return TRUE;
  // The pane works on its own copy, so the caller keeps its list and may destroy it. The old list
  // is already gone at this point: when copying fails, the pane is left without icons and with an
  // icon size of 0 by 0.
  HIMAGELIST hCopy = ImageList_Duplicate(hIcons);
  if (hCopy == nullptr || !m_lstIcons.Attach(hCopy)) return FALSE;
  int cx = 0, cy = 0;
  ImageList_GetIconSize(hCopy, &cx, &cy);
  m_sizeIcon = CSize(cx, cy);
  RecalcLayout(TRUE);
  return TRUE;
}

BOOL CKitTasksPane::SetIconsList(UINT uiBitmapID, int cx, COLORREF clrTransparent) {
  CImageList list;
  if (!list.Create(uiBitmapID, cx, 0, clrTransparent)) return FALSE;
  // The temporary list is destroyed when this method returns, which is fine because the overload
  // called here duplicates it.
  return SetIconsList(list.GetSafeHandle());
}

// ---- Layout ----

int CKitTasksPane::ScrollButtonHeight() const {
  CSize sizeGlyph;
  GetMenuGlyphSize(sizeGlyph);
  return sizeGlyph.cy + 2;
}

CKitTasksLayout::Input CKitTasksPane::LayoutInput() const {
  CKitTasksLayout::Input in;
  in.rectTasks = m_rectTasks;
  in.metrics = GetMetrics();
  in.sizeIcon = m_sizeIcon;
  CWindowDC dc(nullptr);
  // The pane's own bold font exists only after RebuildFonts has run, so the library's shared bold
  // font fills in until then. The height matters for more than text: the larger of it and the icon
  // height is one scroll row.
  in.nFontHeight = FontHeight(dc, m_fontBold.GetSafeHandle() != nullptr ? const_cast<CFont*>(&m_fontBold)
                                                                       : &g_KitGlobalData.fontBold);
  in.nCaptionTextHeight = FontHeight(dc, &g_KitGlobalData.fontBold);
  in.nScrollPos = m_scroll.nPos;
  in.bCanCollapse = m_bCanCollapse;
  in.bToolBox = IsToolBox();
  in.bUseMetricSpacing = m_bUseMetricSpacing;
  in.bWrapTasks = m_bWrapTasks;
  in.bWrapLabels = m_bWrapLabels;
  in.sizeGroupBorder = GetGroupBorderSize();
  in.pAnimatedGroup = m_pAnimatedGroup;
  in.nAnimationOffset = m_nAnimOffset;
  // Tells the layout whether the page scrolls, as found by the last AdjustTasksLayout. This is one
  // reason why ReposTasks has to follow that method and not precede it.
  in.bScrollable = m_scroll.nMax > 0;
  // The lambda opens its own device context and does not capture dc, because the layout calls it
  // after this method has returned and dc is gone.
  in.measure = [](const CKitTaskItem& task, int nWidth, BOOL bWrap) {
    CWindowDC dcText(nullptr);
    CFont* pOld = dcText.SelectObject(&g_KitGlobalData.fontUnderline);
    CRect rect(0, 0, nWidth, 0);
    // An empty name is measured as a single space, so that a task without text still has the
    // height of a line.
    const CString strText = task.m_strName.IsEmpty() ? CString(" ") : task.m_strName;
    // DT_CALCRECT only measures and draws nothing; the return value is the text height. Wrapped
    // text may grow by whole lines within nWidth, while the other form is always a single line.
    const int nHeight =
        dcText.DrawText(strText, &rect, DT_CALCRECT | (bWrap ? DT_WORDBREAK : (DT_SINGLELINE | DT_END_ELLIPSIS)));
    dcText.SelectObject(pOld);
    return nHeight;
  };
  return in;
}

int CKitTasksPane::ReposTasks(BOOL bCalcOnly) {
  if (GetSafeHwnd() == nullptr || m_Pages.empty()) return 0;
  const CKitTasksLayout::Result res = CKitTasksLayout::ReposTasks(GetActivePageGroups(), LayoutInput(), bCalcOnly);
  // A layout that produced nothing reports 0, in which case the last known row height is kept.
  // Scrolling, background and animation all multiply by it.
  if (res.nRowHeight > 0) m_nRowHeight = res.nRowHeight;
  if (!bCalcOnly) {
    // The hidden height is taken only from a real layout. A measuring pass treats the animated
    // group as at rest, and its value would upset the next animation step.
    m_nAnimHiddenHeight = res.nHiddenHeight;
    ApplyWindowPlaces(res);
  }
  return res.nContentHeight;
}

void CKitTasksPane::ApplyWindowPlaces(const CKitTasksLayout::Result& res) {
  for (const CKitTasksLayout::WindowPlace& place : res.windows) {
    // Embedded windows belong to their creator, who may have destroyed one while its task is still
    // listed.
    if (!::IsWindow(place.hwnd)) continue;
    if (place.bShow) {
      ::SetWindowPos(place.hwnd, nullptr, place.rect.left, place.rect.top, place.rect.Width(), place.rect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
      // Told after the move: a window laying itself out on its new size starts unscrolled.
      if (IsToolBox()) OnSetTaskWindowHeight(place.hwnd, place.nHiddenAbove);
      ::ShowWindow(place.hwnd, SW_SHOWNOACTIVATE);
    } else {
      ::ShowWindow(place.hwnd, SW_HIDE);
    }
  }
}

void CKitTasksPane::AdjustTasksLayout() {
  if (GetSafeHwnd() == nullptr || m_Pages.empty()) return;
  // A remote session shows every change at once.
  if (g_KitGlobalData.isRemoteSession) m_bAnimationEnabled = FALSE;
  // The old rectangles are kept so that the end of the method can invalidate both the place an
  // element left and the one it moved to. The task area itself is not invalidated here; callers
  // redraw it.
  const CRect rectUpOld = m_rectScrollUp;
  const CRect rectDnOld = m_rectScrollDn;
  CRect rectClient;
  GetClientRect(&rectClient);
  // A toolbox has a border 1 pixel wide, drawn by OnPaintPane, and nothing may be laid out over
  // it.
  if (IsToolBox()) rectClient.DeflateRect(1, 1);
  const CRect rectToolbarOld = m_rectToolbar;
  m_rectToolbar.SetRectEmpty();
  int nToolbarHeight = 0;
  if (m_wndToolBar.GetSafeHwnd() != nullptr) {
    if (IsNavigationToolbarShown()) {
      nToolbarHeight = m_wndToolBar.CalcFixedLayout(FALSE, TRUE).cy;
      m_rectToolbar = CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + nToolbarHeight);
      m_wndToolBar.SetWindowPos(nullptr, m_rectToolbar.left, m_rectToolbar.top, m_rectToolbar.Width(),
                                m_rectToolbar.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      m_wndToolBar.AdjustLocations();
      rectClient.top = m_rectToolbar.bottom;
    } else {
      m_wndToolBar.ShowWindow(SW_HIDE);
    }
  }
  m_rectTasks = rectClient;

  // The scroll range in rows.
  const int nContent = ReposTasks(TRUE);
  const int nRow = m_nRowHeight;
  int nVisible = m_rectTasks.Height() + nToolbarHeight;
  if (m_bScrollButtons) nVisible -= ScrollButtonHeight() + 1;
  m_scroll = CKitTasksLayout::ScrollRange(nVisible, nRow, nContent, m_scroll.nPos);

  if (m_wndScrollVert.GetSafeHwnd() != nullptr) {
    m_wndScrollVert.EnableWindow(!m_bScrollButtons);
    if (!m_bScrollButtons) {
      SCROLLINFO si{};
      si.cbSize = sizeof(si);
      si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
      si.nMin = 0;
      si.nMax = m_scroll.nMax;
      // nPage of SCROLLINFO is unsigned, so a negative page size would turn into a huge one; it is
      // held at 0.
      si.nPage = (UINT)std::max(0, m_scroll.nPage);
      si.nPos = m_scroll.nPos;
      m_wndScrollVert.SetScrollInfo(&si, TRUE);
      m_wndScrollVert.EnableScrollBar(m_scroll.nMax < 1 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
    }
    // ScrollRange gives a maximum of 0 for content that fits, which also hides the bar. Only a
    // visible bar narrows the task area, by the system's scroll bar width at its right edge.
    if (m_bScrollButtons || m_scroll.nMax < 1) {
      m_wndScrollVert.ShowWindow(SW_HIDE);
    } else {
      const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
      m_wndScrollVert.SetWindowPos(nullptr, m_rectTasks.right - cx, m_rectTasks.top, cx, m_rectTasks.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      m_rectTasks.right -= cx;
    }
  }

  if (m_bScrollButtons) {
    // Shrinks m_rectTasks by the buttons that are present. Hit tests check against that rectangle
    // first, so a task scrolled beneath a button cannot be reached through it.
    CKitTasksLayout::ScrollButtons(m_scroll, ScrollButtonHeight(), m_rectTasks, m_rectScrollUp, m_rectScrollDn);
  } else {
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDn.SetRectEmpty();
  }
  if (rectToolbarOld != m_rectToolbar) {
    InvalidateRect(&rectToolbarOld);
    InvalidateRect(&m_rectToolbar);
  }
  if (rectUpOld != m_rectScrollUp) {
    InvalidateRect(&rectUpOld);
    InvalidateRect(&m_rectScrollUp);
  }
  if (rectDnOld != m_rectScrollDn) {
    InvalidateRect(&rectDnOld);
    InvalidateRect(&m_rectScrollDn);
  }
}

// Runs the full cycle of dividing, placing and, if wanted, painting immediately. Does nothing
// before the window exists, so groups may be filled and removed earlier than that.
void CKitTasksPane::RecalcLayout(BOOL bRedraw) {
  if (GetSafeHwnd() == nullptr) return;
  AdjustTasksLayout();
  ReposTasks();
  if (bRedraw) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CKitTasksPane::Update() {
  RefreshCaption();
  RecalcLayout(TRUE);
}

void CKitTasksPane::SetScrollPos(int nPos) {
  // The highest position is max - page + 1: with a maximum of 19 and a page of 10 it is 10, which
  // shows rows 10 to 19. A position that does not change after clamping costs neither layout nor
  // painting.
  nPos = CKitTasksLayout::ClampPos(m_scroll, nPos);
  if (nPos == m_scroll.nPos) return;
  m_scroll.nPos = nPos;
  if (!m_bScrollButtons && m_wndScrollVert.GetSafeHwnd() != nullptr) m_wndScrollVert.SetScrollPos(nPos, TRUE);
  AdjustTasksLayout();
  ReposTasks();
  // Without RDW_UPDATENOW the painting waits for the next WM_PAINT, so quick steps can merge.
  // OnMouseWheelPane calls UpdateWindow itself where each step has to be seen.
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

CScrollBar* CKitTasksPane::GetScrollBarCtrl(int nBar) const {
  if (nBar == SB_VERT && m_wndScrollVert.GetSafeHwnd() != nullptr) return const_cast<CKitScrollBar*>(&m_wndScrollVert);
  return CKitDockingControlBar::GetScrollBarCtrl(nBar);
}

void CKitTasksPane::RebuildFonts() {
  HFONT hFont = m_hFont != nullptr ? m_hFont : (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
  LOGFONTA lf{};
  // If the font cannot be described, the method returns before anything is deleted and the old
  // fonts remain in use.
  if (hFont == nullptr || ::GetObjectA(hFont, sizeof(lf), &lf) == 0) return;
  m_fontBold.DeleteObject();
  m_fontBoldUnderline.DeleteObject();
  m_fontUnderline.DeleteObject();
  // One description is changed step by step, so the order counts: first bold, then bold with
  // underline, and last the weight goes back to normal while the underline stays, giving the plain
  // underlined font.
  lf.lfWeight = FW_BOLD;
  m_fontBold.CreateFontIndirect(&lf);
  lf.lfUnderline = TRUE;
  m_fontBoldUnderline.CreateFontIndirect(&lf);
  lf.lfWeight = FW_NORMAL;
  m_fontUnderline.CreateFontIndirect(&lf);
}

// ---- Hit tests ----

CKitTaskGroup* CKitTasksPane::GroupCaptionHitTest(CPoint pt) const {
  // The task area is tested first because the rectangles of scrolled groups can reach above or
  // below it. A group without a name has no caption to click, and with collapsing switched off no
  // caption reacts.
  if (!m_bCanCollapse || !m_rectTasks.PtInRect(pt)) return nullptr;
  for (CKitTaskGroup* pGroup : GetActivePageGroups())
    if (!pGroup->m_strName.IsEmpty() && pGroup->m_rect.PtInRect(pt)) return pGroup;
  return nullptr;
}

CKitTaskItem* CKitTasksPane::TaskHitTest(CPoint pt) const {
  if (!m_rectTasks.PtInRect(pt)) return nullptr;
  for (CKitTaskGroup* pGroup : GetActivePageGroups()) {
    // Tasks of a folded group keep rectangles that are not on screen and must not be hit. The
    // group being animated is the exception, as part of it is still visible. Labels and
    // separators, with command 0, and embedded windows are skipped too.
    if (pGroup->IsFolded(m_bCanCollapse) && pGroup != m_pAnimatedGroup) continue;
    for (auto& pTask : pGroup->m_Tasks)
      if (pTask->m_bVisible && pTask->m_uiCommandID != 0 && pTask->IsWindowless() && pTask->m_rect.PtInRect(pt))
        return pTask.get();
  }
  return nullptr;
}

// ---- Notifications ----

void CKitTasksPane::OnClickTask(int nGroup, int nTask, UINT uiCommandID, DWORD_PTR /*dwUserData*/) {
  if (uiCommandID != 0) {
    CWnd* pOwner = GetOwner();
    // The command is posted, not sent, so its handler runs after the mouse message is finished. A
    // handler that removes groups or changes the page thus does not do so in the middle of
    // OnLButtonUpPane.
    if (pOwner != nullptr) pOwner->PostMessage(WM_COMMAND, uiCommandID, 0);
  }
  NotifyAccessibleFocus(nGroup, nTask);
}

BOOL CKitTasksPane::GetMRUFileName(CRecentFileList* pRecentFileList, int nIndex, CString& strName) {
  if (pRecentFileList == nullptr || nIndex < 0 || nIndex >= pRecentFileList->GetSize()) return FALSE;
  const CString strPath = (*pRecentFileList)[nIndex];
  if (strPath.IsEmpty()) return FALSE;
  // A longer title does not fit and is not cut (a cut could split a double-byte character).
  constexpr int kMaxFileTitle = 512;
  char szTitle[kMaxFileTitle + 1] = {};
  // GetFileTitle gives 0 for success, a positive number for a buffer that is too small and a
  // negative one for an invalid name. Both failures leave strName as it was.
  if (::GetFileTitleA(strPath, szTitle, (WORD)sizeof(szTitle)) != 0) return FALSE;
  strName = szTitle;
  return TRUE;
}

void CKitTasksPane::ShowCommandMessageString(UINT uiCmdID) {
  CWnd* pOwner = GetOwner();
  if (pOwner == nullptr) return;
  // The value (UINT)-1 stands for no command and brings back the idle text; otherwise the owner
  // shows the prompt of the given command.
  pOwner->SendMessage(WM_SETMESSAGESTRING, uiCmdID == (UINT)-1 ? AFX_IDS_IDLEMESSAGE : (WPARAM)uiCmdID, 0);
}

void CKitTasksPane::NotifyAccessibleFocus(int nGroup, int nTask) {
  if (nGroup == -1) return;
  if (m_pAccFocus == nullptr) m_pAccFocus = std::make_unique<AccessibleFocus>();
  // The focus is recorded before the event is raised, since a client may answer the event at once
  // with WM_GETOBJECT, which OnGetObject serves from this record. The name is a copy and outlives
  // the task.
  m_pAccFocus->nGroup = nGroup;
  m_pAccFocus->nTask = nTask;
  const CKitTaskItem* pTask = GetTask(nGroup, nTask);
  m_pAccFocus->strName = pTask != nullptr ? pTask->m_strName : CString();
  // Without an accessibility layer on this system the event has nowhere to go.
  if (g_KitGlobalData.pfnNotifyWinEvent != nullptr)
    g_KitGlobalData.NotifyWinEvent(kEventObjectFocus, GetSafeHwnd(), kObjectClient, 1);
}

LRESULT CKitTasksPane::OnGetObject(WPARAM wParam, LPARAM lParam) {
  // Requests for the client object are answered by the installed accessibility hook once a task
  // has had the focus; the frame hears of the request first. This system installs no hook.
  if ((LONG)lParam != kObjectClient || g_KitGlobalData.pfnAccessibilityHook == nullptr || m_pAccFocus == nullptr ||
      m_pAccFocus->nGroup == -1 || m_pAccFocus->nTask == -1)
    return 0;
  // Windows gives out the message number by the exact spelling of this string, so any receiver has
  // to register the same one. The pointer passed along with it stays the pane's.
  static const UINT kGetObjectMessage = ::RegisterWindowMessageA("KITM_GETOBGECT");
  if (CFrameWnd* pFrame = GetTopLevelFrame())
    pFrame->SendMessage(kGetObjectMessage, wParam, (LPARAM)m_pAccFocus.get());
  return g_KitGlobalData.CallAccessibilityHook(wParam, lParam);
}

// ---- Drawing ----

void CKitTasksPane::OnFillBackground(CDC* pDC, CRect rectFill) {
  CKitVisualManager::GetInstance()->OnFillTasksPaneBackground(pDC, rectFill);
}

void CKitTasksPane::OnDraw(CDC* pDC) {
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  CRect rectFill = m_rectTasks;
  // The top is raised by the part scrolled away, so that the background moves with the content and
  // does not stand still behind it. With rows of 18 pixels and a position of 3, the fill starts 54
  // pixels above the task area.
  rectFill.top -= m_nRowHeight * m_scroll.nPos;
  OnFillBackground(pDC, rectFill);

  const CSize sizeBorder = GetGroupBorderSize();
  for (CKitTaskGroup* pGroup : GetActivePageGroups()) {
    // A nameless group is always open, since it has no caption to unfold it with. A group folding
    // up counts as open until its offset reaches 0, so its tasks stay visible while the area
    // shrinks.
    const BOOL bOpen = !pGroup->IsFolded(m_bCanCollapse) || pGroup->m_strName.IsEmpty() ||
                       (pGroup == m_pAnimatedGroup && m_nAnimOffset > 0);
    if (bOpen) {
      if (!pGroup->m_rectGroup.IsRectEmpty()) {
        pLook->OnFillTasksGroupInterior(pDC, pGroup->m_rectGroup, pGroup->m_bIsSpecial);
        if (sizeBorder != CSize(0, 0))
          pLook->OnDrawTasksGroupAreaBorder(pDC, pGroup->m_rectGroup, pGroup->m_bIsSpecial,
                                            pGroup->m_strName.IsEmpty());
      }
    }
    if (!pGroup->m_rect.IsRectEmpty())
      pLook->OnDrawTasksGroupCaption(pDC, pGroup, m_pHotGroup == pGroup, FALSE, m_bCanCollapse);
    if (!bOpen) continue;
    CImageList* pIcons = m_lstIcons.GetSafeHandle() != nullptr ? &m_lstIcons : nullptr;
    for (auto& pTask : pGroup->m_Tasks) {
      if (!pTask->m_bVisible || !pTask->IsWindowless() || pTask->m_rect.IsRectEmpty()) continue;
      // Each task is drawn clipped to its own rectangle, so long text or icons cannot spill over
      // neighbours. SaveDC and RestoreDC take the clip off again, along with whatever the look
      // changed in the device context.
      const int nSaved = pDC->SaveDC();
      pDC->IntersectClipRect(&pTask->m_rect);
      pLook->OnDrawTask(pDC, pTask.get(), pIcons, m_pHotTask == pTask.get());
      pDC->RestoreDC(nSaved);
    }
  }

  if (m_bUseNavigationToolbar && m_wndToolBar.GetSafeHwnd() != nullptr) m_wndToolBar.RedrawWindow();

  if (m_bScrollButtons) {
    if (CKitTasksLayout::CanScrollUp(m_scroll) && !m_rectScrollUp.IsRectEmpty())
      pLook->OnDrawScrollButtons(pDC, m_rectScrollUp, 0, CKitMenuGlyphs::IdArowUp, m_iScrollBtnDir == -1);
    if (CKitTasksLayout::CanScrollDown(m_scroll) && !m_rectScrollDn.IsRectEmpty())
      pLook->OnDrawScrollButtons(pDC, m_rectScrollDn, 0, CKitMenuGlyphs::IdArowDown, m_iScrollBtnDir == 1);
  }
}

void CKitTasksPane::OnPaintPane() {
  // Has to come before the test for pages: creating and destroying the paint DC marks the window
  // as painted. If it were left out, Windows would keep sending WM_PAINT to an empty pane.
  CPaintDC dcPaint(this);
  if (m_Pages.empty()) return;
  CKitMemDC memDC(dcPaint, this);
  CDC& dc = memDC.GetDC();
  if (IsToolBox()) {
    CRect rectClient;
    GetClientRect(&rectClient);
    CKitVisualManager::GetInstance()->OnDrawTasksPaneBorder(&dc, rectClient);
  }
  OnDraw(&dc);
}

void CKitTasksPane::InvalidateTask(CKitTaskItem* pTask) {
  if (pTask != nullptr && GetSafeHwnd() != nullptr) InvalidateRect(&pTask->m_rect);
}

void CKitTasksPane::InvalidateGroupCaption(CKitTaskGroup* pGroup) {
  if (pGroup != nullptr && GetSafeHwnd() != nullptr) InvalidateRect(&pGroup->m_rect);
}

// ---- Input ----

void CKitTasksPane::OnMouseMovePane(CPoint pt) {
  // Scroll buttons come first and end the search, so nothing beneath them becomes hot. Resting on
  // a button is enough to scroll, no click is needed. Leaving it only sets the direction to 0; the
  // next tick of OnTimerPane then stops the timer and repaints the buttons.
  if (m_bScrollButtons) {
    int nDir = 0;
    if (m_rectScrollUp.PtInRect(pt) && CKitTasksLayout::CanScrollUp(m_scroll))
      nDir = -1;
    else if (m_rectScrollDn.PtInRect(pt) && CKitTasksLayout::CanScrollDown(m_scroll))
      nDir = 1;
    m_iScrollBtnDir = nDir;
    if (nDir != 0) {
      InvalidateRect(nDir == -1 ? &m_rectScrollUp : &m_rectScrollDn);
      SetTimer(TIMER_SCROLL, kScrollRepeatMs, nullptr);
      return;
    }
  }

  CKitTaskGroup* pGroup = GroupCaptionHitTest(pt);
  CKitTaskItem* pTask = TaskHitTest(pt);
  if (pGroup == m_pHotGroup && pTask == m_pHotTask) return;

  if (pTask != nullptr && pGroup == nullptr) {
    if (!pTask->m_bEnabled) {
      ShowCommandMessageString((UINT)-1);
      return;
    }
    if (m_pHotTask != nullptr) {
      InvalidateTask(m_pHotTask);
    } else {
      // Another window holds the mouse, for instance during a drag, so nothing in the pane lights
      // up.
      if (::GetCapture() != nullptr && ::GetCapture() != m_hWnd) return;
      // A hot task asks for WM_MOUSELEAVE and does not capture the mouse, whereas a hot group
      // caption uses SetCapture. The request holds for a single message, and the flag keeps it
      // from being repeated while one is pending.
      if (!m_bTrackingLeave) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        m_bTrackingLeave = ::TrackMouseEvent(&tme);
      }
    }
    if (m_pHotGroup != nullptr) {
      InvalidateGroupCaption(m_pHotGroup);
      m_pHotGroup = nullptr;
    }
    m_pHotTask = pTask;
    InvalidateTask(pTask);
    ShowCommandMessageString(pTask->m_uiCommandID);
    return;
  }

  if (pGroup == nullptr) {
    // Nothing under the pointer.
    if (m_pHotGroup != nullptr) {
      InvalidateGroupCaption(m_pHotGroup);
      m_pHotGroup = nullptr;
    }
    if (m_pHotTask != nullptr) {
      InvalidateTask(m_pHotTask);
      m_pHotTask = nullptr;
    }
    // Gives up the capture taken for a hot caption, but not while a button press is unfinished or
    // while the base class is using the mouse for its caption buttons or another hit.
    if (m_pClickedGroup == nullptr && m_pClickedTask == nullptr && ::GetCapture() == m_hWnd &&
        !m_bCaptionButtonsCaptured && m_nHit == 0)
      ::ReleaseCapture();
    ShowCommandMessageString((UINT)-1);
    return;
  }

  if (m_pHotGroup != nullptr) {
    InvalidateGroupCaption(m_pHotGroup);
  } else {
    if (::GetCapture() != nullptr && ::GetCapture() != m_hWnd) return;
    SetCapture();
  }
  if (m_pHotTask != nullptr) {
    InvalidateTask(m_pHotTask);
    m_pHotTask = nullptr;
  }
  m_pHotGroup = pGroup;
  InvalidateGroupCaption(pGroup);
}

void CKitTasksPane::OnLButtonUpPane(CPoint pt) {
  if (m_pHotTask == nullptr && m_pClickedTask == nullptr && m_pHotGroup == nullptr && m_pClickedGroup == nullptr)
    return;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();

  // A click counts only if press, release and highlight all concern the same caption. Pressing one
  // caption and letting go on another changes nothing.
  if (m_pHotGroup != nullptr && m_pHotGroup == m_pClickedGroup && GroupCaptionHitTest(pt) == m_pHotGroup) {
    CKitTaskGroup* pGroup = m_pHotGroup;
    pGroup->m_bIsCollapsed = !pGroup->m_bIsCollapsed;
    m_pClickedGroup = nullptr;
    if (g_KitGlobalData.isRemoteSession) m_bAnimationEnabled = FALSE;
    if (m_bAnimationEnabled) {
      m_pAnimatedGroup = pGroup;
      // Read before the new layout runs, while the rectangle still has the height from before the
      // click. The timer then moves the offset from there, down for a group that folds and up for
      // one that opens.
      m_nAnimOffset = pGroup->m_rectGroup.Height();
      m_bAnimationDone = FALSE;
      m_ullAnimLastTick = ::GetTickCount64();
      SetTimer(TIMER_ANIMATION, kAnimationMs, nullptr);
    }
    AdjustTasksLayout();
    ReposTasks();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    // Clearing the hot group makes the call below see a change and not return early. It finds what
    // now lies under the pointer after the groups moved, and captures the mouse again, which was
    // released above.
    m_pHotGroup = nullptr;
    OnMouseMovePane(pt);
    return;
  }

  InvalidateGroupCaption(m_pHotGroup);
  // The clicked task is remembered locally and the members are cleared before OnClickTask is
  // called. Nothing is read from the task after that call, since its arguments are already
  // evaluated when it starts.
  CKitTaskItem* pClicked = m_pClickedTask;
  m_pClickedGroup = nullptr;
  m_pClickedTask = nullptr;
  if (m_pHotTask != nullptr && m_pHotTask == pClicked && TaskHitTest(pt) == pClicked) {
    m_pHotTask = nullptr;
    InvalidateTask(pClicked);
    CKitTaskGroup* pGroup = pClicked->m_pGroup;
    OnClickTask(GetGroupIndex(pGroup), pGroup->IndexOf(pClicked), pClicked->m_uiCommandID, pClicked->m_dwUserData);
  }
}

void CKitTasksPane::OnCancelModePane() {
  if (m_pHotTask != nullptr || m_pClickedTask != nullptr) {
    InvalidateTask(m_pHotTask);
    m_pHotTask = m_pClickedTask = nullptr;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  }
  if (m_pHotGroup != nullptr || m_pClickedGroup != nullptr) {
    InvalidateGroupCaption(m_pHotGroup);
    m_pHotGroup = m_pClickedGroup = nullptr;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  }
}

BOOL CKitTasksPane::OnSetCursorPane() {
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  CKitTaskItem* pTask = m_pHotTask != nullptr ? m_pHotTask : TaskHitTest(pt);
  // The hand appears over enabled tasks and over captions that can fold. Once a caption is pressed
  // it stays until the button is released, wherever the pointer is. FALSE leaves the cursor to the
  // base class.
  const BOOL bHand = (pTask != nullptr && pTask->m_bEnabled) ||
                     (m_bCanCollapse && (m_pClickedGroup != nullptr || GroupCaptionHitTest(pt) != nullptr));
  if (!bHand) return FALSE;
  ::SetCursor(g_KitGlobalData.GetHandCursor());
  return TRUE;
}

void CKitTasksPane::OnTimerPane(UINT_PTR nIDEvent) {
  if (nIDEvent == TIMER_SCROLL) {
    // The pointer is asked for on every tick, because a mouse at rest sends no messages. When the
    // pointer has left or the end of the content is reached, the last branch stops the timer and
    // redraws both buttons without the pressed look.
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (m_iScrollBtnDir == -1 && m_rectScrollUp.PtInRect(pt) && CKitTasksLayout::CanScrollUp(m_scroll)) {
      SetScrollPos(m_scroll.nPos - 1);
    } else if (m_iScrollBtnDir == 1 && m_rectScrollDn.PtInRect(pt) && CKitTasksLayout::CanScrollDown(m_scroll)) {
      SetScrollPos(m_scroll.nPos + 1);
    } else {
      KillTimer(TIMER_SCROLL);
      m_iScrollBtnDir = 0;
      InvalidateRect(&m_rectScrollUp);
      InvalidateRect(&m_rectScrollDn);
    }
    return;
  }
  if (nIDEvent != TIMER_ANIMATION) return;
  // The animation ends one tick after it was marked as done. Only then is the group pointer
  // dropped, and a full layout puts everything in its place of rest.
  if (m_pAnimatedGroup == nullptr || m_bAnimationDone) {
    KillTimer(TIMER_ANIMATION);
    if (m_pAnimatedGroup != nullptr) {
      m_pAnimatedGroup = nullptr;
      m_bAnimationDone = FALSE;
      RecalcLayout(TRUE);
    }
    return;
  }
  const ULONGLONG ullNow = ::GetTickCount64();
  // The cap of one minute keeps the difference within an int, even if the timer was held up for
  // very long.
  const int nElapsed = (int)std::min<ULONGLONG>(ullNow - m_ullAnimLastTick, 60000);
  m_ullAnimLastTick = ullNow;
  const int nStep = CKitTasksLayout::AnimationStep(nElapsed, m_nAnimOffset, m_nAnimHiddenHeight, m_nRowHeight);
  // Moves by whole rows: with rows of 18 pixels and a step of 2, an offset of 90 goes to 54, 18
  // and then -18 while folding. The value below 0 is what ends it; an opening group ends once the
  // offset exceeds the height of its area.
  if (m_pAnimatedGroup->m_bIsCollapsed)
    m_nAnimOffset -= m_nRowHeight * nStep;
  else
    m_nAnimOffset += m_nRowHeight * nStep;
  // Only the strip from just above the animated caption down to the bottom of the task area is
  // repainted. Its top is taken before the layout runs.
  CRect rectStrip = m_rectTasks;
  rectStrip.top = m_pAnimatedGroup->m_rect.top - 1;
  AdjustTasksLayout();
  ReposTasks();
  if (m_pAnimatedGroup->m_bIsCollapsed ? m_nAnimOffset < 0 : m_pAnimatedGroup->m_rectGroup.Height() < m_nAnimOffset)
    m_bAnimationDone = TRUE;
  RedrawWindow(&rectStrip, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CKitTasksPane::OnVScrollPane(UINT nSBCode, UINT nPos) {
  int nNew = m_scroll.nPos;
  switch (nSBCode) {
    case SB_LINEUP: --nNew; break;
    case SB_LINEDOWN: ++nNew; break;
    case SB_PAGEUP: nNew -= m_scroll.nPage; break;
    case SB_PAGEDOWN: nNew += m_scroll.nPage; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nNew = (int)nPos; break;
    case SB_TOP: nNew = 0; break;
    // The targets here may lie outside the range, as nMax does whenever the page has more than one
    // row; SetScrollPos brings them back. Codes that do not move, such as the end of scrolling,
    // fall to the default and cause no layout.
    case SB_BOTTOM: nNew = m_scroll.nMax; break;
    default: return;
  }
  SetScrollPos(nNew);
}

BOOL CKitTasksPane::OnMouseWheelPane(short zDelta) {
  // An open popup menu gets the wheel to itself: TRUE makes WindowProc stop here. In the other
  // cases FALSE lets the message go on to the base class as well, even after scrolling.
  if (CKitPopupMenu::GetActiveMenu() != nullptr) return TRUE;
  if (m_scroll.nMax > 0 && zDelta != 0) {
    // One notch is 120 and scrolls one row, so 360 gives 3. Finer wheels send less, and 40 divided
    // by 120 is 0, which is raised to 1 so that small movements are not lost.
    const int nLines = std::max(1, std::abs(zDelta) / kWheelDelta);
    for (int i = 0; i < nLines; ++i) {
      OnVScrollPane(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
      UpdateWindow();
    }
  }
  return FALSE;
}

void CKitTasksPane::OnEnterEscape(UINT nID) {
  if (IsToolBox()) return;
  // Climbs from the focused window to the direct child of the pane that contains it, which is the
  // embedded window, and hands the key's command to it. If the focus lies outside the pane, the
  // climb ends at null and nothing is sent.
  HWND hFocus = ::GetFocus();
  while (hFocus != nullptr && ::GetParent(hFocus) != m_hWnd) hFocus = ::GetParent(hFocus);
  if (hFocus != nullptr) ::SendMessage(hFocus, WM_COMMAND, nID, 0);
  if (nID == IDCANCEL) {
    if (CFrameWnd* pFrame = GetTopLevelFrame()) pFrame->SetFocus();
  }
}

BOOL CKitTasksPane::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_LBUTTONDBLCLK && GetSafeHwnd() != nullptr) {
    // A double click on the pane itself neither floats nor docks it; one on an embedded window
    // is the window's.
    BOOL bTaskWindow = FALSE;
    for (auto& pGroup : m_Groups)
      for (auto& pTask : pGroup->m_Tasks)
        if (pTask->m_hwndTask != nullptr &&
            (pTask->m_hwndTask == pMsg->hwnd || ::IsChild(pTask->m_hwndTask, pMsg->hwnd)))
          bTaskWindow = TRUE;
    if (!bTaskWindow) {
      CPoint pt = pMsg->pt;
      // The point of a queued message is in screen coordinates and is converted before the
      // comparison. TRUE swallows the double click; one on the caption or on a toolbox's border
      // goes on to the base class.
      ScreenToClient(&pt);
      CRect rectClient;
      GetClientRect(&rectClient);
      if (IsToolBox()) rectClient.DeflateRect(1, 1);
      if (rectClient.PtInRect(pt)) return TRUE;
    }
  }
  return CKitDockingControlBar::PreTranslateMessage(pMsg);
}

// ---- Messages ----

LRESULT CKitTasksPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT lResult = CKitDockingControlBar::WindowProc(message, wParam, lParam);
      if (lResult == -1) return -1;
      CString strText;
      // The caption is looked for in three places: the window's own text, then what CreateEx or an
      // earlier SetCaption kept, and finally the resource text. Whatever is found becomes the
      // pane's caption and, if no page was added before creation, the name of the first page.
      GetWindowText(strText);
      if (strText.IsEmpty()) strText = m_strCaption;
      if (strText.IsEmpty()) strText.LoadString(ID_KIT_TASKS_PANE_CAPTION);
      m_strCaption = strText;
      if (m_Pages.empty()) m_Pages.push_back(std::make_unique<CKitTasksPanePage>(m_strCaption, this));
      SetCaption(m_strCaption);
      if (m_pToolTip != nullptr)
        for (UINT nTool = 4; nTool <= 6; ++nTool) {
          const CRect rectEmpty;
          // The tools are registered with an empty rectangle and ask for their text only when it
          // is needed, through the TTN_NEEDTEXT notification handled under WM_NOTIFY.
          m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACKA, &rectEmpty, nTool);
        }
      // Without its toolbar the pane gets no fonts and no scroll bar either.
      if (CreateNavigationToolbar()) {
        RebuildFonts();
        m_wndScrollVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarID);
      }
      return lResult;
    }
    case WM_SIZE:
    case WM_SETTINGCHANGE: {
      const LRESULT lResult = CKitDockingControlBar::WindowProc(message, wParam, lParam);
      AdjustTasksLayout();
      ReposTasks();
      if (message == WM_SIZE) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      return lResult;
    }
    case WM_SETFONT:
      // Only the handle is kept, so whoever sends the message has to keep the font alive. The
      // layout follows because the derived bold font takes part in the row height.
      m_hFont = (HFONT)wParam;
      RebuildFonts();
      AdjustTasksLayout();
      ReposTasks();
      if (LOWORD(lParam)) Invalidate();
      return 0;
    case WM_GETFONT: return (LRESULT)(m_hFont != nullptr ? m_hFont : (HFONT)::GetStockObject(DEFAULT_GUI_FONT));
    case WM_SETTEXT: {
      const LRESULT lResult = CKitDockingControlBar::WindowProc(message, wParam, lParam);
      // The base class has already set the window text, but the text to be shown may be a page's
      // name. RefreshCaption puts that right once the pane's own caption is stored.
      m_strCaption = lParam != 0 ? (LPCSTR)lParam : "";
      RefreshCaption();
      return lResult;
    }
    // Reports the background as erased, because OnDraw fills it as part of painting; erasing here
    // as well would make the pane flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: OnPaintPane(); return 0;
    case WM_MOUSEMOVE: {
      const LRESULT lResult = CKitDockingControlBar::WindowProc(message, wParam, lParam);
      if (m_bCaptionButtonsCaptured || m_nHit != 0) return lResult;
      // The casts to short keep the sign. While the mouse is captured the pointer can be left of
      // or above the client area, where coordinates are negative.
      OnMouseMovePane(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
      return 0;
    }
    case WM_MOUSELEAVE:
      // Windows drops a leave request once it has reported it, so the next hot task has to ask
      // again. A task that is pressed stays hot, and its button release is then still recognised.
      m_bTrackingLeave = FALSE;
      if (m_pHotTask != nullptr && m_pClickedTask == nullptr) {
        InvalidateTask(m_pHotTask);
        m_pHotTask = nullptr;
        ShowCommandMessageString((UINT)-1);
      }
      return 0;
    case WM_LBUTTONDOWN: {
      const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
      // The pressed group and task are noted on every press, even when the message goes on to the
      // base class, and are replaced by null if nothing was hit. OnLButtonUpPane compares against
      // them.
      m_pClickedGroup = GroupCaptionHitTest(pt);
      m_pClickedTask = TaskHitTest(pt);
      CRect rectClient;
      GetClientRect(&rectClient);
      if (m_nHot != 0 || !rectClient.PtInRect(pt)) return CKitDockingControlBar::WindowProc(message, wParam, lParam);
      if (IsToolBox()) SetFocus();
      return 0;
    }
    case WM_LBUTTONUP: {
      const LRESULT lResult = CKitDockingControlBar::WindowProc(message, wParam, lParam);
      OnLButtonUpPane(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
      return lResult;
    }
    case WM_CANCELMODE: {
      const LRESULT lResult = CKitDockingControlBar::WindowProc(message, wParam, lParam);
      OnCancelModePane();
      return lResult;
    }
    case WM_SETCURSOR:
      if (OnSetCursorPane()) return TRUE;
      break;
    case WM_VSCROLL: OnVScrollPane(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_MOUSEWHEEL:
      if (OnMouseWheelPane((short)HIWORD(wParam))) return 1;
      break;
    case WM_TIMER:
      if (wParam == TIMER_SCROLL || wParam == TIMER_ANIMATION) {
        OnTimerPane(wParam);
        return 0;
      }
      break;
    case WM_GETOBJECT: return OnGetObject(wParam, lParam);
    case WM_NOTIFY: {
      auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
      if (pHdr != nullptr && pHdr->code == TTN_NEEDTEXTA && m_pToolTip != nullptr &&
          pHdr->hwndFrom == m_pToolTip->GetSafeHwnd() && pHdr->idFrom >= 4 && pHdr->idFrom <= 6) {
        auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        const CString str = GetNavigationTipText((UINT)pHdr->idFrom);
        // szText is a fixed buffer in the structure; lstrcpyn cuts longer text and always ends it
        // with a zero. The text must live there, since str is gone when the tooltip uses it.
        lstrcpynA(pInfo->szText, str, (int)sizeof(pInfo->szText));
        pInfo->lpszText = pInfo->szText;
        return TRUE;
      }
      break;
    }
    case WM_COMMAND:
      // An lParam of 0 means the command did not come from a control. Notifications of real
      // buttons that happen to use these ids carry their window handle and pass on.
      if (lParam == 0 && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        OnEnterEscape(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_DESTROY:
      // The pointers go before the groups they refer to. The groups are released while the pane's
      // window is being destroyed, ahead of the base class handling of the message.
      m_pHotTask = m_pClickedTask = nullptr;
      m_pHotGroup = m_pClickedGroup = m_pAnimatedGroup = nullptr;
      m_Groups.clear();
      break;
    default: break;
  }
  return CKitDockingControlBar::WindowProc(message, wParam, lParam);
}

// ---- State ----

void CKitTasksPane::Serialize(CArchive& ar) {
  CKitDockingControlBar::Serialize(ar);
  if (ar.IsStoring()) {
    CKitTasksPaneRecord::Settings settings;
    // Stores the pane's own values, with -1 for those left to the look, and not the resolved ones.
    // A pane loaded under another look therefore still follows that look.
    settings.metrics = m_OwnMetrics;
    settings.nActivePage = GetActivePage();
    for (const auto& pPage : m_Pages) settings.names.push_back(pPage->m_strName);
    settings.strCaption = m_strCaption;
    CKitTasksPaneRecord::Write(ar, settings);
    return;
  }
  CKitWorkspace* pWorkspace = TheWorkspace();
  const int nVersion = pWorkspace != nullptr ? pWorkspace->GetDataVersion() : 0x7FFFFFFF;
  CKitTasksPaneRecord::Handlers handlers;
  // Each handler applies its part as soon as it is read. If a record breaks off in the middle, the
  // parts before the break are thus already in force.
  handlers.onMetrics = [this](const CKitTasksLayout::Metrics& metrics) { m_OwnMetrics = metrics; };
  handlers.onPages = [this](int nActivePage, const std::vector<CString>& names) {
    // A stored page that no longer exists falls back to the first. Names are taken over only if
    // their number matches: three stored names do not touch a pane with two pages, although its
    // active page is still set.
    if (nActivePage < 0 || nActivePage >= GetPageCount()) nActivePage = 0;
    if ((int)names.size() == GetPageCount())
      for (size_t i = 0; i < names.size(); ++i) m_Pages[i]->m_strName = names[i];
    SetActivePage(nActivePage);
    m_scroll.nPos = 0;
    RecalcLayout(FALSE);
  };
  handlers.onCaption = [this](const CString& strCaption) { SetCaption(strCaption); };
  CKitTasksPaneRecord::Read(ar, nVersion, handlers);
}

BOOL CKitTasksPane::SaveState(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  const int nBarID = uiID == (UINT)-1 ? GetDlgCtrlID() : (int)uiID;
  const CString strKey = CKitTasksPaneRecord::KeyName(BuildRegistryPath(CKitTasksPaneRecord::kSection, lpszProfileName),
                                                      nBarID, nIndex);
  BOOL bWritten = FALSE;
  try {
    CMemFile file(1024);
    {
      // The archive buffers its output, so it is closed, and gone with its block, before the
      // length of the file is read. Otherwise the last part of the data could be missing.
      CArchive ar(&file, CArchive::store, 4096);
      Serialize(ar);
      ar.Close();
    }
    // The length is read before Detach, which leaves the file empty. Detach hands over a block the
    // memory file allocated with malloc, hence the free further down.
    const UINT nBytes = (UINT)file.GetLength();
    BYTE* pData = file.Detach();
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, FALSE);
    bWritten = registry.CreateKey(strKey) && registry.WriteBinary(CKitTasksPaneRecord::kValueName, pData, nBytes);
    free(pData);
  } catch (CException* e) {
    e->Delete();
    bWritten = FALSE;
  }
  // The docking state is saved even if writing the record failed, but the result is TRUE only when
  // both succeeded.
  const BOOL bSaved = CKitDockingControlBar::SaveState(lpszProfileName, nIndex, uiID);
  return bWritten && bSaved;
}

BOOL CKitTasksPane::LoadState(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  const int nBarID = uiID == (UINT)-1 ? GetDlgCtrlID() : (int)uiID;
  const CString strKey = CKitTasksPaneRecord::KeyName(BuildRegistryPath(CKitTasksPaneRecord::kSection, lpszProfileName),
                                                      nBarID, nIndex);
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, TRUE);
  BYTE* pData = nullptr;
  UINT nBytes = 0;
  if (registry.Open(strKey) && registry.ReadBinary(CKitTasksPaneRecord::kValueName, pData, nBytes)) {
    // ReadBinary leaves the caller with an array to release; the smart pointer does that on every
    // way out of the block. The result of ReadSettings is not used, so a bad record does not stop
    // the docking state from loading.
    std::unique_ptr<BYTE[]> hold(pData);
    ReadSettings(pData, nBytes);
  }
  // The docking state is the pane's own: it loads even without the record.
  return CKitDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
}

BOOL CKitTasksPane::ReadSettings(const BYTE* pData, UINT nBytes) {
  if (pData == nullptr) return FALSE;
  try {
    // CMemFile takes a pointer to writable memory, but an archive opened for loading only reads
    // from it, so the cast does not lead to changes in the caller's data.
    CMemFile file(const_cast<BYTE*>(pData), nBytes);
    CArchive ar(&file, CArchive::load, 4096);
    Serialize(ar);
    ar.Close();
    return TRUE;
  } catch (CException* e) {
    // A short or damaged record keeps what was read before the damage.
    e->Delete();
    return FALSE;
  }
}
