// CKitDateTimeCtrl: the date field's value, drawing, check box and drop-down.
#include "platform/controls/kitdatetimectrl.h"

#include "platform/core/locale.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/win/winuser.h"

// Keeps a date and shows it as an owner-drawn button with an optional check box and a drop-down
// window. SetDate is the way in: it stores m_value, derives m_checkState from it when there is a
// check box, and repaints; GetDate puts the answer together from both. DropDownCalendar asks the
// installed maker for a window and holds it in m_pDropDown, and CloseCalendar takes the chosen day
// back through SetDate. CloseCalendar and OnDestroy clear m_pDropDown before they close that
// window, because closing can send messages back into the field. A maker has to be installed
// before a drop-down can open.
IMPLEMENT_DYNAMIC(CKitDateTimeCtrl, CButton)

BEGIN_MESSAGE_MAP(CKitDateTimeCtrl, CButton)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_SIZE()
  ON_WM_KEYDOWN()
  ON_WM_KILLFOCUS()
  ON_WM_DESTROY()
  ON_BN_CLICKED(CKitDateTimeCtrl::kCheckBoxId, &CKitDateTimeCtrl::OnCheckClicked)
END_MESSAGE_MAP()

namespace {
CKitDateTimeCtrl::DropDownMaker& DateFieldMaker() {
  // A function-local static is ready at its first use, so a maker may be installed even while
  // other files' globals are still being constructed.
  static CKitDateTimeCtrl::DropDownMaker pfn = nullptr;
  return pfn;
}
constexpr int kDateFieldCheckSize = 13;
}  // namespace

void CKitDateTimeCtrl::SetDropDownMaker(DropDownMaker pfn) { DateFieldMaker() = pfn; }
CKitDateTimeCtrl::DropDownMaker CKitDateTimeCtrl::GetDropDownMaker() { return DateFieldMaker(); }

CKitDateTimeCtrl::~CKitDateTimeCtrl() {
  // A calendar still dropped down goes with the field.
  if (m_pDropDown != nullptr && ::IsWindow(m_pDropDown->GetSafeHwnd())) m_pDropDown->DestroyWindow();
  m_pDropDown = nullptr;
}

BOOL CKitDateTimeCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, BOOL bCheckBox) {
  // Must be set before CButton::Create, which sends WM_CREATE before it returns: OnCreate reads
  // the flag to decide whether to make the check box.
  m_hasCheckBox = bCheckBox;
  return CButton::Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, rect, pParentWnd, nID);
}

int CKitDateTimeCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CButton::OnCreate(lpCreateStruct) == -1) return -1;
  if (m_hasCheckBox) {
    // Centres the box vertically: in a field 21 pixels high, y is (21 - 13) / 2 = 4 and the box
    // covers rows 4 to 16.
    const int y = (lpCreateStruct->cy - kDateFieldCheckSize) / 2;
    m_wndCheck.Create("", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
                      CRect(3, y, 3 + kDateFieldCheckSize, y + kDateFieldCheckSize), this, kCheckBoxId);
    // SetDate may have run before there was a window, when it could store only m_checkState; the
    // box picks that state up here.
    m_wndCheck.SetCheck(m_checkState ? BST_CHECKED : BST_UNCHECKED);
  }
  return 0;
}

void CKitDateTimeCtrl::OnSize(UINT nType, int cx, int cy) {
  CButton::OnSize(nType, cx, cy);
  // The handle is null in a field without a check box, and in any size message that comes before
  // OnCreate has made the box.
  if (m_wndCheck.GetSafeHwnd() != nullptr)
    m_wndCheck.SetWindowPos(nullptr, 3, (cy - kDateFieldCheckSize) / 2, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CRect CKitDateTimeCtrl::GetArrowRect() const {
  CRect rect;
  GetClientRect(&rect);
  rect.left = rect.right - ::GetSystemMetrics(SM_CXVSCROLL);
  return rect;
}

BOOL CKitDateTimeCtrl::IsDropDownEnabled() const {
  // The check box blocks the drop-down only when all three hold: the field has a box,
  // m_enableWithCheck is set and the box is unchecked.
  return IsWindowEnabled() && !(m_hasCheckBox && m_enableWithCheck && !m_checkState);
}

void CKitDateTimeCtrl::SetDate(COleDateTime date) {
  m_value = date;
  if (m_hasCheckBox) {
    // The null date is a valid status with the value 0.0. Another status leaves the box checked,
    // whatever the value is.
    m_checkState = !(date.GetStatus() == COleDateTime::valid && date.m_dt == 0.0);
    if (m_wndCheck.GetSafeHwnd() != nullptr) m_wndCheck.SetCheck(m_checkState ? BST_CHECKED : BST_UNCHECKED);
  }
  if (GetSafeHwnd() != nullptr) {
    Invalidate(TRUE);
    UpdateWindow();
  }
}

COleDateTime CKitDateTimeCtrl::GetDate() const {
  // m_value is left alone while the box is unchecked, so checking it again brings the earlier date
  // back.
  if (!m_checkState) return COleDateTime();
  const COleDateTime today = COleDateTime::GetCurrentTime();
  const COleDateTime& day = m_showDate ? m_value : today;
  const int nHour = m_showTime ? m_value.GetHour() : 0, nMinute = m_showTime ? m_value.GetMinute() : 0;
  // Seconds are dropped: 14:35:50 comes back as 14:35:00 when the field shows the time, and as
  // 00:00:00 when it does not.
  return COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), nHour, nMinute, 0);
}

void CKitDateTimeCtrl::CloseCalendar(COleDateTime date) {
  if (m_pDropDown == nullptr) return;
  BOOL bChanged = FALSE;
  // A null date means the calendar closed without a choice: value and check state stay as they are
  // and OnDateChanged is not called.
  if (!(date.GetStatus() == COleDateTime::valid && date.m_dt == 0.0)) {
    // Read before SetDate overwrites it. In an unchecked field this is the null date, 30 December
    // 1899, so choosing the day m_value already holds still counts as a change.
    const COleDateTime old = GetDate();
    bChanged = old.GetDay() != date.GetDay() || old.GetMonth() != date.GetMonth() || old.GetYear() != date.GetYear();
    SetDate(date);
  }
  // The calendar deletes itself when it closes: only its handle is looked at afterwards.
  const HWND hField = m_hWnd;
  CWnd* pDropDown = m_pDropDown;
  // Cleared before WM_CLOSE, since closing can move the focus or call back here: OnKillFocus and a
  // second CloseCalendar both return at once on null.
  m_pDropDown = nullptr;
  pDropDown->SendMessage(WM_CLOSE);
  // Closing may have taken the field down too, so the saved handle is tested before another member
  // is touched.
  if (!::IsWindow(hField)) return;
  SetFocus();
  // Comes last, so an override finds the new value stored and the old calendar already detached.
  if (bChanged) OnDateChanged();
}

BOOL CKitDateTimeCtrl::DropDownCalendar() {
  // One calendar at a time: a second call while one is down returns FALSE and leaves it open.
  if (m_pDropDown != nullptr || !IsDropDownEnabled() || GetDropDownMaker() == nullptr) return FALSE;
  m_pDropDown = GetDropDownMaker()(this);
  return m_pDropDown != nullptr;
}

void CKitDateTimeCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  // The base class handler is not called, so a press does not start the button's own push and
  // click handling.
  SetFocus();
  if (GetArrowRect().PtInRect(point)) {
    if (m_pDropDown != nullptr)
      CloseCalendar(COleDateTime());
    else
      DropDownCalendar();
    return;
  }
  (void)nFlags;
}

void CKitDateTimeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The calendar dropped down takes the keys (Esc closes it); it may be gone afterwards.
  if (m_pDropDown != nullptr && m_pDropDown->GetSafeHwnd() != nullptr) {
    // Packs the repeat count and flags back into the layout of the original lParam, so the
    // calendar sees the key as if it had been sent there.
    m_pDropDown->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    return;
  }
  CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CKitDateTimeCtrl::OnKillFocus(CWnd* pNewWnd) {
  CButton::OnKillFocus(pNewWnd);
  if (m_pDropDown == nullptr || m_pDropDown->GetSafeHwnd() == nullptr) return;
  const HWND hNew = pNewWnd != nullptr ? pNewWnd->GetSafeHwnd() : nullptr;
  const HWND hDrop = m_pDropDown->GetSafeHwnd();
  // Focus moving to the calendar or one of its children is not a loss, so the calendar is not
  // told.
  if (hNew == hDrop || (hNew != nullptr && ::IsChild(hDrop, hNew))) return;
  // The calendar's own rule decides (it stays while its month picker is open).
  m_pDropDown->SendMessage(WM_KILLFOCUS, (WPARAM)hNew);
}

void CKitDateTimeCtrl::OnDestroy() {
  // The calendar points at this field: it closes (and deletes itself) first.
  if (m_pDropDown != nullptr) {
    CWnd* pDropDown = m_pDropDown;
    m_pDropDown = nullptr;
    if (::IsWindow(pDropDown->GetSafeHwnd())) pDropDown->DestroyWindow();
  }
  CButton::OnDestroy();
}

// The second press of a quick pair arrives as a double click; treated as a plain press, it closes
// the calendar the first one opened.
void CKitDateTimeCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

void CKitDateTimeCtrl::OnCheckClicked() {
  // The box is BS_AUTOCHECKBOX and has already flipped its own mark, so the new state is read from
  // it, not toggled here.
  m_checkState = m_wndCheck.GetCheck() == BST_CHECKED;
  Invalidate(TRUE);
  UpdateWindow();
}

// Reports the background as erased because OnPaint fills the whole client area, which avoids a
// flash between the two.
BOOL CKitDateTimeCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

CString CKitDateTimeCtrl::ValueText() const {
  SYSTEMTIME st = {};
  if (!m_value.GetAsSystemTime(st)) return CString();
  char buf[80] = {};
  CString text;
  if (m_showDate && ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buf, sizeof buf)) text = buf;
  // A part that fails to format is left out, and the space is added only after a date: "date
  // time", or the time alone.
  if (m_showTime && ::GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, buf, sizeof buf)) {
    if (!text.IsEmpty()) text += " ";
    text += buf;
  }
  return text;
}

void CKitDateTimeCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(&rect);
  // Text and arrow follow different rules: an unchecked box greys the text, but the arrow stays
  // live unless m_enableWithCheck is set.
  const BOOL bEnabled = IsWindowEnabled() && m_checkState;
  dc.FillSolidRect(rect, ::GetSysColor(COLOR_WINDOW));
  dc.Draw3dRect(rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  CRect rectArrow = GetArrowRect();
  rectArrow.DeflateRect(0, 1, 1, 1);
  dc.DrawFrameControl(rectArrow, DFC_SCROLL,
                      DFCS_SCROLLDOWN | (IsDropDownEnabled() ? 0 : DFCS_INACTIVE) | (m_pDropDown ? DFCS_PUSHED : 0));
  CRect rectText(rect.left + 4, rect.top, rectArrow.left - 2, rect.bottom);
  // Starts the text past the box: 4 + 13 + 4 = 21, while the box ends at 16.
  if (m_hasCheckBox) rectText.left += kDateFieldCheckSize + 4;
  CFont* pOldFont = nullptr;
  if (CWnd* pParent = GetParent()) {
    if (CFont* pFont = pParent->GetFont()) pOldFont = dc.SelectObject(pFont);
  }
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  dc.DrawText(ValueText(), rectText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (pOldFont != nullptr) dc.SelectObject(pOldFont);
}
