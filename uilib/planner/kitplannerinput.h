// The planner control's own mouse and keys: the capture of a press (the view selects a time
// interval or resizes an appointment while it lasts), its ends (release, cancel mode, Esc,
// other buttons, the wheel), the decision that a press has become a drag, the switch to the
// day view from a full day's down icon, and Tab cycling through the shown appointments.
#pragma once

#include "platform/app/wnd.h"

class CKitPlannerManagerCtrl;

class CKitPlannerInput {
 public:
  explicit CKitPlannerInput(CKitPlannerManagerCtrl& planner) : m_planner(planner) {}
  CKitPlannerInput(const CKitPlannerInput&) = delete;
  CKitPlannerInput& operator=(const CKitPlannerInput&) = delete;

  // Before the control handles a message while the mouse is captured: Esc (or Cancel) gives a
  // resized appointment its interval back, and Esc, a double click, the other buttons and the
  // wheel end the capture as cancel mode does. The message is handled as usual afterwards.
  void EndCaptureBefore(UINT message, WPARAM wParam);

  // The message handlers; FALSE leaves the message to the default processing.
  BOOL OnLButtonDown(UINT flags, const CPoint& point);
  BOOL OnLButtonUp(UINT flags, const CPoint& point);
  BOOL OnMouseMove(UINT flags, const CPoint& point);
  BOOL OnRButtonDown(UINT flags, const CPoint& point);
  BOOL OnSetCursor();
  // The view's keys first, then Tab; FALSE when neither took the key.
  BOOL OnKeyDown(UINT key);
  void OnCancelMode();
  // Another window took the mouse while the control held it: the capture ends as cancel mode
  // ends it, so that the next press takes the mouse again.
  void OnCaptureChanged(HWND newCapture);

  // Takes the mouse for the view's capture of the press at the point (client coordinates, from
  // the press's message: the pointer may have moved on since); nothing while captured already.
  void StartCapture(const CPoint& point);
  // Gives the mouse back and lets the view commit (or drop) what the capture did.
  void StopCapture();
  // The press has moved out of the drag rectangle on a selected appointment that may be
  // dragged, and no own drag runs yet.
  BOOL IsDragStartAllowed() const;

  BOOL IsCaptured() const { return m_captured; }
  const CPoint& GetCapturePoint() const { return m_capturePoint; }
  const CPoint& GetCapturePointCurrent() const { return m_capturePointCurrent; }

 private:
  // A press on a full day's down icon in the week or month view shows that day in the day view.
  void ShowDayUnder(const CPoint& point);
  // Tab: one appointment selected after the other in the query's order, none after the last.
  BOOL SelectNextAppointment();
  CPoint CursorInClient() const;

  CKitPlannerManagerCtrl& m_planner;
  BOOL m_captured = FALSE;
  // The window that had the mouse before the capture (a handle: the window may go meanwhile).
  HWND m_previousCapture = nullptr;
  CPoint m_capturePoint;
  CPoint m_capturePointCurrent;
};
