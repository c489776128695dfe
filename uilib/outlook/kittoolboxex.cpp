/*
 * Builds a toolbox from task groups: a page is found through the window handle stored in its
 * group's task, so page numbers are group indexes and no separate list is kept. Adding, deleting
 * and resizing end in AdjustLayout, which measures the pages and lays out the pane in at most
 * three rounds. Pages can be added only once the pane has a window, and they are unlinked when it
 * is destroyed.
 */
#include "uilib/outlook/kittoolboxex.h"

#include "uilib/base/kitvisualmanager.h"
#include "uilib/outlook/kittoolboxpage.h"

IMPLEMENT_DYNCREATE(CKitToolBoxEx, CKitTasksPane)

CKitToolBoxEx::CKitToolBoxEx() {
  // Flush with the pane's edges: no margins, no gap between groups, captions from their left.
  using L = CKitTasksLayout;
  for (L::Metric m : {L::VertMargin, L::HorzMargin, L::GroupVertOffset, L::GroupCaptionHorzOffset,
                      L::GroupCaptionVertOffset})
    SetMetric(m, 0);
  EnableOffsetCustomControls(FALSE);
  EnableAnimation(TRUE);
}

CKitToolBoxPage* CKitToolBoxEx::PageOfGroup(int nGroup) const {
  const CKitTaskGroup* pGroup = GetGroup(nGroup);
  if (pGroup == nullptr) return nullptr;
  for (int i = 0; i < pGroup->GetTaskCount(); ++i) {
    const HWND hwnd = pGroup->GetTask(i)->m_hwndTask;
    if (hwnd == nullptr) continue;
    // The first task with a window decides for the whole group. FromHandlePermanent makes no
    // temporary object, so a handle without a CWnd of its own gives null.
    return dynamic_cast<CKitToolBoxPage*>(CWnd::FromHandlePermanent(hwnd));
  }
  return nullptr;
}

CKitToolBoxPage* CKitToolBoxEx::GetPage(int nPage) const { return PageOfGroup(nPage); }

int CKitToolBoxEx::GetPageNumber(const CKitToolBoxPage* pPage) const {
  for (int i = 0; i < GetGroupCount(); ++i)
    if (pPage != nullptr && PageOfGroup(i) == pPage) return i;
  return -1;
}

int CKitToolBoxEx::AddToolsPage(CKitToolBoxPage* pPage, LPCSTR lpszLabel) {
  if (pPage == nullptr || GetSafeHwnd() == nullptr) return -1;
  if (pPage->GetSafeHwnd() == nullptr && !pPage->Create(this, (UINT)(GetGroupCount() + 1))) return -1;
  pPage->SetTasksToolBox(this);
  const int nGroup = AddGroup(lpszLabel);
  if (nGroup < 0) return -1;
  // This height is a first value; AdjustLayout measures again once the layout has set the page's
  // width.
  AddWindow(nGroup, pPage->GetSafeHwnd(), pPage->GetRequiredHeight());
  AdjustLayout();
  return nGroup;
}

void CKitToolBoxEx::OnDeletePage(CKitToolBoxPage* pPage) {
  const int nPage = GetPageNumber(pPage);
  if (nPage < 0) return;
  RemoveGroup(nPage);
  AdjustLayout();
}

void CKitToolBoxEx::ReleasePages() {
  // A page that names another toolbox by now keeps its link.
  for (int i = 0; i < GetPageCount(); ++i)
    if (CKitToolBoxPage* pPage = GetPage(i); pPage != nullptr && pPage->GetTasksToolBox() == this)
      pPage->SetTasksToolBox(nullptr);
}

BOOL CKitToolBoxEx::OnClickTool(int nPage, int /*nTool*/) {
  CWnd* pOwner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
  // Without an owner only the post is skipped; the other pages still lose their choice.
  if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
    pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), (LPARAM)m_hWnd);
  // One tool is chosen in the whole toolbox.
  for (int i = 0; i < GetPageCount(); ++i)
    if (i != nPage)
      if (CKitToolBoxPage* pPage = GetPage(i)) pPage->ClearSelection();
  return GetPageCount();
}

void CKitToolBoxEx::AdjustLayout() {
  if (GetSafeHwnd() == nullptr) return;
  // A page's height follows from its width, which the layout gives it (and a scroll bar that
  // comes or goes changes): heights and layout are made again until they agree.
  for (int nPass = 0; nPass < 3; ++nPass) {
    BOOL bChanged = FALSE;
    for (int i = 0; i < GetGroupCount(); ++i) {
      CKitToolBoxPage* pPage = PageOfGroup(i);
      if (pPage == nullptr) continue;
      for (auto& pTask : GetGroup(i)->m_Tasks) {
        if (pTask->m_hwndTask != pPage->GetSafeHwnd()) continue;
        const int nHeight = pPage->GetRequiredHeight();
        if (pTask->m_nWindowHeight != nHeight) bChanged = TRUE;
        pTask->m_nWindowHeight = nHeight;
      }
    }
    // The first pass lays out even with unchanged heights, since the pane's width may be new. Say
    // a page stands at 100 and the pane became narrower: pass 0 lays out, pass 1 measures 120 and
    // lays out again, pass 2 finds 120 and stops. The limit of three ends the loop if a scroll bar
    // keeps coming and going.
    if (!bChanged && nPass > 0) break;
    RecalcLayout(FALSE);
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CKitToolBoxEx::OnFillBackground(CDC* pDC, CRect rectFill) {
  CKitVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rectFill, rectFill, FALSE);
}

void CKitToolBoxEx::OnSetTaskWindowHeight(HWND hwndTask, int nHiddenAbove) {
  // Other embedded windows fail the cast and are left alone.
  if (auto* pPage = dynamic_cast<CKitToolBoxPage*>(CWnd::FromHandlePermanent(hwndTask)))
    pPage->SetScrollOffset(nHiddenAbove);
}

LRESULT CKitToolBoxEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT lResult = CKitTasksPane::WindowProc(message, wParam, lParam);
      if (lResult != -1) EnableScrollButtons(FALSE);
      return lResult;
    }
    case WM_SIZE: {
      const LRESULT lResult = CKitTasksPane::WindowProc(message, wParam, lParam);
      AdjustLayout();
      return lResult;
    }
    // Comes before the base's handling, while the child windows still exist and their handles
    // still lead to the pages.
    case WM_DESTROY: ReleasePages(); break;
    case WM_CONTEXTMENU: {
      CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
      CRect rectClient;
      GetClientRect(&rectClient);
      ClientToScreen(&rectClient);
      // Both sides are in screen coordinates here. A menu opened from the keyboard carries -1, -1,
      // which normally falls outside and goes to the base.
      if (rectClient.PtInRect(pt) && OnShowToolboxContextMenu(pt, nullptr, -1)) return 0;
      break;
    }
    default: break;
  }
  return CKitTasksPane::WindowProc(message, wParam, lParam);
}
