// CKitCalendar: layout, painting, selection, mouse, arrows and the drop-down of a date field.
#include "uilib/planner/kitcalendar.h"

#include <algorithm>

#include "platform/controls/kitdatetimectrl.h"
#include "platform/core/module.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/planner/kitcalendarbar.h"
#include "uilib/planner/kitcalendarlocale.h"
#include "uilib/planner/kitmonthpickerwnd.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

// Lays out a grid of month blocks, paints it, and turns clicks, drags and scrolling into a set of
// selected days. RecalcLayout derives cell sizes, block count and the shown range from the client
// area and the first month; painting and hit testing both go through GetMonthRect, so they agree
// on where a day lies. Selected, marked and coloured days are kept by their midnight date value. A
// mouse press sets a drag anchor, moving updates the preview, and release commits the range and
// notifies a calendar bar or the owner. Created as a popup, the calendar serves a date field,
// reports through CloseCalendar and deletes itself with its window.
IMPLEMENT_DYNAMIC(CKitCalendar, CWnd)

BEGIN_MESSAGE_MAP(CKitCalendar, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONUP()
  ON_WM_KEYDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_WM_CANCELMODE()
  ON_WM_SETCURSOR()
  ON_WM_KILLFOCUS()
  ON_WM_MOUSEACTIVATE()
  ON_BN_CLICKED(CKitCalendar::kTodayButtonId, &CKitCalendar::OnToday)
END_MESSAGE_MAP()

namespace {

// Six rows of seven days: a month of 31 days starting in the last column covers 6 + 31 = 37 cells,
// so five rows would not always do.
constexpr int kCalendarCells = 42;
// The library's cursor over the week-number column and its string of the Today button.
constexpr UINT kWeekCursorId = 17066;
constexpr UINT kTodayTextId = 17104;

COleDateTime CalendarDay(int nYear, int nMonth, int nDay) { return COleDateTime(nYear, nMonth, nDay, 0, 0, 0); }

// Whole days are added, so the time of day is kept; midnight values therefore stay usable as map
// keys.
COleDateTime CalendarAddDays(const COleDateTime& date, int nDays) { return date + COleDateTimeSpan(nDays, 0, 0, 0); }

// The month nDelta months after nYear/nMonth.
void CalendarAddMonths(int& nYear, int& nMonth, int nDelta) {
  // Counting months from year 0 carries the year in both directions: January 2024 less one month
  // is 24288 - 1 = 24287, which gives year 2023 and month 12. The total must stay positive, since
  // C++ division rounds towards zero.
  int n = nYear * 12 + (nMonth - 1) + nDelta;
  nYear = n / 12;
  nMonth = n % 12 + 1;
}

// Column of a weekday (0 = Sunday) in a grid that starts with nFirstDay.
int CalendarColumn(int nWeekday0, int nFirstDay) { return (nWeekday0 - nFirstDay + 7) % 7; }

BOOL CalendarIsNull(const COleDateTime& date) { return IsNullPlannerDate(date); }

// The same day in the month nDelta months away, cut to that month's length.
COleDateTime CalendarShiftMonth(const COleDateTime& date, int nDelta) {
  int nYear = date.GetYear(), nMonth = date.GetMonth();
  CalendarAddMonths(nYear, nMonth, nDelta);
  // Without the cut, 31 January plus one month would ask for 31 February, which is no valid date;
  // it becomes the 28th or 29th instead. The time of day is dropped.
  return CalendarDay(nYear, nMonth, std::min(date.GetDay(), GetDaysInMonth(nMonth, nYear)));
}

// The date field's drop-down: a calendar showing and selecting the field's day.
CWnd* MakeDateFieldCalendar(CKitDateTimeCtrl* pField) {
  auto* pCalendar = new CKitCalendar;
  const COleDateTime value = pField->GetDate();
  // Selecting before the window exists needs neither repaint nor notification; it also moves the
  // first month when the value lies outside the current range, so the window opens on the right
  // month.
  if (value.GetStatus() == COleDateTime::valid && value.m_dt != 0.0) pCalendar->SelectDate(value, FALSE, FALSE, FALSE);
  CRect rect;
  // The popup starts with no width and height below the field; PlaceDropDown gives it its real
  // size and position during creation.
  pField->GetWindowRect(&rect);
  // A drop-down deletes itself, also when it fails to open: nothing of it is touched then.
  if (!pCalendar->Create(WS_POPUP, CRect(rect.left, rect.bottom, rect.left, rect.bottom), pField, 0)) return nullptr;
  return pCalendar;
}

// The date fields drop this calendar down from the start.
const bool g_bDateFieldCalendarInstalled = [] {
  // Registration is a side effect of initialising the constant, so it happens during static
  // initialisation and no caller has to ask for it.
  CKitDateTimeCtrl::SetDropDownMaker(&MakeDateFieldCalendar);
  return true;
}();

HCURSOR WeekCursor() {
  // Loaded on first use and then kept, a failed load included, so the caller has to cope with a
  // null cursor.
  static HCURSOR hCursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kWeekCursorId));
  return hCursor;
}

}  // namespace

UINT KitCalendarSelChangedMessage() {
  // Windows gives the same number to everyone who registers the same string, so a receiver must
  // register exactly this text or call this function.
  static const UINT uiMsg = ::RegisterWindowMessageA("KITM_CALENDAR_ON_SELCHANGED");
  return uiMsg;
}

int GetDaysInDateMonth(const COleDateTime& date) {
  // An invalid date has no month to look up; 0 lets loops over the days of the month end at once.
  if (date.GetStatus() != COleDateTime::valid) return 0;
  return GetDaysInMonth(date.GetMonth(), date.GetYear());
}

void MakeDateOnly(COleDateTime& date) { date = PlannerDateOnly(date); }

BOOL GetDateListRange(const CList<COleDateTime, const COleDateTime&>& dates, COleDateTime& first, COleDateTime& last) {
  // On an empty list both results are left as they were, so the caller must test the return value
  // before using them.
  if (dates.IsEmpty()) return FALSE;
  POSITION pos = dates.GetHeadPosition();
  // Both ends start at the head and widen in one pass, so the list may come in any order.
  first = last = dates.GetNext(pos);
  while (pos != nullptr) {
    const COleDateTime& d = dates.GetNext(pos);
    if (d < first) first = d;
    if (d > last) last = d;
  }
  return TRUE;
}

// ---- Construction and creation ---------------------------------------------------------------

CKitCalendar::CKitCalendar() {
  (void)g_bDateFieldCalendarInstalled;
  const COleDateTime now = COleDateTime::GetCurrentTime();
  // There is no window to measure yet: only the first month is set here, and the block sizes wait
  // for RecalcLayout.
  m_nFirstMonth = now.GetMonth();
  m_nFirstYear = now.GetYear();
  SetDate(now);
}

CWnd* CKitCalendar::GetPlanner() const {
  // The planner is kept as a handle, so one that has been destroyed gives null rather than a stale
  // pointer. The permanent lookup finds only windows attached to a C++ object, which the callers
  // need for their dynamic_cast.
  return m_hPlanner != nullptr && ::IsWindow(m_hPlanner) ? CWnd::FromHandlePermanent(m_hPlanner) : nullptr;
}

CKitCalendar::~CKitCalendar() {
  // The picker was built with a pointer to this calendar, so it must not outlive it. It deletes
  // itself with its window, hence no delete here.
  if (m_pMonthPicker != nullptr && m_pMonthPicker->GetSafeHwnd() != nullptr) m_pMonthPicker->DestroyWindow();
}

BOOL CKitCalendar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  const CString strClass = g_KitGlobalData.RegisterWindowClass("KitCalendar");
  // A popup must be allocated with new, because PostNcDestroy deletes it. The parent passed in is
  // remembered as the date field, or null if it is another kind of window, and the window itself
  // is created without parent or id.
  if (dwStyle & WS_POPUP) {
    // Set before the window is created, so that a creation that fails also ends in the deletion.
    m_bAutoDelete = TRUE;
    m_pDateField = dynamic_cast<CKitDateTimeCtrl*>(pParentWnd);
    return CWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_WINDOWEDGE, strClass, "", dwStyle | WS_BORDER, rect,
                          nullptr, 0);
  }
  return CWnd::Create(strClass, "", dwStyle, rect, pParentWnd, nID);
}

void CKitCalendar::PostNcDestroy() {
  CWnd::PostNcDestroy();
  // This is the last message of the window's life, so nothing may touch a member after it.
  if (m_bAutoDelete) delete this;
}

int CKitCalendar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CString strToday = "Today";
  CString strLoaded;
  // The English text stays when the resource string is missing or empty.
  if (strLoaded.LoadString(kTodayTextId) && !strLoaded.IsEmpty()) strToday = strLoaded;
  // The button starts hidden and without size; RecalcLayout places it and decides whether there is
  // room to show it.
  m_wndTodayButton.Create(strToday, WS_CHILD, CRect(0, 0, 0, 0), this, kTodayButtonId);
  m_dropTarget.Register(this);
  // Comes after the button is created, because the height of the drop-down includes the button's
  // strip.
  if (GetStyle() & WS_POPUP) PlaceDropDown();
  return 0;
}

void CKitCalendar::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  RecalcLayout(TRUE);
}

int CKitCalendar::TodayStripHeight() {
  if (!m_bShowTodayButton || m_wndTodayButton.GetSafeHwnd() == nullptr) return 0;
  CRect rect;
  m_wndTodayButton.GetWindowRect(&rect);
  // Two pixels more than RecalcLayout takes: with text 13 high the button is 21 and this returns
  // 31, while the layout uses 29. In the drop-down the spare two make up for its one-pixel frame
  // at top and bottom; without them the month would not fit and the button would be hidden.
  return rect.Height() + 10;
}

void CKitCalendar::PlaceDropDown() {
  // During creation no size message has arrived yet, so the month and the button are measured here
  // first; otherwise the drop-down would be sized from zeros.
  if (m_nMonthWidth == 0 && m_nMonthHeight == 0) RecalcLayout(FALSE);
  const int cx = m_nMonthWidth + 2 * m_nMarginX;
  const int cy = m_nMonthHeight + TodayStripHeight() + 2 * m_nMarginY;
  CRect rect;
  GetWindowRect(&rect);
  rect.right = rect.left + cx;
  rect.bottom = rect.top + cy;
  if (m_pDateField != nullptr && m_pDateField->GetSafeHwnd() != nullptr) {
    CRect rectField;
    m_pDateField->GetWindowRect(&rectField);
    // Hangs below the field with the right edges aligned, so a calendar wider than its field
    // sticks out to the left.
    rect = CRect(rectField.right - cx, rectField.bottom, rectField.right, rectField.bottom + cy);
  }
  CRect rectWork;
  MONITORINFO mi = {};
  mi.cbSize = sizeof(mi);
  if (::GetMonitorInfo(::MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST), &mi))
    rectWork = mi.rcWork;
  else
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
  // Pushed back into the work area of the monitor nearest to its top left corner. With a work area
  // starting at 0, a field ending at 100 and a width of 180 give a left edge of -80, which moves
  // to 0. The left and top edges win when both sides overflow.
  if (rect.left < rectWork.left)
    rect.OffsetRect(rectWork.left - rect.left, 0);
  else if (rect.right > rectWork.right)
    rect.OffsetRect(rectWork.right - rect.right, 0);
  if (rect.top < rectWork.top)
    rect.OffsetRect(0, rectWork.top - rect.top);
  else if (rect.bottom > rectWork.bottom)
    rect.OffsetRect(0, rectWork.bottom - rect.bottom);
  // The drop-down never takes the keyboard, as the desktop's transient windows do not: the
  // date field keeps the focus and hands the calendar its keys and its focus loss.
  SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

int CKitCalendar::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  // The click is still delivered, but the date field keeps the activation. Taking it would make
  // the field lose its focus.
  if (m_bAutoDelete) return MA_NOACTIVATE;
  return CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

// ---- Options ----------------------------------------------------------------------------------

void CKitCalendar::EnableWeekNumbers(BOOL bShow) {
  m_bShowWeekNumbers = bShow;
  RecalcLayout(TRUE);
}

void CKitCalendar::EnableGradientFillCaption(BOOL bOn) {
  m_bGradientCaption = bOn;
  if (GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKitCalendar::EnableTodayButton(BOOL bShow) {
  m_bShowTodayButton = bShow;
  RecalcLayout(TRUE);
}

void CKitCalendar::SetFirstDayOfWeek(int nDay) {
  // Any integer is brought into 0 to 6, counted from Sunday, negative ones included: -1 gives (-1
  // + 7) % 7 = 6, Saturday.
  m_nFirstDayOfWeek = ((nDay % 7) + 7) % 7;
  RecalcLayout(TRUE);
}

void CKitCalendar::SetFirstMonth(int nYear, int nMonth, BOOL bRedraw) {
  // Values outside the range are ignored silently; years 100 to 9999 are what COleDateTime can
  // hold. The selection stays where it is, since m_bScrolling is set only by the two scroll
  // methods.
  if (nMonth < 1 || nMonth > 12 || nYear < 100 || nYear > 9999) return;
  m_nFirstMonth = nMonth;
  m_nFirstYear = nYear;
  RecalcLayout(bRedraw);
}

// ---- Layout -----------------------------------------------------------------------------------

void CKitCalendar::RecalcLayout(BOOL bRedraw) {
  // Before the window exists there is nothing to measure; the options and the first month are kept
  // and take effect with the first size message.
  if (GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  CFont* pOldFont = dc.SelectObject(&g_KitGlobalData.fontRegular);
  CRect rectClient;
  GetClientRect(&rectClient);

  // The button is placed first because its strip shortens the area that the months are then
  // counted in.
  if (m_bShowTodayButton && m_wndTodayButton.GetSafeHwnd() != nullptr) {
    m_wndTodayButton.SendMessage(WM_SETFONT, (WPARAM)g_KitGlobalData.fontRegular.GetSafeHandle(), TRUE);
    CString strText;
    m_wndTodayButton.GetWindowText(strText);
    const CSize sizeText = dc.GetTextExtent(strText);
    const int cx = sizeText.cx + 10, cy = sizeText.cy + 8;
    const int nTop = rectClient.bottom - sizeText.cy - 12;
    m_wndTodayButton.SetWindowPos(nullptr, (rectClient.left + rectClient.right) / 2 - cx / 2, nTop, cx, cy,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndTodayButton.EnableWindow(TRUE);
    rectClient.bottom = nTop - 4;
  } else if (m_wndTodayButton.GetSafeHwnd() != nullptr) {
    m_wndTodayButton.ShowWindow(SW_HIDE);
    m_wndTodayButton.EnableWindow(FALSE);
  }
  // The area without the button's strip, so RepaintMonths leaves the button alone.
  m_rectMonths = rectClient;

  int nDigitWidth = 0, nDigitHeight = 0;
  // The widest and tallest digit decides, so columns line up in fonts whose digits differ in
  // width.
  for (char c = '0'; c <= '9'; ++c) {
    const CSize size = dc.GetTextExtent(CString(c));
    nDigitWidth = std::max(nDigitWidth, (int)size.cx);
    nDigitHeight = std::max(nDigitHeight, (int)size.cy);
  }
  // Week numbers are painted in the small font, so their column is measured with it.
  dc.SelectObject(&g_KitGlobalData.fontSmall);
  const int n99 = dc.GetTextExtent("99").cx;
  m_nRightMargin = 2 * nDigitWidth + 2;
  m_nWeekColumnWidth = n99 + nDigitWidth;
  // Example with digits 6 by 13 and a small 99 of width 10: right margin 14, week column 16, cell
  // 17, row 15. The month is then 7 * 17 + 14 + 16 = 149 wide and 8 * 15 + 5 = 125 high.
  m_nCellWidth = 2 * nDigitWidth + 5;
  m_nRowHeight = nDigitHeight + 2;
  // A single month stretches with the window, but cells grow to at most one and a half times their
  // natural size: a natural 17 stops at 25.
  if (m_bFillWindow) {
    m_nCellWidth =
        std::min(3 * m_nCellWidth / 2, (rectClient.Width() - 2 * m_nMarginX - m_nRightMargin - m_nWeekColumnWidth) / 7);
    m_nRowHeight = std::min(3 * m_nRowHeight / 2, (rectClient.Height() - 2 * m_nMarginY) / 8);
  }
  m_nMonthWidth = 7 * m_nCellWidth + m_nRightMargin + m_nWeekColumnWidth;
  // Eight rows are the caption, the day names and six weeks; the 5 extra pixels hold the 4 between
  // heading and grid, which GetDayRects adds too.
  m_nMonthHeight = 8 * m_nRowHeight + 5;
  int nRows = 1;
  m_nMonthColumns = 1;
  if (!m_bFillWindow) {
    // As many whole blocks as fit, but at least one, cut off if need be. A client area of 320 by
    // 260 with blocks of 149 by 125 shows 2 columns and 2 rows, four months.
    m_nMonthColumns = m_nMonthWidth > 0 ? std::max(1, rectClient.Width() / m_nMonthWidth) : 1;
    nRows = m_nMonthHeight > 0 ? std::max(1, rectClient.Height() / m_nMonthHeight) : 1;
  }
  m_nMonthCount = m_nMonthColumns * nRows;
  dc.SelectObject(pOldFont);

  if (m_bShowTodayButton && m_wndTodayButton.GetSafeHwnd() != nullptr) {
    // Only now is the month height known. When the rest of the window is too low for a month, the
    // button gives way.
    if (rectClient.Height() < m_nMonthHeight) {
      m_wndTodayButton.ShowWindow(SW_HIDE);
      m_wndTodayButton.EnableWindow(FALSE);
    } else {
      m_wndTodayButton.ShowWindow(SW_SHOWNOACTIVATE);
    }
  }

  // One letter of each day name, starting at today and stepping to the column's weekday.
  {
    CKitCalendarLocale locale;
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const COleDateTime today = CalendarDay(now.GetYear(), now.GetMonth(), now.GetDay());
    for (int j = 0; j < 7; ++j) {
      // GetDayOfWeek counts from 1 for Sunday, hence the + 1. With weeks starting on Monday (1),
      // column 0 looks for 2, Monday, and column 6 for 7 % 7 + 1 = 1, Sunday. At most six steps
      // are needed.
      COleDateTime day = today;
      while (day.GetDayOfWeek() != (j + m_nFirstDayOfWeek) % 7 + 1) day = CalendarAddDays(day, 1);
      m_arDayNames[j] = KitCalendarFirstCharacter(day.Format("%a"));
    }
  }

  CRect rectBlock;
  // The arrows sit in the captions of the first and last block of the top row, so the block sizes
  // and counts above must be final before GetMonthRect is asked.
  GetMonthRect(0, rectBlock);
  m_rectPrev = CRect(rectBlock.TopLeft(), CSize(m_nCellWidth, m_nRowHeight + 2));
  GetMonthRect(m_nMonthColumns - 1, rectBlock);
  m_rectNext = CRect(CPoint(rectBlock.right - m_nCellWidth, rectBlock.top), CSize(m_nCellWidth, m_nRowHeight + 2));

  m_dateFirst = CalendarDay(m_nFirstYear, m_nFirstMonth, 1);
  {
    int nYear = m_nFirstYear, nMonth = m_nFirstMonth;
    CalendarAddMonths(nYear, nMonth, m_nMonthCount - 1);
    // The range ends with the last second of the last month, so a date with a time of day on that
    // day still counts as shown; OnToday compares the current time with it.
    m_dateLast = COleDateTime(nYear, nMonth, GetDaysInMonth(nMonth, nYear), 23, 59, 59);
  }

  // Needs the new shown range, so it cannot run earlier. It notifies the owner, which therefore
  // hears of the moved selection before the repaint below.
  if (!m_selected.empty() && m_bScrolling) FollowScroll();

  m_arFirstWeekNumbers.RemoveAll();
  if (m_bShowWeekNumbers) {
    auto column1 = [this](const COleDateTime& d) {
      return CalendarColumn(d.GetDayOfWeek() - 1, m_nFirstDayOfWeek) + 1;
    };
    for (int i = 0; i < m_nMonthCount; ++i) {
      const COleDateTime first = GetMonthFirstDate(i);
      const COleDateTime jan1 = CalendarDay(first.GetYear(), 1, 1);
      // The week holding 1 January is week 1, however short. For March 2024 with weeks from
      // Monday, the 1st is day 61 in column 5 and 1 January is in column 1, so (61 - 5 + 1) / 7 +
      // 1 = 9.
      m_arFirstWeekNumbers.Add((first.GetDayOfYear() - column1(first) + column1(jan1)) / 7 + 1);
    }
  }

  if (bRedraw) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

int CKitCalendar::GetShownWeekNumber(int nIndex, int nRow) const {
  // The list is empty while week numbers are off, so 0 then stands for no number.
  if (nIndex < 0 || nIndex >= m_arFirstWeekNumbers.GetSize()) return 0;
  const int n = m_arFirstWeekNumbers[nIndex] + nRow;
  // Later rows just count on from the first. A December block starting with 49 reaches 54 in its
  // sixth row, which is shown as week 1 of the next year.
  return n == 54 ? 1 : n;
}

// ---- Geometry ---------------------------------------------------------------------------------

BOOL CKitCalendar::GetMonthRect(int nIndex, CRect& rect) const {
  rect.SetRectEmpty();
  if (nIndex < 0 || nIndex >= m_nMonthCount || m_nMonthColumns <= 0 || GetSafeHwnd() == nullptr) return FALSE;
  CRect rectClient;
  GetClientRect(&rectClient);
  // The blocks are centred in the width left over, and start at the left edge when they are wider
  // than the window. With a client width of 320 and two columns of 149 the offset is 11, so block
  // 3 starts at x = 11 + 149 = 160 and y = 125.
  const int nOffset = std::max(0, (rectClient.Width() - m_nMonthColumns * m_nMonthWidth) / 2);
  const int nLeft = rectClient.left + m_nMonthWidth * (nIndex % m_nMonthColumns) + nOffset;
  const int nTop = rectClient.top + m_nMonthHeight * (nIndex / m_nMonthColumns);
  rect = CRect(nLeft, nTop, nLeft + m_nMonthWidth, nTop + m_nMonthHeight);
  return TRUE;
}

int CKitCalendar::GetMonthIndex(int nYear, int nMonth) const {
  int y = m_nFirstYear, m = m_nFirstMonth;
  // Walks the shown months from the first one; a month that is not shown gives -1, which
  // GetMonthRect refuses.
  for (int i = 0; i < m_nMonthCount; ++i) {
    if (y == nYear && m == nMonth) return i;
    CalendarAddMonths(y, m, 1);
  }
  return -1;
}

int CKitCalendar::FindMonthRect(int nYear, int nMonth, CRect& rect) const {
  const int nIndex = GetMonthIndex(nYear, nMonth);
  rect.SetRectEmpty();
  // For a month that is not shown the rectangle stays empty and -1 is returned.
  if (nIndex >= 0) GetMonthRect(nIndex, rect);
  return nIndex;
}

COleDateTime CKitCalendar::GetMonthFirstDate(int nIndex) const {
  int y = m_nFirstYear, m = m_nFirstMonth;
  CalendarAddMonths(y, m, nIndex);
  return CalendarDay(y, m, 1);
}

void CKitCalendar::GetDayRects(int nIndex, CRect rects[42], int& nFirstColumn, int& nPrevMonthDays) const {
  CRect rect;
  GetMonthRect(nIndex, rect);
  rect.left += m_nWeekColumnWidth;
  rect.right -= m_nRightMargin;
  // HitTestWeekRow and the week numbers in DrawMonth repeat this offset; a change here has to be
  // made there as well.
  const int nTop = rect.top + 2 * m_nRowHeight + 4;
  const COleDateTime first = GetMonthFirstDate(nIndex);
  // The column of the 1st ties cells to days: cell k holds day k + 1 - nFirstColumn, where values
  // below 1 or beyond the month's length belong to its neighbours.
  nFirstColumn = CalendarColumn(first.GetDayOfWeek() - 1, m_nFirstDayOfWeek);
  nPrevMonthDays = 0;
  // Only the first block paints the end of the month before it, so other blocks get 0 here.
  if (nIndex == 0) {
    int y = first.GetYear(), m = first.GetMonth();
    CalendarAddMonths(y, m, -1);
    nPrevMonthDays = GetDaysInMonth(m, y);
  }
  for (int k = 0; k < kCalendarCells; ++k) {
    const int x = rect.left + (k % 7) * m_nCellWidth, y = nTop + (k / 7) * m_nRowHeight;
    rects[k] = CRect(x, y, x + m_nCellWidth, y + m_nRowHeight);
  }
}

BOOL CKitCalendar::GetDayRect(int nYear, int nMonth, int nDay, CRect& rect) const {
  rect.SetRectEmpty();
  const int nIndex = GetMonthIndex(nYear, nMonth);
  if (nIndex < 0) return FALSE;
  CRect cells[kCalendarCells];
  int nFirstColumn = 0, nPrev = 0;
  GetDayRects(nIndex, cells, nFirstColumn, nPrev);
  // With weeks from Monday, March 2024 starts in column 4, so the 15th is cell 4 + 15 - 1 = 18:
  // third row, fifth column. The day is not checked against the month's length, so callers pass
  // real dates.
  const int k = nFirstColumn + nDay - 1;
  if (k < 0 || k >= kCalendarCells) return FALSE;
  rect = cells[k];
  return TRUE;
}

BOOL CKitCalendar::GetDateRect(const COleDateTime& date, CRect& rect) const {
  return GetDayRect(date.GetYear(), date.GetMonth(), date.GetDay(), rect);
}

void CKitCalendar::InvalidateDate(const COleDateTime& date) {
  CRect rect;
  // A date in a month that is not shown has no cell, and nothing is repainted.
  if (GetSafeHwnd() == nullptr || !GetDateRect(date, rect)) return;
  // The margin also covers what is painted just beside the cell, as the text is shifted a pixel to
  // the left.
  rect.InflateRect(3, 3);
  RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

COleDateTime CKitCalendar::GetWeekStart(const COleDateTime& date) const {
  // With weeks from Monday, Wednesday 13 March 2024 is in column 2 and gives the 11th. The time of
  // day is kept, so midnight in gives midnight out.
  return CalendarAddDays(date, -CalendarColumn(date.GetDayOfWeek() - 1, m_nFirstDayOfWeek));
}

// Returns the day under the point, and in nDelta whether it belongs to the block's own month (0),
// the one before (-1) or the one after (1). A point outside the cells gives a null date, with
// nDelta 0 and *pCell untouched, so callers have to test the date first.
COleDateTime CKitCalendar::HitTestDay(CPoint point, int& nDelta, CRect* pCell) const {
  nDelta = 0;
  for (int i = 0; i < m_nMonthCount; ++i) {
    CRect rect;
    if (!GetMonthRect(i, rect) || !rect.PtInRect(point)) continue;
    CRect cells[kCalendarCells];
    int nFirstColumn = 0, nPrev = 0;
    GetDayRects(i, cells, nFirstColumn, nPrev);
    const COleDateTime first = GetMonthFirstDate(i);
    const int nDays = GetDaysInDateMonth(first);
    for (int k = 0; k < kCalendarCells; ++k) {
      if (!cells[k].PtInRect(point)) continue;
      const int n = k + 1 - nFirstColumn;
      if (pCell != nullptr) *pCell = cells[k];
      if (n >= 1 && n <= nDays) return CalendarDay(first.GetYear(), first.GetMonth(), n);
      if (n > nDays) {
        nDelta = 1;
        return CalendarAddDays(first, n - 1);
      }
      nDelta = -1;
      // n is zero or negative here, so this counts back from the 1st: in March 2024 with weeks
      // from Monday, cell 0 has n = -3 and gives 26 February.
      return CalendarAddDays(first, n - 1);
    }
  }
  return COleDateTime();
}

COleDateTime CKitCalendar::HitTestDayInMonth(CPoint point) const {
  int nDelta = 0;
  const COleDateTime day = HitTestDay(point, nDelta);
  return nDelta == 0 ? day : COleDateTime();
}

COleDateTime CKitCalendar::HitTestWeekRow(CPoint point, BOOL bNumbersOnly) const {
  for (int i = 0; i < m_nMonthCount; ++i) {
    CRect rect;
    if (!GetMonthRect(i, rect) || !rect.PtInRect(point)) continue;
    const int nTop = rect.top + 2 * m_nRowHeight + 4;
    // A press must hit the number column itself; a drag already begun may follow the rows over the
    // full width of the block.
    if (bNumbersOnly) rect.right = rect.left + m_nWeekColumnWidth;
    for (int j = 0; j < 6; ++j) {
      const CRect strip(rect.left, nTop + j * m_nRowHeight, rect.right, nTop + (j + 1) * m_nRowHeight);
      if (!strip.PtInRect(point)) continue;
      const COleDateTime first = GetMonthFirstDate(i);
      const COleDateTime start = GetWeekStart(CalendarAddDays(first, 7 * j));
      // The sixth row often lies wholly in the next month: in March 2024 with weeks from Monday it
      // would start on 1 April, so it gives no week.
      if (j == 5 && start.GetMonth() != first.GetMonth()) return COleDateTime();
      return start;
    }
  }
  return COleDateTime();
}

int CKitCalendar::HitTestCaption(CPoint point, CRect* pCaption) const {
  for (int i = 0; i < m_nMonthCount; ++i) {
    CRect rect;
    if (!GetMonthRect(i, rect)) continue;
    CRect rectCaption(rect.left, rect.top, rect.right, rect.top + m_nRowHeight + 2);
    // Leaves out the room of an arrow on both sides. This is done in every block, so the clickable
    // part of a caption is the same everywhere.
    rectCaption.DeflateRect(m_nCellWidth + 2, 0);
    if (rectCaption.PtInRect(point)) {
      if (pCaption != nullptr) *pCaption = rectCaption;
      return i;
    }
  }
  return -1;
}

// ---- Marked and coloured days -----------------------------------------------------------------

void CKitCalendar::SetMarkedDates(const CArray<COleDateTime, const COleDateTime&>& dates, BOOL bRedraw) {
  m_marked.clear();
  for (INT_PTR i = 0; i < dates.GetSize(); ++i) {
    const COleDateTime day = PlannerDateOnly(dates[i]);
    // Days outside the shown months are dropped, not kept for later, so the caller has to set the
    // marks again after the calendar scrolls.
    if (dates[i] >= m_dateFirst && dates[i] <= m_dateLast) m_marked[day.m_dt] = 1;
  }
  if (bRedraw && GetSafeHwnd() != nullptr) RepaintMonths();
}

BOOL CKitCalendar::IsDateMarked(int nYear, int nMonth, int nDay) const {
  return m_marked.count(CalendarDay(nYear, nMonth, nDay).m_dt) != 0;
}

void CKitCalendar::SetDateColor(const COleDateTime& date, COLORREF color, BOOL bRedraw) {
  // Unlike marks, colours are kept for days that are not shown, until ClearDateColors.
  m_colors[PlannerDateOnly(date).m_dt] = color;
  if (bRedraw) InvalidateDate(PlannerDateOnly(date));
}

void CKitCalendar::ClearDateColors(BOOL bRedraw) {
  m_colors.clear();
  if (bRedraw && GetSafeHwnd() != nullptr) RepaintMonths();
}

COLORREF CKitCalendar::GetDateColor(const COleDateTime& date) const {
  auto it = m_colors.find(PlannerDateOnly(date).m_dt);
  // All bits set means no colour of its own. No RGB value can equal it, since their top byte is
  // zero; white is 0x00FFFFFF.
  return it == m_colors.end() ? (COLORREF)-1 : it->second;
}

void CKitCalendar::RepaintMonths() {
  if (GetSafeHwnd() != nullptr) RedrawWindow(&m_rectMonths, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// ---- Painting ---------------------------------------------------------------------------------

BOOL CKitCalendar::OnEraseBkgnd(CDC*) { return TRUE; }

void CKitCalendar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
  if (GetStyle() & WS_BORDER) {
    // Takes one pixel off each side of the client area, which is the frame OnNcPaint has drawn.
    // Both test the same style bit and must keep doing so.
    lpncsp->rgrc[0].left += 1;
    lpncsp->rgrc[0].top += 1;
    lpncsp->rgrc[0].right -= 1;
    lpncsp->rgrc[0].bottom -= 1;
    return;
  }
  CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CKitCalendar::OnNcPaint() {
  if (GetStyle() & WS_BORDER)
    CKitVisualManager::GetInstance()->OnDrawControlBorder(this);
  else
    Default();
}

void CKitCalendar::OnPaint() {
  CPaintDC dcPaint(this);
  // Asked for at each paint, so a change of the visual manager shows with the next repaint.
  CKitVisualManager::GetInstance()->GetCalendarColors(m_colorsLook.captionColor, m_colorsLook.captionTextColor,
                                                      m_colorsLook.selectedColor, m_colorsLook.selectedTextColor,
                                                      m_colorsLook.todayBorderColor);
  CKitMemDC memDC(dcPaint, this);
  CDC* pDC = &memDC.GetDC();
  CRect rectClip;
  pDC->GetClipBox(&rectClip);
  CRect rectClient;
  GetClientRect(&rectClient);
  // OnEraseBkgnd erases nothing, so this fill has to cover the whole client area.
  pDC->FillSolidRect(rectClient, g_KitGlobalData.colorWindow);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(g_KitGlobalData.colorWindowText);
  CFont* pOldFont = pDC->SelectObject(&g_KitGlobalData.fontRegular);
  for (int i = 0; i < m_nMonthCount; ++i) {
    CRect rect, rectInter;
    if (GetMonthRect(i, rect) && rectInter.IntersectRect(rect, rectClip)) DrawMonth(pDC, rect, i);
  }
  const COLORREF c = m_colorsLook.captionTextColor;
  // The arrows lie on the caption and follow its text: white when red, green and blue are all
  // above 192, black otherwise. RGB(200, 200, 180) still counts as dark.
  const int nState = GetRValue(c) > 192 && GetGValue(c) > 192 && GetBValue(c) > 192 ? CKitMenuGlyphs::ImageWhite
                                                                                    : CKitMenuGlyphs::ImageBlack;
  // Drawn after the months, whose captions would cover the arrows.
  CKitMenuGlyphs::DrawCentered(pDC, CKitMenuGlyphs::IdArowLeftLarge, m_rectPrev, nState);
  CKitMenuGlyphs::DrawCentered(pDC, CKitMenuGlyphs::IdArowRightLarge, m_rectNext, nState);
  pDC->SelectObject(pOldFont);
}

void CKitCalendar::DrawMonth(CDC* pDC, CRect rect, int nIndex) {
  // Read at paint time, so the preview of a drag shows days already selected as about to be
  // dropped while Ctrl is down.
  const BOOL bCtrl = ::GetAsyncKeyState(VK_CONTROL) < 0;
  const UINT uiFormat = (m_bFillWindow ? DT_CENTER : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE;
  CBrush brSelected(m_colorsLook.selectedColor);
  const COleDateTime now = COleDateTime::GetCurrentTime();
  CRect rectClient;
  GetClientRect(&rectClient);

  // Caption.
  CRect rectCaption(rect.left, rect.top, rect.right, rect.top + m_nRowHeight + 2);
  // A single stretched month has its caption across the whole window, not just across its block.
  if (m_bFillWindow) {
    rectCaption.left = rectClient.left + m_nMarginX;
    rectCaption.right = rectClient.right - m_nMarginX;
    rectCaption.OffsetRect(0, m_nMarginY);
  } else {
    rectCaption.DeflateRect(1, 0);
    rectCaption.OffsetRect(0, 1);
  }
  const COLORREF cap = m_colorsLook.captionColor;
  if (m_bGradientCaption) {
    CKitDrawManager dm(*pDC);
    if (GetRValue(cap) > 192 && GetGValue(cap) > 192 && GetBValue(cap) > 192)
      dm.FillGradient(rectCaption, CKitDrawManager::ColorPercent(cap, 80), cap, TRUE);
    else
      dm.FillGradient(rectCaption, cap, CKitDrawManager::ColorPercent(cap, 120), TRUE);
  } else {
    pDC->FillSolidRect(rectCaption, cap);
  }
  pDC->SetTextColor(m_colorsLook.captionTextColor);
  const COleDateTime first = GetMonthFirstDate(nIndex);
  {
    CKitCalendarLocale locale;
    CRect rectText = rectCaption;
    rectText.right -= 2;
    pDC->DrawText(first.Format("%B %Y"), rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }

  // Day names.
  const int nLeft = rect.left + m_nWeekColumnWidth, nRight = rect.right - m_nRightMargin;
  const int nNamesTop = rectCaption.bottom, nNamesBottom = nNamesTop + m_nRowHeight + 1;
  for (int j = 0; j < 7; ++j) {
    CRect rectName(nLeft + j * m_nCellWidth - 1, nNamesTop, nLeft + (j + 1) * m_nCellWidth - 1, nNamesBottom);
    pDC->DrawText(m_arDayNames[j], rectName, uiFormat);
  }
  CPen penLine(PS_SOLID, 1, g_KitGlobalData.colorBtnShadow);
  CPen* pOldPen = pDC->SelectObject(&penLine);
  pDC->MoveTo(nLeft, nNamesBottom - 1);
  pDC->LineTo(nRight + 2, nNamesBottom - 1);
  CRect rectWeeks(nLeft - m_nCellWidth, nNamesBottom + 2, nLeft, rect.bottom);

  // The range being dragged.
  COleDateTime dragFirst, dragLast;
  const BOOL bDragging = !CalendarIsNull(m_dateDragAnchor);
  if (bDragging) {
    dragFirst = std::min(m_dateDragAnchor, m_dateDragCurrent);
    dragLast = std::max(m_dateDragAnchor, m_dateDragCurrent);
    // The same widening to whole weeks as in OnLButtonUp, so the preview matches what release will
    // select; change both together. In week mode with weeks from Monday, a drag from 7 to 15 March
    // 2024 spans 8 days and becomes 4 to 17 March.
    if (m_bWeekDrag || (m_bWeekSelection && (double)(dragLast - dragFirst) > 6.0)) {
      dragFirst = GetWeekStart(dragFirst);
      dragLast = CalendarAddDays(GetWeekStart(dragLast), 6);
    }
  }

  CRect cells[kCalendarCells];
  int nFirstColumn = 0, nPrevDays = 0;
  GetDayRects(nIndex, cells, nFirstColumn, nPrevDays);
  const int nDays = GetDaysInDateMonth(first);
  int nNextDays = 0;
  {
    int y = first.GetYear(), m = first.GetMonth();
    CalendarAddMonths(y, m, 1);
    nNextDays = GetDaysInMonth(m, y);
  }
  const BOOL bFirstBlock = nIndex == 0, bLastBlock = nIndex == m_nMonthCount - 1;
  CRect rectClip;
  pDC->GetClipBox(&rectClip);
  CFont* pFontBefore = nullptr;
  int nLastBottom = -1, nRowsPainted = 0, nLastRow = -1;
  for (int k = 0; k < kCalendarCells; ++k) {
    const int n = k + 1 - nFirstColumn;
    // Days of neighbouring months appear only before the first block and after the last, so no day
    // is painted twice. Days after the month come last, hence the break for them.
    if (n < 1 && !bFirstBlock) continue;
    if (n > nDays && !bLastBlock) break;
    CRect rectInter;
    if (!rectInter.IntersectRect(cells[k], rectClip)) continue;
    pDC->SetTextColor(g_KitGlobalData.colorWindowText);
    BOOL bSelected = FALSE, bOwnMonth = FALSE;
    int nDay = n;
    COleDateTime day;
    if (n >= 1 && n <= nDays) {
      bOwnMonth = TRUE;
      day = CalendarDay(first.GetYear(), first.GetMonth(), n);
      const BOOL bIn = m_selected.count(day.m_dt) != 0;
      bSelected = bIn;
      // A day inside the drag shows as selected, unless Ctrl is down and it is selected already,
      // because release will then remove it.
      if (bDragging && day >= dragFirst && day <= dragLast) bSelected = !(bCtrl && bIn);
      const COLORREF color = GetDateColor(day);
      if (color != (COLORREF)-1) pDC->SetTextColor(color);
    } else {
      // Numbers of neighbouring months: n = 32 in a month of 31 days is the 1st, and n = -3 after
      // a month of 29 days is the 26th.
      nDay = n > nDays ? n - nDays : n + nPrevDays;
      if (n > nDays && nDay > nNextDays) break;
      pDC->SetTextColor(g_KitGlobalData.colorGrayText);
    }
    CRect rectText = cells[k];
    if (!m_bFillWindow) rectText.OffsetRect(-1, 0);
    if (bSelected) {
      pDC->FillRect(cells[k], &brSelected);
      // The selection's text colour replaces the day's own colour only when it differs from normal
      // window text; otherwise a coloured day keeps its colour while selected.
      if (m_colorsLook.selectedTextColor != g_KitGlobalData.colorWindowText)
        pDC->SetTextColor(m_colorsLook.selectedTextColor);
    }
    const BOOL bBold = bOwnMonth && m_marked.count(day.m_dt) != 0;
    // pFontBefore is set exactly while the bold font is selected, so the font is switched only
    // where bold begins or ends. The test after the loop restores it when the last day was bold.
    if (bBold && pFontBefore == nullptr) {
      pFontBefore = pDC->SelectObject(&g_KitGlobalData.fontBold);
    } else if (!bBold && pFontBefore != nullptr) {
      pDC->SelectObject(pFontBefore);
      pFontBefore = nullptr;
    }
    CString strDay;
    strDay.Format("%d", nDay);
    pDC->DrawText(strDay, rectText, uiFormat);
    if (bOwnMonth && now.GetYear() == day.GetYear() && now.GetMonth() == day.GetMonth() &&
        now.GetDay() == day.GetDay()) {
      CBrush brToday(m_colorsLook.todayBorderColor);
      pDC->FrameRect(cells[k], &brToday);
    }
    nLastBottom = cells[k].bottom;
    // Counts the rows that had a cell painted. The clip box is a rectangle, so these rows follow
    // one another, which the week numbers below rely on.
    if (k / 7 != nLastRow) {
      nLastRow = k / 7;
      ++nRowsPainted;
    }
  }
  if (pFontBefore != nullptr) pDC->SelectObject(pFontBefore);

  if (m_bShowWeekNumbers && nIndex < m_arFirstWeekNumbers.GetSize()) {
    CFont* pOld = pDC->SelectObject(&g_KitGlobalData.fontSmall);
    pDC->SetTextColor(g_KitGlobalData.colorGrayText);
    const int nGridTop = rect.top + 2 * m_nRowHeight + 4;
    for (int w = 0; w < nRowsPainted; ++w) {
      // Goes from the first painted row to the last: with rows 2 and 3 painted, nLastRow is 3 and
      // the count 2, which gives 3 - 2 + 1 = 2 and then 3.
      const int nRow = nLastRow - nRowsPainted + 1 + w;
      CRect rectNumber(rectWeeks.left, nGridTop + nRow * m_nRowHeight, rectWeeks.right,
                       nGridTop + (nRow + 1) * m_nRowHeight);
      if (!m_bFillWindow) rectNumber.right -= 4;
      CString strNumber;
      strNumber.Format("%d", GetShownWeekNumber(nIndex, nRow));
      pDC->DrawText(strNumber, rectNumber, uiFormat);
      if (!m_bFillWindow) {
        pDC->MoveTo(nLeft - 1, nNamesBottom - 1);
        pDC->LineTo(nLeft - 1, rectNumber.bottom);
      }
    }
    pDC->SelectObject(pOld);
  }

  // The line above the button is drawn when a single month is filled or dropped down; -1 means
  // that no day was painted.
  if (m_bShowTodayButton && nLastBottom >= 0 && (m_bFillWindow || (GetStyle() & WS_POPUP))) {
    pDC->MoveTo(nLeft, nLastBottom);
    pDC->LineTo(nRight + 2, nLastBottom);
  }
  pDC->SelectObject(pOldPen);
}

// ---- Selection --------------------------------------------------------------------------------

void CKitCalendar::SelectDate(const COleDateTime& dateIn, BOOL bAdd, BOOL bNotify, BOOL bRedraw) {
  const COleDateTime date = PlannerDateOnly(dateIn);
  if (date.GetStatus() != COleDateTime::valid) return;
  // When the day is already the whole selection nothing happens at all: no scrolling, no repaint
  // and no notification.
  if (m_selected.size() == 1 && m_selected.begin()->first == date.m_dt) return;
  // In single selection bAdd has no effect; the new day replaces the old one.
  const BOOL bReplace = !m_bMultipleSelection || !bAdd;
  if (!bReplace && m_selected.count(date.m_dt) != 0) return;
  BOOL bDroppedMany = FALSE;
  COleDateTime previous;
  BOOL bHadPrevious = FALSE;
  if (bReplace) {
    bDroppedMany = m_selected.size() > 1;
    if (m_selected.size() == 1) {
      previous = COleDateTime(m_selected.begin()->first);
      bHadPrevious = TRUE;
    }
    m_selected.clear();
  }
  m_selected[date.m_dt] = 1;
  m_bSelectionChanged = TRUE;
  // A day outside the shown months makes its month the first one. This repaints even when bRedraw
  // is FALSE.
  if (date < m_dateFirst || date > m_dateLast) {
    m_nFirstMonth = date.GetMonth();
    m_nFirstYear = date.GetYear();
    RecalcLayout(TRUE);
  } else if (bRedraw && GetSafeHwnd() != nullptr) {
    if (bDroppedMany) {
      RepaintMonths();
    } else {
      // Replacing one day by another repaints just the two cells; a larger selection that was
      // dropped needs all months.
      if (bReplace && bHadPrevious) InvalidateDate(previous);
      InvalidateDate(date);
    }
  }
  if (bNotify) NotifySelectionChanged();
}

void CKitCalendar::UnselectDate(const COleDateTime& dateIn, BOOL bNotify, BOOL bRedraw) {
  const COleDateTime date = PlannerDateOnly(dateIn);
  auto it = m_selected.find(date.m_dt);
  if (it == m_selected.end()) return;
  m_selected.erase(it);
  m_bSelectionChanged = TRUE;
  if (bRedraw && GetSafeHwnd() != nullptr) InvalidateDate(date);
  if (bNotify) NotifySelectionChanged();
}

void CKitCalendar::ClearSelection(BOOL bNotify, BOOL bRedraw) {
  // Clearing an empty selection is no change, so nobody is notified.
  if (m_selected.empty()) return;
  m_selected.clear();
  m_bSelectionChanged = TRUE;
  if (bRedraw && GetSafeHwnd() != nullptr) RepaintMonths();
  if (bNotify) NotifySelectionChanged();
}

void CKitCalendar::SetSelectedDates(const CList<COleDateTime, const COleDateTime&>& dates, BOOL bNotify, BOOL bRedraw) {
  // In single selection the call does nothing, not even clear.
  if (!m_bMultipleSelection) return;
  std::vector<int> touched;
  auto touch = [&](const COleDateTime& d) {
    // Collects the block of each day dropped or added, once. Days that are not shown give -1, for
    // which GetMonthRect returns FALSE in the repaint loop.
    const int n = GetMonthIndex(d.GetYear(), d.GetMonth());
    if (std::find(touched.begin(), touched.end(), n) == touched.end()) touched.push_back(n);
  };
  for (const auto& entry : m_selected) touch(COleDateTime(entry.first));
  m_selected.clear();
  for (POSITION pos = dates.GetHeadPosition(); pos != nullptr;) {
    const COleDateTime& d = dates.GetNext(pos);
    // Stored as they come, so the dates must carry no time of day: painting and IsDateSelected
    // look days up by their midnight value.
    m_selected[d.m_dt] = 1;
    touch(d);
  }
  BOOL bMoved = FALSE;
  if (!dates.IsEmpty()) {
    const COleDateTime& head = dates.GetHead();
    // Only the head of the list decides whether to scroll, so its order matters to the caller.
    if (head < m_dateFirst || head > m_dateLast) {
      m_nFirstMonth = head.GetMonth();
      m_nFirstYear = head.GetYear();
      bMoved = TRUE;
    }
  }
  m_bSelectionChanged = TRUE;
  if (bMoved) {
    RecalcLayout(bRedraw);
  } else if (bRedraw && GetSafeHwnd() != nullptr) {
    // Beyond half of the blocks a full repaint is used: of four shown months, three touched
    // repaint everything and two are invalidated one by one.
    if ((int)touched.size() > m_nMonthCount / 2) {
      RepaintMonths();
    } else {
      for (int n : touched) {
        CRect rect;
        if (GetMonthRect(n, rect)) InvalidateRect(rect, TRUE);
      }
      UpdateWindow();
    }
  }
  if (bNotify) NotifySelectionChanged();
}

void CKitCalendar::GetSelectedDates(CList<COleDateTime, const COleDateTime&>& dates) const {
  // Appends in ascending order, as the map is sorted by date; the caller's list is not emptied
  // first.
  for (const auto& entry : m_selected) dates.AddTail(COleDateTime(entry.first));
}

COleDateTime CKitCalendar::GetFirstSelectedDate() const {
  return m_selected.empty() ? COleDateTime() : COleDateTime(m_selected.begin()->first);
}

BOOL CKitCalendar::IsDateSelected(const COleDateTime& date) const {
  return m_selected.count(PlannerDateOnly(date).m_dt) != 0;
}

void CKitCalendar::ShiftSelection(const COleDateTimeSpan& span) {
  std::map<double, int> shifted;
  // Built in a second map, because shifted days may fall on days still waiting to be shifted.
  for (const auto& entry : m_selected) shifted[PlannerDateOnly(COleDateTime(entry.first) + span).m_dt] = 1;
  m_selected.swap(shifted);
  m_bSelectionChanged = TRUE;
  NotifySelectionChanged();
}

void CKitCalendar::EnableMultipleSelection(BOOL bEnable, BOOL bWeekMode) {
  m_bMultipleSelection = bEnable;
  m_bWeekSelection = bWeekMode;
  // Going back to single selection with several days chosen drops them all, without a
  // notification; a single selected day stays.
  if (!bEnable && m_selected.size() >= 2) {
    m_selected.clear();
    if (GetSafeHwnd() != nullptr) {
      Invalidate(TRUE);
      UpdateWindow();
    }
  }
}

void CKitCalendar::ScrollPrevMonth() {
  CalendarAddMonths(m_nFirstYear, m_nFirstMonth, -1);
  // The flag is up only during this layout, so the selection follows scrolling but not resizing or
  // changed options.
  m_bScrolling = TRUE;
  RecalcLayout(TRUE);
  m_bScrolling = FALSE;
}

void CKitCalendar::ScrollNextMonth() {
  CalendarAddMonths(m_nFirstYear, m_nFirstMonth, 1);
  m_bScrolling = TRUE;
  RecalcLayout(TRUE);
  m_bScrolling = FALSE;
}

void CKitCalendar::FollowScroll() {
  COleDateTime s = GetFirstSelectedDate();
  BOOL bWeek = FALSE, bBeyond = FALSE;
  if (m_bWeekSelection && m_bMultipleSelection) {
    const COleDateTime earliest(m_selected.begin()->first), latest(m_selected.rbegin()->first);
    const double dSpan = (double)(latest - earliest);
    // A selection counts as a week when it begins on the first day of the week and its ends lie 6
    // or 4 days apart, a full or a five-day week.
    if (earliest == GetWeekStart(earliest) && (dSpan == 6.0 || dSpan == 4.0)) {
      bWeek = TRUE;
      s = earliest;
      bBeyond = earliest < m_dateFirst || latest > m_dateLast;
    }
  }
  const COleDateTime monthStart = CalendarDay(s.GetYear(), s.GetMonth(), 1);
  if (s < m_dateFirst) {
    COleDateTime start, reference = s;
    if (bWeek) {
      start = GetWeekStart(m_dateFirst);
      // The week keeps its row in the month. With weeks from Monday, 11 to 17 March 2024 scrolled
      // to April: the grids start on 26 February and 1 April, 35 days apart, so the week becomes
      // 15 to 21 April.
      reference = GetWeekStart(monthStart);
    } else {
      start = s;
      while (start < m_dateFirst) start = CalendarShiftMonth(start, 1);
    }
    // The first day sets the distance and the rest move by the same number of days: 29 March goes
    // to 29 April, 31 days on, so a selected 31 March becomes 1 May.
    ShiftSelection(start - reference);
  } else if (s > m_dateLast || bBeyond) {
    COleDateTime start, reference = s;
    if (bWeek) {
      start = GetWeekStart(CalendarDay(m_dateLast.GetYear(), m_dateLast.GetMonth(), 1));
      reference = GetWeekStart(monthStart);
    } else {
      // The mirror case when scrolling back: the day is taken a month at a time until it is within
      // the shown range, cut to the month's length on the way.
      start = s;
      while (start > m_dateLast) start = CalendarShiftMonth(start, -1);
    }
    ShiftSelection(start - reference);
  }
}

// ---- Notification -----------------------------------------------------------------------------

void CKitCalendar::NotifySelectionChanged() {
  if (GetSafeHwnd() == nullptr) return;
  // A calendar inside a bar reports to the bar by a direct call, and the bar takes the place of
  // the owner message.
  if (auto* pBar = dynamic_cast<CKitCalendarBar*>(GetParent())) {
    pBar->NotifySelectionChanged();
    return;
  }
  CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
  // Sent, not posted, so the owner has dealt with the change when this returns; it gets the
  // calendar's window handle in lParam.
  if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
    pOwner->SendMessage(KitCalendarSelChangedMessage(), 0, (LPARAM)m_hWnd);
}

// ---- Mouse ------------------------------------------------------------------------------------

void CKitCalendar::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDown(nFlags, point);
  m_bSelectionChanged = FALSE;
  if (!m_bAutoDelete) SetFocus();
  // Capture brings the release here even when the mouse has left the window, which ends a drag or
  // the arrow repeat.
  SetCapture();
  // Scrolls once at the press and then by the timer, after a longer first delay, until the button
  // is released.
  if (m_rectPrev.PtInRect(point) || m_rectNext.PtInRect(point)) {
    m_bRepeatForward = m_rectNext.PtInRect(point);
    m_rectPressed = m_bRepeatForward ? m_rectNext : m_rectPrev;
    if (m_bRepeatForward)
      ScrollNextMonth();
    else
      ScrollPrevMonth();
    m_nRepeatCount = 0;
    m_bRepeatSlow = TRUE;
    SetTimer(kArrowTimer, kArrowFirstDelay, nullptr);
    return;
  }
  CRect rectCaption;
  const int nCaption = HitTestCaption(point, &rectCaption);
  // The capture is given up before the picker opens, so that the picker can receive the mouse.
  if (nCaption >= 0) {
    ::ReleaseCapture();
    CPoint ptCenter = rectCaption.CenterPoint();
    ClientToScreen(&ptCenter);
    auto* pPicker = new CKitMonthPickerWnd(this, nCaption);
    // The picker deletes itself with its window, also when it fails to open.
    pPicker->Create(ptCenter.x, ptCenter.y);
    return;
  }
  const BOOL bCtrl = (nFlags & MK_CONTROL) != 0;
  m_bWeekDrag = FALSE;
  if (m_bShowWeekNumbers && m_bMultipleSelection) {
    const COleDateTime week = HitTestWeekRow(point, TRUE);
    if (!CalendarIsNull(week)) {
      // Anchor and current are week starts; whole weeks are made of them when painting and on
      // release.
      m_dateDragCurrent = m_dateDragAnchor = week;
      m_bWeekDrag = TRUE;
      if (!bCtrl) {
        m_bSelectionChanged = TRUE;
        ClearSelection(FALSE, TRUE);
      }
      // Paints the first week or day at once through the drag code, without waiting for the mouse
      // to move.
      OnMouseMove(nFlags | MK_LBUTTON, point);
      return;
    }
  }
  int nDelta = 0;
  const COleDateTime day = HitTestDay(point, nDelta);
  m_dateDragCurrent = day;
  if (CalendarIsNull(day)) return;
  m_dateDragAnchor = day;
  // Handled at the press and notified at once, unlike a drag, which notifies on release.
  if (!m_bMultipleSelection || nDelta != 0) {
    if (nDelta != 0) {
      if (nDelta < 0)
        ScrollPrevMonth();
      else
        ScrollNextMonth();
      // Scrolling has moved other days under the mouse. Without an anchor, release neither selects
      // anything nor counts as a click, so a drop-down stays open.
      m_dateDragAnchor = m_dateDragCurrent = COleDateTime();
    }
    SelectDate(day, FALSE, TRUE, TRUE);
    return;
  }
  if (!bCtrl) {
    m_bSelectionChanged = TRUE;
    ClearSelection(FALSE, TRUE);
  }
  OnMouseMove(nFlags | MK_LBUTTON, point);
}

// A quick second click is a click of its own (the class asks for double clicks).
void CKitCalendar::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

void CKitCalendar::OnMouseMove(UINT nFlags, CPoint point) {
  CWnd::OnMouseMove(nFlags, point);
  // The anchor is set only while a press on a day or week is in progress, so plain mouse movement
  // ends here.
  if (CalendarIsNull(m_dateDragAnchor) || !m_bMultipleSelection) return;
  const COleDateTime day = m_bWeekDrag ? HitTestWeekRow(point, FALSE) : HitTestDayInMonth(point);
  // Off the days, or over a neighbouring month's cell, the drag keeps its last valid day.
  if (CalendarIsNull(day)) return;
  const COleDateTime old = m_dateDragCurrent;
  m_dateDragCurrent = day;
  // When the drag enters another month, the blocks in between may change as well, so all are
  // repainted.
  if (m_bWeekDrag || CalendarIsNull(old) || old.GetMonth() != day.GetMonth() || old.GetYear() != day.GetYear()) {
    RepaintMonths();
    return;
  }
  CRect rect;
  if (FindMonthRect(day.GetYear(), day.GetMonth(), rect) >= 0)
    RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  if (m_bWeekSelection) {
    // The previous end is included so that a shrinking range is repainted too. Widened to whole
    // weeks, the range may reach into another block, so the blocks at both ends are repainted.
    const COleDateTime earliest = std::min({old, day, m_dateDragAnchor});
    const COleDateTime latest = std::max({old, day, m_dateDragAnchor});
    if ((double)(latest - earliest) > 6.0) {
      for (const COleDateTime& d : {GetWeekStart(earliest), CalendarAddDays(GetWeekStart(latest), 6)}) {
        if (FindMonthRect(d.GetYear(), d.GetMonth(), rect) >= 0)
          RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      }
    }
  }
}

void CKitCalendar::OnLButtonUp(UINT nFlags, CPoint point) {
  CWnd::OnLButtonUp(nFlags, point);
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  StopArrowRepeat();
  COleDateTime clicked;
  if (!CalendarIsNull(m_dateDragAnchor)) {
    if (m_bMultipleSelection) {
      const BOOL bCtrl = (nFlags & MK_CONTROL) != 0;
      COleDateTime first = std::min(m_dateDragAnchor, m_dateDragCurrent);
      COleDateTime last = std::max(m_dateDragAnchor, m_dateDragCurrent);
      if (m_bWeekDrag || (m_bWeekSelection && (double)(last - first) > 6.0)) {
        first = GetWeekStart(first);
        last = CalendarAddDays(GetWeekStart(last), 6);
      }
      for (COleDateTime d = first; d <= last; d = CalendarAddDays(d, 1)) {
        // With Ctrl each day of the range is toggled on its own, so a range over mixed days ends
        // up inverted.
        if (bCtrl && IsDateSelected(d))
          UnselectDate(d, FALSE, FALSE);
        else
          SelectDate(d, TRUE, FALSE, FALSE);
      }
      m_bSelectionChanged = TRUE;
    } else {
      SelectDate(m_dateDragAnchor, TRUE, FALSE, FALSE);
    }
    // Press and release on the same day or week make a click, which picks a date for the bar or
    // the date field; a drag does not.
    if (m_dateDragCurrent == m_dateDragAnchor) clicked = m_dateDragCurrent;
    // Cleared before the repaint, so the stored selection is painted and not the preview.
    m_dateDragAnchor = m_dateDragCurrent = COleDateTime();
    m_bWeekDrag = FALSE;
    RepaintMonths();
  }
  if (m_bSelectionChanged) {
    m_bSelectionChanged = FALSE;
    // One notification for the whole gesture. Single selection has sent its own at the press.
    if (m_bMultipleSelection) NotifySelectionChanged();
  }
  if (CalendarIsNull(clicked)) return;
  if (auto* pBar = dynamic_cast<CKitCalendarBar*>(GetParent())) {
    pBar->OnDateSelected(clicked);
  } else if (m_pDateField != nullptr) {
    // Must stay the last step: if closing destroys the window, this object is deleted with it.
    m_pDateField->CloseCalendar(clicked);
  }
}

void CKitCalendar::StopArrowRepeat() {
  if (GetSafeHwnd() != nullptr) KillTimer(kArrowTimer);
  // A timer message already queued survives KillTimer; the empty rectangle holds no point, so
  // OnTimer ignores it.
  m_rectPressed.SetRectEmpty();
}

void CKitCalendar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kArrowTimer) {
    CWnd::OnTimer(nIDEvent);
    return;
  }
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  // Off the arrow the scrolling pauses, but the timer runs on, so moving back onto the arrow
  // resumes it.
  if (!m_rectPressed.PtInRect(point)) return;
  if (m_bRepeatForward)
    ScrollNextMonth();
  else
    ScrollPrevMonth();
  if (m_bRepeatSlow) {
    // The counter is tested before it is raised, so the eleventh scroll by the timer switches to
    // the fast delay.
    if (m_nRepeatCount++ >= 10) {
      m_bRepeatSlow = FALSE;
      SetTimer(kArrowTimer, kArrowFastDelay, nullptr);
    }
  }
}

void CKitCalendar::OnCancelMode() {
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  // When the mode is cancelled the release may never arrive, and the months would go on scrolling.
  KillTimer(kArrowTimer);
  CWnd::OnCancelMode();
}

BOOL CKitCalendar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // The same condition as in OnLButtonDown, so the cursor appears just where a press picks a week.
  if (m_bShowWeekNumbers && m_bMultipleSelection) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (!CalendarIsNull(HitTestWeekRow(point, TRUE)) && WeekCursor() != nullptr) {
      ::SetCursor(WeekCursor());
      return TRUE;
    }
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// ---- Today, keys and focus ---------------------------------------------------------------------

void CKitCalendar::OnToday() {
  const COleDateTime now = COleDateTime::GetCurrentTime();
  // The click gave the button the focus, and the calendar takes it back; a drop-down leaves it
  // with the date field.
  if (!m_bAutoDelete) SetFocus();
  // Brings the current month into view without selecting the day; only a date field is handed the
  // date.
  if (now < m_dateFirst || now > m_dateLast) {
    m_nFirstMonth = now.GetMonth();
    m_nFirstYear = now.GetYear();
    RecalcLayout(TRUE);
  }
  if (m_pDateField != nullptr) m_pDateField->CloseCalendar(now);
}

// Offers a key to the open month picker, then to the date field for Esc, then to the connected
// planner. TRUE means the key is used up, so callers must not process it further.
BOOL CKitCalendar::HandleKeyDown(const MSG& msg) {
  // The month picker never has the focus: its Esc comes through the calendar.
  if (m_pMonthPicker != nullptr && m_pMonthPicker->GetSafeHwnd() != nullptr) {
    MSG copy = msg;
    return m_pMonthPicker->PreTranslateMessage(&copy);
  }
  if (msg.wParam == VK_ESCAPE && m_pDateField != nullptr) {
    // The null date tells the field that no day was picked.
    m_pDateField->CloseCalendar(COleDateTime());
    return TRUE;
  }
  // While a popup menu is open the keys belong to it and are not passed to the planner.
  if (CWnd* pPlanner = GetPlanner(); pPlanner != nullptr && CKitPopupMenu::GetActiveMenu() == nullptr) {
    pPlanner->SendMessage(msg.message, msg.wParam, msg.lParam);
    return TRUE;
  }
  return FALSE;
}

void CKitCalendar::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  MSG msg = {};
  msg.hwnd = m_hWnd;
  msg.message = WM_KEYDOWN;
  msg.wParam = nChar;
  // Rebuilds the message's lParam, with the repeat count in the low word and the flags in the high
  // word, so the planner gets a key message like the original.
  msg.lParam = MAKELPARAM(nRepCnt, nFlags);
  if (HandleKeyDown(msg)) return;
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CKitCalendar::PreTranslateMessage(MSG* pMsg) {
  // Includes the children, so keys also work while the Today button has the focus.
  if (pMsg->message == WM_KEYDOWN && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
    if (HandleKeyDown(*pMsg)) return TRUE;
  } else if (pMsg->message == WM_LBUTTONUP && m_wndTodayButton.GetSafeHwnd() != nullptr &&
             pMsg->hwnd == m_wndTodayButton.m_hWnd) {
    CPoint point;
    ::GetCursorPos(&point);
    CRect rect;
    m_wndTodayButton.GetWindowRect(&rect);
    // Released outside the button there is no click, so OnToday does not run to take the focus
    // back; it is done here.
    if (!rect.PtInRect(point)) SetFocus();
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void CKitCalendar::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  const BOOL bToToday = pNewWnd != nullptr && pNewWnd->GetSafeHwnd() == m_wndTodayButton.GetSafeHwnd();
  // Losing the focus closes the drop-down, except when it goes to the calendar's own Today button
  // or while the month picker is open.
  if (!bToToday && !m_bMonthPickerOpen && m_pDateField != nullptr) m_pDateField->CloseCalendar(COleDateTime());
}

// ---- Appointments dragged onto a day ---------------------------------------------------------------

namespace {

// The connected planner when it may change its appointments.
CKitPlannerManagerCtrl* WritablePlanner(CWnd* planner) {
  auto* ctrl = dynamic_cast<CKitPlannerManagerCtrl*>(planner);
  // Null for no planner, for another kind of window and for a read-only planner, so callers need
  // just one test.
  return ctrl != nullptr && !ctrl->IsReadOnly() ? ctrl : nullptr;
}

}  // namespace

DROPEFFECT CKitCalendar::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  // A new drag starts with no frame on screen, so OnDragOver has nothing to erase.
  m_rectDragFeedback.SetRectEmpty();
  return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CKitCalendar::OnDragOver(COleDataObject* /*pDataObject*/, DWORD dwKeyState, CPoint point) {
  const CRect last = m_rectDragFeedback;
  m_rectDragFeedback.SetRectEmpty();
  DROPEFFECT effect = DROPEFFECT_NONE;
  int nDelta = 0;
  CRect cell;
  // Only days of the block's own month accept a drop; the grey neighbours show no frame and
  // refuse.
  if (WritablePlanner(GetPlanner()) != nullptr && !IsNullPlannerDate(HitTestDay(point, nDelta, &cell)) && nDelta == 0) {
    m_rectDragFeedback = cell;
    effect = (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
  }
  // Redrawn only when the cell changes. DrawDragRect erases the last frame while drawing the new
  // one, so it must be given exactly the rectangle drawn before, or null when there was none.
  if (GetSafeHwnd() != nullptr && last != m_rectDragFeedback) {
    CClientDC dc(this);
    dc.DrawDragRect(m_rectDragFeedback, CSize(2, 2), last.IsRectEmpty() ? nullptr : &last, CSize(2, 2));
  }
  return effect;
}

void CKitCalendar::OnDragLeave() {
  if (!m_rectDragFeedback.IsRectEmpty() && GetSafeHwnd() != nullptr) {
    CClientDC dc(this);
    // Drawing an empty rectangle over the last one erases the frame.
    dc.DrawDragRect(CRect(), CSize(2, 2), m_rectDragFeedback, CSize(2, 2));
  }
  m_rectDragFeedback.SetRectEmpty();
}

BOOL CKitCalendar::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
  // The frame is erased first, before the drop can change and repaint the calendar beneath it.
  OnDragLeave();
  if (dropEffect != DROPEFFECT_COPY && dropEffect != DROPEFFECT_MOVE) return FALSE;
  int nDelta = 0;
  const COleDateTime day = HitTestDay(point, nDelta);
  CKitPlannerManagerCtrl* planner = dynamic_cast<CKitPlannerManagerCtrl*>(GetPlanner());
  if (IsNullPlannerDate(day) || nDelta != 0 || planner == nullptr) return FALSE;
  return planner->OnDropToDate(pDataObject, dropEffect, day);
}
