// CKitMousePage: the sheet's "Mouse" page: for each kind of view the application registered
// with the mouse manager, the command its double click runs, or none. Every change goes to the
// mouse manager at once; the page keeps no copy of the bindings.
#pragma once

#include "platform/app/propsheet.h"
#include "platform/controls/cmnwrap.h"
#include "platform/controls/ctlwrap.h"
#include "platform/core/cstring.h"

class CKitMousePage : public CPropertyPage {
 public:
  CKitMousePage();

  // The view list selection changed: the radio buttons and the command follow the manager.
  void OnSelectView();
  void OnNoDoubleClick();
  void OnAssociateDoubleClick();
  void OnSelchangeCommand();

  CListCtrl m_wndListOfViews;
  CListBox m_wndListOfCommands;
  CString m_strCommandDescription;
  int m_iCurrViewId = -1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void EnableCommandControls(BOOL bEnable);
  void SelectCommand(UINT uiCmd);
  CString CommandPrompt(UINT uiCmd);

  CImageList m_ViewsImages;
};
