/*
 * Holds the behaviour a planner view has whatever its layout: it maps points to dates and
 * appointments, lays out and paints, and turns mouse, timer and scroll input into selection,
 * resizing, dragging and in-place editing. The view borrows its control between OnActivate and
 * OnDeactivate, and most requests pass through GetPlannerWindow or a forward that tolerates a
 * missing control. Day rectangles filled during AdjustLayout drive the hit tests, caption fitting
 * and more-above/below icons, so layout has to precede them. A captured press becomes a selection,
 * a resize held in m_resize, or a drag whose copies live in m_dragStorage and are listed in
 * m_dragAppointments.
 */
#include "uilib/planner/kitplannerview.h"

#include <cmath>
#include <memory>

#include "platform/core/locale.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentstorage.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerappointmentbox.h"
#include "uilib/planner/kitplannerclipboard.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

IMPLEMENT_DYNAMIC(CKitPlannerView, CObject)

// ---- Free helpers ---------------------------------------------------------------------------------

int GetTimeScaleMinutes(int scale) {
  switch (scale) {
    case PlannerTimeScale30: return 30;
    case PlannerTimeScale20: return 20;
    case PlannerTimeScale15: return 15;
    case PlannerTimeScale10: return 10;
    case PlannerTimeScale6: return 6;
    case PlannerTimeScale5: return 5;
    default: return 60;
  }
}

// The locale value is a digit in text form, with '1' for a 24-hour clock. If the call fails, the
// zeroed buffer makes the answer 12-hour.
BOOL Is24HourClock() {
  char buffer[8] = {};
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ITIME, buffer, (int)sizeof(buffer));
  return buffer[0] == '1';
}

// The result may be empty, because some locales define no such marker and a failed call leaves the
// buffer zeroed.
CString GetAmPmString(BOOL am) {
  char buffer[10] = {};
  GetLocaleInfoA(LOCALE_USER_DEFAULT, am ? LOCALE_S1159 : LOCALE_S2359, buffer, (int)sizeof(buffer));
  return CString(buffer);
}

// Halves round up: 2.5 gives r = 2 and a remainder of 0.5, hence 3, while -1.5 gives r = -2 and a
// remainder of 0.5, hence -1. The test on the remainder also corrects the truncation toward zero:
// 2.0 gives r = 1 and a remainder of 1.0, hence 2.
int RoundToInt(double x) {
  const int r = (int)(x - 0.5);
  return x - r >= 0.5 ? r + 1 : r;
}

// first uses the numbering of GetDayOfWeek, where 1 is Sunday. For a Wednesday (4) and weeks
// starting on Monday (2), back is (4 - 2 + 7) % 7 = 2. Adding 7 keeps the operand positive: a
// Sunday (1) gives 6, not -1. The time of day in date is kept.
COleDateTime GetWeekStart(const COleDateTime& date, int first) {
  const int back = (date.GetDayOfWeek() - first + 7) % 7;
  return date - COleDateTimeSpan(back, 0, 0, 0);
}

// An all-day appointment covers its finish day, while a timed one covers a day only if it ends
// after that day's midnight. One that runs from the 4th at 22:00 to the 5th at 00:00 is therefore
// on the 4th but not on the 5th.
BOOL IsAppointmentOnDate(const CKitAppointment* appointment, const COleDateTime& date) {
  if (appointment == nullptr) return FALSE;
  // By day numbers: the views ask this for every appointment on every shown day.
  long long number = 0, first = 0, last = 0;
  const COleDateTime& end = appointment->GetFinish();
  if (PlannerDayNumber(date, number) && PlannerDayNumber(appointment->GetStart(), first)) {
    if (appointment->IsAllDay()) {
      if (PlannerDayNumber(end, last)) return first <= number && number <= last;
    } else if (end.GetStatus() == COleDateTime::valid) {
      const double midnight = (double)number, finish = COleDateTime::DoubleFromDate(end.m_dt);
      // The second half catches an appointment of zero length at midnight, which the strict
      // comparison would place on no day at all.
      return (first <= number && midnight < finish) || (first == number && midnight == finish);
    }
  }
  // Reached when a day number can't be had or the finish is not valid. The same rules are applied
  // again with COleDateTime comparisons, so a change to one branch has to be made in the other.
  const COleDateTime day = PlannerDateOnly(date);
  const COleDateTime start = PlannerDateOnly(appointment->GetStart());
  if (appointment->IsAllDay()) return start <= day && day <= PlannerDateOnly(appointment->GetFinish());
  const COleDateTime& finish = appointment->GetFinish();
  return (start <= day && day < finish) || (start == day && day == finish);
}

namespace {

// Shown days of a range: whole days between its ends, rounded to the second, plus one.
int ShownDays(const COleDateTime& first, const COleDateTime& last) { return (last - first).GetDays() + 1; }

// Returns an empty string for a date that can't be converted or a format the system rejects. The
// length passed is one less than the buffer, so the last byte stays zero.
CString FormatPlannerDate(const COleDateTime& date, const CString& format) {
  SYSTEMTIME st = {};
  if (!date.GetAsSystemTime(st)) return CString();
  char buffer[261] = {};
  if (GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, format, buffer, 260) == 0) return CString();
  return CString(buffer);
}

}  // namespace

// ---- Construction ---------------------------------------------------------------------------------

CKitPlannerView::CKitPlannerView() {
  m_cursorSizeWE = ::LoadCursorA(nullptr, IDC_SIZEWE);
  m_cursorSizeNS = ::LoadCursorA(nullptr, IDC_SIZENS);
}

CKitPlannerView::~CKitPlannerView() {
  // The copies have to go before the object does, since the array holds plain pointers that
  // nothing else releases.
  ClearDragAppointments();
  if (m_cursorSizeWE != nullptr) ::DestroyCursor(m_cursorSizeWE);
  if (m_cursorSizeNS != nullptr) ::DestroyCursor(m_cursorSizeNS);
}

// Null means that the view is inactive or the control has no window yet. Callers treat that as
// nothing to lay out, repaint or time, so the state methods still work without a window.
CWnd* CKitPlannerView::GetPlannerWindow() const {
  if (!m_active || m_planner == nullptr || m_planner->GetSafeHwnd() == nullptr) return nullptr;
  return m_planner;
}

// Both ends count: from Monday to Friday the difference is four days and the result is 5. Loops
// over the days also check the size of m_dayRects, which is empty until a layout has run.
int CKitPlannerView::GetViewDuration() const { return ShownDays(m_dateStart, m_dateEnd); }

COLORREF CKitPlannerView::GetBackgroundColor() {
  return m_planner != nullptr ? m_planner->GetBackgroundColor() : KIT_PLANNER_NO_COLOR;
}

// ---- Forwards to the control ------------------------------------------------------------------------

namespace {
// The forwards return references, so without a control they need an object that outlives the call.
// One shared constant array serves for that.
const CArray<CKitAppointment*, CKitAppointment*>& EmptyAppointmentArray() {
  static const CArray<CKitAppointment*, CKitAppointment*> empty;
  return empty;
}
const CList<CKitAppointment*, CKitAppointment*>& EmptyAppointmentList() {
  static const CList<CKitAppointment*, CKitAppointment*> empty;
  return empty;
}
}  // namespace

// A view without a control reports itself as writable. Code that must not act in that state has to
// test for the control or its window as well.
BOOL CKitPlannerView::IsReadOnly() const { return m_planner != nullptr && m_planner->IsReadOnly(); }
const CArray<CKitAppointment*, CKitAppointment*>& CKitPlannerView::GetQueryAppointments() const {
  return m_planner != nullptr ? m_planner->GetQueryAppointments() : EmptyAppointmentArray();
}
const CList<CKitAppointment*, CKitAppointment*>& CKitPlannerView::GetSelectedAppointments() const {
  return m_planner != nullptr ? m_planner->GetSelectedAppointments() : EmptyAppointmentList();
}
void CKitPlannerView::ClearAppointmentSelection(BOOL redraw) {
  if (m_planner != nullptr) m_planner->ClearAppointmentSelection(redraw);
}
void CKitPlannerView::SelectAppointment(CKitAppointment* appointment, BOOL select, BOOL redraw) {
  if (m_planner != nullptr) m_planner->SelectAppointment(appointment, select, redraw);
}
BOOL CKitPlannerView::IsDragDrop() const { return m_planner != nullptr && m_planner->IsDragDrop(); }
BOOL CKitPlannerView::IsCaptured() const { return m_planner != nullptr && m_planner->IsCaptured(); }
DROPEFFECT CKitPlannerView::GetDragEffect() const {
  return m_planner != nullptr ? m_planner->GetDragEffect() : DROPEFFECT_NONE;
}
CSize CKitPlannerView::GetClockIconSize() const {
  return m_planner != nullptr ? m_planner->GetClockIconSize() : CSize(0, 0);
}
void CKitPlannerView::DrawClockIcon(CDC* dc, const CPoint& point, const COleDateTime& time) const {
  if (m_planner != nullptr) m_planner->DrawClockIcon(dc, point, time);
}

// Returns the font that was selected before, which the caller has to select back before the device
// context goes away.
CFont* CKitPlannerView::SelectFont(CDC* dc) {
  if (m_font.GetSafeHandle() != nullptr) return dc->SelectObject(&m_font);
  return dc->SelectObject(&g_KitGlobalData.fontRegular);
}

// The delay is a third of the double-click time, for example 166 ms when that is 500 ms. A second
// start while the timer runs is ignored, and if SetTimer fails m_editTimer stays zero, so a later
// start can try again.
void CKitPlannerView::StartEditTimer() {
  CWnd* wnd = GetPlannerWindow();
  if (wnd == nullptr || m_editTimer != 0) return;
  m_editTimer = wnd->SetTimer(kPlannerEditTimerId, ::GetDoubleClickTime() / 3, nullptr);
}

// The id is cleared even if there is no window to kill the timer on. OnTimer relies on a zero id
// to recognise a message that arrives after the stop.
void CKitPlannerView::StopEditTimer() {
  if (m_editTimer == 0) return;
  if (CWnd* wnd = GetPlannerWindow()) wnd->KillTimer(m_editTimer);
  m_editTimer = 0;
}

void CKitPlannerView::UpdateToolTipsIfNeeded() {
  if (!m_updateToolTips) return;
  // The flag is cleared before the call, so a request raised while the tool tips are being updated
  // is kept for the next time.
  m_updateToolTips = FALSE;
  if (m_planner != nullptr) m_planner->UpdateToolTips();
}

namespace {

// Deletes the occurrences that a query of the dragged copies generated (the storage owns the
// rest) and empties the array.
void ForgetDragCopies(CArray<CKitAppointment*, CKitAppointment*>& copies) {
  for (int i = 0; i < (int)copies.GetSize(); i++)
    if (copies[i] != nullptr && copies[i]->IsRecurrenceClone()) delete copies[i];
  copies.RemoveAll();
}

}  // namespace

void CKitPlannerView::ClearDragAppointments() {
  // The order matters: ForgetDragCopies asks each entry whether it is a generated occurrence, and
  // the entries that aren't belong to the storage. Deleting the storage first would leave the loop
  // reading freed objects.
  ForgetDragCopies(m_dragAppointments);
  delete m_dragStorage;
  m_dragStorage = nullptr;
}

// Unlike ClearDragAppointments, this leaves an empty storage in place, so OnDragOver can add to it
// without a null test.
void CKitPlannerView::EmptyDragAppointments() {
  ForgetDragCopies(m_dragAppointments);
  if (m_dragStorage == nullptr)
    m_dragStorage = new CKitAppointmentStorage;
  else
    m_dragStorage->RemoveAll();
}

// ---- Range and selection ----------------------------------------------------------------------------

BOOL CKitPlannerView::IsDateInSelection(const COleDateTime& date) const {
  const COleDateTime& low = m_selectionStart < m_selectionEnd ? m_selectionStart : m_selectionEnd;
  const COleDateTime& high = m_selectionStart < m_selectionEnd ? m_selectionEnd : m_selectionStart;
  return low <= date && date <= high;
}

// Each end is clamped to the shown range by itself and their order is kept, so a backward
// selection stays backward. With a range from the 1st to the 7th, a selection from the 5th to the
// 9th becomes the 5th to the 7th. If nothing changes after clamping, there is no repaint.
void CKitPlannerView::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw) {
  COleDateTime s = start, e = end;
  if (s < m_dateStart) s = m_dateStart;
  if (s > m_dateEnd) s = m_dateEnd;
  if (e < m_dateStart) e = m_dateStart;
  if (e > m_dateEnd) e = m_dateEnd;
  if (s == m_selectionStart && e == m_selectionEnd) return;
  m_selectionStart = s;
  m_selectionEnd = e;
  CWnd* wnd = GetPlannerWindow();
  if (redraw && wnd != nullptr && wnd->IsWindowVisible())
    wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// The rectangle at index i belongs to the day m_dateStart + i. A point outside all of them gives a
// default COleDateTime, which callers have to test with IsNullPlannerDate before using it.
COleDateTime CKitPlannerView::GetDateFromPoint(const CPoint& point) const {
  const int days = GetViewDuration();
  for (int i = 0; i < days && i < (int)m_dayRects.GetSize(); i++) {
    CRect rect = m_dayRects[i];
    // PtInRect leaves out the right and bottom edges, so the rectangle is grown by one pixel to
    // take them in. Where two days touch, the earlier one wins.
    rect.right++;
    rect.bottom++;
    if (rect.PtInRect(point)) return m_dateStart + COleDateTimeSpan(i, 0, 0, 0);
  }
  return COleDateTime();
}

// The first match in query order wins where appointments overlap. The copies of a drag are not
// searched, so a hit always refers to an appointment from the control's query.
CKitAppointment* CKitPlannerView::GetAppointmentFromPoint(const CPoint& point) {
  const CArray<CKitAppointment*, CKitAppointment*>& query = GetQueryAppointments();
  for (int i = 0; i < (int)query.GetSize(); i++)
    if (query[i] != nullptr && query[i]->PtInRectDraw(point)) return query[i];
  return nullptr;
}

void CKitPlannerView::SetDate(const COleDateTime& date) {
  m_date = PlannerDateOnly(date);
  QueryAppointments();
  // No repaint is asked for here, because the AdjustLayout that follows repaints once with both
  // the new range and the new selection.
  SetSelection(m_date, m_date, FALSE);
  AdjustLayout(TRUE);
}

void CKitPlannerView::QueryAppointments() {
  // The edited appointment is found by walking the query array, so the edit has to end before that
  // array is filled again.
  EndEditAppointment();
  if (m_planner != nullptr) m_planner->QueryAppointments();
}

// ---- Layout -----------------------------------------------------------------------------------------

void CKitPlannerView::AdjustLayout(BOOL redraw) {
  CWnd* wnd = GetPlannerWindow();
  if (wnd == nullptr) return;
  EndEditAppointment();
  CClientDC dc(wnd);
  // The font stays selected until the end, because the caption formats are measured with this same
  // device context.
  CFont* oldFont = SelectFont(&dc);
  TEXTMETRIC tm = {};
  dc.GetTextMetrics(&tm);
  LoadDefaultPlannerImages();
  // The caption has to hold the text, the clock and the images, so the tallest wins. With a text
  // height of 16, a clock of 13 and images of 16, the candidates are 20, 15 and 18, and the result
  // is 20.
  m_captionHeight = std::max({(int)tm.tmHeight + 4, (int)GetClockIconSize().cy + 2, (int)GetPlannerImageSize().cy + 2});

  CRect client;
  wnd->GetClientRect(client);
  m_rectView = client;
  CalculateLayout(&dc, client);

  // The scroll bar's strip is taken off after CalculateLayout, which therefore sees m_rectView as
  // the full client area. The bar is then placed on that strip, and hit tests against m_rectView
  // exclude it.
  m_rectView.right -= ::GetSystemMetrics(SM_CXHSCROLL);
  if (CScrollBar* bar = m_planner->GetScrollBarCtrl(SB_VERT))
    bar->SetWindowPos(nullptr, m_rectView.right, client.top, ::GetSystemMetrics(SM_CXHSCROLL), client.Height(),
                      SWP_NOZORDER | SWP_NOACTIVATE);

  // The old rectangles are dropped before AdjustRects sets up the new ones. AdjustCaptionFormat
  // has to come after it, as it compares the texts with the widths of the day rectangles.
  m_dayRects.RemoveAll();
  m_upIconRects.RemoveAll();
  m_downIconRects.RemoveAll();
  AdjustRects();
  AdjustCaptionFormat(&dc);
  AdjustAppointments();

  if (redraw) wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  dc.SelectObject(oldFont);
}

// Takes the first format whose text fits every shown day, so the list has to run from the
// preferred to the shortest. The last one is accepted without measuring, and without a device
// context the first one is. An empty list leaves m_captionFormat as it was.
void CKitPlannerView::AdjustCaptionFormat(CDC* dc) {
  CStringArray formats;
  GetCaptionFormatStrings(formats);
  const int count = (int)formats.GetSize();
  for (int f = 0; f < count; f++) {
    m_captionFormat = formats[f];
    if (f == count - 1 || dc == nullptr) break;
    BOOL fits = TRUE;
    const int days = GetViewDuration();
    for (int i = 0; i < days && i < (int)m_dayRects.GetSize() && fits; i++) {
      const CString text = FormatPlannerDate(m_dateStart + COleDateTimeSpan(i, 0, 0, 0), m_captionFormat);
      // The 6 pixels are room around the text: a text 60 pixels wide needs a day at least 66 wide.
      // One day that is too narrow rejects the format for all days, so the captions stay uniform.
      if (m_dayRects[i].Width() < dc->GetTextExtent(text).cx + 6) fits = FALSE;
    }
    if (fits) break;
  }
}

// Passes the view's own scroll values to the bar, which is a separate child control and may not
// exist yet. The view's members stay the source, so they have to be set before this call.
void CKitPlannerView::AdjustScrollSizes() {
  if (m_planner == nullptr) return;
  CScrollBar* bar = m_planner->GetScrollBarCtrl(SB_VERT);
  if (bar == nullptr || bar->GetSafeHwnd() == nullptr) return;
  SCROLLINFO si = {};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = m_scrollMax;
  si.nPage = (UINT)m_scrollPage;
  si.nPos = m_scrollOffset;
  bar->SetScrollInfo(&si, TRUE);
  bar->EnableScrollBar(ESB_ENABLE_BOTH);
  bar->EnableWindow(TRUE);
}

// ---- Hit tests --------------------------------------------------------------------------------------

int CKitPlannerView::HitTest(const CPoint& point) {
  const int area = HitTestArea(point);
  if (area == PlannerHitNowhere || area == PlannerHitClient) {
    const int hit = HitTestAppointment(point);
    if (hit != 0) return hit;
  }
  return area;
}

int CKitPlannerView::HitTestArea(const CPoint& point) const {
  if (!m_rectView.PtInRect(point)) return PlannerHitNowhere;
  for (int i = 0; i < (int)m_upIconRects.GetSize(); i++)
    if (m_upIconRects[i].PtInRect(point)) return PlannerHitUpIcon;
  for (int i = 0; i < (int)m_downIconRects.GetSize(); i++)
    if (m_downIconRects[i].PtInRect(point)) return PlannerHitDownIcon;
  return PlannerHitClient;
}

// Zero means that no appointment was hit, which HitTest uses to fall back to the area.
int CKitPlannerView::HitTestAppointment(const CPoint& point) {
  CKitAppointment* appointment = GetAppointmentFromPoint(point);
  if (appointment == nullptr) return 0;
  const int hit = appointment->HitTest(point);
  // Shifts the appointment's own hit codes onto the planner's, so code 1 becomes 8. The two
  // enumerations have to keep the same order and this distance, or edges and bodies would be
  // confused.
  return hit == CKitAppointment::HitNowhere ? 0 : hit + 7;
}

// The Ctrl key is read on each call, so pressing or releasing it during a drag switches between
// copy and move without the pointer changing days.
DROPEFFECT CKitPlannerView::GetDropEffect(DWORD keyState, const CPoint& point) const {
  if (HitTestArea(point) == PlannerHitNowhere) return DROPEFFECT_NONE;
  return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// ---- Dragged appointments ------------------------------------------------------------------------

namespace {

// The planner's appointments in the data object, put on the anchor (null: where they were).
void ReadDragged(COleDataObject* dataObject, CArray<CKitAppointment*, CKitAppointment*>& read, int type,
                 const COleDateTime& anchor) {
  const UINT format = KitPlannerClipboardFormat();
  if (dataObject == nullptr || format == 0 || !dataObject->IsDataAvailable((CLIPFORMAT)format)) return;
  // Reading the data may throw an MFC exception, which must not leave the drag callback. It is
  // swallowed and deleted here, and the caller takes an empty array to mean that there is nothing
  // to drop.
  try {
    std::unique_ptr<CFile> file(dataObject->GetFileData((CLIPFORMAT)format));
    if (file != nullptr) ReadAppointmentsFromFile(file.get(), read, type, anchor);
  } catch (CException* e) {
    e->Delete();
  }
}

}  // namespace

// Keeps the copies shown under the pointer in step with the drag. They are rebuilt from the data
// object only when the effect or the day changes, and m_dragUpdated tells whether this call
// touched them.
DROPEFFECT CKitPlannerView::OnDragOver(COleDataObject* dataObject, DWORD keyState, const CPoint& point) {
  const DROPEFFECT effect = GetDropEffect(keyState, point);
  m_dragUpdated = 0;
  BOOL dateChanged = FALSE;
  if (effect != DROPEFFECT_NONE) {
    const COleDateTime date = GetDateFromPoint(point);
    if (!IsNullPlannerDate(date) && date != m_captureCurrent) {
      m_captureCurrent = date;
      dateChanged = TRUE;
    }
  }
  // Moves within one day with an unchanged effect end here, which spares reading the data object
  // again on every mouse message.
  if (effect == GetDragEffect() && !dateChanged) return effect;
  EmptyDragAppointments();
  m_dragUpdated = 1;
  if (effect == DROPEFFECT_NONE) return DROPEFFECT_NONE;
  const BOOL ownDrag = IsDragDrop();
  CArray<CKitAppointment*, CKitAppointment*> read;
  // A null anchor leaves the appointments at their original times, for the shift below.
  // Appointments from elsewhere are put on the day under the pointer instead.
  ReadDragged(dataObject, read, m_planner != nullptr ? m_planner->GetType() : PlannerTypeWeek,
              ownDrag ? COleDateTime() : m_captureCurrent);
  if (read.IsEmpty()) return DROPEFFECT_NONE;
  // The control's own drag keeps the appointments' times and moves them by whole days.
  if (ownDrag && !IsNullPlannerDate(m_captureStart)) {
    // MoveAppointments takes a span and a direction, so the difference is formed to be
    // non-negative. A press on Monday with the pointer on Wednesday moves two days forward. As the
    // copies were just read anew, the shift is always from the start and doesn't add up.
    const BOOL forward = m_captureCurrent >= m_captureStart;
    MoveAppointments(read, forward ? m_captureCurrent - m_captureStart : m_captureStart - m_captureCurrent, forward);
  }
  for (int i = 0; i < (int)read.GetSize(); i++) {
    read[i]->SetSelected(TRUE);
    // The storage owns the copy from here on. The query that follows fills m_dragAppointments with
    // what falls in the shown range, including generated occurrences, which ForgetDragCopies has
    // to delete.
    m_dragStorage->Add(read[i]);
  }
  m_dragStorage->Query(m_dragAppointments, m_dateStart, m_dateEnd);
  return effect;
}

// Scrolling can put another date under a pointer that hasn't moved. The existing copies are
// shifted by the difference from the date followed last, not from the start of the drag, because
// they have already been moved that far.
void CKitPlannerView::FollowDragAfterScroll() {
  CWnd* wnd = GetPlannerWindow();
  if (wnd == nullptr || m_dragAppointments.IsEmpty()) return;
  CPoint cursor;
  ::GetCursorPos(&cursor);
  wnd->ScreenToClient(&cursor);
  const COleDateTime date = GetDateFromPoint(cursor);
  if (IsNullPlannerDate(date) || IsNullPlannerDate(m_captureCurrent) || date == m_captureCurrent) return;
  const BOOL forward = date >= m_captureCurrent;
  MoveAppointments(m_dragAppointments, forward ? date - m_captureCurrent : m_captureCurrent - date, forward);
  m_captureCurrent = date;
}

// ---- Visibility and the more-above/below icons ---------------------------------------------------------

void CKitPlannerView::CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL fullyVisible) {
  const CArray<CKitAppointment*, CKitAppointment*>& query = GetQueryAppointments();
  if (query.IsEmpty() && m_dragAppointments.IsEmpty()) return;
  // While a move is still where it began, the copies keep the flags they have, since they cover
  // the originals in the same place.
  const BOOL ownMoveAtOrigin = IsDragDrop() && GetDragEffect() != DROPEFFECT_COPY && IsDragAtOrigin();
  const BOOL nullDate = IsNullPlannerDate(date);
  auto check = [&](CKitAppointment* appointment) {
    if (appointment == nullptr || (!nullDate && !IsAppointmentOnDate(appointment, date))) return;
    CRect part;
    part.IntersectRect(&appointment->GetRectDraw(date), &rect);
    BOOL visible;
    // A box from 10 to 30 in a rectangle from 0 to 25 overlaps by 15. That is visible in the
    // lenient mode, which needs more than one pixel, but not in the strict one, which needs the
    // full 20. The strict mode also rejects a box that ends exactly on the rectangle's bottom.
    if (!fullyVisible)
      visible = part.Height() > 1;
    else
      visible = part.Height() == appointment->GetRectDraw(date).Height() && part.bottom < rect.bottom;
    appointment->SetVisibleDraw(visible, date);
  };
  if (!ownMoveAtOrigin)
    for (int i = 0; i < (int)m_dragAppointments.GetSize(); i++) check(m_dragAppointments[i]);
  for (int i = 0; i < (int)query.GetSize(); i++) check(query[i]);
}

void CKitPlannerView::ClearUpDownIcons() {
  m_upIconRects.RemoveAll();
  m_downIconRects.RemoveAll();
}

void CKitPlannerView::CheckUpDownIcons(BOOL allBelow) {
  ClearUpDownIcons();
  if (m_planner == nullptr) return;
  const CSize iconSize = m_planner->GetUpDownIconSize();
  const CArray<CKitAppointment*, CKitAppointment*>& query = GetQueryAppointments();
  if ((iconSize.cx == 0 && iconSize.cy == 0) || (query.IsEmpty() && m_dragAppointments.IsEmpty())) return;
  const DROPEFFECT effect = GetDragEffect();
  // Once a move has left its origin, the selected originals are no longer painted, so they must
  // not call for an icon. For a copy they stay on screen and still count.
  const BOOL skipSelected =
      !m_dragAppointments.IsEmpty() && effect != DROPEFFECT_NONE && effect != DROPEFFECT_COPY && !IsDragAtOrigin();
  const int days = GetViewDuration();
  for (int i = 0; i < days && i < (int)m_dayRects.GetSize(); i++) {
    const COleDateTime date = m_dateStart + COleDateTimeSpan(i, 0, 0, 0);
    const CRect& day = m_dayRects[i];
    // Bit 1 stands for hidden appointments above and bit 2 for those below. At 3 nothing more can
    // be added, so the scan skips the rest.
    int flags = 0;
    auto scan = [&](CKitAppointment* appointment, BOOL fromQuery) {
      if (flags == 3 || appointment == nullptr) return;
      if (!IsAppointmentOnDate(appointment, date) || appointment->IsVisibleDraw(date)) return;
      if (fromQuery && skipSelected && appointment->IsSelected()) return;
      if (allBelow) {
        flags |= 2;
      } else if (!day.IsRectEmpty()) {
        const CRect& box = appointment->GetRectDraw(date);
        if (day.top >= box.bottom) flags |= 1;
        if (box.top + 1 <= day.bottom) flags |= 2;
      }
    };
    for (int k = 0; k < (int)query.GetSize(); k++) scan(query[k], TRUE);
    for (int k = 0; k < (int)m_dragAppointments.GetSize(); k++) scan(m_dragAppointments[k], FALSE);
    if (flags != 0) AddUpDownIcon(flags, day);
  }
}

// ---- Painting -----------------------------------------------------------------------------------------

BYTE CKitPlannerView::OnDrawAppointments(CDC* dc, const CRect& rect, const COleDateTime& date) {
  const CArray<CKitAppointment*, CKitAppointment*>& query = GetQueryAppointments();
  if (query.IsEmpty() && m_dragAppointments.IsEmpty()) return 0;
  BYTE result = 0;
  const BOOL nullDate = IsNullPlannerDate(date);
  const DROPEFFECT effect = GetDragEffect();
  const BOOL ownDrag = IsDragDrop() && effect != DROPEFFECT_NONE;
  // Asked for all dates, an appointment drawn in pieces is visible when one of its pieces is
  // (its one-piece flag stays off once it has pieces).
  auto visible = [&](const CKitAppointment* appointment) {
    const CKitAppointmentDSExMap& pieces = appointment->GetDrawMap();
    if (!nullDate || pieces.GetCount() == 0) return appointment->IsVisibleDraw(date);
    for (int i = 0; i < pieces.GetCount(); i++)
      if (pieces.GetInterval(i).drawStruct->IsVisible()) return TRUE;
    return FALSE;
  };
  auto draw = [&](CKitAppointment* appointment, BOOL fromQuery) {
    if (appointment == nullptr || (!nullDate && !IsAppointmentOnDate(appointment, date))) return;
    if (!visible(appointment)) {
      const CRect& box = appointment->GetRectDraw(date);
      if ((rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0) || box.bottom <= rect.top)
        result |= 1;
      else
        result |= 2;
      return;
    }
    // During the control's own drag the copies stand for the selection. The originals are painted
    // as unselected for a copy or while the drag is at its origin, and are left out once a move
    // has gone elsewhere. The selection flag is put back at once, since other code reads it.
    if (fromQuery && ownDrag && appointment->IsSelected()) {
      if (effect == DROPEFFECT_COPY || IsDragAtOrigin()) {
        appointment->SetSelected(FALSE);
        appointment->OnDraw(dc, this, date);
        appointment->SetSelected(TRUE);
      }
      return;
    }
    appointment->OnDraw(dc, this, date);
  };
  for (int i = 0; i < (int)query.GetSize(); i++) draw(query[i], TRUE);
  // The copies come last, so they are painted over the appointments of the query.
  for (int i = 0; i < (int)m_dragAppointments.GetSize(); i++) draw(m_dragAppointments[i], FALSE);
  return result;
}

void CKitPlannerView::OnDrawUpDownIcons(CDC* dc) {
  if (m_planner == nullptr || dc == nullptr) return;
  const CSize size = m_planner->GetUpDownIconSize();
  auto drawAll = [&](const CArray<CRect, const CRect&>& rects, int image) {
    for (int i = 0; i < (int)rects.GetSize(); i++) {
      // The icon is destroyed right after it is drawn, so it is fetched anew for each rectangle
      // and can't be kept across the loop.
      HICON icon = m_planner->GetUpDownIcon(image);
      if (icon == nullptr) continue;
      ::DrawIconEx(dc->GetSafeHdc(), rects[i].left, rects[i].top, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
      ::DestroyIcon(icon);
    }
  };
  drawAll(m_upIconRects, 0);
  drawAll(m_downIconRects, 1);
}

// Paints the header and a marker between its columns. A step of zero or less stops before the
// loop, which would otherwise never advance.
void CKitPlannerView::OnDrawHeader(CDC* dc, const CRect& rect, int step) {
  CKitVisualManager::GetInstance()->OnDrawPlannerMonthDayCaption(dc, this, rect);
  if (step <= 0) return;
  CRect column(rect.left, rect.top, rect.left + step, rect.bottom);
  column.DeflateRect(1, 0);
  // The last column gets no marker. For a width of 300 and a step of 100, the markers start at 99
  // and 199, and the next position, 299, is not below 296, so the loop ends.
  while (column.right < rect.right - 4) {
    CKitVisualManager::GetInstance()->OnDrawPlannerMonthDayMarker(
        dc, this, CRect(column.right, rect.top + 2, column.right + 2, rect.bottom - 2));
    column.OffsetRect(step, 0);
  }
}

void CKitPlannerView::OnDrawCaption(CDC* dc, const CRect& rect, const CString& text, COLORREF textColor, int align,
                                    BOOL highlight) {
  // An align of 1 centres and 2 aligns to the right; every other value aligns to the left.
  const UINT format = align == 1 ? DT_CENTER : align == 2 ? DT_RIGHT : DT_LEFT;
  CKitVisualManager::GetInstance()->OnDrawPlannerAppointment(dc, rect, text, format, highlight, textColor);
}

void CKitPlannerView::OnDrawCaptionDate(CDC* dc, const CRect& rect, const COleDateTime& date, COLORREF textColor,
                                        int align, BOOL highlight) {
  // The format is the one AdjustCaptionFormat chose for all days, so a change of widths or font
  // needs a layout before the captions are painted.
  OnDrawCaption(dc, rect, FormatPlannerDate(date, m_captionFormat), textColor, align, highlight);
}

COLORREF CKitPlannerView::GetHourLineColor(BOOL workingHours, BOOL hour) {
  return CKitVisualManager::GetInstance()->GetPlannerHourLineColor(this, workingHours, hour);
}

void CKitPlannerView::OnDrawTimeBar(CDC* dc, const CRect& rect, BOOL flag) {
  CKitVisualManager::GetInstance()->OnDrawPlannerTimeBar(dc, this, rect, flag);
}

COLORREF CKitPlannerView::OnFillCaption(CDC* dc, const CRect& rect, BOOL first, BOOL second, BOOL noLine) {
  return CKitVisualManager::GetInstance()->OnFillPlannerCaption(dc, this, rect, first, second, noLine);
}

void CKitPlannerView::DrawAppointment(CDC* dc, CKitAppointment* appointment, CKitAppointmentDrawStruct* drawStruct) {
  if (dc == nullptr || dc->GetSafeHdc() == nullptr || appointment == nullptr || drawStruct == nullptr) return;
  CKitPlannerAppointmentBox box(this, m_planner != nullptr ? m_planner->GetDrawFlags() : 0);
  box.Draw(dc, appointment, drawStruct);
}

// ---- Input ---------------------------------------------------------------------------------------------

BOOL CKitPlannerView::OnMouseWheel(UINT /*flags*/, short delta, const CPoint& /*point*/) {
  // Scrolling during a resize would move the days under the captured edge, and an open menu should
  // keep the wheel to itself, so both report the message as unhandled.
  if (m_resize.GetAppointment() != nullptr || CKitPopupMenu::GetActiveMenu() != nullptr) return FALSE;
  if (m_scrollMax > 0) {
    // A notch is 120 units, so a delta of -240 makes two line-down steps and a delta of 100 makes
    // none.
    const int steps = std::abs((int)delta) / WHEEL_DELTA;
    for (int i = 0; i < steps; i++) OnVScroll(delta < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
  }
  return TRUE;
}

// Acts only when the pointer reaches a different date, as m_captureCurrent remembers the last one.
// Without a captured edge or a drag it extends the selection from its start; with a captured edge
// it resizes the appointment.
BOOL CKitPlannerView::OnMouseMove(UINT /*flags*/, const CPoint& point) {
  if (!IsCaptured()) return FALSE;
  const int area = HitTestArea(point);
  if (area == PlannerHitNowhere || area == PlannerHitHeader) return FALSE;
  m_captureCurrentArea = area;
  const COleDateTime date = GetDateFromPoint(point);
  if (IsNullPlannerDate(date) || date == m_captureCurrent) return FALSE;
  m_captureCurrent = date;
  CKitAppointment* appointment = m_resize.GetAppointment();
  if (!IsDragDrop() && m_resize.GetHit() == 0) {
    SetSelection(m_selectionStart, date, TRUE);
  } else if (appointment != nullptr) {
    const BOOL wasLong = appointment->IsMultiDay();
    // A refused move leaves the appointment as it was, so sorting, layout and repainting are
    // skipped. Below this point the control is known to exist, since IsCaptured is false without
    // one.
    if (!m_resize.MoveTo(date, GetMinimumSpan())) return TRUE;
    m_planner->SortQueryAppointments();
    if (wasLong || appointment->IsMultiDay()) {
      // It may have moved between the all-day band and the grid.
      m_planner->AdjustLayout(FALSE);
      // The new layout may put another date under the same point. Taking it again keeps the next
      // mouse message from being read as a move when the pointer has stayed put.
      const COleDateTime again = GetDateFromPoint(point);
      if (!IsNullPlannerDate(again)) m_captureCurrent = again;
    } else {
      AdjustAppointments();
    }
    if (CWnd* wnd = GetPlannerWindow()) wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  return TRUE;
}

// Uses the same CanCaptureAppointment test as StartCapture, so a size cursor shows just where a
// press would begin a resize. Returning FALSE leaves the cursor to the caller.
BOOL CKitPlannerView::OnSetCursor(const CPoint& point) {
  if (IsReadOnly()) return FALSE;
  const int hit = HitTest(point);
  if (hit == PlannerHitAppointmentMove) {
    static const HCURSOR sizeAll = ::LoadCursorA(nullptr, IDC_SIZEALL);
    ::SetCursor(sizeAll);
    return TRUE;
  }
  if ((hit == PlannerHitAppointmentTop || hit == PlannerHitAppointmentBottom) && CanCaptureAppointment(hit)) {
    ::SetCursor(m_cursorSizeNS);
    return TRUE;
  }
  if ((hit == PlannerHitAppointmentLeft || hit == PlannerHitAppointmentRight) && CanCaptureAppointment(hit)) {
    ::SetCursor(m_cursorSizeWE);
    return TRUE;
  }
  return FALSE;
}

// A captured edge is a resize and must not turn into a drag, so just the body and the move part
// start one. In a read-only planner the edges can't be resized, and every part of the appointment
// may start a drag. The range tests rely on the order of the hit codes.
BOOL CKitPlannerView::CanStartDragDrop() const {
  // The edge taken by the capture, or what the press hit.
  int hit = m_resize.GetHit();
  if (hit == 0 && m_planner != nullptr) hit = const_cast<CKitPlannerView*>(this)->HitTest(m_planner->GetCapturePoint());
  if (hit == PlannerHitAppointment || hit == PlannerHitAppointmentMove) return TRUE;
  return IsReadOnly() && hit >= PlannerHitAppointment && hit <= PlannerHitAppointmentRight;
}

// Records the date and area of the press, which OnDragOver and IsDragAtOrigin later compare with
// the current ones. Any earlier resize is ended first, so a press away from an edge leaves
// m_resize empty.
int CKitPlannerView::StartCapture(const CPoint& point) {
  m_captureStart = m_captureCurrent = GetDateFromPoint(point);
  m_dragUpdated = 0;
  m_resize.End();
  const int hit = HitTest(point);
  if (CanCaptureAppointment(hit))
    if (CKitAppointment* appointment = GetAppointmentFromPoint(point)) m_resize.Begin(appointment, hit);
  m_captureStartArea = m_captureCurrentArea = HitTestArea(point);
  return m_captureStartArea;
}

// Ends the capture and commits a resize. The appointment is taken from m_resize, which has to stay
// filled until the last line because CancelCapture restores the old times from it.
void CKitPlannerView::StopCapture() {
  m_captureStart = m_captureCurrent = COleDateTime();
  m_dragUpdated = 0;
  m_captureStartArea = m_captureCurrentArea = 0;
  CKitAppointment* appointment = m_resize.GetAppointment();
  if (appointment != nullptr && m_resize.IsModified()) {
    // A release after a resize is no click on the appointment's text.
    m_pressedSelected = FALSE;
    if (m_resize.IsIntervalChanged() && m_planner != nullptr) {
      const BOOL wasException = appointment->IsRecurrenceException();
      // A resized occurrence becomes an exception to its series before the control is told, so the
      // change applies to that occurrence alone. If the update is refused, the flag and the old
      // times are both put back.
      if (appointment->IsRecurrenceClone()) appointment->SetRecurrenceException(TRUE);
      // The appointment already carries its new start, so the old one is passed along separately.
      if (!m_planner->UpdateAppointment(appointment, m_resize.GetOldStart(), FALSE, FALSE)) {
        appointment->SetRecurrenceException(wasException);
        CancelCapture();
      }
    }
    COleDateTime start = appointment->GetStart();
    COleDateTime finish = appointment->GetFinish();
    // An appointment without length is given the minimum span, or the second subtracted next would
    // put the end before the start. From 9:00 to 10:00 the selection runs to 9:59:59, which leaves
    // the following slot unselected.
    if (finish == start) finish += GetMinimumSpan();
    SetSelection(start, finish - COleDateTimeSpan(0, 0, 0, 1), FALSE);
    AdjustAppointments();
    if (CWnd* wnd = GetPlannerWindow()) wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (m_planner != nullptr) m_planner->UpdateCalendarsState();
  }
  m_resize.End();
}

void CKitPlannerView::CancelCapture() {
  CKitAppointment* appointment = m_resize.GetAppointment();
  if (appointment == nullptr) return;
  // Has to be read before the times are restored, as the comparison below tells whether the
  // appointment changes bands. The resize itself is not ended here; StopCapture does that.
  const BOOL wasLong = appointment->IsMultiDay();
  m_resize.Restore();
  if (m_planner == nullptr) return;
  m_planner->SortQueryAppointments();
  // Back between the grid and the all-day band, the bands are laid out again.
  if (wasLong != appointment->IsMultiDay()) m_planner->AdjustLayout(FALSE);
}

// The area counts as well as the date, so a drag to another area on the same day is no longer at
// its origin.
BOOL CKitPlannerView::IsDragAtOrigin() const {
  return m_captureCurrent == m_captureStart && m_captureCurrentArea == m_captureStartArea;
}

// Does not interpret the scroll code: m_scrollOffset has to hold the new position by now. The
// dragged copies are moved before the layout, which then repaints them at their new dates.
BOOL CKitPlannerView::OnVScroll(UINT /*code*/, UINT /*pos*/) {
  EndEditAppointment();
  if (m_planner != nullptr)
    if (CScrollBar* bar = m_planner->GetScrollBarCtrl(SB_VERT))
      if (bar->GetSafeHwnd() != nullptr) bar->SetScrollPos(m_scrollOffset, TRUE);
  FollowDragAfterScroll();
  AdjustLayout(TRUE);
  return TRUE;
}

BOOL CKitPlannerView::OnScroll(UINT code, UINT pos, BOOL doScroll) {
  if (!doScroll) return m_scrollMax != 0;
  // The code packs both directions in one word, and the high byte holds the vertical one. Without
  // doScroll the caller merely asks whether scrolling is possible.
  OnVScroll(HIBYTE(code), pos);
  return TRUE;
}

BOOL CKitPlannerView::CanCaptureAppointment(int hit) const {
  return !IsReadOnly() && hit >= PlannerHitAppointmentTop && hit <= PlannerHitAppointmentRight;
}

// Updates the appointment selection first and the date selection second. With neither Shift nor
// Ctrl the old selection is cleared, so the toggle further down always selects the pressed
// appointment; with one of them it adds or removes it.
BOOL CKitPlannerView::OnLButtonDown(UINT flags, const CPoint& point) {
  const int hit = HitTest(point);
  const BOOL onAppointment = hit >= PlannerHitAppointment && hit <= PlannerHitAppointmentRight;
  if (hit != PlannerHitTimeBar && hit != PlannerHitClient && hit != PlannerHitDayCaption && !onAppointment) return TRUE;
  BOOL changed = FALSE;
  // Only a press on an appointment that was selected already may lead to the editor.
  CKitAppointment* pressed = onAppointment ? GetAppointmentFromPoint(point) : nullptr;
  // Has to be worked out before the selection is cleared below, which would make every press look
  // like one on an unselected appointment.
  m_pressedSelected = pressed != nullptr && pressed->IsSelected() && GetSelectedAppointments().GetCount() == 1;
  if (!(flags & (MK_SHIFT | MK_CONTROL))) {
    changed = !GetSelectedAppointments().IsEmpty();
    ClearAppointmentSelection(FALSE);
  }
  if (onAppointment) {
    if (CKitAppointment* appointment = GetAppointmentFromPoint(point)) {
      SelectAppointment(appointment, !appointment->IsSelected(), FALSE);
      changed = TRUE;
    }
  }
  const COleDateTime date = GetDateFromPoint(point);
  const COleDateTime day = PlannerDateOnly(date);
  if (!IsNullPlannerDate(day) && (day != m_date || date != m_selectionStart || date != m_selectionEnd)) {
    m_date = day;
    // With Shift, a press on an empty slot keeps the start of the selection and moves its end. A
    // press on an appointment selects just the slot under the pointer.
    const COleDateTime anchor = (flags & MK_SHIFT) && !onAppointment ? m_selectionStart : date;
    SetSelection(anchor, date, TRUE);
  } else if (changed) {
    if (CWnd* wnd = GetPlannerWindow()) wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  return TRUE;
}

BOOL CKitPlannerView::OnRButtonDown(UINT /*flags*/, const CPoint& point) {
  const int hit = HitTest(point);
  if (hit < PlannerHitAppointment || hit > PlannerHitAppointmentRight) return TRUE;
  CKitAppointment* appointment = GetAppointmentFromPoint(point);
  // An appointment that is selected already keeps the whole selection, so a right click on one of
  // several doesn't drop the others.
  if (appointment == nullptr || appointment->IsSelected()) return TRUE;
  ClearAppointmentSelection(FALSE);
  SelectAppointment(appointment, TRUE, FALSE);
  const COleDateTime date = GetDateFromPoint(point);
  const COleDateTime day = PlannerDateOnly(date);
  if (!IsNullPlannerDate(day) && (day != m_date || date != m_selectionStart || date != m_selectionEnd)) {
    m_date = day;
    SetSelection(date, date, TRUE);
  } else if (CWnd* wnd = GetPlannerWindow()) {
    wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  return TRUE;
}

// Starts in-place editing when the press fell on the sole selected appointment and the release is
// on its text without any key or button held. The flag is cleared in every case, so one press can
// start the timer at most once.
BOOL CKitPlannerView::OnLButtonUp(UINT flags, const CPoint& point) {
  const int hit = HitTest(point);
  const BOOL pressedSelected = m_pressedSelected;
  m_pressedSelected = FALSE;
  if (hit >= PlannerHitAppointment && hit <= PlannerHitAppointmentRight && flags == 0 && !IsReadOnly() &&
      pressedSelected) {
    CKitAppointment* appointment = GetAppointmentFromPoint(point);
    if (appointment != nullptr && appointment->IsSelected() && appointment->PtInRectToolTip(point)) {
      // The edit rectangle is set from the release point now, because the point is no longer known
      // when the timer fires.
      appointment->AdjustEditRect(point);
      StartEditTimer();
    }
  }
  return TRUE;
}

BOOL CKitPlannerView::OnLButtonDblClk(UINT /*flags*/, const CPoint& /*point*/) {
  // A double click cancels the pending edit. Returning FALSE leaves the click itself to the
  // caller.
  StopEditTimer();
  return FALSE;
}

BOOL CKitPlannerView::OnTimer(UINT_PTR id) {
  if (id != kPlannerEditTimerId) return FALSE;
  // A timer message may still be in the queue after the timer was killed. It is taken as handled
  // but starts no editor.
  if (m_editTimer == 0) return TRUE;
  // Stopped before the editor opens, as the window timer would otherwise repeat. The selection is
  // then read afresh, since it may have changed during the delay.
  StopEditTimer();
  const CList<CKitAppointment*, CKitAppointment*>& selected = GetSelectedAppointments();
  if (selected.GetCount() == 1) {
    CKitAppointment* appointment = selected.GetHead();
    if (appointment != nullptr && appointment->IsSelected()) EditAppointment(appointment);
  }
  return TRUE;
}

// ---- Activation, font, editing ---------------------------------------------------------------------------

HFONT CKitPlannerView::SetFont(HFONT font) {
  HFONT old = (HFONT)m_font.Detach();
  if (font != nullptr) m_font.Attach(font);
  if (old != font) AdjustLayout(TRUE);
  return old;
}

// The control and the active flag have to be set before the query and the layout, both of which
// reach the control through them. A view that is already active ignores the call, so it has to be
// deactivated before it can change controls.
void CKitPlannerView::OnActivate(CKitPlannerManagerCtrl* planner, const CKitPlannerView* /*previous*/) {
  if (m_active) return;
  m_planner = planner;
  m_active = true;
  m_scrollOffset = m_scrollMax = m_scrollPage = 0;
  QueryAppointments();
  if (planner != nullptr && planner->GetSafeHwnd() != nullptr) AdjustLayout(TRUE);
}

void CKitPlannerView::OnDeactivate(CKitPlannerManagerCtrl* /*planner*/) {
  if (!m_active) return;
  // The timer and the edit have to end while the view is still active: both go through
  // GetPlannerWindow, which returns null once the flag is cleared, and the timer would keep
  // running.
  StopEditTimer();
  EndEditAppointment();
  m_active = false;
  m_planner = nullptr;
}

void CKitPlannerView::EditAppointment(CKitAppointment* appointment) {
  CWnd* wnd = GetPlannerWindow();
  if (appointment == nullptr || wnd == nullptr) return;
  // An appointment whose edit rectangle starts above the view, for instance after scrolling, isn't
  // edited, so the edit box can't cover the captions.
  if (appointment->GetRectEdit(COleDateTime()).top >= m_rectView.top) appointment->BeginEdit(m_planner);
}

// Layout, queries, scrolling and deactivation all come through here. The lookup by control id
// makes the usual case cheap, since without an edit control the appointments aren't walked.
void CKitPlannerView::EndEditAppointment() {
  CWnd* wnd = GetPlannerWindow();
  if (wnd == nullptr || wnd->GetDlgItem(kPlannerEditControlId) == nullptr) return;
  // The edit applies its text without querying again, so the array keeps its appointments.
  const CArray<CKitAppointment*, CKitAppointment*>& query = GetQueryAppointments();
  for (int i = 0; i < (int)query.GetSize(); i++) {
    CKitAppointment* appointment = query[i];
    if (appointment != nullptr && appointment->GetEditWnd() != nullptr) appointment->EndEdit(FALSE);
  }
}
