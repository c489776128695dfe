// CKitShellManager: the UI library's access to the shell namespace. It allocates, copies,
// joins and splits item id lists with the shell's task allocator, turns a path into a list
// and shows the folder-browse dialog. Display names and paths cross as GBK.
//
// The one manager publishes itself in g_pShellManager while it lives.
#pragma once

#include "platform/controls/shell.h"
#include "platform/core/cstring.h"
#include "platform/core/object.h"

class CWnd;

class CKitShellManager : public CObject {
 public:
  CKitShellManager();
  ~CKitShellManager() override;
  CKitShellManager(const CKitShellManager&) = delete;
  CKitShellManager& operator=(const CKitShellManager&) = delete;

  // The folder chosen in the browse dialog (its path in strFolder); FALSE when cancelled or
  // when the chosen item has no file-system path. lpszInitFolder is selected at the start.
  BOOL ChooseFolder(CString& strFolder, CWnd* pWndParent = nullptr, LPCSTR lpszInitFolder = nullptr,
                    LPCSTR lpszTitle = nullptr, UINT ulFlags = BIF_RETURNONLYFSDIRS, LPINT piFolderImage = nullptr);

  // The list of a GBK path, parsed by the desktop folder.
  HRESULT PidlFromPath(LPCSTR lpszPath, LPITEMIDLIST& pidl);
  // -1 for the empty list (the desktop has no parent); for a list of one item the desktop's
  // list and 0; otherwise a new list of all items but the last and the item count minus 1.
  int ParentPidl(LPCITEMIDLIST lpidl, LPITEMIDLIST& lpidlParent);

  LPITEMIDLIST NextPidlItem(LPCITEMIDLIST pidl);
  int CountPidlItems(LPCITEMIDLIST pidl);
  // The first list's items followed by the whole second list (a copy of the second for null).
  LPITEMIDLIST JoinPidls(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2);
  LPITEMIDLIST DuplicatePidl(LPCITEMIDLIST pidl);
  void FreePidl(LPITEMIDLIST pidl);
  // Zero-filled task-allocator memory, or null.
  LPITEMIDLIST AllocatePidl(UINT cbSize);
  UINT PidlByteSize(LPCITEMIDLIST pidl);

  // The initial folder of a running browse dialog, null otherwise.
  LPCSTR GetInitialFolder() const { return m_lpszInitialPath; }

 protected:
  static int CALLBACK BrowseCallbackProc(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

  LPMALLOC m_pMalloc = nullptr;
  LPCSTR m_lpszInitialPath = nullptr;
};

extern CKitShellManager* g_pShellManager;
