// One entry of the planner: a time interval with a text, three colours, image indices, an
// all-day flag and, for a recurring master, its recurrence. Generated occurrences of a master
// are appointments too, marked as clones.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/coll_list.h"
#include "platform/core/geometry.h"
#include "platform/core/oledate.h"
#include "uilib/planner/kitappointmentdsmap.h"
#include "uilib/planner/kitappointmentpropertylist.h"

class CDC;
class CWnd;
class CKitRecurrence;
class CKitAppointmentStorage;
class CKitPlannerView;
class CKitPlannerPrint;

class CKitAppointment : public CObject {
  DECLARE_SERIAL(CKitAppointment)

 public:
  enum {
    PropertyStart = 0,
    PropertyFinish = 1,
    PropertyDescription = 2,
    PropertyBackgroundColor = 3,
    PropertyDurationColor = 4,
    PropertyForegroundColor = 5,
    PropertyImages = 6,
    PropertyAllDay = 7,
  };
  // The visual manager's colour.
  static constexpr COLORREF kDefaultColor = 0xFF000000;

  CKitAppointment();
  ~CKitAppointment() override;

  void Serialize(CArchive& ar) override;

  virtual CString GetClipboardText() const { return m_description; }
  virtual CString GetToolTipText() const;
  virtual BOOL CanBeCopied() const { return TRUE; }
  virtual void GetProperties(CKitAppointmentPropertyList& list) const;
  virtual void SetProperties(const CKitAppointmentPropertyList& list);

  // ---- Data and interval ----
  void SetInterval(const COleDateTime& start, const COleDateTime& finish);
  const COleDateTime& GetStart() const { return m_start; }
  const COleDateTime& GetFinish() const { return m_finish; }
  void SetAllDay(BOOL allDay);
  BOOL IsAllDay() const { return m_allDay; }
  void SetDescription(const CString& description);
  const CString& GetDescription() const { return m_description; }
  void SetSelected(BOOL selected) { m_selected = selected; }
  BOOL IsSelected() const { return m_selected; }
  void SetBackgroundColor(COLORREF color) { m_backgroundColor = color; }
  COLORREF GetBackgroundColor() const { return m_backgroundColor; }
  void SetDurationColor(COLORREF color) { m_durationColor = color; }
  COLORREF GetDurationColor() const { return m_durationColor; }
  void SetForegroundColor(COLORREF color) { m_foregroundColor = color; }
  COLORREF GetForegroundColor() const { return m_foregroundColor; }
  void SetImages(const CList<int, int>& images);
  const CList<int, int>& GetImages() const { return m_images; }

  // Finish minus start, one day more for an all-day appointment.
  COleDateTimeSpan GetDuration() const;
  // At least one whole day between start and finish (both valid).
  BOOL IsMultiDay() const;

  // The time as the user's locale writes it (or the system's picture), TIME_ flags honoured.
  static CString FormatTime(const COleDateTime& time, DWORD flags, BOOL systemFormat);
  void FormatTimeTexts();
  void UpdateTimeTexts() { FormatTimeTexts(); }
  const CString& GetStartText() const { return m_startText; }
  const CString& GetFinishText() const { return m_finishText; }

  // -1, 0 or 1: the order of the planner's sorted lists.
  static int CompareAppointments(const CKitAppointment* a, const CKitAppointment* b);
  // Sorts the first count entries (not stably).
  static void SortAppointments(CArray<CKitAppointment*, CKitAppointment*>& array, int count);

  // ---- Recurrence ----
  // The appointment owns the recurrence from then on (null clears it).
  void SetRecurrence(CKitRecurrence* recurrence);
  void ClearRecurrence();
  // A master takes its rule's first date and times.
  void UpdateRecurrence();
  CKitRecurrence* GetRecurrence() const { return m_recurrence; }
  void SetRecurrenceID(DWORD id) { m_recurrenceID = id; }
  DWORD GetRecurrenceID() const { return m_recurrenceID; }
  BOOL IsRecurrence() const { return m_recurrenceMember; }
  BOOL IsRecurrenceClone() const { return m_recurrenceClone; }
  BOOL IsRecurrenceException() const { return m_recurrenceException; }
  // Marks an occurrence as changed from its series (or takes the mark back).
  void SetRecurrenceException(BOOL exception) { m_recurrenceException = exception; }
  const COleDateTime& GetRecurrenceDate() const { return m_recurrenceDate; }
  // A new occurrence of the master on the date, or null for an unusable master.
  static CKitAppointment* CreateRecurrenceClone(const CKitAppointment* master, const COleDateTime& date);

  // ---- Pieces on screen and on paper (filled by the views and the print objects) ----
  // Hit codes of HitTest; the views add 7 for their own codes.
  enum { HitNowhere = 0, HitClient = 1, HitMove = 2, HitTop = 3, HitBottom = 4, HitLeft = 5, HitRight = 6 };

  // Stores the piece of the date: the single piece for the null date or an appointment within
  // one day, else a piece of the map, merged with the day before when in the same row.
  void SetRectDraw(const RECT& rect, const COleDateTime& date);
  void SetRectPrint(const RECT& rect, const COleDateTime& date);
  // The rectangles of the piece holding the date, or of the single piece.
  const CRect& GetRectDraw(const COleDateTime& date) const;
  const CRect& GetRectEdit(const COleDateTime& date) const;
  const CRect& GetRectToolTip(const COleDateTime& date) const;
  const CRect& GetRectPrint(const COleDateTime& date) const;
  BOOL IsVisibleDraw(const COleDateTime& date) const;
  BOOL IsVisiblePrint(const COleDateTime& date) const;
  BOOL IsToolTipNeeded(const COleDateTime& date) const;
  void SetVisibleDraw(BOOL visible, const COleDateTime& date);
  void SetVisiblePrint(BOOL visible, const COleDateTime& date);
  void ResetDraw();
  void ResetPrint();
  // The only printed piece covers the date as well (a day the appointment lies on without
  // filling any of its rows).
  void ExtendPrintPiece(const COleDateTime& date);
  BOOL PtInRectDraw(const CPoint& point) const;
  BOOL PtInRectToolTip(const CPoint& point) const;
  // The editor's rectangle becomes that of the visible piece under the point.
  void AdjustEditRect(const CPoint& point);
  // Keeps a tooltip tool off the resize edges.
  void AdjustToolTipRect(CRect& rect, BOOL vertical) const;
  int HitTest(const CPoint& point) const;
  const CKitAppointmentDSExMap& GetDrawMap() const { return m_drawMap; }
  const CKitAppointmentDSMap& GetPrintMap() const { return m_printMap; }

  // Hands the visible pieces (or the piece of the date) to the view's appointment drawing.
  void OnDraw(CDC* dc, CKitPlannerView* view, const COleDateTime& date);
  void OnDrawAll(CDC* dc, CKitPlannerView* view);
  void SetPlannerPrint(CKitPlannerPrint* printer) { m_printer = printer; }
  // Hands every visible print piece (or the single print rectangle) to the printer set with
  // SetPlannerPrint.
  void OnPrint(CDC* dc);

  // ---- In-place editing of the description ----
  // Opens the editor in the control (a selected appointment without an editor only).
  BOOL BeginEdit(CWnd* parent);
  CWnd* CreateEditControl(CWnd* parent);
  // Applies the text (unless cancelled) through the control's update and closes the editor;
  // a refused update brings the old text back.
  BOOL EndEdit(BOOL cancel);
  void DestroyEditControl();
  CWnd* GetEditWnd() const { return m_editWnd; }
  CKitPlannerPrint* GetPlannerPrint() const { return m_printer; }

 private:
  void SetRectPiece(CKitAppointmentDSMap& map, CRect& single, const RECT& rect, const COleDateTime& date);
  const CKitAppointmentDrawStructEx* GetDrawPiece(const COleDateTime& date) const;

  CRect m_rectDraw;
  CRect m_rectPrint;
  CRect m_rectEdit;
  CRect m_rectToolTip;
  BOOL m_visibleDraw = TRUE;
  BOOL m_visiblePrint = TRUE;
  BOOL m_toolTipNeeded = FALSE;
  CKitAppointmentDSExMap m_drawMap;
  CKitAppointmentDSMap m_printMap;
  CKitPlannerPrint* m_printer = nullptr;
  CWnd* m_editWnd = nullptr;

 private:
  friend class CKitAppointmentStorage;

  void ResetForLoading();

  COleDateTime m_start;
  COleDateTime m_finish;
  CString m_description;
  CList<int, int> m_images;
  COLORREF m_backgroundColor = kDefaultColor;
  COLORREF m_durationColor = kDefaultColor;
  COLORREF m_foregroundColor = kDefaultColor;
  BOOL m_selected = FALSE;
  BOOL m_allDay = FALSE;
  BOOL m_recurrenceMember = FALSE;
  DWORD m_recurrenceID = 0;
  BOOL m_recurrenceClone = FALSE;
  COleDateTime m_recurrenceDate;
  BOOL m_recurrenceException = FALSE;
  CKitRecurrence* m_recurrence = nullptr;
  CString m_startText;
  CString m_finishText;
  BOOL m_timeTextsDeferred = FALSE;  // while an occurrence takes its master's properties
};
