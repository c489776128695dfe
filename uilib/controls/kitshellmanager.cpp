/*
 * Builds and takes apart shell item id lists: chains of variable-length items, each opening with
 * its own byte size and closed by a zero size word. Counting and measuring walk a list through
 * NextPidlItem; copying, joining and cutting first measure, then take zero-filled memory from
 * AllocatePidl, so the closing word is there without a separate write. Lists handed out belong to
 * the caller and go back through FreePidl. The folder dialog reaches its callback's start path
 * through m_lpszInitialPath, which is set for the length of one call.
 */
#include "uilib/controls/kitshellmanager.h"

#include <string.h>

#include "platform/app/wnd.h"
#include "platform/core/gbk.h"

CKitShellManager* g_pShellManager = nullptr;

CKitShellManager::CKitShellManager() {
  // With a null allocator, AllocatePidl and FreePidl fall back on the CoTaskMem functions, which
  // serve the same task memory.
  if (FAILED(SHGetMalloc(&m_pMalloc))) m_pMalloc = nullptr;
  g_pShellManager = this;
}

CKitShellManager::~CKitShellManager() {
  if (m_pMalloc != nullptr) m_pMalloc->Release();
  // A manager created later has replaced the pointer, and it must stay published.
  if (g_pShellManager == this) g_pShellManager = nullptr;
}

int CALLBACK CKitShellManager::BrowseCallbackProc(HWND hwnd, UINT uMsg, LPARAM, LPARAM lpData) {
  auto* pManager = reinterpret_cast<CKitShellManager*>(lpData);
  // The selection can be set only once the dialog exists; TRUE tells it that the last argument is
  // a path, not an item id list.
  if (uMsg == BFFM_INITIALIZED && pManager != nullptr && pManager->m_lpszInitialPath != nullptr)
    ::SendMessage(hwnd, BFFM_SETSELECTION, TRUE, (LPARAM)pManager->m_lpszInitialPath);
  return 0;
}

BOOL CKitShellManager::ChooseFolder(CString& strFolder, CWnd* pWndParent, LPCSTR lpszInitFolder, LPCSTR lpszTitle,
                                    UINT ulFlags, LPINT piFolderImage) {
  char szDisplayName[MAX_PATH] = {};
  BROWSEINFOA bi{};
  bi.hwndOwner = pWndParent != nullptr ? pWndParent->GetSafeHwnd() : nullptr;
  bi.pidlRoot = nullptr;
  bi.pszDisplayName = szDisplayName;
  bi.lpszTitle = lpszTitle != nullptr ? lpszTitle : "";
  bi.ulFlags = ulFlags;
  bi.lpfn = BrowseCallbackProc;
  bi.lParam = (LPARAM)this;
  bi.iImage = -1;

  // The pointer is borrowed, not copied. That holds because the browse call is modal and the
  // member is cleared as soon as it returns.
  m_lpszInitialPath = lpszInitFolder;
  LPITEMIDLIST pidl = SHBrowseForFolderA(&bi);
  m_lpszInitialPath = nullptr;
  if (pidl == nullptr) return FALSE;

  char szPath[MAX_PATH] = {};
  BOOL bResult = SHGetPathFromIDListA(pidl, szPath);
  if (bResult) {
    strFolder = szPath;
    if (piFolderImage != nullptr) *piFolderImage = bi.iImage;
  }
  FreePidl(pidl);
  return bResult;
}

HRESULT CKitShellManager::PidlFromPath(LPCSTR lpszPath, LPITEMIDLIST& pidl) {
  pidl = nullptr;
  if (lpszPath == nullptr) return E_INVALIDARG;
  IShellFolder* pDesktop = nullptr;
  HRESULT hr = SHGetDesktopFolder(&pDesktop);
  if (FAILED(hr)) return hr;
  OLECHAR szWide[MAX_PATH] = {};
  // A path longer than the buffer is cut rather than left unterminated.
  if (MultiByteToWideChar(CP_ACP, 0, lpszPath, -1, szWide, MAX_PATH) == 0) szWide[MAX_PATH - 1] = 0;
  ULONG nEaten = 0;
  hr = pDesktop->ParseDisplayName(nullptr, nullptr, szWide, &nEaten, &pidl, nullptr);
  pDesktop->Release();
  return hr;
}

LPITEMIDLIST CKitShellManager::NextPidlItem(LPCITEMIDLIST pidl) {
  if (pidl == nullptr) return nullptr;
  // On the closing word the size is 0 and the same address comes back, so loops must test cb
  // before they step on.
  return (LPITEMIDLIST)((const BYTE*)pidl + pidl->mkid.cb);
}

int CKitShellManager::CountPidlItems(LPCITEMIDLIST pidl) {
  int n = 0;
  for (LPCITEMIDLIST p = pidl; p != nullptr && p->mkid.cb != 0; p = NextPidlItem(p)) n++;
  return n;
}

UINT CKitShellManager::PidlByteSize(LPCITEMIDLIST pidl) {
  if (pidl == nullptr) return 0;
  // Starts with the closing word: items of 20 and 30 bytes give 52.
  UINT cb = sizeof(WORD);
  for (LPCITEMIDLIST p = pidl; p->mkid.cb != 0; p = NextPidlItem(p)) cb += p->mkid.cb;
  return cb;
}

LPITEMIDLIST CKitShellManager::AllocatePidl(UINT cbSize) {
  void* p = m_pMalloc != nullptr ? m_pMalloc->Alloc(cbSize) : CoTaskMemAlloc(cbSize);
  if (p != nullptr) memset(p, 0, cbSize);
  return (LPITEMIDLIST)p;
}

void CKitShellManager::FreePidl(LPITEMIDLIST pidl) {
  if (pidl == nullptr) return;
  if (m_pMalloc != nullptr)
    m_pMalloc->Free(pidl);
  else
    CoTaskMemFree(pidl);
}

LPITEMIDLIST CKitShellManager::DuplicatePidl(LPCITEMIDLIST pidl) {
  if (pidl == nullptr) return nullptr;
  UINT cb = PidlByteSize(pidl);
  LPITEMIDLIST pCopy = AllocatePidl(cb);
  if (pCopy != nullptr) memcpy(pCopy, pidl, cb);
  return pCopy;
}

LPITEMIDLIST CKitShellManager::JoinPidls(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) {
  // The first list's closing word is dropped, or the result would end there: lists of 22 and 32
  // bytes join into 20 + 32 = 52.
  UINT cb1 = pidl1 != nullptr ? PidlByteSize(pidl1) - sizeof(WORD) : 0;
  UINT cb2 = PidlByteSize(pidl2);
  if (cb2 == 0) cb2 = sizeof(WORD);  // a null second list joins as the empty list
  LPITEMIDLIST pNew = AllocatePidl(cb1 + cb2);
  if (pNew == nullptr) return nullptr;
  if (cb1 != 0) memcpy(pNew, pidl1, cb1);
  if (pidl2 != nullptr) memcpy((BYTE*)pNew + cb1, pidl2, cb2);
  return pNew;
}

int CKitShellManager::ParentPidl(LPCITEMIDLIST lpidl, LPITEMIDLIST& lpidlParent) {
  lpidlParent = nullptr;
  int nCount = CountPidlItems(lpidl);
  if (nCount == 0) return -1;
  if (nCount == 1) {
    SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &lpidlParent);
    return 0;
  }
  // All items but the last, then a new terminator.
  UINT cb = 0;
  LPCITEMIDLIST p = lpidl;
  for (int i = 0; i < nCount - 1; i++) {
    cb += p->mkid.cb;
    p = NextPidlItem(p);
  }
  // For items of 20, 30 and 10 bytes, cb is 50, 52 bytes are allocated and 2 is returned.
  lpidlParent = AllocatePidl(cb + sizeof(WORD));
  if (lpidlParent == nullptr) return -1;
  memcpy(lpidlParent, lpidl, cb);
  return nCount - 1;
}
