// The day view's own box of one piece of an appointment: the duration as a strip at its left
// (a triangle for an appointment of no length), rounded or square corners with open ends kept
// square, a drop shadow, a gradient or plain fill, the times as text or clock pictures, the
// images (the recurrence image first) and the subject, and the frame (selected boxes get bars
// in their duration colour). It records where the text went, for the in-place editor and the
// tooltip, and whether the text was cut.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/oledate.h"
#include "platform/gdi/afxgdi.h"

class CKitAppointment;
class CKitAppointmentDrawStruct;
class CKitPlannerViewDay;

class CKitPlannerDayAppointmentBox {
 public:
  CKitPlannerDayAppointmentBox(CKitPlannerViewDay& view, DWORD drawFlags) : m_view(view), m_flags(drawFlags) {}

  void Draw(CDC* dc, CKitAppointment* appointment, CKitAppointmentDrawStruct* drawStruct);

  // The duration strip of a timed piece {left, top, left + 6, bottom} narrowed to the part of
  // its rows that the appointment covers; offGrid tells whether its start (or its finish on the
  // same day) falls inside a row.
  static CRect DurationStrip(const CRect& box, const COleDateTime& start, const COleDateTime& finish, int edges,
                             int minutesPerRow, BOOL& offGrid);

 private:
  void Shape();
  void ShadowAndFill();
  void SeparateStrip();
  BOOL LongTimes();
  BOOL Images();
  BOOL TimedTimes();
  BOOL Subject();
  void StoreRectangles();
  void Frames();

  CKitPlannerViewDay& m_view;
  DWORD m_flags;
  CDC* m_dc = nullptr;
  CKitAppointment* m_appointment = nullptr;
  CKitAppointmentDrawStruct* m_piece = nullptr;
  BOOL m_gradient = FALSE;
  BOOL m_rounded = FALSE;
  BOOL m_stripInside = FALSE;
  BOOL m_plain = FALSE;
  BOOL m_long = FALSE;
  BOOL m_shadow = FALSE;
  BOOL m_zero = FALSE;
  BOOL m_both = FALSE;
  BOOL m_selected = FALSE;
  BOOL m_offGrid = FALSE;
  BOOL m_full = FALSE;
  int m_edges = 0;
  CRect m_rect;   // what is still free of the box
  CRect m_box;    // the box as framed
  CRect m_strip;  // the duration strip, empty without one
  CRgn m_region;
  BOOL m_hasRegion = FALSE;
  int m_imagesLeft = 0;
  int m_imageCount = 0;
  CString m_startText;
  CString m_finishText;
  COLORREF m_fill = 0;
  COLORREF m_fill2 = 0;
  COLORREF m_frame = 0;
  COLORREF m_frame2 = 0;
  COLORREF m_text = 0;
};
