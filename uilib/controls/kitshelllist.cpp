/*
 * Fills a list view with the contents of one shell folder and lets the user open items, move
 * through folders and use the shell's context menu. ShowFolder is the centre: navigation ends
 * there, and it swaps the current folder, empties the list, has FillFromFolder add the rows and
 * tells the parent window. Each row's lParam owns a record with the item's absolute and relative
 * ID lists and a counted reference to its folder, which OnDeleteItem frees. Columns must exist
 * before the first fill, and the shell manager must exist for any folder to be shown. While a
 * context menu is tracked, a static pointer shared by all lists routes its menu messages through
 * WindowProc.
 */
#include "uilib/controls/kitshelllist.h"

#include <string.h>

#include "platform/app/afxmsg.h"
#include "platform/app/menu.h"
#include "platform/app/winapp.h"
#include "platform/controls/commctrl.h"
#include "platform/core/file.h"
#include "platform/core/locale.h"
#include "platform/core/oledate.h"
#include "uilib/controls/kitshellmanager.h"

IMPLEMENT_DYNAMIC(CKitShellList, CKitListCtrl)

UINT CKitShellList::WM_CHANGE_CURRENT_FOLDER = ::RegisterWindowMessageA("KITM_CHANGE_CURRENT_FOLDER");
UINT CKitShellList::WM_AFTER_SHELL_COMMAND = ::RegisterWindowMessageA("KITM_ON_AFTER_SHELL_COMMAND");
// Non-null only while OnContextMenu has a menu open. It serves both as the target for WindowProc
// and as the guard against opening a second menu from any list.
IContextMenu2* CKitShellList::s_pContextMenu2 = nullptr;

// The list-view notifications are reflected, so the list handles its own item deletion, double
// click and Return key without help from the parent.
BEGIN_MESSAGE_MAP(CKitShellList, CKitListCtrl)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CONTEXTMENU()
ON_NOTIFY_REFLECT(LVN_DELETEITEM, &CKitShellList::OnDeleteItem)
ON_NOTIFY_REFLECT(NM_DBLCLK, &CKitShellList::OnDblClk)
ON_NOTIFY_REFLECT(NM_RETURN, &CKitShellList::OnReturn)
END_MESSAGE_MAP()

namespace {

// The header is a child of the list: it is redrawn with it, or the list's painting covers it.
constexpr UINT kShellRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN;
// Menu ids start at 1 because 0 is what TrackPopupMenu returns when the user picks nothing.
// InvokeShellCommand subtracts this base again.
constexpr UINT kFirstShellCommand = 1;
constexpr UINT kLastShellCommand = 0x7FFF;
// Items with one of these attributes get an empty size column.
constexpr BYTE kNoSizeAttributes = CFile::directory | CFile::volume;

// Takes over both ID lists and one reference on the folder without adding that reference itself,
// so the caller must AddRef first. The record is released in OnDeleteItem, or by FillFromFolder
// when the insertion fails.
LPSHELLITEMINFO NewItemInfo(IShellFolder* pParent, LPITEMIDLIST pidlFQ, LPITEMIDLIST pidlRel) {
  auto* pInfo = new ShellItemInfo;
  pInfo->pParentFolder = pParent;
  pInfo->pidlFQ = pidlFQ;
  pInfo->pidlRel = pidlRel;
  return pInfo;
}

// The shell's display name (or type name) of an absolute list; empty when it gives none.
CString FileInfoText(LPCITEMIDLIST pidl, UINT uFlag) {
  // With SHGFI_PIDL the first argument is read as an ID list and not as a path, hence the cast.
  SHFILEINFOA sfi{};
  if (::SHGetFileInfoA((LPCSTR)pidl, 0, &sfi, sizeof(sfi), SHGFI_PIDL | uFlag) == 0) return CString();
  return uFlag == SHGFI_DISPLAYNAME ? CString(sfi.szDisplayName) : CString(sfi.szTypeName);
}

}  // namespace

CKitShellList::CKitShellList() = default;

CKitShellList::~CKitShellList() {
  // The items' records are freed while the list's own handlers still run.
  if (GetSafeHwnd() != nullptr) DestroyWindow();
  // Does nothing after DestroyWindow, since OnDestroy has already released the folder; it matters
  // for a list that has no window.
  ReleaseCurrFolder();
}

// Drops the folder reference and its absolute ID list. Both pointers are nulled, so repeated calls
// from OnDestroy, the destructor and ShowFolder are harmless. ILFree steps in when the shell
// manager is not there.
void CKitShellList::ReleaseCurrFolder() {
  if (m_psfCurFolder != nullptr) {
    m_psfCurFolder->Release();
    m_psfCurFolder = nullptr;
  }
  if (m_pidlCurFQ != nullptr) {
    if (g_pShellManager != nullptr)
      g_pShellManager->FreePidl(m_pidlCurFQ);
    else
      ::ILFree(m_pidlCurFQ);
    m_pidlCurFQ = nullptr;
  }
}

// Sets up the image lists and columns, then shows the desktop unless a folder is already set.
// Returns FALSE without a shell manager, which makes OnCreate fail the window's creation.
BOOL CKitShellList::InitList() {
  if (g_pShellManager == nullptr) return FALSE;
  // The image lists set below belong to the system. Without this style the list view would destroy
  // them along with its own window.
  ModifyStyle(0, LVS_SHAREIMAGELISTS);

  SHFILEINFOA sfi{};
  char szWindows[MAX_PATH] = {};
  ::SHGetSpecialFolderPathA(nullptr, szWindows, CSIDL_WINDOWS, FALSE);
  // With SHGFI_SYSICONINDEX the return value is the system image list itself; the Windows folder
  // is just a path to ask with, and the icon data in sfi goes unused.
  auto hLarge = (HIMAGELIST)::SHGetFileInfoA(szWindows, 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX);
  auto hSmall = (HIMAGELIST)::SHGetFileInfoA(szWindows, 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
  ::SendMessageA(m_hWnd, LVM_SETIMAGELIST, LVSIL_NORMAL, (LPARAM)hLarge);
  ::SendMessageA(m_hWnd, LVM_SETIMAGELIST, LVSIL_SMALL, (LPARAM)hSmall);

  // Must come before ShowFolder, because FillFromFolder takes the number of texts to set from the
  // header.
  CreateColumns();

  if (m_psfCurFolder == nullptr) {
    // The desktop: a record without a parent folder.
    ShellItemInfo info;
    ::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &info.pidlFQ);
    // Both fields point to the same list, so it is freed once. ShowFolder keeps its own duplicate.
    info.pidlRel = info.pidlFQ;
    ShowFolder(&info);
    g_pShellManager->FreePidl(info.pidlFQ);
  }
  return TRUE;
}

void CKitShellList::PreSubclassWindow() {
  CKitListCtrl::PreSubclassWindow();
  // A list made by the class starts at WM_CREATE (its header does not exist yet when it is
  // subclassed); one from a dialog template starts here.
  if (m_psfCurFolder == nullptr && ::SendMessageA(m_hWnd, LVM_GETHEADER, 0, 0) != 0) InitList();
}

int CKitShellList::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CKitListCtrl::OnCreate(lpCreateStruct) == -1) return -1;
  // An existing folder or existing columns mean that PreSubclassWindow has already run InitList; a
  // second run would add the columns twice.
  if (m_psfCurFolder == nullptr && GetSortHeader().GetItemCount() == 0 && !InitList()) return -1;
  return 0;
}

void CKitShellList::OnDestroy() {
  // Done while the window still receives its reflected notifications, so that OnDeleteItem frees
  // every record.
  DeleteAllItems();
  ReleaseCurrFolder();
  CKitListCtrl::OnDestroy();
}

// The column constants double as positions: FillFromFolder counts columns from 0 and
// GetItemColumnText switches on that number. A column inserted out of step would show another
// column's text.
void CKitShellList::CreateColumns() {
  InsertColumn(kColumnName, "Name", LVCFMT_LEFT, 100, kColumnName);
  InsertColumn(kColumnSize, "Size", LVCFMT_RIGHT, 100, kColumnSize);
  InsertColumn(kColumnType, "Type", LVCFMT_LEFT, 100, kColumnType);
  InsertColumn(kColumnModified, "Modified", LVCFMT_LEFT, 100, kColumnModified);
}

// Frees the record of a row about to go: both ID lists, the folder reference taken in
// FillFromFolder, and the record itself. Pointers to a row's record are therefore invalid after
// DeleteAllItems.
void CKitShellList::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* pNMListView = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  auto* pItem = reinterpret_cast<LPSHELLITEMINFO>(pNMListView->lParam);
  if (pItem != nullptr) {
    ::ILFree(pItem->pidlFQ);
    ::ILFree(pItem->pidlRel);
    if (pItem->pParentFolder != nullptr) pItem->pParentFolder->Release();
    delete pItem;
  }
  *pResult = 0;
}

// Enters the folder described by the record, or refills the current one when given null. A record
// without a parent folder stands for the desktop. The parent window is notified only when a record
// was given and the fill succeeded; a plain refresh sends nothing.
HRESULT CKitShellList::ShowFolder(LPSHELLITEMINFO pItemInfo) {
  if (g_pShellManager == nullptr) return E_FAIL;

  if (pItemInfo != nullptr) {
    IShellFolder* pNewFolder = nullptr;
    HRESULT hr = S_OK;
    if (pItemInfo->pParentFolder != nullptr) {
      // Binds before anything is released, so a failure leaves the old folder and its rows in
      // place.
      hr = pItemInfo->pParentFolder->BindToObject(pItemInfo->pidlRel, nullptr, IID_IShellFolder,
                                                  (void**)&pNewFolder);
    } else {
      hr = ::SHGetDesktopFolder(&pNewFolder);
    }
    if (FAILED(hr)) return hr;
    // The record may belong to a row of this very list, as when OpenItem calls. Its ID list has to
    // be copied before DeleteAllItems frees it.
    LPITEMIDLIST pidlNew = g_pShellManager->DuplicatePidl(pItemInfo->pidlFQ);
    // The old rows survive this, since each holds its own reference to the old folder.
    ReleaseCurrFolder();
    m_psfCurFolder = pNewFolder;
    m_pidlCurFQ = pidlNew;
    m_bIsDesktop = pItemInfo->pParentFolder == nullptr;
  }

  // From here on pItemInfo may point to freed memory; below it is only compared with null.
  DeleteAllItems();

  HRESULT hrFill = S_OK;
  if (m_psfCurFolder != nullptr) {
    CWaitCursor wait;
    // Keeps the list from painting on each insertion. The explicit RedrawWindow afterwards brings
    // list and header up to date at once.
    SetRedraw(FALSE);
    hrFill = FillFromFolder(m_psfCurFolder, m_pidlCurFQ);
    const DWORD dwView = GetStyle() & LVS_TYPEMASK;
    // Other views keep the order in which the folder enumerated its items.
    if (dwView == LVS_REPORT || dwView == LVS_LIST) SortByColumn(kColumnName);
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, kShellRedrawNow);
  }

  if (FAILED(hrFill) || pItemInfo == nullptr) return hrFill;

  if (CWnd* pParent = GetParent(); pParent != nullptr) pParent->SendMessage(WM_CHANGE_CURRENT_FOLDER);
  return hrFill;
}

// Builds a temporary record for the path and passes it to ShowFolder. Returns the failure code,
// with the current folder unchanged, when the path gives no ID list.
HRESULT CKitShellList::ShowFolderByPath(LPCSTR lpszPath) {
  if (g_pShellManager == nullptr) return E_FAIL;
  ShellItemInfo info;
  HRESULT hr = g_pShellManager->PidlFromPath(lpszPath, info.pidlFQ);
  if (FAILED(hr)) return hr;
  ::SHGetDesktopFolder(&info.pParentFolder);
  // An absolute ID list is relative to the desktop, so with the desktop as parent the same list
  // serves as both.
  info.pidlRel = info.pidlFQ;
  hr = ShowFolder(&info);
  if (info.pParentFolder != nullptr) info.pParentFolder->Release();
  g_pShellManager->FreePidl(info.pidlFQ);
  return hr;
}

// Fails at the desktop, which has no parent, and when no folder is set.
HRESULT CKitShellList::ShowParentFolder() {
  if (g_pShellManager == nullptr || m_pidlCurFQ == nullptr || m_bIsDesktop) return E_FAIL;
  ShellItemInfo info;
  int nLevel = g_pShellManager->ParentPidl(m_pidlCurFQ, info.pidlFQ);
  if (nLevel < 0 || info.pidlFQ == nullptr) return E_FAIL;
  HRESULT hr;
  // Level 0 leaves pParentFolder null, which ShowFolder takes as the desktop. Higher levels are
  // bound from the desktop through their absolute list, as in ShowFolderByPath.
  if (nLevel == 0) {
    info.pidlRel = info.pidlFQ;
    hr = ShowFolder(&info);  // the desktop
  } else {
    ::SHGetDesktopFolder(&info.pParentFolder);
    info.pidlRel = info.pidlFQ;
    hr = ShowFolder(&info);
    if (info.pParentFolder != nullptr) info.pParentFolder->Release();
  }
  g_pShellManager->FreePidl(info.pidlFQ);
  return hr;
}

// Appends one row per item of the folder and does not clear the list first; ShowFolder does that.
// An item the list refuses is skipped and the fill goes on.
HRESULT CKitShellList::FillFromFolder(LPSHELLFOLDER pParentFolder, LPITEMIDLIST pidlParent) {
  if (pParentFolder == nullptr || g_pShellManager == nullptr) return E_FAIL;
  IEnumIDList* pEnum = nullptr;
  HRESULT hRes = pParentFolder->EnumObjects(nullptr, m_nTypes, &pEnum);
  // EnumObjects can succeed with S_FALSE and no enumerator, which is reported here as E_FAIL.
  if (FAILED(hRes) || pEnum == nullptr) return FAILED(hRes) ? hRes : E_FAIL;

  const DWORD dwView = GetStyle() & LVS_TYPEMASK;
  // Views without columns need only the name, which spares the slower type and file status queries
  // for each item.
  const int nColumns =
      (dwView == LVS_REPORT || dwView == LVS_LIST) ? GetSortHeader().GetItemCount() : 1;
  LPITEMIDLIST pidlTemp = nullptr;
  ULONG dwFetched = 1;
  while (pEnum->Next(1, &pidlTemp, &dwFetched) == S_OK && dwFetched != 0) {
    // This reference belongs to the record. The enumerated pidlTemp passes to it as well, as the
    // relative list, and so is not freed in the loop.
    pParentFolder->AddRef();
    LPSHELLITEMINFO pItem =
        NewItemInfo(pParentFolder, g_pShellManager->JoinPidls(pidlParent, pidlTemp), pidlTemp);

    LVITEMA lvItem{};
    lvItem.mask = LVIF_PARAM | LVIF_TEXT | LVIF_IMAGE;
    lvItem.iItem = GetItemCount();
    lvItem.pszText = (LPSTR) "";
    lvItem.lParam = (LPARAM)pItem;
    lvItem.iImage = GetItemIconIndex(lvItem.iItem, pItem);

    // On input the mask names the attributes wanted; on return it holds those the item has.
    ULONG dwAttr = SFGAO_DISPLAYATTRMASK;
    LPCITEMIDLIST apidl[1] = {pidlTemp};
    pParentFolder->GetAttributesOf(1, apidl, &dwAttr);
    if ((dwAttr & SFGAO_SHARE) != 0) {
      lvItem.mask |= LVIF_STATE;
      lvItem.stateMask |= LVIS_OVERLAYMASK;
      lvItem.state |= INDEXTOOVERLAYMASK(1);
    }
    // Ghosted items, such as hidden files, are drawn dimmed like items that have been cut.
    if ((dwAttr & SFGAO_GHOSTED) != 0) {
      lvItem.mask |= LVIF_STATE;
      lvItem.stateMask |= LVIS_CUT;
      lvItem.state |= LVIS_CUT;
    }

    int iItem = InsertItem(&lvItem);
    if (iItem < 0) {
      // The list refused the item: the record goes with it.
      ::ILFree(pItem->pidlFQ);
      ::ILFree(pItem->pidlRel);
      pParentFolder->Release();
      delete pItem;
      continue;
    }
    // Uses the index InsertItem returned, which can differ from the one asked for if the list
    // sorts itself.
    for (int iColumn = 0; iColumn < nColumns; iColumn++)
      SetItemText(iItem, iColumn, GetItemColumnText(iItem, iColumn, pItem));
    dwFetched = 0;
  }
  pEnum->Release();
  return S_OK;
}

// Gives an index into the system image lists set in InitList, or -1 when the shell has no icon for
// the item.
int CKitShellList::GetItemIconIndex(int, LPSHELLITEMINFO pItem) {
  if (pItem == nullptr) return -1;
  SHFILEINFOA sfi{};
  if (::SHGetFileInfoA((LPCSTR)pItem->pidlFQ, 0, &sfi, sizeof(sfi),
                       SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_LINKOVERLAY) == 0)
    return -1;
  return sfi.iIcon;
}

// Gets the file status through the item's path. Returns FALSE for items without a file system
// path, such as virtual folders, and when the path does not lead back to the same item.
BOOL CKitShellList::ItemStatus(LPSHELLITEMINFO pItem, CFileStatus& status) {
  char szPath[MAX_PATH] = {};
  if (pItem == nullptr || !::SHGetPathFromIDListA(pItem->pidlFQ, szPath)) return FALSE;
  // A name the GBK path cannot carry would give the status of another file, or none.
  LPITEMIDLIST pidlBack = ::ILCreateFromPathA(szPath);
  BOOL bSame = pidlBack != nullptr && ::ILIsEqual(pidlBack, pItem->pidlFQ);
  ::ILFree(pidlBack);
  return bSame && CFile::GetStatus(szPath, status);
}

// Size and date stay empty when ItemStatus fails, and the size also for directories and volumes.
CString CKitShellList::GetItemColumnText(int, int iColumn, LPSHELLITEMINFO pItem) {
  if (pItem == nullptr) return CString();
  switch (iColumn) {
    case kColumnName:
      return FileInfoText(pItem->pidlFQ, SHGFI_DISPLAYNAME);
    case kColumnType:
      return FileInfoText(pItem->pidlFQ, SHGFI_TYPENAME);
    case kColumnSize:
    case kColumnModified: {
      CFileStatus status;
      if (!ItemStatus(pItem, status)) return CString();
      CString str;
      if (iColumn == kColumnModified) {
        FormatDateText(status.m_mtime, str);
      } else if ((status.m_attribute & kNoSizeAttributes) == 0) {
        FormatSizeText(status.m_size, str);
      }
      return str;
    }
    default:
      return CString();
  }
}

// Shows whole kilobytes, grouped in the user's locale. For 1234567 bytes, 1234567 / 1024 + 1 is
// 1206; a US English locale formats it as "1,206.00", the decimals are cut, and the result is
// "1,206 KB". The added 1 keeps small files from showing as 0, which is left to empty ones. If
// formatting fails, the plain digits remain.
void CKitShellList::FormatSizeText(ULONGLONG ulSize, CString& str) {
  CString strSize;
  if (ulSize == 0) {
    strSize = "0";
  } else {
    strSize.Format("%llu", (unsigned long long)(ulSize / 1024 + 1));
    char szNumOut[64] = {};
    if (::GetNumberFormatA(LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE, strSize, nullptr, szNumOut,
                           (int)sizeof(szNumOut)) > 0) {
      strSize = szNumOut;
      // Sizes are whole: the decimals the locale adds go.
      char szDecimal[8] = {};
      if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, szDecimal, (int)sizeof(szDecimal)) > 0 &&
          szDecimal[0] != 0) {
        // Searches from the end, since the decimal separator comes after all the grouping marks.
        int nDecimal = strSize.ReverseFind(szDecimal[0]);
        if (nDecimal >= 0) strSize = strSize.Left(nDecimal);
      }
    }
  }
  str = strSize + " KB";
}

void CKitShellList::FormatDateText(const CTime& tmDate, CString& str) {
  COleDateTime date((time_t)tmDate.GetTime());
  str = date.Format(0, LOCALE_USER_DEFAULT);
}

// Orders two rows by their records: negative, zero or positive. Null records and unknown columns
// count as equal.
int CKitShellList::CompareRows(LPARAM lParam1, LPARAM lParam2, int iColumn) {
  auto* pItem1 = reinterpret_cast<LPSHELLITEMINFO>(lParam1);
  auto* pItem2 = reinterpret_cast<LPSHELLITEMINFO>(lParam2);
  if (pItem1 == nullptr || pItem2 == nullptr) return 0;

  switch (iColumn) {
    case kColumnName: {
      if (pItem1->pParentFolder == nullptr) return 0;
      // Leaves the name order to the folder, which takes ID lists relative to itself. Both rows
      // must therefore come from the same folder, as those of one fill do.
      HRESULT hr = pItem1->pParentFolder->CompareIDs(0, pItem1->pidlRel, pItem2->pidlRel);
      // The result sits in the low 16 bits as a signed number. The cast to short restores the
      // sign: 0xFFFF becomes -1 and not 65535.
      return FAILED(hr) ? 0 : (short)HRESULT_CODE(hr);
    }
    case kColumnType: {
      CString str1 = FileInfoText(pItem1->pidlFQ, SHGFI_TYPENAME);
      CString str2 = FileInfoText(pItem2->pidlFQ, SHGFI_TYPENAME);
      if (str1.IsEmpty() || str2.IsEmpty()) return 0;
      return str1.CompareNoCase(str2);
    }
    case kColumnSize:
    case kColumnModified: {
      CFileStatus status1, status2;
      // An item without file status goes before one that has it.
      if (!ItemStatus(pItem1, status1)) return -1;
      if (!ItemStatus(pItem2, status2)) return 1;
      if (iColumn == kColumnSize)
        return status1.m_size < status2.m_size ? -1 : status1.m_size == status2.m_size ? 0 : 1;
      return status1.m_mtime < status2.m_mtime ? -1 : status1.m_mtime == status2.m_mtime ? 0 : 1;
    }
    default:
      return 0;
  }
}

// Gives the item's file system path, or FALSE and an empty string. The path is turned back into an
// ID list and compared, so a path that lost characters in conversion is not handed out.
BOOL CKitShellList::GetItemPathText(CString& strPath, int iItem) const {
  strPath.Empty();
  auto* pItem = reinterpret_cast<LPSHELLITEMINFO>(GetItemData(iItem));
  if (pItem == nullptr || pItem->pidlFQ == nullptr) return FALSE;
  char szPath[MAX_PATH] = {};
  if (!::SHGetPathFromIDListA(pItem->pidlFQ, szPath)) return FALSE;
  LPITEMIDLIST pidlBack = ::ILCreateFromPathA(szPath);
  BOOL bSame = pidlBack != nullptr && ::ILIsEqual(pidlBack, pItem->pidlFQ);
  ::ILFree(pidlBack);
  if (!bSame) return FALSE;
  strPath = szPath;
  return TRUE;
}

// FALSE and an empty string when no folder is set or the folder is virtual and has no path.
BOOL CKitShellList::GetFolderPathText(CString& strPath) const {
  strPath.Empty();
  if (m_pidlCurFQ == nullptr) return FALSE;
  char szPath[MAX_PATH] = {};
  if (!::SHGetPathFromIDListA(m_pidlCurFQ, szPath)) return FALSE;
  strPath = szPath;
  return TRUE;
}

// Runs a command picked from a menu filled with kFirstShellCommand as its base. The parent gets
// WM_AFTER_SHELL_COMMAND only on success, with the menu id and not the offset in wParam.
BOOL CKitShellList::InvokeShellCommand(IContextMenu* pcm, UINT uiCmd) {
  CMINVOKECOMMANDINFO cmi{};
  cmi.cbSize = sizeof(cmi);
  cmi.fMask = 0;
  CWnd* pParent = GetParent();
  cmi.hwnd = pParent != nullptr ? pParent->GetSafeHwnd() : nullptr;
  // The shell expects the offset from the first id given to QueryContextMenu: menu id 1 is command
  // 0.
  cmi.lpVerb = MAKEINTRESOURCEA(uiCmd - kFirstShellCommand);
  cmi.lpParameters = nullptr;
  cmi.lpDirectory = nullptr;
  cmi.nShow = SW_SHOWNORMAL;
  cmi.dwHotKey = 0;
  cmi.hIcon = nullptr;
  if (FAILED(pcm->InvokeCommand(&cmi))) return FALSE;
  if (pParent != nullptr) pParent->SendMessage(WM_AFTER_SHELL_COMMAND, (WPARAM)uiCmd);
  return TRUE;
}

// Enters a folder within this list; for anything else, runs the default command of its shell menu,
// without showing that menu.
void CKitShellList::OpenItem(int iItem) {
  auto* pInfo = reinterpret_cast<LPSHELLITEMINFO>(GetItemData(iItem));
  if (pInfo == nullptr || pInfo->pParentFolder == nullptr || pInfo->pidlRel == nullptr) return;

  IShellFolder* psfFolder = pInfo->pParentFolder;
  LPCITEMIDLIST apidl[1] = {pInfo->pidlRel};
  // Asks about this one attribute; GetAttributesOf clears the bit if the item is not a folder.
  ULONG ulAttrs = SFGAO_FOLDER;
  psfFolder->GetAttributesOf(1, apidl, &ulAttrs);
  if ((ulAttrs & SFGAO_FOLDER) != 0) {
    ShowFolder(pInfo);
    // ShowFolder has deleted the rows, so pInfo must not be touched any more.
    return;
  }

  IContextMenu* pcm = nullptr;
  if (FAILED(psfFolder->GetUIObjectOf(GetParent() != nullptr ? GetParent()->GetSafeHwnd() : nullptr, 1, apidl,
                                      IID_IContextMenu, nullptr, (void**)&pcm)) ||
      pcm == nullptr)
    return;
  HMENU hPopup = ::CreatePopupMenu();
  if (hPopup != nullptr) {
    pcm->QueryContextMenu(hPopup, 0, kFirstShellCommand, kLastShellCommand, CMF_DEFAULTONLY | CMF_EXPLORE);
    UINT uiCmd = ::GetMenuDefaultItem(hPopup, FALSE, 0);
    // GetMenuDefaultItem returns -1 cast to UINT when the menu has no default.
    if (uiCmd != (UINT)-1 && uiCmd != 0) InvokeShellCommand(pcm, uiCmd);
    ::DestroyMenu(hPopup);
  }
  pcm->Release();
}

void CKitShellList::OnDblClk(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  OpenItem(GetNextItem(-1, LVNI_FOCUSED));
}

void CKitShellList::OnReturn(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  OpenItem(GetNextItem(-1, LVNI_FOCUSED));
}

// Shows the shell's menu for the clicked and selected items and runs the chosen command. With
// m_bContextMenu off, the message gets its default handling. A click beside the items opens
// nothing.
void CKitShellList::OnContextMenu(CWnd* pWnd, CPoint point) {
  if (s_pContextMenu2 != nullptr) return;
  if (!m_bContextMenu) {
    Default();
    return;
  }
  if (m_psfCurFolder == nullptr || g_pShellManager == nullptr) return;
  (void)pWnd;

  int nClickedItem = -1;
  // WM_CONTEXTMENU carries the position (-1, -1) when it comes from the keyboard.
  if (point.x == -1 && point.y == -1) {
    // From the keyboard: below the last selected item.
    if (GetSelectedCount() == 0) return;
    int nLast = -1;
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) nLast = i;
    CRect rectItem;
    if (!GetItemRect(nLast, rectItem, LVIR_BOUNDS)) return;
    point = CPoint(rectItem.left, rectItem.bottom + 1);
    ClientToScreen(&point);
  } else {
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    UINT uFlags = 0;
    nClickedItem = HitTest(ptClient, &uFlags);
    if (nClickedItem < 0 || (uFlags & LVHT_ONITEM) == 0) return;
  }

  // The clicked item first, then the other selected items in list order.
  const UINT nSelected = GetSelectedCount();
  // One slot more than the selection, in case the clicked item is not part of it: with three
  // selected, a fourth clicked one still fits.
  const UINT nMax = nSelected + 1;
  auto** pPidls = (LPCITEMIDLIST*)CoTaskMemAlloc(sizeof(LPCITEMIDLIST) * nMax);
  if (pPidls == nullptr) return;
  UINT nCount = 0;
  if (nClickedItem >= 0) {
    if (auto* pInfo = reinterpret_cast<LPSHELLITEMINFO>(GetItemData(nClickedItem)); pInfo != nullptr)
      pPidls[nCount++] = pInfo->pidlRel;
  }
  for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0 && nCount < nMax; i = GetNextItem(i, LVNI_SELECTED)) {
    if (i == nClickedItem) continue;
    if (auto* pInfo = reinterpret_cast<LPSHELLITEMINFO>(GetItemData(i)); pInfo != nullptr)
      pPidls[nCount++] = pInfo->pidlRel;
  }

  IContextMenu* pcm = nullptr;
  // The lists are relative to the current folder, which is the parent of all rows, so one call
  // covers them all.
  if (nCount > 0 &&
      SUCCEEDED(m_psfCurFolder->GetUIObjectOf(GetSafeHwnd(), nCount, pPidls, IID_IContextMenu, nullptr,
                                              (void**)&pcm)) &&
      pcm != nullptr) {
    IContextMenu2* pcm2 = nullptr;
    // The static takes over the reference from QueryInterface and is released after the menu
    // closes. If the interface is missing it stays null and WindowProc forwards nothing.
    if (SUCCEEDED(pcm->QueryInterface(IID_IContextMenu2, (void**)&pcm2))) s_pContextMenu2 = pcm2;
    HMENU hPopup = ::CreatePopupMenu();
    if (hPopup != nullptr) {
      pcm->QueryContextMenu(hPopup, 0, kFirstShellCommand, kLastShellCommand, CMF_EXPLORE);
      // The list is the menu's owner, so the messages for drawing and filling sub-menus arrive in
      // its WindowProc. TPM_RETURNCMD returns the chosen id here instead of posting WM_COMMAND.
      UINT uiCmd = (UINT)::TrackPopupMenu(hPopup, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0,
                                          GetSafeHwnd(), nullptr);
      if (uiCmd != 0) {
        // The default command on one folder enters it.
        BOOL bEntered = FALSE;
        if (nSelected == 1 && uiCmd == ::GetMenuDefaultItem(hPopup, FALSE, 0)) {
          int iItem = GetNextItem(-1, LVNI_SELECTED);
          auto* pInfo = reinterpret_cast<LPSHELLITEMINFO>(GetItemData(iItem));
          if (pInfo != nullptr && pInfo->pParentFolder != nullptr) {
            LPCITEMIDLIST apidl[1] = {pInfo->pidlRel};
            ULONG ulAttrs = SFGAO_FOLDER;
            pInfo->pParentFolder->GetAttributesOf(1, apidl, &ulAttrs);
            if ((ulAttrs & SFGAO_FOLDER) != 0) {
              bEntered = TRUE;
              // Deletes the rows, and with them the ID lists that pPidls points to; the array is
              // not read after this.
              ShowFolder(pInfo);
            }
          }
        }
        if (!bEntered) InvokeShellCommand(pcm, uiCmd);
      }
      ::DestroyMenu(hPopup);
    }
    // Clearing the pointer ends the forwarding in WindowProc and lets the next context menu open.
    if (s_pContextMenu2 != nullptr) {
      s_pContextMenu2->Release();
      s_pContextMenu2 = nullptr;
    }
    pcm->Release();
  }
  // Frees just the array; the ID lists in it belong to the rows' records.
  CoTaskMemFree(pPidls);
}

LRESULT CKitShellList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Owner-drawn shell sub-menus while the shell menu is tracked.
  if (s_pContextMenu2 != nullptr &&
      (message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_INITMENUPOPUP)) {
    // Without this, sub-menus that the shell fills or draws on demand, such as "Send To", would
    // come up empty or unpainted.
    s_pContextMenu2->HandleMenuMsg(message, wParam, lParam);
    return 0;
  }
  return CKitListCtrl::WindowProc(message, wParam, lParam);
}
