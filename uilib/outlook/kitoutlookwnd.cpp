/*
 * Shows one active page at a time together with a button for each visible page, in one of two
 * layouts. In the plain layout the active page lies between its own button and the buttons after
 * it; in the 2003 layout a caption, the page, a splitter, a stack of buttons and a toolbar follow
 * each other downwards. RecalcLayout computes the button rectangles, and painting, hit tests and
 * the toolbar all read them, so it must run after a change of pages, mode or size. In the 2003
 * layout an empty rectangle on a visible page means that its button belongs to the toolbar.
 */
#include "uilib/outlook/kitoutlookwnd.h"

#include <algorithm>
#include <memory>

#include "platform/app/frame.h"
#include "platform/app/view.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/docking/kitbasecontrolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/outlook/kitoutlookbar.h"
#include "uilib/outlook/kitoutlookoptionsdlg.h"
#include "uilib/outlook/kitoutlookpageanimation.h"
#include "uilib/toolbars/toolbar/kitoutlookbutton.h"

IMPLEMENT_DYNAMIC(CKitOutlookWnd, CKitBaseTabWnd)

BOOL CKitOutlookWnd::s_bEnableAnimation = FALSE;
// Called with a time in milliseconds after each animation step; it must not be null while
// animation is enabled.
void (*CKitOutlookWnd::s_pfnAnimationPause)(DWORD) = &::Sleep;

namespace {

// Height of the splitter above the stacked buttons (2003 look).
constexpr int kSplitterHeight = 8;

}  // namespace

CKitOutlookWnd::CKitOutlookWnd() : m_wndToolBar(this) {}

// The mode belongs to the parent bar and is looked up on each call, not cached.
// FromHandlePermanent finds only window objects that are already attached, so a parent of another
// kind simply gives FALSE.
BOOL CKitOutlookWnd::IsMode2003() const {
  if (GetSafeHwnd() == nullptr) return FALSE;
  auto* pBar = dynamic_cast<CKitOutlookBar*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
  return pBar != nullptr && pBar->IsMode2003();
}

CKitOutlookWnd::~CKitOutlookWnd() = default;

BOOL CKitOutlookWnd::Create(const CRect& rect, CWnd* pParentWnd, UINT nID) {
  const CString strClass = KitGlobalData().RegisterWindowClass("KitOutlookWnd");
  if (!CWnd::Create(strClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd, nID))
    return FALSE;
  // RecalcLayout returns early while m_nTabsHeight is 0, so the height is worked out as soon as
  // the window exists. It cannot be done earlier, because the font is looked up through the
  // parent's handle.
  RecalcTabsHeight();
  return TRUE;
}

int CKitOutlookWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CKitBaseTabWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const CRect rectEmpty(0, 0, 0, 0);
  // Both scroll buttons share the id -1, so WM_COMMAND tells them apart by window handle. They
  // start hidden and without size: RecalcLayout places them and SetScrollButtons shows them.
  m_btnUp.Create("", WS_CHILD | BS_PUSHBUTTON, rectEmpty, this, (UINT)-1);
  m_btnUp.SetStdImage(CKitMenuGlyphs::IdArowUpLarge);
  m_btnDown.Create("", WS_CHILD | BS_PUSHBUTTON, rectEmpty, this, (UINT)-1);
  m_btnDown.SetStdImage(CKitMenuGlyphs::IdArowDownLarge);
  m_btnUp.SetAutoRepeatDelay(100);
  m_btnDown.SetAutoRepeatDelay(100);
  if (!m_wndToolBar.CreateEx(this, 0x800, 0x50402808, CRect(0, 0, 0, 0), 0xE800)) return -1;
  m_wndToolBar.SetOwner(this);
  m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & 0xFFBFF0FF);
  m_wndToolBar.m_bButtonBorder = FALSE;
  m_wndToolBar.EnableCustomizeButton(TRUE, 0, "", FALSE);
  m_wndToolBar.ShowWindow(SW_HIDE);
  return 0;
}

// Refills the toolbar with the visible pages that have no button in the stack. It relies on the
// rectangles just set by RecalcLayout and picks its pages by the same test as GetToolbarPages.
void CKitOutlookWnd::RebuildToolBar() {
  m_wndToolBar.ClearPages();
  m_wndToolBar.UseOutlookCustomizeButton();
  // The toolbar's own image size wins, then the page image size, then 16 by 16. For 16 by 16 the
  // buttons become 22 wide and 30 high.
  CSize sizeImage = m_sizeToolbarImage.cx > 0 ? m_sizeToolbarImage : m_sizeImage;
  if (sizeImage.cx == 0 || sizeImage.cy == 0) sizeImage = CSize(16, 16);
  m_wndToolBar.SetLockedSizes(CSize(sizeImage.cx + 6, sizeImage.cy + 14), sizeImage);
  m_wndToolBar.m_ImagesLocked.Clear();
  m_wndToolBar.m_ImagesLocked.SetImageSize(sizeImage);
  CImageList* pImages = GetImageList();
  int n = 0;
  for (int i = 0; i < m_iTabsNum; ++i) {
    const CKitTabInfo* pTab = m_arTabs[i];
    if (!pTab->m_bVisible || !pTab->m_rect.IsRectEmpty()) continue;
    int iImage = -1;
    HICON hIcon = pTab->m_hIcon;
    // An icon extracted from the image list is a new handle that has to be destroyed here after it
    // is added. A page's own m_hIcon is only borrowed and must be left alone.
    const BOOL bOwnIcon = hIcon == nullptr && pImages != nullptr && pTab->m_uiIcon != -1;
    if (bOwnIcon) hIcon = pImages->ExtractIcon(pTab->m_uiIcon);
    if (hIcon != nullptr) iImage = m_wndToolBar.m_ImagesLocked.AddIcon(hIcon, TRUE);
    if (bOwnIcon && hIcon != nullptr) ::DestroyIcon(hIcon);
    m_wndToolBar.AddPage(i, iImage >= 0 ? iImage : n, pTab->m_strText);
    ++n;
  }
  m_wndToolBar.AdjustLocations();
  m_wndToolBar.UpdatePageChecks(m_iActiveTab);
  m_wndToolBar.Invalidate();
}

// ---- Layout ----

int CKitOutlookWnd::GetToolbarHeight() const {
  // Zero outside the 2003 look lets RecalcLayout use the height without a case of its own. With no
  // image size set the result is 16 + 12 = 28.
  if (!IsMode2003()) return 0;
  int cy = m_sizeToolbarImage.cy > 0 ? (int)m_sizeToolbarImage.cy : (int)m_sizeImage.cy;
  if (cy == 0) cy = 16;
  return cy + 12;
}

void CKitOutlookWnd::RecalcTabsHeight() {
  CKitBaseTabWnd::RecalcTabsHeight();
  // The labels are drawn in the page-button font: its text must fit the button as the regular
  // font's does.
  m_nTabsHeight = std::max(m_nTabsHeight, GetPageButtonTextHeight() + 5);
}

// Works in passes: the fixed bands, one rectangle per page, then the windows. The page pass still
// shrinks m_rectWndArea, so the page windows can be moved only after it is complete.
void CKitOutlookWnd::RecalcLayout() {
  if (GetSafeHwnd() == nullptr || m_nTabsHeight == 0) return;
  const BOOL b2003 = IsMode2003();
  const int nToolbarHeight = GetToolbarHeight();
  // Ends a press in progress on a scroll button before the button is moved or hidden under the
  // mouse.
  if (m_btnUp.GetSafeHwnd() != nullptr) m_btnUp.SendMessage(WM_CANCELMODE);
  if (m_btnDown.GetSafeHwnd() != nullptr) m_btnDown.SendMessage(WM_CANCELMODE);

  CRect rectClient;
  GetClientRect(&rectClient);
  m_rectWndArea = rectClient;
  m_rectWndArea.DeflateRect(m_nBorderSize + 1, m_nBorderSize + 1);
  const int nVisible = GetVisibleTabsNum();
  const int nTab = m_nTabsHeight;
  int y = m_rectWndArea.top;
  int yToolbar = m_rectWndArea.bottom + 1;

  if (b2003) {
    // -1 stands for all pages. A count larger than the number of visible pages is cut down to it,
    // which also happens when pages are hidden or removed.
    if (m_nVisibleButtons == -1 || m_nVisibleButtons > nVisible) m_nVisibleButtons = nVisible;
    // Dividing by twice the button height lets the stack take about half of the free height at
    // most. With an area from 1 to 401, buttons of 25 and a toolbar of 28, (401 - 25 - 1 - 28) /
    // 50 allows 6 buttons.
    m_nMaxButtons = std::min(nVisible, std::max(0, (m_rectWndArea.bottom - nTab - m_rectWndArea.top - nToolbarHeight) /
                                                       (2 * nTab)));
    const int nShown = std::min(m_nMaxButtons, m_nVisibleButtons);
    // The caption is drawn in the page-button font: a larger one gets a taller caption.
    const int nCaptionText = std::max(KitGlobalData().textHeightHorz, GetPageButtonTextHeight());
    m_rectCaption =
        CRect(m_rectWndArea.left, m_rectWndArea.top + 3, m_rectWndArea.right, m_rectWndArea.top + 2 * 4 + nCaptionText);
    m_rectSplitter.left = m_rectWndArea.left;
    m_rectSplitter.right = m_rectWndArea.right;
    // In the same example, with three buttons shown, the splitter ends at 401 - 75 - 28 = 298 and
    // starts at 290. The stack then runs from 298 down to the toolbar at 373.
    m_rectSplitter.bottom = m_rectWndArea.bottom - nShown * nTab - nToolbarHeight;
    m_rectSplitter.top = m_rectSplitter.bottom - kSplitterHeight;
    m_rectWndArea.top = m_rectCaption.bottom;
    m_rectWndArea.bottom = m_rectSplitter.top;
    y = m_rectSplitter.bottom;
    yToolbar = rectClient.bottom - m_nBorderSize - 1 - nToolbarHeight;
  } else {
    m_rectCaption.SetRectEmpty();
    m_rectSplitter.SetRectEmpty();
    // Leaves one pixel above and below when page buttons are drawn; a single page with its button
    // hidden gets the full area.
    if (nVisible > 1 || !m_bHideSingleTab) m_rectWndArea.DeflateRect(0, 1);
    y = m_rectWndArea.top;
  }

  const BOOL bNoButtons = nVisible == 1 && m_bHideSingleTab;
  CRect rectScrollUp, rectScrollDown;
  for (int i = 0; i < m_iTabsNum; ++i) {
    CKitTabInfo* pTab = m_arTabs[i];
    if (bNoButtons || !pTab->m_bVisible) {
      pTab->m_rect.SetRectEmpty();
      continue;
    }
    pTab->m_rect = CRect(m_rectWndArea.left, y, m_rectWndArea.right + 1, y + nTab);
    // A button that would reach into the toolbar is emptied, which hands its page to
    // RebuildToolBar. With the toolbar at 373, a button from 348 to 373 stays and the next one,
    // ending at 398, goes. Since y moves on regardless, all later visible pages go too.
    if (b2003 && y + nTab > yToolbar) pTab->m_rect.SetRectEmpty();
    // The up button takes a square from the right end of the active page's button, the down button
    // one from the next visible page's button. A button ending at x 201 with height 25 then ends
    // at 176. The test for an empty down rectangle stops further pages from giving up width.
    if (!b2003 && m_bScrollButtons && (i == m_iActiveTab || (i > m_iActiveTab && rectScrollDown.IsRectEmpty() &&
                                                              !rectScrollUp.IsRectEmpty()))) {
      CRect& rectSquare = i == m_iActiveTab ? rectScrollUp : rectScrollDown;
      rectSquare = CRect(pTab->m_rect.right - nTab, pTab->m_rect.top, pTab->m_rect.right, pTab->m_rect.bottom);
      pTab->m_rect.right -= nTab;
    }
    if (b2003 || i != m_iActiveTab) {
      y += nTab;
      continue;
    }
    // The active page lies under its button; the buttons after it stand against the bottom.
    m_rectWndArea.top = pTab->m_rect.bottom;
    // The buttons still to come are counted so that they can end at the bottom. With three pages,
    // the first one active, an area from 2 to 400 and buttons of 25, the page runs from 27 to 400
    // - 50 = 350 and the other buttons start at 351 and 376.
    int nAfter = 0;
    for (int j = i + 1; j < m_iTabsNum; ++j)
      if (m_arTabs[j]->m_bVisible) ++nAfter;
    y = m_rectWndArea.bottom - nTab * nAfter;
    m_rectWndArea.bottom = y;
    y += 1;
  }
  if (!b2003 && m_bScrollButtons) {
    int iLast = -1;
    GetLastVisibleTab(iLast);
    // When the active page is the last visible one, no button follows it to hold the down button.
    // The page then gives up a strip of one button height at its bottom.
    if (iLast == m_iActiveTab) {
      m_rectWndArea.bottom -= nTab;
      rectScrollDown = CRect(m_rectWndArea.right + 1 - nTab, m_rectWndArea.bottom, m_rectWndArea.right + 1,
                             m_rectWndArea.bottom + nTab);
    }
    if (m_btnUp.GetSafeHwnd() != nullptr) m_btnUp.MoveWindow(rectScrollUp, FALSE);
    if (m_btnDown.GetSafeHwnd() != nullptr) m_btnDown.MoveWindow(rectScrollDown, FALSE);
  }

  for (int i = 0; i < m_iTabsNum; ++i) {
    CKitTabInfo* pTab = m_arTabs[i];
    if (!pTab->m_bVisible || pTab->m_pWnd == nullptr || pTab->m_pWnd->GetSafeHwnd() == nullptr) continue;
    // A page may sit in a wrapper window. The wrapper gets position and size; the inner window
    // gets the size only, as its position is relative to the wrapper.
    CWnd* pInner = GetTabWndNoWrapper(i);
    if (auto* pPane = dynamic_cast<CKitOutlookBarPane*>(pInner)) {
      pPane->m_nSize = m_rectWndArea.Width();
      // The pane has the flag just for the resize that follows; it is cleared right after, so that
      // later resizes of the pane are not affected.
      pPane->m_bDontAdjustLayout = m_bDontAdjustLayout;
    }
    pTab->m_pWnd->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width(),
                               m_rectWndArea.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (pInner != nullptr && pInner != pTab->m_pWnd) pInner->SetWindowPos(nullptr, 0, 0, m_rectWndArea.Width(),
                                                                          m_rectWndArea.Height(),
                                                                          SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    if (auto* pPane = dynamic_cast<CKitOutlookBarPane*>(pInner)) pPane->m_bDontAdjustLayout = FALSE;
  }

  // The 2003 look keeps its caption and toolbar even without pages. In the plain look a window
  // with no visible page hides itself.
  if (nVisible > 0 || b2003) {
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    if (b2003) {
      if (m_wndToolBar.GetSafeHwnd() != nullptr) {
        m_wndToolBar.SetWindowPos(nullptr, rectClient.left, yToolbar, rectClient.Width(), nToolbarHeight,
                                  SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // Must come after the page pass, because the empty rectangles decide which pages appear
        // here.
        RebuildToolBar();
      }
      return;
    }
  } else {
    ShowWindow(SW_HIDE);
  }
  if (m_wndToolBar.GetSafeHwnd() != nullptr) m_wndToolBar.ShowWindow(SW_HIDE);
  if (m_btnUp.GetSafeHwnd() != nullptr) m_btnUp.RedrawWindow();
  if (m_btnDown.GetSafeHwnd() != nullptr) m_btnDown.RedrawWindow();
  if (CWnd* pParent = GetParent()) pParent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

std::vector<int> CKitOutlookWnd::GetToolbarPages() const {
  std::vector<int> pages;
  if (!IsMode2003()) return pages;
  for (int i = 0; i < m_iTabsNum; ++i)
    if (m_arTabs[i]->m_bVisible && m_arTabs[i]->m_rect.IsRectEmpty()) pages.push_back(i);
  return pages;
}

void CKitOutlookWnd::ShowMoreButtons() {
  // m_nVisibleButtons is the number wanted and m_nMaxButtons the number that fits; the layout
  // shows the smaller. No limit is checked here, so WindowProc asks CanShowMoreButtons first.
  ++m_nVisibleButtons;
  m_bDontAdjustLayout = TRUE;
  RecalcLayout();
  m_bDontAdjustLayout = FALSE;
}

void CKitOutlookWnd::ShowFewerButtons() {
  // Because -1 means all pages, a step down from 0 would bring every button back. The caller has
  // to ask CanShowFewerButtons first, as WindowProc does.
  --m_nVisibleButtons;
  m_bDontAdjustLayout = TRUE;
  RecalcLayout();
  m_bDontAdjustLayout = FALSE;
}

void CKitOutlookWnd::OnOptions() {
  CKitOutlookOptionsDlg dlg(*this);
  if (dlg.DoModal() != IDOK) return;
  m_bDontAdjustLayout = TRUE;
  RecalcLayout();
  m_bDontAdjustLayout = FALSE;
}

void CKitOutlookWnd::RemoveAllTabs() {
  CKitBaseTabWnd::RemoveAllTabs();
  // Pages added later start again with as many buttons as fit.
  m_nVisibleButtons = -1;
}

void CKitOutlookWnd::SetScrollButtons(BOOL bShow, BOOL bEnableUp, BOOL bEnableDown) {
  // The 2003 layout reserves no room for scroll buttons, so a request for them is turned into a
  // request to hide them.
  if (IsMode2003()) bShow = FALSE;
  const BOOL bChanged = bShow != m_bScrollButtons;
  m_bScrollButtons = bShow;
  if (m_btnUp.GetSafeHwnd() != nullptr && m_btnDown.GetSafeHwnd() != nullptr) {
    if (bShow) {
      m_btnUp.ShowWindow(SW_SHOWNOACTIVATE);
      m_btnDown.ShowWindow(SW_SHOWNOACTIVATE);
      m_btnUp.EnableWindow(bEnableUp);
      m_btnDown.EnableWindow(bEnableDown);
      m_btnUp.SetStdImage(CKitMenuGlyphs::IdArowUpLarge, bEnableUp ? 0 : CKitMenuGlyphs::ImageGray);
      m_btnDown.SetStdImage(CKitMenuGlyphs::IdArowDownLarge, bEnableDown ? 0 : CKitMenuGlyphs::ImageGray);
    } else {
      m_btnUp.ShowWindow(SW_HIDE);
      m_btnDown.ShowWindow(SW_HIDE);
    }
    m_btnUp.RedrawWindow();
    m_btnDown.RedrawWindow();
  }
  // Only showing or hiding changes the widths of the page buttons. A mere change of the enabled
  // state is covered by the redraw above.
  if (bChanged) RecalcLayout();
}

// ---- Hit tests ----

void CKitOutlookWnd::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
  rectTabAreaTop.SetRectEmpty();
  rectTabAreaBottom.SetRectEmpty();
  // Collects the buttons into at most two unbroken runs. A button joins the current run if its top
  // equals that run's bottom; the first gap starts the lower run. Buttons at 2 to 27, 351 to 376
  // and 376 to 401 give 2 to 27 and 351 to 401.
  CRect* pArea = &rectTabAreaTop;
  for (int i = 0; i < m_iTabsNum; ++i) {
    const CRect& rect = m_arTabs[i]->m_rect;
    if (!m_arTabs[i]->m_bVisible || rect.IsRectEmpty()) continue;
    if (pArea->IsRectEmpty()) {
      *pArea = rect;
    } else if (rect.top == pArea->bottom) {
      pArea->bottom = rect.bottom;
    } else if (pArea == &rectTabAreaTop) {
      pArea = &rectTabAreaBottom;
      *pArea = rect;
    } else {
      break;
    }
  }
  if (GetSafeHwnd() == nullptr) return;
  if (!rectTabAreaTop.IsRectEmpty()) ClientToScreen(&rectTabAreaTop);
  if (!rectTabAreaBottom.IsRectEmpty()) ClientToScreen(&rectTabAreaBottom);
}

BOOL CKitOutlookWnd::IsPtInTabArea(CPoint point) const {
  CRect rectTop, rectBottom;
  GetTabArea(rectTop, rectBottom);
  // GetTabArea returns screen coordinates under the same condition, so both sides of the
  // comparison stay in one system.
  if (GetSafeHwnd() != nullptr) ClientToScreen(&point);
  return rectTop.PtInRect(point) || rectBottom.PtInRect(point);
}

BOOL CKitOutlookWnd::IsTabDetachable(int iTab) const {
  return IsMode2003() ? FALSE : CKitBaseTabWnd::IsTabDetachable(iTab);
}

CWnd* CKitOutlookWnd::FindTargetWnd(const CPoint& point) {
  for (int i = 0; i < m_iTabsNum; ++i)
    if (m_arTabs[i]->m_bVisible && m_arTabs[i]->m_rect.PtInRect(point)) return nullptr;
  return GetParent();
}

// ---- Page switch ----

BOOL CKitOutlookWnd::WillAnimate(int iTab) const {
  // Only a click on a page button animates: the page must be highlighted and pressed at once. A
  // switch made in code while no button is pressed takes the plain path, and the bar can still
  // refuse through OnBeforeAnimation.
  if (!s_bEnableAnimation || m_iHighlighted == -1 || m_iHighlighted != m_iPressed || m_iPressed != iTab || IsMode2003() ||
      KitGlobalData().isRemoteSession)
    return FALSE;
  auto* pBar = dynamic_cast<CKitOutlookBar*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
  return pBar == nullptr || pBar->OnBeforeAnimation(iTab);
}

// Returns TRUE without any notification when the page is already active, so repeated calls are
// cheap. An invalid index or a page without a window changes nothing and returns FALSE.
BOOL CKitOutlookWnd::SetActiveTab(int iTab) {
  if (!IsValidTab(iTab)) return FALSE;
  if (iTab == m_iActiveTab) return TRUE;
  // A page without a window cannot be shown: the active page stays as it is.
  CWnd* pNew = m_arTabs[iTab]->m_pWnd;
  if (pNew == nullptr || pNew->GetSafeHwnd() == nullptr) return FALSE;
  const int iOld = m_iActiveTab;
  CWnd* pOld = GetActiveWnd();
  const BOOL bAnimate = WillAnimate(iTab) && IsValidTab(iOld) && pOld != nullptr && pOld->GetSafeHwnd() != nullptr &&
                        pOld != pNew;
  // Set before RecalcLayout, which opens the page area under the active page's button. The old
  // page was fetched above, while it still was the active one.
  m_iActiveTab = iTab;
  auto* pBar = dynamic_cast<CKitOutlookBar*>(GetParent());
  if (bAnimate) {
    // Starts from the rectangles of the old layout and leaves them changed. The RecalcLayout that
    // follows puts the final ones in place, and the old page stays visible until its slide is
    // over.
    AnimatePageSwitch(iOld, iTab, pOld);
    pOld->ShowWindow(SW_HIDE);
    RecalcLayout();
    if (pBar != nullptr) pBar->OnAfterAnimation(iTab);
    pNew->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    pNew->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  } else {
    if (pOld != nullptr && pOld->GetSafeHwnd() != nullptr && pOld != pNew) pOld->ShowWindow(SW_HIDE);
    RecalcLayout();
    pNew->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    // A nudge of its size makes the page lay itself out again at its place; the docking layout
    // waits meanwhile.
    const BOOL bLocked = CKitDockManager::m_bRestoringLayout;
    CKitDockManager::m_bRestoringLayout = TRUE;
    CRect rect;
    pNew->GetWindowRect(&rect);
    pNew->SetWindowPos(nullptr, 0, 0, rect.Width() + 1, rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pNew->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The former value is put back instead of FALSE, so a layout restore already under way stays
    // locked.
    CKitDockManager::m_bRestoringLayout = bLocked;
    if (pBar != nullptr) pBar->OnAfterAnimation(iTab);
  }
  if (m_wndToolBar.GetSafeHwnd() != nullptr) m_wndToolBar.UpdatePageChecks(m_iActiveTab);
  UpdateBarCaption();
  Invalidate();
  // A switch after the first gives the new page the focus; a page that is a view becomes the
  // active view of its frame (which focuses it), so that commands reach it.
  if (iOld != -1) {
    auto* pView = dynamic_cast<CView*>(pNew);
    CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr;
    if (pFrame != nullptr)
      pFrame->SetActiveView(pView);
    else
      pNew->SetFocus();
  }
  return TRUE;
}

void CKitOutlookWnd::UpdateBarCaption() {
  auto* pBar = dynamic_cast<CKitOutlookBar*>(GetParent());
  if (pBar == nullptr || !pBar->IsCaptionFromActiveTab() || !IsValidTab(m_iActiveTab)) return;
  pBar->SetWindowText(m_arTabs[m_iActiveTab]->m_strText);
  // Floating, the caption is the mini frame's.
  CWnd* pFramed = pBar->IsFloating() && pBar->GetParent() != nullptr ? pBar->GetParent() : pBar;
  // The caption is outside the client area, which Invalidate does not reach, so its window is told
  // to paint its frame.
  pFramed->SendMessage(WM_NCPAINT);
}

void CKitOutlookWnd::AnimatePageSwitch(int iOld, int iNew, CWnd* pOld) {
  CRect rectOld;
  pOld->GetWindowRect(&rectOld);
  ScreenToClient(&rectOld);
  // Going to an earlier page moves buttons down, going to a later one moves them up. Between pages
  // 1 and 3 it is buttons 2 and 3 that move, in either direction.
  const BOOL bDown = iNew < iOld;
  // The buttons from below the upper page to the lower page's own.
  std::vector<int> moving;
  for (int i = std::min(iOld, iNew) + 1; i <= std::max(iOld, iNew); ++i)
    if (m_arTabs[i]->m_bVisible && !m_arTabs[i]->m_rect.IsRectEmpty()) moving.push_back(i);

  // The scroll buttons step aside; the buttons they stood beside take their width back.
  const BOOL bScrollButtons = m_bScrollButtons;
  if (bScrollButtons) {
    m_btnUp.ShowWindow(SW_HIDE);
    m_btnDown.ShowWindow(SW_HIDE);
    for (int i : {iNew, iNew + 1})
      if (IsValidTab(i) && !m_arTabs[i]->m_rect.IsRectEmpty()) m_arTabs[i]->m_rect.right = m_rectWndArea.right + 1;
  }
  // The copies are taken in the order of moving, so entry k of step.buttons below belongs to page
  // moving[k].
  std::vector<CRect> rects;
  for (int i : moving) rects.push_back(m_arTabs[i]->m_rect);
  const CKitOutlookPageAnimation animation(rectOld, rects, bDown);

  const BOOL bClipChildren = (GetStyle() & WS_CLIPCHILDREN) != 0;
  // With this style set, drawing would be cut off wherever a page window lies, and the moving
  // buttons have to be drawn over that area.
  if (bClipChildren) ModifyStyle(WS_CLIPCHILDREN, 0);
  const BOOL bLocked = CKitDockManager::m_bRestoringLayout;
  CKitDockManager::m_bRestoringLayout = TRUE;
  CBrush& brushFace = const_cast<CBrush&>(KitGlobalData().brushBarFace);
  for (int n = 1; n <= animation.GetStepCount(); ++n) {
    const CKitOutlookPageAnimation::Step step = animation.GetStep(n);
    pOld->SetWindowPos(nullptr, step.rectOldPage.left, step.rectOldPage.top, step.rectOldPage.Width(),
                       step.rectOldPage.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    for (size_t k = 0; k < moving.size(); ++k) m_arTabs[moving[k]]->m_rect = step.buttons[k];
    {
      // Draws directly because the loop handles no queued messages: an invalidated area would be
      // painted only after the last step.
      CClientDC dc(this);
      dc.FillRect(step.rectUncovered, &brushFace);
      DrawPageButtons(&dc);
    }
    s_pfnAnimationPause(CKitOutlookPageAnimation::kStepPauseMs);
  }
  CKitDockManager::m_bRestoringLayout = bLocked;
  if (bClipChildren) ModifyStyle(0, WS_CLIPCHILDREN);
  if (bScrollButtons) {
    m_btnUp.ShowWindow(SW_SHOWNOACTIVATE);
    m_btnDown.ShowWindow(SW_SHOWNOACTIVATE);
  }
}

// ---- Drops of Outlook buttons ----

DROPEFFECT CKitOutlookWnd::DropEffectAt(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  // A button is built from the dragged data just to check its type; the unique_ptr deletes it on
  // return.
  std::unique_ptr<CKitToolbarButton> pButton(CKitToolbarButton::CreateFromOleData(pDataObject));
  if (pButton == nullptr || !pButton->IsKindOf(RUNTIME_CLASS(CKitOutlookButton))) return DROPEFFECT_NONE;
  const int iTab = GetTabFromPoint(point);
  if (iTab < 0) return DROPEFFECT_NONE;
  // Hovering over a page button opens that page, which lets the drag go on into it. Drag-over
  // calls repeat, but SetActiveTab returns at once for a page that is already active.
  SetActiveTab(iTab);
  return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

DROPEFFECT CKitOutlookWnd::OnTabDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  // A drag that comes in straight over a page button switches to it as well.
  return DropEffectAt(pDataObject, dwKeyState, point);
}

DROPEFFECT CKitOutlookWnd::OnTabDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  return DropEffectAt(pDataObject, dwKeyState, point);
}

BOOL CKitOutlookWnd::OnTabDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
  // The chosen effect is turned back into a key state, so the drop passes the same test as the
  // drag. The result tells whether an Outlook button landed on a page button.
  return DropEffectAt(pDataObject, dropEffect == DROPEFFECT_COPY ? MK_CONTROL : 0, point) != DROPEFFECT_NONE;
}

// ---- Mouse ----

void CKitOutlookWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  // A press on the splitter is not passed to the base class, so it cannot press a page button as
  // well. The rectangle is empty outside the 2003 look.
  if (!m_rectSplitter.IsRectEmpty() && m_rectSplitter.PtInRect(point)) {
    SetCapture();
    m_bIsTracking = TRUE;
    return;
  }
  CKitBaseTabWnd::OnLButtonDown(nFlags, point);
}

void CKitOutlookWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  StopTracking();
  CKitBaseTabWnd::OnLButtonUp(nFlags, point);
}

void CKitOutlookWnd::OnCancelMode() {
  CKitBaseTabWnd::OnCancelMode();
  StopTracking();
}

void CKitOutlookWnd::StopTracking() {
  // Called on each button release and cancel, so it must not release a capture that was taken for
  // something other than the splitter.
  if (!m_bIsTracking) return;
  // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns.
  m_bIsTracking = FALSE;
  ReleaseCapture();
}

BOOL CKitOutlookWnd::DetachByDrag(CPoint point) {
  // GetKeyState is negative while the key is down, so a value of 0 or more means the button is no
  // longer held. In the 2003 look IsTabDetachable refuses every page.
  if (!m_bTrackSelectedTab || CWnd::GetCapture() != this || !IsValidTab(m_iActiveTab) ||
      !IsTabDetachable(m_iActiveTab) || ::GetKeyState(VK_LBUTTON) >= 0)
    return FALSE;
  CRect rectButton = m_arTabs[m_iActiveTab]->m_rect;
  // The pointer must leave the button by more than the system's drag distance. With a distance of
  // 4, a button from y 2 to 27 still holds it from -2 to 30.
  rectButton.InflateRect(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
  if (rectButton.PtInRect(point)) return FALSE;
  CWnd* pPage = GetActiveWnd();
  // The handle is kept because the page object may not survive the detaching; below it is looked
  // up again only if the window still exists.
  const HWND hPage = pPage != nullptr ? pPage->GetSafeHwnd() : nullptr;
  if (!DetachTab(KIT_DM_MOUSE, m_iActiveTab, FALSE)) return FALSE;
  // In the standard docking mode the drag goes on with the new floating frame's outline.
  auto* pBar = ::IsWindow(hPage) ? DYNAMIC_DOWNCAST(CKitBaseControlBar, CWnd::FromHandlePermanent(hPage)) : nullptr;
  CKitMiniFrameWnd* pFrame = pBar != nullptr ? pBar->GetParentMiniFrame(TRUE) : nullptr;
  // The mouse button is tested again, since it may have been released during the detaching, and a
  // drag would then have nothing to end it.
  if (pFrame != nullptr && (pBar->GetDockMode() & KIT_DT_STANDARD) && ::GetKeyState(VK_LBUTTON) < 0)
    pFrame->EnterDragMode();
  return TRUE;
}

BOOL CKitOutlookWnd::OnSetCursor() {
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  if (!m_rectSplitter.IsRectEmpty() && m_rectSplitter.PtInRect(point)) {
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
    return TRUE;
  }
  if (GetTabFromPoint(point) >= 0) {
    ::SetCursor(KitGlobalData().GetHandCursor());
    return TRUE;
  }
  return FALSE;
}

LRESULT CKitOutlookWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    // OnPaint fills the whole client area from a memory DC, so erasing first would only cause
    // flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_SIZE: {
      // The base class handles the new size first; RecalcLayout then has the last word on the
      // rectangles.
      const LRESULT lResult = CKitBaseTabWnd::WindowProc(message, wParam, lParam);
      RecalcLayout();
      return lResult;
    }
    case WM_SETCURSOR:
      if (OnSetCursor()) return TRUE;
      break;
    case WM_MOUSEMOVE:
      // After a detach the message ends here, so the base class does not handle a move for a page
      // that has left.
      if (DetachByDrag(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))) return 0;
      break;
    case WM_COMMAND:
      // A nonzero lParam is the handle of the control that sent the command; this identifies the
      // scroll buttons, as their ids are equal.
      if (lParam != 0 && ((HWND)lParam == m_btnUp.GetSafeHwnd() || (HWND)lParam == m_btnDown.GetSafeHwnd())) {
        if (auto* pBar = dynamic_cast<CKitOutlookBar*>(GetParent())) {
          CKitOutlookSrcrollButton& button = (HWND)lParam == m_btnUp.GetSafeHwnd() ? m_btnUp : m_btnDown;
          pBar->OnScroll(&button == &m_btnDown);
          // Scrolling may have disabled the button at the end of the range. A disabled window that
          // keeps the focus would leave the keyboard without effect.
          if (!button.IsWindowEnabled()) SetFocus();
        }
        return 0;
      }
      switch (LOWORD(wParam)) {
        case ID_KIT_OUTLOOK_SHOW_MORE:
          if (CanShowMoreButtons()) ShowMoreButtons();
          return 0;
        case ID_KIT_OUTLOOK_SHOW_FEWER:
          if (CanShowFewerButtons()) ShowFewerButtons();
          return 0;
        case ID_KIT_OUTLOOK_OPTIONS: OnOptions(); return 0;
        default: break;
      }
      break;
    default: break;
  }
  return CKitBaseTabWnd::WindowProc(message, wParam, lParam);
}

// ---- Painting ----

void CKitOutlookWnd::OnPaint() {
  CPaintDC dcPaint(this);
  CKitMemDC memDC(dcPaint, this);
  CDC* pDC = &memDC.GetDC();
  const CKitGlobalData& g = KitGlobalData();
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  CRect rectClient;
  GetClientRect(&rectClient);
  pDC->FillRect(rectClient, const_cast<CBrush*>(&g.brushBarFace));
  if (m_nBorderSize > 0) rectClient.DeflateRect(m_nBorderSize, m_nBorderSize);
  pDC->Draw3dRect(rectClient, g.colorBarShadow, g.colorBarShadow);
  CFont* pOldFont = pDC->SelectObject(GetPageButtonFont());
  pDC->SetBkMode(TRANSPARENT);
  DrawPageButtons(pDC);
  if (IsMode2003()) {
    if (!m_rectCaption.IsRectEmpty()) {
      // The colour is passed by reference: the look may replace the default, and the text is drawn
      // in whatever comes back.
      COLORREF clrText = g.colorBarText;
      pLook->OnFillOutlookBarCaption(pDC, m_rectCaption, clrText);
      CString strLabel;
      if (IsValidTab(m_iActiveTab)) strLabel = m_arTabs[m_iActiveTab]->m_strText;
      CRect rectText = m_rectCaption;
      rectText.DeflateRect(4, 0);
      pDC->SetTextColor(clrText);
      pDC->DrawText(strLabel, &rectText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    if (!m_rectSplitter.IsRectEmpty()) pLook->OnDrawOutlookBarSplitter(pDC, m_rectSplitter);
  }
  pDC->SelectObject(pOldFont);
}

CFont* CKitOutlookWnd::GetPageButtonFont() const {
  // Without an Outlook bar as parent, or without a font set on it, the regular font is used. The
  // const_cast is there because SelectObject takes a non-const pointer.
  auto* pBar = dynamic_cast<CKitOutlookBar*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
  CFont* pFont = pBar != nullptr ? pBar->GetButtonsFont() : nullptr;
  return pFont != nullptr ? pFont : const_cast<CFont*>(&KitGlobalData().fontRegular);
}

int CKitOutlookWnd::GetPageButtonTextHeight() const {
  const CKitGlobalData& g = KitGlobalData();
  CFont* pFont = GetPageButtonFont();
  if (pFont == &g.fontRegular) return g.textHeightHorz;
  // A screen DC is enough here, as it serves only to measure the font.
  CWindowDC dc(nullptr);
  CFont* pOldFont = dc.SelectObject(pFont);
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  dc.SelectObject(pOldFont);
  // Small fonts get less padding: a height of 14 gives 16, a height of 15 gives 20.
  // RecalcTabsHeight adds 5 more, so the latter needs a page button at least 25 high.
  return tm.tmHeight + (tm.tmHeight < 15 ? 2 : 5);
}

void CKitOutlookWnd::DrawPageButtons(CDC* pDC) {
  if (GetVisibleTabsNum() == 1 && m_bHideSingleTab) return;
  // Font and background mode are set and restored here because the animation calls this with a
  // fresh DC, not only OnPaint with one already prepared.
  CFont* pOldFont = pDC->SelectObject(GetPageButtonFont());
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  for (int i = 0; i < m_iTabsNum; ++i) DrawPageButton(pDC, i);
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOldFont);
}

void CKitOutlookWnd::DrawPageButton(CDC* pDC, int iTab) {
  CKitTabInfo* pTab = m_arTabs[iTab];
  CRect rect = pTab->m_rect;
  if (!pTab->m_bVisible || rect.IsRectEmpty()) return;
  const BOOL b2003 = IsMode2003();
  const BOOL bHighlighted = iTab == m_iHighlighted;
  // In the 2003 look the page is not attached to its button, so the active page's button is drawn
  // pressed to mark it.
  const BOOL bPressed = iTab == m_iPressed || (b2003 && iTab == m_iActiveTab);
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  COLORREF clrText = KitGlobalData().colorBarText;
  pLook->OnFillOutlookPageButton(pDC, rect, bHighlighted, bPressed, clrText);
  pLook->OnDrawOutlookPageButtonBorder(pDC, rect, bHighlighted, bPressed);

  int nImageWidth = 0;
  CImageList* pImages = GetImageList();
  // A page's own icon comes before the image list, where an index of -1 means no image.
  if (pTab->m_hIcon != nullptr || (pImages != nullptr && pTab->m_uiIcon != -1)) {
    const CSize sizeImage = m_sizeImage;
    nImageWidth = sizeImage.cx;
    // A button too narrow for the image leaves it out, but the label still starts after the space
    // meant for it.
    if (rect.Width() >= 4 + nImageWidth) {
      const CPoint pt(rect.left + 4, rect.top + (rect.Height() - sizeImage.cy) / 2);
      if (pTab->m_hIcon != nullptr)
        pDC->DrawState(pt, sizeImage, pTab->m_hIcon, DSS_NORMAL, (HBRUSH) nullptr);
      else
        pImages->Draw(pDC, pTab->m_uiIcon, pt, ILD_TRANSPARENT);
    }
  }
  CRect rectText = rect;
  // With an image 16 wide the label starts 24 from the left edge, without one it starts at 8.
  rectText.left += nImageWidth + 8;
  const BOOL bGripper = pTab->m_bIsDetachable && !b2003;
  // Of these 11 pixels the gripper gets 7, and 4 stay free at the right edge.
  if (bGripper) rectText.right -= 11;
  UINT uFormat = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
  // 0 aligns left, 2 right and other values centre the label; the 2003 look ignores the setting.
  if (b2003 || m_nPageButtonTextAlign == 0)
    uFormat |= DT_LEFT;
  else if (m_nPageButtonTextAlign == 2)
    uFormat |= DT_RIGHT;
  else
    uFormat |= DT_CENTER;
  pDC->SetTextColor(clrText);
  pDC->DrawText(pTab->m_strText, &rectText, uFormat);
  // A page that can be dragged off shows its gripper in the strip right of the label.
  if (bGripper) {
    const CRect rectGripper(rectText.right, rect.top + 2, rect.right - 4, rect.bottom - 2);
    pLook->OnDrawBarGripper(pDC, rectGripper, TRUE, nullptr);
  }
}
