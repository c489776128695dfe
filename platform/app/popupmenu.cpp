// Popup menus: the "#32768" window that shows one level of a menu, and the modal loop that
// tracks popups (TrackPopupMenu) and menu bars (menubar.cpp starts it).
//
// The loop takes the mouse capture into a hidden window of its own and reads every mouse and
// keyboard message itself (by screen position), so the windows under the menu see nothing of
// the user's clicks while a menu is open; paints, timers and posted messages are dispatched as
// usual. Each open level is a stack entry with its own window; the owner window gets the usual
// notifications (WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP before a level is shown,
// WM_MENUSELECT, WM_MENUCHAR, WM_ENTERIDLE, WM_UNINITMENUPOPUP, WM_EXITMENULOOP) unless
// TPM_NONOTIFY is given.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/app/menu.h"
#include "platform/app/menu_internal.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"

#define ERROR_INVALID_MENU_HANDLE_ 1401L
#define ERROR_INVALID_WINDOW_HANDLE_ 1400L

namespace menuimpl {

// ---- Items ------------------------------------------------------------------------------------------
ItemInfo ReadItem(HMENU menu, int pos) {
  ItemInfo r;
  MENUITEMINFOA mi{};
  mi.cbSize = sizeof mi;
  mi.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_CHECKMARKS | MIIM_BITMAP | MIIM_STRING;
  if (!GetMenuItemInfoA(menu, (UINT)pos, TRUE, &mi)) return r;
  r.type = mi.fType;
  r.state = mi.fState;
  r.id = mi.wID;
  r.sub = mi.hSubMenu;
  r.data = mi.dwItemData;
  r.bmpItem = mi.hbmpItem;
  r.bmpChecked = mi.hbmpChecked;
  r.bmpUnchecked = mi.hbmpUnchecked;
  // The first call asked for no text buffer and so reports just the length. The second call
  // fetches the text into a buffer with one extra byte for the terminator, which resize then cuts
  // off.
  if (mi.cch > 0) {
    std::string buf(mi.cch + 1, '\0');
    MENUITEMINFOA t{};
    t.cbSize = sizeof t;
    t.fMask = MIIM_STRING;
    t.dwTypeData = buf.data();
    t.cch = (UINT)buf.size();
    GetMenuItemInfoA(menu, (UINT)pos, TRUE, &t);
    buf.resize(t.cch);
    r.text = buf;
  }
  return r;
}

// Folds ASCII letters only, so bytes of double-byte characters pass unchanged. Mnemonic and OnChar
// both use it, which makes their comparison independent of case.
static int LowerAscii(int c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// Scans up to the tab. "R&&D &File\tF2" gives 'f': the doubled ampersand is a literal one and is
// stepped over, and the next one marks the F. An ampersand at the very end marks nothing.
int Mnemonic(const std::string& s) {
  for (size_t i = 0; i < s.size(); i++) {
    unsigned char c = (unsigned char)s[i];
    if (c == '\t') break;
    // Both bytes are skipped together. A second byte can fall in the lead byte range too, and
    // reading it as a lead would swallow the character after it.
    if (c >= 0x81 && c <= 0xFE && i + 1 < s.size()) {  // double-byte character
      i++;
      continue;
    }
    if (c == '&' && i + 1 < s.size()) {
      if (s[i + 1] == '&') {
        i++;
        continue;
      }
      return LowerAscii((unsigned char)s[i + 1]);
    }
  }
  return 0;
}

// Creates each of the two fonts on first use and keeps it. Callers share the handle, so they
// select it and must not delete it.
HFONT MenuFont(bool bold) {
  static HFONT fonts[2] = {nullptr, nullptr};
  if (!fonts[bold]) {
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    if (bold) ncm.lfMenuFont.lfWeight = FW_BOLD;
    fonts[bold] = CreateFontIndirectA(&ncm.lfMenuFont);
  }
  return fonts[bold];
}

// The rectangle is passed by value, so DrawText cannot alter the caller's copy. DT_VCENTER takes
// effect only together with DT_SINGLELINE.
void DrawLabel(HDC dc, const std::string& label, RECT rc, UINT format) {
  DrawTextA(dc, label.c_str(), (int)label.size(), &rc, format | DT_SINGLELINE | DT_VCENTER);
}

static void SplitText(const std::string& text, std::string* label, std::string* accel) {
  // "Open\tCtrl+O" splits into "Open" and "Ctrl+O". Without a tab the whole text is the label and
  // the accelerator is empty.
  size_t tab = text.find('\t');
  *label = text.substr(0, tab);
  *accel = tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

// DT_CALCRECT measures without drawing. The prefix ampersand does not count towards the width,
// which matches the way DrawLabel shows it.
static SIZE TextSize(HDC dc, const std::string& s) {
  if (s.empty()) return SIZE{0, 0};
  RECT r{0, 0, 0, 0};
  DrawTextA(dc, s.c_str(), (int)s.size(), &r, DT_SINGLELINE | DT_CALCRECT);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// A glyph of DrawFrameControl(DFC_MENU) (a black-on-white mask) painted in `color`.
static void DrawGlyph(HDC dc, const RECT& r, UINT kind, COLORREF color) {
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  // The glyph is drawn into a bitmap of its own first, because DrawFrameControl offers no choice
  // of colour. In the copy, black pixels take the brush and white ones leave the destination as it
  // is, so the item's background shows through.
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bmp = CreateCompatibleBitmap(dc, w, h);
  HGDIOBJ oldBmp = SelectObject(mem, bmp);
  RECT g{0, 0, w, h};
  DrawFrameControl(mem, &g, DFC_MENU, kind);
  HBRUSH br = CreateSolidBrush(color);
  HGDIOBJ oldBr = SelectObject(dc, br);
  BitBlt(dc, r.left, r.top, w, h, mem, 0, 0, 0x00B8074A);  // glyph (black) in the brush colour
  SelectObject(dc, oldBr);
  DeleteObject(br);
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(mem, oldBmp);
  DeleteObject(bmp);
  DeleteDC(mem);
}

static void DrawBitmapAt(HDC dc, HBITMAP bmp, int x, int y) {
  BITMAP bm{};
  if (!bmp || !GetObjectA(bmp, sizeof bm, &bm)) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
}

// Returns a zero size for a null or unreadable bitmap, which lets Measure take the maximum without
// testing each handle.
static SIZE BitmapSize(HBITMAP bmp) {
  BITMAP bm{};
  if (!bmp || !GetObjectA(bmp, sizeof bm, &bm)) return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

// ---- Layout of a popup level -------------------------------------------------------------------------
constexpr int kBorder = 3;      // raised 3-D frame of the popup
constexpr int kSeparatorH = 8;  // height of a separator
constexpr int kArrowW = 16;     // column of the submenu arrow (also the right margin)
constexpr int kAccelGap = 16;   // between the label and the accelerator text

// Result of Measure for one level. items and rects run in parallel by menu position, so one index
// serves both as well as the menu calls; size is the whole popup window, its border included.
struct Layout {
  std::vector<ItemInfo> items;
  std::vector<RECT> rects;  // client coordinates of the popup window
  SIZE size{0, 0};
  int textLeft = 0;         // label start, from an item's left edge
  int checkW = 0;
};

// Set just while Measure sends WM_MEASUREITEM, and null otherwise. Each thread has its own, like
// the tracker list.
thread_local HMENU g_measuring = nullptr;
HMENU MeasuringMenu() { return g_measuring; }

// Works in two passes: the first finds the item heights and column widths, the second places the
// rectangles. With checkW 13, a label of 60 and an accelerator of 40, the column is 19 + 60 + 16 +
// 40 + 16 = 151 wide, and a window with that single column is 157.
static Layout Measure(HMENU menu, HWND owner) {
  Layout L;
  int n = std::max(0, GetMenuItemCount(menu));
  for (int i = 0; i < n; i++) L.items.push_back(ReadItem(menu, i));
  HDC dc = GetDC(nullptr);
  HGDIOBJ oldFont = SelectObject(dc, MenuFont(false));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // The taller of font and check mark sets the row: with 13 for both, a row is 18 high.
  int itemH = std::max((int)tm.tmHeight + 5, GetSystemMetrics(SM_CYMENUCHECK) + 5);
  L.checkW = std::max(GetSystemMetrics(SM_CXMENUCHECK), 13);
  for (const ItemInfo& it : L.items) {  // custom check bitmaps widen the check column
    L.checkW = std::max({L.checkW, (int)BitmapSize(it.bmpChecked).cx, (int)BitmapSize(it.bmpUnchecked).cx});
  }
  L.textLeft = L.checkW + 6;

  struct Col {
    size_t first = 0, end = 0;
    int width = 0;
  };
  std::vector<Col> cols;
  std::vector<int> heights(L.items.size(), 0);
  int labelW = 0, accelW = 0, otherW = 0;
  // Ends the current column before item `end`, and starts the next from zero widths. Each column
  // begins where the previous one ended, so no item falls between two columns.
  auto closeCol = [&](size_t end) {
    Col c;
    c.first = cols.empty() ? 0 : cols.back().end;
    c.end = end;
    c.width = L.textLeft + std::max(labelW, otherW) + (accelW ? kAccelGap + accelW : 0) + kArrowW;
    cols.push_back(c);
    labelW = accelW = otherW = 0;
  };
  for (size_t i = 0; i < L.items.size(); i++) {
    const ItemInfo& it = L.items[i];
    // The first item cannot start a new column, since that would leave an empty one before it.
    if (i > 0 && (it.type & (MFT_MENUBREAK | MFT_MENUBARBREAK))) closeCol(i);
    if (it.Separator()) {
      heights[i] = kSeparatorH;
    } else if (it.OwnerDraw()) {
      MEASUREITEMSTRUCT mis{ODT_MENU, 0, it.id, 0, 0, it.data};
      // The previous value is restored afterwards, because the owner's handler may itself open a
      // menu and measure that.
      HMENU saved = g_measuring;
      g_measuring = menu;
      if (owner) SendMessageA(owner, WM_MEASUREITEM, 0, (LPARAM)&mis);
      g_measuring = saved;
      // An owner that leaves the height at 0 gets the normal row height.
      heights[i] = (int)mis.itemHeight > 0 ? (int)mis.itemHeight : itemH;
      // closeCol adds textLeft to every column, so it is taken off here. For itemWidth 100, checkW
      // 13 and textLeft 19, otherW is 94 and the column 19 + 94 + 16 = 129, that is the owner's
      // width plus the check and arrow columns.
      otherW = std::max(otherW, (int)mis.itemWidth - L.textLeft + L.checkW);
    } else if ((it.type & MFT_BITMAP) && it.bmpItem) {
      SIZE b = BitmapSize(it.bmpItem);
      heights[i] = std::max((int)b.cy + 2, itemH);
      otherW = std::max(otherW, (int)b.cx);
    } else {
      std::string label, accel;
      SplitText(it.text, &label, &accel);
      // Default items are painted bold and are therefore measured bold; the normal font returns
      // before the next item.
      if (it.state & MFS_DEFAULT) SelectObject(dc, MenuFont(true));
      labelW = std::max(labelW, (int)TextSize(dc, label).cx);
      accelW = std::max(accelW, (int)TextSize(dc, accel).cx);
      SelectObject(dc, MenuFont(false));
      heights[i] = itemH;
    }
  }
  closeCol(L.items.size());
  SelectObject(dc, oldFont);
  ReleaseDC(nullptr, dc);

  L.rects.resize(L.items.size());
  int x = kBorder, maxBottom = kBorder;
  for (const Col& c : cols) {
    // Each column starts at the top again. Rows of 18, 8 and 18 cover 3 to 21, 21 to 29 and 29 to
    // 47, which makes the window 50 high.
    int y = kBorder;
    for (size_t i = c.first; i < c.end; i++) {
      L.rects[i] = RECT{x, y, x + c.width, y + heights[i]};
      y += heights[i];
    }
    maxBottom = std::max(maxBottom, y);
    x += c.width;
  }
  // Every item of a column spans the column; a menu without items still has a small body.
  L.size = SIZE{x + kBorder, std::max(maxBottom, kBorder + 4) + kBorder};
  return L;
}

// ---- Tracker -------------------------------------------------------------------------------------------
struct Level {
  HMENU menu = nullptr;
  HWND wnd = nullptr;
  int sel = -1;
  int parentItem = -1;  // item of the previous level (or of the bar) it belongs to
  Layout lay;
};

// State of one run of the modal loop, held on the stack of the function that starts it. levels[0]
// is the outermost popup and each later entry is a submenu of the one before. In bar mode levels
// may be empty while an item of the bar is highlighted.
struct Tracker {
  HWND owner = nullptr;  // receives notifications and the command
  UINT flags = 0;
  bool notify = true;
  // Changes the command message to WM_SYSCOMMAND and adds MF_SYSMENU to the notifications.
  bool sysMenu = false;
  bool popupCall = true;  // TrackPopupMenu (not the menu bar)
  HWND bar = nullptr;     // menu bar mode: the window of the bar
  HMENU barMenu = nullptr;
  int barSel = -1;
  std::vector<Level> levels;
  // Hidden window that holds the mouse capture and the hover timers.
  HWND sink = nullptr;
  // Ends the loop at its next test. Choose, Cancel and EndMenu set it, so code that has just sent
  // a message to the owner may find it changed.
  bool done = false;
  bool chosen = false;
  UINT cmd = 0;
  POINT cmdPt{0, 0};
  // Starts far off the screen so that the first real move counts as one.
  POINT lastMove{-100000, -100000};
  // Limits WM_ENTERIDLE to one for each pause in the input.
  bool idleSent = false;
  HWND active = nullptr;  // the active window when tracking started
  RECT exclude{0, 0, 0, 0};
  bool hasExclude = false;
};

// Running trackers of this thread, the innermost last. The pointers refer to stack objects, so
// Track has to take its entry out before it returns.
thread_local std::vector<Tracker*> g_trackers;
// The timer id is this base plus the level index, with 64 ids reserved.
constexpr UINT_PTR kHoverTimer = 0x4D00;

// Finds nothing for the sink, which shares the window class, nor for a popup that is not yet on
// the stack or has already been popped from it.
static Tracker* TrackerOf(HWND popup, int* level) {
  for (Tracker* t : g_trackers)
    for (size_t i = 0; i < t->levels.size(); i++)
      if (t->levels[i].wnd == popup) {
        if (level) *level = (int)i;
        return t;
      }
  return nullptr;
}

// A tracker that is done is passed over even though it is still in the list. The repaint during
// Track's cleanup therefore draws the bar without a highlight.
int BarHighlight(HWND hwnd, bool* open) {
  for (Tracker* t : g_trackers)
    if (t->bar == hwnd && !t->done) {
      if (open) *open = !t->levels.empty();
      return t->barSel;
    }
  if (open) *open = false;
  return -1;
}

// Uses the monitor nearest to the point, so a point off every screen still gets a work area. If
// the query fails, the whole primary screen serves.
static RECT MonitorWork(POINT pt) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (GetMonitorInfoA(MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi)) return mi.rcWork;
  RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return r;
}

// Paints one item completely, background included, so a change of selection needs just the two
// affected rows redrawn. Separators and owner-drawn items return early; the rest get a check
// column, then a bitmap or text, then the submenu arrow.
static void PaintItem(HDC dc, const Tracker& t, const Level& L, int i) {
  const ItemInfo& it = L.lay.items[(size_t)i];
  RECT r = L.lay.rects[(size_t)i];
  bool selected = i == L.sel;
  if (it.Separator()) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_MENU));
    // For a row from 21 to 29, mid is 24, so the two-pixel etched line sits in the middle.
    int mid = (r.top + r.bottom) / 2 - 1;
    RECT s{r.left + 1, mid, r.right - 1, mid + 2};
    DrawEdge(dc, &s, EDGE_ETCHED, BF_TOP);
    return;
  }
  if (it.OwnerDraw()) {
    FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    UINT state = (selected ? ODS_SELECTED : 0) | ((it.state & MFS_CHECKED) ? ODS_CHECKED : 0) |
                 ((it.state & MF_GRAYED) ? ODS_GRAYED : 0) | ((it.state & MF_DISABLED) ? ODS_DISABLED : 0) |
                 ((it.state & MFS_DEFAULT) ? ODS_DEFAULT : 0);
    DRAWITEMSTRUCT dis{ODT_MENU, 0, it.id, ODA_DRAWENTIRE, state, (HWND)L.menu, dc, r, it.data};
    // Keeps whatever the owner's handler selects or sets in the DC from leaking into the items
    // after it.
    int saved = SaveDC(dc);
    SendMessageA(t.owner, WM_DRAWITEM, 0, (LPARAM)&dis);
    RestoreDC(dc, saved);
    return;
  }
  bool gray = it.Disabled();
  FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  COLORREF fg = GetSysColor(selected ? (gray ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT) : COLOR_MENUTEXT);
  // A disabled item is embossed only while it is not selected; on the highlight it is drawn once,
  // in plain gray.
  bool emboss = gray && !selected;
  // Check column: a custom bitmap, or the check mark / radio dot.
  int cw = L.lay.checkW;
  RECT check{r.left + 2, r.top + (r.bottom - r.top - cw) / 2, r.left + 2 + cw, r.top + (r.bottom - r.top - cw) / 2 + cw};
  bool checked = (it.state & MFS_CHECKED) != 0;
  // A custom bitmap replaces the standard mark, and the unchecked one is shown even though the
  // item has no check.
  HBITMAP custom = checked ? it.bmpChecked : it.bmpUnchecked;
  if (custom) {
    SIZE b = BitmapSize(custom);
    DrawBitmapAt(dc, custom, r.left + 2 + (cw - b.cx) / 2, r.top + (r.bottom - r.top - b.cy) / 2);
  } else if (checked) {
    UINT kind = (it.type & MFT_RADIOCHECK) ? DFCS_MENUBULLET : DFCS_MENUCHECK;
    if (emboss) {
      RECT c2 = check;
      OffsetRect(&c2, 1, 1);
      DrawGlyph(dc, c2, kind, GetSysColor(COLOR_3DHILIGHT));
      DrawGlyph(dc, check, kind, GetSysColor(COLOR_3DSHADOW));
    } else {
      DrawGlyph(dc, check, kind, fg);
    }
  }
  if ((it.type & MFT_BITMAP) && it.bmpItem) {
    SIZE b = BitmapSize(it.bmpItem);
    DrawBitmapAt(dc, it.bmpItem, r.left + L.lay.textLeft, r.top + (r.bottom - r.top - b.cy) / 2);
  } else {
    std::string label, accel;
    SplitText(it.text, &label, &accel);
    HGDIOBJ oldFont = SelectObject(dc, MenuFont((it.state & MFS_DEFAULT) != 0));
    SetBkMode(dc, TRANSPARENT);
    RECT tr{r.left + L.lay.textLeft, r.top, r.right - kArrowW, r.bottom};
    // Draws label and accelerator with the same offset d, so the light copy of an embossed item
    // shifts both. Ampersands in the accelerator are shown as they are.
    auto text = [&](COLORREF c, int d) {
      SetTextColor(dc, c);
      RECT a = tr;
      OffsetRect(&a, d, d);
      DrawLabel(dc, label, a, DT_LEFT);
      if (!accel.empty()) DrawLabel(dc, accel, a, DT_RIGHT | DT_NOPREFIX);
    };
    if (emboss) {
      text(GetSysColor(COLOR_3DHILIGHT), 1);
      text(GetSysColor(COLOR_3DSHADOW), 0);
    } else {
      text(fg, 0);
    }
    SelectObject(dc, oldFont);
  }
  if (it.sub) {
    int aw = 9, ah = 9;
    // Centres the 9 pixel arrow in its 16 pixel column: it starts 16 - 3 = 13 pixels from the
    // item's right edge.
    RECT a{r.right - kArrowW + (kArrowW - aw) / 2, r.top + (r.bottom - r.top - ah) / 2, 0, 0};
    a.right = a.left + aw;
    a.bottom = a.top + ah;
    DrawGlyph(dc, a, DFCS_MENUARROW, emboss ? GetSysColor(COLOR_3DSHADOW) : fg);
  }
}

static void PaintLevel(HDC dc, const Tracker& t, const Level& L) {
  RECT rc;
  GetClientRect(L.wnd, &rc);
  // Fills the whole client area, since PopupProc suppresses the background erase.
  FillRect(dc, &rc, GetSysColorBrush(COLOR_MENU));
  RECT e = rc;
  DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
  for (size_t i = 0; i < L.lay.items.size(); i++) PaintItem(dc, t, L, (int)i);
}

static LRESULT CALLBACK PopupProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    // A click on the popup must not activate it, because Run ends the menu as soon as the active
    // window changes.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // Reports the background as erased; PaintLevel fills it, which avoids a flash before the items
    // appear.
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST: return HTCLIENT;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      int li = -1;
      if (Tracker* t = TrackerOf(h, &li)) PaintLevel(dc, *t, t->levels[(size_t)li]);
      EndPaint(h, &ps);
      return 0;
    }
  }
  return DefWindowProcA(h, msg, wp, lp);
}

// Accepts -1 and other positions outside the level, so Select can pass the old and the new
// selection untested. UpdateWindow paints at once instead of waiting for the message queue to run
// empty.
static void RedrawItem(const Level& L, int i) {
  if (i < 0 || i >= (int)L.lay.rects.size() || !IsWindow(L.wnd)) return;
  InvalidateRect(L.wnd, &L.lay.rects[(size_t)i], FALSE);
  UpdateWindow(L.wnd);
}

// Shared by popups and the bar. WM_MENUSELECT names an item with a submenu by its position and a
// command by its id, and MF_POPUP in the flags tells the owner which one it got.
static void SendSelect(Tracker& t, HMENU menu, int index, const ItemInfo& it, bool mouse) {
  if (!t.notify) return;
  UINT f = (it.state & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT)) | (it.type & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR)) |
           MF_HILITE | (it.sub ? MF_POPUP : 0) | (mouse ? MF_MOUSESELECT : 0) | (t.sysMenu ? MF_SYSMENU : 0);
  WORD item = it.sub ? (WORD)index : (WORD)it.id;
  SendMessageA(t.owner, WM_MENUSELECT, MAKEWPARAM(item, (WORD)f), (LPARAM)menu);
}

// Moves the highlight of level li. A position past the end becomes -1, and selecting the same item
// again does nothing. Clearing the highlight sends no WM_MENUSELECT.
static void Select(Tracker& t, int li, int item, bool mouse) {
  if (li < 0 || li >= (int)t.levels.size()) return;
  Level& L = t.levels[(size_t)li];
  if (item >= (int)L.lay.items.size()) item = -1;
  if (L.sel == item) return;
  int old = L.sel;
  L.sel = item;
  RedrawItem(L, old);
  RedrawItem(L, item);
  if (item >= 0) {
    // Looks the level up again and copies the item, because the redraws above and the notification
    // below can run the owner's code.
    ItemInfo it = t.levels[(size_t)li].lay.items[(size_t)item];
    HMENU m = t.levels[(size_t)li].menu;
    SendSelect(t, m, item, it, mouse);
  }
}

// Closes levels from the deepest outward until `from` of them are left; 0 closes the lot. With
// three levels open and from = 1, levels 2 and 1 go, in that order.
static void CloseFrom(Tracker& t, size_t from) {
  while (t.levels.size() > from) {
    Level L = std::move(t.levels.back());
    // Popped before the window is destroyed, so that messages arriving meanwhile find no level for
    // it. The stack size is now the index of the closed level and thus names its hover timer.
    t.levels.pop_back();
    KillTimer(t.sink, kHoverTimer + t.levels.size());
    if (IsWindow(L.wnd)) DestroyWindow(L.wnd);
    if (t.notify && IsWindow(t.owner))
      SendMessageA(t.owner, WM_UNINITMENUPOPUP, (WPARAM)L.menu, MAKELPARAM(0, t.sysMenu ? MF_SYSMENU : 0));
  }
  // Whether the bar item looks pressed depends on the stack being non-empty, so the bar is redrawn
  // after a close.
  if (t.bar) PaintBar(t.bar);
}

enum class Place { AtPoint, Beside, Below };

// Picks the window's top left corner on the screen. The rules differ by case, but each prefers the
// natural side, then the opposite one, and finally moves the popup into the work area.
static POINT PlacePopup(const Tracker& t, SIZE sz, Place how, POINT pt, const RECT& anchor) {
  RECT work = MonitorWork(how == Place::AtPoint ? pt : POINT{anchor.left, anchor.top});
  int w = sz.cx, h = sz.cy;
  int x = pt.x, y = pt.y;
  if (how == Place::AtPoint) {
    if (t.flags & TPM_CENTERALIGN)
      x = pt.x - w / 2;
    else if (t.flags & TPM_RIGHTALIGN)
      x = pt.x - w;
    if (t.flags & TPM_VCENTERALIGN)
      y = pt.y - h / 2;
    else if (t.flags & TPM_BOTTOMALIGN)
      y = pt.y - h;
    // Flip to the other side of the point when the menu would leave the work area.
    if (x + w > work.right) x = (x == pt.x) ? pt.x - w : work.right - w;
    // The mirror case for right-aligned menus: one that ended at the point now starts there.
    if (x < work.left) x = (x + w == pt.x) ? pt.x : work.left;
    if (x + w > work.right) x = work.right - w;
    // Comes after the right-hand limit, so a menu wider than the work area keeps its left edge
    // visible.
    if (x < work.left) x = work.left;
    // With the work area ending at 768, a point at 750 and a height of 50, the menu flips to 700.
    // A menu that did not start at the point is just moved up to fit.
    if (y + h > work.bottom) y = (y == pt.y) ? pt.y - h : work.bottom - h;
    if (y < work.top) y = (y + h == pt.y) ? pt.y : work.top;
    if (y + h > work.bottom) y = work.bottom - h;
    if (y < work.top) y = work.top;
    // The excluded rectangle matters only on overlap. TPM_VERTICAL tries below and then above it,
    // otherwise right and then left; with no room on either side the position stays as it is.
    if (t.hasExclude) {
      RECT mine{x, y, x + w, y + h}, tmp;
      if (IntersectRect(&tmp, &mine, &t.exclude)) {
        const RECT& e = t.exclude;
        if (t.flags & TPM_VERTICAL) {
          if (e.bottom + h <= work.bottom)
            y = e.bottom;
          else if (e.top - h >= work.top)
            y = e.top - h;
        } else {
          if (e.right + w <= work.right)
            x = e.right;
          else if (e.left - w >= work.left)
            x = e.left - w;
        }
      }
    }
  } else if (how == Place::Beside) {
    // Anchor: the parent item (screen); the submenu's first item lines up with it.
    x = anchor.right - kBorder;
    y = anchor.top - kBorder;
    // No room on the right: the submenu goes to the parent's left, overlapping its frame by the
    // same 3 pixels.
    if (x + w > work.right) x = anchor.left - w + kBorder;
    if (x < work.left) x = work.left;
    // Lines the submenu's last item up with the bottom of the parent item, but not above the work
    // area.
    if (y + h > work.bottom) y = std::max((int)work.top, (int)anchor.bottom + kBorder - h);
    if (y + h > work.bottom) y = work.bottom - h;
    if (y < work.top) y = work.top;
  } else {
    // Below a bar item, or above it when there is no room.
    x = anchor.left;
    y = anchor.bottom;
    // Goes above only if the whole popup fits there; otherwise the next line shifts it upwards,
    // even over the anchor.
    if (y + h > work.bottom && anchor.top - h >= work.top) y = anchor.top - h;
    if (y + h > work.bottom) y = work.bottom - h;
    if (x + w > work.right) x = work.right - w;
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
  }
  return POINT{x, y};
}

// Searches from `from` in the direction of step, which is 1 or -1, and wraps around. Disabled
// items count as selectable; only separators are passed over. After n probes it gives up, so a
// menu made of separators yields -1.
static int FirstSelectable(const Level& L, int from, int step) {
  int n = (int)L.lay.items.size();
  if (n == 0) return -1;
  int i = from;
  for (int k = 0; k < n; k++) {
    // Brings positions outside the menu back into range: with 5 items, -1 becomes 4 and 5 becomes
    // 0.
    i = ((i % n) + n) % n;
    if (!L.lay.items[(size_t)i].Separator()) return i;
    i += step;
  }
  return -1;
}

// Shows a level for `menu`. FALSE when the menu went away during WM_INITMENUPOPUP or the
// window could not be made.
static bool OpenLevel(Tracker& t, HMENU menu, int parentItem, Place how, POINT pt, const RECT& anchor, bool selectFirst) {
  if (t.notify)
    SendMessageA(t.owner, WM_INITMENUPOPUP, (WPARAM)menu, MAKELPARAM(parentItem < 0 ? 0 : parentItem, t.sysMenu ? 1 : 0));
  // The owner's handler may have ended the menu or destroyed the menu or its own window.
  if (t.done || !IsMenu(menu) || !IsWindow(t.owner)) return false;
  Level L;
  L.menu = menu;
  L.parentItem = parentItem;
  // Measured after WM_INITMENUPOPUP, so that items the owner adds or changes there are included.
  L.lay = Measure(menu, t.owner);
  POINT at = PlacePopup(t, L.lay.size, how, pt, anchor);
  HWND root = GetAncestor(t.owner, GA_ROOT);
  L.wnd = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, "#32768", "", WS_POPUP, at.x, at.y,
                          L.lay.size.cx, L.lay.size.cy, root ? root : t.owner, nullptr, nullptr, nullptr);
  if (!L.wnd) return false;
  // The level goes on the stack before its window is shown, because PopupProc looks it up there to
  // paint.
  t.levels.push_back(std::move(L));
  HWND w = t.levels.back().wnd;
  SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  UpdateWindow(w);
  if (selectFirst) Select(t, (int)t.levels.size() - 1, FirstSelectable(t.levels.back(), 0, 1), false);
  return true;
}

// Requires a valid index; the layout's client coordinates are shifted by the popup's position.
static RECT ItemScreenRect(const Level& L, int i) {
  RECT r = L.lay.rects[(size_t)i];
  POINT o{0, 0};
  ClientToScreen(L.wnd, &o);
  OffsetRect(&r, o.x, o.y);
  return r;
}

// Opens the submenu of level li's selected item (closing deeper levels of other items).
static void OpenSub(Tracker& t, int li, bool selectFirst) {
  if (li < 0 || li >= (int)t.levels.size()) return;
  Level& L = t.levels[(size_t)li];
  int sel = L.sel;
  if (sel < 0) return;
  if ((int)t.levels.size() > li + 1) {
    // The right submenu is already open. A keyboard call then just gives it a selection if it has
    // none.
    if (t.levels[(size_t)li + 1].parentItem == sel) {
      if (selectFirst && t.levels[(size_t)li + 1].sel < 0)
        Select(t, li + 1, FirstSelectable(t.levels[(size_t)li + 1], 0, 1), false);
      return;
    }
    CloseFrom(t, (size_t)li + 1);
  }
  const ItemInfo& it = t.levels[(size_t)li].lay.items[(size_t)sel];
  if (!it.sub || it.Disabled()) return;
  // The handle is copied out, since OpenLevel appends to the stack and may move the entry `it`
  // refers to.
  HMENU sub = it.sub;
  RECT anchor = ItemScreenRect(t.levels[(size_t)li], sel);
  RECT wr;
  GetWindowRect(t.levels[(size_t)li].wnd, &wr);
  // The anchor spans the whole popup instead of one item, so a submenu opened from an inner column
  // still appears beside the window.
  anchor.left = wr.left;
  anchor.right = wr.right;
  OpenLevel(t, sub, sel, Place::Beside, POINT{anchor.right, anchor.top}, anchor, selectFirst);
}

// Makes level li match its selection after the hover delay: deeper levels of other items
// close, the selected item's submenu opens.
static void SyncAfterHover(Tracker& t, int li) {
  // A WM_TIMER already queued when its timer was killed can still arrive after the level has
  // closed.
  if (li < 0 || li >= (int)t.levels.size()) return;
  int sel = t.levels[(size_t)li].sel;
  // If item 4 is selected while level li + 1 belongs to item 2, that submenu closes here, and the
  // next line opens the one of item 4 if it has any.
  if ((int)t.levels.size() > li + 1 && t.levels[(size_t)li + 1].parentItem != sel) CloseFrom(t, (size_t)li + 1);
  if (sel >= 0 && t.levels[(size_t)li].lay.items[(size_t)sel].sub && (int)t.levels.size() == li + 1) OpenSub(t, li, false);
}

// Just records the choice and ends the loop. The command goes out from PostCommand, after Track
// has closed the popups and released the capture.
static void Choose(Tracker& t, UINT id, POINT pt) {
  t.chosen = true;
  t.cmd = id;
  t.cmdPt = pt;
  t.done = true;
}

static void Cancel(Tracker& t) { t.done = true; }

static RECT BarItemScreenRect(HWND bar, int item) {
  std::vector<RECT> rs = BarItemRects(bar);
  RECT r{0, 0, 0, 0};
  if (item < 0 || item >= (int)rs.size()) return r;
  r = rs[(size_t)item];
  RECT wr;
  GetWindowRect(bar, &wr);
  OffsetRect(&r, wr.left, wr.top);
  return r;
}

// Moves the bar highlight to `item`, opening its popup when asked.
static void BarSwitch(Tracker& t, int item, bool open, bool selectFirst, bool mouse) {
  int n = GetMenuItemCount(t.barMenu);
  if (n <= 0) return;
  // Wraps in both directions, which lets the arrow keys pass barSel - 1 and barSel + 1: with 4
  // items, -1 becomes 3 and 4 becomes 0.
  item = ((item % n) + n) % n;
  bool same = item == t.barSel;
  // An open popup survives only if the same item is asked to be open again.
  if (!same || !open) CloseFrom(t, 0);
  // Must precede PaintBar, which reads the highlight back through BarHighlight.
  t.barSel = item;
  PaintBar(t.bar);
  ItemInfo it = ReadItem(t.barMenu, item);
  if (!same) SendSelect(t, t.barMenu, item, it, mouse);
  if (open && it.sub && !it.Disabled() && t.levels.empty()) {
    RECT anchor = BarItemScreenRect(t.bar, item);
    OpenLevel(t, it.sub, item, Place::Below, POINT{anchor.left, anchor.bottom}, anchor, selectFirst);
    // The item was painted raised above; now that its popup is on the stack it is painted sunken.
    PaintBar(t.bar);
  }
}

// Deepest level and item under a screen point; item -1 over a level's frame.
static bool HitLevels(const Tracker& t, POINT pt, int* li, int* item) {
  // Searches from the deepest level, since a submenu overlaps its parent and lies on top of it.
  for (int i = (int)t.levels.size() - 1; i >= 0; i--) {
    const Level& L = t.levels[(size_t)i];
    RECT wr;
    if (!GetWindowRect(L.wnd, &wr) || !PtInRect(&wr, pt)) continue;
    *li = i;
    *item = -1;
    // The popup has no non-client frame, so window and client coordinates are the same.
    POINT c{pt.x - wr.left, pt.y - wr.top};
    for (size_t k = 0; k < L.lay.rects.size(); k++)
      if (PtInRect(&L.lay.rects[k], c)) {
        *item = L.lay.items[k].Separator() ? -1 : (int)k;
        break;
      }
    return true;
  }
  return false;
}

// Arms, restarts or cancels the delay for level li. Moving from item 2, whose submenu is open, to
// item 4 starts the timer; going back to item 2 in time cancels it and the submenu stays.
static void ScheduleHover(Tracker& t, int li) {
  const Level& L = t.levels[(size_t)li];
  bool childOpen = (int)t.levels.size() > li + 1;
  bool needOpen = L.sel >= 0 && L.lay.items[(size_t)L.sel].sub && !(childOpen && t.levels[(size_t)li + 1].parentItem == L.sel);
  bool needClose = childOpen && t.levels[(size_t)li + 1].parentItem != L.sel;
  if (!needOpen && !needClose) {
    KillTimer(t.sink, kHoverTimer + (UINT_PTR)li);
    return;
  }
  // Stays in force if the system setting cannot be read.
  UINT delay = 400;
  SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &delay, 0);
  SetTimer(t.sink, kHoverTimer + (UINT_PTR)li, std::max<UINT>(delay, 1), nullptr);
}

static bool IsMouse(UINT m) {
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCXBUTTONDBLCLK);
}

// Works from the screen position in m.pt, because with the capture held the message's window says
// nothing about what lies under the pointer. Moves shift the highlight, presses open or dismiss,
// and releases choose.
static void OnMouse(Tracker& t, const MSG& m) {
  POINT pt = m.pt;
  UINT msg = m.message;
  bool move = msg == WM_MOUSEMOVE || msg == WM_NCMOUSEMOVE;
  bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_LBUTTONDBLCLK ||
              msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK || msg == WM_NCLBUTTONDOWN || msg == WM_NCRBUTTONDOWN ||
              msg == WM_NCMBUTTONDOWN || msg == WM_NCLBUTTONDBLCLK || msg == WM_NCRBUTTONDBLCLK;
  bool leftUp = msg == WM_LBUTTONUP || msg == WM_NCLBUTTONUP;
  bool rightUp = msg == WM_RBUTTONUP || msg == WM_NCRBUTTONUP;
  int li = -1, item = -1;
  bool inPopup = HitLevels(t, pt, &li, &item);
  // A popup covers the bar where they overlap, so the bar is asked only when no level was hit.
  int barItem = (!inPopup && t.bar) ? BarItemAt(t.bar, pt) : -1;
  if (move) {
    // The system also sends moves when windows appear or vanish under a resting pointer. Acting on
    // those would undo a selection made by keyboard.
    if (pt.x == t.lastMove.x && pt.y == t.lastMove.y) return;
    t.lastMove = pt;
    if (inPopup) {
      if (item >= 0) {
        Select(t, li, item, true);
        // Submenus follow the pointer after a delay, so crossing an item briefly does not open its
        // submenu.
        ScheduleHover(t, li);
      } else if (li == (int)t.levels.size() - 1) {
        Select(t, li, -1, true);
      }
    } else if (barItem >= 0) {
      // Sliding along the bar opens the next popup only if one was open before.
      if (barItem != t.barSel) BarSwitch(t, barItem, !t.levels.empty(), false, true);
    } else if (!t.levels.empty()) {
      // Outside every menu: the deepest level loses its highlight unless its submenu is open.
      Select(t, (int)t.levels.size() - 1, -1, true);
    }
    return;
  }
  if (down) {
    if (inPopup) {
      if (item >= 0) {
        Select(t, li, item, true);
        if (t.levels[(size_t)li].lay.items[(size_t)item].sub) OpenSub(t, li, false);
      }
      return;
    }
    if (barItem >= 0) {
      if (barItem == t.barSel && !t.levels.empty()) {
        Cancel(t);  // a second click on the open item closes the menu
        return;
      }
      BarSwitch(t, barItem, true, false, true);
      return;
    }
    // A press outside dismisses the menu and is used up by that, since Run does not dispatch mouse
    // messages.
    Cancel(t);
    return;
  }
  // The right button chooses in a TrackPopupMenu call only with TPM_RIGHTBUTTON, but always does
  // in bar and system menus.
  if (leftUp || (rightUp && ((t.flags & TPM_RIGHTBUTTON) || !t.popupCall))) {
    // A release outside the popups is ignored, so the menu stays open after the click that opened
    // it. Press, drag and release over an item chooses it.
    if (inPopup && item >= 0) {
      const ItemInfo& it = t.levels[(size_t)li].lay.items[(size_t)item];
      if (it.sub) {
        OpenSub(t, li, false);
        return;
      }
      if (it.Disabled()) return;
      Choose(t, it.id, pt);
      return;
    }
    if (barItem >= 0 && barItem == t.barSel) {
      // A bar item without a submenu acts as a button and fires on release.
      ItemInfo it = ReadItem(t.barMenu, barItem);
      if (!it.sub && !it.Separator() && !it.Disabled()) Choose(t, it.id, pt);
    }
  }
}

static void OnChar(Tracker& t, UINT ch) {
  // Control characters, such as those from Tab or Backspace, are no mnemonics.
  if (ch < ' ') return;
  int c = LowerAscii((int)(ch & 0xFF));
  HMENU menu;
  std::vector<ItemInfo> barItems;
  const std::vector<ItemInfo>* items;
  int cur;
  int li = (int)t.levels.size() - 1;
  // Characters go to the deepest open popup; without one they go to the bar.
  if (li < 0) {
    if (!t.bar) return;
    menu = t.barMenu;
    int n = std::max(0, GetMenuItemCount(menu));
    for (int i = 0; i < n; i++) barItems.push_back(ReadItem(menu, i));
    items = &barItems;
    cur = t.barSel;
  } else {
    menu = t.levels[(size_t)li].menu;
    items = &t.levels[(size_t)li].lay.items;
    cur = t.levels[(size_t)li].sel;
  }
  std::vector<int> matches;
  for (size_t i = 0; i < items->size(); i++)
    if (!(*items)[i].Separator() && Mnemonic((*items)[i].text) == c) matches.push_back((int)i);
  int target = -1;
  bool execute = false;
  if (matches.size() == 1) {
    target = matches[0];
    execute = true;
  } else if (matches.size() > 1) {
    target = matches[0];
    // Several items share the letter: the highlight moves to the next match after the current one,
    // or back to the first. For matches 1, 4 and 6, item 4 leads to 6 and item 6 to 1.
    for (int m : matches)
      if (m > cur) {
        target = m;
        break;
      }
  } else {
    // Nothing matched, so the owner may answer with an item position and an action. With
    // notifications off, r stays 0 and the key ends in a beep.
    LRESULT r = 0;
    if (t.notify)
      r = SendMessageA(t.owner, WM_MENUCHAR, MAKEWPARAM((WORD)(ch & 0xFF), (li < 0 ? 0 : MF_POPUP) | (t.sysMenu ? MF_SYSMENU : 0)),
                       (LPARAM)menu);
    if (t.done) return;
    switch (HIWORD(r)) {
      case MNC_CLOSE: Cancel(t); return;
      case MNC_EXECUTE:
        target = LOWORD(r);
        execute = true;
        break;
      case MNC_SELECT: target = LOWORD(r); break;
      default: MessageBeep(0); return;
    }
    // The position comes from the owner and may lie past the end.
    if (target >= (int)items->size()) return;
  }
  if (li < 0) {
    BarSwitch(t, target, execute, true, false);
    if (execute) {
      ItemInfo it = ReadItem(t.barMenu, target);
      if (!it.sub && !it.Disabled()) Choose(t, it.id, POINT{0, 0});
    }
    return;
  }
  Select(t, li, target, false);
  if (!execute) return;
  const ItemInfo& it = t.levels[(size_t)li].lay.items[(size_t)target];
  if (it.sub)
    OpenSub(t, li, true);
  else if (!it.Disabled())
    Choose(t, it.id, POINT{0, 0});
}

// Handles a keyboard message; FALSE when the key should be translated into characters.
static bool OnKeyDown(Tracker& t, UINT vk) {
  int li = (int)t.levels.size() - 1;
  switch (vk) {
    case VK_ESCAPE:
      // Escape steps back one stage at a time: submenu, then the first popup of a bar, then the
      // tracking itself.
      if (li >= 1)
        CloseFrom(t, (size_t)li);
      else if (li == 0 && t.bar)
        CloseFrom(t, 0);  // back to the highlighted bar item
      else
        Cancel(t);
      return true;
    case VK_MENU:
    case VK_F10: Cancel(t); return true;
    case VK_UP:
    case VK_DOWN:
      // With just the bar highlighted, both arrows open the item's popup on its first item.
      if (li < 0) {
        if (t.bar) BarSwitch(t, t.barSel, true, true, false);
        return true;
      }
      {
        const Level& L = t.levels[(size_t)li];
        int step = vk == VK_DOWN ? 1 : -1;
        // Without a selection, Down starts at the first item and Up at the last. The result may be
        // -1 or one past the end, which FirstSelectable wraps.
        int from = L.sel < 0 ? (step > 0 ? 0 : (int)L.lay.items.size() - 1) : L.sel + step;
        Select(t, li, FirstSelectable(L, from, step), false);
        // A hover delay left from the mouse would otherwise open the submenu of the item just
        // reached by keyboard.
        KillTimer(t.sink, kHoverTimer + (UINT_PTR)li);
      }
      return true;
    case VK_HOME:
    case VK_END:
      if (li >= 0) {
        const Level& L = t.levels[(size_t)li];
        Select(t, li, vk == VK_HOME ? FirstSelectable(L, 0, 1) : FirstSelectable(L, (int)L.lay.items.size() - 1, -1), false);
      }
      return true;
    case VK_RIGHT:
      if (li >= 0) {
        const Level& L = t.levels[(size_t)li];
        if (L.sel >= 0 && L.lay.items[(size_t)L.sel].sub && !L.lay.items[(size_t)L.sel].Disabled()) {
          OpenSub(t, li, true);
          return true;
        }
      }
      // Carries over the state of the bar: the neighbouring popup opens if one was open, otherwise
      // just the highlight moves. VK_LEFT does the same at the first level.
      if (t.bar) BarSwitch(t, t.barSel + 1, li >= 0, true, false);
      return true;
    case VK_LEFT:
      if (li >= 1) {
        CloseFrom(t, (size_t)li);
        return true;
      }
      if (t.bar) BarSwitch(t, t.barSel - 1, li >= 0, true, false);
      return true;
    case VK_RETURN:
      if (li < 0) {
        if (t.bar) {
          ItemInfo it = ReadItem(t.barMenu, t.barSel);
          if (it.sub)
            BarSwitch(t, t.barSel, true, true, false);
          else if (!it.Disabled() && !it.Separator())
            Choose(t, it.id, POINT{0, 0});
        }
        return true;
      }
      {
        const Level& L = t.levels[(size_t)li];
        // Enter without a selection is used up and leaves the menu open.
        if (L.sel < 0) return true;
        const ItemInfo& it = L.lay.items[(size_t)L.sel];
        if (it.sub)
          OpenSub(t, li, true);
        else if (!it.Disabled())
          Choose(t, it.id, POINT{0, 0});
        else
          Cancel(t);
      }
      return true;
  }
  // The caller translates such keys, and the resulting character reaches OnChar.
  return false;
}

static void Run(Tracker& t) {
  while (!t.done) {
    MSG m;
    // Peeks before blocking, so that an empty queue can be noticed and reported to the owner
    // first.
    if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (!t.idleSent) {
        t.idleSent = true;
        if (t.notify && IsWindow(t.owner))
          SendMessageA(t.owner, WM_ENTERIDLE, MSGF_MENU, (LPARAM)(t.levels.empty() ? nullptr : t.levels.back().wnd));
        // Looks at the queue again before waiting, since the owner's idle handler may have posted
        // something or ended the menu.
        continue;
      }
      BOOL r = GetMessageA(&m, nullptr, 0, 0);
      if (r == -1) {  // nothing will ever come (a test without more input): dismiss
        Cancel(t);
        break;
      }
      if (r == 0) {
        // WM_QUIT is meant for the application's own message loop, so it is posted again before
        // this one ends.
        PostQuitMessage((int)m.wParam);
        Cancel(t);
        break;
      }
    } else if (m.message == WM_QUIT) {
      PostQuitMessage((int)m.wParam);
      Cancel(t);
      break;
    }
    t.idleSent = false;
    // Another window becoming active (a message box, another program) ends the menu.
    if (!IsWindow(t.owner) || (t.bar && !IsWindow(t.bar)) || (t.active && GetActiveWindow() != t.active)) {
      Cancel(t);
      break;
    }
    // Gives message filter hooks the first look; a message they claim goes no further.
    if (CallMsgFilterA(&m, MSGF_MENU)) continue;
    if (IsMouse(m.message)) {
      OnMouse(t, m);
      continue;
    }
    switch (m.message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        // Alt still held from Alt+letter repeats: not a new press that would end the menu.
        if ((m.wParam == VK_MENU || m.wParam == VK_F10) && (m.lParam & 0x40000000)) continue;
        if (!OnKeyDown(t, (UINT)m.wParam)) TranslateMessage(&m);
        continue;
      case WM_KEYUP:
      // Releases are dropped. Dispatching that of Alt would let the default window procedure start
      // menu mode anew.
      case WM_SYSKEYUP: continue;
      case WM_CHAR:
      case WM_SYSCHAR:
        OnChar(t, (UINT)m.wParam);
        continue;
      case WM_DEADCHAR:
      case WM_SYSDEADCHAR: continue;
      case WM_TIMER:
        if (m.hwnd == t.sink && m.wParam >= kHoverTimer && m.wParam < kHoverTimer + 64) {
          // Windows timers repeat, so it is stopped to make the delay fire once.
          KillTimer(t.sink, m.wParam);
          SyncAfterHover(t, (int)(m.wParam - kHoverTimer));
          continue;
        }
        break;
    }
    DispatchMessageA(&m);
  }
}

// Runs a tracker from start to end; returns the chosen command (0 when dismissed).
static UINT Track(Tracker& t, HMENU first, POINT pt, Place how, const RECT& anchor, bool selectFirst, int barItem,
                  bool barOpen) {
  // Cleanup below has to run on every path after the tracker enters the list, so there is no
  // return between that point and the end.
  t.notify = !(t.flags & TPM_NONOTIFY);
  t.sink = CreateWindowExA(0, "#32768", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  if (!t.sink) return 0;
  // Registered before the first notification, so that EndMenu called from the owner's handler
  // finds this tracker.
  g_trackers.push_back(&t);
  SetCapture(t.sink);
  t.active = GetActiveWindow();
  if (t.notify) {
    SendMessageA(t.owner, WM_ENTERMENULOOP, t.popupCall ? TRUE : FALSE, 0);
    if (IsWindow(t.owner)) SendMessageA(t.owner, WM_INITMENU, (WPARAM)(t.bar ? t.barMenu : first), 0);
  }
  // Any of the messages above may have ended the menu or destroyed the owner.
  if (!t.done && IsWindow(t.owner)) {
    if (t.bar) {
      BarSwitch(t, barItem, barOpen, selectFirst, !selectFirst);
    } else if (!OpenLevel(t, first, -1, how, pt, anchor, selectFirst)) {
      t.done = true;
    }
  }
  if (!t.done) Run(t);
  // Set before CloseFrom, whose repaint of the bar must already see this tracker as finished.
  t.done = true;
  CloseFrom(t, 0);
  for (UINT_PTR i = 0; i < 64; i++) KillTimer(t.sink, kHoverTimer + i);
  t.barSel = -1;
  // Released only if still ours, since another window may have taken the capture meanwhile.
  if (GetCapture() == t.sink) ReleaseCapture();
  DestroyWindow(t.sink);
  g_trackers.erase(std::find(g_trackers.begin(), g_trackers.end(), &t));
  if (t.bar && IsWindow(t.bar)) PaintBar(t.bar);
  if (t.notify && IsWindow(t.owner)) {
    // Flags of 0xFFFF with a null menu tell the owner that the menu has closed.
    SendMessageA(t.owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    if (IsWindow(t.owner)) SendMessageA(t.owner, WM_EXITMENULOOP, t.popupCall ? TRUE : FALSE, 0);
  }
  // An item with id 0 looks like a dismissal here, which is why PostCommand and TrackPopupMenuEx
  // test t.chosen.
  return t.chosen ? t.cmd : 0;
}

// Posts instead of sending, so the owner handles the command from its message loop, with the menu
// already gone.
static void PostCommand(const Tracker& t) {
  if (!t.chosen || !IsWindow(t.owner)) return;
  // Items of a menu bar go out as WM_COMMAND even when they carry system command ids (a
  // maximised MDI child's system menu and buttons): the MDI frame passes those to the child.
  if (t.sysMenu)
    PostMessageA(t.owner, WM_SYSCOMMAND, t.cmd, MAKELPARAM(t.cmdPt.x, t.cmdPt.y));
  else
    PostMessageA(t.owner, WM_COMMAND, MAKEWPARAM(t.cmd, 0), 0);
}

void TrackMenuBar(HWND hwnd, int item, bool mouse, bool open) {
  HMENU menu = GetMenu(hwnd);
  if (!menu || GetMenuItemCount(menu) <= 0) return;
  // A handler running inside the loop may ask for the same bar again; a second tracker on it is
  // refused.
  for (Tracker* o : g_trackers)
    if (o->bar == hwnd) return;
  Tracker t;
  t.owner = hwnd;
  t.bar = hwnd;
  t.barMenu = menu;
  t.popupCall = false;
  RECT none{0, 0, 0, 0};
  // The first item is preselected only for the keyboard, and a negative item means the first one.
  Track(t, nullptr, POINT{0, 0}, Place::Below, none, !mouse, item < 0 ? 0 : item, open);
  PostCommand(t);
}

void TrackSystemMenu(HWND hwnd, bool keyboard) {
  HMENU sys = GetSystemMenu(hwnd, FALSE);
  if (!sys) return;
  RECT wr;
  GetWindowRect(hwnd, &wr);
  RECT zero{0, 0, 0, 0};
  AdjustWindowRectEx(&zero, (DWORD)GetWindowLongA(hwnd, GWL_STYLE) & ~(DWORD)(WS_VSCROLL | WS_HSCROLL), FALSE,
                     (DWORD)GetWindowLongA(hwnd, GWL_EXSTYLE) & ~(DWORD)(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
  // Below the caption's icon.
  RECT anchor{wr.left - zero.left, wr.top, wr.left - zero.left + GetSystemMetrics(SM_CXSMICON) + 2, wr.top - zero.top};
  Tracker t;
  t.owner = hwnd;
  t.sysMenu = true;
  t.popupCall = false;
  Track(t, sys, POINT{anchor.left, anchor.bottom}, Place::Below, anchor, keyboard, -1, false);
  PostCommand(t);
}

// ---- Registration -----------------------------------------------------------------------------------
static void RegisterPopupClass() {
  WNDCLASSA wc{};
  wc.style = CS_DROPSHADOW | CS_SAVEBITS;
  wc.lpfnWndProc = PopupProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "#32768";
  RegisterClassA(&wc);
}

// Evaluated for its side effect during static initialisation, when it puts RegisterPopupClass on
// the registrar list.
static const bool s_registered = (AfxAddSystemClassRegistrar(RegisterPopupClass), true);

}  // namespace menuimpl

using namespace menuimpl;

BOOL TrackPopupMenuEx(HMENU hMenu, UINT flags, int x, int y, HWND hWnd, LPTPMPARAMS tpm) {
  if (!IsMenu(hMenu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE_);
    return FALSE;
  }
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE_);
    return FALSE;
  }
  // While a menu is open on this thread, a second one needs TPM_RECURSE.
  if (!g_trackers.empty() && !(flags & TPM_RECURSE)) return FALSE;
  Tracker t;
  t.owner = hWnd;
  t.flags = flags;
  // The size field is checked first, so a structure too small to contain rcExclude is ignored.
  if (tpm && tpm->cbSize >= sizeof(TPMPARAMS)) {
    t.exclude = tpm->rcExclude;
    t.hasExclude = !IsRectEmpty(&t.exclude);
  }
  RECT none{0, 0, 0, 0};
  UINT cmd = Track(t, hMenu, POINT{x, y}, Place::AtPoint, none, false, -1, false);
  // With TPM_RETURNCMD the caller gets the id, or 0 when dismissed, and nothing is posted.
  if (flags & TPM_RETURNCMD) return (BOOL)cmd;
  PostCommand(t);
  return t.chosen ? TRUE : FALSE;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT flags, int x, int y, int, HWND hWnd, const RECT*) {
  return TrackPopupMenuEx(hMenu, flags, x, y, hWnd, nullptr);
}

// Ends the innermost menu of the calling thread. It just marks the tracker; the popups close when
// control returns to Track.
BOOL EndMenu() {
  if (g_trackers.empty()) return FALSE;
  Tracker* t = g_trackers.back();
  t->done = true;
  // GetMessage in Run may be blocking, and `done` is tested only on the next turn.
  PostMessageA(t->sink, WM_NULL, 0, 0);  // wakes the loop
  return TRUE;
}

LONG GetMenuCheckMarkDimensions() {
  return MAKELONG(GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK));
}

// Takes the unchecked bitmap before the checked one. A null handle brings back the standard look
// in PaintItem.
BOOL SetMenuItemBitmaps(HMENU hMenu, UINT pos, UINT flags, HBITMAP unchecked, HBITMAP checked) {
  MENUITEMINFOA mi{};
  mi.cbSize = sizeof mi;
  mi.fMask = MIIM_CHECKMARKS;
  mi.hbmpChecked = checked;
  mi.hbmpUnchecked = unchecked;
  return SetMenuItemInfoA(hMenu, pos, (flags & MF_BYPOSITION) ? TRUE : FALSE, &mi);
}

// Gives screen coordinates. Popups that are open on this thread are searched first, then the bar
// of hWnd; a menu that is not displayed has no rectangle.
BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT item, LPRECT rc) {
  if (!rc) return FALSE;
  for (Tracker* t : g_trackers)
    for (const Level& L : t->levels)
      if (L.menu == hMenu && item < L.lay.rects.size()) {
        *rc = ItemScreenRect(L, (int)item);
        return TRUE;
      }
  if (hWnd && GetMenu(hWnd) == hMenu) {
    std::vector<RECT> rs = BarItemRects(hWnd);
    if (item < rs.size()) {
      *rc = BarItemScreenRect(hWnd, (int)item);
      return TRUE;
    }
  }
  return FALSE;
}

int MenuItemFromPoint(HWND hWnd, HMENU hMenu, POINT pt) {
  for (Tracker* t : g_trackers)
    for (const Level& L : t->levels)
      if (L.menu == hMenu) {
        // Separators count as items here, unlike in the tracker's own hit test.
        for (size_t i = 0; i < L.lay.rects.size(); i++) {
          RECT r = ItemScreenRect(L, (int)i);
          if (PtInRect(&r, pt)) return (int)i;
        }
        return -1;
      }
  if (hWnd && GetMenu(hWnd) == hMenu) return BarItemAt(hWnd, pt);
  return -1;
}
