/*
 * Picks a minimum size by orientation and repaints at once after a stretch, but only when client
 * and virtual widths differ; a difference in height alone is ignored.
 */
#include "uilib/toolbars/toolbar/kitbasetoolbar.h"

IMPLEMENT_DYNCREATE(CKitBaseToolBar, CKitControlBar)

void CKitBaseToolBar::GetMinSize(CSize& size) { size = IsHorizontal() ? CSize(40, 16) : CSize(16, 40); }

void CKitBaseToolBar::OnAfterStretch(int /*nStretchSize*/) {
  if (GetSafeHwnd() == nullptr) return;
  CRect rectClient;
  GetClientRect(&rectClient);
  CRect rectVirtual;
  GetVirtualRect(rectVirtual);
  if (rectClient.Width() != rectVirtual.Width()) {
    InvalidateRect(nullptr, TRUE);
    UpdateWindow();
  }
}
