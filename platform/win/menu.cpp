// Menus as data (items, states, submenus), the menu bar of windows and the default system menu.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/menu.h"
#include "platform/win/wm_internal.h"

#define ERROR_INVALID_MENU_HANDLE 1401L
#define ERROR_MENU_ITEM_NOT_FOUND 1456L

using namespace win;

namespace {

// Held by value in Menu::items, so a MenuItem pointer from FindItem is good only until that vector
// gains or loses an entry. The submenu goes down with its parent in DestroyTree; the bitmaps and
// the data value are only carried and are not freed here.
struct MenuItem {
  UINT type = MFT_STRING;  // MFT_* bits
  UINT state = 0;          // MFS_* bits
  UINT id = 0;
  HMENU sub = nullptr;
  std::string text;
  HBITMAP bmpChecked = nullptr, bmpUnchecked = nullptr, bmpItem = nullptr;
  ULONG_PTR data = 0;
};

// An HMENU is the address of this struct, cast. It counts as valid only while that address is
// listed in g_menus.
struct Menu {
  DWORD magic = 0x554E454D;  // "MENU"
  bool popup = false;
  std::vector<MenuItem> items;
};

// Never destroyed: menus are destroyed by objects whose own destructors may run after this
// file's at exit (a program that exit()s from inside its message loop, as Xlib does when the
// display goes away, still has its document templates and their menus).
std::vector<Menu*>& g_menus = *new std::vector<Menu*>;

// Compares the handle with the addresses of live menus before anything is read through it, so a
// null or foreign handle gives null instead of a bad read. Public functions that take an HMENU
// reach the struct through this search.
Menu* Lookup(HMENU h) {
  if (!h) return nullptr;
  for (Menu* m : g_menus)
    if ((HMENU)m == h) return m;
  return nullptr;
}

// Finds an item by command id (searching submenus) or by position.
MenuItem* FindItem(HMENU h, UINT item, bool byPos, Menu** owner = nullptr, int* index = nullptr) {
  Menu* m = Lookup(h);
  if (!m) return nullptr;
  // A position counts within h alone and never descends. owner and index are written only on a
  // hit, so callers can preset them and read the presets as "not found".
  if (byPos) {
    if (item >= m->items.size()) return nullptr;
    if (owner) *owner = m;
    if (index) *index = (int)item;
    return &m->items[item];
  }
  // Depth first in item order: with a popup holding id 5 followed by a plain item with id 5, the
  // one inside the popup is returned. Separators never match by id.
  for (size_t i = 0; i < m->items.size(); i++) {
    MenuItem& it = m->items[i];
    if (!it.sub && it.id == item && !(it.type & MFT_SEPARATOR)) {
      if (owner) *owner = m;
      if (index) *index = (int)i;
      return &it;
    }
    if (it.sub) {
      if (MenuItem* r = FindItem(it.sub, item, false, owner, index)) return r;
      // A popup answers to its own id only after nothing inside it matched.
      if (it.id == item) {
        if (owner) *owner = m;
        if (index) *index = (int)i;
        return &it;
      }
    }
  }
  return nullptr;
}

// Builds an item from the flag-style arguments of AppendMenu, InsertMenu and ModifyMenu. Type and
// state bits share one flag word there and are split here; what idNew and text mean depends on the
// flags.
MenuItem FromFlags(UINT flags, UINT_PTR idNew, LPCSTR text) {
  MenuItem it;
  it.type = flags & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY);
  it.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
  // A greyed item is also stored as disabled, so a test of either bit finds it.
  if (it.state & MF_GRAYED) it.state |= MF_DISABLED;
  if (flags & MF_POPUP) {
    // With MF_POPUP the id argument is the submenu's handle. Its low 32 bits become the id, which
    // is what a search by command compares for a popup.
    it.sub = (HMENU)idNew;
    it.id = (UINT)idNew;
  } else {
    it.id = (UINT)idNew;
  }
  // text is a real string only in the last case; for bitmap and owner-drawn items it carries a
  // handle or a caller's value and must not be read as characters.
  if (flags & MF_BITMAP)
    it.bmpItem = (HBITMAP)text;
  else if (flags & MF_OWNERDRAW)
    it.data = (ULONG_PTR)text;
  else if (!(flags & MF_SEPARATOR) && text)
    it.text = text;
  return it;
}

// Both handles are checked before anything changes, so a failed call leaves the menus as they
// were.
bool Insert(HMENU h, int pos, const MenuItem& it) {
  Menu* m = Lookup(h);
  if (!m) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return false;
  }
  if (it.sub) {
    Menu* s = Lookup(it.sub);
    if (!s) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return false;
    }
    // Attaching a menu makes it a popup, even one that came from CreateMenu.
    s->popup = true;
  }
  // Any position outside 0 to size, including -1, means append.
  if (pos < 0 || pos > (int)m->items.size()) pos = (int)m->items.size();
  m->items.insert(m->items.begin() + pos, it);
  return true;
}

void DestroyTree(HMENU h) {
  Menu* m = Lookup(h);
  if (!m) return;
  // Unlisted before the descent: a menu reached a second time through its own submenus is no
  // longer found by Lookup and is skipped, so nothing is deleted twice.
  g_menus.erase(std::find(g_menus.begin(), g_menus.end(), m));
  for (MenuItem& it : m->items)
    if (it.sub) DestroyTree(it.sub);
  // Deleted last, because the loop above walks its items.
  delete m;
}

HMENU NewMenu(bool popup) {
  Menu* m = new Menu;
  m->popup = popup;
  g_menus.push_back(m);
  return (HMENU)m;
}

}  // namespace

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }
BOOL IsMenu(HMENU h) { return Lookup(h) != nullptr; }

// Destroys the submenus too. References held by a parent item or a window are not cleared.
BOOL DestroyMenu(HMENU h) {
  if (!Lookup(h)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  DestroyTree(h);
  return TRUE;
}

BOOL AppendMenuA(HMENU h, UINT flags, UINT_PTR idNew, LPCSTR text) {
  return Insert(h, -1, FromFlags(flags, idNew, text)) ? TRUE : FALSE;
}

BOOL InsertMenuA(HMENU h, UINT pos, UINT flags, UINT_PTR idNew, LPCSTR text) {
  int index = -1;
  if (flags & MF_BYPOSITION) {
    index = pos == (UINT)-1 ? -1 : (int)pos;
  } else {
    Menu* owner = nullptr;
    // By command, the item found may sit in a submenu; the new item then goes in front of it in
    // that submenu, not in h.
    if (!FindItem(h, pos, false, &owner, &index)) {
      index = -1;  // not found: appended, as the original does
    } else if ((HMENU)owner != h) {
      return Insert((HMENU)owner, index, FromFlags(flags & ~(UINT)MF_BYPOSITION, idNew, text)) ? TRUE : FALSE;
    }
  }
  return Insert(h, index, FromFlags(flags & ~(UINT)MF_BYPOSITION, idNew, text)) ? TRUE : FALSE;
}

// Replaces the whole item: check marks, bitmaps, data and states not given in the flags are lost.
BOOL ModifyMenuA(HMENU h, UINT pos, UINT flags, UINT_PTR idNew, LPCSTR text) {
  MenuItem* it = FindItem(h, pos, (flags & MF_BYPOSITION) != 0);
  if (!it) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  // Read before the item is overwritten. The old submenu is destroyed unless the same handle is
  // being put back.
  HMENU oldSub = it->sub;
  *it = FromFlags(flags & ~(UINT)MF_BYPOSITION, idNew, text);
  if (oldSub && oldSub != it->sub) DestroyTree(oldSub);
  return TRUE;
}

static BOOL RemoveItem(HMENU h, UINT pos, UINT flags, bool destroy) {
  Menu* owner = nullptr;
  int index = -1;
  MenuItem* it = FindItem(h, pos, (flags & MF_BYPOSITION) != 0, &owner, &index);
  if (!it) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  // Copied out first, since erasing the item invalidates the pointer to it.
  HMENU sub = it->sub;
  owner->items.erase(owner->items.begin() + index);
  if (destroy && sub) DestroyTree(sub);
  return TRUE;
}
BOOL DeleteMenu(HMENU h, UINT pos, UINT flags) { return RemoveItem(h, pos, flags, true); }
// The submenu stays alive and is detached, so the caller must destroy it or attach it elsewhere.
BOOL RemoveMenu(HMENU h, UINT pos, UINT flags) { return RemoveItem(h, pos, flags, false); }

int GetMenuItemCount(HMENU h) {
  Menu* m = Lookup(h);
  if (!m) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return -1;
  }
  return (int)m->items.size();
}

// Popups have no command id to report and answer -1, the same as a bad position.
UINT GetMenuItemID(HMENU h, int pos) {
  Menu* m = Lookup(h);
  if (!m || pos < 0 || pos >= (int)m->items.size()) return (UINT)-1;
  const MenuItem& it = m->items[(size_t)pos];
  if (it.sub) return (UINT)-1;
  return it.id;
}

int GetMenuStringA(HMENU h, UINT item, LPSTR buf, int max, UINT flags) {
  MenuItem* it = FindItem(h, item, (flags & MF_BYPOSITION) != 0);
  if (!it) return 0;
  // Without a buffer the answer is the full length. Otherwise max includes the terminator: "Open"
  // with max 3 stores "Op" and returns 2.
  if (!buf || max <= 0) return (int)it->text.size();
  int n = std::min((int)it->text.size(), max - 1);
  memcpy(buf, it->text.data(), (size_t)n);
  buf[n] = 0;
  return n;
}

HMENU GetSubMenu(HMENU h, int pos) {
  Menu* m = Lookup(h);
  if (!m || pos < 0 || pos >= (int)m->items.size()) return nullptr;
  return m->items[(size_t)pos].sub;
}

UINT EnableMenuItem(HMENU h, UINT item, UINT enable) {
  MenuItem* it = FindItem(h, item, (enable & MF_BYPOSITION) != 0);
  if (!it) return (UINT)-1;
  UINT old = it->state & (MF_GRAYED | MF_DISABLED);
  // MF_ENABLED is zero, so passing it clears both bits. The earlier bits are returned, or -1 when
  // there is no such item.
  it->state = (it->state & ~(UINT)(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return old;
}

DWORD CheckMenuItem(HMENU h, UINT item, UINT check) {
  MenuItem* it = FindItem(h, item, (check & MF_BYPOSITION) != 0);
  if (!it) return (DWORD)-1;
  DWORD old = it->state & MF_CHECKED;
  it->state = (it->state & ~(UINT)MF_CHECKED) | (check & MF_CHECKED);
  return old;
}

BOOL CheckMenuRadioItem(HMENU h, UINT first, UINT last, UINT check, UINT flags) {
  bool byPos = (flags & MF_BYPOSITION) != 0;
  Menu* m = Lookup(h);
  if (!m) return FALSE;
  bool found = false;
  // Each id or position is looked up on its own, so gaps in the range are skipped. With 10 to 12
  // and check 11, item 11 gets the mark and the radio type while 10 and 12 lose only the mark.
  for (UINT i = first; i <= last; i++) {
    MenuItem* it = FindItem(h, i, byPos);
    if (!it) continue;
    if (i == check) {
      it->state |= MF_CHECKED;
      it->type |= MFT_RADIOCHECK;
      found = true;
    } else {
      it->state &= ~(UINT)MF_CHECKED;
    }
  }
  return found;
}

UINT GetMenuState(HMENU h, UINT item, UINT flags) {
  MenuItem* it = FindItem(h, item, (flags & MF_BYPOSITION) != 0);
  if (!it) return (UINT)-1;
  if (it->sub) {
    int n = GetMenuItemCount(it->sub);
    // A popup reports its item count above the low byte: three items give 0x300 plus flags. State
    // and type are cut to 8 bits to keep higher flags out of the count.
    return ((UINT)n << 8) | MF_POPUP | (it->state & 0xFF) | (it->type & 0xFF);
  }
  return it->state | it->type;
}

namespace {

// The item a MENUITEMINFO call is about; null, with the error set, for a record too small
// for the fields every version has, or an item that is not there.
MenuItem* ItemForInfo(HMENU h, UINT item, BOOL byPos, const MENUITEMINFOA* mi) {
  if (!mi || mi->cbSize < 44) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  MenuItem* it = FindItem(h, item, byPos != 0);
  if (!it) SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
  return it;
}

}  // namespace

BOOL GetMenuItemInfoA(HMENU h, UINT item, BOOL byPos, LPMENUITEMINFOA mi) {
  MenuItem* it = ItemForInfo(h, item, byPos, mi);
  if (!it) return FALSE;
  // Only members named in fMask are filled; the rest of the caller's record stays untouched.
  if (mi->fMask & (MIIM_FTYPE | MIIM_TYPE)) mi->fType = it->type;
  if (mi->fMask & MIIM_STATE) mi->fState = it->state;
  if (mi->fMask & MIIM_ID) mi->wID = it->id;
  if (mi->fMask & MIIM_SUBMENU) mi->hSubMenu = it->sub;
  if (mi->fMask & MIIM_CHECKMARKS) {
    mi->hbmpChecked = it->bmpChecked;
    mi->hbmpUnchecked = it->bmpUnchecked;
  }
  if (mi->fMask & MIIM_DATA) mi->dwItemData = it->data;
  // hbmpItem is the last member and absent from shorter records, so it is written only when cbSize
  // covers it.
  if ((mi->fMask & MIIM_BITMAP) && mi->cbSize >= sizeof(MENUITEMINFOA)) mi->hbmpItem = it->bmpItem;
  if ((mi->fMask & (MIIM_STRING | MIIM_TYPE)) && !(it->type & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW))) {
    // cch is the buffer size on entry and the copied length on return. With no buffer it returns
    // the full length, so a caller can ask first and then pass that length plus one.
    if (mi->dwTypeData && mi->cch > 0) {
      UINT n = std::min<UINT>((UINT)it->text.size(), mi->cch - 1);
      memcpy(mi->dwTypeData, it->text.data(), n);
      mi->dwTypeData[n] = 0;
      mi->cch = n;
    } else {
      mi->cch = (UINT)it->text.size();
    }
  } else if (mi->fMask & (MIIM_STRING | MIIM_TYPE)) {
    mi->cch = 0;
  }
  return TRUE;
}

BOOL SetMenuItemInfoA(HMENU h, UINT item, BOOL byPos, LPCMENUITEMINFOA mi) {
  MenuItem* it = ItemForInfo(h, item, byPos, mi);
  if (!it) return FALSE;
  // MIIM_TYPE sets type and content together, with dwTypeData read according to the type;
  // MIIM_FTYPE and MIIM_STRING below set one of them alone.
  if (mi->fMask & MIIM_TYPE) {
    it->type = mi->fType;
    if (!(mi->fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW))) it->text = mi->dwTypeData ? mi->dwTypeData : "";
    if (mi->fType & MFT_BITMAP) it->bmpItem = (HBITMAP)mi->dwTypeData;
  }
  if (mi->fMask & MIIM_FTYPE) it->type = mi->fType;
  if (mi->fMask & MIIM_STRING) it->text = mi->dwTypeData ? mi->dwTypeData : "";
  if (mi->fMask & MIIM_STATE) it->state = mi->fState;
  if (mi->fMask & MIIM_ID) it->id = mi->wID;
  if (mi->fMask & MIIM_SUBMENU) {
    if (mi->hSubMenu && !Lookup(mi->hSubMenu)) return FALSE;
    // Null detaches the submenu. Unlike ModifyMenuA, the previous one is not destroyed.
    it->sub = mi->hSubMenu;
  }
  if (mi->fMask & MIIM_CHECKMARKS) {
    it->bmpChecked = mi->hbmpChecked;
    it->bmpUnchecked = mi->hbmpUnchecked;
  }
  if (mi->fMask & MIIM_DATA) it->data = mi->dwItemData;
  if ((mi->fMask & MIIM_BITMAP) && mi->cbSize >= sizeof(MENUITEMINFOA)) it->bmpItem = mi->hbmpItem;
  return TRUE;
}

BOOL InsertMenuItemA(HMENU h, UINT item, BOOL byPos, LPCMENUITEMINFOA mi) {
  if (!mi || mi->cbSize < 44 || !Lookup(h)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int index = -1;
  HMENU target = h;
  if (byPos) {
    index = item == (UINT)-1 ? -1 : (int)item;
  } else {
    Menu* owner = nullptr;
    if (FindItem(h, item, false, &owner, &index)) target = (HMENU)owner;
  }
  MenuItem it;
  // A blank item goes in first and SetMenuItemInfoA then fills it, so both calls read the record
  // the same way.
  if (!Insert(target, index, it)) return FALSE;
  Menu* m = Lookup(target);
  // Finds where Insert really put the item: asked for 7 in a menu of three, it was appended, the
  // size is now 4 and the item is at 3.
  int at = index < 0 || index >= (int)m->items.size() ? (int)m->items.size() - 1 : index;
  if (!SetMenuItemInfoA(target, (UINT)at, TRUE, mi)) {
    // Takes the half-filled item out again, so a failed call adds nothing.
    m->items.erase(m->items.begin() + at);
    return FALSE;
  }
  // Insert saw only the blank item without a submenu, so the popup mark is set here.
  if (m->items[(size_t)at].sub)
    if (Menu* s = Lookup(m->items[(size_t)at].sub)) s->popup = true;
  return TRUE;
}

UINT GetMenuDefaultItem(HMENU h, UINT byPos, UINT) {
  Menu* m = Lookup(h);
  if (!m) return (UINT)-1;
  // Looks at this menu's own items only, not into submenus.
  for (size_t i = 0; i < m->items.size(); i++)
    if (m->items[i].state & MFS_DEFAULT) return byPos ? (UINT)i : m->items[i].id;
  return (UINT)-1;
}
BOOL SetMenuDefaultItem(HMENU h, UINT item, UINT byPos) {
  Menu* m = Lookup(h);
  if (!m) return FALSE;
  // Cleared before the search, so an item that is not found leaves this menu without a default, as
  // -1 does on purpose.
  for (MenuItem& it : m->items) it.state &= ~(UINT)MFS_DEFAULT;
  if (item == (UINT)-1) return TRUE;
  MenuItem* it = FindItem(h, item, byPos != 0);
  if (!it) return FALSE;
  it->state |= MFS_DEFAULT;
  return TRUE;
}

// ---- Menu bars and the system menu ---------------------------------------------------------------------------
BOOL SetMenu(HWND h, HMENU menu) {
  Wnd* w = FromHandle(h);
  // A child window has no menu bar; GetMenu and DestroyWindowMenus likewise do not treat its menu
  // field as a menu.
  if (!w || (w->style & WS_CHILD) || (menu && !Lookup(menu))) {
    SetLastError(w ? ERROR_INVALID_MENU_HANDLE : 1400L);
    return FALSE;
  }
  bool had = w->menu != nullptr;
  w->menu = menu;
  // Gaining or losing the bar changes the frame, so it is recalculated; swapping one menu for
  // another only needs a repaint. The previous menu is not destroyed and stays with the caller.
  if (had != (menu != nullptr))
    SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  else
    DrawMenuBar(h);
  return TRUE;
}

HMENU GetMenu(HWND h) {
  Wnd* w = FromHandle(h);
  if (!w || (w->style & WS_CHILD)) return nullptr;
  return w->menu;
}

BOOL DrawMenuBar(HWND h) {
  Wnd* w = FromHandle(h);
  if (!w) return FALSE;
  if (w->menu && ReallyVisible(w)) SendNcPaint(w, (HRGN)1);
  return TRUE;
}

namespace win {

// Builds the items without window-dependent states; GetSystemMenu sets those on each fetch.
HMENU CreateSystemMenu() {
  HMENU m = CreatePopupMenu();
  AppendMenuA(m, MF_STRING, SC_RESTORE, "还原(&R)");
  AppendMenuA(m, MF_STRING, SC_MOVE, "移动(&M)");
  AppendMenuA(m, MF_STRING, SC_SIZE, "大小(&S)");
  AppendMenuA(m, MF_STRING, SC_MINIMIZE, "最小化(&N)");
  AppendMenuA(m, MF_STRING, SC_MAXIMIZE, "最大化(&X)");
  AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(m, MF_STRING, SC_CLOSE, "关闭(&C)\tAlt+F4");
  SetMenuDefaultItem(m, SC_CLOSE, FALSE);
  return m;
}

// Both fields are nulled, so a second call does nothing.
void DestroyWindowMenus(Wnd* w) {
  if (w->sysMenu) DestroyMenu(w->sysMenu);
  w->sysMenu = nullptr;
  if (w->menu && !(w->style & WS_CHILD)) DestroyMenu(w->menu);
  w->menu = nullptr;
}

}  // namespace win

HMENU GetSystemMenu(HWND h, BOOL revert) {
  Wnd* w = FromHandle(h);
  if (!w) return nullptr;
  // Reverting only drops the current menu and returns null; the next plain call builds a fresh
  // one.
  if (revert) {
    if (w->sysMenu) DestroyMenu(w->sysMenu);
    w->sysMenu = nullptr;
    return nullptr;
  }
  if (!(w->style & WS_SYSMENU) && !w->sysMenu) return nullptr;
  // The Lookup also catches a system menu that was destroyed through its handle, and rebuilds it.
  if (!w->sysMenu || !Lookup(w->sysMenu)) w->sysMenu = CreateSystemMenu();
  // Item states follow the window's state.
  HMENU m = w->sysMenu;
  bool maxd = (w->style & WS_MAXIMIZE) != 0, mind = (w->style & WS_MINIMIZE) != 0;
  bool sizable = (w->style & WS_THICKFRAME) != 0;
  // Refreshed on each call, overriding earlier changes to these five items; Close is left alone. A
  // maximized, sizable window with both boxes gets Restore and Minimize enabled, and Move, Size
  // and Maximize greyed.
  EnableMenuItem(m, SC_RESTORE, (maxd || mind) ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(m, SC_MOVE, maxd ? MF_GRAYED : MF_ENABLED);
  EnableMenuItem(m, SC_SIZE, (sizable && !maxd && !mind) ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(m, SC_MINIMIZE, ((w->style & WS_MINIMIZEBOX) && !mind) ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(m, SC_MAXIMIZE, ((w->style & WS_MAXIMIZEBOX) && !maxd) ? MF_ENABLED : MF_GRAYED);
  return m;
}
