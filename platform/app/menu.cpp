// CMenu: the framework's object wrapper of a menu handle, with the per-thread maps that tie
// handles to objects (permanent ones from Attach / Create / Load, temporary ones from
// FromHandle that live until the thread's next idle time).
#include "platform/app/menu.h"

#include <unordered_map>

#include "platform/app/menu_internal.h"
#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"

// Most methods here pass straight through to the global menu functions on m_hMenu; the real work
// is keeping handle, object and map in step. Attach, which the create and load methods end in,
// registers an object as the one that owns a handle. Detach undoes that, and DestroyMenu and the
// destructor run through it. Owner-draw messages arrive through hooks set on CWnd at start-up and
// go to a registered object's virtual DrawItem or MeasureItem. The maps belong to one thread, so
// an object attached on one thread is not found from another.
IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

struct MenuMaps {
  std::unordered_map<HMENU, CMenu*> permanent;
  std::unordered_map<HMENU, CMenu*> temporary;
  ~MenuMaps() {
    for (auto& e : temporary) {
      // Clearing the handle first makes ~CMenu return early from DestroyMenu. Otherwise deleting
      // the wrapper would destroy a menu it only refers to, and Detach would reach into the maps
      // during their own destruction.
      e.second->m_hMenu = nullptr;  // a wrapper never owns the menu
      delete e.second;
    }
  }
};

MenuMaps& Maps() {
  thread_local MenuMaps maps;
  return maps;
}

HBITMAP BitmapOf(const CBitmap* p) { return p ? (HBITMAP)p->m_hObject : nullptr; }

// Whether `menu` (or one of its submenus) holds an owner-drawn item with this id and data.
bool HoldsOwnerDrawItem(HMENU menu, UINT id, ULONG_PTR data, int depth = 0) {
  int n = GetMenuItemCount(menu);
  for (int i = 0; i < n && depth < 16; i++) {
    menuimpl::ItemInfo it = menuimpl::ReadItem(menu, i);
    if (it.OwnerDraw() && it.id == id && it.data == data) return true;
    if (it.sub && HoldsOwnerDrawItem(it.sub, id, data, depth + 1)) return true;
  }
  return false;
}

CMenu* MenuFromHandleForWindows(HMENU h) { return CMenu::FromHandle(h); }

// The bool exists only so that its initialiser installs the hooks during static initialisation,
// with no explicit set-up call.
const bool s_hooks = [] {
  CWnd::SetMenuOwnerDrawHooks(AfxMenuDrawItem, AfxMenuMeasureItem);
  CWnd::SetMenuFromHandleHook(MenuFromHandleForWindows);
  return true;
}();

}  // namespace

CMenu::~CMenu() { DestroyMenu(); }

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu) {
  if (!hMenu) return nullptr;
  MenuMaps& m = Maps();
  // The permanent map comes first because a handle can be in both: FromHandle may have made a
  // temporary wrapper before some CMenu was attached.
  auto p = m.permanent.find(hMenu);
  if (p != m.permanent.end()) return p->second;
  auto t = m.temporary.find(hMenu);
  if (t != m.temporary.end()) return t->second;
  CMenu* w = new CMenu;
  w->m_hMenu = hMenu;
  m.temporary[hMenu] = w;
  return w;
}

CMenu* PASCAL CMenu::FromHandlePermanent(HMENU hMenu) {
  if (!hMenu) return nullptr;
  MenuMaps& m = Maps();
  auto p = m.permanent.find(hMenu);
  return p == m.permanent.end() ? nullptr : p->second;
}

void PASCAL CMenu::DeleteTempMap() {
  MenuMaps& m = Maps();
  // The map is moved out and left empty before anything is deleted, so the loop never walks a map
  // that other code can reach.
  auto temps = std::move(m.temporary);
  m.temporary.clear();
  for (auto& e : temps) {
    e.second->m_hMenu = nullptr;
    delete e.second;
  }
}

BOOL CMenu::Attach(HMENU hNewMenu) {
  // The null test also turns a failed ::CreateMenu or ::CreatePopupMenu into FALSE, since their
  // result is passed in unchecked.
  if (m_hMenu || !hNewMenu) return FALSE;
  MenuMaps& m = Maps();
  // A temporary wrapper of the same handle stays valid but no longer shadows this one.
  m.permanent[hNewMenu] = this;
  m_hMenu = hNewMenu;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  if (h) {
    MenuMaps& m = Maps();
    auto p = m.permanent.find(h);
    // The entry is erased only if it names this object. A temporary wrapper of the same handle
    // must not unregister the permanent one.
    if (p != m.permanent.end() && p->second == this) m.permanent.erase(p);
  }
  m_hMenu = nullptr;
  return h;
}

// m_hMenu is tested before the menu is created; Attach would refuse a second handle, and the new
// menu would then have no owner.
BOOL CMenu::CreateMenu() { return m_hMenu ? FALSE : Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return m_hMenu ? FALSE : Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName) {
  if (m_hMenu) return FALSE;
  HMENU h = ::LoadMenuA(nullptr, lpszResourceName);
  if (!h) return FALSE;
  return Attach(h);
}

BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate) {
  if (m_hMenu) return FALSE;
  HMENU h = ::LoadMenuIndirectA(lpMenuTemplate);
  if (!h) return FALSE;
  return Attach(h);
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  // Detaching first removes the map entry while the handle is still valid. The object ends up
  // empty whatever ::DestroyMenu returns, so a second call just gives FALSE.
  HMENU h = Detach();
  return ::DestroyMenu(h);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
  return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp) {
  // The bitmap handle travels in the text pointer argument; MF_BITMAP marks it as a handle, not a
  // string.
  return ::AppendMenuA(m_hMenu, nFlags | MF_BITMAP, nIDNewItem, (LPCSTR)BitmapOf(pBmp));
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
  return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp) {
  return ::InsertMenuA(m_hMenu, nPosition, nFlags | MF_BITMAP, nIDNewItem, (LPCSTR)BitmapOf(pBmp));
}
BOOL CMenu::InsertMenuItem(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos) {
  return ::InsertMenuItemA(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
  return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp) {
  return ::ModifyMenuA(m_hMenu, nPosition, nFlags | MF_BITMAP, nIDNewItem, (LPCSTR)BitmapOf(pBmp));
}
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
  // A submenu destroyed with its item must not stay in the maps under a dead handle.
  HMENU sub = nullptr;
  // The submenu handle has to be read before the deletion, because afterwards the item that leads
  // to it is gone.
  if (nFlags & MF_BYPOSITION) {
    sub = ::GetSubMenu(m_hMenu, (int)nPosition);
  } else {
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_SUBMENU;
    if (::GetMenuItemInfoA(m_hMenu, nPosition, FALSE, &mi)) sub = mi.hSubMenu;
  }
  BOOL ok = ::DeleteMenu(m_hMenu, nPosition, nFlags);
  // IsMenu confirms that the submenu really died. Its permanent object then loses the handle, so
  // its destructor will not try to destroy the menu again.
  if (ok && sub && !::IsMenu(sub)) {
    MenuMaps& m = Maps();
    auto p = m.permanent.find(sub);
    if (p != m.permanent.end()) {
      p->second->m_hMenu = nullptr;
      m.permanent.erase(p);
    }
    auto t = m.temporary.find(sub);
    if (t != m.temporary.end()) t->second->m_hMenu = nullptr;
  }
  return ok;
}

BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos) {
  return ::GetMenuItemInfoA(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}
BOOL CMenu::SetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos) {
  return ::SetMenuItemInfoA(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

int CMenu::GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const {
  return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  // The first call only measures. For the text "Open" it gives 4, so the second call gets a 5-byte
  // buffer, with room for the terminator.
  int n = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
  if (n <= 0) {
    rString.Empty();
    return 0;
  }
  n = ::GetMenuStringA(m_hMenu, nIDItem, rString.GetBuffer(n + 1), n + 1, nFlags);
  rString.ReleaseBuffer(n);
  return n;
}

// The result may be a temporary wrapper, so do not keep it past the next DeleteTempMap. An item
// without a submenu gives null.
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
// A result of -1 becomes 0xFFFFFFFF through the cast, so test for that before using the count as a
// loop bound.
UINT CMenu::GetMenuItemCount() const { return (UINT)::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return (UINT)::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
  return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }
BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }
// The global function takes these two arguments in the opposite order.
UINT CMenu::GetDefaultItem(UINT gmdiFlags, BOOL fByPos) { return ::GetMenuDefaultItem(m_hMenu, fByPos, gmdiFlags); }
BOOL CMenu::SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked, const CBitmap* pBmpChecked) {
  return ::SetMenuItemBitmaps(m_hMenu, nPosition, nFlags, BitmapOf(pBmpUnchecked), BitmapOf(pBmpChecked));
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  // With TPM_RETURNCMD the BOOL carries a command id, so compare it with zero, not with TRUE.
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->GetSafeHwnd() : nullptr, lpRect);
}
BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm) {
  return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, pWnd ? pWnd->GetSafeHwnd() : nullptr, lptpm);
}

// The base versions do nothing, yet the routing functions below still report the item as handled;
// derived classes override both.
void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL AfxMenuDrawItem(LPDRAWITEMSTRUCT dis) {
  if (!dis || dis->CtlType != ODT_MENU) return FALSE;
  // For ODT_MENU items hwndItem holds the menu handle. Only permanent objects are looked up, since
  // a temporary wrapper is a plain CMenu with no overrides.
  CMenu* m = CMenu::FromHandlePermanent((HMENU)dis->hwndItem);
  if (!m) return FALSE;
  m->DrawItem(dis);
  return TRUE;
}

BOOL AfxMenuMeasureItem(LPMEASUREITEMSTRUCT mis) {
  if (!mis || mis->CtlType != ODT_MENU) return FALSE;
  CMenu* m = CMenu::FromHandlePermanent(menuimpl::MeasuringMenu());
  // Reached when no menu is being measured or that menu has no permanent object. The search
  // includes submenus, so an item inside a popup can be measured by the CMenu of the menu above
  // it.
  if (!m) {
    for (auto& e : Maps().permanent)
      if (HoldsOwnerDrawItem(e.first, mis->itemID, mis->itemData)) {
        m = e.second;
        break;
      }
  }
  if (!m) return FALSE;
  m->MeasureItem(mis);
  return TRUE;
}
