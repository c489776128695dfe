// CKitOptionsPage: the sheet's "Options" page: screen tips and their shortcut keys, large
// icons, the 2000 look and personalised menus, each applied at once to the library's options,
// and the reset of the command usage counts.
#pragma once

#include "platform/app/propsheet.h"

class CKitOptionsPage : public CPropertyPage {
 public:
  // bIsMenuBarExist: the customized frame has a menu bar (personalised menus need one).
  explicit CKitOptionsPage(BOOL bIsMenuBarExist = FALSE);

  int m_bShowTooltips = 0;
  int m_bShowShortcutKeys = 0;
  int m_bLargeIcons = 0;
  int m_bLook2000 = 0;
  int m_bRecentlyUsedMenus = 0;
  int m_bShowAllMenusAfterDelay = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void ShowControl(int nID, BOOL bShow);
  void EnableControl(int nID, BOOL bEnable);
  void OnResetUsageData();

  BOOL m_bIsMenuBarExist = FALSE;
};
