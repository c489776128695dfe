#include "uilib/docking/kitslider.h"

#include <algorithm>

#include "platform/core/archive.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/docking/kitbarcontainer.h"

IMPLEMENT_DYNCREATE(CKitSlider, CKitBaseControlBar)

namespace {

// Where the cursor was when the message being handled was posted (the slider moves meanwhile).
CPoint MessageScreenPoint() {
  const DWORD dwPos = ::GetMessagePos();
  return CPoint((short)LOWORD(dwPos), (short)HIWORD(dwPos));
}

}  // namespace

BOOL CKitSlider::CreateSlider(DWORD dwSliderStyle, CWnd* pParent, UINT nID) {
  m_dwSliderStyle = dwSliderStyle & (SS_HORZ | SS_VERT);
  if (m_dwSliderStyle == 0) m_dwSliderStyle = SS_VERT;
  return CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, m_nThickness, m_nThickness),
                  pParent, nID, (DWORD)0);
}

LRESULT CKitSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      CRect rect;
      GetClientRect(&rect);
      CKitVisualManager::GetInstance()->OnDrawSlider(&dc, this, rect, FALSE);
      return 0;
    }
    case WM_SETCURSOR: ::SetCursor(::LoadCursorA(nullptr, IsVertical() ? IDC_SIZEWE : IDC_SIZENS)); return TRUE;
    case WM_LBUTTONDOWN:
      // Dragging moves the border between the container's parts.
      m_bDragging = TRUE;
      m_ptDragLast = MessageScreenPoint();
      SetCapture();
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      if (!m_bDragging) break;
      if (message == WM_LBUTTONUP) {
        m_bDragging = FALSE;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      }
      // The border between the container's parts follows the cursor from where it was.
      const CPoint pt = MessageScreenPoint();
      if (m_pContainer != nullptr) {
        const int nOffset = IsVertical() ? pt.x - m_ptDragLast.x : pt.y - m_ptDragLast.y;
        const int nMoved = nOffset != 0 ? m_pContainer->OnMoveSlider(nOffset) : 0;
        (IsVertical() ? m_ptDragLast.x : m_ptDragLast.y) += nMoved;
      }
      return 0;
    }
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE: m_bDragging = FALSE; break;
    default: break;
  }
  return CKitBaseControlBar::WindowProc(message, wParam, lParam);
}

void CKitSlider::Serialize(CArchive& ar) {
  CKitBaseControlBar::Serialize(ar);
  if (ar.IsStoring()) {
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* pParent = GetParent()) pParent->ScreenToClient(&rect);
    ar << (int)GetDlgCtrlID() << (int)-1;
    ar << (int)rect.left << (int)rect.top << (int)rect.right << (int)rect.bottom;
    ar << (int)((GetStyle() & WS_VISIBLE) != 0) << (DWORD)m_dwSliderStyle << (int)m_nThickness;
    ar << (int)m_bDefaultSlider << (int)m_nMinOffset << (int)m_nMaxOffset;
    return;
  }
  int nID = 0, nSecondID = 0, l = 0, t = 0, r = 0, b = 0, nVisible = 0, nThickness = 0, nDefault = 0;
  DWORD dwStyle = 0;
  ar >> nID >> nSecondID;
  ar >> l >> t >> r >> b;
  ar >> nVisible >> dwStyle >> nThickness >> nDefault >> m_nMinOffset >> m_nMaxOffset;
  m_nStoredID = (UINT)nID;
  m_rectStored = CRect(l, t, r, b);
  m_rectStored.NormalizeRect();
  m_bStoredVisible = nVisible != 0;
  m_dwSliderStyle = (dwStyle & SS_HORZ) != 0 ? SS_HORZ : SS_VERT;
  // A thickness read from a record stays within what a splitter can be.
  m_nThickness = std::clamp(nThickness, 1, 32);
  m_bDefaultSlider = nDefault != 0;
}

BOOL CKitSlider::CreateFromRecord(CWnd* pParent) {
  if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr) return FALSE;
  if (!CreateSlider(m_dwSliderStyle, pParent, m_nStoredID)) return FALSE;
  // Back where it was: the panes' first layout puts them beside it. A place no window can
  // have (a damaged record) is left alone.
  constexpr int kFarthest = 0x4000;
  auto near = [](int n) { return n > -kFarthest && n < kFarthest; };
  if (!m_rectStored.IsRectEmpty() && near(m_rectStored.left) && near(m_rectStored.top) && near(m_rectStored.right) &&
      near(m_rectStored.bottom))
    SetWindowPos(nullptr, m_rectStored.left, m_rectStored.top, m_rectStored.Width(), m_rectStored.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  if (!m_bStoredVisible) ShowWindow(SW_HIDE);
  return TRUE;
}
