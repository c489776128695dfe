// The planner's printing: one page with a header and a footer and the days of the control's
// current view laid out for paper. Derived printers supply the dates, the day rectangles, the
// placement of the appointments and the body. Every length is in printer units; one screen pixel
// is `m_onePixel` units wide and high, so the screen's pixel gaps keep their look on paper.
#pragma once

#include "platform/app/wnd.h"
#include "platform/core/coll_array.h"
#include "platform/core/geometry.h"
#include "platform/core/oledate.h"
#include "platform/gdi/afxgdi.h"

class CKitAppointment;
class CKitAppointmentDrawStruct;
class CKitPlannerManagerCtrl;
struct CPrintInfo;

class CKitPlannerPrint : public CObject {
  DECLARE_DYNCREATE(CKitPlannerPrint)

 public:
  CKitPlannerPrint();
  // Deletes the occurrences the query made for this job and clears the print pieces of the
  // stored appointments, so that none outlives the job.
  ~CKitPlannerPrint() override;

  virtual void SetMergeWeekend(BOOL /*merge*/) {}
  virtual BOOL IsMergeWeekend() const { return FALSE; }
  virtual void SetShowEndTime(BOOL /*show*/) {}
  virtual BOOL IsShowEndTime() const { return TRUE; }

  // A job of exactly one page; FALSE without print information.
  virtual BOOL OnPreparePrinting(CPrintInfo* info);
  // Dates, appointments, the control's font scaled to the printer, the size of a screen pixel.
  virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info, CKitPlannerManagerCtrl* planner);
  // Lays the page out on the first call of the job; draws the header and the footer.
  virtual void OnPrint(CDC* dc, CPrintInfo* info);

  virtual void SetDrawPageHeader(BOOL draw) { m_drawHeader = draw; }
  virtual void SetDrawPageFooter(BOOL draw) { m_drawFooter = draw; }

  virtual void CalculateDates(const COleDateTime& /*date*/) {}
  virtual void GetCaptionFormatStrings(CStringArray& /*formats*/) {}
  virtual CString GetPageHeaderText() const { return CString(); }
  virtual void AdjustLayout(CDC* dc, CPrintInfo* info);
  virtual void CalculateLayout(CDC* /*dc*/, CRect& /*client*/) {}
  virtual void AdjustRects() {}
  virtual void AdjustAppointments() {}
  virtual void CalculateHeaderRect(CDC* dc);
  virtual void CalculateFooterRect(CDC* dc);
  // The first caption format (longest first) whose text fits every day's width.
  virtual void AdjustCaptionFormat(CDC* dc);
  virtual void CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL fullyVisible);
  virtual void OnDrawPageHeader(CDC* dc);
  virtual void OnDrawPageFooter(CDC* dc);
  virtual void OnDrawClient(CDC* /*dc*/) {}
  // Draws the visible pieces; answers 0x1 / 0x2 for pieces of the date left out below / above.
  virtual BYTE OnDrawAppointments(CDC* dc, const CRect& rect, const COleDateTime& date);
  virtual void OnDrawHeader(CDC* dc, const CRect& band, int step);
  virtual void OnDrawCaptionDate(CDC* dc, const CRect& rect, const COleDateTime& date, BOOL centred, BOOL underline,
                                 CBrush* brush);
  virtual void OnDrawCaption(CDC* dc, const CRect& rect, const CString& text, BOOL centred, BOOL underline,
                             CBrush* brush);
  virtual void DrawAppointment(CDC* dc, CKitAppointment* appointment, CKitAppointmentDrawStruct* piece);

  // ---- What a job laid out (read by tests and the derived printers) ----
  const CSize& GetOnePixel() const { return m_onePixel; }
  const CRect& GetClientRect() const { return m_rectClient; }
  const CRect& GetHeaderRect() const { return m_rectHeader; }
  const CRect& GetFooterRect() const { return m_rectFooter; }
  int GetRowHeight() const { return m_rowHeight; }
  int GetCurrentPage() const { return m_currentPage; }
  const COleDateTime& GetDate() const { return m_date; }
  const COleDateTime& GetDateStart() const { return m_dateStart; }
  const COleDateTime& GetDateEnd() const { return m_dateEnd; }
  const CArray<CRect, CRect>& GetDayRects() const { return m_dayRects; }
  const CArray<CKitAppointment*, CKitAppointment*>& GetAppointments() const { return m_appointments; }
  const CString& GetCaptionFormat() const { return m_captionFormat; }
  CFont& GetPrintFont() { return m_font; }
  BOOL IsFirstPage() const { return m_firstPage; }
  // The footer's text of the job's start time: the locale's short date and time without
  // seconds; empty for a time that is not valid.
  CString GetPrintTimeText() const;
  // The number of days of the printed range.
  int GetDayCount() const;

  // Printer units per screen pixel along one axis: the rounded ratio of the resolutions.
  static int PixelUnits(int printerDpi, int screenDpi);
  // The date in a picture of the locale ("dddd d MMMM"); empty for a date that is not valid.
  static CString FormatDate(const COleDateTime& date, LPCSTR format);

 protected:
  CArray<CKitAppointment*, CKitAppointment*> m_appointments;
  CRect m_rectClient;
  int m_rowHeight = 0;
  COleDateTime m_date;
  COleDateTime m_dateStart;
  COleDateTime m_dateEnd;
  CArray<CRect, CRect> m_dayRects;
  CBrush m_brushCaption;
  CBrush m_brushOtherMonth;
  CPen m_pen;
  COLORREF m_clrFrame = RGB(0, 0, 0);
  COLORREF m_clrText = RGB(0, 0, 0);
  CSize m_onePixel;
  CRect m_rectHeader;
  CRect m_rectFooter;
  BOOL m_drawHeader = TRUE;
  BOOL m_drawFooter = TRUE;
  CFont m_font;
  CFont m_fontHeader;
  CFont m_fontFooter;
  COleDateTime m_printTime;
  int m_currentPage = 0;
  CString m_captionFormat;
  BOOL m_firstPage = TRUE;

  // The height of a text line of the font selected in the attribute context.
  static int TextHeight(CDC* dc);
  // The text's width in the attribute context with the font selected there.
  static int TextWidth(CDC* dc, const CString& text);
};
