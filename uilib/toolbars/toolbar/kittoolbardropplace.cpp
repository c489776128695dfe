// CKitToolBarDropPlace: where a button dropped on a toolbar goes among the bar's buttons, and
// the marker that shows it.
#include "uilib/toolbars/toolbar/kittoolbardropplace.h"

#include <algorithm>

int CKitToolBar::FindDropIndex(CPoint point, CRect& rectDrag) const {
  CRect rectClient;
  GetClientRect(&rectClient);
  const BOOL bHorz = const_cast<CKitToolBar*>(this)->IsHorizontal();
  const int nCount = GetCount();
  if (point.y < 0) point.y = 0;
  rectDrag.SetRectEmpty();
  int iIndex = -1;

  auto visible = [](const CKitToolbarButton* p) { return !p->IsHidden(); };
  if (nCount == 0 || (nCount == 1 && m_pCustomizeBtn != nullptr)) {
    iIndex = 0;
    rectDrag = rectClient;
    if (bHorz)
      rectDrag.right = rectDrag.left;
    else
      rectDrag.bottom = rectDrag.top;
  } else if (bHorz) {
    const int nRow = GetRowHeight();
    // The pitch between rows: the row height and the gap between the first two rows.
    int nGap = nRow;
    const CKitToolbarButton* pPrev = nullptr;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
      auto* p = static_cast<const CKitToolbarButton*>(m_Buttons.GetNext(pos));
      if (!visible(p)) continue;
      if (pPrev != nullptr && p->Rect().top >= pPrev->Rect().bottom) {
        nGap = p->Rect().top - pPrev->Rect().bottom;
        break;
      }
      pPrev = p;
    }
    const int nPitch = std::max(1, nRow + nGap);
    const int nTargetRow = point.y / nPitch;
    int nRowNow = 0;
    pPrev = nullptr;
    int i = 0;
    BOOL bDone = FALSE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr && !bDone; ++i) {
      auto* p = static_cast<const CKitToolbarButton*>(m_Buttons.GetNext(pos));
      if (!visible(p)) continue;
      if (pPrev != nullptr && p->Rect().top >= pPrev->Rect().bottom) {
        if (nRowNow == nTargetRow) {
          // The point lies past the last button of its row.
          iIndex = i - 1;
          rectDrag = pPrev->Rect();
          rectDrag.left = rectDrag.right;
          bDone = TRUE;
          break;
        }
        ++nRowNow;
      }
      if (nRowNow == nTargetRow) {
        const CRect& r = p->Rect();
        if (point.x < r.left) {
          iIndex = i;
          rectDrag = r;
          rectDrag.right = rectDrag.left;
          bDone = TRUE;
        } else if (point.x < r.right) {
          if (point.x <= r.CenterPoint().x) {
            iIndex = i;
            rectDrag = r;
            rectDrag.right = rectDrag.left;
          } else {
            iIndex = i + 1;
            rectDrag = r;
            rectDrag.left = rectDrag.right;
          }
          bDone = TRUE;
        }
      }
      pPrev = p;
    }
    if (!bDone) {
      if (nRowNow == nTargetRow && pPrev != nullptr) {
        iIndex = nCount;
        rectDrag = pPrev->Rect();
        rectDrag.left = rectDrag.right;
      } else {
        iIndex = -1;
      }
    }
  } else {
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
      auto* p = static_cast<const CKitToolbarButton*>(m_Buttons.GetNext(pos));
      const CRect& r = p->Rect();
      if (r.bottom < point.y) continue;
      if (point.y < r.top) {
        iIndex = i;
        rectDrag = r;
        rectDrag.bottom = rectDrag.top;
      } else if (point.y <= r.CenterPoint().y) {
        iIndex = i;
        rectDrag = r;
        rectDrag.bottom = rectDrag.top;
      } else {
        iIndex = i + 1;
        rectDrag = r;
        rectDrag.top = rectDrag.bottom;
      }
      break;
    }
  }

  if (m_pCustomizeBtn != nullptr && iIndex == nCount) {
    iIndex = std::max(0, nCount - 1);
    const CKitToolbarButton* pLast = GetButton(iIndex);
    if (pLast != nullptr) {
      rectDrag = pLast->Rect();
      if (bHorz)
        rectDrag.right = rectDrag.left;
      else
        rectDrag.bottom = rectDrag.top;
    }
  }
  if (iIndex < 0) {
    rectDrag.SetRectEmpty();
    return -1;
  }
  // A marker 6 pixels across, centred on the edge and inside the client area.
  if (bHorz) {
    rectDrag.left -= 3;
    rectDrag.right = rectDrag.left + 6;
    if (rectDrag.left < rectClient.left) rectDrag.OffsetRect(rectClient.left - rectDrag.left, 0);
    if (rectDrag.right > rectClient.right) rectDrag.OffsetRect(rectClient.right - rectDrag.right, 0);
  } else {
    rectDrag.top -= 3;
    rectDrag.bottom = rectDrag.top + 6;
    if (rectDrag.top < rectClient.top) rectDrag.OffsetRect(0, rectClient.top - rectDrag.top);
    if (rectDrag.bottom > rectClient.bottom) rectDrag.OffsetRect(0, rectClient.bottom - rectDrag.bottom);
  }
  return iIndex;
}
