// CKitScrollBar: the system scroll bar, painted and operated by the library for a look that
// owner-draws scroll bars.
#include "uilib/controls/kitscrollbar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gdi/afxgdi.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"

IMPLEMENT_DYNAMIC(CKitScrollBar, CScrollBar)

UINT CKitScrollBar::WM_ON_DRAW_SCROLLBAR = ::RegisterWindowMessageA("KITM_ON_DRAW_SCROLLBAR");

BEGIN_MESSAGE_MAP(CKitScrollBar, CScrollBar)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_CANCELMODE()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

// Length along the bar and its start, for either direction.
int Length(const CRect& rect, BOOL bVert) { return bVert ? rect.Height() : rect.Width(); }
int Start(const CRect& rect, BOOL bVert) { return bVert ? rect.top : rect.left; }

}  // namespace

// Painting and mouse handling ask this afresh for each message and leave the work to the system
// bar when it is FALSE. Drawing by the owner window also needs a visual manager that owner-draws
// scroll bars.
BOOL CKitScrollBar::IsOwnerDrawn() const {
  return m_nDrawMode != DRAW_SYSTEM && CKitVisualManager::GetInstance()->IsOwnerDrawScrollBar();
}

BOOL CKitScrollBar::IsVertical() const { return (GetStyle() & SBS_VERT) != 0; }

// The message passes through this class's WindowProc, so during a thumb drag nTrackPos is the
// library's own tracked position. The structure starts zeroed, so a failed query reads as an empty
// range.
SCROLLINFO CKitScrollBar::GetInfo() const {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  ::SendMessageA(m_hWnd, SBM_GETSCROLLINFO, 0, (LPARAM)&si);
  return si;
}

// ---- Geometry ----

int CKitScrollBar::GetArrowSize(const CRect& rect) const {
  const BOOL bVert = IsVertical();
  const int nSystem = ::GetSystemMetrics(bVert ? SM_CYVSCROLL : SM_CXHSCROLL);
  // Half the bar is the limit, so the two arrows cannot overlap: a bar 24 long with system arrows
  // of 17 gets two of 12.
  return std::min(nSystem, Length(rect, bVert) / 2);
}

void CKitScrollBar::GetArrowRects(const CRect& rect, CRect& rectFirst, CRect& rectSecond) const {
  const int nArrow = GetArrowSize(rect);
  rectFirst = rectSecond = rect;
  if (IsVertical()) {
    rectFirst.bottom = rect.top + nArrow;
    rectSecond.top = rect.bottom - nArrow;
  } else {
    rectFirst.right = rect.left + nArrow;
    rectSecond.left = rect.right - nArrow;
  }
}

// The result is in the coordinates of the rectangle passed in, except during a drag, when it is
// the dragged rectangle in client coordinates. An empty result means that no thumb can be shown.
CRect CKitScrollBar::GetThumbRect(const CRect& rect) const {
  if (IsDraggingThumb()) return m_rectDrag;
  if (!IsWindowEnabled() || (m_nDisabledArrows & ESB_DISABLE_BOTH) == ESB_DISABLE_BOTH) return CRect();
  const BOOL bVert = IsVertical();
  const int nTrack = Length(rect, bVert) - 2 * ::GetSystemMetrics(bVert ? SM_CYVSCROLL : SM_CXHSCROLL);
  if (nTrack < 5) return CRect();
  const SCROLLINFO si = GetInfo();
  const int nArrow = GetArrowSize(rect);
  // The thumb's share of the track is the page's share of the range, with a minimum of 8. A track
  // of 200, range 0 to 99 and page 10 give 200 * 10 / 100 = 20. Without a page size the thumb is
  // as long as an arrow.
  int nThumb = si.nPage != 0 ? std::max(8, MulDiv(nTrack, (int)si.nPage, si.nMax - si.nMin + 1)) : nArrow;
  if (nTrack < nThumb || nThumb == 0) return CRect();
  // This is the highest position that still shows a full page: 99 - 10 + 1 = 90 for range 0 to 99
  // and page 10.
  const int nLast = si.nMax - (int)si.nPage + 1;
  int nOffset = nArrow;
  // With arrows of 17, track 200, thumb 20, position 45 and last position 90, the offset is 17 +
  // 180 * 45 / 90 = 107. When the page covers the whole range the thumb stays at the first arrow,
  // and the test also prevents a division by zero.
  if (si.nMin < nLast) nOffset += MulDiv(nTrack - nThumb, si.nPos - si.nMin, nLast - si.nMin);
  CRect thumb = rect;
  if (bVert) {
    thumb.top = rect.top + nOffset;
    thumb.bottom = thumb.top + nThumb;
  } else {
    thumb.left = rect.left + nOffset;
    thumb.right = thumb.left + nThumb;
  }
  return thumb;
}

int CKitScrollBar::HitTest(const CPoint& ptScreen) const {
  CRect rect;
  GetClientRect(rect);
  ClientToScreen(rect);
  if (!rect.PtInRect(ptScreen)) return PART_NONE;
  CRect rectFirst, rectSecond;
  GetArrowRects(rect, rectFirst, rectSecond);
  if (rectFirst.PtInRect(ptScreen)) return PART_FIRST_ARROW;
  if (rectSecond.PtInRect(ptScreen)) return PART_SECOND_ARROW;
  CRect thumb;
  if (IsDraggingThumb()) {
    // The dragged rectangle is kept in client coordinates and has to be converted before it is
    // compared with a screen point.
    thumb = m_rectDrag;
    ClientToScreen(thumb);
  } else {
    // The thumb's place follows from the rectangle alone: placed in screen coordinates.
    thumb = GetThumbRect(rect);
  }
  // With no thumb the track has no before or after, so a press on it scrolls nothing.
  if (thumb.IsRectEmpty()) return PART_NO_THUMB;
  if (thumb.PtInRect(ptScreen)) return PART_THUMB;
  const BOOL bVert = IsVertical();
  // Points on the thumb have already returned, so a point at or past its start must lie beyond its
  // end.
  return (bVert ? ptScreen.y : ptScreen.x) >= Start(thumb, bVert) ? PART_PAGE_AFTER : PART_PAGE_BEFORE;
}

// ---- Painting ----

void CKitScrollBar::DrawElement(int nElement, CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlighted,
                                BOOL bPressed, BOOL bFirst, BOOL bDisabled) {
  if (m_nDrawMode == DRAW_OWNER) {
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr) pOwner = GetParent();
    if (pOwner == nullptr) return;
    // The structure lives on the stack and is valid only while SendMessage runs, so the owner must
    // draw before it returns and must not keep the pointer.
    CKitScrollBarDrawInfo info;
    info.m_pScrollBar = this;
    info.m_nElement = nElement;
    info.m_pDC = pDC;
    info.m_rect = rect;
    info.m_bHorz = bHorz;
    info.m_bHighlighted = bHighlighted;
    info.m_bPressed = bPressed;
    info.m_bFirst = bFirst;
    info.m_bDisabled = bDisabled;
    pOwner->SendMessage(WM_ON_DRAW_SCROLLBAR, (WPARAM)GetDlgCtrlID(), (LPARAM)&info);
    return;
  }
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  switch (nElement) {
    case CKitScrollBarDrawInfo::ELEMENT_THUMB:
      pLook->OnScrollBarDrawThumb(pDC, this, rect, bHorz, bHighlighted, bPressed, bDisabled);
      break;
    case CKitScrollBarDrawInfo::ELEMENT_BUTTON:
      pLook->OnScrollBarDrawButton(pDC, this, rect, bHorz, bHighlighted, bPressed, bFirst, bDisabled);
      break;
    default:
      pLook->OnScrollBarFillBackground(pDC, this, rect, bHorz, bHighlighted, bPressed, bFirst, bDisabled);
      break;
  }
}

void CKitScrollBar::DrawThumb(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled) {
  DrawElement(CKitScrollBarDrawInfo::ELEMENT_THUMB, pDC, rect, bHorz, bHighlighted, bPressed, FALSE, bDisabled);
}

void CKitScrollBar::DrawButton(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                               BOOL bDisabled) {
  DrawElement(CKitScrollBarDrawInfo::ELEMENT_BUTTON, pDC, rect, bHorz, bHighlighted, bPressed, bFirst, bDisabled);
}

void CKitScrollBar::FillBackground(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                   BOOL bDisabled) {
  DrawElement(CKitScrollBarDrawInfo::ELEMENT_BACKGROUND, pDC, rect, bHorz, bHighlighted, bPressed, bFirst,
              bDisabled);
}

void CKitScrollBar::DoPaint(CDC* pDC) {
  CRect rect;
  GetClientRect(rect);
  const BOOL bVert = IsVertical();
  const BOOL bHorz = !bVert;
  const SCROLLINFO si = GetInfo();
  // An empty range or a page size of zero paints the whole bar as disabled, just as a disabled
  // window or both arrows switched off do.
  const BOOL bDisabled = !IsWindowEnabled() || (m_nDisabledArrows & ESB_DISABLE_BOTH) == ESB_DISABLE_BOTH ||
                         si.nMin >= si.nMax || si.nPage == 0;
  CRect rectFirst, rectSecond;
  GetArrowRects(rect, rectFirst, rectSecond);
  CRect rectTrack = rect;
  if (bVert) {
    rectTrack.top = rectFirst.bottom;
    rectTrack.bottom = rectSecond.top;
  } else {
    rectTrack.left = rectFirst.right;
    rectTrack.right = rectSecond.left;
  }
  CRect thumb;
  if (!bDisabled) {
    thumb = GetThumbRect(rect);
    // A thumb that would touch an arrow is dropped, and the track is then painted as one piece.
    CRect overlap;
    if (!thumb.IsRectEmpty() &&
        (overlap.IntersectRect(thumb, rectFirst) || overlap.IntersectRect(thumb, rectSecond)))
      thumb.SetRectEmpty();
  }

  DrawButton(pDC, rectFirst, bHorz, m_nHotPart == PART_FIRST_ARROW, m_nPressedPart == PART_FIRST_ARROW, TRUE,
             bDisabled || (m_nDisabledArrows & ESB_DISABLE_LTUP) != 0);
  DrawButton(pDC, rectSecond, bHorz, m_nHotPart == PART_SECOND_ARROW, m_nPressedPart == PART_SECOND_ARROW, FALSE,
             bDisabled || (m_nDisabledArrows & ESB_DISABLE_RTDN) != 0);

  if (thumb.IsRectEmpty()) {
    FillBackground(pDC, rectTrack, bHorz, FALSE, FALSE, TRUE, bDisabled);
    return;
  }
  DrawThumb(pDC, thumb, bHorz, m_nHotPart == PART_THUMB || m_nPressedPart == PART_THUMB,
            m_nPressedPart == PART_THUMB, FALSE);
  // The rest of the track is split at the thumb so that each paging part can show its own hot or
  // pressed state. A track from 17 to 217 with its thumb at 107 to 127 leaves 17 to 107 and 127 to
  // 217.
  CRect rectBefore = rectTrack, rectAfter = rectTrack;
  if (bVert) {
    rectBefore.bottom = thumb.top;
    rectAfter.top = thumb.bottom;
  } else {
    rectBefore.right = thumb.left;
    rectAfter.left = thumb.right;
  }
  if (!rectBefore.IsRectEmpty())
    FillBackground(pDC, rectBefore, bHorz, m_nHotPart == PART_PAGE_BEFORE, m_nPressedPart == PART_PAGE_BEFORE, TRUE,
                   FALSE);
  if (!rectAfter.IsRectEmpty())
    FillBackground(pDC, rectAfter, bHorz, m_nHotPart == PART_PAGE_AFTER, m_nPressedPart == PART_PAGE_AFTER, FALSE,
                   FALSE);
}

void CKitScrollBar::OnPaint() {
  if (!IsOwnerDrawn()) {
    Default();
    return;
  }
  CPaintDC dcPaint(this);
  CKitMemDC memDC(dcPaint, this);
  DoPaint(&memDC.GetDC());
}

BOOL CKitScrollBar::OnEraseBkgnd(CDC* pDC) {
  // DoPaint covers the whole client area, so erasing first would only add flicker.
  if (IsOwnerDrawn()) return TRUE;
  return CScrollBar::OnEraseBkgnd(pDC);
}

// RDW_UPDATENOW paints before the call returns, so a new state is on screen before any
// notification sent after it.
void CKitScrollBar::Repaint() { RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

// ---- Notifications ----

void CKitScrollBar::Notify(UINT nCode, int nPos) {
  CWnd* pParent = GetParent();
  if (pParent == nullptr) return;
  // Only the low 16 bits of the position fit in the message: 70000 arrives as 4464. During a drag,
  // a parent with a larger range can ask the bar for its scroll info with SIF_TRACKPOS to get the
  // full value.
  pParent->SendMessage(IsVertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(nCode, (WORD)nPos), (LPARAM)m_hWnd);
}

void CKitScrollBar::SendScrollNotification() {
  // Scrolling pauses while the hot part differs from the pressed one. The repeat timer keeps
  // running, so moving back onto the pressed part resumes it.
  if (m_nPressedPart != m_nHotPart) return;
  switch (m_nPressedPart) {
    // The line and page codes have the same values as their left and right counterparts, so one
    // set serves both directions.
    case PART_FIRST_ARROW: Notify(SB_LINEUP); break;
    case PART_SECOND_ARROW: Notify(SB_LINEDOWN); break;
    case PART_PAGE_BEFORE: Notify(SB_PAGEUP); break;
    case PART_PAGE_AFTER: Notify(SB_PAGEDOWN); break;
    default: break;
  }
}

// ---- Mouse ----

void CKitScrollBar::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!IsOwnerDrawn()) {
    CScrollBar::OnLButtonDown(nFlags, point);
    return;
  }
  // The window that held the capture is remembered so that EndPress can hand it back.
  m_hPrevCapture = ::GetCapture();
  SetCapture();
  CPoint ptScreen = point;
  ClientToScreen(&ptScreen);
  // Cleared before the hit test, so that the thumb is computed from the scroll info and not taken
  // from an earlier drag.
  m_nPressedPart = PART_NONE;
  const int nPart = HitTest(ptScreen);
  if (nPart == PART_THUMB) {
    // The thumb as it stands is where the drag starts.
    CRect rect;
    GetClientRect(rect);
    m_rectDragStart = m_rectDrag = GetThumbRect(rect);
  }
  // Set only after the drag rectangles are filled: once the thumb counts as pressed, GetThumbRect
  // returns m_rectDrag instead of working the place out.
  m_nPressedPart = nPart;
  Repaint();
  switch (nPart) {
    case PART_FIRST_ARROW:
    case PART_SECOND_ARROW:
    case PART_PAGE_BEFORE:
    case PART_PAGE_AFTER:
      SendScrollNotification();
      // The first step has been sent already; holding the button starts repeats after 500 ms, and
      // OnTimer then goes on every 50 ms.
      SetTimer(TIMER_FIRST_DELAY, 500, nullptr);
      m_bFirstDelayTimer = TRUE;
      break;
    case PART_THUMB:
      m_ptDragStart = ptScreen;
      m_nTrackPos = GetInfo().nPos;
      Notify(SB_THUMBTRACK, m_nTrackPos);
      Repaint();
      break;
    default: break;
  }
}

void CKitScrollBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (!IsOwnerDrawn()) CScrollBar::OnLButtonDblClk(nFlags, point);
}

void CKitScrollBar::OnMouseMove(UINT nFlags, CPoint point) {
  if (!IsOwnerDrawn()) {
    CScrollBar::OnMouseMove(nFlags, point);
    return;
  }
  if (!m_bTracking && !(nFlags & MK_LBUTTON)) {
    m_bTracking = TRUE;
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
    ::TrackMouseLeave(&tme);
  }
  CPoint ptScreen = point;
  ClientToScreen(&ptScreen);
  const int nHot = HitTest(ptScreen);
  if (nHot != m_nHotPart) {
    m_nHotPart = nHot;
    Repaint();
  }
  if (!(nFlags & MK_LBUTTON) || !IsDraggingThumb()) return;

  CRect rect;
  GetClientRect(rect);
  const BOOL bVert = IsVertical();
  const int nArrow = GetArrowSize(rect);
  const int nTrackStart = Start(rect, bVert) + nArrow;
  const int nTrackEnd = Start(rect, bVert) + Length(rect, bVert) - nArrow;
  // The length comes from the start of the drag, so a range changed by the parent meanwhile does
  // not resize the thumb under the cursor.
  const int nThumb = Length(m_rectDragStart, bVert);
  CRect thumb = m_rectDragStart;
  const int nAcross = bVert ? std::abs(ptScreen.x - m_ptDragStart.x) : std::abs(ptScreen.y - m_ptDragStart.y);
  // The thumb follows the cursor only while it stays near the bar. Straying kSnapBackDistance or
  // more sideways leaves the starting rectangle in place, and the position goes back with it;
  // coming near again resumes the drag.
  if (nAcross < kSnapBackDistance) {
    const int nAlong = bVert ? ptScreen.y - m_ptDragStart.y : ptScreen.x - m_ptDragStart.x;
    int nNewStart = Start(m_rectDragStart, bVert) + nAlong;
    // With a track from 17 to 217 and a thumb of 20, the start is held between 17 and 197.
    nNewStart = std::max(nTrackStart, std::min(nNewStart, nTrackEnd - nThumb));
    if (bVert)
      thumb.OffsetRect(0, nNewStart - thumb.top);
    else
      thumb.OffsetRect(nNewStart - thumb.left, 0);
  }
  if (thumb == m_rectDrag) return;
  m_rectDrag = thumb;

  const SCROLLINFO si = GetInfo();
  const int nLast = si.nMax - (int)si.nPage + 1;
  const int nFree = (nTrackEnd - nTrackStart) - nThumb;
  int nPos = si.nMin;
  if (nFree > 0) {
    // This reverses the calculation in GetThumbRect. With a free length of 180, last position 90
    // and the thumb 90 past the track's start, 90 * 90 / 180 + 0.5 is 45.5, which gives 45. The
    // half makes the result round to the nearest position.
    const double dPos =
        si.nMin + (double)(Start(thumb, bVert) - nTrackStart) * (double)(nLast - si.nMin) / (double)nFree + 0.5;
    // Floor also rounds negative positions properly: -3.7 becomes -3.2 with the half added and
    // then -4, where a plain cast would give -3.
    nPos = (int)std::floor(dPos);
  }
  nPos = nLast < si.nMin ? 0 : std::max(si.nMin, std::min(nPos, nLast));
  // Several pixels can stand for one position, so the parent hears only of real changes, while the
  // thumb is repainted for each move.
  if (nPos != m_nTrackPos) {
    m_nTrackPos = nPos;
    Notify(SB_THUMBTRACK, nPos);
  }
  Repaint();
}

BOOL CKitScrollBar::PreTranslateMessage(MSG* pMsg) {
  // While the button is held every mouse move belongs to the press, wherever it happens.
  if (pMsg->message == WM_MOUSEMOVE && m_nPressedPart != PART_NONE && IsOwnerDrawn()) {
    // The casts to short keep the sign, since a captured mouse reports negative coordinates to the
    // left of or above the window.
    CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
    if (pMsg->hwnd != m_hWnd) {
      ::ClientToScreen(pMsg->hwnd, &pt);
      ScreenToClient(&pt);
    }
    // The move is handled here and TRUE stops its dispatch, so the handler does not run twice and
    // no other window sees it.
    OnMouseMove((UINT)pMsg->wParam, pt);
    return TRUE;
  }
  return CScrollBar::PreTranslateMessage(pMsg);
}

// Shared end of a press for button release and cancel: it stops both timers, gives the capture
// back and works out the hot part anew. It sends no notifications; those are left to OnLButtonUp.
void CKitScrollBar::EndPress() {
  if (m_bFirstDelayTimer) KillTimer(TIMER_FIRST_DELAY);
  if (m_bRepeatTimer) KillTimer(TIMER_REPEAT);
  m_bFirstDelayTimer = m_bRepeatTimer = FALSE;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  m_ptDragStart = CPoint(0, 0);
  // The earlier holder may have been destroyed during the press, hence the window test.
  if (m_hPrevCapture != nullptr && ::IsWindow(m_hPrevCapture)) ::SetCapture(m_hPrevCapture);
  m_hPrevCapture = nullptr;
  CPoint ptCursor;
  ::GetCursorPos(&ptCursor);
  const int nWasPressed = m_nPressedPart;
  m_nPressedPart = PART_NONE;  // the thumb is no longer dragged: the hit test sees the real one
  const int nHit = HitTest(ptCursor);
  if (nWasPressed != PART_NONE || nHit != m_nHotPart) {
    m_nHotPart = nHit;
    Repaint();
  }
}

void CKitScrollBar::OnCancelMode() {
  // A cancelled press reports neither a final position nor the end of the scroll from here.
  CScrollBar::OnCancelMode();
  if (IsOwnerDrawn()) EndPress();
}

void CKitScrollBar::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!IsOwnerDrawn()) {
    CScrollBar::OnLButtonUp(nFlags, point);
    return;
  }
  // These values are read before EndPress, which clears the pressed part and the remembered
  // capture window they depend on.
  const BOOL bOtherCapture = m_hPrevCapture != nullptr && m_hPrevCapture != m_hWnd;
  const BOOL bThumb = IsDraggingThumb();
  const int nTrackPos = m_nTrackPos;
  EndPress();
  if (bThumb) {
    // As the system bar does: the final position, then the end of the scroll.
    Notify(SB_THUMBPOSITION, nTrackPos);
    Notify(SB_ENDSCROLL);
  } else if (bOtherCapture) {
    Notify(SB_ENDSCROLL);
  }
}

void CKitScrollBar::OnMouseLeave() {
  if (!IsOwnerDrawn()) {
    Default();
    return;
  }
  if (!m_bTracking) return;
  // The leave request is used up, so clearing the flag lets the next move ask for another.
  m_bTracking = FALSE;
  m_nHotPart = PART_NONE;
  Repaint();
}

void CKitScrollBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == TIMER_FIRST_DELAY) {
    // The delay timer is stopped after its first tick and the faster repeat timer takes over; the
    // flags tell EndPress which of them to kill.
    KillTimer(TIMER_FIRST_DELAY);
    m_bFirstDelayTimer = FALSE;
    SetTimer(TIMER_REPEAT, 50, nullptr);
    m_bRepeatTimer = TRUE;
    return;
  }
  if (nIDEvent == TIMER_REPEAT) {
    SendScrollNotification();
    return;
  }
  CScrollBar::OnTimer(nIDEvent);
}

// ---- Control messages ----

LRESULT CKitScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsOwnerDrawn()) return CScrollBar::WindowProc(message, wParam, lParam);
  // The system bar changes its values with drawing off; the bar paints itself afterwards.
  auto quietly = [&] {
    // These messages come back through this WindowProc and fall to its default case, so they do
    // not recurse any further.
    SendMessage(WM_SETREDRAW, FALSE);
    const LRESULT lResult = CScrollBar::WindowProc(message, wParam, lParam);
    SendMessage(WM_SETREDRAW, TRUE);
    return lResult;
  };
  switch (message) {
    case SBM_SETPOS: {
      const int nOld = GetInfo().nPos;
      const LRESULT lResult = quietly();
      // The position is read back rather than taken from wParam, because the system may limit it
      // to the range. A repaint needs both the caller's redraw flag and a real change.
      if (lParam && GetInfo().nPos != nOld) Invalidate(FALSE);
      return lResult;
    }
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      const SCROLLINFO before = GetInfo();
      const LRESULT lResult = quietly();
      const SCROLLINFO after = GetInfo();
      // Only the redraw variant repaints; after a plain SBM_SETRANGE, painting is left to the
      // caller.
      if (message == SBM_SETRANGEREDRAW && (after.nMin != before.nMin || after.nMax != before.nMax)) Invalidate(FALSE);
      return lResult;
    }
    case SBM_SETSCROLLINFO: {
      const auto* pInfo = reinterpret_cast<const SCROLLINFO*>(lParam);
      BOOL bChanged = FALSE;
      // During a drag the thumb is drawn from m_rectDrag and OnMouseMove repaints it, so a parent
      // that sets the position in answer to SB_THUMBTRACK causes no extra painting.
      if (pInfo != nullptr && !IsDraggingThumb()) {
        const SCROLLINFO cur = GetInfo();
        // Fields not named in fMask may hold anything, so each is compared only when its bit is
        // set.
        bChanged = ((pInfo->fMask & SIF_PAGE) && pInfo->nPage != cur.nPage) ||
                   ((pInfo->fMask & SIF_POS) && pInfo->nPos != cur.nPos) ||
                   ((pInfo->fMask & SIF_RANGE) && (pInfo->nMin != cur.nMin || pInfo->nMax != cur.nMax)) ||
                   ((pInfo->fMask & SIF_TRACKPOS) && pInfo->nTrackPos != cur.nTrackPos);
      }
      const LRESULT lResult = quietly();
      if (wParam && bChanged) Invalidate(FALSE);
      return lResult;
    }
    case SBM_ENABLE_ARROWS: {
      const LRESULT lResult = CScrollBar::WindowProc(message, wParam, lParam);
      // The flags are stored only after the system bar has accepted them; painting and
      // GetThumbRect both read this copy.
      if (lResult && (UINT)wParam != m_nDisabledArrows) {
        m_nDisabledArrows = (UINT)wParam;
        Invalidate(FALSE);
      }
      return lResult;
    }
    case SBM_GETSCROLLINFO: {
      const LRESULT lResult = CScrollBar::WindowProc(message, wParam, lParam);
      auto* pInfo = reinterpret_cast<SCROLLINFO*>(lParam);
      // The drag is run by this class and not by the system bar, so the tracked position has to be
      // filled in here.
      if (lResult && IsDraggingThumb() && pInfo != nullptr && (pInfo->fMask & SIF_TRACKPOS))
        pInfo->nTrackPos = m_nTrackPos;
      return lResult;
    }
    default: break;
  }
  return CScrollBar::WindowProc(message, wParam, lParam);
}

void CKitScrollBar::PostNcDestroy() {
  CScrollBar::PostNcDestroy();
  // With this flag set the object must have been made with new, and nothing may use it after this
  // line.
  if (m_bAutoDestroyWindow) delete this;
}
