// The MDI main frame and its client window, which keeps the child windows and the Window menu.
#include "platform/app/frame.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/app/doc.h"
#include "platform/app/doctempl.h"
#include "platform/app/menu.h"
#include "platform/app/view.h"
#include "platform/app/winapp.h"

// Builds the multiple document interface on plain windows: the client window's procedure, default
// procedures for the frame and its children, and the CMDIFrameWnd class that drives them. A record
// kept for each client window holds the children, the active one and the maximised state. Frame
// methods send WM_MDI messages to the client, whose procedure works on that record, while children
// report back through DefMDIChildProcA and WM_PARENTNOTIFY. ActivateChild also refreshes the
// Window menu list and the frame caption. List items and merged buttons sit in menus owned
// elsewhere, so they have to come out before a menu is exchanged.
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

// ===================================================================================================================
// The MDI client window
// ===================================================================================================================

namespace {

// State of one client window, allocated in WM_NCCREATE and deleted in WM_NCDESTROY. The menu
// handles are borrowed: items are added to and taken from these menus, but the menus themselves
// are not destroyed here.
struct MdiClient {
  HWND hwnd = nullptr;
  HWND frame = nullptr;
  HMENU hWindowMenu = nullptr;
  UINT idFirstChild = AFX_IDM_FIRST_MDICHILD;
  std::vector<HWND> children;  // creation order: the Window menu numbers them in this order
  HWND active = nullptr;
  bool maximized = false;   // the active child is maximised
  HMENU hMergedMenu = nullptr;  // the frame menu holding the maximised child's buttons
  // Kept apart from hWindowMenu so the items can be removed from the menu that received them, even
  // after hWindowMenu has moved on to another one.
  HMENU hListMenu = nullptr;    // the menu holding the child list
  bool listSeparator = false;   // a separator was added in front of the list
  // Updated by WM_SETTEXT in DefFrameProcA whether or not a child is maximised, and the visible
  // caption is rebuilt from it each time.
  std::string frameTitle;       // the frame's own title while a child is maximised
};

// The map is a function-local static, so it is built on first use and does not depend on the
// initialisation order of globals. It holds raw pointers: erasing an entry does not free the
// record.
std::map<HWND, MdiClient*>& Clients() {
  static std::map<HWND, MdiClient*> m;
  return m;
}

// Returns null for a window that has no record, which callers use to fall back to plain default
// processing.
MdiClient* ClientOf(HWND hClient) {
  auto it = Clients().find(hClient);
  return it == Clients().end() ? nullptr : it->second;
}

// The lookup uses the direct parent, so it finds a record only for immediate children of the
// client, not for windows nested inside a child.
MdiClient* ClientOfChild(HWND hChild) { return ClientOf(::GetParent(hChild)); }

// The buffer has one byte more than the text length because GetWindowTextA also writes a
// terminating NUL; the final resize drops it again.
std::string WindowTextOf(HWND h) {
  int n = ::GetWindowTextLengthA(h);
  std::string s((size_t)n + 1, '\0');
  ::GetWindowTextA(h, s.data(), n + 1);
  s.resize((size_t)n);
  return s;
}

// Undoes RefreshChildList. It can be called at any time: with no list in place, or with the menu
// already destroyed, it only resets the handle.
void RemoveChildList(MdiClient* c) {
  HMENU m = c->hListMenu;
  c->hListMenu = nullptr;
  if (!m || !::IsMenu(m)) return;
  // The bound is inclusive because the id after the last listed child belongs to the "more
  // windows" item. Deleting an id that is not in the menu simply fails.
  for (UINT i = 0; i <= MDI_MAXLISTEDCHILDREN; i++) ::DeleteMenu(m, c->idFirstChild + i, MF_BYCOMMAND);
  // Once the list items are gone, the separator added in front of them should be the last item. It
  // is deleted only if the last item really is a separator, so an entry appended since then
  // survives.
  if (c->listSeparator) {
    int n = ::GetMenuItemCount(m);
    if (n > 0 && (::GetMenuState(m, (UINT)(n - 1), MF_BYPOSITION) & MF_SEPARATOR)) ::DeleteMenu(m, (UINT)(n - 1), MF_BYPOSITION);
  }
  c->listSeparator = false;
}

// The child list at the end of the Window menu: "&1 title" ..., the active child checked.
void RefreshChildList(MdiClient* c) {
  // The old list is always taken out first, so repeated calls do not pile up items, and a missing
  // Window menu leaves no list behind.
  RemoveChildList(c);
  HMENU m = c->hWindowMenu;
  if (!m || !::IsMenu(m)) return;
  // Hidden children are left out, so a newly created child gets its entry only when the list is
  // refreshed after it has been shown.
  std::vector<HWND> shown;
  for (HWND h : c->children)
    if (::IsWindow(h) && (::GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE)) shown.push_back(h);
  if (shown.empty()) return;
  if (::GetMenuItemCount(m) > 0) {
    ::AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
    // Remembered so that RemoveChildList deletes only a separator added here. A menu that was
    // empty gets none.
    c->listSeparator = true;
  }
  c->hListMenu = m;
  size_t n = std::min(shown.size(), (size_t)MDI_MAXLISTEDCHILDREN);
  // The active child is always listed: it takes the last place when it is beyond it.
  auto act = std::find(shown.begin(), shown.end(), c->active);
  // The swap touches only the local vector, so the creation order in c->children is unchanged.
  // With a limit of 9 and the 12th window active, the 12th is listed ninth and the ninth drops out
  // of the list.
  if (act != shown.end() && (size_t)(act - shown.begin()) >= n) std::iter_swap(shown.begin() + (long)n - 1, act);
  // Each listed child's window id is set to the id of its menu item, because DefFrameProcA finds
  // the chosen child by comparing GWL_ID with the command id.
  for (size_t i = 0; i < n; i++) {
    std::string text(1, '&');
    text.append(std::to_string(i + 1)).append(1, ' ').append(WindowTextOf(shown[i]));
    UINT flags = MF_STRING | (shown[i] == c->active ? MF_CHECKED : MF_UNCHECKED);
    ::AppendMenuA(m, flags, c->idFirstChild + (UINT)i, text.c_str());
    ::SetWindowLongA(shown[i], GWL_ID, (LONG)(c->idFirstChild + i));
  }
  if (shown.size() > MDI_MAXLISTEDCHILDREN) {
    ::AppendMenuA(m, MF_STRING, c->idFirstChild + MDI_MAXLISTEDCHILDREN, "更多窗口(&M)...");
  }
}

// The maximised child's system menu at the left of the frame's menu bar and its window
// buttons at the right.
void RemoveMergedButtons(MdiClient* c) {
  // The handle recorded by AddMergedButtons is used rather than the frame's current menu, since
  // the frame may have been given another menu in the meantime.
  HMENU m = c->hMergedMenu;
  c->hMergedMenu = nullptr;
  if (!m || !::IsMenu(m)) return;
  int n = ::GetMenuItemCount(m);
  // Walks backwards so that removing an item does not shift the positions still to be visited.
  for (int i = n - 1; i >= 0; i--) {
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_FTYPE | MIIM_BITMAP | MIIM_ID | MIIM_SUBMENU;
    if (!::GetMenuItemInfoA(m, (UINT)i, TRUE, &mi)) continue;
    UINT_PTR bmp = (UINT_PTR)mi.hbmpItem;
    // Predefined menu bitmaps are small integers from 1 to 11 instead of real handles. Only the
    // four that AddMergedButtons inserts are removed, so other bitmap items of the application
    // stay.
    if ((mi.fType & MFT_BITMAP) || (bmp >= 1 && bmp <= 11)) {
      if (bmp == (UINT_PTR)HBMMENU_SYSTEM || bmp == (UINT_PTR)HBMMENU_MBAR_MINIMIZE ||
          bmp == (UINT_PTR)HBMMENU_MBAR_RESTORE || bmp == (UINT_PTR)HBMMENU_MBAR_CLOSE)
        ::RemoveMenu(m, (UINT)i, MF_BYPOSITION);  // keeps the child's system menu alive
    }
  }
}

// Starts by removing earlier buttons, so it can be called again for the same or another child
// without doubling them. It does nothing more if the frame has no menu.
void AddMergedButtons(MdiClient* c, HWND child) {
  RemoveMergedButtons(c);
  HMENU m = ::GetMenu(c->frame);
  if (!m) return;
  HMENU sys = ::GetSystemMenu(child, FALSE);
  MENUITEMINFOA mi{};
  mi.cbSize = sizeof mi;
  mi.fMask = MIIM_FTYPE | MIIM_BITMAP | MIIM_DATA | MIIM_ID | (sys ? MIIM_SUBMENU : 0);
  mi.fType = MFT_BITMAP;
  mi.hbmpItem = HBMMENU_SYSTEM;
  mi.dwItemData = (ULONG_PTR)child;
  mi.hSubMenu = sys;
  // With a system menu its handle serves as the item id, as is usual for popups; without one the
  // item becomes a plain close command.
  mi.wID = sys ? (UINT)(UINT_PTR)sys : SC_CLOSE;
  ::InsertMenuItemA(m, 0, TRUE, &mi);
  DWORD style = (DWORD)::GetWindowLongA(child, GWL_STYLE);
  struct Button {
    HBITMAP bmp;
    UINT cmd;
    // Minimise depends on the child's style, while restore and close are always offered.
    bool show;
  } buttons[] = {{HBMMENU_MBAR_MINIMIZE, SC_MINIMIZE, (style & WS_MINIMIZEBOX) != 0},
                 {HBMMENU_MBAR_RESTORE, SC_RESTORE, true},
                 {HBMMENU_MBAR_CLOSE, SC_CLOSE, true}};
  bool first = true;
  for (const Button& b : buttons) {
    if (!b.show) continue;
    MENUITEMINFOA bi{};
    bi.cbSize = sizeof bi;
    bi.fMask = MIIM_FTYPE | MIIM_BITMAP | MIIM_ID | MIIM_DATA;
    // Right justification moves this item and those after it to the right end of the bar, so only
    // the first visible button carries the flag. Without a minimise box that is the restore
    // button.
    bi.fType = MFT_BITMAP | (first ? MFT_RIGHTJUSTIFY : 0);
    bi.hbmpItem = b.bmp;
    // The SC_ values are all 0xF000 or above, which is how DefFrameProcA recognises these commands
    // and passes them to the active child as WM_SYSCOMMAND.
    bi.wID = b.cmd;
    bi.dwItemData = (ULONG_PTR)child;
    ::InsertMenuItemA(m, (UINT)::GetMenuItemCount(m), TRUE, &bi);
    first = false;
  }
  c->hMergedMenu = m;
  ::DrawMenuBar(c->frame);
}

// The frame's caption while a child is maximised: "<frame title> - [<child title>]".
void UpdateMergedTitle(MdiClient* c) {
  // Also called when no child is maximised, in which case the caption goes back to the bare frame
  // title.
  if (!::IsWindow(c->frame)) return;
  std::string title = c->frameTitle;
  if (c->maximized && c->active && ::IsWindow(c->active)) {
    std::string child = WindowTextOf(c->active);
    // "App" with a child titled "Doc1" gives "App - [Doc1]"; with an empty frame title the result
    // is "[Doc1]".
    title = title.empty() ? "[" + child + "]" : title + " - [" + child + "]";
  }
  // DefFrameProc's WM_SETTEXT would store this as the frame's own title: go around it.
  ::DefWindowProcA(c->frame, WM_SETTEXT, 0, (LPARAM)title.c_str());
}

// Picks the default place for a new child: three quarters of the client area, shifted diagonally
// by one step for each child that is not minimised. The new child is not in the list yet, so the
// first one lands at 0,0.
void CascadePosition(MdiClient* c, int* x, int* y, int* cx, int* cy) {
  RECT rc;
  ::GetClientRect(c->hwnd, &rc);
  int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYSIZEFRAME);
  int n = 0;
  for (HWND h : c->children)
    if (::IsWindow(h) && !::IsIconic(h)) n++;
  int w = (rc.right - rc.left) * 3 / 4, hgt = (rc.bottom - rc.top) * 3 / 4;
  // The number of steps that fit before the window would leave the client area, and at least one.
  // For an 800 by 600 area and a step of 30, the size is 600 by 450, the spare room allows 200/30
  // = 6 and 150/30 = 5 steps, so there are 6 places and the seventh child starts again at 0,0.
  int maxSteps = std::max(1, std::min((rc.right - rc.left - w) / std::max(step, 1), (rc.bottom - rc.top - hgt) / std::max(step, 1)) + 1);
  int k = n % maxSteps;
  *x = k * step;
  *y = k * step;
  *cx = std::max(w, 100);
  *cy = std::max(hgt, 60);
}

void ActivateChild(MdiClient* c, HWND child);

// The child is activated first because the maximised state in the record describes the active
// child.
void Maximize(MdiClient* c, HWND child) {
  if (!child || !::IsWindow(child)) return;
  if (c->active != child) ActivateChild(c, child);
  // Set before ShowWindow, so that the WM_SIZE it causes finds the flag already matching in
  // DefMDIChildProcA and leaves the buttons to the explicit call below.
  c->maximized = true;
  if (!::IsZoomed(child)) ::ShowWindow(child, SW_SHOWMAXIMIZED);
  AddMergedButtons(c, child);
  UpdateMergedTitle(c);
}

void Restore(MdiClient* c, HWND child) {
  if (!child || !::IsWindow(child)) return;
  if (::IsZoomed(child) || ::IsIconic(child)) ::ShowWindow(child, SW_RESTORE);
  // Merged buttons and the bracketed caption belong to the active child, so restoring another
  // child leaves the frame alone.
  if (child == c->active) {
    c->maximized = false;
    RemoveMergedButtons(c);
    ::DrawMenuBar(c->frame);
    UpdateMergedTitle(c);
  }
}

// Makes child the active one, or leaves none active when child is null. A window that is gone or
// belongs to another parent is ignored.
void ActivateChild(MdiClient* c, HWND child) {
  if (child && (!::IsWindow(child) || ::GetParent(child) != c->hwnd)) return;
  HWND old = c->active;
  if (child == old) {
    // Activating the child that is already active only repairs the focus, and only when the frame
    // is the active window, so another top-level window does not lose the focus.
    if (child && ::GetActiveWindow() == c->frame && !::IsChild(child, ::GetFocus())) ::SetFocus(child);
    return;
  }
  // Held in a local because restoring the old child below sends it WM_SIZE, whose handling in
  // DefMDIChildProcA can clear c->maximized before the new child is maximised.
  bool wasMax = c->maximized && old && ::IsWindow(old) && ::IsZoomed(old);
  if (wasMax) {
    RemoveMergedButtons(c);
    // The maximised state passes to the new child; the old one steps back unseen.
    ::ShowWindow(old, SW_RESTORE);
  }
  // Set before the notifications go out, because handlers ask for the active child while they run.
  // CMDIChildWnd::OnNcActivate, for one, compares itself with MDIGetActive to choose its caption
  // state.
  c->active = child;
  if (old && ::IsWindow(old)) {
    ::SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
    ::SendMessageA(old, WM_MDIACTIVATE, (WPARAM)old, (LPARAM)child);
  }
  // Raised without system activation, then told by message. Both children receive the same pair of
  // handles: the one losing the activation in wParam, the one gaining it in lParam.
  if (child) {
    ::SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SendMessageA(child, WM_NCACTIVATE, TRUE, 0);
    ::SendMessageA(child, WM_MDIACTIVATE, (WPARAM)old, (LPARAM)child);
    if (wasMax) {
      ::ShowWindow(child, SW_SHOWMAXIMIZED);
      AddMergedButtons(c, child);
    }
    if (::GetActiveWindow() == c->frame && !::IsChild(child, ::GetFocus())) ::SetFocus(child);
  } else {
    c->maximized = false;
  }
  // Read from the window itself, since the messages above may have changed the flag; with no child
  // it is false.
  c->maximized = child && ::IsZoomed(child);
  RefreshChildList(c);
  UpdateMergedTitle(c);
}

// The next (or previous) child in z-order after the active one.
HWND NextChild(MdiClient* c, bool previous) {
  // Collected from the z-order, limited to visible and enabled windows that the record knows. With
  // fewer than two there is nowhere to go and null is returned.
  std::vector<HWND> order;
  for (HWND h = ::GetTopWindow(c->hwnd); h; h = ::GetWindow(h, GW_HWNDNEXT))
    if (std::find(c->children.begin(), c->children.end(), h) != c->children.end() && ::IsWindowVisible(h) &&
        ::IsWindowEnabled(h))
      order.push_back(h);
  if (order.size() < 2) return nullptr;
  // z-order: active first; next = the bottom-most, which is then put on top; previous = second.
  return previous ? order[1] : order.back();
}

// Minimised and hidden children are left out, and disabled ones too when MDITILE_SKIPDISABLED is
// given.
void Tile(MdiClient* c, UINT how) {
  RECT rc;
  ::GetClientRect(c->hwnd, &rc);
  std::vector<HWND> list;
  for (HWND h : c->children)
    if (::IsWindowVisible(h) && !::IsIconic(h) && (!(how & MDITILE_SKIPDISABLED) || ::IsWindowEnabled(h)))
      list.push_back(h);
  if (list.empty()) return;
  // A maximised child is restored first, which also takes its buttons and title off the frame
  // before the windows are laid side by side.
  if (c->maximized && c->active) Restore(c, c->active);
  int n = (int)list.size();
  // Rows and columns as square as possible; vertical tiling puts them side by side.
  int cols = 1;
  while (cols * cols < n) cols++;
  // Rounded up so that all windows fit. Five windows give 3 columns of up to 2 rows, filled 2, 2
  // and 1; horizontal tiling swaps this to 2 columns filled 3 and 2.
  int rows = (n + cols - 1) / cols;
  if (how & MDITILE_HORIZONTAL) std::swap(rows, cols);
  int W = rc.right - rc.left, H = rc.bottom - rc.top;
  int i = 0;
  for (int col = 0; col < cols && i < n; col++) {
    int inCol = std::min(rows, n - i);
    // The last column takes what is left.
    if (col == cols - 1) inCol = n - i;
    for (int r = 0; r < inCol; r++, i++) {
      // Width is the next column's edge minus this one's, so rounding leaves no gaps. A width of
      // 800 in 3 columns has edges at 0, 266, 533 and 800, giving widths of 266, 267 and 267.
      // Heights work the same way.
      int x = col * W / cols, w = (col + 1) * W / cols - x;
      int y = r * H / inCol, h = (r + 1) * H / inCol - y;
      ::SetWindowPos(list[(size_t)i], nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

// Lays the windows out along a diagonal without changing the z-order. With three windows the
// bottom one goes to 0,0, the next one step further and the topmost two steps further.
void Cascade(MdiClient* c, UINT how) {
  if (c->maximized && c->active) Restore(c, c->active);
  RECT rc;
  ::GetClientRect(c->hwnd, &rc);
  int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYSIZEFRAME);
  int w = (rc.right - rc.left) * 3 / 4, h = (rc.bottom - rc.top) * 3 / 4;
  // Bottom of the z-order first, so the active child ends on top at the last place.
  std::vector<HWND> order;
  for (HWND hw = ::GetTopWindow(c->hwnd); hw; hw = ::GetWindow(hw, GW_HWNDNEXT))
    if (std::find(c->children.begin(), c->children.end(), hw) != c->children.end() && ::IsWindowVisible(hw) &&
        !::IsIconic(hw) && (!(how & MDITILE_SKIPDISABLED) || ::IsWindowEnabled(hw)))
      order.push_back(hw);
  int k = 0;
  for (auto it = order.rbegin(); it != order.rend(); ++it, ++k)
    ::SetWindowPos(*it, nullptr, k * step, k * step, std::max(w, 100), std::max(h, 60), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Lines up minimised children from the bottom left, in creation order.
void ArrangeIcons(MdiClient* c) {
  RECT rc;
  ::GetClientRect(c->hwnd, &rc);
  int w = ::GetSystemMetrics(SM_CXMINIMIZED), h = ::GetSystemMetrics(SM_CYMINIMIZED);
  // Fallback sizes in case the system reports no minimised metrics; a zero width or height would
  // stack the icons on top of each other.
  if (w <= 0) w = 160;
  if (h <= 0) h = 24;
  int x = 0, y = rc.bottom - h;
  for (HWND hw : c->children) {
    if (!::IsIconic(hw)) continue;
    ::SetWindowPos(hw, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    x += w;
    // Starts a new row above when the next icon would cross the right edge. With a width of 500
    // and icons of 160, three fit, because a fourth would end at 640.
    if (x + w > rc.right) {
      x = 0;
      y -= h;
    }
  }
}

// Works in two stages: the first switch creates and frees the record, the second handles messages
// that need one. Anything arriving without a record gets default processing.
LRESULT CALLBACK MdiClientProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MdiClient* c = ClientOf(hWnd);
  switch (msg) {
    case WM_NCCREATE: {
      // The lookup above ran before the record existed, so c is still null here and the message
      // goes on to DefWindowProcA, which lets the creation continue.
      auto* cs = reinterpret_cast<LPCREATESTRUCT>(lParam);
      auto* mc = new MdiClient;
      mc->hwnd = hWnd;
      mc->frame = cs->hwndParent;
      if (auto* ccs = static_cast<LPCLIENTCREATESTRUCT>(cs->lpCreateParams)) {
        mc->hWindowMenu = (HMENU)ccs->hWindowMenu;
        // An id of zero, or no creation data at all, leaves the default first child id in place.
        mc->idFirstChild = ccs->idFirstChild ? ccs->idFirstChild : AFX_IDM_FIRST_MDICHILD;
      }
      mc->frameTitle = WindowTextOf(mc->frame);
      Clients()[hWnd] = mc;
      break;
    }
    case WM_NCDESTROY: {
      // Default processing runs first, while the record still exists; afterwards the list items
      // are taken out of the Window menu, which can outlive this window.
      LRESULT r = ::DefWindowProcA(hWnd, msg, wParam, lParam);
      if (c) {
        RemoveChildList(c);
        Clients().erase(hWnd);
        delete c;
      }
      return r;
    }
    default: break;
  }
  if (!c) return ::DefWindowProcA(hWnd, msg, wParam, lParam);
  switch (msg) {
    case WM_MDICREATE: {
      auto* mcs = reinterpret_cast<LPMDICREATESTRUCT>(lParam);
      if (!mcs) return 0;
      DWORD style = mcs->style | WS_CHILD | WS_CLIPSIBLINGS;
      bool visible = (style & WS_VISIBLE) != 0;
      // A new child also starts maximised when the active one is, so the maximised state carries
      // over.
      bool maximize = (style & WS_MAXIMIZE) != 0 || (c->maximized && c->active);
      // The window is created hidden and in normal size. It is shown only after it has been added
      // to the children, because activation and the menu list work from that record.
      style &= ~(DWORD)(WS_MAXIMIZE | WS_VISIBLE);
      int x = mcs->x, y = mcs->y, cx = mcs->cx, cy = mcs->cy;
      if (x == CW_USEDEFAULT || cx == CW_USEDEFAULT) {
        int dx, dy, dcx, dcy;
        CascadePosition(c, &dx, &dy, &dcx, &dcy);
        // A default x replaces y as well, and a default cx replaces cy, so a caller's y or cy
        // counts only together with a given x or cx.
        if (x == CW_USEDEFAULT) x = dx, y = dy;
        if (cx == CW_USEDEFAULT) cx = dcx, cy = dcy;
      }
      // A provisional id, capped at the one after the listed range; RefreshChildList assigns the
      // final id once the child is listed.
      UINT id = c->idFirstChild + (UINT)std::min(c->children.size(), (size_t)MDI_MAXLISTEDCHILDREN);
      // The MDI creation record itself is passed as the creation parameter, and
      // CMDIChildWnd::OnCreate takes its context from there.
      HWND child = ::CreateWindowExA(WS_EX_MDICHILD, mcs->szClass, mcs->szTitle, style, x, y, cx, cy, hWnd,
                                     (HMENU)(UINT_PTR)id, (HINSTANCE)mcs->hOwner, (LPVOID)mcs);
      if (!child) return 0;
      c->children.push_back(child);
      if (visible) {
        ::ShowWindow(child, maximize ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        ActivateChild(c, child);
        if (maximize) Maximize(c, child);
      }
      return (LRESULT)child;
    }
    case WM_MDIDESTROY: {
      HWND child = (HWND)wParam;
      // Only destroys the window. The record is updated by WM_PARENTNOTIFY, so a child destroyed
      // in some other way is handled by the same code.
      if (::IsWindow(child) && ::GetParent(child) == hWnd) ::DestroyWindow(child);
      return 0;
    }
    case WM_MDIACTIVATE: ActivateChild(c, (HWND)wParam); return 0;
    case WM_MDIGETACTIVE:
      // The flag is optional, and callers may pass a null lParam if they only want the handle.
      if (lParam) *(BOOL*)lParam = c->maximized && c->active != nullptr;
      return (LRESULT)c->active;
    case WM_MDINEXT: {
      HWND from = wParam ? (HWND)wParam : c->active;
      (void)from;
      HWND next = NextChild(c, lParam != 0);
      if (next) {
        HWND old = c->active;
        ActivateChild(c, next);
        // Going forward sends the old child to the bottom.
        if (!lParam && old && ::IsWindow(old))
          ::SetWindowPos(old, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      }
      return 0;
    }
    case WM_MDIMAXIMIZE: Maximize(c, (HWND)wParam); return 0;
    case WM_MDIRESTORE: Restore(c, (HWND)wParam); return 0;
    case WM_MDITILE: Tile(c, (UINT)wParam); return TRUE;
    case WM_MDICASCADE: Cascade(c, (UINT)wParam); return TRUE;
    case WM_MDIICONARRANGE: ArrangeIcons(c); return 0;
    case WM_MDISETMENU: {
      HMENU hFrame = (HMENU)wParam, hWindow = (HMENU)lParam;
      HMENU old = ::GetMenu(c->frame);
      // Order matters: buttons and list leave the old menu before it is exchanged, then the
      // buttons go into the new one. Otherwise the old menu would keep items of this client when
      // it is shown again.
      if (hFrame && hFrame != old) {
        RemoveMergedButtons(c);
        RemoveChildList(c);
        ::SetMenu(c->frame, hFrame);
        if (c->maximized && c->active) AddMergedButtons(c, c->active);
      }
      if (hWindow && hWindow != c->hWindowMenu) {
        RemoveChildList(c);
        c->hWindowMenu = hWindow;
      } else if (hFrame && !hWindow) {
        c->hWindowMenu = nullptr;
      }
      RefreshChildList(c);
      return (LRESULT)old;
    }
    case WM_MDIREFRESHMENU: RefreshChildList(c); return (LRESULT)::GetMenu(c->frame);
    case WM_PARENTNOTIFY:
      if (LOWORD(wParam) == WM_DESTROY) {
        // A child goes: forget it and activate the next one.
        HWND gone = (HWND)lParam;
        auto it = std::find(c->children.begin(), c->children.end(), gone);
        if (it != c->children.end()) {
          c->children.erase(it);
          if (c->active == gone) {
            // Saved before the state is reset, so that the next child can be maximised in its
            // place.
            bool wasMax = c->maximized;
            // Taken off while the departing child's system menu can still be detached from the
            // menu bar.
            RemoveMergedButtons(c);
            // Cleared so that ActivateChild sees no previous child and sends no messages to the
            // window being destroyed.
            c->active = nullptr;
            c->maximized = false;
            HWND next = nullptr;
            // The topmost remaining visible child becomes the active one; windows not in the
            // record are skipped.
            for (HWND h = ::GetTopWindow(hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT))
              if (h != gone && std::find(c->children.begin(), c->children.end(), h) != c->children.end() &&
                  ::IsWindowVisible(h)) {
                next = h;
                break;
              }
            if (next) {
              ActivateChild(c, next);
              if (wasMax) Maximize(c, next);
            } else {
              ::DrawMenuBar(c->frame);
              // No child left: the frame takes the focus back.
              if (::GetActiveWindow() == c->frame) ::SetFocus(c->frame);
            }
          }
          RefreshChildList(c);
          UpdateMergedTitle(c);
        }
      }
      return 0;
    case WM_SIZE: {
      LRESULT r = ::DefWindowProcA(hWnd, msg, wParam, lParam);
      // Restoring and maximising again makes the system compute the maximised size from the new
      // client area.
      if (c->maximized && c->active && ::IsZoomed(c->active)) {
        // Keep the maximised child filling the client area.
        ::ShowWindow(c->active, SW_RESTORE);
        ::ShowWindow(c->active, SW_SHOWMAXIMIZED);
      }
      return r;
    }
    case WM_ERASEBKGND: {
      RECT rc;
      ::GetClientRect(hWnd, &rc);
      ::FillRect((HDC)wParam, &rc, ::GetSysColorBrush(COLOR_APPWORKSPACE));
      return TRUE;
    }
    default: break;
  }
  return ::DefWindowProcA(hWnd, msg, wParam, lParam);
}

}  // namespace

// Registers the client class unless one of that name is already there, so it can be called before
// every client creation.
void AfxRegisterMDIClientClass() {
  WNDCLASSA wc{};
  if (::GetClassInfoA(nullptr, "MDICLIENT", &wc)) return;
  wc.style = 0;
  wc.lpfnWndProc = MdiClientProc;
  wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  // A system colour used as a class brush is given as its index plus one.
  wc.hbrBackground = (HBRUSH)(UINT_PTR)(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = "MDICLIENT";
  ::RegisterClassA(&wc);
}

// Default processing for the frame. Without a client record, as while the frame itself is being
// created, it is just DefWindowProcA.
LRESULT CALLBACK DefFrameProcA(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  MdiClient* c = hWndMDIClient ? ClientOf(hWndMDIClient) : nullptr;
  if (c) {
    switch (uMsg) {
      case WM_COMMAND: {
        UINT id = LOWORD(wParam);
        // The child ranges are tested before the 0xF000 one, so a list id that also lies above
        // 0xF000 still selects a child.
        if (id >= c->idFirstChild && id < c->idFirstChild + MDI_MAXLISTEDCHILDREN) {
          // An item of the child list.
          for (HWND h : c->children)
            if ((UINT)::GetWindowLongA(h, GWL_ID) == id) {
              // A minimised child is restored first, since activation alone would leave it as an
              // icon.
              if (::IsIconic(h)) ::ShowWindow(h, SW_RESTORE);
              ActivateChild(c, h);
              return 0;
            }
          return 0;
        }
        if (id == c->idFirstChild + MDI_MAXLISTEDCHILDREN) {
          // "More windows": without a list dialog, the next child comes forward.
          ::SendMessageA(hWndMDIClient, WM_MDINEXT, 0, 0);
          return 0;
        }
        // Applies only while a child is maximised; otherwise the command gets default processing.
        if (id >= 0xF000 && c->active && c->maximized) {
          // The maximised child's buttons on the menu bar.
          ::SendMessageA(c->active, WM_SYSCOMMAND, id, lParam);
          return 0;
        }
        break;
      }
      case WM_SETTEXT: {
        // Only the frame's own title is stored. The visible caption is then composed from it, so a
        // bracketed child name does not become part of the stored title.
        c->frameTitle = lParam ? (LPCSTR)lParam : "";
        UpdateMergedTitle(c);
        return TRUE;
      }
      case WM_SETFOCUS:
        // The frame does not keep the focus itself: it goes to the active child, or to the client
        // window if there is none or it is minimised.
        if (c->active && ::IsWindow(c->active) && !::IsIconic(c->active)) {
          ::SetFocus(c->active);
          return 0;
        }
        ::SetFocus(hWndMDIClient);
        return 0;
      case WM_SIZE: {
        RECT rc;
        ::GetClientRect(hWnd, &rc);
        ::MoveWindow(hWndMDIClient, 0, 0, rc.right, rc.bottom, TRUE);
        return 0;
      }
      case WM_NEXTMENU: break;
      default: break;
    }
  }
  return ::DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Default processing for a child, which turns clicks, system commands and size changes into
// changes of the client's record. A child whose parent has no record gets DefWindowProcA.
LRESULT CALLBACK DefMDIChildProcA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  MdiClient* c = ClientOfChild(hWnd);
  if (c) {
    switch (uMsg) {
      case WM_CHILDACTIVATE:
        ActivateChild(c, hWnd);
        return 0;
      case WM_MOUSEACTIVATE: {
        LRESULT r = ::DefWindowProcA(hWnd, uMsg, wParam, lParam);
        if (c->active != hWnd) ActivateChild(c, hWnd);
        return r;
      }
      case WM_NCLBUTTONDOWN:
      case WM_NCRBUTTONDOWN:
      case WM_NCMBUTTONDOWN:
        // A click on the frame of an inactive child activates it (also when the window
        // system sends no WM_MOUSEACTIVATE because the top-level window is active).
        if (c->active != hWnd) ActivateChild(c, hWnd);
        break;
      case WM_PARENTNOTIFY:
        // A click in one of the child's own controls arrives as this notification, and the child
        // has to come forward for it too.
        if (LOWORD(wParam) == WM_LBUTTONDOWN || LOWORD(wParam) == WM_RBUTTONDOWN || LOWORD(wParam) == WM_MBUTTONDOWN) {
          if (c->active != hWnd) ActivateChild(c, hWnd);
        }
        break;
      case WM_SYSCOMMAND:
        // The low four bits of a system command are used internally by the system and must be
        // masked off before comparing.
        switch (wParam & 0xFFF0) {
          case SC_MAXIMIZE: Maximize(c, hWnd); return 0;
          case SC_RESTORE:
            if (::IsIconic(hWnd)) {
              ::ShowWindow(hWnd, SW_RESTORE);
              ActivateChild(c, hWnd);
            } else {
              Restore(c, hWnd);
            }
            return 0;
          case SC_MINIMIZE:
            // A maximised child is restored first, so the frame loses the merged buttons and the
            // bracketed title before the child becomes an icon.
            if (hWnd == c->active && c->maximized) Restore(c, hWnd);
            ::ShowWindow(hWnd, SW_MINIMIZE);
            return 0;
          case SC_NEXTWINDOW: ::SendMessageA(c->hwnd, WM_MDINEXT, (WPARAM)hWnd, 0); return 0;
          case SC_PREVWINDOW: ::SendMessageA(c->hwnd, WM_MDINEXT, (WPARAM)hWnd, 1); return 0;
          default: break;
        }
        break;
      case WM_SETTEXT: {
        // The new text has to be stored first, because the menu list and the caption read it back
        // from the window.
        LRESULT r = ::DefWindowProcA(hWnd, uMsg, wParam, lParam);
        RefreshChildList(c);
        if (hWnd == c->active && c->maximized) UpdateMergedTitle(c);
        return r;
      }
      case WM_SIZE:
        if (wParam == SIZE_MAXIMIZED && hWnd != c->active) ActivateChild(c, hWnd);
        if (hWnd == c->active) {
          bool nowMax = wParam == SIZE_MAXIMIZED;
          // Catches size changes made without Maximize or Restore. When those functions, or an
          // earlier message, have already set the flag, nothing is repeated here.
          if (nowMax != c->maximized) {
            c->maximized = nowMax;
            if (nowMax)
              AddMergedButtons(c, hWnd);
            else {
              RemoveMergedButtons(c);
              ::DrawMenuBar(c->frame);
            }
            UpdateMergedTitle(c);
          }
        }
        break;
      case WM_SHOWWINDOW:
        if (!wParam && hWnd == c->active) {
          // A hidden child gives the activation away (as a destroyed one does).
        }
        break;
      default: break;
    }
  }
  return ::DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// ===================================================================================================================
// CMDIFrameWnd
// ===================================================================================================================

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMDIFrameWnd::OnIdleUpdateCmdUI)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnMDIWindowCmd)
  ON_COMMAND(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;

// The client handle is null until CreateClient has run, and DefFrameProcA then falls back to
// ordinary window processing.
LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

// Remembers the menu the frame was created with as its default and hands its Window popup to the
// client. A frame without such a popup still gets a client, only without a child list.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  (void)pContext;
  CMenu* pMenu = nullptr;
  if (m_hMenuDefault == nullptr) m_hMenuDefault = ::GetMenu(m_hWnd);
  if (HMENU hMenu = ::GetMenu(m_hWnd)) {
    HMENU hWindow = GetWindowMenuPopup(hMenu);
    if (hWindow) pMenu = CMenu::FromHandle(hWindow);
  }
  return CreateClient(lpcs, pMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT lpcs, CMenu* pWindowMenu) {
  (void)lpcs;
  AfxRegisterMDIClientClass();
  CLIENTCREATESTRUCT ccs{};
  ccs.hWindowMenu = pWindowMenu ? (HANDLE)pWindowMenu->GetSafeHmenu() : nullptr;
  ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES;
  // Created with no size; the frame's layout gives it one later.
  m_hWndMDIClient = ::CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr, style, 0, 0, 0, 0, m_hWnd,
                                      (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST, AfxGetInstanceHandle(), &ccs);
  if (!m_hWndMDIClient) return FALSE;
  // The record took the frame's window text during creation. The framework's title is preferred
  // when there is one, since the window text may differ from it.
  if (MdiClient* c = ClientOf(m_hWndMDIClient)) c->frameTitle = m_strTitle.IsEmpty() ? WindowTextOf(m_hWnd) : std::string((LPCSTR)m_strTitle);
  ::BringWindowToTop(m_hWndMDIClient);
  return TRUE;
}

// Searches the bar from right to left for the first popup holding a command in the Window range,
// and returns null if none has one. Only direct items are checked, as GetMenuItemID gives -1 for
// nested popups.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
  if (!hMenuBar) return nullptr;
  int n = ::GetMenuItemCount(hMenuBar);
  HMENU last = nullptr;
  for (int i = n - 1; i >= 0; i--) {
    HMENU sub = ::GetSubMenu(hMenuBar, i);
    if (!sub) continue;
    if (!last) last = sub;
    int m = ::GetMenuItemCount(sub);
    for (int j = 0; j < m; j++) {
      UINT id = ::GetMenuItemID(sub, j);
      if (id >= AFX_IDM_WINDOW_FIRST && id <= AFX_IDM_WINDOW_LAST) return sub;
    }
  }
  return nullptr;
}

void CMDIFrameWnd::OnDestroy() {
  // The children go first, so they can still reach their frame.
  CFrameWnd::OnDestroy();
}

void CMDIFrameWnd::OnSize(UINT nType, int /*cx*/, int /*cy*/) {
  // Not the default handling: it would first stretch the MDI client over the whole client
  // area, over the bars and whatever else the layout gives room, and repaint it there.
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CMDIFrameWnd::RecalcLayout(BOOL bNotify) { CFrameWnd::RecalcLayout(bNotify); }

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  // The frame's menu is the one shown while no document is active.
  m_hMenuDefault = ::GetMenu(m_hWnd);
  return TRUE;
}

// Returns null when no child is active and also when the active window has no permanent
// CMDIChildWnd object. The flag, if asked for, is written in every case.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
  if (!m_hWndMDIClient) {
    if (pbMaximized) *pbMaximized = FALSE;
    return nullptr;
  }
  BOOL bMax = FALSE;
  HWND h = (HWND)::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&bMax);
  if (pbMaximized) *pbMaximized = bMax;
  CWnd* pWnd = h ? CWnd::FromHandlePermanent(h) : nullptr;
  return pWnd ? DYNAMIC_DOWNCAST(CMDIChildWnd, pWnd) : nullptr;
}

// Passing null deactivates the current child without choosing another. The message is sent, not
// posted, so the change is complete on return.
void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
  ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)(pWndActivate ? pWndActivate->m_hWnd : nullptr), 0);
}
void CMDIFrameWnd::MDIIconArrange() { ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }
// With null the client ignores the request.
void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
  ::SendMessageA(m_hWndMDIClient, WM_MDIMAXIMIZE, (WPARAM)(pWnd ? pWnd->m_hWnd : nullptr), 0);
}
void CMDIFrameWnd::MDINext() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
void CMDIFrameWnd::MDIPrev() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
  ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)(pWnd ? pWnd->m_hWnd : nullptr), 0);
}
// Returns the menu that was on the frame before the call. Passing a frame menu without a Window
// menu also ends the child list.
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu) {
  HMENU old = (HMENU)::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)(pFrameMenu ? pFrameMenu->m_hMenu : nullptr),
                                    (LPARAM)(pWindowMenu ? pWindowMenu->m_hMenu : nullptr));
  return old ? CMenu::FromHandle(old) : nullptr;
}
// Zero is MDITILE_VERTICAL, so the version without arguments places the windows side by side.
void CMDIFrameWnd::MDITile() { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, 0, 0); }
void CMDIFrameWnd::MDITile(int nType) { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, (WPARAM)nType, 0); }
void CMDIFrameWnd::MDICascade() { ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::MDICascade(int nType) { ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, (WPARAM)nType, 0); }

// Creates, loads, shows and activates a child of the given class. Returns null if the class does
// not yield a CMDIChildWnd or its window cannot be created.
CMDIChildWnd* CMDIFrameWnd::CreateNewChild(CRuntimeClass* pClass, UINT nResource, HMENU hMenu, HACCEL hAccel) {
  CObject* pObject = pClass ? pClass->CreateObject() : nullptr;
  CMDIChildWnd* pFrame = pObject ? DYNAMIC_DOWNCAST(CMDIChildWnd, pObject) : nullptr;
  if (!pFrame) {
    delete pObject;
    return nullptr;
  }
  // Set before LoadFrame, which keeps an accelerator table that is already present and destroys
  // the one it loaded itself.
  pFrame->m_hMenuShared = hMenu;
  pFrame->m_hAccelTable = hAccel;
  CCreateContext context;
  context.m_pCurrentFrame = this;
  // With a null parent, CMDIChildWnd::Create takes the application's main window, which has to be
  // an MDI frame with a client.
  if (!pFrame->LoadFrame(nResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
    // A failed creation may already have deleted the object through PostNcDestroy, so it is
    // checked for being alive before it is touched.
    if (AfxIsFrameAlive(pFrame) && !pFrame->m_hWnd) delete pFrame;
    return nullptr;
  }
  // Shown before it is activated, because the refresh at the end of the activation lists only
  // visible children.
  pFrame->ShowWindow(SW_SHOW);
  pFrame->UpdateWindow();
  pFrame->MDIActivate();
  return pFrame;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* pActive = MDIGetActive();
  return pActive ? static_cast<CFrameWnd*>(pActive) : this;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  // Without FWS_ADDTOTITLE the frame's caption is left as it is.
  if (!(GetStyle() & FWS_ADDTOTITLE)) return;
  BOOL bMax = FALSE;
  CMDIChildWnd* pActive = MDIGetActive(&bMax);
  CDocument* pDoc = pActive ? pActive->GetActiveDocument() : nullptr;
  // A maximised child shows its title in brackets after the frame's own.
  if (bAddToTitle && pActive && !bMax && pDoc) {
    CString doc = pDoc->GetTitle();
    if (pActive->m_nWindow > 0) {
      CString n;
      n.Format(":%d", pActive->m_nWindow);
      doc += n;
    }
    // With the title "App", a document "Report" and window number 2, the caption becomes "App -
    // Report:2".
    UpdateFrameTitleFromTitle(m_strTitle.IsEmpty() ? doc : m_strTitle + " - " + doc);
  } else {
    // For a maximised child only the frame's own title is set, as UpdateMergedTitle adds the
    // child's; putting the document in here would show it twice.
    UpdateFrameTitleFromTitle(m_strTitle);
  }
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  CMDIChildWnd* pActive = MDIGetActive();
  if (pActive) {
    // The child chooses the menu: the alternative one, then its template's, then its own, and last
    // the frame's default.
    pActive->OnUpdateFrameMenu(TRUE, pActive, hMenuAlt);
  } else {
    HMENU hMenu = hMenuAlt ? hMenuAlt : m_hMenuDefault;
    if (hMenu) {
      HMENU hWindow = GetWindowMenuPopup(hMenu);
      ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenu, (LPARAM)hWindow);
      ::DrawMenuBar(m_hWnd);
    }
  }
}

void CMDIFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt) {
  OnUpdateFrameMenu(hMenuAlt);
  m_nIdleFlags |= idleMenu;
}

LRESULT CMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
  if (m_nIdleFlags & idleMenu) {
    // Cleared before the update, so a request made while the menu is being changed is kept for the
    // next idle round.
    m_nIdleFlags &= ~(UINT)idleMenu;
    OnUpdateFrameMenu(m_hMenuAlt);
  }
  return CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The active child (its view, document, template and itself) first.
  CMDIChildWnd* pActive = MDIGetActive();
  // A command the child handles never reaches the frame's own handlers, so a document window can
  // override a frame command.
  if (pActive && pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  // The child list and the maximised child's buttons are the MDI client's business.
  if (lParam == 0 && (nID >= AFX_IDM_FIRST_MDICHILD || nID >= 0xF000)) {
    if (MdiClient* c = ClientOf(m_hWndMDIClient)) {
      // The upper bound is inclusive to cover the "more windows" item.
      bool isChildItem = nID >= c->idFirstChild && nID <= c->idFirstChild + MDI_MAXLISTEDCHILDREN;
      if (isChildItem || nID >= 0xF000) {
        ::DefFrameProcA(m_hWnd, m_hWndMDIClient, WM_COMMAND, wParam, lParam);
        return TRUE;
      }
    }
  }
  return CFrameWnd::OnCommand(wParam, lParam);
}

// Order decides who gets a key: the base class, then the Ctrl+F4 and Ctrl+F6 shortcuts, the active
// child's accelerators and finally the frame's own.
BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
    // Ctrl+F4 / Ctrl+F6 work the MDI children.
    if (pMsg->message == WM_KEYDOWN && (::GetKeyState(VK_CONTROL) & 0x8000) && !(::GetKeyState(VK_MENU) & 0x8000)) {
      CMDIChildWnd* pActive = MDIGetActive();
      if (pMsg->wParam == VK_F4 && pActive) {
        // Posted rather than sent, so the child is closed only after this message has been dealt
        // with.
        pActive->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return TRUE;
      }
      if (pMsg->wParam == VK_F6 && pActive) {
        if (::GetKeyState(VK_SHIFT) & 0x8000)
          MDIPrev();
        else
          MDINext();
        return TRUE;
      }
    }
    // The active document's accelerators, then the frame's own.
    if (CMDIChildWnd* pActive = MDIGetActive()) {
      HACCEL hAccel = pActive->GetDefaultAccelerator();
      // The frame is the target window, so the resulting command passes through its routing, which
      // offers it to the active child first.
      if (hAccel && ::TranslateAcceleratorA(m_hWnd, hAccel, pMsg)) return TRUE;
    }
    if (m_hAccelTable && ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg)) return TRUE;
  }
  return FALSE;
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }

// Returning FALSE for an id it does not know lets the command go on to other handlers, as
// ON_COMMAND_EX expects.
BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID) {
  switch (nID) {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); return TRUE;
    case ID_WINDOW_CASCADE: MDICascade(); return TRUE;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); return TRUE;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); return TRUE;
    default: return FALSE;
  }
}

// Opens another window on the active child's document. Without an active document, or one that has
// a template to build the frame, it does nothing.
void CMDIFrameWnd::OnWindowNew() {
  CMDIChildWnd* pActive = MDIGetActive();
  CDocument* pDoc = pActive ? pActive->GetActiveDocument() : nullptr;
  if (!pDoc || !pDoc->GetDocTemplate()) return;
  CDocTemplate* pTemplate = pDoc->GetDocTemplate();
  CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc, pActive);
  if (!pFrame) return;
  // Comes after the frame has been created, because it initialises the views inside it and makes
  // the frame visible.
  pTemplate->InitialUpdateFrame(pFrame, pDoc);
}
