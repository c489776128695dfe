// CKitCalculatorPopup: the popup window of the library's calculator: a library popup menu
// whose item bar is a calculator. A library edit control in calculator mode opens it under
// itself (this file installs the edit's popup maker); torn off, it leaves a floating
// calculator bar with the same state.
#pragma once

#include "uilib/toolbars/menu/kitcalculator.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

class CKitCalculatorPopup : public CKitPopupMenu {
  DECLARE_DYNAMIC(CKitCalculatorPopup)
 public:
  CKitCalculatorPopup(double dblValue, UINT uiCommandID, CKitCalculatorOwner* pOwner);
  ~CKitCalculatorPopup() override;

  CKitPopupMenuBar* GetMenuBar() override { return &m_wndCalculator; }
  CKitCalculator* GetCalculator() { return &m_wndCalculator; }
  CKitControlBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCSTR lpszName) override;
  // The keys are not menu items: nothing goes back to a parent button.
  void SaveItemsToParentButton() override {}

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()

  CKitCalculator m_wndCalculator;
};
