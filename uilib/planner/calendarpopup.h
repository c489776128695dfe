// CCalendarPopup: the drop-down of a calendar menu button: a library popup menu whose only
// content is a calendar bar showing the button's date, one month without week numbers, single
// selection. It refuses to open during toolbar customization (unless allowed) and tears off
// into a floating calendar bar of the button's command.
#pragma once

#include "uilib/planner/kitcalendarbar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

class CCalendarPopup : public CKitPopupMenu {
  DECLARE_DYNAMIC(CCalendarPopup)

 public:
  CCalendarPopup(const COleDateTime& date, UINT uiCommandID);
  ~CCalendarPopup() override;

  BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = TRUE, BOOL bOwnMessage = FALSE) override;
  CKitPopupMenuBar* GetMenuBar() override { return &m_wndCalendarBar; }
  CKitCalendarBar* GetCalendarBar() { return &m_wndCalendarBar; }
  CKitControlBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCSTR lpszName) override;
  void OnChooseItem(UINT /*uidCmdID*/) override {}
  void OnChangeHot(int /*nHot*/) override {}
  // The calendar holds no menu items: nothing goes back to the parent button.
  void SaveItemsToParentButton() override {}

  BOOL m_bAllowInCustomize = FALSE;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()

  CKitCalendarBar m_wndCalendarBar;
};
