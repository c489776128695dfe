// Menus of the application framework: CMenu (an object wrapper of a menu handle), popup menus
// shown and tracked by TrackPopupMenu(Ex) in their own windows with a modal loop, the menu bar
// of framed windows (drawn in the non-client area, tracked by mouse and keyboard), the system
// menu popup, and menus and accelerator tables loaded from the program's resources.
//
// The menu data (items, states, submenus) lives in platform/win/menu.h; this adds what shows
// and tracks menus.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/core/types.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "platform/app/afxmsg.h"

class CWnd;
class CBitmap;

// ---- TrackPopupMenu flags ---------------------------------------------------------------------
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_HORIZONTAL 0x0000L
#define TPM_VERTICAL 0x0040L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L
#define TPM_RECURSE 0x0001L
#define TPM_HORPOSANIMATION 0x0400L
#define TPM_HORNEGANIMATION 0x0800L
#define TPM_VERPOSANIMATION 0x1000L
#define TPM_VERNEGANIMATION 0x2000L
#define TPM_NOANIMATION 0x4000L
#define TPM_LAYOUTRTL 0x8000L

struct tagTPMPARAMS {
  UINT cbSize;
  RECT rcExclude;  // screen rectangle the popup must not cover
};
typedef tagTPMPARAMS TPMPARAMS;
typedef TPMPARAMS* LPTPMPARAMS;

// WM_MENUCHAR results (high word).
#define MNC_IGNORE 0
#define MNC_CLOSE 1
#define MNC_EXECUTE 2
#define MNC_SELECT 3

// Bitmap items with a system look (the item's bitmap handle is one of these values): the
// system-menu icon of a maximised MDI child (item data: the child's window) and the child's
// minimise / restore / close buttons on the frame's menu bar.
#define HBMMENU_CALLBACK ((HBITMAP)-1)
#define HBMMENU_SYSTEM ((HBITMAP)1)
#define HBMMENU_MBAR_RESTORE ((HBITMAP)2)
#define HBMMENU_MBAR_MINIMIZE ((HBITMAP)3)
#define HBMMENU_MBAR_CLOSE ((HBITMAP)5)
#define HBMMENU_MBAR_CLOSE_D ((HBITMAP)6)
#define HBMMENU_MBAR_MINIMIZE_D ((HBITMAP)7)
#define HBMMENU_POPUP_CLOSE ((HBITMAP)8)
#define HBMMENU_POPUP_RESTORE ((HBITMAP)9)
#define HBMMENU_POPUP_MAXIMIZE ((HBITMAP)10)
#define HBMMENU_POPUP_MINIMIZE ((HBITMAP)11)

// GetMenuDefaultItem flags.
#define GMDI_USEDISABLED 0x0001L
#define GMDI_GOINTOPOPUPS 0x0002L

// Owner-drawn items: ODT_MENU, DRAWITEMSTRUCT and MEASUREITEMSTRUCT come from afxmsg.h.

// ---- Menu templates (resources) -----------------------------------------------------------------------
// MENU: a 4-byte header (version 0, header size 0), then items: WORD flags (MF_POPUP, MF_END
// 0x80 on the last item of a level, MF_GRAYED ...), WORD id (not for popups), UTF-16 text;
// a popup's items follow it. MENUEX: header version 1, WORD offset to the items, DWORD help
// id; items DWORD type, DWORD state, DWORD id, WORD flags (0x01 popup, 0x80 last), UTF-16 text
// padded to a DWORD boundary, then for popups a DWORD help id and the submenu's items.
#ifndef MF_END
#define MF_END 0x00000080L
#endif

// ---- Functions ------------------------------------------------------------------------------------------
// Shows the popup menu at (x, y) (screen) for hWnd and tracks it until an item is chosen or
// the menu is dismissed. With TPM_RETURNCMD the chosen command id is returned (0 when
// dismissed) and nothing is sent; otherwise WM_COMMAND (WM_SYSCOMMAND for the system menu) is
// posted to hWnd and the result is TRUE when an item was chosen. Returns FALSE at once for an
// invalid menu or window, or when another menu is being tracked and TPM_RECURSE is not given.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm);
// Ends the innermost menu being tracked (as if dismissed).
BOOL EndMenu();
BOOL SetMenuItemBitmaps(HMENU hMenu, UINT uPosition, UINT uFlags, HBITMAP hBitmapUnchecked, HBITMAP hBitmapChecked);
LONG GetMenuCheckMarkDimensions();
// Screen rectangle of an item of a window's menu bar or of a popup being shown.
BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem);
int MenuItemFromPoint(HWND hWnd, HMENU hMenu, POINT ptScreen);

// Menus from RT_MENU resources (MENU or MENUEX templates; UTF-16 text becomes GBK).
HMENU LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName);
HMENU LoadMenuIndirectA(const void* lpMenuTemplate);
#define LoadMenu LoadMenuA
#define LoadMenuIndirect LoadMenuIndirectA
// Accelerator tables from RT_ACCELERATOR resources (8-byte entries: WORD flags with 0x80 on
// the last entry, WORD key, WORD command, WORD padding). LoadAcceleratorsA (winuser.h) uses it.
HACCEL AfxLoadAcceleratorTable(HINSTANCE hInstance, LPCSTR lpTableName);

// ---- CMenu -----------------------------------------------------------------------------------------------
class CMenu : public CObject {
  DECLARE_DYNCREATE(CMenu)
 public:
  HMENU m_hMenu = nullptr;

  CMenu() = default;
  ~CMenu() override;  // destroys an attached menu
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  // Wrappers: a permanent one when some CMenu is attached to the handle, else a temporary one
  // owned by the thread's map until DeleteTempMap (the framework's idle time).
  static CMenu* PASCAL FromHandle(HMENU hMenu);
  static CMenu* PASCAL FromHandlePermanent(HMENU hMenu);
  static void PASCAL DeleteTempMap();
  BOOL Attach(HMENU hNewMenu);
  HMENU Detach();
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return GetSafeHmenu(); }
  BOOL operator==(const CMenu& menu) const { return m_hMenu == menu.m_hMenu; }
  BOOL operator!=(const CMenu& menu) const { return m_hMenu != menu.m_hMenu; }

  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL LoadMenu(LPCSTR lpszResourceName);
  BOOL LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCE(nIDResource)); }
  BOOL LoadMenuIndirect(const void* lpMenuTemplate);
  BOOL DestroyMenu();

  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp);
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp);
  BOOL InsertMenuItem(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp);
  BOOL RemoveMenu(UINT nPosition, UINT nFlags);
  BOOL DeleteMenu(UINT nPosition, UINT nFlags);

  BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
  BOOL SetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
  int GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const;
  int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
  CMenu* GetSubMenu(int nPos) const;
  UINT GetMenuItemCount() const;
  UINT GetMenuItemID(int nPos) const;
  UINT GetMenuState(UINT nID, UINT nFlags) const;

  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
  BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
  UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE);
  BOOL SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked, const CBitmap* pBmpChecked);

  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
  BOOL TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm);

  // Owner-drawn items of menus with a permanent CMenu: the window that gets WM_DRAWITEM /
  // WM_MEASUREITEM with ODT_MENU passes them here.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
};

// Routes WM_DRAWITEM / WM_MEASUREITEM of ODT_MENU items to the permanent CMenu of the item's
// menu (WM_MEASUREITEM carries no menu handle: the menu being measured by the popup code, or
// any permanent CMenu holding an owner-drawn item of that id and data). TRUE when a CMenu
// took it. Installed into CWnd's owner-draw hooks.
BOOL AfxMenuDrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
BOOL AfxMenuMeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
