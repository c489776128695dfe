/*
 * Holds the auto-hide toolbars of one frame side in a single row and takes their panes out of
 * auto-hide mode again. DockControlBar makes the row for the first toolbar, puts later ones into
 * it and has RepositionRows arrange them. First and last marks on the toolbars divide the row into
 * groups, which GetGroupOf collects and UnSetAutoHideMode gives back as a whole. Since giving back
 * a pane may end its toolbar, that path keeps window handles and looks each one up again before
 * use.
 */
#include "uilib/docking/kitautohidedockbar.h"

#include <vector>

#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/docking/kitautohidebutton.h"
#include "uilib/docking/kitautohidetoolbar.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/docking/kitdockingcontrolbar.h"

IMPLEMENT_DYNCREATE(CKitAutoHideDockBar, CKitDockBar)

int CKitAutoHideDockBar::m_nExtraSpace = 2;

namespace {

// The panes of the given toolbars, by their windows: giving one back may end its toolbar.
std::vector<HWND> PanesOfToolbars(const std::vector<HWND>& toolbars) {
  std::vector<HWND> panes;
  for (HWND hBar : toolbars) {
    // FromHandlePermanent makes no temporary wrapper, so a window without a lasting object gives
    // null here, as does one of another class.
    auto* pBar = ::IsWindow(hBar) ? DYNAMIC_DOWNCAST(CKitAutoHideToolBar, CWnd::FromHandlePermanent(hBar)) : nullptr;
    if (pBar == nullptr) continue;
    const CObList& buttons = pBar->GetButtons();
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
      CKitDockingControlBar* pPane = static_cast<CKitAutoHideButton*>(buttons.GetNext(pos))->GetAutoHideWindow();
      if (pPane != nullptr) panes.push_back(pPane->GetSafeHwnd());
    }
  }
  return panes;
}

// Null, dead and foreign handles all give null, so a caller may keep handles across calls that
// destroy windows.
CKitDockingControlBar* AutoHidePaneOf(HWND hPane) {
  return ::IsWindow(hPane) ? DYNAMIC_DOWNCAST(CKitDockingControlBar, CWnd::FromHandlePermanent(hPane)) : nullptr;
}

}  // namespace

BOOL CKitAutoHideDockBar::CanAcceptBar(const CKitBaseControlBar* pBar) {
  return pBar != nullptr && const_cast<CKitBaseControlBar*>(pBar)->IsKindOf(RUNTIME_CLASS(CKitAutoHideToolBar));
}

BOOL CKitAutoHideDockBar::DockControlBar(CKitControlBar* pBar, KitDockMethod /*dockMethod*/, LPCRECT lpRect) {
  // CanAcceptBar refuses null, so pBar can be used freely from here on.
  if (!CanAcceptBar(pBar) || pBar->GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr) return FALSE;
  // Docking a toolbar twice succeeds without listing it a second time.
  if (m_lstControlBars.Find(pBar) != nullptr) return TRUE;
  const BOOL bHorz = IsHorizontal();
  const CSize size = pBar->CalcFixedLayout(FALSE, bHorz);
  // A toolbar 22 thick makes a new row of 24. The value is used only for the first toolbar; later
  // ones join the row as it is.
  const int nThickness = (bHorz ? size.cy : size.cx) + m_nExtraSpace;
  CKitDockBarRow* pRow = nullptr;
  if (m_lstDockBarRows.IsEmpty()) {
    pRow = AddRow(nullptr, nThickness);
    if (pRow == nullptr) return FALSE;
    // On the right and at the bottom the space lies on the inner side, between the frame's
    // edge and the buttons.
    pRow->SetExtraSpace(m_nExtraSpace, (GetCurrentAlignment() & (CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM)) != 0 ? 1 : 0);
  } else {
    pRow = static_cast<CKitDockBarRow*>(m_lstDockBarRows.GetHead());
  }
  pRow->AddControlBarFromRect(pBar, KIT_DM_RECT, lpRect, TRUE);
  ShowWindow(SW_SHOWNOACTIVATE);
  m_lstControlBars.AddTail(pBar);
  AdjustFrameDockingLayout();
  // The client rectangle is read after the frame's layout has been adjusted, since that may resize
  // this bar.
  CRect rectClient;
  GetClientRect(&rectClient);
  RepositionRows(rectClient);
  return TRUE;
}

void CKitAutoHideDockBar::RepositionRows(const CRect& /*rectNewClient*/) {
  if (m_lstDockBarRows.IsEmpty()) return;
  auto* pRow = static_cast<CKitDockBarRow*>(m_lstDockBarRows.GetHead());
  // The corner offset keeps the buttons clear of the auto-hide bar across the corner.
  pRow->ArrangeBars(m_nRowOffset + m_nOffsetLeft + g_KitGlobalData.autoHideBarMargin,
                    g_KitGlobalData.autoHideBarSpacing);
}

// In a row A (first), B, C (last), D (first and last), asking for B gives A, B, C and asking for D
// gives D alone. A toolbar that is in no row forms a group by itself.
void CKitAutoHideDockBar::GetGroupOf(CKitAutoHideToolBar* pAutoHideToolbar, CObList& lstGroup) {
  lstGroup.RemoveAll();
  CKitDockBarRow* pRow = pAutoHideToolbar != nullptr ? FindRowOfBar(pAutoHideToolbar) : nullptr;
  if (pRow == nullptr) {
    if (pAutoHideToolbar != nullptr) lstGroup.AddTail(pAutoHideToolbar);
    return;
  }
  CObList lstCurrent;
  BOOL bFound = FALSE;
  const CObList& bars = pRow->GetControlBarList();
  for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = DYNAMIC_DOWNCAST(CKitAutoHideToolBar, bars.GetNext(pos));
    if (pBar == nullptr) continue;
    // A first mark starts afresh even when the group before it had no last mark.
    if (pBar->m_bFirstInGroup) lstCurrent.RemoveAll();
    lstCurrent.AddTail(pBar);
    if (pBar == pAutoHideToolbar) bFound = TRUE;
    if (pBar->m_bLastInGroup) {
      if (bFound) break;
      lstCurrent.RemoveAll();
    }
  }
  // A toolbar can be found and yet be gone from the list, when another first mark came before any
  // last mark; it is then returned alone. If the row simply ends without a last mark, the toolbars
  // collected so far are the group.
  if (!bFound || lstCurrent.Find(pAutoHideToolbar) == nullptr) {
    lstGroup.AddTail(pAutoHideToolbar);
    return;
  }
  lstGroup.AddTail(&lstCurrent);
}

void CKitAutoHideDockBar::UnSetAutoHideMode(CKitAutoHideToolBar* pAutoHideToolbar) {
  if (pAutoHideToolbar == nullptr) {
    // Every group, by its first toolbar.
    std::vector<HWND> firsts;
    // The handles are gathered before anything is given back, because the calls below may change
    // m_lstControlBars during the walk.
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
      auto* pBar = DYNAMIC_DOWNCAST(CKitAutoHideToolBar, m_lstControlBars.GetNext(pos));
      if (pBar != nullptr && pBar->m_bFirstInGroup) firsts.push_back(pBar->GetSafeHwnd());
    }
    for (HWND hBar : firsts) {
      auto* pBar = ::IsWindow(hBar) ? DYNAMIC_DOWNCAST(CKitAutoHideToolBar, CWnd::FromHandlePermanent(hBar)) : nullptr;
      if (pBar != nullptr) UnSetAutoHideMode(pBar);
    }
    return;
  }
  CObList lstGroup;
  GetGroupOf(pAutoHideToolbar, lstGroup);
  std::vector<HWND> first, further;
  for (POSITION pos = lstGroup.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitAutoHideToolBar*>(lstGroup.GetNext(pos));
    (first.empty() ? first : further).push_back(pBar->GetSafeHwnd());
  }
  // Both pane lists must be complete before the first pane is given back, as the toolbars they are
  // read from may not outlive that step.
  const std::vector<HWND> firstPanes = PanesOfToolbars(first);
  const std::vector<HWND> furtherPanes = PanesOfToolbars(further);
  // Panes of the first toolbar go back on their own; those of the further toolbars then follow
  // with the first pane as their target. The mode test skips a pane that an earlier step already
  // took out.
  for (HWND hPane : firstPanes) {
    if (CKitDockingControlBar* pPane = AutoHidePaneOf(hPane); pPane != nullptr && pPane->IsInAutoHideMode())
      pPane->UnSetAutoHideMode(nullptr);
  }
  // The first pane is looked up again after its own return. If it no longer exists, the further
  // panes get null, just as the first ones did.
  CKitDockingControlBar* pFirst = firstPanes.empty() ? nullptr : AutoHidePaneOf(firstPanes.front());
  for (HWND hPane : furtherPanes) {
    if (CKitDockingControlBar* pPane = AutoHidePaneOf(hPane); pPane != nullptr && pPane->IsInAutoHideMode())
      pPane->UnSetAutoHideMode(pFirst);
  }
}

LRESULT CKitAutoHideDockBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // WM_PAINT fills the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: {
      CPaintDC dc(this);
      CRect rectClient;
      GetClientRect(&rectClient);
      // Declared after dc, the memory context is destroyed first, while the paint context it was
      // built on is still open.
      CKitMemDC memDC(dc, this);
      CKitVisualManager::GetInstance()->OnFillBarBackground(&memDC.GetDC(), this, rectClient, rectClient, FALSE);
      return 0;
    }
    default: break;
  }
  return CKitDockBar::WindowProc(message, wParam, lParam);
}
