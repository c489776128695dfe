// The planner window: owns an appointment storage, the four views (day, work week, week,
// month; one current), a vertical scroll bar, the more-above/more-below icons, the clock
// pictures, a tooltip, its drop target and source. Views, printing, the hosting view and a linked
// month calendar reach the appointments only through it. It queries the storage for the shown
// range, keeps the selection, adds, updates and removes appointments with notifications to its
// parent (registered messages, answered synchronously), switches the view type and moves to
// dates, keeping a linked calendar in step.
#pragma once

#include "platform/app/wnd.h"
#include "platform/controls/cmnwrap.h"
#include "platform/core/coll_array.h"
#include "platform/core/coll_list.h"
#include "platform/core/oledate.h"
#include "uilib/controls/kitscrollbar.h"
#include "uilib/planner/kitplannerdragdrop.h"
#include "uilib/planner/kitplannerdroptarget.h"
#include "uilib/planner/kitplannerinput.h"
#include "uilib/planner/kitplannerview.h"

class CFile;
class CArchive;
class CKitAppointment;
class CKitAppointmentBaseStorage;
class CKitCalendar;
class CKitPlannerClockIcons;
class CKitPlannerPrint;
struct CPrintInfo;
class CToolTipCtrl;

// Planner view types.
enum { PlannerTypeDay = 0, PlannerTypeWorkWeek = 1, PlannerTypeWeek = 2, PlannerTypeMonth = 3 };

// Change operations offered to the parent before they run.
enum {
  PlannerChangeNone = 0,
  PlannerChangeCut = 1,
  PlannerChangePaste = 2,
  PlannerChangeDrag = 3,
  PlannerChangeDrop = 4
};

// The planner's registered notifications, in the order of their names.
struct KitPlannerMessages {
  UINT addAppointment;
  UINT beforeUpdateAppointment;
  UINT updateAppointment;
  UINT removeAppointment;
  UINT removeAllAppointments;
  UINT beforeSelectAppointment;
  UINT selectAppointment;
  UINT typeChanged;
  UINT dateChanged;
  UINT lButtonDblClk;
  UINT keyDown;
  UINT iconUpDownClick;
  UINT dropAppointments;
  UINT dragAppointments;
  UINT beginChangeOperation;
  UINT endChangeOperation;
};
const KitPlannerMessages& KitPlannerMessageIds();

// The planner's clipboard and drag format ("KitPlannerManagerClpFmt"); 0 until the first
// control is constructed.
UINT KitPlannerClipboardFormat();

// The process-wide images of appointments and of recurrence (0 the occurrence, 1 the exception).
BOOL SetPlannerImages(LPCSTR bitmapName, int imageWidth, COLORREF transparent = (COLORREF)-1);
BOOL SetPlannerImagesById(UINT bitmapId, int imageWidth, COLORREF transparent = (COLORREF)-1);
void LoadDefaultPlannerImages();
CSize GetPlannerImageSize();
void DrawPlannerImage(CDC* dc, const CPoint& point, int index);
// Drops the images (they are loaded again when next drawn).
void ClearPlannerImages();

class CKitPlannerManagerCtrl : public CWnd {
  DECLARE_DYNCREATE(CKitPlannerManagerCtrl)

 public:
  // The storage and clock-picture classes to create; null or a class of another kind gives the
  // library's own.
  explicit CKitPlannerManagerCtrl(CRuntimeClass* storageClass = nullptr, CRuntimeClass* clockIconsClass = nullptr);
  ~CKitPlannerManagerCtrl() override;

  // ---- Clipboard ----
  virtual BOOL Cut();
  virtual BOOL IsCutEnabled() const;
  virtual BOOL Copy();
  virtual BOOL IsCopyEnabled() const;
  // Pastes at the date, or at the view's selection start for the null date.
  virtual BOOL Paste(const COleDateTime& date = COleDateTime());
  virtual BOOL IsPasteEnabled() const;

  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;
  virtual void AdjustLayout(BOOL redraw = TRUE);
  virtual void QueryAppointments(CArray<CKitAppointment*, CKitAppointment*>& appointments, const COleDateTime& from,
                                 const COleDateTime& to);
  virtual BOOL QueryAppointments();
  virtual void ClearQuery();
  virtual int HitTest(const CPoint& point) const;
  virtual int HitTestArea(const CPoint& point) const;
  virtual int HitTestAppointment(const CPoint& point) const;
  virtual void OnPrint(CDC* dc, CPrintInfo* printInfo);
  virtual BOOL OnPreparePrinting(CPrintInfo* printInfo, CRuntimeClass* printClass = nullptr);
  virtual void OnBeginPrinting(CDC* dc, CPrintInfo* printInfo, CRuntimeClass* printClass = nullptr);
  virtual void OnEndPrinting(CDC* dc, CPrintInfo* printInfo);
  // The print object of the running print job, null outside one.
  CKitPlannerPrint* GetPrintObject() const { return m_printer; }
  virtual void OnSelectTimeInterval(const COleDateTime& start, const COleDateTime& end);
  virtual void OnDateChanged();
  virtual CRect GetAppointmentsRect() const;
  // Without doScroll: whether the current view can scroll; with it, the view scrolls by the
  // code's high byte.
  virtual BOOL OnScroll(UINT code, UINT pos, BOOL doScroll);
  // The drop target's calls while appointments are dragged over the control. A drop adds the
  // appointments where the point puts them (a move of the control's own drag takes them from
  // their old place); FALSE when nothing was taken.
  virtual BOOL OnDrop(COleDataObject* dataObject, DROPEFFECT effect, CPoint point);
  // Appointments dropped on a day of the month calendar land on that day, which is shown.
  virtual BOOL OnDropToDate(COleDataObject* dataObject, DROPEFFECT effect, const COleDateTime& date);
  virtual DROPEFFECT OnDragEnter(COleDataObject* dataObject, DWORD keyState, CPoint point);
  // The dragged copies shown over the control go.
  virtual void OnDragLeave();
  // No effect for a read-only control, else the current view's at the point, whose copies of
  // the dragged appointments are laid out there.
  virtual DROPEFFECT OnDragOver(COleDataObject* dataObject, DWORD keyState, CPoint point);
  // The current view's answer: DROPEFFECT_SCROLL where the view scrolls while dragged over.
  virtual DROPEFFECT OnDragScroll(DWORD keyState, CPoint point);
  virtual void OnDraw(CDC* dc);
  virtual void UpdateToolTips();
  virtual void AddToolTip(CKitAppointment* appointment);
  virtual void ClearToolTips();

  // ---- Views, types, dates ----
  CKitPlannerView* GetView(int type) const;
  CKitPlannerView* GetCurrentView() const { return m_currentView; }
  int GetType() const { return m_type; }
  void SetType(int type, BOOL redraw = TRUE);
  int GetViewDuration() const;
  void SetDate(const COleDateTime& date, BOOL redraw = TRUE);
  const COleDateTime& GetDate() const { return m_currentView->GetDate(); }
  const COleDateTime& GetDateStart() const { return m_currentView->GetDateStart(); }
  const COleDateTime& GetDateEnd() const { return m_currentView->GetDateEnd(); }
  const COleDateTime& GetSelectionStart() const { return m_currentView->GetSelectionStart(); }
  const COleDateTime& GetSelectionEnd() const { return m_currentView->GetSelectionEnd(); }
  BOOL IsMergeWeekend() const { return m_currentView->IsMergeWeekend(); }
  // 0 Sunday .. 6 Saturday.
  static int GetFirstDayOfWeek();
  // Reads the first day of the week from the user's locale again.
  static void UpdateFirstDayOfWeek();
  CSize GetClockIconSize() const;
  void DrawClockIcon(CDC* dc, const CPoint& point, const COleDateTime& time) const;
  HICON GetUpDownIcon(int index);
  CSize GetUpDownIconSize() const { return m_upDownIconSize; }
  DWORD GetDrawFlags() const;
  void SetDrawFlags(DWORD flags) {
    m_drawFlags = flags;
    m_defaultDrawFlags = FALSE;
  }
  void SetTimeScale(int scale) { m_timeScale = scale; }
  int GetTimeScale() const { return m_timeScale; }
  void SetWorkingHourInterval(double first, double last) {
    m_firstWorkingHour = first;
    m_lastWorkingHour = last;
  }
  double GetFirstWorkingHour() const { return m_firstWorkingHour; }
  double GetLastWorkingHour() const { return m_lastWorkingHour; }
  // The first working hour on the day of the date, its minutes rounded down to the time scale.
  COleDateTime GetFirstWorkingTime(const COleDateTime& day) const;
  void SetReadOnly(BOOL readOnly) { m_readOnly = readOnly; }
  BOOL IsReadOnly() const { return m_readOnly; }
  void SetNotifyParent(BOOL notify) { m_notifyParent = notify; }
  BOOL IsNotifyParent() const { return m_notifyParent; }
  COLORREF GetBackgroundColor() const { return m_backgroundColor; }
  void SetBackgroundColor(COLORREF color) { m_backgroundColor = color; }
  void SetShowToolTips(BOOL show, BOOL always = FALSE) {
    m_showToolTips = show;
    m_toolTipsAlways = always;
  }
  int GetToolTipCount() const { return m_toolTipCount; }
  CToolTipCtrl* GetToolTip() const { return m_toolTip; }

  // ---- Appointments ----
  CKitAppointmentBaseStorage* GetStorage() const { return m_storage; }
  const CArray<CKitAppointment*, CKitAppointment*>& GetQueryAppointments() const { return m_queryAppointments; }
  const CList<CKitAppointment*, CKitAppointment*>& GetSelectedAppointments() const { return m_selectedAppointments; }
  int GetSelectedAppointmentsCount() const { return (int)m_selectedAppointments.GetCount(); }
  BOOL AddAppointment(CKitAppointment* appointment, BOOL query = TRUE, BOOL redraw = TRUE);
  BOOL UpdateAppointment(CKitAppointment* appointment, const COleDateTime& oldStart, BOOL query = TRUE,
                         BOOL redraw = TRUE);
  BOOL RemoveSelectedAppointments(BOOL query = TRUE, BOOL redraw = TRUE);
  BOOL RemoveAllAppointments(BOOL redraw = TRUE);
  void SelectAppointment(CKitAppointment* appointment, BOOL select = TRUE, BOOL redraw = TRUE);
  void ClearAppointmentSelection(BOOL redraw = TRUE);
  void RestoreAppointmentSelection(const CList<CKitAppointment*, CKitAppointment*>& list, BOOL redraw = TRUE);
  // Opens the in-place editor on the appointment (the view decides whether it may).
  void EditAppointment(CKitAppointment* appointment);
  // The editor window, or null.
  CWnd* GetEditControl() const;

  // ---- Change operations ----
  // Starts (operation 1..4) or ends (0, with the result) a change operation; FALSE when refused.
  BOOL NotifyChangeOperation(int operation, LRESULT result = 0);
  int GetChangeOperation() const { return m_changeOperation; }

  // ---- Clipboard and archive ----
  BOOL WriteSelectedAppointments(CFile* file);
  BOOL ReadAndAddAppointments(CFile* file, const COleDateTime& date);
  static BOOL IsClipboardFormatInData(COleDataObject* dataObject);

  // ---- Calendar ----
  void SetCalendar(CKitCalendar* calendar);
  // The connected calendar while its window lives, else null.
  CKitCalendar* GetCalendar() const;
  void UpdateCalendarsSelection(CKitCalendar* calendar = nullptr);
  void UpdateCalendarsState(CKitCalendar* calendar = nullptr);

  // ---- Drag state (the views ask) ----
  BOOL IsDragDrop() const { return m_dragAndDrop.IsDragDrop(); }
  DROPEFFECT GetDragEffect() const { return m_dragAndDrop.GetDragEffect(); }
  BOOL IsCaptured() const { return m_input.IsCaptured(); }

  // ---- Capture of a press and the start of an own drag ----
  // Takes the mouse for the current view's capture (a time interval or an appointment's edge)
  // of the press at the point, in client coordinates.
  void StartCapture(const CPoint& point) { m_input.StartCapture(point); }
  // Gives the mouse back; the view commits a resized appointment.
  void StopCapture() { m_input.StopCapture(); }
  BOOL IsDragStartAllowed() const { return m_input.IsDragStartAllowed(); }
  // Where the captured press began and where the pointer is now, in client coordinates.
  const CPoint& GetCapturePoint() const { return m_input.GetCapturePoint(); }
  const CPoint& GetCapturePointCurrent() const { return m_input.GetCapturePointCurrent(); }
  // Drags the selected appointments (when the press on them has left its drag rectangle and
  // the parent agrees) until they are dropped or the drag is cancelled.
  void StartDragDrop() { m_dragAndDrop.StartDragDrop(); }
  // Ends the bookkeeping of an own drag: its source forgets its cursors, no effect is kept.
  void EndDragDrop() { m_dragAndDrop.EndDragDrop(); }
  CKitPlannerDropSource& GetDropSource() { return m_dragAndDrop.GetDropSource(); }
  // Sorts the shown appointments again after one of them changed its interval in place.
  void SortQueryAppointments();

  CScrollBar* GetScrollBarCtrl(int bar) const override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  friend class CKitPlannerInput;
  friend class CKitPlannerDragDrop;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Sends a notification to the parent; 0 without one or while notifications are off.
  LRESULT NotifyParent(UINT message, WPARAM wParam, LPARAM lParam);
  int OnCreate(LPCREATESTRUCT createStruct);
  void OnPaint();
  void OnDestroyWindow();
  LRESULT OnToolTipText(NMHDR* header);
  void CreatePlannerToolTip();

  BOOL m_readOnly = FALSE;
  CKitScrollBar m_scrollBar;
  COLORREF m_backgroundColor = 0xFF000000;
  double m_firstWorkingHour = 9.0;
  double m_lastWorkingHour = 18.0;
  int m_type = PlannerTypeDay;
  int m_changeOperation = PlannerChangeNone;
  CArray<CKitAppointment*, CKitAppointment*> m_queryAppointments;
  CList<CKitAppointment*, CKitAppointment*> m_selectedAppointments;
  int m_timeScale = PlannerTimeScale60;
  CImageList m_upDownIcons;
  CSize m_upDownIconSize;
  CKitPlannerView* m_views[4] = {};
  CKitPlannerView* m_currentView = nullptr;
  CKitPlannerDropTarget m_dropTarget;
  CKitPlannerInput m_input{*this};
  CKitPlannerDragDrop m_dragAndDrop{*this};
  BOOL m_notifyParent = TRUE;
  COleDateTime m_calendarFirstDate;
  COleDateTime m_calendarLastDate;
  CKitAppointmentBaseStorage* m_storage = nullptr;
  CKitPlannerClockIcons* m_clockIcons = nullptr;
  CKitPlannerPrint* m_printer = nullptr;
  // The connected calendar is held by its window: a calendar that goes first leaves nothing
  // behind to reach.
  HWND m_hCalendar = nullptr;
  CToolTipCtrl* m_toolTip = nullptr;
  int m_toolTipCount = 0;
  BOOL m_showToolTips = TRUE;
  BOOL m_toolTipsAlways = FALSE;
  BOOL m_defaultDrawFlags = TRUE;
  DWORD m_drawFlags = 0;
};
