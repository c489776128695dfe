// CKitCalendarBar: a popup-menu bar whose whole content is one month calendar. It is the body
// of a calendar menu button's drop-down, a floating or docked bar torn off that drop-down, or
// a child control of a dialog or bar (CreateControl). A click on a day (not a dragged range)
// reports the day: to the calendar menu button that dropped the bar down, else as the bar's
// command to its owner, after giving the day to the calendar menu buttons of that command.
//
// Archive layout after the toolbar's own data: notify owner, command id (32-bit integers).
#pragma once

#include "uilib/planner/kitcalendar.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"

class CKitCalendarBar : public CKitPopupMenuBar {
  DECLARE_SERIAL(CKitCalendarBar)

 public:
  // Style bits: week numbers and multiple selection (0x1, 0x8 and 0x10 carry no behaviour).
  static constexpr DWORD kStyleWeekNumbers = 0x2;
  static constexpr DWORD kStyleMultipleSelection = 0x4;
  static constexpr DWORD kDefaultStyle = 0x1B;

  CKitCalendarBar();
  // The body of a drop-down: selects the date, reports days for the command, tells no owner
  // of selection changes.
  CKitCalendarBar(const COleDateTime& date, UINT uiCommandID);
  // A torn-off copy showing the source's first selected day.
  CKitCalendarBar(const CKitCalendarBar& src, UINT uiCommandID, BOOL bMultipleSelection);
  ~CKitCalendarBar() override;

  // ---- Own operations, in slot order ----
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, BOOL bMultipleSelection = FALSE);
  virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, BOOL bMultipleSelection = FALSE,
                             DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP);
  virtual void NotifySelectionChanged();
  virtual BOOL OnDateSelected(const COleDateTime& date);

  void SetCalendarStyle(DWORD dwValue, DWORD dwMask = 0xFFFFFFFF);
  DWORD GetCalendarStyle() const { return m_dwCalendarStyle; }
  CKitCalendar& GetCalendar() { return m_wndCalendar; }
  UINT GetCommandID() const { return m_uiCommandID; }
  BOOL IsNotifyOwner() const { return m_bNotifyOwner; }
  void SetBordered(BOOL bBordered) { m_bBordered = bBordered; }

  // ---- Toolbar operations ----
  CSize CalcSize(BOOL bVertDock) override;
  void ShowCommandMessageString(UINT uiCmdId) override;
  void Serialize(CArchive& ar) override;
  int GetLookBarKind() override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()

  void CommonSetUp();

  CKitCalendar m_wndCalendar;
  UINT m_uiCommandID = 0;
  BOOL m_bNotifyOwner = TRUE;
  DWORD m_dwCalendarStyle = kDefaultStyle;
  BOOL m_bBordered = FALSE;

  using CKitPopupMenuBar::Create;
};
