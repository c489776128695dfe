// The "ListBox" class (and "ComboLBox", the list of a combo box): items with text and data,
// single / multiple / extended selection, sorting (GBK order or WM_COMPAREITEM), owner-drawn
// fixed and variable items, vertical scrolling, keyboard and type-ahead, notifications.
//
// A list created for a combo box (class "ComboLBox", creation parameter = the combo) reports
// its owner-draw messages to the combo's parent in the combo's name (ODT_COMBOBOX, the combo's
// id and handle) and its notifications to the combo.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/controls/ctl_internal.h"
#include "platform/controls/listbox_internal.h"

namespace {

// Runs two window classes through one procedure, ListProc, which looks up the window's ListState
// in g_lists and hands each message to a helper. The state is made at WM_NCCREATE and dropped at
// WM_NCDESTROY. Helpers that change items keep the selection, caret, anchor and top indices in
// step, then refresh the bars and invalidate, and painting reads the state later. Keyboard, mouse
// and type-ahead meet in MoveTo, which applies the style's selection rule, scrolls the row into
// view and sends LBN_SELCHANGE; selection changes made through LB_ messages are not notified. The
// Ctl functions at the end serve the combo box.
struct ListBoxItem {
  std::string text;
  // In a list without strings this value is the item itself: it is what gets searched, sorted and
  // returned as the text.
  ULONG_PTR data = 0;
  // Read only in lists with multiple or extended selection; a single-selection list uses
  // ListState::sel.
  bool sel = false;
  int height = 0;  // owner-draw variable
};

// The state of one list window. The int indices refer to items, so an insertion or deletion has to
// move them together, as InsertListBox and DeleteListBox do.
struct ListState {
  std::vector<ListBoxItem> items;
  int sel = -1;     // single selection
  // Stays 0 in an empty list, so it must be checked against the count before it is used as an
  // index.
  int caret = 0;    // focus item
  // -1 until a click or message sets it; a Shift selection then starts from the caret.
  int anchor = -1;  // extended selection anchor
  // First row shown. SetTop keeps it between 0 and the count less one page; EnsureVisibleListBox
  // may go further in lists with tall rows.
  int top = 0;
  // Height of every row, except those in a variable list that have a positive height of their own.
  int itemHeight = 0;
  HFONT font = nullptr;
  // Whether to draw the focus rectangle. CtlListSetFocusLook can set it without the list having
  // the keyboard focus.
  bool focus = false;
  bool tracking = false;  // mouse pressed
  HWND combo = nullptr;   // owning combo box for "ComboLBox"
  int hExtent = 0;
  std::string typed;  // type-ahead prefix
  DWORD typedTime = 0;
  bool noRedraw = false;
  bool vscroll = false;  // created with WS_VSCROLL (the bar itself comes and goes)
  bool hscroll = false;  // created with WS_HSCROLL: shown while the horizontal extent is wider
  int xOff = 0;          // pixels scrolled to the left (horizontal extent wider than the list)
  bool updatingScroll = false;  // showing or hiding a bar resizes the client area
};

// Get gives null for a window before its WM_NCCREATE and after its WM_NCDESTROY, so callers test
// the result first.
ctl::StateTable<ListState> g_lists;

DWORD StyleOfListBox(HWND h) { return (DWORD)GetWindowLongA(h, GWL_STYLE); }

// Styles that matter; a combo list takes its owner-draw and sort styles from the combo.
bool OwnerDraw(HWND h) { return (StyleOfListBox(h) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool OwnerVariable(HWND h) { return (StyleOfListBox(h) & LBS_OWNERDRAWVARIABLE) != 0; }
// Without strings, the lParam of an add or find message is a plain value and must not be read as a
// pointer.
bool HasStringsListBox(HWND h) { return !OwnerDraw(h) || (StyleOfListBox(h) & LBS_HASSTRINGS); }
bool MultiSel(HWND h) { return (StyleOfListBox(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
// A combo gets the notifications whether or not the list has LBS_NOTIFY.
bool Notifies(HWND h, ListState* st) { return st->combo || (StyleOfListBox(h) & LBS_NOTIFY); }

// Where owner-draw messages go, and in whose name.
HWND DrawTarget(HWND h, ListState* st) { return ctl::NotifyTarget(st->combo ? st->combo : h); }
UINT CtlTypeOf(ListState* st) { return st->combo ? ODT_COMBOBOX : ODT_LISTBOX; }
HWND ItemWindow(HWND h, ListState* st) { return st->combo ? st->combo : h; }
UINT CtlIdOf(HWND h, ListState* st) { return (UINT)GetDlgCtrlID(ItemWindow(h, st)); }

void NotifyList(HWND h, ListState* st, int code) {
  if (!Notifies(h, st)) return;
  if (st->combo) {
    // The combo can tell the list's codes from others by the list's own id and handle, which are
    // sent along.
    SendMessageA(st->combo, WM_COMMAND, MAKEWPARAM((WORD)GetDlgCtrlID(h), (WORD)code), (LPARAM)h);
    return;
  }
  ctl::Notify(h, code);
}

int Count(ListState* st) { return (int)st->items.size(); }

int HeightOf(HWND h, ListState* st, int i) {
  // An index out of range, or a height of 0, falls through to the common height, so callers may
  // ask about a row that does not exist.
  if (OwnerVariable(h) && i >= 0 && i < Count(st) && st->items[(size_t)i].height > 0)
    return st->items[(size_t)i].height;
  return st->itemHeight;
}

int VisibleCountListBox(HWND h, ListState* st) {
  RECT rc;
  GetClientRect(h, &rc);
  int y = 0, n = 0;
  for (int i = st->top; i < Count(st); i++) {
    y += HeightOf(h, st, i);
    // Only whole rows count: with rows of 20 in a client height of 90 the fifth would end at 100,
    // so the result is 4.
    if (y > rc.bottom) break;
    n++;
  }
  // Nothing counted means an empty list or a first row taller than the client area; the estimate
  // from the common height then stands in, with 1 as the least.
  if (n == 0) n = std::max(1, (int)rc.bottom / std::max(1, st->itemHeight));
  return std::max(n, 1);
}

// Visible count when the list shows full pages from `top` (fixed heights).
int PageSize(HWND h, ListState* st) {
  RECT rc;
  GetClientRect(h, &rc);
  // The inner max prevents a division by zero, and the outer one lets paging move even when a row
  // is taller than the list.
  return std::max(1, (int)rc.bottom / std::max(1, st->itemHeight));
}

// Measures from the top row, so rows above it get negative positions: with top 3 and rows of 20,
// item 1 starts at -40. The rectangle is filled even when the result is false, and row 0 of an
// empty list counts as valid. It spans the client width, not the horizontal extent.
bool ItemRectListBox(HWND h, ListState* st, int i, RECT* out) {
  RECT rc;
  GetClientRect(h, &rc);
  int y = 0;
  if (i >= st->top) {
    for (int k = st->top; k < i; k++) y += HeightOf(h, st, k);
  } else {
    for (int k = i; k < st->top; k++) y -= HeightOf(h, st, k);
  }
  SetRect(out, 0, y, rc.right, y + HeightOf(h, st, i));
  return i >= 0 && i < std::max(1, Count(st));
}

// Sets the bars from the items and the horizontal extent. A bar shows only while something
// lies outside the client area (LBS_DISABLENOSCROLL keeps it, disabled); since showing one bar
// narrows the room for the other, the vertical bar is set again after the horizontal one.
void UpdateScrollListBox(HWND h, ListState* st) {
  // Showing or hiding a bar resizes the client area and brings WM_SIZE, which calls this again;
  // the flag stops that nested call.
  if ((!st->vscroll && !st->hscroll) || st->updatingScroll) return;
  st->updatingScroll = true;
  UINT keep = (StyleOfListBox(h) & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0;
  auto setVert = [&] {
    if (!st->vscroll) return;
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS | keep, 0, 0, 0, 0, 0};
    // The range ends at the last index. With 10 items and a page of 4 the bar stops at 9 - 4 + 1 =
    // 6, the same limit SetTop uses.
    si.nMax = std::max(0, Count(st) - 1);
    si.nPage = (UINT)PageSize(h, st);
    si.nPos = st->top;
    SetScrollInfo(h, SB_VERT, &si, TRUE);
  };
  setVert();
  if (st->hscroll) {
    RECT rc;
    GetClientRect(h, &rc);
    // A wider window or a smaller extent can leave the old offset too large: extent 300 in a width
    // of 200 allows at most 100.
    st->xOff = std::clamp(st->xOff, 0, std::max(0, st->hExtent - (int)rc.right));
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS | keep, 0, 0, 0, 0, 0};
    si.nMax = std::max(0, st->hExtent - 1);
    si.nPage = (UINT)std::max(1, (int)rc.right);
    si.nPos = st->xOff;
    SetScrollInfo(h, SB_HORZ, &si, TRUE);
    setVert();
  }
  st->updatingScroll = false;
}

void Invalidate(HWND h, ListState* st) {
  // While redrawing is off nothing is invalidated; WM_SETREDRAW repaints the whole list once it is
  // turned on again.
  if (!st->noRedraw) InvalidateRect(h, nullptr, TRUE);
}

void SetTop(HWND h, ListState* st, int top) {
  int maxTop = std::max(0, Count(st) - PageSize(h, st));
  top = std::clamp(top, 0, maxTop);
  // An unchanged top returns before the bars are set, so a caller that changed the item count or
  // the window size must also call UpdateScrollListBox itself.
  if (top == st->top) return;
  st->top = top;
  UpdateScrollListBox(h, st);
  Invalidate(h, st);
}

void EnsureVisibleListBox(HWND h, ListState* st, int i) {
  if (i < 0 || i >= Count(st)) return;
  // A row above the top becomes the top row.
  if (i < st->top) {
    SetTop(h, st, i);
    return;
  }
  RECT rc, ir;
  GetClientRect(h, &rc);
  ItemRectListBox(h, st, i, &ir);
  if (ir.bottom > rc.bottom) {
    // Scroll until the item's bottom is visible: the first top below the current one from which
    // the rows down to the item fit (y holds their height, less each row the top passes).
    int top = st->top;
    // Starts as the height of the rows from top + 1 to i. With rows of 20, a height of 90, top 0
    // and i 6 that is 120; the loop lowers it to 100 and then 80, and stops at top 3, where rows 3
    // to 6 fit.
    int y = 0;
    for (int k = top + 1; k <= i; k++) y += HeightOf(h, st, k);
    // Ends at i at the latest, so a row taller than the list is shown from its upper edge.
    while (top < i) {
      top++;
      if (y <= rc.bottom) break;
      y -= HeightOf(h, st, top);
    }
    // Set directly because SetTop limits the top by the common height. Five rows of 40 with a
    // common height of 20 in a client height of 100 would give a limit of 0, and the last row
    // could not be reached.
    st->top = top;
    UpdateScrollListBox(h, st);
    Invalidate(h, st);
  }
}

void InvalidateItem(HWND h, ListState* st, int i) {
  if (st->noRedraw || i < 0 || i >= Count(st)) return;
  RECT r;
  ItemRectListBox(h, st, i, &r);
  InvalidateRect(h, &r, TRUE);
}

// With an item, asks for that row's height; with null, asks for the common height of a fixed list.
void SendMeasure(HWND h, ListState* st, int index, ListBoxItem* item) {
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = CtlTypeOf(st);
  mis.CtlID = CtlIdOf(h, st);
  mis.itemID = (UINT)index;
  RECT rc;
  GetClientRect(h, &rc);
  mis.itemWidth = (UINT)rc.right;
  // Offered as the default, so a parent that does not fill in a height leaves the common one in
  // force.
  mis.itemHeight = (UINT)st->itemHeight;
  // In a list with strings the parent gets the text pointer here, while the draw and delete
  // messages carry the item's data value.
  mis.itemData = item ? (HasStringsListBox(h) ? (ULONG_PTR)item->text.c_str() : item->data) : 0;
  HWND t = DrawTarget(h, st);
  if (t) SendMessageA(t, WM_MEASUREITEM, mis.CtlID, (LPARAM)&mis);
  // A height of 0 is stored for an item, where HeightOf replaces it with the common height; for
  // the common height itself a 0 is ignored.
  if (item) item->height = (int)mis.itemHeight;
  else if (mis.itemHeight > 0) st->itemHeight = (int)mis.itemHeight;
}

// Must run while the item is still in the list, since index and data are read from it. An
// owner-drawn list reports each deleted item; an ordinary one reports only those with non-zero
// data.
void SendDelete(HWND h, ListState* st, int index) {
  const ListBoxItem& it = st->items[(size_t)index];
  if (!OwnerDraw(h) && it.data == 0) return;
  DELETEITEMSTRUCT dis{};
  dis.CtlType = CtlTypeOf(st);
  dis.CtlID = CtlIdOf(h, st);
  dis.itemID = (UINT)index;
  dis.hwndItem = ItemWindow(h, st);
  dis.itemData = it.data;
  HWND t = DrawTarget(h, st);
  if (t) SendMessageA(t, WM_DELETEITEM, dis.CtlID, (LPARAM)&dis);
}

// Position where a new item goes in a sorted list: after the items that do not follow it.
int SortedPosition(HWND h, ListState* st, const ListBoxItem& item) {
  int n = Count(st);
  if (HasStringsListBox(h)) {
    // Stops at the first item that sorts after the new one, so equals keep their order of arrival:
    // adding b to a, b, b, c gives position 3.
    for (int i = 0; i < n; i++)
      if (ctl::CompareNoCase(st->items[(size_t)i].text, item.text) > 0) return i;
    return n;
  }
  HWND t = DrawTarget(h, st);
  for (int i = 0; i < n; i++) {
    COMPAREITEMSTRUCT cis{};
    cis.CtlType = CtlTypeOf(st);
    cis.CtlID = CtlIdOf(h, st);
    cis.hwndItem = ItemWindow(h, st);
    cis.itemID1 = (UINT)i;
    cis.itemData1 = st->items[(size_t)i].data;
    // The new item has no index yet. It is the second of the pair, so a positive answer means the
    // existing item follows it.
    cis.itemID2 = (UINT)-1;
    cis.itemData2 = item.data;
    cis.dwLocaleId = 0x0804;
    // With no window to ask, each comparison counts as equal and the item goes to the end.
    LRESULT r = t ? SendMessageA(t, WM_COMPAREITEM, cis.CtlID, (LPARAM)&cis) : 0;
    if ((int)r > 0) return i;
  }
  return n;
}

int InsertListBox(HWND h, ListState* st, int index, LPARAM lp, bool sorted) {
  ListBoxItem item;
  if (HasStringsListBox(h))
    item.text = lp ? (const char*)lp : "";
  else item.data = (ULONG_PTR)lp;
  if (sorted) index = SortedPosition(h, st, item);
  // Anything out of range appends, including the -1 that LB_ADDSTRING passes for an unsorted list.
  if (index < 0 || index > Count(st)) index = Count(st);
  // Measured after the index is final, so the parent sees the row's real position, and before the
  // insertion, so the height is there when the bars and the repaint need it.
  if (OwnerVariable(h)) SendMeasure(h, st, index, &item);
  st->items.insert(st->items.begin() + index, std::move(item));
  if (!MultiSel(h)) {
    // Keeps the same item selected: inserting at 2 with item 3 selected makes it 4. A selection of
    // -1 is below every index and stays.
    if (st->sel >= index) st->sel++;
  }
  // The count already includes the new item. The first item of an empty list leaves the caret at
  // 0; after that the caret moves along with its item.
  if (st->caret >= index && Count(st) > 1 && st->caret < Count(st) - 1) st->caret++;
  if (st->anchor >= index) st->anchor++;
  UpdateScrollListBox(h, st);
  Invalidate(h, st);
  return index;
}

int DeleteListBox(HWND h, ListState* st, int index) {
  if (index < 0 || index >= Count(st)) return LB_ERR;
  // Sent before the erase, while the index still names the item being deleted.
  SendDelete(h, st, index);
  st->items.erase(st->items.begin() + index);
  if (st->sel == index) st->sel = -1;
  else if (st->sel > index) st->sel--;
  // Deleting the caret's own item leaves the caret on the one that follows. If it was the last of
  // three, caret 2 is no longer below the count of 2 and becomes 1.
  if (st->caret > index || st->caret >= Count(st)) st->caret = std::max(0, st->caret - 1);
  if (st->anchor == index) st->anchor = -1;
  else if (st->anchor > index) st->anchor--;
  if (st->top > 0 && st->top >= Count(st)) st->top = std::max(0, Count(st) - 1);
  // Fewer items lower the largest allowed top, so the current one is passed through the clamp
  // again.
  SetTop(h, st, st->top);
  UpdateScrollListBox(h, st);
  Invalidate(h, st);
  return Count(st);
}

void Reset(HWND h, ListState* st) {
  // The parent hears about each item under its original index, because nothing is removed until
  // the loop is over.
  for (int i = 0; i < Count(st); i++) SendDelete(h, st, i);
  st->items.clear();
  st->sel = -1;
  st->caret = 0;
  st->anchor = -1;
  st->top = 0;
  UpdateScrollListBox(h, st);
  Invalidate(h, st);
}

bool IsSelected(HWND h, ListState* st, int i) {
  if (i < 0 || i >= Count(st)) return false;
  return MultiSel(h) ? st->items[(size_t)i].sel : st->sel == i;
}

void SetCaret(HWND h, ListState* st, int i) {
  if (i == st->caret) return;
  int old = st->caret;
  st->caret = i;
  // Without the focus look the caret is not drawn, so moving it changes nothing on screen. The
  // index is not checked here; callers pass one in range.
  if (st->focus) {
    InvalidateItem(h, st, old);
    InvalidateItem(h, st, i);
  }
}

// Single selection: selects i (-1 none). Returns whether it changed.
bool SelectSingle(HWND h, ListState* st, int i) {
  // An index past the end clears the selection.
  if (i >= Count(st)) i = -1;
  // Already selected: the caret may still be elsewhere, so it is brought back, but false keeps
  // MoveTo from sending a notification.
  if (st->sel == i) {
    if (i >= 0) SetCaret(h, st, i);
    return false;
  }
  InvalidateItem(h, st, st->sel);
  st->sel = i;
  // Clearing the selection leaves the caret where it was, so the keyboard continues from there.
  if (i >= 0) st->caret = i;
  InvalidateItem(h, st, i);
  return true;
}

bool SetItemSel(HWND h, ListState* st, int i, bool on) {
  if (i < 0 || i >= Count(st)) return false;
  // Reports only real changes, which is how MoveTo knows whether LBN_SELCHANGE is due.
  if (st->items[(size_t)i].sel == on) return false;
  st->items[(size_t)i].sel = on;
  InvalidateItem(h, st, i);
  return true;
}

bool SelectRangeListBox(HWND h, ListState* st, int a, int b, bool exclusive) {
  // The anchor may lie on either side of the caret, so 5 and 2 mean the same rows as 2 and 5.
  if (a > b) std::swap(a, b);
  bool changed = false;
  for (int i = 0; i < Count(st); i++) {
    bool in = i >= a && i <= b;
    if (in) changed |= SetItemSel(h, st, i, true);
    else if (exclusive) changed |= SetItemSel(h, st, i, false);
  }
  return changed;
}

int FindString(HWND h, ListState* st, int start, LPCSTR s, bool exact) {
  int n = Count(st);
  if (n == 0) return LB_ERR;
  // Lists without strings compare the item data; only lists with strings read `s`.
  std::string key = HasStringsListBox(h) && s ? s : "";
  // The search starts after `start` and wraps round, testing `start` itself last: with 5 items and
  // start 3 the order is 4, 0, 1, 2, 3. A start out of range begins at 0.
  int from = (start < 0 || start >= n) ? 0 : start + 1;
  for (int k = 0; k < n; k++) {
    int i = (from + k) % n;
    const ListBoxItem& it = st->items[(size_t)i];
    if (!HasStringsListBox(h)) {
      // Here `s` is only a number to compare and is not dereferenced.
      if (it.data == (ULONG_PTR)s) return i;
      continue;
    }
    if (exact ? ctl::CompareNoCase(it.text, key) == 0 : ctl::StartsWithNoCase(it.text, key)) return i;
  }
  return LB_ERR;
}

int ItemAt(HWND h, ListState* st, int y, bool* outside) {
  RECT rc;
  GetClientRect(h, &rc);
  *outside = y < 0 || y >= rc.bottom;
  // Above the list the row before the top is returned, or 0 when there is none. Below the last
  // item the last index is returned; in both cases *outside is true.
  if (y < 0) return std::max(0, st->top - 1);
  int yy = 0;
  for (int i = st->top; i < Count(st); i++) {
    yy += HeightOf(h, st, i);
    if (y < yy) return i;
  }
  *outside = true;
  return std::max(0, Count(st) - 1);
}

// ---- Painting --------------------------------------------------------------------------------------
void DrawItemListBox(HWND h, HDC dc, ListState* st, int i, const RECT& r, UINT action) {
  bool sel = IsSelected(h, st, i);
  bool focus = st->focus && i == st->caret;
  bool enabled = IsWindowEnabled(h);
  // The parent draws everything for the row, including the selection colours and the focus
  // rectangle, so nothing is added after its answer.
  if (OwnerDraw(h)) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = CtlTypeOf(st);
    dis.CtlID = CtlIdOf(h, st);
    dis.itemID = (UINT)i;
    dis.itemAction = action;
    if (sel) dis.itemState |= ODS_SELECTED;
    if (focus) dis.itemState |= ODS_FOCUS;
    if (!enabled) dis.itemState |= ODS_DISABLED;
    dis.hwndItem = ItemWindow(h, st);
    dis.hDC = dc;
    dis.rcItem = r;
    dis.itemData = (i >= 0 && i < Count(st)) ? st->items[(size_t)i].data : 0;
    HWND t = DrawTarget(h, st);
    if (t) SendMessageA(t, WM_DRAWITEM, dis.CtlID, (LPARAM)&dis);
    return;
  }
  if (i < 0 || i >= Count(st)) return;
  // The rows share one device context, so the text colour is put back after each.
  COLORREF oldText = GetTextColor(dc);
  if (sel) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  // Set after the highlight colour, so a disabled list shows grey text on selected rows too.
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  const std::string& t = st->items[(size_t)i].text;
  RECT tr = r;
  tr.left += 2;
  DrawTextA(dc, t.c_str(), (int)t.size(), &tr,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
  SetTextColor(dc, oldText);
  if (focus) DrawFocusRect(dc, &r);
}

void PaintListBox(HWND h, HDC dc, ListState* st) {
  RECT rc;
  GetClientRect(h, &rc);
  HGDIOBJ oldFont = SelectObject(dc, ctl::FontOr(st->font));
  HBRUSH br = ctl::CtlColor(st->combo ? st->combo : h, dc, WM_CTLCOLORLISTBOX);
  // WM_ERASEBKGND does nothing, so this fill is what clears the rows' background and the space
  // below the last one.
  FillRect(dc, &rc, br);
  int y = 0;
  // Rows span the horizontal extent when it is wider than the list, scrolled by xOff.
  int right = std::max((int)rc.right, st->hscroll ? st->hExtent : 0) - st->xOff;
  for (int i = st->top; i < Count(st) && y < rc.bottom; i++) {
    // With an extent of 300, a width of 200 and xOff 40 the row runs from -40 to 260 and keeps its
    // full 300 pixels.
    RECT r{-st->xOff, y, right, y + HeightOf(h, st, i)};
    DrawItemListBox(h, dc, st, i, r, ODA_DRAWENTIRE);
    y = r.bottom;
  }
  // An empty focused list shows the focus rectangle on its first row.
  if (Count(st) == 0 && st->focus && !OwnerDraw(h)) {
    RECT r{0, 0, rc.right, st->itemHeight};
    DrawFocusRect(dc, &r);
  }
  SelectObject(dc, oldFont);
}

// ---- Input -------------------------------------------------------------------------------------------
// Moves the caret to i by keyboard or mouse, applying the selection rules of the style.
void MoveTo(HWND h, ListState* st, int i, bool shift, bool ctrl, bool byMouse) {
  if (Count(st) == 0) return;
  // Callers may step past either end: Up on the first row gives -1 and stays on row 0.
  i = std::clamp(i, 0, Count(st) - 1);
  DWORD s = StyleOfListBox(h);
  bool changed = false;
  if (s & LBS_NOSEL) {
    SetCaret(h, st, i);
  } else if (s & LBS_EXTENDEDSEL) {
    if (shift) {
      // Taken from the caret before it moves, so the range begins where the user was.
      if (st->anchor < 0) st->anchor = st->caret;
      // Shift alone replaces the selection with the range; Ctrl with Shift adds the range to it.
      changed = SelectRangeListBox(h, st, st->anchor, i, !ctrl);
    } else if (ctrl && byMouse) {
      changed = SetItemSel(h, st, i, !st->items[(size_t)i].sel);
      st->anchor = i;
    } else if (!ctrl) {
      // A plain move selects just this row and restarts the range there. Ctrl with an arrow key
      // matches no branch, so only the caret moves.
      changed = SelectRangeListBox(h, st, i, i, true);
      st->anchor = i;
    }
    SetCaret(h, st, i);
  } else if (s & LBS_MULTIPLESEL) {
    // The mouse toggles a row, while the keyboard only moves the caret and leaves toggling to the
    // space bar in KeyDownListBox.
    if (byMouse) changed = SetItemSel(h, st, i, !st->items[(size_t)i].sel);
    SetCaret(h, st, i);
  } else {
    changed = SelectSingle(h, st, i);
  }
  EnsureVisibleListBox(h, st, i);
  // Sent last, when selection, caret and scroll position are settled, so a handler that queries
  // the list reads the final state.
  if (changed) NotifyList(h, st, LBN_SELCHANGE);
}

void KeyDownListBox(HWND h, ListState* st, UINT vk) {
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  // A single-selection list moves from its selected row and uses the caret only when nothing is
  // selected.
  int cur = MultiSel(h) ? st->caret : (st->sel >= 0 ? st->sel : st->caret);
  int page = PageSize(h, st);
  switch (vk) {
    case VK_UP: MoveTo(h, st, cur - 1, shift, ctrl, false); break;
    // With nothing selected in a single-selection list, Down picks the first row instead of the
    // one after the caret.
    case VK_DOWN: MoveTo(h, st, (st->sel < 0 && !MultiSel(h)) ? 0 : cur + 1, shift, ctrl, false); break;
    case VK_LEFT: MoveTo(h, st, cur - 1, shift, ctrl, false); break;
    case VK_RIGHT: MoveTo(h, st, cur + 1, shift, ctrl, false); break;
    // Moves one row less than a page, so one row stays in view for context: a page of 4 moves 3.
    // The least move is 1.
    case VK_PRIOR: MoveTo(h, st, cur - (page - 1 > 0 ? page - 1 : 1), shift, ctrl, false); break;
    case VK_NEXT: MoveTo(h, st, cur + (page - 1 > 0 ? page - 1 : 1), shift, ctrl, false); break;
    case VK_HOME: MoveTo(h, st, 0, shift, ctrl, false); break;
    case VK_END: MoveTo(h, st, Count(st) - 1, shift, ctrl, false); break;
    case VK_SPACE:
      // The count test matters for an empty list, whose caret is 0 although there is no item 0.
      if ((StyleOfListBox(h) & LBS_MULTIPLESEL) && st->caret < Count(st)) {
        SetItemSel(h, st, st->caret, !st->items[(size_t)st->caret].sel);
        NotifyList(h, st, LBN_SELCHANGE);
      }
      break;
    default: break;
  }
}

void TypeAhead(HWND h, ListState* st, BYTE ch) {
  // Control characters such as Enter, Esc and Backspace also arrive as WM_CHAR and must not join
  // the prefix.
  if (!HasStringsListBox(h) || ch < 0x20) return;
  DWORD now = (DWORD)GetMessageTime();
  // A pause of more than a second starts a new prefix. The unsigned subtraction stays right when
  // the message clock wraps round.
  if (now - st->typedTime > 1000) st->typed.clear();
  st->typedTime = now;
  st->typed.push_back((char)ch);
  int cur = MultiSel(h) ? st->caret : st->sel;
  // A repeated first letter cycles through the items with that letter.
  int start = st->typed.size() == 1 ? cur : cur - 1;
  // From item 4 a first letter starts looking at 5, but a longer prefix starts at 4 again, so the
  // current item is kept while it still matches.
  int i = FindString(h, st, start, st->typed.c_str(), false);
  // Typing b twice looks for "bb" first; if nothing starts with that, the prefix falls back to "b"
  // and the search goes on after the current item.
  if (i == LB_ERR && st->typed.size() > 1) {
    st->typed = std::string(1, (char)ch);
    i = FindString(h, st, cur, st->typed.c_str(), false);
  }
  if (i != LB_ERR) MoveTo(h, st, i, false, false, false);
}

LRESULT CALLBACK ListProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ListState* st = g_lists.Get(h);
  // Messages that arrive before WM_NCCREATE get the default handling, because there is no state to
  // work on yet.
  if (!st) {
    if (msg == WM_NCCREATE) {
      st = g_lists.Create(h);
      auto* cs = (LPCREATESTRUCTA)lp;
      // Recorded now because showing and hiding a bar later changes the style bits of the window.
      st->vscroll = (StyleOfListBox(h) & WS_VSCROLL) != 0;
      st->hscroll = (StyleOfListBox(h) & WS_HSCROLL) != 0;
      if (ctl::IsClass(h, "ComboLBox") && cs) st->combo = (HWND)cs->lpCreateParams;
      st->itemHeight = ctl::ListItemHeight(nullptr);
    }
    return DefWindowProcA(h, msg, wp, lp);
  }
  switch (msg) {
    case WM_NCDESTROY:
      g_lists.Remove(h);
      return DefWindowProcA(h, msg, wp, lp);
    case WM_CREATE:
      if (st->combo) {
        // The combo's font until told otherwise.
        st->font = (HFONT)SendMessageA(st->combo, WM_GETFONT, 0, 0);
        st->itemHeight = ctl::ListItemHeight(st->font);
      }
      // A fixed list asks for its height once, here; a variable one asks for each item in
      // InsertListBox.
      if (OwnerDraw(h) && !OwnerVariable(h)) SendMeasure(h, st, 0, nullptr);
      UpdateScrollListBox(h, st);
      return 0;
    case WM_DESTROY:
      // The delete messages need the window's id and parent, which still exist at this point. The
      // items are then cleared, so they are not reported twice.
      for (int i = 0; i < Count(st); i++) SendDelete(h, st, i);
      st->items.clear();
      return 0;
    case WM_SIZE:
      // A taller window fits more rows, which lowers the largest top and can pull the rows down.
      SetTop(h, st, st->top);
      UpdateScrollListBox(h, st);
      Invalidate(h, st);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: return ctl::PaintMessage(h, msg, wp, [&](HDC dc) { PaintListBox(h, dc, st); });
    case WM_SETREDRAW:
      st->noRedraw = !wp;
      DefWindowProcA(h, msg, wp, lp);
      if (wp) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
      st->font = (HFONT)wp;
      // An owner-drawn list keeps the height its parent gave when it was measured, whatever the
      // font.
      if (!OwnerDraw(h)) st->itemHeight = ctl::ListItemHeight(st->font);
      UpdateScrollListBox(h, st);
      if (LOWORD(lp)) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return (LRESULT)st->font;
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    case WM_SETFOCUS:
      st->focus = true;
      InvalidateItem(h, st, st->caret);
      // InvalidateItem ignores row 0 of an empty list, so the focus rectangle drawn there needs a
      // full repaint.
      if (Count(st) == 0) InvalidateRect(h, nullptr, TRUE);
      NotifyList(h, st, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      st->focus = false;
      InvalidateItem(h, st, st->caret);
      if (Count(st) == 0) InvalidateRect(h, nullptr, TRUE);
      NotifyList(h, st, LBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN: {
      // The list of a combo does not take the focus when it is clicked.
      if (!st->combo && GetFocus() != h) SetFocus(h);
      bool outside = false;
      int i = ItemAt(h, st, GET_Y_LPARAM(lp), &outside);
      if (!outside) MoveTo(h, st, i, (wp & MK_SHIFT) != 0, (wp & MK_CONTROL) != 0, true);
      st->tracking = true;
      // With the capture, moves outside the window still arrive, which is what lets a drag scroll
      // the list.
      SetCapture(h);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (st->tracking && GetCapture() == h && !(StyleOfListBox(h) & LBS_MULTIPLESEL)) {
        bool outside = false;
        int y = GET_Y_LPARAM(lp);
        int i = ItemAt(h, st, y, &outside);
        RECT rc;
        GetClientRect(h, &rc);
        // Outside the list the target is the next row out of view: with top 3 and four rows
        // visible, 2 above and 7 below. MoveTo then scrolls it in.
        if (y < 0) i = st->top - 1;
        else if (y >= rc.bottom)
          i = st->top + VisibleCountListBox(h, st);
        // Moves within the same row are skipped. In an extended list the drag counts as Shift, so
        // it stretches the range from the row where the button went down.
        if (i >= 0 && i < Count(st) && i != (MultiSel(h) ? st->caret : st->sel))
          MoveTo(h, st, i, (StyleOfListBox(h) & LBS_EXTENDEDSEL) != 0, false, false);
      }
      return 0;
    case WM_LBUTTONUP:
      if (st->tracking) {
        // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns.
        st->tracking = false;
        if (GetCapture() == h) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED: st->tracking = false; return 0;
    case WM_LBUTTONDBLCLK: {
      bool outside = false;
      ItemAt(h, st, GET_Y_LPARAM(lp), &outside);
      if (!outside) NotifyList(h, st, LBN_DBLCLK);
      return 0;
    }
    case WM_KEYDOWN: KeyDownListBox(h, st, (UINT)wp); return 0;
    case WM_CHAR: TypeAhead(h, st, (BYTE)wp); return 0;
    case WM_VSCROLL: {
      int top = st->top, page = PageSize(h, st);
      switch (LOWORD(wp)) {
        case SB_LINEUP: top--; break;
        case SB_LINEDOWN: top++; break;
        case SB_PAGEUP: top -= page; break;
        case SB_PAGEDOWN: top += page; break;
        case SB_TOP: top = 0; break;
        // Deliberately past the end: SetTop brings it back to the last full page, as it does for
        // the line and page steps.
        case SB_BOTTOM: top = Count(st); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = (short)HIWORD(wp); break;
        default: return 0;
      }
      SetTop(h, st, top);
      return 0;
    }
    case WM_HSCROLL: {
      if (!st->hscroll) return 0;
      RECT rc;
      GetClientRect(h, &rc);
      int x = st->xOff, line = std::max(1, ctl::FontAvgWidth(st->font));
      switch (LOWORD(wp)) {
        case SB_LINELEFT: x -= line; break;
        case SB_LINERIGHT: x += line; break;
        case SB_PAGELEFT: x -= rc.right; break;
        case SB_PAGERIGHT: x += rc.right; break;
        case SB_LEFT: x = 0; break;
        case SB_RIGHT: x = st->hExtent; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: x = (short)HIWORD(wp); break;
        default: return 0;
      }
      x = std::clamp(x, 0, std::max(0, st->hExtent - (int)rc.right));
      if (x != st->xOff) {
        st->xOff = x;
        UpdateScrollListBox(h, st);
        Invalidate(h, st);
      }
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // One notch forward is 120, giving -120 / 120 * 3 = -3, three rows up. The division comes
      // first, so less than a full notch gives 0.
      int steps = -(short)HIWORD(wp) / WHEEL_DELTA * 3;
      SetTop(h, st, st->top + steps);
      return 0;
    }
    case LB_ADDSTRING: return InsertListBox(h, st, -1, lp, (StyleOfListBox(h) & LBS_SORT) != 0);
    case LB_INSERTSTRING: return InsertListBox(h, st, (int)wp, lp, false);
    case LB_DELETESTRING: return DeleteListBox(h, st, (int)wp);
    case LB_RESETCONTENT: Reset(h, st); return 0;
    case LB_GETCOUNT: return Count(st);
    // With multiple selection there is no single selected row, so the caret is reported instead.
    case LB_GETCURSEL: return MultiSel(h) ? (Count(st) ? st->caret : LB_ERR) : st->sel;
    case LB_SETCURSEL: {
      if (MultiSel(h)) return LB_ERR;
      int i = (int)wp;
      // Clearing with -1 also returns LB_ERR, so that result does not mean that nothing happened.
      if (i < 0 || i >= Count(st)) {
        SelectSingle(h, st, -1);
        return LB_ERR;
      }
      SelectSingle(h, st, i);
      EnsureVisibleListBox(h, st, i);
      return i;
    }
    case LB_GETSEL: {
      int i = (int)wp;
      if (i < 0 || i >= Count(st)) return LB_ERR;
      return IsSelected(h, st, i) ? 1 : 0;
    }
    case LB_SETSEL: {
      if (!MultiSel(h)) return LB_ERR;
      int i = (int)lp;
      if (i == -1) {
        for (int k = 0; k < Count(st); k++) SetItemSel(h, st, k, wp != 0);
        return 0;
      }
      if (i < 0 || i >= Count(st)) return LB_ERR;
      SetItemSel(h, st, i, wp != 0);
      return 0;
    }
    case LB_SELITEMRANGE: {
      if (!MultiSel(h)) return LB_ERR;
      // Both ends are packed into one lParam of 16 bits each; LB_SELITEMRANGEEX takes full
      // integers.
      int a = LOWORD(lp), b = HIWORD(lp);
      if (a > b) std::swap(a, b);
      for (int k = a; k <= b && k < Count(st); k++) SetItemSel(h, st, k, wp != 0);
      return 0;
    }
    case LB_SELITEMRANGEEX: {
      if (!MultiSel(h)) return LB_ERR;
      int a = (int)wp, b = (int)lp;
      // The order of the ends carries the meaning: 2 and 5 select rows 2 to 5, while 5 and 2
      // deselect them.
      bool on = a <= b;
      if (a > b) std::swap(a, b);
      for (int k = std::max(a, 0); k <= b && k < Count(st); k++) SetItemSel(h, st, k, on);
      return 0;
    }
    case LB_GETSELCOUNT: {
      if (!MultiSel(h)) return LB_ERR;
      int n = 0;
      for (const ListBoxItem& it : st->items) n += it.sel ? 1 : 0;
      return n;
    }
    case LB_GETSELITEMS: {
      if (!MultiSel(h)) return LB_ERR;
      int n = 0;
      int* out = (int*)lp;
      // Stops at the caller's capacity, so the result can be smaller than LB_GETSELCOUNT.
      for (int k = 0; k < Count(st) && n < (int)wp; k++)
        if (st->items[(size_t)k].sel) out[n++] = k;
      return n;
    }
    case LB_GETTEXT: {
      int i = (int)wp;
      if (i < 0 || i >= Count(st) || !lp) return LB_ERR;
      if (!HasStringsListBox(h)) {
        // Copies the value itself, not text, so the buffer must hold a ULONG_PTR; LB_GETTEXTLEN
        // reports that size.
        memcpy((void*)lp, &st->items[(size_t)i].data, sizeof(ULONG_PTR));
        return sizeof(ULONG_PTR);
      }
      const std::string& t = st->items[(size_t)i].text;
      // Copies the closing zero too: the buffer needs one byte more than LB_GETTEXTLEN returns.
      memcpy((char*)lp, t.c_str(), t.size() + 1);
      return (LRESULT)t.size();
    }
    case LB_GETTEXTLEN: {
      int i = (int)wp;
      if (i < 0 || i >= Count(st)) return LB_ERR;
      return HasStringsListBox(h) ? (LRESULT)st->items[(size_t)i].text.size() : (LRESULT)sizeof(ULONG_PTR);
    }
    case LB_FINDSTRING: return FindString(h, st, (int)wp, (LPCSTR)lp, false);
    case LB_FINDSTRINGEXACT: return FindString(h, st, (int)wp, (LPCSTR)lp, true);
    case LB_SELECTSTRING: {
      if (MultiSel(h)) return LB_ERR;
      int i = FindString(h, st, (int)wp, (LPCSTR)lp, false);
      if (i == LB_ERR) return LB_ERR;
      SelectSingle(h, st, i);
      EnsureVisibleListBox(h, st, i);
      return i;
    }
    case LB_GETITEMDATA: {
      int i = (int)wp;
      if (i < 0 || i >= Count(st)) return LB_ERR;
      return (LRESULT)st->items[(size_t)i].data;
    }
    case LB_SETITEMDATA: {
      int i = (int)wp;
      if (i < 0 || i >= Count(st)) return LB_ERR;
      st->items[(size_t)i].data = (ULONG_PTR)lp;
      return 0;
    }
    case LB_GETITEMHEIGHT: {
      int i = (int)wp;
      // Only a variable list needs a real index; otherwise the common height answers for any
      // index.
      if (OwnerVariable(h) && (i < 0 || i >= Count(st))) return LB_ERR;
      return HeightOf(h, st, i);
    }
    case LB_SETITEMHEIGHT: {
      int hh = LOWORD(lp);
      if (hh <= 0 || hh > 255) return LB_ERR;
      if (OwnerVariable(h)) {
        int i = (int)wp;
        if (i < 0 || i >= Count(st)) return LB_ERR;
        st->items[(size_t)i].height = hh;
      } else {
        st->itemHeight = hh;
      }
      UpdateScrollListBox(h, st);
      Invalidate(h, st);
      return 0;
    }
    case LB_GETITEMRECT: {
      int i = (int)wp;
      // Index 0 of an empty list is accepted and gives the row where the first item would appear.
      if (!lp || i < 0 || (i >= Count(st) && !(i == 0 && Count(st) == 0))) return LB_ERR;
      ItemRectListBox(h, st, i, (RECT*)lp);
      return 1;
    }
    case LB_GETTOPINDEX: return st->top;
    case LB_SETTOPINDEX: {
      int i = (int)wp;
      if (i < 0 || (i >= Count(st) && Count(st) > 0)) return LB_ERR;
      SetTop(h, st, i);
      return 0;
    }
    case LB_ITEMFROMPOINT: {
      bool outside = false;
      int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
      int i = ItemAt(h, st, y, &outside);
      RECT rc;
      GetClientRect(h, &rc);
      if (x < 0 || x >= rc.right) outside = true;
      // The low word is the nearest row and the high word is 1 when the point lies beside, above
      // or below the rows.
      return MAKELONG((WORD)i, outside ? 1 : 0);
    }
    case LB_SETCARETINDEX: {
      int i = (int)wp;
      if (i < 0 || i >= Count(st)) return LB_ERR;
      SetCaret(h, st, i);
      EnsureVisibleListBox(h, st, i);
      return 0;
    }
    case LB_GETCARETINDEX: return st->caret;
    case LB_GETANCHORINDEX: return st->anchor < 0 ? st->caret : st->anchor;
    case LB_SETANCHORINDEX: {
      int i = (int)wp;
      if (i < 0 || i >= Count(st)) return LB_ERR;
      st->anchor = i;
      return 0;
    }
    case LB_SETHORIZONTALEXTENT:
      st->hExtent = std::max(0, (int)wp);
      UpdateScrollListBox(h, st);
      Invalidate(h, st);
      return 0;
    case LB_GETHORIZONTALEXTENT: return st->hExtent;
    // Accepted but not stored; DrawItemListBox expands tabs at the default stops.
    case LB_SETTABSTOPS: return TRUE;
    case LB_INITSTORAGE: st->items.reserve(st->items.size() + wp); return Count(st) + (LRESULT)wp;
    case LB_SETCOLUMNWIDTH: return 0;
    case LB_SETLOCALE: return 0x0804;
    case LB_GETLOCALE: return 0x0804;
    default: return DefWindowProcA(h, msg, wp, lp);
  }
}

}  // namespace

// For the combo box: the list's current caret row while it tracks the mouse.
int CtlListItemFromScreen(HWND list, POINT screen, bool* inside) {
  ListState* st = g_lists.Get(list);
  // On this path *inside is not written, so the caller has to check for -1 first.
  if (!st) return -1;
  POINT pt = screen;
  ScreenToClient(list, &pt);
  RECT rc;
  GetClientRect(list, &rc);
  bool outside = false;
  int i = ItemAt(list, st, pt.y, &outside);
  *inside = PtInRect(&rc, pt) && !outside;
  return i;
}

// Draws one item into a rectangle and device context of the caller's choice, with the selected and
// focus looks passed in and not read from the list. The caller selects the font and clears the
// background of an unselected item.
void CtlListDrawItemInto(HWND list, HDC dc, int index, const RECT& rc, bool selected, bool focus, bool comboEdit) {
  ListState* st = g_lists.Get(list);
  if (!st) return;
  if (OwnerDraw(list)) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = CtlTypeOf(st);
    dis.CtlID = CtlIdOf(list, st);
    dis.itemID = (UINT)index;
    dis.itemAction = ODA_DRAWENTIRE;
    if (selected) dis.itemState |= ODS_SELECTED;
    if (focus) dis.itemState |= ODS_FOCUS;
    if (comboEdit) dis.itemState |= ODS_COMBOBOXEDIT;
    HWND owner = ItemWindow(list, st);
    if (!IsWindowEnabled(owner)) dis.itemState |= ODS_DISABLED;
    dis.hwndItem = owner;
    dis.hDC = dc;
    dis.rcItem = rc;
    // The index may be -1 for an owner-drawn list: the parent is still asked to draw, with data 0.
    // An ordinary list draws nothing for it.
    dis.itemData = (index >= 0 && index < Count(st)) ? st->items[(size_t)index].data : 0;
    HWND t = DrawTarget(list, st);
    if (t) SendMessageA(t, WM_DRAWITEM, dis.CtlID, (LPARAM)&dis);
    return;
  }
  if (index < 0 || index >= Count(st)) return;
  COLORREF old = GetTextColor(dc);
  if (selected) {
    FillRect(dc, &rc, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  if (!IsWindowEnabled(ItemWindow(list, st))) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  RECT tr = rc;
  tr.left += 2;
  const std::string& t = st->items[(size_t)index].text;
  DrawTextA(dc, t.c_str(), (int)t.size(), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SetTextColor(dc, old);
  if (focus) DrawFocusRect(dc, &rc);
}

int CtlListTotalHeight(HWND list, int maxItems) {
  ListState* st = g_lists.Get(list);
  if (!st) return 0;
  // Adds up rows from the first item, not from the top: 5 items of 20 with a maximum of 3 give 60.
  // An empty list gives the height of one row.
  int n = std::min(Count(st), maxItems), y = 0;
  for (int i = 0; i < n; i++) y += HeightOf(list, st, i);
  if (n == 0) y = st->itemHeight;
  return y;
}

void CtlListSetFocusLook(HWND list, bool focus) {
  ListState* st = g_lists.Get(list);
  if (!st || st->focus == focus) return;
  st->focus = focus;
  InvalidateRect(list, nullptr, TRUE);
}

void CtlRegisterListBox() {
  WNDCLASSA wc{};
  // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and LBN_DBLCLK would not be sent.
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = ListProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "ListBox";
  RegisterClassA(&wc);
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS | CS_SAVEBITS | CS_DROPSHADOW;
  // The second class reuses the structure and the procedure; ListProc tells the two apart by class
  // name when the window is created.
  wc.lpszClassName = "ComboLBox";
  RegisterClassA(&wc);
}
