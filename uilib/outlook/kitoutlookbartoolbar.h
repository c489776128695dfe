// CKitOutlookBarToolBar: the row of page icons at the bottom of an Outlook page window in the
// 2003 look. Each button stands for a page that has no room among the stacked page buttons;
// a click makes that page active. Buttons are placed from the right, next to the customize
// button, and those that do not fit are listed in its drop-down, nearest first.
#pragma once

#include <map>

#include "uilib/toolbars/toolbar/kittoolbar.h"

class CKitOutlookWnd;

// Command of the page icon n (counting the icons from 0).
#define ID_KIT_OUTLOOK_PAGE_FIRST 61955

class CKitOutlookBarToolBar : public CKitToolBar {
  DECLARE_DYNAMIC(CKitOutlookBarToolBar)
 public:
  explicit CKitOutlookBarToolBar(CKitOutlookWnd* pWnd = nullptr) : m_pParentWnd(pWnd) { m_bLocked = TRUE; }

  void SetOutlookWnd(CKitOutlookWnd* pWnd) { m_pParentWnd = pWnd; }
  // The customize button becomes an Outlook one, sending its commands to the page window.
  void UseOutlookCustomizeButton();
  // Empties the row and its page map.
  void ClearPages();
  // An icon for a page at the row's end; FALSE when it could not be added.
  BOOL AddPage(int iPage, int iImage, LPCSTR lpszLabel);
  // The page an icon stands for, or -1.
  int PageOf(int iButton) const;
  // Checks the icon of the active page and no other.
  void UpdatePageChecks(int iActivePage);

  void AdjustLocations() override;
  BOOL OnSendCommand(const CKitToolbarButton* pButton) override;
  BOOL LoadState(LPCSTR, int, UINT) override { return TRUE; }
  BOOL OnUserToolTip(CKitToolbarButton* pButton, CString& strTTText) const override;

 protected:
  CKitOutlookWnd* m_pParentWnd = nullptr;
  std::map<int, int> m_PageOfButton;
};
