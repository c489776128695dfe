// The menu bar of top-level windows with a menu: its layout in the non-client area (the window
// manager reserves one SM_CYMENU row between the caption and the client area), its painting
// with the tracker's highlight, and the start of tracking from a click on the bar, from Alt /
// F10 / Alt+letter (SC_KEYMENU) and the system menu from the caption icon or Alt+Space.
//
// The window manager's default processing draws a plain bar and leaves SC_KEYMENU,
// SC_MOUSEMENU and clicks on HTMENU alone, so this code watches the messages after the window
// procedures have handled them (a WH_CALLWNDPROCRET hook installed when the window system
// starts): after WM_NCPAINT it paints the bar over the plain one, after WM_NCLBUTTONDOWN on
// HTMENU it sends WM_SYSCOMMAND(SC_MOUSEMENU), and after WM_SYSCOMMAND(SC_KEYMENU /
// SC_MOUSEMENU) it tracks the bar or the system menu.
#include <algorithm>
#include <vector>

#include "platform/app/menu.h"
#include "platform/app/menu_internal.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"

namespace menuimpl {

namespace {

// Only text, bitmap and owner-drawn items get this on both sides. A separator is one such space
// wide, and the predefined caption glyphs take their width from system metrics.
constexpr int kBarPad = 7;  // space left and right of a bar item's text

// A menu item's bitmap field may hold one of the small predefined HBMMENU_ numbers instead of a
// real handle. Callers test for them first, because such a value must not reach GetObject or
// SelectObject.
bool IsSpecialBitmap(HBITMAP b) { return (ULONG_PTR)b >= 1 && (ULONG_PTR)b <= 11; }

}  // namespace

// Derives the bar from the frame thickness, which AdjustWindowRectEx yields as offsets from an
// empty rectangle. With ins = {-4, -23, 4, 4}, a window 400 wide and SM_CYMENU 19, the bar is {4,
// 23, 396, 42}.
bool BarRect(HWND h, RECT* bar) {
  if (!IsWindow(h)) return false;
  DWORD style = (DWORD)GetWindowLongA(h, GWL_STYLE);
  // Tested before GetMenu, whose result for a child window is not a menu handle.
  if (style & (WS_CHILD | WS_MINIMIZE)) return false;
  HMENU m = GetMenu(h);
  if (!m || !IsMenu(m)) return false;
  DWORD ex = (DWORD)GetWindowLongA(h, GWL_EXSTYLE);
  RECT ins{0, 0, 0, 0};
  // FALSE leaves the menu row out, so that -ins.top is the top of the bar. Client edges surround
  // the client area below the bar and would otherwise push the bar inward.
  AdjustWindowRectEx(&ins, style & ~(DWORD)(WS_VSCROLL | WS_HSCROLL), FALSE, ex & ~(DWORD)(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
  RECT wr;
  GetWindowRect(h, &wr);
  *bar = RECT{-ins.left, -ins.top, (wr.right - wr.left) - ins.right, -ins.top + GetSystemMetrics(SM_CYMENU)};
  return bar->right > bar->left;
}

// Lays the items out from left to right in a single row, afresh on each call. There is one entry
// per menu position, separators included, so an index into the result is also an item position.
std::vector<RECT> BarItemRects(HWND h) {
  std::vector<RECT> out;
  RECT bar;
  if (!BarRect(h, &bar)) return out;
  HMENU m = GetMenu(h);
  int n = std::max(0, GetMenuItemCount(m));
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, MenuFont(false));
  int x = bar.left, rightFrom = -1;
  for (int i = 0; i < n; i++) {
    ItemInfo it = ReadItem(m, i);
    int w;
    if (it.bmpItem && IsSpecialBitmap(it.bmpItem)) {
      w = (ULONG_PTR)it.bmpItem == 1 ? GetSystemMetrics(SM_CXSMICON) + 4 : GetSystemMetrics(SM_CXMENUSIZE);
    } else if ((it.type & MFT_BITMAP) && it.bmpItem) {
      BITMAP bm{};
      GetObjectA(it.bmpItem, sizeof bm, &bm);
      w = bm.bmWidth + 2 * kBarPad;
    } else if (it.OwnerDraw()) {
      MEASUREITEMSTRUCT mis{ODT_MENU, 0, it.id, 0, 0, it.data};
      SendMessageA(h, WM_MEASUREITEM, 0, (LPARAM)&mis);
      w = (int)mis.itemWidth + 2 * kBarPad;
    } else if (it.Separator()) {
      w = kBarPad;
    } else {
      std::string label = it.text.substr(0, it.text.find('\t'));
      RECT r{0, 0, 0, 0};
      DrawTextA(dc, label.c_str(), (int)label.size(), &r, DT_SINGLELINE | DT_CALCRECT);
      // A label 30 pixels wide gives an item of 30 + 2 * 7 = 44.
      w = (r.right - r.left) + 2 * kBarPad;
    }
    if ((it.type & MFT_RIGHTJUSTIFY) && rightFrom < 0) rightFrom = i;
    out.push_back(RECT{x, bar.top, x + w, bar.bottom - 1});
    x += w;
  }
  // If the items end at 200 and the bar at 396, the first right-justified item and those after it
  // shift by 196. Without spare room nothing moves.
  if (rightFrom >= 0 && x < bar.right) {
    int shift = bar.right - x;
    for (size_t i = (size_t)rightFrom; i < out.size(); i++) OffsetRect(&out[i], shift, 0);
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return out;
}

int BarItemAt(HWND h, POINT screen) {
  RECT wr;
  if (!GetWindowRect(h, &wr)) return -1;
  POINT p{screen.x - wr.left, screen.y - wr.top};
  std::vector<RECT> rs = BarItemRects(h);
  for (size_t i = 0; i < rs.size(); i++)
    if (PtInRect(&rs[i], p)) return (int)i;
  return -1;
}

static void DrawSpecial(HDC dc, HWND h, const ItemInfo& it, RECT r, bool pressed) {
  UINT kind = (UINT)(ULONG_PTR)it.bmpItem;
  if (kind == 1) {  // the system menu of a maximised MDI child: its small icon
    // For this kind the item's data is the child window. It may be gone by now, in which case the
    // default application icon is drawn.
    HWND child = (HWND)it.data;
    HICON icon = nullptr;
    if (IsWindow(child)) {
      icon = (HICON)SendMessageA(child, WM_GETICON, ICON_SMALL, 0);
      if (!icon) icon = (HICON)GetClassLongPtrA(child, GCLP_HICONSM);
      if (!icon) icon = (HICON)GetClassLongPtrA(child, GCLP_HICON);
    }
    if (!icon) icon = LoadIconA(nullptr, IDI_APPLICATION);
    int s = GetSystemMetrics(SM_CXSMICON);
    DrawIconEx(dc, r.left + (r.right - r.left - s) / 2, r.top + (r.bottom - r.top - s) / 2, icon, s, s, 0, nullptr, DI_NORMAL);
    (void)h;
    return;
  }
  UINT state = 0;
  switch (kind) {
    case 2: state = DFCS_CAPTIONRESTORE; break;             // restore
    case 3: state = DFCS_CAPTIONMIN; break;                 // minimise
    case 5: state = DFCS_CAPTIONCLOSE; break;               // close
    case 6: state = DFCS_CAPTIONCLOSE | DFCS_INACTIVE; break;
    case 7: state = DFCS_CAPTIONMIN | DFCS_INACTIVE; break;
    default: state = DFCS_CAPTIONCLOSE; break;
  }
  if (pressed) state |= DFCS_PUSHED;
  RECT b{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  DrawFrameControl(dc, &b, DFC_CAPTION, state);
}

void PaintBar(HWND h) {
  RECT bar;
  if (!BarRect(h, &bar) || !IsWindowVisible(h)) return;
  HMENU m = GetMenu(h);
  std::vector<RECT> rs = BarItemRects(h);
  bool open = false;
  // Both values come from the tracker, so it has to update its selection before it asks for a
  // repaint.
  int hot = BarHighlight(h, &open);
  HDC dc = GetWindowDC(h);
  if (!dc) return;
  // Items that overrun the row must not paint over the frame.
  IntersectClipRect(dc, bar.left, bar.top, bar.right, bar.bottom);
  FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
  HGDIOBJ oldFont = SelectObject(dc, MenuFont(false));
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < rs.size(); i++) {
    ItemInfo it = ReadItem(m, (int)i);
    RECT r = rs[i];
    bool isHot = (int)i == hot;
    if (it.bmpItem && IsSpecialBitmap(it.bmpItem)) {
      DrawSpecial(dc, h, it, r, isHot && open);
      continue;
    }
    if (it.OwnerDraw()) {
      UINT st = (isHot ? ODS_SELECTED : 0) | (it.Disabled() ? ODS_GRAYED : 0);
      DRAWITEMSTRUCT dis{ODT_MENU, 0, it.id, ODA_DRAWENTIRE, st, (HWND)m, dc, r, it.data};
      // The window's handler may leave other fonts, colours or clipping in the DC. Restoring it
      // keeps them from the items that follow.
      int saved = SaveDC(dc);
      SendMessageA(h, WM_DRAWITEM, 0, (LPARAM)&dis);
      RestoreDC(dc, saved);
      continue;
    }
    if (isHot) {
      RECT e = r;
      DrawEdge(dc, &e, open ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
    RECT tr = r;
    // Together with the sunken edge, the shift by one pixel makes the open item look pressed.
    if (isHot && open) OffsetRect(&tr, 1, 1);
    if ((it.type & MFT_BITMAP) && it.bmpItem) {
      BITMAP bm{};
      GetObjectA(it.bmpItem, sizeof bm, &bm);
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ ob = SelectObject(mem, it.bmpItem);
      BitBlt(dc, tr.left + kBarPad, tr.top + (tr.bottom - tr.top - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
      SelectObject(mem, ob);
      DeleteDC(mem);
      continue;
    }
    std::string label = it.text.substr(0, it.text.find('\t'));
    if (it.Disabled()) {
      // Disabled text is embossed: a light copy one pixel down and right, then the dark text over
      // it.
      RECT a = tr;
      OffsetRect(&a, 1, 1);
      SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
      DrawLabel(dc, label, a, DT_CENTER);
      SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
    } else {
      SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
    }
    DrawLabel(dc, label, tr, DT_CENTER);
  }
  SelectObject(dc, oldFont);
  ReleaseDC(h, dc);
}

namespace {

HHOOK g_retHook = nullptr;

// Runs the same test as the painting, so messages are acted on only where a bar can be drawn.
bool HasBar(HWND h) {
  RECT r;
  return BarRect(h, &r);
}

// Alt+letter (or Alt / F10 alone when ch is 0) for a top-level window.
void KeyMenu(HWND h, UINT ch) {
  if (ch == ' ') {
    if (GetSystemMenu(h, FALSE)) TrackSystemMenu(h, true);
    return;
  }
  if (!HasBar(h)) {
    // Alt or F10 alone on a window without a bar stays silent; a letter that finds nothing beeps.
    if (ch) MessageBeep(0);
    return;
  }
  if (ch == 0) {
    TrackMenuBar(h, 0, false, false);
    return;
  }
  HMENU m = GetMenu(h);
  int n = GetMenuItemCount(m);
  // Mnemonic returns lower case, so 'F' (70) becomes 'f' (102) before the comparison.
  int c = (ch >= 'A' && ch <= 'Z') ? (int)ch + 32 : (int)ch;
  for (int i = 0; i < n; i++) {
    ItemInfo it = ReadItem(m, i);
    if (it.Separator() || Mnemonic(it.text) != c) continue;
    if (it.sub) {
      TrackMenuBar(h, i, false, true);
    } else if (!it.Disabled()) {
      // There is no popup to track here, so the window gets WM_INITMENU directly, before the
      // command is queued. A disabled item uses up the key without any effect.
      SendMessageA(h, WM_INITMENU, (WPARAM)m, 0);
      PostMessageA(h, WM_COMMAND, MAKEWPARAM(it.id, 0), 0);
    }
    return;
  }
  // No mnemonic matched, so the window may name an item itself: the low word of its answer is the
  // position, the high word the action.
  LRESULT r = SendMessageA(h, WM_MENUCHAR, MAKEWPARAM((WORD)ch, 0), (LPARAM)m);
  if (HIWORD(r) == MNC_EXECUTE || HIWORD(r) == MNC_SELECT) {
    TrackMenuBar(h, LOWORD(r), false, HIWORD(r) == MNC_EXECUTE);
    return;
  }
  if (HIWORD(r) != MNC_CLOSE) MessageBeep(0);
}

LRESULT CALLBACK AfterWndProc(int code, WPARAM wp, LPARAM lp) {
  LRESULT next = CallNextHookEx(g_retHook, code, wp, lp);
  if (code != HC_ACTION || !lp) return next;
  // Works on a copy of the message, since the cases below send messages and run a modal loop.
  const CWPRETSTRUCT r = *(const CWPRETSTRUCT*)lp;
  switch (r.message) {
    case WM_NCPAINT:
      if (HasBar(r.hwnd)) PaintBar(r.hwnd);
      break;
    case WM_NCLBUTTONDOWN:
      // The low four bits of the command carry the hit code: SC_MOUSEMENU (0xF090) + HTMENU (5) is
      // 0xF095, which the WM_SYSCOMMAND case splits again.
      if (r.wParam == HTMENU && HasBar(r.hwnd)) SendMessageA(r.hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + HTMENU, r.lParam);
      break;
    case WM_SYSCOMMAND: {
      // The window's own handling of the command, SC_CLOSE for instance, may already have
      // destroyed it.
      if (!IsWindow(r.hwnd) || (GetWindowLongA(r.hwnd, GWL_STYLE) & WS_CHILD)) break;
      UINT cmd = (UINT)(r.wParam & 0xFFF0);
      if (cmd == SC_KEYMENU) {
        KeyMenu(r.hwnd, (UINT)(r.lParam & 0xFF));
      } else if (cmd == SC_MOUSEMENU) {
        UINT hit = (UINT)(r.wParam & 0x000F);
        POINT pt{GET_X_LPARAM(r.lParam), GET_Y_LPARAM(r.lParam)};
        if (hit == HTSYSMENU) {
          TrackSystemMenu(r.hwnd, false);
        } else if (HasBar(r.hwnd)) {
          int item = BarItemAt(r.hwnd, pt);
          if (item >= 0) TrackMenuBar(r.hwnd, item, true, true);
        }
      }
      break;
    }
  }
  return next;
}

// The null test keeps a second call from installing another hook, which would start tracking twice
// for one click.
void InstallHook() {
  if (!g_retHook) g_retHook = SetWindowsHookExA(WH_CALLWNDPROCRET, AfterWndProc, nullptr, 0);
}

// Evaluated for its side effect during static initialisation: it hands InstallHook to the
// registrar list.
const bool s_menuBarInstalled = (AfxAddSystemClassRegistrar(InstallHook), true);

}  // namespace

}  // namespace menuimpl
