// CKitToolbarsPage: the sheet's "Toolbars" page: the frame's toolbars with a check mark each
// (shown or hidden), reset of one or all, new, renamed and deleted user toolbars, and text labels.
// CKitExCheckList is its check list, whose checks can be locked per item; CToolbarNameDlg asks
// for a toolbar's name.
#pragma once

#include <vector>

#include "platform/app/dialog.h"
#include "platform/app/propsheet.h"
#include "platform/controls/ctlwrap.h"
#include "platform/core/cstring.h"

class CFrameWnd;
class CKitToolBar;

class CKitExCheckList : public CCheckListBox {
 public:
  // A locked check cannot be changed by the user (a try beeps).
  void EnableCheck(int nIndex, BOOL bEnable = TRUE);
  BOOL IsCheckEnabled(int nIndex) const;

  // A locked check is drawn greyed; the item's text stays as it is.
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The item whose check box lies under the point, or -1.
  int CheckBoxAt(CPoint point) const;

  std::vector<BOOL> m_arCheckData;
};

class CToolbarNameDlg : public CDialog {
 public:
  explicit CToolbarNameDlg(CWnd* pParent = nullptr);
  CString m_strToolbarName;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void UpdateOK();
};

class CKitToolbarsPage : public CPropertyPage {
 public:
  explicit CKitToolbarsPage(CFrameWnd* pParentFrame = nullptr);

  void EnableUserDefinedToolbars(BOOL bEnable) { m_bUserDefinedToolbars = bEnable; }
  // The toolbar's check follows its visibility.
  void SetToolbarChecked(CKitToolBar* pToolBar, BOOL bCheck);
  CKitToolBar* GetSelectedToolbar() const { return m_pSelectedToolbar; }

  // What the buttons do (also reached by their clicks).
  void OnSelchangeToolbarList();
  void OnResetToolbar();
  void OnResetAllToolbars();
  void OnNewToolbar();
  void OnRenameToolbar();
  void OnDeleteToolbar();
  void OnShowTextLabels();

  CKitExCheckList m_wndToolbarList;
  CButton m_bntResetToolbar;
  CButton m_btnNew;
  CButton m_btnRename;
  CButton m_btnDelete;
  CButton m_wndTextLabels;
  int m_bTextLabels = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnCheckChanged();
  void OnDblclkToolbarList();
  // Lists the toolbar under its name, sorted, with its check.
  int AddToolbar(CKitToolBar* pBar, const CString& strName);
  UINT CustomizeFlags() const;

  CKitToolBar* m_pSelectedToolbar = nullptr;
  BOOL m_bUserDefinedToolbars = FALSE;
  CFrameWnd* m_pParentFrame = nullptr;
};
