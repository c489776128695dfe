// CKitCalendarMenuButton: a toolbar or menu button that carries a date and drops down a month
// calendar (a CCalendarPopup holding a calendar bar) instead of a menu. A day clicked in the
// drop-down becomes the button's date and the date of its command process-wide, reaches every
// other calendar menu button and torn-off calendar bar of the command, closes the drop-down and
// sends the command. A command handler reads the day with GetDateByCmdID.
//
// Archive layout after the menu button's data: four reserved 32-bit integers (kept, loaded and
// copied; nothing reads them). The date is not stored: a loaded button takes the date of a
// live button of its command.
#pragma once

#include <map>

#include "platform/core/oledate.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"

class CKitCalendarMenuButton : public CKitToolbarMenuButton {
  DECLARE_SERIAL(CKitCalendarMenuButton)

 public:
  CKitCalendarMenuButton();
  CKitCalendarMenuButton(UINT uiCmdID, LPCSTR lpszText);
  ~CKitCalendarMenuButton() override;

  // ---- Own operations, in slot order ----
  // Stores the date (also as the command's) and repaints; with bNotify gives it to the other
  // calendar menu buttons and calendar bars of the command.
  virtual void SetDate(const COleDateTime& date, BOOL bNotify = TRUE);
  const COleDateTime& GetDate() const { return m_date; }

  // ---- The process-wide date of each command ----
  // The date last set for the command; the null date when none was.
  static COleDateTime GetDateByCmdID(UINT uiCmdID);
  static void SetDateByCmdID(UINT uiCmdID, const COleDateTime& date);
  static std::map<UINT, COleDateTime> GetDatesByCmdID();
  static void SetDatesByCmdID(const std::map<UINT, COleDateTime>& dates);

  // ---- Menu button operations ----
  void Serialize(CArchive& ar) override;
  void CopyFrom(const CKitToolbarButton& src) override;
  BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
  CKitPopupMenu* CreatePopupMenu() override;
  BOOL IsEmptyMenuAllowed() const override { return TRUE; }
  void OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
              BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
  int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;

  int m_nReserved1 = -1;
  int m_nReserved2 = -1;
  int m_nReserved3 = -1;
  int m_nReserved4 = 0;

 protected:
  COleDateTime m_date;
};
