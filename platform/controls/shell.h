// The shell namespace over the local file system: item identifier lists, folders and their
// enumerators, a small context menu of our own, special folders, file information (system
// image list icons and type names) and the folder-browse dialog.
//
// Namespace layout: the desktop (the empty item list) is the user's home folder; its items are
// the entries of the home folder plus "计算机", the file-system root ("/"), under which every
// other folder lives. An item id stores one on-disk name (UTF-8, as the file system has it);
// everything handed to callers is GBK.
//
// Item layout (little-endian): WORD cb (the whole item), BYTE kind (SHID_*), the on-disk name
// bytes, a terminating 0. A list ends with a WORD 0.
#pragma once

#include "platform/core/com.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

struct IBindCtx;
typedef IBindCtx* LPBC;

// ---- Item id lists ----------------------------------------------------------------------------
#pragma pack(push, 1)
struct SHITEMID {
  WORD cb;
  BYTE abID[1];
};
struct ITEMIDLIST {
  SHITEMID mkid;
};
#pragma pack(pop)
typedef SHITEMID* LPSHITEMID;
typedef const SHITEMID* LPCSHITEMID;
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef ITEMIDLIST* PIDLIST_ABSOLUTE;
typedef const ITEMIDLIST* PCIDLIST_ABSOLUTE;
typedef ITEMIDLIST* PITEMID_CHILD;
typedef const ITEMIDLIST* PCUITEMID_CHILD;
typedef const ITEMIDLIST* PCUIDLIST_RELATIVE;

// Kinds of our item ids.
#define SHID_ROOT 0x23    // the file-system root ("计算机")
#define SHID_FOLDER 0x31  // a directory
#define SHID_FILE 0x32    // anything else

// Lists are allocated with the task allocator (CoTaskMemAlloc) and freed with ILFree.
UINT ILGetSize(LPCITEMIDLIST pidl);  // bytes with the terminator; 0 for null
LPITEMIDLIST ILGetNext(LPCITEMIDLIST pidl);  // the item after the first; null at the end
LPITEMIDLIST ILFindLastID(LPCITEMIDLIST pidl);
BOOL ILIsEmpty(LPCITEMIDLIST pidl);
LPITEMIDLIST ILClone(LPCITEMIDLIST pidl);
LPITEMIDLIST ILCloneFirst(LPCITEMIDLIST pidl);
LPITEMIDLIST ILCombine(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2);
BOOL ILRemoveLastID(LPITEMIDLIST pidl);  // FALSE for an empty list
BOOL ILIsEqual(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2);
void ILFree(LPITEMIDLIST pidl);
// The list of an absolute path (GBK); null when the path does not exist.
LPITEMIDLIST ILCreateFromPathA(LPCSTR pszPath);

// ---- Display names ------------------------------------------------------------------------------
#define STRRET_WSTR 0x0000
#define STRRET_OFFSET 0x0001
#define STRRET_CSTR 0x0002
struct STRRET {
  UINT uType;
  union {
    LPWSTR pOleStr;  // task allocator memory
    UINT uOffset;    // into the item id
    char cStr[MAX_PATH];
  };
};
typedef STRRET* LPSTRRET;
// Copies a display name into a buffer (GBK) and frees a STRRET_WSTR string.
HRESULT StrRetToBufA(STRRET* pstr, LPCITEMIDLIST pidl, LPSTR pszBuf, UINT cchBuf);
// A new task-allocator copy of the display name (GBK).
HRESULT StrRetToStrA(STRRET* pstr, LPCITEMIDLIST pidl, LPSTR* ppsz);

#define SHGDN_NORMAL 0x0000
#define SHGDN_INFOLDER 0x0001
#define SHGDN_FOREDITING 0x1000
#define SHGDN_FORADDRESSBAR 0x4000
#define SHGDN_FORPARSING 0x8000

#define SHCONTF_FOLDERS 0x0020
#define SHCONTF_NONFOLDERS 0x0040
#define SHCONTF_INCLUDEHIDDEN 0x0080

#define SFGAO_CANCOPY 0x00000001L
#define SFGAO_CANMOVE 0x00000002L
#define SFGAO_CANLINK 0x00000004L
#define SFGAO_CANRENAME 0x00000010L
#define SFGAO_CANDELETE 0x00000020L
#define SFGAO_HASPROPSHEET 0x00000040L
#define SFGAO_LINK 0x00010000L
#define SFGAO_SHARE 0x00020000L
#define SFGAO_READONLY 0x00040000L
#define SFGAO_GHOSTED 0x00008000L
#define SFGAO_HIDDEN 0x00080000L
#define SFGAO_DISPLAYATTRMASK 0x000FC000L
#define SFGAO_FILESYSANCESTOR 0x10000000L
#define SFGAO_FOLDER 0x20000000L
#define SFGAO_FILESYSTEM 0x40000000L
#define SFGAO_HASSUBFOLDER 0x80000000L
#define SFGAO_CONTENTSMASK 0x80000000L

extern const IID IID_IShellFolder;
extern const IID IID_IEnumIDList;
extern const IID IID_IContextMenu;
extern const IID IID_IContextMenu2;

struct IEnumIDList : public IUnknown {
  // Up to celt new item ids (each one task-allocator list the caller frees); S_FALSE when
  // fewer were left.
  virtual HRESULT Next(ULONG celt, LPITEMIDLIST* rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT Skip(ULONG celt) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumIDList** ppenum) = 0;

 protected:
  ~IEnumIDList() = default;
};
typedef IEnumIDList* LPENUMIDLIST;

struct IShellFolder : public IUnknown {
  // A path (absolute, or relative to this folder) to the item id list relative to this folder.
  virtual HRESULT ParseDisplayName(HWND hwnd, LPBC pbc, LPOLESTR pszDisplayName, ULONG* pchEaten,
                                   LPITEMIDLIST* ppidl, ULONG* pdwAttributes) = 0;
  virtual HRESULT EnumObjects(HWND hwnd, DWORD grfFlags, IEnumIDList** ppenumIDList) = 0;
  // The folder of a (relative) list: riid IID_IShellFolder.
  virtual HRESULT BindToObject(LPCITEMIDLIST pidl, LPBC pbc, REFIID riid, void** ppv) = 0;
  virtual HRESULT BindToStorage(LPCITEMIDLIST pidl, LPBC pbc, REFIID riid, void** ppv) = 0;
  // Folders first, then by name (case-insensitive, then exact): the low 16 bits of the
  // result hold -1, 0 or 1 (as a signed short).
  virtual HRESULT CompareIDs(LPARAM lParam, LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) = 0;
  virtual HRESULT CreateViewObject(HWND hwndOwner, REFIID riid, void** ppv) = 0;
  virtual HRESULT GetAttributesOf(UINT cidl, LPCITEMIDLIST* apidl, ULONG* rgfInOut) = 0;
  // IID_IContextMenu / IID_IContextMenu2 for the items.
  virtual HRESULT GetUIObjectOf(HWND hwndOwner, UINT cidl, LPCITEMIDLIST* apidl, REFIID riid, UINT* rgfReserved,
                                void** ppv) = 0;
  virtual HRESULT GetDisplayNameOf(LPCITEMIDLIST pidl, DWORD uFlags, STRRET* pName) = 0;
  virtual HRESULT SetNameOf(HWND hwnd, LPCITEMIDLIST pidl, LPCOLESTR pszName, DWORD uFlags,
                            LPITEMIDLIST* ppidlOut) = 0;

 protected:
  ~IShellFolder() = default;
};
typedef IShellFolder* LPSHELLFOLDER;

// ---- Context menu -----------------------------------------------------------------------------
#define CMF_NORMAL 0x00000000
#define CMF_DEFAULTONLY 0x00000001
#define CMF_VERBSONLY 0x00000002
#define CMF_EXPLORE 0x00000004
#define CMF_NOVERBS 0x00000008
#define CMF_CANRENAME 0x00000010

#define CMIC_MASK_HOTKEY 0x00000020
#define CMIC_MASK_ICON 0x00000010
#define CMIC_MASK_FLAG_NO_UI 0x00000400

#define GCS_VERBA 0x00000000
#define GCS_HELPTEXTA 0x00000001
#define GCS_VALIDATEA 0x00000002

// Our menu: "打开(&O)" (verb "open", the default item) and, unless CMF_DEFAULTONLY,
// a separator and "复制路径(&C)" (verb "copypath": the items' paths to the clipboard as text,
// one per line).
#define SHCMD_OPEN 0
#define SHCMD_COPYPATH 1

struct CMINVOKECOMMANDINFO {
  DWORD cbSize;
  DWORD fMask;
  HWND hwnd;
  LPCSTR lpVerb;  // MAKEINTRESOURCE(offset from idCmdFirst) or a verb name
  LPCSTR lpParameters;
  LPCSTR lpDirectory;
  int nShow;
  DWORD dwHotKey;
  HANDLE hIcon;
};
typedef CMINVOKECOMMANDINFO* LPCMINVOKECOMMANDINFO;

struct IContextMenu : public IUnknown {
  // Inserts the items at indexMenu with ids from idCmdFirst; returns MAKE_HRESULT(0, 0,
  // largest offset used + 1).
  virtual HRESULT QueryContextMenu(HMENU hmenu, UINT indexMenu, UINT idCmdFirst, UINT idCmdLast, UINT uFlags) = 0;
  virtual HRESULT InvokeCommand(LPCMINVOKECOMMANDINFO pici) = 0;
  virtual HRESULT GetCommandString(UINT_PTR idCmd, UINT uType, UINT* pReserved, LPSTR pszName, UINT cchMax) = 0;

 protected:
  ~IContextMenu() = default;
};
struct IContextMenu2 : public IContextMenu {
  // Our menus are not owner-drawn: the messages are accepted and ignored.
  virtual HRESULT HandleMenuMsg(UINT uMsg, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  ~IContextMenu2() = default;
};
typedef IContextMenu* LPCONTEXTMENU;
typedef IContextMenu2* LPCONTEXTMENU2;

// Runs the "open" verb for a path (GBK). The default opens with the desktop's opener
// (xdg-open through ShellExecute); tests replace it. Returns TRUE on success.
typedef BOOL (*AFX_SHELL_OPEN_HOOK)(HWND hwnd, LPCSTR pszPath);
AFX_SHELL_OPEN_HOOK AfxSetShellOpenHook(AFX_SHELL_OPEN_HOOK hook);

// ---- Folders ----------------------------------------------------------------------------------
HRESULT SHGetDesktopFolder(IShellFolder** ppshf);

#define CSIDL_DESKTOP 0x0000
#define CSIDL_PROGRAMS 0x0002
#define CSIDL_CONTROLS 0x0003
#define CSIDL_PERSONAL 0x0005
#define CSIDL_FAVORITES 0x0006
#define CSIDL_STARTUP 0x0007
#define CSIDL_RECENT 0x0008
#define CSIDL_SENDTO 0x0009
#define CSIDL_STARTMENU 0x000b
#define CSIDL_MYDOCUMENTS CSIDL_PERSONAL
#define CSIDL_MYMUSIC 0x000d
#define CSIDL_MYVIDEO 0x000e
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_DRIVES 0x0011
#define CSIDL_FONTS 0x0014
#define CSIDL_TEMPLATES 0x0015
#define CSIDL_APPDATA 0x001a
#define CSIDL_LOCAL_APPDATA 0x001c
#define CSIDL_COMMON_APPDATA 0x0023
#define CSIDL_WINDOWS 0x0024
#define CSIDL_SYSTEM 0x0025
#define CSIDL_PROGRAM_FILES 0x0026
#define CSIDL_MYPICTURES 0x0027
#define CSIDL_PROFILE 0x0028
#define CSIDL_FLAG_CREATE 0x8000

// Special folders: CSIDL_DESKTOP is the empty list (the home folder), CSIDL_DRIVES the
// root item, the others the lists of their folders: CSIDL_PERSONAL and the picture, music,
// video, desktop-directory and template folders from the XDG user directories
// ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/Documents …), CSIDL_APPDATA $XDG_CONFIG_HOME,
// CSIDL_LOCAL_APPDATA $XDG_DATA_HOME, CSIDL_PROFILE the home folder, CSIDL_FONTS
// ~/.local/share/fonts, CSIDL_WINDOWS / CSIDL_SYSTEM the system's folders.
// E_INVALIDARG for unknown ids; E_FAIL when the folder does not exist.
HRESULT SHGetSpecialFolderLocation(HWND hwndOwner, int nFolder, LPITEMIDLIST* ppidl);
// The path (GBK) of a special folder; CSIDL_DRIVES has none. With fCreate (or
// CSIDL_FLAG_CREATE) a missing folder is created.
BOOL SHGetSpecialFolderPathA(HWND hwndOwner, LPSTR pszPath, int csidl, BOOL fCreate);
// The file-system path (GBK) of an absolute list; FALSE for lists without one.
BOOL SHGetPathFromIDListA(LPCITEMIDLIST pidl, LPSTR pszPath);
#define SHGetPathFromIDList SHGetPathFromIDListA
#define SHGetSpecialFolderPath SHGetSpecialFolderPathA

// ---- File information -----------------------------------------------------------------------
#define SHGFI_ICON 0x000000100
#define SHGFI_DISPLAYNAME 0x000000200
#define SHGFI_TYPENAME 0x000000400
#define SHGFI_ATTRIBUTES 0x000000800
#define SHGFI_ICONLOCATION 0x000001000
#define SHGFI_EXETYPE 0x000002000
#define SHGFI_SYSICONINDEX 0x000004000
#define SHGFI_LINKOVERLAY 0x000008000
#define SHGFI_SELECTED 0x000010000
#define SHGFI_ATTR_SPECIFIED 0x000020000
#define SHGFI_LARGEICON 0x000000000
#define SHGFI_SMALLICON 0x000000001
#define SHGFI_OPENICON 0x000000002
#define SHGFI_SHELLICONSIZE 0x000000004
#define SHGFI_PIDL 0x000000008
#define SHGFI_USEFILEATTRIBUTES 0x000000010

struct SHFILEINFOA {
  HICON hIcon;
  int iIcon;
  DWORD dwAttributes;
  CHAR szDisplayName[MAX_PATH];
  CHAR szTypeName[80];
};
typedef SHFILEINFOA SHFILEINFO;

// pszPath is a GBK path, or an LPCITEMIDLIST with SHGFI_PIDL. With SHGFI_USEFILEATTRIBUTES the
// file need not exist (dwFileAttributes tells folder or file). Returns the system image list
// (HIMAGELIST) with SHGFI_SYSICONINDEX, otherwise nonzero on success; 0 when the item does
// not exist. SHGFI_ICON hands out a new icon (DestroyIcon it).
DWORD_PTR SHGetFileInfoA(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFOA* psfi, UINT cbFileInfo, UINT uFlags);
#define SHGetFileInfo SHGetFileInfoA

// System image list indexes (both sizes hold the same pictures). Overlay 1 is the share
// hand, overlay 2 the link arrow.
enum {
  SHIL_INDEX_FILE = 0,
  SHIL_INDEX_FOLDER,
  SHIL_INDEX_FOLDER_OPEN,
  SHIL_INDEX_COMPUTER,
  SHIL_INDEX_DESKTOP,
  SHIL_INDEX_TEXT,
  SHIL_INDEX_IMAGE,
  SHIL_INDEX_PROGRAM,
  SHIL_INDEX_DOCUMENT,
  SHIL_INDEX_SHARE,
  SHIL_INDEX_LINK,
  SHIL_INDEX_COUNT
};
// The process-wide system image lists (never destroy them).
HIMAGELIST AfxGetSystemImageList(BOOL bSmall);

// ---- Folder browsing ----------------------------------------------------------------------------
#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_STATUSTEXT 0x00000004
#define BIF_RETURNFSANCESTORS 0x00000008
#define BIF_EDITBOX 0x00000010
#define BIF_VALIDATE 0x00000020
#define BIF_NEWDIALOGSTYLE 0x00000040
#define BIF_USENEWUI (BIF_NEWDIALOGSTYLE | BIF_EDITBOX)
#define BIF_BROWSEINCLUDEFILES 0x00004000

#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_VALIDATEFAILEDA 3
#define BFFM_SETSTATUSTEXTA (WM_USER + 100)
#define BFFM_ENABLEOK (WM_USER + 101)
#define BFFM_SETSELECTIONA (WM_USER + 102)
#define BFFM_SETSELECTION BFFM_SETSELECTIONA
#define BFFM_SETSTATUSTEXT BFFM_SETSTATUSTEXTA
#define BFFM_VALIDATEFAILED BFFM_VALIDATEFAILEDA

typedef int(CALLBACK* BFFCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);
struct BROWSEINFOA {
  HWND hwndOwner;
  LPCITEMIDLIST pidlRoot;  // null: the desktop
  LPSTR pszDisplayName;    // MAX_PATH bytes: the chosen folder's display name
  LPCSTR lpszTitle;        // text above the tree
  UINT ulFlags;
  BFFCALLBACK lpfn;
  LPARAM lParam;
  int iImage;  // the chosen folder's system image index
};
typedef BROWSEINFOA BROWSEINFO;
typedef BROWSEINFOA* LPBROWSEINFOA;
typedef BROWSEINFOA* LPBROWSEINFO;

// Shows the "浏览文件夹" dialog: a tree of the namespace below the root, the title, and with
// BIF_EDITBOX an edit for a path. The callback gets BFFM_INITIALIZED (it may send
// BFFM_SETSELECTION with wParam TRUE and a GBK path, or FALSE and a list), BFFM_SELCHANGED
// (lParam: the absolute list) and, with BIF_VALIDATE, BFFM_VALIDATEFAILED for a typed path
// that does not exist (return 0 to close anyway). Returns the chosen absolute list (ILFree
// it), or null when cancelled.
LPITEMIDLIST SHBrowseForFolderA(LPBROWSEINFOA lpbi);
#define SHBrowseForFolder SHBrowseForFolderA

// ---- Helpers shared by the dialogs -----------------------------------------------------------
// The home folder (GBK, no trailing '/').
CString AfxShellHomeFolder();
