// CKitPropSheetTab and CKitPropSheetList: the sheet's one-note tab window and its page list.
#include "uilib/controls/kitpropsheettab.h"

#include "platform/app/cmdtarget.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitpropertysheet.h"

IMPLEMENT_DYNAMIC(CKitPropSheetTab, CKitTabWnd)
IMPLEMENT_DYNAMIC(CKitPropSheetList, CListBox)

// ---- Tab window --------------------------------------------------------------------------------

CKitPropSheetTab::CKitPropSheetTab() {
  // The pages are the sheet's children: the sheet shows, hides and places them.
  SetDialogControl(TRUE);
  SetHideInactiveWindows(FALSE);
  SetResizeWindows(FALSE);
  SetAutoDestroyWindows(FALSE);
}

// While m_bSyncing is set, a call that comes back through the virtual SetActiveTab goes straight
// to the base, so the sheet is not asked to change pages a second time.
void CKitPropSheetTab::SyncActiveTab(int iTab) {
  m_bSyncing = TRUE;
  CKitTabWnd::SetActiveTab(iTab);
  EnsureVisible(iTab);
  m_bSyncing = FALSE;
}

void CKitPropSheetTab::AddPageTab(CWnd* pPage, LPCSTR lpszLabel, UINT uiImage) {
  // Should adding the tab activate it, the flag keeps that activation inside the tab window.
  m_bSyncing = TRUE;
  AddTab(pPage, lpszLabel, uiImage, FALSE);
  m_bSyncing = FALSE;
}

BOOL CKitPropSheetTab::SetActiveTab(int iTab) {
  if (m_bSyncing || m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr) return CKitTabWnd::SetActiveTab(iTab);
  // The tab index is used directly as the page index, so tabs must stand in the same order as the
  // sheet's pages.
  if (iTab < 0 || iTab >= m_pParent->GetPageCount()) return FALSE;
  CWaitCursor wait;
  // The sheet changes first because the current page may refuse; returning here leaves the old tab
  // active. A page that is already active is not activated again.
  if (iTab != m_pParent->GetActiveIndex() && !m_pParent->SetActivePage(iTab)) return FALSE;
  m_bSyncing = TRUE;
  const BOOL bDone = CKitTabWnd::SetActiveTab(iTab);
  m_bSyncing = FALSE;
  if (!bDone) return FALSE;
  // The page covers the tab window's window area.
  if (CPropertyPage* pPage = m_pParent->GetPage(iTab); pPage != nullptr && pPage->GetSafeHwnd() != nullptr) {
    CRect rectArea;
    GetWndArea(rectArea);
    // The page is placed in the sheet's client coordinates, while the area was measured in the tab
    // window's.
    MapWindowPoints(m_pParent, rectArea);
    pPage->SetWindowPos(nullptr, rectArea.left, rectArea.top, rectArea.Width(), rectArea.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return TRUE;
}

// ---- List ----------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKitPropSheetList, CListBox)
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

void CKitPropSheetList::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
  // The 12 extra pixels surround the text, which is centred vertically: a text height of 15 gives
  // rows of 27.
  lpMIS->itemHeight = (UINT)(g_KitGlobalData.textHeightHorz + 12);
}

void CKitPropSheetList::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  const int nIndex = (int)lpDIS->itemID;
  // An owner-drawn list with no items can be asked to draw item -1, for its focus.
  if (nIndex < 0) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  const CRect rect = lpDIS->rcItem;
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  CFont* pOldFont = pDC->SelectObject(&g_KitGlobalData.fontRegular);
  // The item data must be the page's pointer; here it is only compared with the sheet's active
  // page.
  auto* pPage = reinterpret_cast<CPropertyPage*>(GetItemData(nIndex));
  const BOOL bActive = m_pParent != nullptr && pPage != nullptr && m_pParent->GetActivePage() == pPage;
  const BOOL bHot = nIndex == m_nHotItem;
  COLORREF clrText = g_KitGlobalData.colorWindowText;
  if (bHot || bActive) {
    const COLORREF clr = CKitVisualManager::GetInstance()->OnDrawPropSheetListItem(pDC, m_pParent, rect, bHot, bActive);
    // A result of -1 means the visual manager has no text colour of its own, so the window text
    // colour stays.
    if (clr != (COLORREF)-1) clrText = clr;
  }
  const COLORREF clrOld = pDC->SetTextColor(clrText);
  CString strText;
  GetText(nIndex, strText);
  CRect rectText = rect;
  rectText.DeflateRect(10, 0);
  pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  pDC->SetTextColor(clrOld);
  pDC->SelectObject(pOldFont);
  pDC->SetBkMode(nOldMode);
}

void CKitPropSheetList::InvalidateItem(int nItem) {
  CRect rect;
  if (nItem >= 0 && GetItemRect(nItem, rect) != LB_ERR) InvalidateRect(rect);
}

void CKitPropSheetList::OnMouseMove(UINT nFlags, CPoint point) {
  Default();
  int nHot = -1;
  // A point below the last item matches nothing and leaves -1, which clears the hot item.
  for (int i = 0; i < GetCount(); ++i) {
    CRect rect;
    if (GetItemRect(i, rect) != LB_ERR && rect.PtInRect(point)) {
      nHot = i;
      break;
    }
  }
  (void)nFlags;
  if (!m_bTracked) {
    // A leave request is good for one notification, so the flag stops repeated requests until
    // OnMouseLeave clears it.
    m_bTracked = TRUE;
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
    ::TrackMouseLeave(&tme);
  }
  if (nHot != m_nHotItem) {
    // Both the old and the new hot item need painting; InvalidateItem ignores -1, and the update
    // then paints them together.
    InvalidateItem(m_nHotItem);
    m_nHotItem = nHot;
    InvalidateItem(m_nHotItem);
    UpdateWindow();
  }
}

void CKitPropSheetList::OnMouseLeave() {
  m_bTracked = FALSE;
  if (m_nHotItem < 0) return;
  CRect rect;
  const BOOL bRect = GetItemRect(m_nHotItem, rect) != LB_ERR;
  // The index is cleared before the redraw because RDW_UPDATENOW paints at once, and DrawItem
  // reads the index to decide on the hot look.
  m_nHotItem = -1;
  if (bRect) RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
