/*
 * Works out and paints the frame area around a bar's client area. The size calculation asks the
 * bar for its insets, while the gripper's place is derived afterwards from the gap between the
 * window and client rectangles the bar really has. DrawNcArea prepares a clipped window DC and
 * hands it to PaintNcArea, which leaves the drawing to the visual manager.
 */
#include "uilib/docking/kitcontrolbarimpl.h"

#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/docking/kitcontrolbar.h"

void CKitControlBarImpl::CalcNonClientSize(CRect& rectWindow) {
  CRect rect;
  rect.SetRectEmpty();
  // The insets come back as left, top and (negative) right, bottom offsets. The gripper of a
  // right-to-left bar is already at its right end: the platform does not mirror windows, so
  // the window rectangle is in the same coordinates as the content.
  m_pBar->CalcInsideRect(rect, m_pBar->IsHorizontal());
  rectWindow.left += rect.left;
  rectWindow.top += rect.top;
  rectWindow.right += rect.right;
  rectWindow.bottom += rect.bottom;
}

void CKitControlBarImpl::GetGripperRect(CRect& rectGripper, BOOL bClientCoords) {
  rectGripper.SetRectEmpty();
  if (!m_pBar->GetParentDockBar() || !m_pBar->GetSafeHwnd()) return;
  CRect rectWnd;
  m_pBar->GetWindowRect(&rectWnd);
  CRect rectClient;
  m_pBar->GetClientRect(&rectClient);
  m_pBar->ClientToScreen(&rectClient);
  rectGripper = rectWnd;
  // The gripper fills the gap before the client area less one pixel: with the window's left edge
  // at 100 and the client's at 110, it spans 100 to 109, or 0 to 9 in window coordinates.
  if (!m_pBar->IsHorizontal()) {
    rectGripper.bottom = rectClient.top - 1;
  } else if (m_pBar->GetExStyle() & WS_EX_LAYOUTRTL) {
    rectGripper.left = rectClient.right + 1;
  } else {
    rectGripper.right = rectClient.left - 1;
  }
  if (bClientCoords) m_pBar->ScreenToClient(&rectGripper);
  else rectGripper.OffsetRect(-rectWnd.left, -rectWnd.top);
}

void CKitControlBarImpl::PaintNcArea(CDC* pDC) {
  CRect rectWindow;
  m_pBar->GetWindowRect(&rectWindow);
  rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
  CKitVisualManager* vm = CKitVisualManager::GetInstance();
  vm->OnDrawBarBorder(pDC, m_pBar, rectWindow);
  pDC->IntersectClipRect(rectWindow);
  vm->OnFillBarBackground(pDC, m_pBar, rectWindow, CRect(0, 0, 0, 0), TRUE);
  // Both bits are masked but only the gripper bit may remain, so a floating bar gets no gripper
  // even when its style asks for one.
  if ((m_pBar->GetBarStyle() & (CBRS_GRIPPER | CBRS_FLOATING)) == CBRS_GRIPPER) {
    CRect rectGripper;
    GetGripperRect(rectGripper, FALSE);
    if (!rectGripper.IsRectEmpty()) vm->OnDrawBarGripper(pDC, rectGripper, m_pBar->IsHorizontal(), m_pBar);
  }
  // This drops every clip on the DC, including the one DrawNcArea selected, so drawing added after
  // it would reach the client area.
  pDC->SelectClipRgn(nullptr);
}

void CKitControlBarImpl::DrawNcArea(HRGN hRgnUpdate) {
  if (!m_pBar->GetSafeHwnd()) return;
  CWindowDC dc(m_pBar);
  CRect rectWindow;
  m_pBar->GetWindowRect(&rectWindow);
  CRect rectClient;
  m_pBar->GetClientRect(&rectClient);
  m_pBar->ClientToScreen(&rectClient);
  rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
  // The client area is cut out first because PaintNcArea fills the whole window rectangle and
  // would otherwise paint over the bar's content.
  dc.ExcludeClipRect(rectClient);
  if (hRgnUpdate && hRgnUpdate != (HRGN)1) {
    // The request's region is in screen coordinates.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    ::CombineRgn(hRgn, hRgnUpdate, nullptr, RGN_COPY);
    ::OffsetRgn(hRgn, -rectWindow.left, -rectWindow.top);
    ::ExtSelectClipRgn(dc.m_hDC, hRgn, RGN_AND);
    ::DeleteObject(hRgn);
  }
  PaintNcArea(&dc);
}

void CKitControlBarImpl::DrawParentBackground(CDC* pDC) { g_KitGlobalData.DrawParentBackground(m_pBar, pDC); }
