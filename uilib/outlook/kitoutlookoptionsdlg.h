// CKitOutlookOptionsDlg: the "Navigation Pane Options" dialog of an Outlook page window. It lists
// the pages in their order with a check mark each (visible or hidden), moves the selected page
// up or down, restores the bar's default order, and on OK hands the new order and visibility to
// the page window. Each list item keeps its page's tab index as item data.
#pragma once

#include "platform/controls/ctlwrap.h"
#include "uilib/controls/kitdialog.h"
#include "uilib/toolbars/customize/kittoolbarspage.h"

class CKitOutlookWnd;

class CKitOutlookOptionsDlg : public CKitDialog {
 public:
  enum { IDD = 17004 };
  // The page window edited is also the dialog's parent.
  explicit CKitOutlookOptionsDlg(CKitOutlookWnd& parentBar);

  // What the buttons and the list do (also reached by their commands).
  void OnSelchange();
  void OnDblclkList();
  void OnUp();
  void OnDown();
  void OnReset();
  void OnOK() override;

  CButton m_wndMoveUp;
  CButton m_wndMoveDown;
  CButton m_wndReset;
  CKitExCheckList m_wndList;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Enables the move buttons by where the selection stands.
  void UpdateButtons();
  // Moves the selected item one place: -1 up, +1 down.
  void MoveItem(int nDelta);
  // Adds a page to the end of the list with its tab index and check mark.
  void AddPage(int iTab, BOOL bVisible);

  CKitOutlookWnd& m_parentBar;
};
