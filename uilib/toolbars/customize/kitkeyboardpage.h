// CKitKeyboardPage: the sheet's "Keyboard" page: the shortcut keys of every command, for the
// frame's default accelerator table and for each document template's table, assigned and
// removed on a working copy of the selected table that goes to the keyboard manager after every
// change; and the reset of every table. CKeyAssign is its edit control that turns the keys the
// user presses into an accelerator entry.
#pragma once

#include <vector>

#include "platform/app/propsheet.h"
#include "platform/controls/ctlwrap.h"
#include "platform/core/cstring.h"
#include "platform/win/winuser.h"

class CFrameWnd;
class CKitToolbarButton;
class CKitToolbarCustomize;
class CMultiDocTemplate;

class CKeyAssign : public CEdit {
 public:
  CKeyAssign();
  // Forgets the key (and empties the text).
  void ClearKey();
  BOOL IsKeyDefined() const { return m_bIsDefined; }
  ACCEL const* GetAccel() const { return &m_Accel; }
  void SetAccelCommand(WORD wCmd) { m_Accel.cmd = wCmd; }
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void SetAccelFlag(BYTE bFlag, BOOL bOn);

  BOOL m_bIsDefined = FALSE;
  ACCEL m_Accel{};
  // The next non-modifier key counts: not the key that brought the focus here.
  BOOL m_bIsFocused = FALSE;
};

class CKitKeyboardPage : public CPropertyPage {
 public:
  CKitKeyboardPage(CFrameWnd* pParentFrame = nullptr, BOOL bAutoSet = FALSE);

  void SetAllCommandsCategoryName(LPCSTR lpszCategoryName);
  void OnSelchangeCategory();
  void OnSelchangeCommandsList();
  void OnSelchangeCurrentKeysList();
  void OnSelchangeViewType();
  void OnUpdateNewShortcutKey();
  void OnAssign();
  void OnRemove();
  void OnResetAll();

  CComboBox m_wndCategoryList;
  CListBox m_wndCommandsList;
  CComboBox m_wndViewTypeList;
  CStatic m_wndViewIcon;
  CListBox m_wndCurrentKeysList;
  CKeyAssign m_wndNewKey;
  CButton m_wndAssignButton;
  CButton m_wndRemoveButton;
  CStatic m_wndAssignedToTitle;
  CString m_strDescription;
  CString m_strAssignedTo;
  // The working copy of the selected table.
  const std::vector<ACCEL>& GetWorkingCopy() const { return m_Accel; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  CKitToolbarCustomize* Sheet() const;
  // Gives the working copy to the keyboard manager.
  void InstallCopy();
  void AddKeyEntry(int iIndex);

  std::vector<ACCEL> m_Accel;
  HACCEL m_hAccelTable = nullptr;
  CMultiDocTemplate* m_pSelTemplate = nullptr;
  CKitToolbarButton* m_pSelButton = nullptr;
  int m_iSelKey = -1;  // index of the selected key in the working copy
  CFrameWnd* m_pParentFrame = nullptr;
  BOOL m_bAutoSet = FALSE;
  CString m_strAllCategory;
};
