// The common frame of the planner's views (day, work week, week, month). A view is not a window:
// the planner control owns it, activates one at a time, and the view lays itself out, paints and
// answers hit tests in the control's client area. It reaches the appointments only through the
// control: the shown range's appointments (the control's query) and the selection.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/cstring.h"
#include "platform/core/oledate.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/oledrag.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/planner/kitplannerappointmentresize.h"

class CKitAppointment;
class CKitAppointmentBaseStorage;
class CKitAppointmentDrawStruct;
class CKitPlannerManagerCtrl;

// Hit codes of every planner view; an appointment's own code (1..6) is mapped to 8..13.
enum {
  PlannerHitNowhere = 0,
  PlannerHitTimeBar = 1,
  PlannerHitHeader = 2,
  PlannerHitAllDay = 3,
  PlannerHitClient = 4,
  PlannerHitDayCaption = 5,
  PlannerHitUpIcon = 6,
  PlannerHitDownIcon = 7,
  PlannerHitAppointment = 8,
  PlannerHitAppointmentMove = 9,
  PlannerHitAppointmentTop = 10,
  PlannerHitAppointmentBottom = 11,
  PlannerHitAppointmentLeft = 12,
  PlannerHitAppointmentRight = 13,
};

// Minutes per row of the day-type views.
enum {
  PlannerTimeScale60 = 0,
  PlannerTimeScale30 = 1,
  PlannerTimeScale20 = 2,
  PlannerTimeScale15 = 3,
  PlannerTimeScale10 = 4,
  PlannerTimeScale6 = 5,
  PlannerTimeScale5 = 6,
};

// Appointment drawing flags (the control's GetDrawFlags).
enum : DWORD {
  PlannerDrawGradient = 0x1,
  PlannerDrawRounded = 0x2,
  PlannerDrawCompact = 0x4,
  PlannerDrawLongTimesAsText = 0x8,
  PlannerDrawStripInside = 0x10,
  PlannerDrawNoStrip = 0x20,
  PlannerDrawNoImages = 0x40,
  PlannerDrawNoRecurrenceImage = 0x80,
  PlannerDrawNoBusyStrip = 0x100,
};

// The id of the click-to-edit timer on the control's window.
constexpr UINT_PTR kPlannerEditTimerId = 2005;
// The in-place editor's child id.
constexpr UINT kPlannerEditControlId = 2;

int GetTimeScaleMinutes(int scale);
BOOL Is24HourClock();
CString GetAmPmString(BOOL am);
int RoundToInt(double x);
// The date minus the days back to the first day of the week; days numbered 1 Sunday .. 7.
COleDateTime GetWeekStart(const COleDateTime& date, int first);
BOOL IsAppointmentOnDate(const CKitAppointment* appointment, const COleDateTime& date);

class CKitPlannerView : public CObject, public CKitLookPlannerView {
  DECLARE_DYNAMIC(CKitPlannerView)

 public:
  ~CKitPlannerView() override;

  // ---- Range and selection ----
  virtual COleDateTime CalculateDateStart(const COleDateTime& date) const = 0;
  virtual BOOL IsDateInSelection(const COleDateTime& date) const;
  virtual void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw = TRUE);
  virtual COleDateTime GetDateFromPoint(const CPoint& point) const;
  virtual CKitAppointment* GetAppointmentFromPoint(const CPoint& point);
  virtual void SetDate(const COleDateTime& date);
  virtual void SetDateInterval(const COleDateTime& /*start*/, const COleDateTime& /*end*/) {}
  virtual void SetMergeWeekend(BOOL /*merge*/) {}
  virtual BOOL IsMergeWeekend() const { return FALSE; }
  virtual void SetShowEndTime(BOOL /*show*/) {}
  virtual BOOL IsShowEndTime() const { return FALSE; }
  virtual void SetTimeAsClockIcons(BOOL /*clock*/) {}
  virtual BOOL IsTimeAsClockIcons() const { return FALSE; }
  virtual BOOL IsShadowEnabled() const { return FALSE; }
  virtual void QueryAppointments();
  virtual void GetCaptionFormatStrings(CStringArray& formats) = 0;

  // ---- Layout ----
  virtual void AdjustLayout(BOOL redraw = TRUE);
  virtual void CalculateLayout(CDC* dc, const CRect& client) = 0;
  virtual void AdjustRects() = 0;
  virtual void AdjustAppointments() = 0;
  virtual void AdjustCaptionFormat(CDC* dc);
  virtual void AdjustScrollSizes();

  // ---- Hit tests ----
  virtual int HitTest(const CPoint& point);
  virtual int HitTestArea(const CPoint& point) const;
  virtual int HitTestAppointment(const CPoint& point);
  virtual DROPEFFECT GetDropEffect(DWORD keyState, const CPoint& point) const;

  virtual void CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL fullyVisible);
  virtual void ClearUpDownIcons();
  virtual void CheckUpDownIcons(BOOL allBelow);

  // ---- Painting ----
  virtual void OnPaint(CDC* dc, const CRect& rect) = 0;
  virtual void OnDrawClient(CDC* dc, const CRect& rect) = 0;
  // Bit 1: a hidden appointment lies above rect; bit 2: one lies below.
  virtual BYTE OnDrawAppointments(CDC* dc, const CRect& rect, const COleDateTime& date);
  virtual void OnDrawUpDownIcons(CDC* dc);
  virtual void OnDrawHeader(CDC* dc, const CRect& rect, int step);
  virtual void OnDrawCaption(CDC* dc, const CRect& rect, const CString& text, COLORREF textColor, int align,
                             BOOL highlight);
  virtual void OnDrawCaptionDate(CDC* dc, const CRect& rect, const COleDateTime& date, COLORREF textColor, int align,
                                 BOOL highlight);
  // The standard box of one piece of an appointment (the week and month views draw theirs so).
  virtual void DrawAppointment(CDC* dc, CKitAppointment* appointment, CKitAppointmentDrawStruct* drawStruct);

  // ---- Input (the base's part of it) ----
  // Whole wheel steps (120 units each) scroll a line each, down for a negative delta; nothing
  // while an appointment is resized or a library popup menu is open.
  virtual BOOL OnMouseWheel(UINT flags, short delta, const CPoint& point);
  // While the control holds the mouse: the press selects a time interval up to the date under
  // the point or, when it took an appointment's edge, resizes that appointment, snapped to the
  // view's dates (the rows of the day-type views).
  virtual BOOL OnMouseMove(UINT flags, const CPoint& point);
  // The resize cursors over the edges that may be dragged, the move cursor over the move strip
  // (the point in client coordinates); FALSE elsewhere and in a read-only control.
  virtual BOOL OnSetCursor(const CPoint& point);
  // After a view has moved its scroll offset: the bar takes it and the view lays out again.
  virtual BOOL OnVScroll(UINT code, UINT pos);
  // Selects the appointment under the point (alone, unless Shift or Ctrl is held) and moves
  // the date and the selected interval to the point.
  virtual BOOL OnLButtonDown(UINT flags, const CPoint& point);
  // Starts the click-to-edit timer when the release lands on the text of the selected
  // appointment that the press found selected already.
  virtual BOOL OnLButtonUp(UINT flags, const CPoint& point);
  // Selects an unselected appointment under the point alone and moves the date and the
  // selected interval to the point, as a plain left press does.
  virtual BOOL OnRButtonDown(UINT flags, const CPoint& point);
  virtual BOOL OnLButtonDblClk(UINT flags, const CPoint& point);
  virtual BOOL OnKeyDown(UINT /*key*/) { return FALSE; }
  virtual BOOL OnTimer(UINT_PTR id);
  // Without doScroll: whether the view can scroll at all; with it, scrolls by the code's high
  // byte.
  virtual BOOL OnScroll(UINT code, UINT pos, BOOL doScroll);
  virtual DROPEFFECT OnDragScroll(DWORD /*keyState*/, const CPoint& /*point*/) { return DROPEFFECT_NONE; }
  // Whether a press with the hit code starts resizing the appointment under it.
  virtual BOOL CanCaptureAppointment(int hit) const;
  // Lays the dragged appointments out as copies at the day under the point (moved by the
  // distance from the drag's origin during the control's own drag); the effect the drop would
  // have. Sets what the control is to lay out again (GetDragUpdated).
  virtual DROPEFFECT OnDragOver(COleDataObject* dataObject, DWORD keyState, const CPoint& point);

  virtual CRect GetAppointmentsRect() const { return m_rectView; }
  virtual HFONT SetFont(HFONT font);
  virtual void OnActivate(CKitPlannerManagerCtrl* planner, const CKitPlannerView* previous);
  virtual void OnDeactivate(CKitPlannerManagerCtrl* planner);
  // A press on a selected appointment's body or move strip (any part of it in a read-only
  // control) may become a drag.
  virtual BOOL CanStartDragDrop() const;
  virtual COleDateTimeSpan GetMinimumSpan() const { return COleDateTimeSpan(1, 0, 0, 0); }
  // The capture of a press at the point (client coordinates): the date and area there, and an
  // appointment whose edge was pressed (when it may be resized); answers the area.
  virtual int StartCapture(const CPoint& point);
  // Ends the capture; a resized appointment is stored through the control (a refusal gives it
  // its interval back) and becomes the selected interval.
  virtual void StopCapture();
  // Gives a resized appointment the interval it had when the capture began.
  virtual void CancelCapture();
  // The pointer is where the capture (or the own drag) began: same date, same area.
  virtual BOOL IsDragAtOrigin() const;
  virtual void EditAppointment(CKitAppointment* appointment);
  virtual void EndEditAppointment();
  virtual COLORREF GetHourLineColor(BOOL workingHours, BOOL hour);
  virtual void OnDrawTimeBar(CDC* dc, const CRect& rect, BOOL flag);
  virtual COLORREF OnFillCaption(CDC* dc, const CRect& rect, BOOL first, BOOL second, BOOL noLine);
  virtual void AddUpDownIcon(int /*flags*/, const CRect& /*dayRect*/) {}
  virtual BOOL EnsureVisible(CKitAppointment* /*appointment*/, BOOL /*partial*/) { return FALSE; }

  // ---- The look's questions ----
  COLORREF GetBackgroundColor() override;
  BOOL IsMonthView() override { return FALSE; }
  int GetDayColumns() override { return 0; }
  BOOL IsDayView() override { return FALSE; }

  // ---- State ----
  CKitPlannerManagerCtrl* GetPlanner() const { return m_planner; }
  BOOL IsActive() const { return m_active; }
  const COleDateTime& GetDate() const { return m_date; }
  const COleDateTime& GetDateStart() const { return m_dateStart; }
  const COleDateTime& GetDateEnd() const { return m_dateEnd; }
  const COleDateTime& GetSelectionStart() const { return m_selectionStart; }
  const COleDateTime& GetSelectionEnd() const { return m_selectionEnd; }
  // The view's date alone, the range and selection staying.
  void SetCurrentDate(const COleDateTime& date) { m_date = date; }
  int GetViewDuration() const;
  int GetCaptionHeight() const { return m_captionHeight; }
  int GetScrollOffset() const { return m_scrollOffset; }
  int GetScrollMax() const { return m_scrollMax; }
  int GetScrollPage() const { return m_scrollPage; }
  const CRect& GetRectView() const { return m_rectView; }
  const CString& GetCaptionFormat() const { return m_captionFormat; }
  const CArray<CRect, const CRect&>& GetDayRects() const { return m_dayRects; }
  const CArray<CRect, const CRect&>& GetUpIconRects() const { return m_upIconRects; }
  const CArray<CRect, const CRect&>& GetDownIconRects() const { return m_downIconRects; }
  HFONT GetFontHandle() const { return (HFONT)m_font.GetSafeHandle(); }
  BOOL IsEditTimerRunning() const { return m_editTimer != 0; }
  // 1 when the last drag-over moved the dragged copies, 2 when the whole view is to be laid out.
  int GetDragUpdated() const { return (int)m_dragUpdated; }
  const CArray<CKitAppointment*, CKitAppointment*>& GetDragAppointments() const { return m_dragAppointments; }
  void SetUpdateToolTips() { m_updateToolTips = TRUE; }

  // ---- Helpers that forward to the control ----
  BOOL IsReadOnly() const;
  const CArray<CKitAppointment*, CKitAppointment*>& GetQueryAppointments() const;
  const CList<CKitAppointment*, CKitAppointment*>& GetSelectedAppointments() const;
  void ClearAppointmentSelection(BOOL redraw);
  void SelectAppointment(CKitAppointment* appointment, BOOL select, BOOL redraw);
  BOOL IsDragDrop() const;
  BOOL IsCaptured() const;
  DROPEFFECT GetDragEffect() const;
  CSize GetClockIconSize() const;
  void DrawClockIcon(CDC* dc, const CPoint& point, const COleDateTime& time) const;
  // The selected font (or the library's default) in the context; answers the old one.
  CFont* SelectFont(CDC* dc);
  void StartEditTimer();
  void StopEditTimer();
  void UpdateToolTipsIfNeeded();
  // Deletes the dragged copies (and the storage holding them).
  void ClearDragAppointments();
  const COleDateTime& GetCaptureStart() const { return m_captureStart; }
  const COleDateTime& GetCaptureCurrent() const { return m_captureCurrent; }
  // The appointment whose edge the mouse drags, or null.
  CKitAppointment* GetCaptureAppointment() const { return m_resize.GetAppointment(); }

 protected:
  friend class CKitPlannerWholeDays;
  CKitPlannerView();

  // The window of the control, or null while inactive.
  CWnd* GetPlannerWindow() const;
  // An empty storage for the dragged copies (made when there is none) and no copies shown.
  void EmptyDragAppointments();
  // After a scroll while appointments are dragged over the view: the copies follow the date
  // that is now under the cursor.
  void FollowDragAfterScroll();

  CRect m_rectView;
  int m_captionHeight = 0;
  int m_scrollOffset = 0;
  int m_scrollMax = 0;
  int m_scrollPage = 0;
  COleDateTime m_date;
  COleDateTime m_dateStart;
  COleDateTime m_dateEnd;
  COleDateTime m_selectionStart;
  COleDateTime m_selectionEnd;
  CArray<CRect, const CRect&> m_dayRects;
  CArray<CRect, const CRect&> m_upIconRects;
  CArray<CRect, const CRect&> m_downIconRects;
  COleDateTime m_captureStart;
  COleDateTime m_captureCurrent;
  BOOL m_dragUpdated = FALSE;
  CKitPlannerManagerCtrl* m_planner = nullptr;
  CString m_captionFormat;
  CFont m_font;
  bool m_active = false;
  CKitAppointmentBaseStorage* m_dragStorage = nullptr;
  CArray<CKitAppointment*, CKitAppointment*> m_dragAppointments;
  UINT_PTR m_editTimer = 0;
  HCURSOR m_cursorSizeWE = nullptr;
  HCURSOR m_cursorSizeNS = nullptr;
  CKitPlannerAppointmentResize m_resize;
  int m_captureStartArea = 0;
  int m_captureCurrentArea = 0;
  BOOL m_updateToolTips = FALSE;
  // The last press was on the one selected appointment (a click that selects it does not edit).
  BOOL m_pressedSelected = FALSE;
};
