// The standard box of one piece of an appointment, as the week and month views draw it: a
// plain, gradient or rounded fill, the frame, the start and finish times (as text or clock
// pictures), the recurrence and appointment images and the description. It records in the
// piece where the text went (the editor's and the tooltip's rectangles) and whether the text
// was cut, so that a tooltip is wanted.
#pragma once

#include "platform/core/cstring.h"
#include "platform/gdi/afxgdi.h"

class CKitAppointment;
class CKitAppointmentDrawStruct;
class CKitPlannerView;

// The square frame of one piece of a long appointment: the whole rectangle when the appointment
// begins and ends in the piece, else the top and bottom lines and the sides that lie in it; a
// selected one gets a line more just above and below, one pixel longer at each open side.
void DrawPlannerLongFrame(CDC* dc, const CRect& rect, int edges, BOOL selected, COLORREF color);

class CKitPlannerAppointmentBox {
 public:
  CKitPlannerAppointmentBox(CKitPlannerView* view, DWORD drawFlags) : m_view(view), m_flags(drawFlags) {}

  void Draw(CDC* dc, CKitAppointment* appointment, CKitAppointmentDrawStruct* drawStruct);

 private:
  // Steps of the drawing; each works on m_rect, the part of the box still free.
  void Shape();
  void Fill();
  void Frame();
  BOOL Times();
  void StoreRectangles();
  BOOL ImagesAndDescription();

  CKitPlannerView* m_view;
  DWORD m_flags;
  CDC* m_dc = nullptr;
  CKitAppointment* m_appointment = nullptr;
  CKitAppointmentDrawStruct* m_piece = nullptr;
  BOOL m_gradient = FALSE;
  BOOL m_rounded = FALSE;
  BOOL m_compact = FALSE;
  BOOL m_long = FALSE;
  BOOL m_both = FALSE;
  BOOL m_selected = FALSE;
  BOOL m_sameTime = FALSE;
  int m_edges = 0;
  CRect m_rect;
  CRgn m_region;
  CString m_startText;
  CString m_finishText;
  COLORREF m_fill = 0;
  COLORREF m_fill2 = 0;
  COLORREF m_frame = 0;
  COLORREF m_frame2 = 0;
  COLORREF m_text = 0;
};
