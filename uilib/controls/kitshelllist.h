// CKitShellList: a list control that shows the contents of one shell folder with the system's
// icons: name, size, type and modification time, sortable by column. It opens folders and
// documents on double click or Enter and shows the shell's own context menu for the selected
// items. It needs the process's shell manager (CKitShellManager).
//
// Each list item carries a ShellItemInfo record: its parent folder (one reference held), its
// absolute item id list and its list relative to the parent, all owned by the record.
#pragma once

#include "platform/controls/shell.h"
#include "uilib/controls/kitlistctrl.h"

class CTime;
struct CFileStatus;

struct ShellItemInfo {
  IShellFolder* pParentFolder = nullptr;
  LPITEMIDLIST pidlFQ = nullptr;
  LPITEMIDLIST pidlRel = nullptr;
};
typedef ShellItemInfo* LPSHELLITEMINFO;

class CKitShellList : public CKitListCtrl {
  DECLARE_DYNAMIC(CKitShellList)
 public:
  // Sent to the parent after the list showed another folder (wParam and lParam 0).
  static UINT WM_CHANGE_CURRENT_FOLDER;
  // Sent to the parent after a shell command ran (wParam: the menu command id).
  static UINT WM_AFTER_SHELL_COMMAND;

  CKitShellList();
  ~CKitShellList() override;

  enum { kColumnName = 0, kColumnSize = 1, kColumnType = 2, kColumnModified = 3 };

  virtual HRESULT Reload() { return ShowFolder(nullptr); }
  // With a record, the list switches to that folder; with null it reads the current one again.
  virtual HRESULT ShowFolder(LPSHELLITEMINFO pItemInfo);
  virtual HRESULT ShowFolderByPath(LPCSTR lpszPath);
  virtual HRESULT ShowParentFolder();
  virtual void CreateColumns();
  virtual CString GetItemColumnText(int iItem, int iColumn, LPSHELLITEMINFO pItem);
  virtual int GetItemIconIndex(int iItem, LPSHELLITEMINFO pItem);
  // Sizes of files: "0 KB" for an empty file, otherwise size / 1024 + 1 with the locale's
  // digit grouping, over the whole 64-bit size.
  virtual void FormatSizeText(ULONGLONG ulSize, CString& str);
  virtual void FormatDateText(const CTime& tmDate, CString& str);
  virtual HRESULT FillFromFolder(LPSHELLFOLDER pParentFolder, LPITEMIDLIST pidlParent);
  virtual void OpenItem(int iItem);
  int CompareRows(LPARAM lParam1, LPARAM lParam2, int iColumn) override;

  void EnableShellMenu(BOOL bEnable = TRUE) { m_bContextMenu = bEnable; }
  BOOL IsShellMenuEnabled() const { return m_bContextMenu; }
  // The file-system path of the item; FALSE (empty text) when it has none, or when its name
  // cannot be written in GBK (such a path would name another file).
  BOOL GetItemPathText(CString& strPath, int iItem) const;
  BOOL GetFolderPathText(CString& strPath) const;
  BOOL IsDesktop() const { return m_bIsDesktop; }
  LPCITEMIDLIST GetCurrentFolderPidl() const { return m_pidlCurFQ; }
  IShellFolder* GetCurrentShellFolder() const { return m_psfCurFolder; }
  // No window of this system links a shell tree to the list.
  CWnd* LinkedTree() const { return nullptr; }
  void SetItemTypes(DWORD nTypes) { m_nTypes = nTypes; }
  DWORD GetItemTypes() const { return m_nTypes; }

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL InitList();
  void ReleaseCurrFolder();
  // The item's file status through its path; FALSE when it has none.
  static BOOL ItemStatus(LPSHELLITEMINFO pItem, CFileStatus& status);
  // Runs the context menu's command for the items (relative to the parent folder).
  BOOL InvokeShellCommand(IContextMenu* pcm, UINT uiCmd);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnReturn(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  DECLARE_MESSAGE_MAP()

  IShellFolder* m_psfCurFolder = nullptr;
  LPITEMIDLIST m_pidlCurFQ = nullptr;
  BOOL m_bContextMenu = TRUE;
  BOOL m_bIsDesktop = FALSE;
  BOOL m_bNoNotify = FALSE;
  DWORD m_nTypes = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS;

  // The shell context menu tracked by any shell list, null when none.
  static IContextMenu2* s_pContextMenu2;
};
