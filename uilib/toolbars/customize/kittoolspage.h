// CKitToolsPage: the sheet's "Tools" page: the user tools (external programs started from the
// tools commands) in an editable list, with the selected tool's command, arguments and initial
// directory. Every change goes straight into the user tools manager's tools. CToolsList is its
// list, which tells the page of every new, renamed, deleted and moved entry.
#pragma once

#include "platform/app/propsheet.h"
#include "platform/core/cstring.h"
#include "uilib/controls/kiteditlistbox.h"
#include "uilib/controls/kitmenubutton.h"

class CKitToolsPage;
class CKitToolbarCustomize;
class CKitUserTool;

class CToolsList : public CKitEditListBox {
 public:
  explicit CToolsList(CKitToolsPage* pParent) : m_pParent(pParent) {}

 protected:
  void OnEntrySelected() override;
  BOOL CanDeleteEntry(int iIndex) override;
  void OnEntryAdded(int iIndex) override;
  void OnEntryRenamed(int iIndex) override;
  void OnEntryMovedUp(int iIndex) override;
  void OnEntryMovedDown(int iIndex) override;

  CKitToolsPage* m_pParent;
};

class CKitToolsPage : public CPropertyPage {
  friend class CToolsList;

 public:
  CKitToolsPage();
  ~CKitToolsPage() override;

  CKitUserTool* GetSelectedTool() const { return m_pSelTool; }
  // The selected tool takes the texts of the edits.
  void OnUpdateTool();

  CToolsList m_wndToolsList;
  CString m_strCommand;
  CString m_strArguments;
  CString m_strInitialDirectory;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnKillActive() override;
  void OnOK() override;
  void EnableControls();
  void OnSelectTool();
  void OnBrowseCommand();
  // Types the string of the menu item picked on the button into the edit.
  void OnMenuButton(CKitMenuButton& button, int nEditID);
  CKitUserTool* CreateNewTool();

  CKitMenuButton m_wndArgumentsMenuButton;
  CKitMenuButton m_wndInitialDirMenuButton;
  HMENU m_hArgumentsMenu = nullptr;
  HMENU m_hInitialDirMenu = nullptr;
  CKitUserTool* m_pSelTool = nullptr;
  CKitToolbarCustomize* m_pSheet = nullptr;
};
