/*
 * Carries out a print job for the planner. OnBeginPrinting takes the dates, the appointments and a
 * font scaled to the printer from the control; the first OnPrint then computes the layout, which
 * later pages reuse, and each OnPrint draws the page header and footer. Distances are written as
 * screen pixels times m_onePixel, so they keep their apparent size on paper. The drawing helpers
 * rely on that set-up: on its fonts, on the caption format and on the visibility recorded for each
 * appointment and date.
 */
#include "uilib/planner/kitplannerprint.h"

#include "platform/core/locale.h"
#include "platform/gdi/printer.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentdrawstruct.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitplannerview.h"

IMPLEMENT_DYNCREATE(CKitPlannerPrint, CObject)

namespace {

// Returns an empty string on failure, so callers can measure or draw the result unchecked.
// bufferSize must not exceed the 261 bytes of the local buffer; a text that does not fit counts as
// a failure.
CString PrintDateText(const COleDateTime& date, LPCSTR format, DWORD flags, int bufferSize) {
  // A date without a valid status has no calendar fields: it prints nothing.
  if (date.GetStatus() != COleDateTime::valid) return CString();
  SYSTEMTIME st = {};
  if (!date.GetAsSystemTime(st)) return CString();
  char buffer[261] = {};
  if (GetDateFormatA(LOCALE_USER_DEFAULT, flags, &st, format, buffer, bufferSize) == 0) return CString();
  return CString(buffer);
}

}  // namespace

CKitPlannerPrint::CKitPlannerPrint() {
  m_brushCaption.CreateSolidBrush(RGB(228, 228, 228));
  m_brushOtherMonth.CreateSolidBrush(RGB(192, 192, 192));
  // Width 0 gives a line one device unit wide, far thinner on a printer than m_onePixel.
  m_pen.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
  m_rectClient.SetRectEmpty();
  m_rectHeader.SetRectEmpty();
  m_rectFooter.SetRectEmpty();
  // No print time before a job begins.
  m_printTime.SetStatus(COleDateTime::invalid);
}

CKitPlannerPrint::~CKitPlannerPrint() {
  for (int i = 0; i < m_appointments.GetSize(); i++) {
    CKitAppointment* appointment = m_appointments[i];
    if (appointment == nullptr) continue;
    // A recurrence clone is owned by this object and deleted; other appointments are only
    // borrowed, so just their print state is reset.
    if (appointment->IsRecurrenceClone())
      delete appointment;
    else
      appointment->ResetPrint();
  }
  m_appointments.RemoveAll();
}

// Gives the printer units that stand for one screen pixel: 600 dpi against 96 is 6.25, rounded to
// 6. The guard avoids a division by zero.
int CKitPlannerPrint::PixelUnits(int printerDpi, int screenDpi) {
  if (screenDpi <= 0) return 1;
  return RoundToInt((double)printerDpi / (double)screenDpi);
}

CString CKitPlannerPrint::FormatDate(const COleDateTime& date, LPCSTR format) {
  // The flags must be 0 here, since the system function does not accept format flags together with
  // a format string.
  return PrintDateText(date, format, 0, 260);
}

// Measures the font currently selected into dc, as TextWidth does, so callers must select the
// right one first.
int CKitPlannerPrint::TextHeight(CDC* dc) {
  TEXTMETRICA tm = {};
  dc->GetTextMetrics(&tm);
  return tm.tmHeight;
}

int CKitPlannerPrint::TextWidth(CDC* dc, const CString& text) { return dc->GetTextExtent(text).cx; }

// Both end days count: from the 3rd to the 9th is a difference of 6 days, hence 7.
int CKitPlannerPrint::GetDayCount() const { return (m_dateEnd - m_dateStart).GetDays() + 1; }

// ---- The job ------------------------------------------------------------------------------------------------

BOOL CKitPlannerPrint::OnPreparePrinting(CPrintInfo* info) {
  if (info == nullptr) return FALSE;
  info->SetMinPage(1);
  info->SetMaxPage(1);
  // Switches off the dialog's selection and page-range choices, leaving only the whole job to
  // print.
  if (info->m_pPD != nullptr) info->m_pPD->m_pd.Flags |= PD_NOSELECTION | PD_NOPAGENUMS;
  return TRUE;
}

void CKitPlannerPrint::OnBeginPrinting(CDC* dc, CPrintInfo* info, CKitPlannerManagerCtrl* planner) {
  // The set-up only measures, on the attribute context: a print preview's context gets its
  // output context only while it paints.
  if (planner == nullptr || planner->GetSafeHwnd() == nullptr || info == nullptr || dc == nullptr ||
      (dc->GetSafeHdc() == nullptr && dc->m_hAttribDC == nullptr))
    return;
  m_firstPage = TRUE;
  m_date = planner->GetDate();
  m_dateStart = planner->GetDateStart();
  m_dateEnd = planner->GetDateEnd();
  // Runs after the planner's range is copied and before the query, so that appointments are
  // fetched for the range it leaves behind.
  CalculateDates(m_date);
  SetMergeWeekend(planner->IsMergeWeekend());

  // Occurrences of an earlier job of this printer are its own.
  for (int i = 0; i < m_appointments.GetSize(); i++) {
    if (m_appointments[i] != nullptr && m_appointments[i]->IsRecurrenceClone()) delete m_appointments[i];
  }
  // Until this call the array still holds pointers to the clones just deleted, which the
  // destructor would delete a second time.
  m_appointments.RemoveAll();
  planner->QueryAppointments(m_appointments, m_dateStart, m_dateEnd);

  LOGFONTA lf = {};
  HFONT planerFont = (HFONT)planner->SendMessage(WM_GETFONT);
  // A control without a font of its own prints in the system's GUI font.
  if (planerFont == nullptr) planerFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
  ::GetObjectA(planerFont, sizeof lf, &lf);

  HDC screen = ::GetDC(nullptr);
  const int screenX = ::GetDeviceCaps(screen, LOGPIXELSX);
  const int screenY = ::GetDeviceCaps(screen, LOGPIXELSY);
  HDC attrib = dc->m_hAttribDC != nullptr ? dc->m_hAttribDC : dc->GetSafeHdc();
  const int printerX = ::GetDeviceCaps(attrib, LOGPIXELSX);
  const int printerY = ::GetDeviceCaps(attrib, LOGPIXELSY);
  // The control's font is measured in screen pixels and must grow with the resolution: a height of
  // -12 becomes -75 at 600 dpi against 96. The sign survives, and a width of 0 stays 0, which
  // leaves the width to the font mapper.
  lf.lfHeight = ::MulDiv(lf.lfHeight, printerY, screenY);
  lf.lfWidth = ::MulDiv(lf.lfWidth, printerX, screenX);
  m_onePixel.cx = PixelUnits(printerX, screenX);
  m_onePixel.cy = PixelUnits(printerY, screenY);
  ::ReleaseDC(nullptr, screen);

  // A font from an earlier job must be released before the same object can take a new one.
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&lf);

  // Empty rectangles also serve as a mark: the header and footer are not drawn while theirs are
  // empty.
  m_rectClient.SetRectEmpty();
  m_rectHeader.SetRectEmpty();
  m_rectFooter.SetRectEmpty();
  m_printTime = COleDateTime::GetCurrentTime();
  m_currentPage = 0;
}

void CKitPlannerPrint::OnPrint(CDC* dc, CPrintInfo* info) {
  if (dc == nullptr || info == nullptr) return;
  // The layout waits for the first page because the framework fills in m_rectDraw only once pages
  // are being printed.
  if (m_firstPage) {
    AdjustLayout(dc, info);
    m_firstPage = FALSE;
  }
  m_currentPage = (int)info->m_nCurPage;
  OnDrawPageHeader(dc);
  OnDrawPageFooter(dc);
}

void CKitPlannerPrint::AdjustLayout(CDC* dc, CPrintInfo* info) {
  // Starts from the whole drawing area; the header and footer are cut from it in turn, so each
  // must be calculated before m_rectClient is shrunk for it.
  m_rectClient = info->m_rectDraw;
  if (m_drawHeader) {
    CalculateHeaderRect(dc);
    if (!m_rectHeader.IsRectEmpty()) m_rectClient.top = m_rectHeader.bottom + 6 * m_onePixel.cy;
  }
  if (m_drawFooter) {
    CalculateFooterRect(dc);
    if (!m_rectFooter.IsRectEmpty()) m_rectClient.bottom = m_rectFooter.top - 6 * m_onePixel.cy;
  }
  // m_font stays selected until the end of the method because the row height and the caption
  // widths are measured with it.
  CFont* oldFont = dc->SelectObject(&m_font);
  m_rowHeight = TextHeight(dc) + 4 * m_onePixel.cy;
  m_rectClient.DeflateRect(m_onePixel.cx, m_onePixel.cy);
  CalculateLayout(dc, m_rectClient);
  // AdjustCaptionFormat pairs rectangle i with day i, so none may remain from an earlier job, and
  // AdjustRects must run before it.
  m_dayRects.RemoveAll();
  AdjustRects();
  AdjustCaptionFormat(dc);
  AdjustAppointments();
  dc->SelectObject(oldFont);
}

void CKitPlannerPrint::CalculateHeaderRect(CDC* dc) {
  LOGFONTA lf = {};
  m_font.GetLogFont(&lf);
  // Starts from the job font, which is already scaled to the printer, so only the factor 3 is
  // applied here.
  lf.lfHeight *= 3;
  lf.lfWeight = FW_BOLD;
  m_fontHeader.DeleteObject();
  m_fontHeader.CreateFontIndirect(&lf);
  CFont* oldFont = dc->SelectObject(&m_fontHeader);
  const int height = TextHeight(dc);
  dc->SelectObject(oldFont);
  m_rectHeader = m_rectClient;
  // Makes room for two lines, each with two pixels of padding: a text height of 225 with
  // m_onePixel.cy 6 gives (225 + 12) * 2 = 474.
  m_rectHeader.bottom = m_rectHeader.top + (height + 2 * m_onePixel.cy) * 2;
}

void CKitPlannerPrint::CalculateFooterRect(CDC* dc) {
  LOGFONTA lf = {};
  m_font.GetLogFont(&lf);
  m_fontFooter.DeleteObject();
  m_fontFooter.CreateFontIndirect(&lf);
  CFont* oldFont = dc->SelectObject(&m_fontFooter);
  const int height = TextHeight(dc);
  dc->SelectObject(oldFont);
  m_rectFooter = m_rectClient;
  // One line of text plus four pixels, measured up from the bottom of the area.
  m_rectFooter.top = m_rectFooter.bottom - height - 4 * m_onePixel.cy;
}

void CKitPlannerPrint::AdjustCaptionFormat(CDC* dc) {
  CStringArray formats;
  GetCaptionFormatStrings(formats);
  // Without any formats the current caption format is kept.
  if (formats.GetSize() == 0) return;
  const int days = GetDayCount();
  // The first format in which each measured day fits its rectangle wins, so the order of the list
  // is the order of preference. If none fits, m_captionFormat is left at the last one tried.
  for (int f = 0; f < formats.GetSize(); f++) {
    m_captionFormat = formats[f];
    BOOL fits = TRUE;
    COleDateTime day = PlannerDateOnly(m_dateStart);
    // Days without a rectangle are not measured; with no rectangles at all the first format is
    // accepted.
    for (int i = 0; i < days && i < m_dayRects.GetSize() && fits; i++) {
      if (m_dayRects[i].Width() < TextWidth(dc, FormatDate(day, m_captionFormat))) fits = FALSE;
      day += COleDateTimeSpan(1, 0, 0, 0);
    }
    if (fits) return;
  }
}

void CKitPlannerPrint::CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL fullyVisible) {
  // The null date means all appointments, whatever day they are on.
  const BOOL all = IsNullPlannerDate(date);
  for (int i = 0; i < m_appointments.GetSize(); i++) {
    CKitAppointment* appointment = m_appointments[i];
    if (appointment == nullptr || (!all && !IsAppointmentOnDate(appointment, date))) continue;
    const CRect r = appointment->GetRectPrint(date);
    CRect inter;
    inter.IntersectRect(r, rect);
    // Full visibility needs the whole height inside and a bottom strictly above that of rect: in
    // an area from 0 to 100, a piece from 79 to 99 passes and one from 80 to 100 does not.
    // Otherwise an overlap of more than one unit is enough.
    const BOOL visible =
        fullyVisible ? (inter.Height() == r.Height() && inter.bottom < rect.bottom) : inter.Height() > 1;
    // Stored per date; OnDrawAppointments reads it back to decide what to draw.
    appointment->SetVisiblePrint(visible, date);
  }
}

// ---- Drawing ------------------------------------------------------------------------------------------------

CString CKitPlannerPrint::GetPrintTimeText() const {
  // Before a job has begun the time is invalid and the text empty, and the footer then leaves it
  // out.
  if (m_printTime.GetStatus() != COleDateTime::valid) return CString();
  SYSTEMTIME st = {};
  if (!m_printTime.GetAsSystemTime(st)) return CString();
  char date[101] = {};
  char time[101] = {};
  // With a null format, the flags select the patterns of the user's locale for the date and,
  // below, the time.
  if (GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, 100) == 0) return CString();
  if (GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, time, 100) == 0) return CString();
  return CString(date) + " " + CString(time);
}

void CKitPlannerPrint::OnDrawPageHeader(CDC* dc) {
  if (m_rectHeader.IsRectEmpty()) return;
  CBrush* oldBrush = dc->SelectObject(&m_brushCaption);
  CPen* oldPen = dc->SelectObject(&m_pen);
  dc->Rectangle(m_rectHeader);
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
  const CString text = GetPageHeaderText();
  if (!text.IsEmpty()) {
    CRect box = m_rectHeader;
    box.DeflateRect(4 * m_onePixel.cx, m_onePixel.cy);
    // Without transparent mode the text would paint its own background over the caption colour.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CFont* oldFont = dc->SelectObject(&m_fontHeader);
    // Format 0 writes from the top left and follows line breaks, so the text can use both lines
    // CalculateHeaderRect made room for.
    dc->DrawText(text, box, 0);
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
  }
  dc->Draw3dRect(m_rectHeader, m_clrFrame, m_clrFrame);
}

void CKitPlannerPrint::OnDrawPageFooter(CDC* dc) {
  if (m_rectFooter.IsRectEmpty()) return;
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  CFont* oldFont = dc->SelectObject(&m_fontFooter);
  CRect box = m_rectFooter;
  box.DeflateRect(0, m_onePixel.cy);
  const CString time = GetPrintTimeText();
  if (!time.IsEmpty()) dc->DrawText(time, box, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  CString page;
  page.Format("%d", m_currentPage);
  dc->DrawText(page, box, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  dc->SelectObject(oldFont);
  dc->SetBkMode(oldMode);
}

// Draws the appointments of the date and reports those hidden on it: bit 0x1 for some above rect,
// 0x2 for some below. With rect.top 200, a hidden piece ending at 150 sets 0x1 and one ending at
// 250 sets 0x2; an all-zero rect counts each hidden piece as above. For the null date everything
// is drawn without a visibility check and the result is 0.
BYTE CKitPlannerPrint::OnDrawAppointments(CDC* dc, const CRect& rect, const COleDateTime& date) {
  const BOOL all = IsNullPlannerDate(date);
  const BOOL zeroRect = rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
  BYTE result = 0;
  for (int i = 0; i < m_appointments.GetSize(); i++) {
    CKitAppointment* appointment = m_appointments[i];
    if (appointment == nullptr) continue;
    if (!all) {
      if (!IsAppointmentOnDate(appointment, date)) continue;
      if (!appointment->IsVisiblePrint(date)) {
        const CRect& piece = appointment->GetRectPrint(date);
        result |= (zeroRect || rect.top >= piece.bottom) ? 0x1 : 0x2;
        continue;
      }
    }
    // The link lasts only for the call: borrowed appointments can outlive this object and must not
    // keep a pointer to it.
    appointment->SetPlannerPrint(this);
    appointment->OnPrint(dc);
    appointment->SetPlannerPrint(nullptr);
  }
  return result;
}

void CKitPlannerPrint::OnDrawHeader(CDC* dc, const CRect& band, int /*step*/) { dc->FillRect(band, &m_brushCaption); }

void CKitPlannerPrint::OnDrawCaptionDate(CDC* dc, const CRect& rect, const COleDateTime& date, BOOL centred,
                                         BOOL underline, CBrush* brush) {
  // Relies on AdjustCaptionFormat having chosen the format during the layout.
  OnDrawCaption(dc, rect, FormatDate(date, m_captionFormat), centred, underline, brush);
}

void CKitPlannerPrint::OnDrawCaption(CDC* dc, const CRect& rect, const CString& text, BOOL centred, BOOL underline,
                                     CBrush* brush) {
  CRect r = rect;
  if (brush != nullptr) dc->FillRect(r, brush);
  // The margin applies to the text alone; the underline below takes it back to span the full
  // width.
  r.DeflateRect(2 * m_onePixel.cx, 0);
  const COLORREF oldColor = dc->SetTextColor(m_clrText);
  dc->DrawText(text, r, DT_SINGLELINE | DT_VCENTER | (centred ? DT_CENTER : DT_RIGHT));
  dc->SetTextColor(oldColor);
  if (underline) {
    r.InflateRect(2 * m_onePixel.cx, 0);
    CPen* oldPen = dc->SelectObject(&m_pen);
    dc->MoveTo(r.left, r.bottom);
    dc->LineTo(r.right, r.bottom);
    dc->SelectObject(oldPen);
  }
}

// Draws one piece of an appointment. m_edges tells whether the appointment's beginning, its end or
// both lie in this piece, which decides the times shown and the sides of the frame.
void CKitPlannerPrint::DrawAppointment(CDC* dc, CKitAppointment* appointment, CKitAppointmentDrawStruct* piece) {
  if (dc == nullptr || dc->GetSafeHdc() == nullptr || appointment == nullptr || piece == nullptr) return;
  CRect r = piece->m_rect;
  CString startText = appointment->GetStartText();
  CString finishText = appointment->GetFinishText();
  const COleDateTime& start = appointment->GetStart();
  const COleDateTime& finish = appointment->GetFinish();
  const BOOL isLong = appointment->IsAllDay() || appointment->IsMultiDay();
  // A timed appointment of no duration; its finish time would only repeat the start and is not
  // printed.
  const BOOL point = !isLong && start == finish;
  const int cx = m_onePixel.cx;
  const int cy = m_onePixel.cy;
  const int edges = piece->m_edges;

  if (isLong) {
    r.DeflateRect(3 * cx, 0);
  } else {
    if (!IsSameDay(start, finish)) {
      // A timed appointment that crosses midnight is cut there, so the cut side shows midnight.
      // From 22:00 to 02:00, the first piece reads 22:00 to midnight and the last midnight to
      // 02:00.
      if (edges == CKitAppointmentDrawStruct::EdgeBegin)
        finishText = CKitAppointment::FormatTime(PlannerDateOnly(finish), TIME_NOSECONDS, FALSE).MakeLower();
      else if (edges == CKitAppointmentDrawStruct::EdgeEnd)
        startText = CKitAppointment::FormatTime(PlannerDateOnly(start), TIME_NOSECONDS, FALSE).MakeLower();
    }
    r.DeflateRect(5 * cx, 0);
  }

  const COLORREF background = appointment->GetBackgroundColor();
  // Without a colour of its own, a long appointment gets a white ground, while a timed one lets
  // what is already drawn show through.
  if (background != CKitAppointment::kDefaultColor)
    dc->FillSolidRect(r, background);
  else if (isLong)
    dc->FillSolidRect(r, RGB(255, 255, 255));

  const COLORREF foreground = appointment->GetForegroundColor();
  const COLORREF oldColor = dc->SetTextColor(foreground != CKitAppointment::kDefaultColor ? foreground : m_clrText);

  if (isLong) {
    CPen pen(PS_SOLID, 0, m_clrFrame);
    CPen* oldPen = dc->SelectObject(&pen);
    const int both = CKitAppointmentDrawStruct::EdgeBegin | CKitAppointmentDrawStruct::EdgeEnd;
    // A piece holding both ends gets a closed frame, with a null brush so that the fill above
    // survives. Any other piece gets its top and bottom lines and a side only where the
    // appointment really begins or ends; an open side shows that it goes on.
    if ((edges & both) == both) {
      CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
      dc->Rectangle(r);
      dc->SelectObject(oldBrush);
    } else {
      dc->MoveTo(r.left, r.top);
      dc->LineTo(r.right, r.top);
      dc->MoveTo(r.left, r.bottom - cy);
      dc->LineTo(r.right, r.bottom - cy);
      if (edges & CKitAppointmentDrawStruct::EdgeBegin) {
        dc->MoveTo(r.left, r.top);
        dc->LineTo(r.left, r.bottom);
      }
      if (edges & CKitAppointmentDrawStruct::EdgeEnd) {
        dc->MoveTo(r.right - cx, r.top);
        dc->LineTo(r.right - cx, r.bottom);
      }
    }
    // The local pen must be deselected before it is destroyed at the end of this block.
    dc->SelectObject(oldPen);
  }

  if (!isLong && !startText.IsEmpty()) {
    // A fixed sample time sets the column width, so that times and descriptions line up across
    // appointments whatever their own times are.
    COleDateTime sample(2005, 1, 1, 23, 59, 0);
    CString slot = sample.Format(Is24HourClock() ? "%H:%M" : "%H:%M%p");
    slot.MakeLower();
    const int w = TextWidth(dc, slot);
    const int space = TextWidth(dc, " ");
    // Times are printed only where room remains for the text. With w 100 and space 10, a piece 200
    // wide shows the start; one of 410 also shows the finish, as the start uses up 110 and leaves
    // the 300 required.
    if (r.Width() >= 2 * w) {
      CRect box(r.left, r.top + cy, r.left + w, r.bottom);
      dc->DrawText(startText, box, DT_RIGHT | DT_NOPREFIX);
      r.left += w + space;
      if (r.Width() >= 3 * w) {
        if (!point) {
          box.SetRect(r.left, r.top + cy, r.left + w, r.bottom);
          dc->DrawText(finishText, box, DT_RIGHT | DT_NOPREFIX);
        }
        // Advances even when the finish was left out, keeping the description in its column.
        r.left += w + space;
      }
    }
  }

  const CString& description = appointment->GetDescription();
  if (!description.IsEmpty()) {
    CRect box(r.left + 4 * cx, r.top + cy, r.right - cx, r.bottom);
    if (isLong) {
      const int textWidth = TextWidth(dc, description);
      // A long appointment's text is centred only if it fits; otherwise it starts at the left, so
      // its beginning stays readable.
      if (textWidth < box.Width()) {
        box.left += (box.Width() - textWidth) / 2;
      }
    }
    dc->DrawText(description, box, DT_NOPREFIX);
  }
  dc->SetTextColor(oldColor);
}
