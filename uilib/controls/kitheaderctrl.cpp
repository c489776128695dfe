/*
 * Paints a header control with its own code, leaving the background, item borders and sort arrows
 * to the visual manager and drawing images, bitmaps and labels itself. Sorting is recorded and
 * shown here, not carried out: a map holds 1 for an ascending column and -1 for a descending one,
 * and a column absent from it is unsorted. The mouse handlers keep the pressed flag and the
 * highlighted item, which OnPaint reads to choose the look of an item. OnPaint calls OnDrawItem
 * for the items in index order, then for any space to their right.
 */
#include "uilib/controls/kitheaderctrl.h"

#include "platform/app/afxmsg.h"
#include "platform/app/dialog.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"

IMPLEMENT_DYNAMIC(CKitHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CKitHeaderCtrl, CHeaderCtrl)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_CANCELMODE()
ON_WM_CREATE()
ON_MESSAGE(WM_SETFONT, &CKitHeaderCtrl::OnSetFont)
END_MESSAGE_MAP()

namespace {
constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
}

CKitHeaderCtrl::CKitHeaderCtrl() = default;
CKitHeaderCtrl::~CKitHeaderCtrl() = default;

// Runs from both PreSubclassWindow and OnCreate. It only ever sets the flag, so a second run
// changes nothing. The walk covers all ancestors, because the header may sit inside a list that is
// itself in the dialog.
void CKitHeaderCtrl::CommonInit() {
  // Inside a dialog the header takes the dialog's colours and font.
  for (CWnd* pParent = GetParent(); pParent != nullptr; pParent = pParent->GetParent()) {
    if (pParent->IsKindOf(RUNTIME_CLASS(CDialog))) {
      m_bIsDlgControl = TRUE;
      break;
    }
  }
}

void CKitHeaderCtrl::PreSubclassWindow() {
  CommonInit();
  CHeaderCtrl::PreSubclassWindow();
}

int CKitHeaderCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CHeaderCtrl::OnCreate(lpCreateStruct) == -1) return -1;
  CommonInit();
  return 0;
}

void CKitHeaderCtrl::SetSortColumn(int iColumn, BOOL bAscending, BOOL bAdd) {
  if (iColumn < 0) {
    m_mapColumnsStatus.RemoveAll();
    return;
  }
  // bAdd counts only while multiple sort is enabled. With it off, adding column 2 to a map holding
  // column 0 leaves column 2 alone.
  if (!bAdd || !m_bMultipleSort) m_mapColumnsStatus.RemoveAll();
  m_mapColumnsStatus.SetAt(iColumn, bAscending ? 1 : -1);
  if (GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void CKitHeaderCtrl::RemoveSortColumn(int iColumn) {
  m_mapColumnsStatus.RemoveKey(iColumn);
  if (GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, kRedrawNow);
}

int CKitHeaderCtrl::GetColumnState(int iColumn) const {
  int nState = 0;
  return m_mapColumnsStatus.Lookup(iColumn, nState) ? nState : 0;
}

// The map has no useful order, so the lowest column index is taken as the first sorted column:
// with columns 4 and 2 sorted the result is 2. It is -1 when nothing is sorted.
int CKitHeaderCtrl::GetSortColumn() const {
  int nFound = -1;
  for (POSITION pos = m_mapColumnsStatus.GetStartPosition(); pos != nullptr;) {
    int iColumn = 0, nState = 0;
    m_mapColumnsStatus.GetNextAssoc(pos, iColumn, nState);
    if (nFound == -1 || iColumn < nFound) nFound = iColumn;
  }
  return nFound;
}

BOOL CKitHeaderCtrl::IsAscending() const {
  int iColumn = GetSortColumn();
  // With no sorted column the answer is TRUE.
  return iColumn < 0 || GetColumnState(iColumn) >= 0;
}

void CKitHeaderCtrl::EnableMultipleSort(BOOL bEnable) {
  if (m_bMultipleSort == bEnable) return;
  m_bMultipleSort = bEnable;
  // Leaving multiple sort keeps only the first sorted column.
  if (!bEnable && m_mapColumnsStatus.GetCount() > 1) {
    // Column and state must be read before RemoveAll, which would lose them.
    int iColumn = GetSortColumn();
    int nState = GetColumnState(iColumn);
    m_mapColumnsStatus.RemoveAll();
    m_mapColumnsStatus.SetAt(iColumn, nState);
    if (GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, kRedrawNow);
  }
}

// A font set through WM_SETFONT wins over the dialog's default, and that over the library's
// regular font. The previously selected font is returned so that OnPaint can put it back.
CFont* CKitHeaderCtrl::SelectFont(CDC* pDC) {
  if (m_hFont != nullptr) return pDC->SelectObject(CFont::FromHandle(m_hFont));
  if (m_bIsDlgControl) return (CFont*)pDC->SelectStockObject(DEFAULT_GUI_FONT);
  return pDC->SelectObject(&g_KitGlobalData.fontRegular);
}

void CKitHeaderCtrl::OnFillBackground(CDC* pDC) {
  CRect rectClient;
  GetClientRect(rectClient);
  CKitVisualManager::GetInstance()->OnFillHeaderCtrlBackground(this, pDC, rectClient);
}

void CKitHeaderCtrl::OnDrawSortArrow(CDC* pDC, CRect rectArrow) {
  // The direction comes from m_bAscending, which OnDrawItem sets just before this call; an
  // override must read it there too.
  CKitVisualManager::GetInstance()->OnDrawHeaderCtrlSortArrow(this, pDC, rectArrow, m_bAscending);
}

void CKitHeaderCtrl::OnPaint() {
  CPaintDC dcPaint(this);
  CKitMemDC memDC(dcPaint, this);
  CDC* pDC = &memDC.GetDC();

  CRect rectClient;
  GetClientRect(rectClient);
  OnFillBackground(pDC);

  CFont* pOldFont = SelectFont(pDC);
  pDC->SetTextColor(g_KitGlobalData.colorBtnText);
  pDC->SetBkMode(TRANSPARENT);

  CPoint ptCursor;
  ::GetCursorPos(&ptCursor);
  ScreenToClient(&ptCursor);

  int xMax = 0;
  const int nCount = GetItemCount();
  for (int i = 0; i < nCount; i++) {
    HDHITTESTINFO hdHitTestInfo{};
    hdHitTestInfo.pt = ptCursor;
    int iHit = HitTest(&hdHitTestInfo);
    // An item looks pressed only while the cursor is still over it, so moving off with the button
    // held releases its look.
    BOOL bIsPressed = m_bIsMousePressed && iHit == i && (hdHitTestInfo.flags & HHT_ONHEADER) != 0;

    CRect rectItem;
    GetItemRect(i, rectItem);
    // Clipping to the item keeps long labels and oversized bitmaps out of the neighbouring items.
    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(&rectItem);
    pDC->SelectClipRgn(&rgnClip);
    OnDrawItem(pDC, i, rectItem, bIsPressed, m_nHighlightedItem == i);
    pDC->SelectClipRgn(nullptr);
    // The largest right edge is tracked because items can be displayed in an order other than
    // their index order.
    if (rectItem.right > xMax) xMax = rectItem.right;
  }

  // The space right of the last item (the whole width without items).
  CRect rectRest = rectClient;
  rectRest.left = nCount > 0 ? xMax : rectClient.left;
  if (rectRest.left < rectClient.right || nCount == 0) {
    rectRest.right++;
    OnDrawItem(pDC, -1, rectRest, FALSE, FALSE);
  }

  pDC->SelectObject(pOldFont);
}

// Works inward: the arrow, image and bitmap each take their share of rectLabel, and the text gets
// what remains. A negative iItem draws the border only.
void CKitHeaderCtrl::OnDrawItem(CDC* pDC, int iItem, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted) {
  CKitVisualManager::GetInstance()->OnDrawHeaderCtrlBorder(this, pDC, rect, bIsPressed, bIsHighlighted);
  if (iItem < 0) return;

  int nSortVal = GetColumnState(iItem);
  CRect rectLabel = rect;
  if (nSortVal != 0) {
    CRect rectArrow = rect;
    rectArrow.DeflateRect(5, 5);
    // The arrow box is a square at the right end. An unpressed item from 0 to 100, 24 high, gives
    // a box from 81 to 95, a label ending at 80, and a trim of (int)(.134 * 14) = 1 pixel above
    // and below.
    rectArrow.left = rectArrow.right - rectArrow.Height();
    if (bIsPressed) {
      rectArrow.right++;
      rectArrow.bottom++;
    }
    rectLabel.right = rectArrow.left - 1;
    int dy2 = (int)(.134 * rectArrow.Width());
    rectArrow.DeflateRect(0, dy2);
    m_bAscending = nSortVal > 0;
    OnDrawSortArrow(pDC, rectArrow);
  }

  HDITEMA hdItem{};
  char szText[256] = {};
  hdItem.mask = HDI_FORMAT | HDI_BITMAP | HDI_TEXT | HDI_IMAGE;
  hdItem.pszText = szText;
  // One byte of the zeroed buffer is held back, so the text stays terminated even when it fills
  // the rest.
  hdItem.cchTextMax = 255;
  if (!GetItem(iItem, &hdItem)) return;

  // An image from the header's image list, left of the text.
  if ((hdItem.fmt & HDF_IMAGE) != 0 && hdItem.iImage >= 0) {
    if (CImageList* pImageList = GetImageList(); pImageList != nullptr) {
      int cx = 0, cy = 0;
      ::ImageList_GetIconSize(pImageList->GetSafeHandle(), &cx, &cy);
      CPoint pt(rectLabel.left + 1, rectLabel.top + (rectLabel.Height() - cy) / 2);
      pImageList->Draw(pDC, hdItem.iImage, pt, ILD_NORMAL);
      rectLabel.left += cx;
    }
  }

  // A bitmap at its own size, left or right of the text.
  if ((hdItem.fmt & (HDF_BITMAP | HDF_BITMAP_ON_RIGHT)) != 0 && hdItem.hbm != nullptr) {
    BITMAP bmp{};
    if (::GetObject(hdItem.hbm, sizeof(BITMAP), &bmp) != 0) {
      int yOffset = (rectLabel.Height() - bmp.bmHeight) / 2;
      // A bitmap taller than the item starts at its top edge instead of above it, and the clip
      // region cuts off the bottom.
      if (yOffset < 0) yOffset = 0;
      CPoint pt((hdItem.fmt & HDF_BITMAP_ON_RIGHT) != 0 ? rectLabel.right - bmp.bmWidth - 1 : rectLabel.left + 1,
                rectLabel.top + yOffset);
      pDC->DrawState(pt, CSize(bmp.bmWidth, bmp.bmHeight), hdItem.hbm, DSS_NORMAL);
      if ((hdItem.fmt & HDF_BITMAP_ON_RIGHT) != 0)
        rectLabel.right -= bmp.bmWidth;
      else
        rectLabel.left += bmp.bmWidth;
    }
  }

  if ((hdItem.fmt & HDF_STRING) != 0) {
    rectLabel.DeflateRect(5, 0);
    UINT uiTextFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    if ((hdItem.fmt & HDF_CENTER) != 0)
      uiTextFlags |= DT_CENTER;
    else if ((hdItem.fmt & HDF_RIGHT) != 0)
      uiTextFlags |= DT_RIGHT;
    // The arrow, images and margins can use up a narrow column; then no text is drawn.
    if (rectLabel.right > rectLabel.left) pDC->DrawText(szText, rectLabel, uiTextFlags);
  }
}

void CKitHeaderCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  m_bIsMousePressed = TRUE;
  CHeaderCtrl::OnLButtonDown(nFlags, point);
}

void CKitHeaderCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
  m_bIsMousePressed = FALSE;
  CHeaderCtrl::OnLButtonUp(nFlags, point);
}

void CKitHeaderCtrl::OnMouseMove(UINT nFlags, CPoint point) {
  // The highlight stays frozen while the left button is down, as during a column resize.
  if ((nFlags & MK_LBUTTON) == 0) {
    HDHITTESTINFO hdHitTestInfo{};
    hdHitTestInfo.pt = point;
    int nPrevHighlightedItem = m_nHighlightedItem;
    m_nHighlightedItem = HitTest(&hdHitTestInfo);
    // HitTest also returns an index on a divider, so the flags decide: only the body of an item is
    // highlighted.
    if ((hdHitTestInfo.flags & HHT_ONHEADER) == 0) m_nHighlightedItem = -1;

    if (!m_bTracked) {
      // Leave tracking ends once WM_MOUSELEAVE is sent. OnMouseLeave clears this flag so that the
      // next move requests it again.
      m_bTracked = TRUE;
      TRACKMOUSEEVENT trackmouseevent{};
      trackmouseevent.cbSize = sizeof(trackmouseevent);
      trackmouseevent.dwFlags = TME_LEAVE;
      trackmouseevent.hwndTrack = GetSafeHwnd();
      trackmouseevent.dwHoverTime = HOVER_DEFAULT;
      ::TrackMouseEvent(&trackmouseevent);
    }
    if (nPrevHighlightedItem != m_nHighlightedItem) RedrawWindow();
  }
  CHeaderCtrl::OnMouseMove(nFlags, point);
}

void CKitHeaderCtrl::OnMouseLeave() {
  m_bTracked = FALSE;
  if (m_nHighlightedItem >= 0) {
    m_nHighlightedItem = -1;
    RedrawWindow();
  }
}

void CKitHeaderCtrl::OnCancelMode() {
  CHeaderCtrl::OnCancelMode();
  if (m_nHighlightedItem >= 0) {
    m_nHighlightedItem = -1;
    RedrawWindow();
  }
}

LRESULT CKitHeaderCtrl::OnSetFont(WPARAM wParam, LPARAM lParam) {
  // Only the handle is kept and nothing here deletes it, so the font must outlive its use by this
  // header. Default still passes the message on to the control itself.
  m_hFont = (HFONT)wParam;
  LRESULT lRes = Default();
  if (LOWORD(lParam) != 0) {
    Invalidate();
    UpdateWindow();
  }
  return lRes;
}
