/*
 * Paints one piece of an appointment for the day view in a fixed chain of steps that share the
 * members. Draw fills those members, Shape sets a clip region, and the fill, the strip, the times,
 * the images and the subject follow inside it. m_rect is the space still free: a step that takes
 * room moves its edges, so the order of the steps decides the layout. m_box is copied from it once
 * the strip is split off, and Frames draws from that copy after the clipping is gone. Steps that
 * can cut something return TRUE, and the result becomes the tooltip flag.
 */
#include "uilib/planner/kitplannerdayappointmentbox.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/text.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentdrawstruct.h"
#include "uilib/planner/kitplannerappointmentbox.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitplannerviewday.h"

namespace {

// An edge flag marks a real end of the appointment. A piece with both flags is the whole
// appointment, and a missing flag means it goes on in another piece.
constexpr int kDayBoxBegin = CKitAppointmentDrawStruct::EdgeBegin;
constexpr int kDayBoxEnd = CKitAppointmentDrawStruct::EdgeEnd;

// Midnight counts as having no time, so a long appointment that starts or ends at 00:00:00 gets no
// clock and no text at that end.
BOOL DayBoxHasTime(const COleDateTime& time) {
  return time.GetHour() != 0 || time.GetMinute() != 0 || time.GetSecond() != 0;
}

int DayBoxMinutes(const COleDateTime& time) { return time.GetHour() * 60 + time.GetMinute(); }

// Sets the width of the time columns in LongTimes. Measuring one fixed late time gives start and
// finish equal columns, whatever their own texts measure.
CString DayBoxSampleTime() {
  CString text = COleDateTime(2005, 1, 1, 23, 59, 0).Format(Is24HourClock() ? "%H:%M" : "%H:%M%p");
  text.MakeLower();
  return text;
}

// Text for the cut of an appointment that crosses midnight, in lower case like the sample time.
CString DayBoxMidnight(const COleDateTime& day) {
  CString text = CKitAppointment::FormatTime(PlannerDateOnly(day), TIME_NOSECONDS, FALSE);
  text.MakeLower();
  return text;
}

// kDefaultColor is a marker and not a colour to paint with, so it is swapped for the window colour
// before it reaches GDI.
COLORREF DayBoxColor(COLORREF color) {
  return color == CKitAppointment::kDefaultColor ? g_KitGlobalData.colorWindow : color;
}

// CombineRgn writes into an existing region, so the caller must have created region first.
void DayBoxAddRect(CRgn& region, const CRect& rect) {
  CRgn part;
  part.CreateRectRgnIndirect(rect);
  region.CombineRgn(&region, &part, RGN_OR);
}

// The corners are top left, top right and below the top right: a strip at (10, 20) with size 6
// gives (10, 20), (16, 20), (16, 26). SeparateStrip draws the same form as a polygon.
void DayBoxAddTriangle(CRgn& region, const CRect& strip, int size) {
  const POINT points[3] = {
      {strip.left, strip.top}, {strip.left + size, strip.top}, {strip.left + size, strip.top + size}};
  CRgn part;
  part.CreatePolygonRgn(points, 3, ALTERNATE);
  region.CombineRgn(&region, &part, RGN_OR);
}

// The duration strip as part of the box's shape: a triangle for an appointment of no length,
// else the strip made wider and at least 3 pixels high.
void DayBoxAddStrip(CRgn& region, const CRect& strip, BOOL zero, int triangle, int wider) {
  if (zero) {
    DayBoxAddTriangle(region, strip, triangle);
    return;
  }
  CRect part = strip;
  part.right += wider;
  if (part.Height() < 3) part.bottom = part.top + 3;
  DayBoxAddRect(region, part);
}

}  // namespace

// Example with 30-minute rows, a box 40 high and 9:10 to 9:50: s = 550, e = 590, k = 540, v = 600.
// The top moves down 40 * 10 / 60 = 6 and the bottom up by 6, which leaves 28. minutesPerRow is a
// divisor and must not be 0.
CRect CKitPlannerDayAppointmentBox::DurationStrip(const CRect& box, const COleDateTime& start,
                                                  const COleDateTime& finish, int edges, int minutesPerRow,
                                                  BOOL& offGrid) {
  COleDateTime from = start, to = finish;
  const BOOL sameDay = IsSameDay(start, finish);
  // A finish on another day is left out of the test, since the piece that begins the appointment
  // ends at midnight, which is on a row line.
  offGrid = DayBoxMinutes(start) % minutesPerRow != 0 || (sameDay && DayBoxMinutes(finish) % minutesPerRow != 0);
  // The pieces of an appointment across midnight end and begin at that midnight.
  if (!sameDay) {
    // For 22:00 to 02:00 the first piece runs from 22:00 to the next midnight. That midnight is on
    // another day, so e becomes 1440 below. The second piece runs from minute 0 to 120.
    if (edges == kDayBoxBegin) to = PlannerDateOnly(finish);
    if (edges == kDayBoxEnd) from = PlannerDateOnly(finish);
  }
  CRect strip(box.left, box.top, box.left + 6, box.bottom);
  // An appointment of no length keeps the full strip; the drawing code puts a triangle at its top
  // instead.
  if (start == finish) return strip;
  // In minutes: the rows from k to v hold the appointment from s to e; the strip keeps the
  // same share of the box's height (worked out exactly, then truncated).
  const int s = DayBoxMinutes(from);
  const int e = IsSameDay(from, to) ? DayBoxMinutes(to) : 1440;
  // k rounds down and v rounds up to a row line, the same rounding the layout uses for the box, so
  // k and v match its top and bottom.
  const int k = s / minutesPerRow * minutesPerRow;
  const int v = (e + minutesPerRow - 1) / minutesPerRow * minutesPerRow;
  // Guards the divisions below against a zero or negative span, as when the finish lies before the
  // start on the same day.
  if (v <= k) return strip;
  strip.top += box.Height() * (s - k) / (v - k);
  strip.bottom -= box.Height() * (v - e) / (v - k);
  return strip;
}

// The pointers are borrowed for this call. Members are set in order of dependence: m_stripInside
// before m_plain, m_long before m_shadow and m_zero, and m_rect and m_edges before the strip.
void CKitPlannerDayAppointmentBox::Draw(CDC* dc, CKitAppointment* appointment, CKitAppointmentDrawStruct* drawStruct) {
  m_dc = dc;
  m_appointment = appointment;
  m_piece = drawStruct;
  m_gradient = (m_flags & PlannerDrawGradient) != 0;
  m_rounded = (m_flags & PlannerDrawRounded) != 0;
  m_stripInside = (m_flags & PlannerDrawStripInside) && !(m_flags & PlannerDrawNoStrip);
  // Plain boxes show selection by a thicker frame inside their bounds; the others get bars above
  // and below, which need 5 pixels outside the box.
  m_plain = (m_flags & PlannerDrawCompact) || m_stripInside;
  m_long = appointment->IsAllDay() || appointment->IsMultiDay();
  m_shadow = m_view.IsShadowEnabled() && !m_long;
  m_zero = !m_long && appointment->GetStart() == appointment->GetFinish();
  m_edges = drawStruct->m_edges;
  m_both = m_edges == (kDayBoxBegin | kDayBoxEnd);
  m_selected = appointment->IsSelected();
  m_rect = drawStruct->m_rect;
  m_startText = appointment->GetStartText();
  m_finishText = appointment->GetFinishText();
  // A timed appointment across midnight shows that midnight at its cut. 22:00 to 02:00 reads 22:00
  // to midnight in the first piece and midnight to 02:00 in the second. Both use the finish day,
  // whose start is the cut.
  if (!m_long && !IsSameDay(appointment->GetStart(), appointment->GetFinish())) {
    if (m_edges == kDayBoxBegin) m_finishText = DayBoxMidnight(appointment->GetFinish());
    if (m_edges == kDayBoxEnd) m_startText = DayBoxMidnight(appointment->GetFinish());
  }
  // An empty strip is the sign for "no strip" that the later steps test, so it is cleared before
  // the conditions are looked at.
  m_strip.SetRectEmpty();
  m_offGrid = FALSE;
  if (!m_long && !(m_flags & PlannerDrawNoStrip))
    m_strip = DurationStrip(m_rect, appointment->GetStart(), appointment->GetFinish(), m_edges,
                            m_view.GetTimeScaleMinutesPerRow(), m_offGrid);
  // Full means that the strip leaves no gap in the box's height, so the outline needs no notch. A
  // missing strip counts as full, a triangle does not.
  m_full = !m_zero && (m_strip.IsRectEmpty() || (m_strip.top <= m_rect.top && m_strip.bottom >= m_rect.bottom));

  const int saved = dc->SaveDC();
  Shape();
  // All five colours get a starting value before the visual manager is called with them; the
  // painting below uses what they hold afterwards.
  m_fill = m_fill2 = appointment->GetBackgroundColor();
  m_frame = m_frame2 = g_KitGlobalData.colorWindowFrame;
  m_text = appointment->GetForegroundColor();
  CKitVisualManager::GetInstance()->GetPlannerAppointmentColors(&m_view, m_selected, !m_long, m_flags, m_fill, m_fill2,
                                                                m_frame, m_frame2, m_text);
  ShadowAndFill();
  SeparateStrip();
  // Taken after the strip is split off and before times and images narrow m_rect, so the frame
  // surrounds the body and not just the leftover space.
  m_box = m_rect;
  const COLORREF oldText = dc->SetTextColor(DayBoxColor(m_text));
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  BOOL clipped = LongTimes();
  // Images stands first so that the short circuit cannot skip it: it must draw and move m_rect
  // even when the times were already cut. Once something is cut, the timed texts and the subject
  // are not drawn and the tooltip is asked for.
  clipped = Images() || clipped;
  if (!clipped) clipped = TimedTimes();
  if (!clipped) clipped = Subject();
  StoreRectangles();
  // Drops the clip region that Shape selected, so that Frames is not limited by the box's own
  // outline.
  dc->RestoreDC(saved);
  const int framing = dc->SaveDC();
  Frames();
  dc->RestoreDC(framing);
  if (auto* ex = dynamic_cast<CKitAppointmentDrawStructEx*>(drawStruct)) ex->SetToolTipNeeded(clipped);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldText);
  // A CRgn that still owns a region cannot take a new one, so it is released here for the next
  // Draw on this object.
  m_region.DeleteObject();
}

// Rounded boxes and boxes with the strip inside get a region, which clips the painting here and is
// outlined in Frames. A square long bar is just drawn in by 4 pixels at both sides, and other
// square boxes stay as they are.
void CKitPlannerDayAppointmentBox::Shape() {
  m_hasRegion = FALSE;
  const BOOL stripShape = m_stripInside && !m_full;
  if (m_rounded) {
    int left = 0, right = 0;
    CRect shape = m_rect;
    if (m_long) {
      // Rounded long bars are drawn in at their real ends; an open end reaches the edge of the
      // piece, so the bar seems to run on.
      left = (m_both || (m_edges & kDayBoxBegin)) ? 4 : 0;
      right = (m_both || (m_edges & kDayBoxEnd)) ? 4 : 0;
      if (m_selected) shape.InflateRect(0, 1);
    } else if (m_selected && !m_plain) {
      // Makes room for the selection bars that Frames fills from 5 pixels above to 5 pixels below
      // the piece.
      shape.InflateRect(0, 5);
    }
    // The region leaves out its right and bottom coordinates, hence the + 1. With a strip that is
    // not full, the outline starts 6 pixels in, and the strip's covered part is added back below.
    m_region.CreateRoundRectRgn(shape.left + left + (!m_long && stripShape ? 6 : 0), shape.top, shape.right - right + 1,
                                shape.bottom + 1, 5, 5);
    if (m_long) {
      // Squares off an open end. The corner ellipse is 5 across, so its curve reaches less than 3
      // pixels in and a 3-pixel rectangle covers it.
      if (!(m_edges & kDayBoxBegin))
        DayBoxAddRect(m_region, CRect(shape.left, shape.top, shape.left + 3, shape.bottom));
      if (!(m_edges & kDayBoxEnd))
        DayBoxAddRect(m_region, CRect(shape.right - 3, shape.top, shape.right, shape.bottom));
    } else {
      if (!(m_edges & kDayBoxBegin)) DayBoxAddRect(m_region, CRect(shape.left, shape.top, shape.right, shape.top + 3));
      if (!(m_edges & kDayBoxEnd))
        DayBoxAddRect(m_region, CRect(shape.left, shape.bottom - 4, shape.right, shape.bottom + 1));
    }
    // The strip ends where the body begins, so it is widened to join it: by 4 here to reach behind
    // the rounded corners, by 1 in the square case below.
    if (stripShape) DayBoxAddStrip(m_region, m_strip, m_zero, 9, 4);
    // Leaves a pixel at the sides for the frame. A selected bar's shape grew by 1 in height and
    // loses it again here, so the height of m_rect does not change.
    if (m_long) m_rect = shape, m_rect.DeflateRect(1, m_selected ? 1 : 0);
    m_hasRegion = TRUE;
  } else if (m_long) {
    m_rect.DeflateRect(4, 0);
  } else if (m_stripInside) {
    m_region.CreateRectRgn(m_rect.left + (m_full ? 0 : 6), m_rect.top, m_rect.right, m_rect.bottom);
    if (!m_full) DayBoxAddStrip(m_region, m_strip, m_zero, 6, 1);
    m_hasRegion = TRUE;
  }
  // RGN_AND keeps the clipping the caller already set, so a box partly outside the painted area
  // stays cut there.
  if (m_hasRegion) m_dc->SelectClipRgn(&m_region, RGN_AND);
}

// The shadow comes first because the fill then covers the part of it under the box. Selected boxes
// with bars get none, as the bars take that place.
void CKitPlannerDayAppointmentBox::ShadowAndFill() {
  if (m_shadow && (!m_selected || m_plain)) {
    CKitDrawManager dm(*m_dc);
    CRect shadow(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom + 1);
    if (m_rounded || m_stripInside) {
      // The clip region has the box's own outline and would cut off a shadow beside it, so it is
      // shifted for the shadow and shifted back by the same amount before the fill.
      m_dc->OffsetClipRgn(5, 5);
      shadow.OffsetRect(-3, -3);
      dm.DrawShadow(shadow, 8, 100, 75);
      m_dc->OffsetClipRgn(-5, -5);
    } else {
      dm.DrawShadow(shadow, 5, 100, 75);
    }
  }
  const COLORREF fill = DayBoxColor(m_fill);
  // A selected long bar that is not plain gets one flat colour, even when gradients are on.
  if (m_long && m_selected && !m_plain) {
    m_dc->FillSolidRect(m_rect, fill);
  } else if (m_gradient) {
    CRect inner = m_rect;
    inner.DeflateRect(1, 1);
    CKitDrawManager dm(*m_dc);
    dm.FillGradient(inner, fill, DayBoxColor(m_fill2), TRUE);
  } else {
    m_dc->FillSolidRect(m_rect, fill);
  }
}

// Splits the strip's column from the body and moves m_rect.left past it, so that text and images
// start beside the strip.
void CKitPlannerDayAppointmentBox::SeparateStrip() {
  if (m_long || m_strip.IsRectEmpty()) return;
  if (!m_stripInside && !(m_flags & PlannerDrawNoStrip)) {
    // Clears the whole column first: the strip covers the appointment's minutes, and the rest of
    // its rows must show as free time.
    m_dc->FillSolidRect(CRect(m_rect.left, m_rect.top, m_strip.right, m_rect.bottom), g_KitGlobalData.colorWindow);
    const COLORREF busy = DayBoxColor(m_appointment->GetDurationColor());
    CPen framePen(PS_SOLID, 0, m_frame);
    CPen* oldPen = m_dc->SelectObject(&framePen);
    if (m_zero) {
      CBrush brush(busy);
      CBrush* oldBrush = m_dc->SelectObject(&brush);
      const POINT points[3] = {
          {m_strip.left, m_strip.top}, {m_strip.right, m_strip.top}, {m_strip.right, m_strip.top + 6}};
      m_dc->Polygon(points, 3);
      // A brush must be out of the DC before it is destroyed at the end of this block; the pen is
      // put back below for the same reason.
      m_dc->SelectObject(oldBrush);
    } else {
      m_dc->FillSolidRect(m_strip, busy);
      CBrush frameBrush(m_frame);
      m_dc->FrameRect(m_strip, &frameBrush);
    }
    // For a piece at x = 100 the strip fills 100 to 105, this line stands at 106 and the body
    // starts at 107.
    m_dc->MoveTo(m_strip.right, m_rect.top);
    m_dc->LineTo(m_strip.right, m_rect.bottom);
    m_dc->SelectObject(oldPen);
    m_rect.left = m_strip.right + 1;
  } else if (m_stripInside && !m_full) {
    // No column is painted here, since the clip region already shapes the strip; the contents just
    // keep clear of it. A full strip leaves the body its whole width.
    m_rect.left = m_strip.right + 1;
  }
}

// Puts the times at the two ends of a multi-day bar and takes their width from m_rect. TRUE means
// that times as text did not fit.
BOOL CKitPlannerDayAppointmentBox::LongTimes() {
  if (!m_long || m_appointment->IsAllDay()) return FALSE;
  const COleDateTime& start = m_appointment->GetStart();
  const COleDateTime& finish = m_appointment->GetFinish();
  const CSize icon = m_view.GetClockIconSize();
  // Clock pictures are the default; text is used when the flag asks for it and clocks are not set,
  // or when the icon has no size.
  const BOOL asText =
      (!m_view.IsTimeAsClockIcons() && (m_flags & PlannerDrawLongTimesAsText)) || icon.cx == 0 || icon.cy == 0;
  if (!asText) {
    const int y = m_rect.top + (m_rect.Height() - icon.cy) / 2;
    if ((m_edges & kDayBoxBegin) && DayBoxHasTime(start)) {
      m_view.DrawClockIcon(m_dc, CPoint(m_rect.left + 1, y), start);
      m_rect.left += icon.cx + 3;
    }
    if ((m_edges & kDayBoxEnd) && DayBoxHasTime(finish)) {
      m_view.DrawClockIcon(m_dc, CPoint(m_rect.right - icon.cx - 1, y), finish);
      m_rect.right -= icon.cx + 3;
    }
    return FALSE;
  }
  const COLORREF timeColor = CKitVisualManager::GetInstance()->GetPlannerViewBackgroundColor(&m_view);
  // KIT_PLANNER_NO_COLOR leaves the current colour in place. Both branches yield the colour to put
  // back, so the restore at the end needs no condition.
  const COLORREF oldColor = timeColor != KIT_PLANNER_NO_COLOR ? m_dc->SetTextColor(timeColor) : m_dc->GetTextColor();
  const int blank = m_dc->GetTextExtent(" ").cx;
  const int sample = m_dc->GetTextExtent(DayBoxSampleTime()).cx;
  BOOL clipped = FALSE;
  const UINT format = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  // Asks for room for both times and as much again for the subject: a sample of 40 and a blank of
  // 4 need 132 pixels. The check comes before either time is drawn, so a narrow bar shows neither.
  if (m_rect.Width() < 3 * (sample + blank)) {
    clipped = TRUE;
  } else {
    if ((m_edges & kDayBoxBegin) && DayBoxHasTime(start)) {
      CRect box(m_rect.left + 2, m_rect.top, m_rect.left + 2 + sample, m_rect.bottom - 1);
      m_dc->DrawText(m_startText, box, format);
      m_rect.left = box.right + blank;
    }
    if ((m_edges & kDayBoxEnd) && DayBoxHasTime(finish)) {
      CRect box(m_rect.right - 3 - sample, m_rect.top, m_rect.right - 3, m_rect.bottom - 1);
      m_dc->DrawText(m_finishText, box, format);
      m_rect.right = box.left - blank;
    }
  }
  m_dc->SetTextColor(oldColor);
  return clipped;
}

// Collects the images that fit, draws them in a row and moves m_rect.left behind them. TRUE means
// that one of the appointment's own images found no room; a recurrence image left out does not
// count.
BOOL CKitPlannerDayAppointmentBox::Images() {
  m_imagesLeft = m_rect.left;
  m_imageCount = 0;
  const CSize size = GetPlannerImageSize();
  if (size.cx <= 0 || size.cy <= 0) return FALSE;
  const int margin = m_long ? 1 : 4;
  CArray<int, int> images;
  BOOL clipped = FALSE;
  int room = m_rect.Width() - margin;
  // The recurrence image needs more than one and a half image widths, so 16-pixel images need over
  // 24 pixels of room.
  if (m_appointment->IsRecurrenceClone() && !(m_flags & PlannerDrawNoRecurrenceImage) && room * 2 > size.cx * 3) {
    images.Add(m_appointment->IsRecurrenceException() ? 1 : 0);
    room -= size.cx;
  }
  if (!(m_flags & PlannerDrawNoImages)) {
    const CList<int, int>& own = m_appointment->GetImages();
    for (POSITION pos = own.GetHeadPosition(); pos != nullptr;) {
      const int index = own.GetNext(pos);
      // With a width of 60, a margin of 4 and 16-pixel images, room goes 56, 40, 24, 8: three fit
      // and a fourth reports the cut.
      if (room < size.cx) {
        clipped = TRUE;
        break;
      }
      images.Add(index);
      room -= size.cx;
    }
  }
  int left = m_rect.left + margin;
  if (m_long && !images.IsEmpty()) {
    // Images and subject as one group, centred when the subject fits beside them.
    const int group = (int)images.GetSize() * size.cx + 4 + m_dc->GetTextExtent(m_appointment->GetDescription()).cx;
    if (group < m_rect.Width() - margin) left += (m_rect.Width() - margin - group) / 2;
  }
  const int top = m_long ? m_rect.top + (m_rect.Height() - size.cy) / 2 : m_rect.top + 1;
  for (int i = 0; i < (int)images.GetSize(); i++) DrawPlannerImage(m_dc, CPoint(left + i * size.cx, top), images[i]);
  m_imageCount = (int)images.GetSize();
  // Without images m_rect stays untouched, so the margin is not taken from the text for nothing.
  if (m_imageCount > 0) m_rect.left = left + m_imageCount * size.cx;
  return clipped;
}

// Places the times of a timed box. It returns FALSE on every path, so times that do not fit do not
// stop the subject.
BOOL CKitPlannerDayAppointmentBox::TimedTimes() {
  if (m_long) return FALSE;
  const CSize icon = m_view.GetClockIconSize();
  if (m_view.IsTimeAsClockIcons() && icon.cx != 0 && icon.cy != 0) {
    // With 16-pixel clocks the start needs 48 pixels. It takes 19, and the finish then needs 64
    // more, so both appear from a width of 83.
    if (m_rect.Width() >= 3 * icon.cx) {
      m_view.DrawClockIcon(m_dc, CPoint(m_rect.left + 1, m_rect.top + 1), m_appointment->GetStart());
      m_rect.left += icon.cx + 3;
      if (m_rect.Width() >= 4 * icon.cx && m_view.IsShowEndTime()) {
        m_view.DrawClockIcon(m_dc, CPoint(m_rect.left + 1, m_rect.top + 1), m_appointment->GetFinish());
        m_rect.left += icon.cx + 3;
      }
    }
    return FALSE;
  }
  // Times on row lines can be read from the box's place in the grid; text is written just for
  // those that fall inside a row.
  if (!m_offGrid) return FALSE;
  CString text = m_startText;
  if (!m_finishText.IsEmpty() && !m_zero) text += "-" + m_finishText;
  const COLORREF timeColor = CKitVisualManager::GetInstance()->GetPlannerViewBackgroundColor(&m_view);
  const COLORREF oldColor = timeColor != KIT_PLANNER_NO_COLOR ? m_dc->SetTextColor(timeColor) : m_dc->GetTextColor();
  CRect box(m_rect.left + 4, m_rect.top + 1, m_rect.right, m_rect.bottom);
  m_dc->DrawText(text, box, DT_NOPREFIX);
  m_dc->SetTextColor(oldColor);
  // This can pass m_rect.right when the times are long. Subject then finds a negative width and
  // goes below the times or reports a cut.
  m_rect.left += 4 + m_dc->GetTextExtent(text).cx + m_dc->GetTextExtent(" ").cx;
  return FALSE;
}

BOOL CKitPlannerDayAppointmentBox::Subject() {
  const CString& subject = m_appointment->GetDescription();
  if (subject.IsEmpty()) return FALSE;
  const int width = m_dc->GetTextExtent(subject).cx;
  if (m_long) {
    CRect box(m_rect.left + 4, m_rect.top, m_rect.right - 1, m_rect.bottom - 1);
    UINT format = DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE;
    // Centred just when there are no images, because Images has already centred images and subject
    // as a group. A subject that is too wide starts at the left, so its beginning stays readable.
    if (m_imageCount == 0 && width <= box.Width()) format |= DT_CENTER;
    m_dc->DrawText(subject, box, format);
    return width > box.Width();
  }
  CRect box(m_rect.left + 4, m_rect.top + 1, m_rect.right - 1, m_rect.bottom);
  const int line = m_dc->GetTextExtent("Ag").cy;
  // Needs two text lines and the pixel above them: a line height of 13 asks for a box of 27.
  if (m_offGrid && width > box.Width() && m_box.Height() >= 2 * line + 1) {
    // Below the times, from the piece's left (past the duration strip's column), when it does not
    // fit beside them.
    box.top += line;
    // The 7 is the strip's 6 pixels and the separating line.
    box.left = m_piece->m_rect.left + 4 + ((m_flags & PlannerDrawNoStrip) ? 0 : 7);
  }
  m_dc->DrawText(subject, box, DT_NOPREFIX);
  // box may have moved and grown above, so the cut is judged by where the subject was really
  // drawn.
  return width > box.Width();
}

// Starts from the piece and not from m_rect, whose left side the times and images have used up:
// the editor may cover those.
void CKitPlannerDayAppointmentBox::StoreRectangles() {
  auto* ex = dynamic_cast<CKitAppointmentDrawStructEx*>(m_piece);
  if (ex == nullptr) return;
  const CRect& piece = m_piece->m_rect;
  CRect edit;
  if (m_long) {
    edit = CRect(piece.left + 4, m_rect.top, piece.right - 4, m_rect.bottom);
    if (m_rounded) {
      edit.DeflateRect(1, 0);
      // At an open end the bar reaches the edge of the piece, and the editor follows it there.
      if (!(m_edges & kDayBoxBegin)) edit.left = piece.left + 1;
      if (!(m_edges & kDayBoxEnd)) edit.right = piece.right - 1;
    } else {
      if (!(m_edges & kDayBoxBegin)) edit.left--;
      if (!(m_edges & kDayBoxEnd)) edit.right++;
      edit.InflateRect(0, 1);
    }
  } else {
    int left = piece.left + 1;
    // Skips the strip's column, unless the strip is inside and full and so takes nothing from the
    // body.
    if (!(m_flags & PlannerDrawNoStrip) && (!m_stripInside || !m_full)) left = piece.left + (m_plain ? 7 : 8);
    edit = CRect(left, piece.top, m_rect.right, piece.bottom);
    if (m_rounded || m_plain) {
      edit.top++;
      edit.right--;
      edit.bottom--;
    }
    edit.IntersectRect(&edit, &m_view.GetRectView());
  }
  // An edit rectangle at the very top of the view keeps its top edge; elsewhere it shrinks by a
  // pixel on all four sides.
  if (edit.top == m_view.GetRectView().top) {
    edit.left++;
    edit.right--;
    edit.bottom--;
  } else {
    edit.DeflateRect(1, 1);
  }
  ex->SetRectEdit(edit);
  CRect tip = edit;
  if (m_long) tip.DeflateRect(0, 1);
  ex->SetRectToolTip(tip);
}

// Runs without the box's clipping. Square boxes are framed from m_box, shaped ones along the
// region that Shape built.
void CKitPlannerDayAppointmentBox::Frames() {
  CRect box = m_box;
  const BOOL stripFrame = m_stripInside;
  if (!m_long) {
    const COLORREF frame = m_selected && m_plain ? m_frame2 : m_frame;
    if (!m_rounded && !stripFrame) m_dc->Draw3dRect(box, frame, frame);
    if (m_selected) {
      if (!m_plain) {
        const COLORREF bar = DayBoxColor(m_appointment->GetDurationColor());
        const CRect& piece = m_piece->m_rect;
        // Bars mark real ends only and are 4 pixels high, with a pixel of space to the piece. They
        // lie outside it, which is why the planner's drawing pass widens a selected box by 5
        // before testing it.
        if (m_edges & kDayBoxBegin)
          m_dc->FillSolidRect(CRect(piece.left, piece.top - 5, piece.right, piece.top - 1), bar);
        if (m_edges & kDayBoxEnd)
          m_dc->FillSolidRect(CRect(piece.left, piece.bottom + 1, piece.right, piece.bottom + 5), bar);
      }
      if (!m_rounded) {
        CRect again = box;
        // In a plain box this second frame lies inside the first and makes it 2 pixels thick;
        // otherwise it replaces the first one's colour.
        if (m_plain) again.DeflateRect(1, 1);
        m_dc->Draw3dRect(again, m_frame2, m_frame2);
      }
    }
  } else if (!m_rounded) {
    DrawPlannerLongFrame(m_dc, box, m_edges, m_selected, m_frame2);
  }
  if ((m_rounded || stripFrame) && m_hasRegion) {
    CBrush brush(m_frame2);
    const int width = m_selected && (m_plain || m_long) ? 2 : 1;
    m_dc->FrameRgn(&m_region, &brush, width, width);
  }
}
