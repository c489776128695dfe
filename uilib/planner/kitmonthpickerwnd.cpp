// CKitMonthPickerWnd: the month list of a calendar caption.
#include "uilib/planner/kitmonthpickerwnd.h"

#include <algorithm>

#include "platform/core/oledate.h"
#include "platform/core/module.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/planner/kitcalendar.h"
#include "uilib/planner/kitcalendarlocale.h"

BEGIN_MESSAGE_MAP(CKitMonthPickerWnd, CMiniFrameWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEACTIVATE()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_TIMER()
  ON_WM_CANCELMODE()
END_MESSAGE_MAP()

CKitMonthPickerWnd::CKitMonthPickerWnd(CKitCalendar* pCalendar, int nMonthIndex)
    : m_pCalendar(pCalendar), m_nMonthIndex(nMonthIndex) {
  // The list starts three months before the pressed block's month, which puts that month in row 3,
  // the initially hot row. With a first month of January 2024 and block 1, the pressed month is
  // February 2024 and the list begins at November 2023.
  m_nMonth = pCalendar->m_nFirstMonth;
  m_nYear = pCalendar->m_nFirstYear;
  for (int i = 0; i < nMonthIndex; ++i) NextMonth();
  for (int i = 0; i < 3; ++i) PrevMonth();
  // The calendar points back at this window until the destructor clears both members, so the
  // calendar must outlive the picker.
  pCalendar->m_bMonthPickerOpen = TRUE;
  pCalendar->m_pMonthPicker = this;
}

CKitMonthPickerWnd::~CKitMonthPickerWnd() {
  m_pCalendar->m_bMonthPickerOpen = FALSE;
  m_pCalendar->m_pMonthPicker = nullptr;
}

BOOL CKitMonthPickerWnd::Create(int x, int y) {
  static const CString strClass = AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW), nullptr, nullptr);
  // Named through a member pointer: a plain call would be ambiguous with the window's
  // eight-argument CreateEx.
  BOOL (CMiniFrameWnd::*pfnCreateEx)(DWORD, LPCSTR, LPCSTR, DWORD, const RECT&, CWnd*, UINT) = &CMiniFrameWnd::CreateEx;
  // The window is created empty at the point. OnCreate takes that position as the centre and gives
  // the window its real size, because the size depends on measured text.
  return (this->*pfnCreateEx)(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_WINDOWEDGE, strClass, "",
                              WS_POPUP | MFS_SYNCACTIVE, CRect(x, y, x, y), nullptr, 0);
}

void CKitMonthPickerWnd::PrevMonth() {
  if (--m_nMonth < 1) {
    m_nMonth = 12;
    --m_nYear;
  }
}

void CKitMonthPickerWnd::NextMonth() {
  if (++m_nMonth > 12) {
    m_nMonth = 1;
    ++m_nYear;
  }
}

int CKitMonthPickerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // With the capture, moves and the button release reach this window even when the cursor is
  // outside it; scrolling and choosing depend on that.
  SetCapture();
  CClientDC dc(this);
  CFont* pOldFont = dc.SelectObject(&g_KitGlobalData.fontRegular);
  int nWidest = 0, nTallest = 0;
  {
    // The names are formatted inside this scope and kept in m_strMonthNames, so painting needs no
    // locale switch.
    CKitCalendarLocale locale;
    const int nYear = COleDateTime::GetCurrentTime().GetYear();
    for (int m = 0; m < 12; ++m) {
      m_strMonthNames[m] = COleDateTime(nYear, m + 1, 1, 0, 0, 0).Format("%B");
      const CSize size = dc.GetTextExtent(m_strMonthNames[m]);
      nWidest = std::max(nWidest, (int)size.cx);
      nTallest = std::max(nTallest, (int)size.cy);
    }
  }
  const int nYearWidth = dc.GetTextExtent(" 9999").cx;
  dc.SelectObject(pOldFont);
  m_nRowHeight = nTallest + 4;
  // Seven rows plus a one-pixel frame at top and bottom. If the tallest name is 13 pixels, a row
  // is 17 and the window 121 pixels high.
  const int cx = nWidest + nYearWidth + 20, cy = 7 * m_nRowHeight + 2;
  SetWindowPos(nullptr, lpCreateStruct->x - cx / 2, lpCreateStruct->y - cy / 2, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(SW_SHOWNOACTIVATE);
  SetTimer(kScrollTimer, kScrollDelay, nullptr);
  return 0;
}

// Reporting the background as erased avoids flicker, since OnPaint covers the whole client area
// from a memory bitmap.
BOOL CKitMonthPickerWnd::OnEraseBkgnd(CDC*) { return TRUE; }
// A click must not take the activation away from the window that holds the calendar.
int CKitMonthPickerWnd::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }

void CKitMonthPickerWnd::OnPaint() {
  CPaintDC dcPaint(this);
  CKitMemDC memDC(dcPaint, this);
  CDC* pDC = &memDC.GetDC();
  CRect rectClient;
  GetClientRect(&rectClient);
  pDC->FillSolidRect(rectClient, g_KitGlobalData.colorWindow);
  CBrush brFrame(g_KitGlobalData.colorWindowText);
  pDC->FrameRect(rectClient, &brFrame);
  CFont* pOldFont = pDC->SelectObject(&g_KitGlobalData.fontRegular);
  pDC->SetBkMode(TRANSPARENT);
  // Local copies step through the rows, so painting does not move the list's first month.
  int nMonth = m_nMonth, nYear = m_nYear;
  for (int i = 0; i < 7; ++i) {
    CRect rectRow(rectClient.left + 1, rectClient.top + 1 + i * m_nRowHeight, rectClient.right - 1,
                  rectClient.top + 1 + (i + 1) * m_nRowHeight);
    if (i == m_nHotRow) {
      pDC->FillSolidRect(rectRow, g_KitGlobalData.colorWindowText);
      pDC->SetTextColor(g_KitGlobalData.colorWindow);
    } else {
      pDC->SetTextColor(g_KitGlobalData.colorWindowText);
    }
    CString strRow;
    strRow.Format("%s %04d", (LPCSTR)m_strMonthNames[nMonth - 1], nYear);
    pDC->DrawText(strRow, rectRow, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (++nMonth > 12) {
      nMonth = 1;
      ++nYear;
    }
  }
  pDC->SelectObject(pOldFont);
}

void CKitMonthPickerWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CMiniFrameWnd::OnMouseMove(nFlags, point);
  CRect rectClient;
  GetClientRect(&rectClient);
  if (rectClient.PtInRect(point)) {
    KillTimer(kScrollTimer);
    // The 1 skips the frame line. With 17-pixel rows, y = 35 gives 34 / 17 = row 2; y = 120, on
    // the bottom frame, would give row 7 and is clamped to 6.
    const int nRow = m_nRowHeight > 0 ? std::clamp((int)(point.y - 1) / m_nRowHeight, 0, 6) : -1;
    if (nRow != m_nHotRow) {
      m_nHotRow = nRow;
      RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
  } else if (m_nHotRow != -1) {
    // This branch runs once per exit, while a row is still hot. Restarting the timer on each move
    // outside would keep postponing the scroll.
    m_nHotRow = -1;
    SetTimer(kScrollTimer, kScrollDelay, nullptr);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
}

void CKitMonthPickerWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kScrollTimer) {
    CMiniFrameWnd::OnTimer(nIDEvent);
    return;
  }
  // The timer is stopped and set again on each tick, because the delay changes with the cursor's
  // distance.
  KillTimer(kScrollTimer);
  CPoint point;
  ::GetCursorPos(&point);
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  int nDelay = kScrollDelay;
  if (point.y < rectWindow.top) {
    PrevMonth();
    // The delay shrinks with distance: for 17-pixel rows, 17 pixels above the list gives 200 ms,
    // 34 gives 100, and from 68 on it stays at 50. The branch condition guarantees a distance of
    // at least 1, so the division is valid.
    nDelay = std::max(kFastestScroll, kScrollDelay * m_nRowHeight / (int)(rectWindow.top - point.y));
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  } else if (point.y >= rectWindow.bottom) {
    NextMonth();
    // The bottom coordinate lies just outside the window, so 1 is added to make the first pixel
    // below count as distance 1 rather than 0.
    nDelay = std::max(kFastestScroll, kScrollDelay * m_nRowHeight / (int)(point.y - rectWindow.bottom + 1));
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  SetTimer(kScrollTimer, nDelay, nullptr);
}

void CKitMonthPickerWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  CMiniFrameWnd::OnLButtonUp(nFlags, point);
  KillTimer(kScrollTimer);
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (m_nHotRow >= 0) {
    int nMonth = m_nMonth, nYear = m_nYear;
    for (int i = 0; i < m_nHotRow; ++i) {
      if (++nMonth > 12) {
        nMonth = 1;
        ++nYear;
      }
    }
    // The chosen month has to appear in the pressed block, so the calendar's first month lies
    // m_nMonthIndex months earlier. Picking February 2024 for block 1 makes January 2024 the first
    // month.
    for (int i = 0; i < m_nMonthIndex; ++i) {
      if (--nMonth < 1) {
        nMonth = 12;
        --nYear;
      }
    }
    // An unchanged month causes no new layout, and years outside 100 to 9999, the range
    // COleDateTime can represent, are ignored.
    if ((nMonth != m_pCalendar->m_nFirstMonth || nYear != m_pCalendar->m_nFirstYear) && nYear >= 100 && nYear <= 9999) {
      m_pCalendar->m_nFirstMonth = nMonth;
      m_pCalendar->m_nFirstYear = nYear;
      m_pCalendar->m_bScrolling = TRUE;
      m_pCalendar->RecalcLayout(TRUE);
      m_pCalendar->m_bScrolling = FALSE;
    }
  }
  // This must stay the last statement: the close is handled before SendMessage returns and the
  // window deletes itself, so no member may be used afterwards.
  SendMessage(WM_CLOSE);
}

void CKitMonthPickerWnd::Cancel() {
  KillTimer(kScrollTimer);
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  SendMessage(WM_CLOSE);
}

void CKitMonthPickerWnd::OnCancelMode() { Cancel(); }

BOOL CKitMonthPickerWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    // Cancel can destroy this object, so the handler returns straight away without touching a
    // member or calling the base class.
    Cancel();
    return TRUE;
  }
  return CMiniFrameWnd::PreTranslateMessage(pMsg);
}
