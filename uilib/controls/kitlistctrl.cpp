/*
 * Sorts a report list from clicks on its header and supplies the colours and font of its cells
 * through custom draw. The header window is subclassed into the header member by whichever path
 * first finds one: taking over an existing window, WM_CREATE or a switch to report view. A column
 * click picks the direction from the header's mark and goes to SortByColumn, which records column
 * and direction before the row comparison reads them back through the list pointer. During
 * painting a replaced font is parked in a member between a cell's prepaint and postpaint stages.
 */
#include "uilib/controls/kitlistctrl.h"

#include "platform/app/afxmsg.h"
#include "platform/app/winapp.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/gdi.h"

IMPLEMENT_DYNAMIC(CKitListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CKitListCtrl, CListCtrl)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_STYLECHANGED()
ON_WM_SYSCOLORCHANGE()
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CKitListCtrl::OnColumnClick)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CKitListCtrl::OnCustomDraw)
END_MESSAGE_MAP()

namespace {
// The header is a child of the list: it is redrawn with it, or the list's painting covers it.
constexpr UINT kListRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN;
}

CKitListCtrl::CKitListCtrl() = default;

CKitListCtrl::~CKitListCtrl() {
  // The header window goes with the list; the member lets go of it first.
  if (m_wndHeader.GetSafeHwnd() != nullptr) m_wndHeader.UnsubclassWindow();
}

// Can be called repeatedly: a header already attached ends the call, and a list without a header
// window leaves the member empty for a later call to fill.
void CKitListCtrl::AttachHeader() {
  if (m_wndHeader.GetSafeHwnd() != nullptr) return;
  HWND hHeader = (HWND)::SendMessageA(m_hWnd, LVM_GETHEADER, 0, 0);
  if (hHeader != nullptr) m_wndHeader.SubclassWindow(hHeader);
}

void CKitListCtrl::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  // A list from a dialog template attaches here; one made by the class at WM_CREATE.
  AttachHeader();
}

int CKitListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CListCtrl::OnCreate(lpCreateStruct) == -1) return -1;
  AttachHeader();
  return 0;
}

void CKitListCtrl::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct) {
  CListCtrl::OnStyleChanged(nStyleType, lpStyleStruct);
  // A list that gains report view gets its header now.
  if (nStyleType == GWL_STYLE && (lpStyleStruct->styleNew & LVS_TYPEMASK) == LVS_REPORT &&
      (lpStyleStruct->styleOld & LVS_TYPEMASK) != LVS_REPORT)
    AttachHeader();
}

void CKitListCtrl::OnSysColorChange() {
  CListCtrl::OnSysColorChange();
  RedrawWindow(nullptr, nullptr, kListRedrawNow);
}

void CKitListCtrl::OnSize(UINT nType, int cx, int cy) {
  CListCtrl::OnSize(nType, cx, cy);
  RedrawWindow(nullptr, nullptr, kListRedrawNow);
}

void CKitListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* pNMListView = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  const int iColumn = pNMListView->iSubItem;
  const BOOL bShiftIsPressed = (::GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
  const int nColumnState = GetSortHeader().GetColumnState(iColumn);
  // State 1 turns to descending, while -1 and 0 both give ascending, so an unsorted column starts
  // ascending and further clicks alternate.
  const BOOL bAscending = nColumnState != 1;
  SortByColumn(iColumn, bAscending, bShiftIsPressed && GetSortHeader().IsMultipleSort());
  *pResult = 0;
}

int CALLBACK CKitListCtrl::CompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
  auto* pList = reinterpret_cast<CKitListCtrl*>(lParamSort);
  int nResult = pList->CompareRows(lParam1, lParam2, pList->m_iSortedColumn);
  return pList->m_bAscending ? nResult : -nResult;
}

void CKitListCtrl::SortByColumn(int iColumn, BOOL bAscending, BOOL bAdd) {
  if (GetSafeHwnd() == nullptr) return;
  CWaitCursor wait;
  GetSortHeader().SetSortColumn(iColumn, bAscending, bAdd);
  // Both members must be set before SortItems, since CompareProc reads them during the sort. A
  // negative column clears the header's marks but still sorts, so CompareRows may receive it.
  m_iSortedColumn = iColumn;
  m_bAscending = bAscending;
  SortItems(CompareProc, (DWORD_PTR)this);
}

int CKitListCtrl::CompareRows(LPARAM, LPARAM, int) { return 0; }

COLORREF CKitListCtrl::GetCellTextColour(int, int) { return GetTextColor(); }

COLORREF CKitListCtrl::GetCellBackColour(int, int) { return GetBkColor(); }

HFONT CKitListCtrl::GetCellFont(int, int, DWORD_PTR) { return nullptr; }

void CKitListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* lplvcd = reinterpret_cast<LPNMLVCUSTOMDRAW>(pNMHDR);
  *pResult = CDRF_DODEFAULT;
  // The control reports the next, finer stage only when the one before asked for it, so dropping
  // either notify flag would stop the cell colours and fonts.
  switch (lplvcd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      *pResult = CDRF_NOTIFYITEMDRAW;
      break;
    case CDDS_ITEMPREPAINT:
      *pResult = CDRF_NOTIFYSUBITEMDRAW;
      break;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const int iRow = (int)lplvcd->nmcd.dwItemSpec;
      const int iColumn = lplvcd->iSubItem;
      lplvcd->clrTextBk = GetCellBackColour(iRow, iColumn);
      lplvcd->clrText = GetCellTextColour(iRow, iColumn);
      HFONT hFont = GetCellFont(iRow, iColumn, lplvcd->nmcd.lItemlParam);
      if (hFont != nullptr) {
        // The font being replaced is kept until the postpaint stage of the same cell, which
        // CDRF_NOTIFYPOSTPAINT requests; there it is selected back and the member cleared.
        m_hOldFont = (HFONT)::SelectObject(lplvcd->nmcd.hdc, hFont);
        *pResult = CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;
      }
      break;
    }
    case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM:
      if (m_hOldFont != nullptr) {
        ::SelectObject(lplvcd->nmcd.hdc, m_hOldFont);
        m_hOldFont = nullptr;
      }
      break;
    default:
      break;
  }
}
