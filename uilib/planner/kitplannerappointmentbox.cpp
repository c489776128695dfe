/*
 * Paints one piece of an appointment: shape, background, frame, times, images and description.
 * Draw copies the state of the appointment and the piece into members and then runs the steps in a
 * fixed order. They share m_rect, which each step narrows to the space left for the next, so
 * reordering them shifts everything drawn later. The view and the drawing flags must be in place
 * before Draw is called. Steps that leave something out report it, and Draw passes the result on
 * as the need for a tooltip, while StoreRectangles records where the tooltip and the in-place
 * editor belong.
 */
#include "uilib/planner/kitplannerappointmentbox.h"

#include <algorithm>

#include "platform/gdi/text.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentdrawstruct.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitplannerview.h"

namespace {

constexpr int kBegin = CKitAppointmentDrawStruct::EdgeBegin;
constexpr int kEnd = CKitAppointmentDrawStruct::EdgeEnd;

// The times of a multi-day appointment are drawn only if this holds, so an end that falls exactly
// on midnight shows none.
BOOL HasTimeOfDay(const COleDateTime& time) {
  return time.GetHour() != 0 || time.GetMinute() != 0 || time.GetSecond() != 0;
}

// The widest time text: 23:59 of a day, with the locale's day-half marker on a 12-hour clock.
CString SampleTimeText() {
  // The width of this text is used as a fixed column for each time, so start times line up from
  // one appointment to the next whatever their digits.
  const COleDateTime sample(2005, 1, 1, 23, 59, 0);
  CString text = sample.Format(Is24HourClock() ? "%H:%M" : "%H:%M%p");
  text.MakeLower();
  return text;
}

// Dropping the time of day from the date first makes the formatted text that of 0:00.
CString MidnightText(const COleDateTime& day) {
  CString text = CKitAppointment::FormatTime(PlannerDateOnly(day), TIME_NOSECONDS, FALSE);
  text.MakeLower();
  return text;
}

}  // namespace

// Draws the frame of a long piece. Top and bottom lines are always drawn, the sides only where the
// appointment really begins or ends, so a piece continued elsewhere looks open.
void DrawPlannerLongFrame(CDC* dc, const CRect& r, int edges, BOOL selected, COLORREF color) {
  CPen pen(PS_SOLID, 1, color);
  CPen* oldPen = dc->SelectObject(&pen);
  if (edges == (kBegin | kEnd)) {
    // Rectangle fills with the current brush, so the null brush is needed to keep the background
    // already painted.
    CBrush* oldBrush = (CBrush*)dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(r);
    dc->SelectObject(oldBrush);
  } else {
    dc->MoveTo(r.left, r.top);
    dc->LineTo(r.right, r.top);
    dc->MoveTo(r.left, r.bottom - 1);
    dc->LineTo(r.right, r.bottom - 1);
    if (edges & kBegin) {
      dc->MoveTo(r.left, r.top);
      dc->LineTo(r.left, r.bottom);
    }
    if (edges & kEnd) {
      dc->MoveTo(r.right - 1, r.top);
      dc->LineTo(r.right - 1, r.bottom);
    }
  }
  if (selected) {
    // Selection adds a second line just outside the top and bottom. At an open side it reaches one
    // pixel further, so that it runs on towards the neighbouring piece.
    const int left = (edges & kBegin) ? r.left : r.left - 1;
    const int right = (edges & kEnd) ? r.right : r.right + 1;
    dc->MoveTo(left, r.top - 1);
    dc->LineTo(right, r.top - 1);
    dc->MoveTo(left, r.bottom);
    dc->LineTo(right, r.bottom);
  }
  dc->SelectObject(oldPen);
}

void CKitPlannerAppointmentBox::Draw(CDC* dc, CKitAppointment* appointment, CKitAppointmentDrawStruct* drawStruct) {
  m_dc = dc;
  m_appointment = appointment;
  m_piece = drawStruct;
  m_gradient = (m_flags & PlannerDrawGradient) != 0;
  m_rounded = (m_flags & PlannerDrawRounded) != 0;
  m_compact = (m_flags & PlannerDrawCompact) != 0;
  m_rect = drawStruct->m_rect;
  m_edges = drawStruct->m_edges;
  m_long = appointment->IsAllDay() || appointment->IsMultiDay();
  // Only long appointments can have an open side; a short one is treated as complete even when it
  // is split at midnight.
  m_both = m_long ? m_edges == (kBegin | kEnd) : TRUE;
  m_selected = appointment->IsSelected();
  m_sameTime = appointment->GetStart() == appointment->GetFinish() && !m_long;
  m_startText = appointment->GetStartText();
  m_finishText = appointment->GetFinishText();
  // A short appointment across midnight: each piece shows midnight at its open end.
  if (!m_long && !IsSameDay(appointment->GetStart(), appointment->GetFinish())) {
    // For 22:00 to 02:00, the beginning piece reads 22:00 to midnight and the ending piece
    // midnight to 02:00. Both take the midnight of the finish day, which is the moment of the
    // split.
    if (m_edges == kBegin) m_finishText = MidnightText(appointment->GetFinish());
    if (m_edges == kEnd) m_startText = MidnightText(appointment->GetFinish());
  }

  // The saved state brings back the clipping that Fill and Frame change.
  const int saved = dc->SaveDC();
  Shape();

  m_fill = m_fill2 = appointment->GetBackgroundColor();
  m_frame = m_frame2 = g_KitGlobalData.colorWindowFrame;
  m_text = appointment->GetForegroundColor();
  CKitVisualManager::GetInstance()->GetPlannerAppointmentColors(m_view, m_selected, !m_long, m_flags, m_fill, m_fill2,
                                                                m_frame, m_frame2, m_text);
  Fill();
  const COLORREF oldText = dc->SetTextColor(m_text);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  Frame();
  BOOL clipped = Times();
  StoreRectangles();
  // The call stands on the left of the || on purpose: the other way round, a clipped time would
  // skip drawing the images and the description.
  clipped = ImagesAndDescription() || clipped;
  if (auto* ex = dynamic_cast<CKitAppointmentDrawStructEx*>(drawStruct)) ex->SetToolTipNeeded(clipped);

  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldText);
  dc->RestoreDC(saved);
  // The region is released so that the next Draw can create a new one in the same member.
  m_region.DeleteObject();
}

void CKitPlannerAppointmentBox::Shape() {
  if (m_rounded) {
    int left = 3, right = 3;
    // An open side gets no inset, so the piece reaches the edge of its rectangle there.
    if (m_long && !m_both) {
      left = (m_edges & kBegin) ? 3 : 0;
      right = (m_edges & kEnd) ? 3 : 0;
    }
    if (m_long && m_selected) m_rect.InflateRect(0, 1);
    // A selected short piece keeps its full width here unless it is compact; Fill narrows m_rect
    // after painting the wide background.
    if (!m_long && m_selected) {
      left = right = 0;
      if (m_compact) {
        left = right = 3;
        m_rect.InflateRect(0, 1);
      }
    }
    // Round-rectangle regions leave out their last column and row, hence the added 1 on the right
    // and bottom.
    m_region.CreateRoundRectRgn(m_rect.left + left, m_rect.top, m_rect.right - right + 1, m_rect.bottom + 1, 5, 5);
    // A small square joined to the region covers the rounded corners at an open side, leaving a
    // straight edge there. The block below does the same on the right.
    if (m_long && !(m_edges & kBegin)) {
      CRgn square;
      square.CreateRectRgn(m_rect.left - 1, m_rect.top, m_rect.left + 3, m_rect.bottom);
      m_region.CombineRgn(&m_region, &square, RGN_OR);
    }
    if (m_long && !(m_edges & kEnd)) {
      CRgn square;
      square.CreateRectRgn(m_rect.right - 4, m_rect.top, m_rect.right + 1, m_rect.bottom);
      m_region.CombineRgn(&m_region, &square, RGN_OR);
    }
  } else if (m_long) {
    m_rect.DeflateRect(3, 0);
  } else if (!m_selected) {
    m_rect.DeflateRect(m_compact ? 3 : 5, 0);
  } else if (m_compact) {
    m_rect.DeflateRect(3, 0);
  }
}

void CKitPlannerAppointmentBox::Fill() {
  CRect fillRect = m_rect;
  // The shadow lies partly outside the shape, so it is drawn before the clip region is selected;
  // afterwards it would be cut off.
  if (m_view != nullptr && m_view->IsShadowEnabled() && !m_selected) {
    CKitDrawManager dm(*m_dc);
    dm.DrawShadow(CRect(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom + 1), 5, 100, 75);
  }
  // RGN_AND intersects with the clip already in force, so the fill cannot spread beyond what the
  // caller allowed.
  if (m_rounded) m_dc->SelectClipRgn(&m_region, RGN_AND);
  if (m_selected && !m_compact) {
    // The value 0xFF000000 stands for no fill here and in the branches below: the background stays
    // as it is.
    if (m_fill != 0xFF000000) m_dc->FillSolidRect(fillRect, m_fill);
    if (!m_long) m_rect.DeflateRect(m_rounded ? 3 : 5, 0);
  } else if (m_gradient && m_fill != 0xFF000000) {
    CKitDrawManager dm(*m_dc);
    dm.FillGradient(fillRect, m_fill, m_fill2, TRUE);
  } else if (m_fill != 0xFF000000 &&
             (m_appointment->GetBackgroundColor() != CKitAppointment::kDefaultColor || m_long)) {
    m_dc->FillSolidRect(fillRect, m_fill);
  }
}

void CKitPlannerAppointmentBox::Frame() {
  if (m_rounded) {
    if (m_long || (m_selected && m_compact)) {
      CBrush brush(m_frame2);
      const int width = (m_selected || !m_long) ? 2 : 1;
      m_dc->SelectClipRgn(nullptr);
      m_dc->FrameRgn(&m_region, &brush, width, width);
    }
    m_rect.DeflateRect(m_long ? 1 : 3, m_long ? 1 : 0);
  } else if (m_long) {
    DrawPlannerLongFrame(m_dc, m_rect, m_edges, m_selected, m_frame2);
  } else if (m_selected && m_compact) {
    // Two one-pixel frames, one pixel inside and one outside m_rect, leave a thin line between
    // them.
    CBrush brush(m_frame2);
    CRect inner = m_rect;
    inner.DeflateRect(1, 1);
    m_dc->FrameRect(inner, &brush);
    CRect outer = m_rect;
    outer.InflateRect(1, 1);
    m_dc->FrameRect(outer, &brush);
  }
  if (m_compact) m_rect.DeflateRect(m_long ? 1 : 2, 0);
}

// Draws the start and finish as clock icons or text, takes their width off m_rect, and returns
// TRUE if a time was left out.
BOOL CKitPlannerAppointmentBox::Times() {
  if (m_appointment->IsAllDay()) return FALSE;
  const COleDateTime& start = m_appointment->GetStart();
  const COleDateTime& finish = m_appointment->GetFinish();
  const CSize icon = m_view != nullptr ? m_view->GetClockIconSize() : CSize(0, 0);
  // Long appointments use icons unless the flag asks for text; short ones follow the view's
  // setting. An icon size of zero falls through to text.
  const BOOL clocks =
      m_view != nullptr && (m_view->IsTimeAsClockIcons() || (m_long && !(m_flags & PlannerDrawLongTimesAsText)));
  BOOL clipped = FALSE;
  if (clocks && icon.cx != 0 && icon.cy != 0) {
    const int y = m_rect.top + (m_rect.Height() - icon.cy) / 2;
    if (m_long) {
      if ((m_edges & kBegin) && HasTimeOfDay(start)) {
        m_view->DrawClockIcon(m_dc, CPoint(m_rect.left, y), start);
        m_rect.left += icon.cx + 3;
      }
      if ((m_edges & kEnd) && HasTimeOfDay(finish)) {
        m_view->DrawClockIcon(m_dc, CPoint(m_rect.right - icon.cx, y), finish);
        m_rect.right -= icon.cx + 3;
      }
      return FALSE;
    }
    // Enough room must remain for the description. With 16-pixel icons the start needs 48 pixels
    // and uses 19; the finish then needs 64 of the rest, so both appear from a width of 83.
    if (m_rect.Width() >= 3 * icon.cx) {
      m_view->DrawClockIcon(m_dc, CPoint(m_rect.left, y), start);
      m_rect.left += icon.cx + 3;
    } else {
      clipped = TRUE;
    }
    if (m_view->IsShowEndTime() && m_rect.Width() >= 4 * icon.cx && !clipped) {
      m_view->DrawClockIcon(m_dc, CPoint(m_rect.left, y), finish);
      m_rect.left += icon.cx + 3;
    } else {
      // A finish the view is set not to show counts as clipped too, so the tooltip is requested in
      // that case as well.
      clipped = TRUE;
    }
    return clipped;
  }
  if (m_startText.IsEmpty()) return FALSE;

  // The value -1 marks that the text colour was not changed, so the end of the method restores it
  // only if needed.
  COLORREF oldColor = (COLORREF)-1;
  const COLORREF timeColor = CKitVisualManager::GetInstance()->GetPlannerViewBackgroundColor(m_view);
  if (timeColor != 0xFF000000) oldColor = m_dc->SetTextColor(timeColor);
  const int blank = m_dc->GetTextExtent(" ").cx;
  const int sample = m_dc->GetTextExtent(SampleTimeText()).cx;
  const UINT format = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  if (!m_long) {
    // With a blank of 4 and a sample of 30 pixels, the start needs 68 and uses 34. The finish then
    // needs 90 of what is left, so both appear from a width of 124.
    if (m_rect.Width() >= 2 * (blank + sample)) {
      CRect box(m_rect.left, m_rect.top, m_rect.left + sample, m_rect.bottom);
      m_dc->DrawText(m_startText, box, format);
      m_rect.left += sample + blank;
      if (m_view->IsShowEndTime() && m_rect.Width() >= 3 * sample && !m_sameTime) {
        box = CRect(m_rect.left, m_rect.top, m_rect.left + sample, m_rect.bottom);
        m_dc->DrawText(m_finishText, box, format);
        m_rect.left += sample + blank;
      } else if (!m_sameTime) {
        clipped = TRUE;
      }
    } else {
      clipped = TRUE;
    }
  } else if (m_rect.Width() >= 3 * (blank + sample)) {
    if ((m_edges & kBegin) && HasTimeOfDay(start)) {
      CRect box(m_rect.left + 2, m_rect.top, m_rect.left + 2 + sample, m_rect.bottom);
      m_dc->DrawText(m_startText, box, format);
      m_rect.left += 2 + sample + blank;
    }
    if ((m_edges & kEnd) && HasTimeOfDay(finish)) {
      CRect box(m_rect.right - 3 - sample, m_rect.top, m_rect.right - 3, m_rect.bottom);
      m_dc->DrawText(m_finishText, box, format);
      m_rect.right -= 3 + sample + blank;
    }
  } else {
    clipped = TRUE;
  }
  if (oldColor != (COLORREF)-1) m_dc->SetTextColor(oldColor);
  return clipped;
}

void CKitPlannerAppointmentBox::StoreRectangles() {
  auto* ex = dynamic_cast<CKitAppointmentDrawStructEx*>(m_piece);
  if (ex == nullptr) return;
  const CRect& piece = m_piece->m_rect;
  // The tooltip area starts after the times, because Times has already moved m_rect.left, but it
  // takes its height and right side from the whole piece.
  CRect tip(m_rect.left, piece.top, piece.right, piece.bottom);
  if (m_long && !m_rounded) tip.right -= 3;
  if (!m_long && m_compact) tip.right -= 4;
  // The editor covers the whole piece, times included. For an unrounded long piece from x = 0 to
  // 100 with both ends, the left becomes 3 and, after the final shrink, the area runs from 4 to
  // 99.
  CRect edit = piece;
  if (m_long && m_rounded) {
    if (m_edges & kBegin) edit.left += 4;
    if (m_edges & kEnd) edit.right -= 4;
  } else if (m_long) {
    edit.left += 3;
    edit.bottom += 1;
    if (!(m_edges & kBegin)) edit.left -= 1;
    if (!(m_edges & kEnd)) edit.right += 1;
  }
  tip.DeflateRect(1, 1);
  edit.DeflateRect(1, 1);
  ex->SetRectToolTip(tip);
  ex->SetRectEdit(edit);
}

BOOL CKitPlannerAppointmentBox::ImagesAndDescription() {
  const CSize imageSize = GetPlannerImageSize();
  CArray<int, int> images;
  BOOL cut = FALSE;
  if (imageSize.cx > 0 && imageSize.cy > 0) {
    int room = m_rect.Width();
    // The recurrence image needs more than one and a half image widths, for example over 24 pixels
    // for 16-pixel images. Image 1 marks a changed occurrence and 0 a regular one.
    if (m_appointment->IsRecurrenceClone() && !(m_flags & PlannerDrawNoRecurrenceImage) &&
        room > imageSize.cx * 3 / 2) {
      images.Add(m_appointment->IsRecurrenceException() ? 1 : 0);
      room -= imageSize.cx;
    }
    if (!(m_flags & PlannerDrawNoImages)) {
      const CList<int, int>& own = m_appointment->GetImages();
      for (POSITION pos = own.GetHeadPosition(); pos != nullptr;) {
        const int index = own.GetNext(pos);
        // With 40 pixels of room and 16-pixel images, two fit and the third finds only 8, so it
        // and the rest are dropped.
        if (room < imageSize.cx) {
          cut = TRUE;
          break;
        }
        images.Add(index);
        room -= imageSize.cx;
      }
    }
  }
  const CString& description = m_appointment->GetDescription();
  const int imagesWidth = (int)images.GetSize() * imageSize.cx;
  int left = m_rect.left;
  if (m_long && !images.IsEmpty()) {
    // The images and the description as one group, centred when narrower than the piece.
    const int group = imagesWidth + (cut ? 0 : m_dc->GetTextExtent(description).cx + 4);
    if (group < m_rect.Width()) left += (m_rect.Width() - group) / 2;
  }
  for (int i = 0; i < (int)images.GetSize(); i++) {
    DrawPlannerImage(m_dc, CPoint(left + 1 + i * imageSize.cx, m_rect.top + (m_rect.Height() - imageSize.cy) / 2),
                     images[i]);
  }
  left += imagesWidth;
  if (description.IsEmpty()) return FALSE;
  // The description gives way entirely when not all images fit, and the piece reports itself as
  // clipped.
  if (cut) return TRUE;
  CRect box(left + 4, m_rect.top, m_rect.right - 1, m_rect.bottom - 1);
  const int width = m_dc->GetTextExtent(description).cx;
  UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  // Text is centred only in a long piece without images and only if it fits; text that is too wide
  // stays left-aligned so that its beginning remains readable.
  if (m_long && images.IsEmpty() && width <= box.Width()) format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  m_dc->DrawText(description, box, format);
  return width > box.Width();
}
