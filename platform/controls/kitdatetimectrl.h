// CKitDateTimeCtrl: the least date field. It shows its value (the locale's short date, and the
// time when it shows the time) with a drop-down arrow on its right and, optionally, a check
// box on its left that says whether the field holds a date at all. A click on the arrow drops
// down a month calendar (a WS_POPUP window with the field as its parent) showing and selecting
// the field's day; the calendar hands a chosen day back through CloseCalendar. The field keeps
// the keyboard while the calendar is down (the desktop's drop-downs never take it) and passes
// the calendar its keys and its loss of the focus. The date parts are not edited from the
// keyboard.
//
// The calendar lives in the UI library above the platform: the library installs the maker of
// the drop-down (SetDropDownMaker) when its calendar is linked.
#pragma once

#include "platform/controls/ctlwrap.h"
#include "platform/core/oledate.h"

class CKitDateTimeCtrl : public CButton {
  DECLARE_DYNAMIC(CKitDateTimeCtrl)

 public:
  // Makes the drop-down calendar of a field (null when it could not be made).
  using DropDownMaker = CWnd* (*)(CKitDateTimeCtrl* pField);
  static void SetDropDownMaker(DropDownMaker pfn);
  static DropDownMaker GetDropDownMaker();

  CKitDateTimeCtrl() = default;
  ~CKitDateTimeCtrl() override;

  BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID, BOOL bCheckBox = FALSE);

  // Stores the value as given (with its time); with a check box, the box is checked for a date
  // that is not null (and, with enableWithCheck, the drop-down follows it). Repaints at once.
  void SetDate(COleDateTime date);
  // The null date when unchecked; else the day from the value (today when the field shows no
  // date) and the hour and minute from it when it shows the time.
  COleDateTime GetDate() const;
  // Closes the drop-down, keeping a date that is not null; calls OnDateChanged when the day
  // changed.
  void CloseCalendar(COleDateTime date);
  // Drops the calendar down (the arrow's click). A field that goes takes its calendar along.
  BOOL DropDownCalendar();
  CWnd* GetDropDown() const { return m_pDropDown; }
  // The arrow strip on the right of the client area.
  CRect GetArrowRect() const;

  BOOL m_showDate = TRUE;
  BOOL m_showTime = FALSE;
  COleDateTime m_value;
  BOOL m_hasCheckBox = FALSE;
  BOOL m_checkState = TRUE;
  // The drop-down is enabled and disabled with the check box.
  BOOL m_enableWithCheck = FALSE;

 protected:
  // Called once each time a day chosen in the drop-down changed the field's day.
  virtual void OnDateChanged() {}

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnCheckClicked();
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

  // Whether the drop-down may open (not while unchecked with enableWithCheck).
  BOOL IsDropDownEnabled() const;
  // The text of the value as shown.
  CString ValueText() const;

  CWnd* m_pDropDown = nullptr;
  CButton m_wndCheck;
  static constexpr UINT kCheckBoxId = 1;
};
