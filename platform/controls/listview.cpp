// The list view: items with text, image, state and data, shown as large icons, small icons,
// a list, or a report with columns under a header control. Selection by mouse and keyboard
// (single or multiple with Ctrl/Shift), in-place label editing, sorting with a compare
// callback, text and images on demand (LVN_GETDISPINFO), custom draw, and the LVN_*/NM_*
// notifications to the parent.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/commctl_internal.h"
#include "platform/controls/controls.h"
#include "platform/core/cstring.h"

#ifndef ODT_LISTVIEW
// Control type put into the draw request for owner-drawn rows in DrawItemListView; defined here
// only when the included headers do not already provide it.
#define ODT_LISTVIEW 102
#endif

namespace {

const int kIconCellW = 76;  // large-icon grid cell
// Longest text requested from the parent. The buffers are one byte larger than the cchTextMax
// announced, which leaves room for the terminator. Text stored with an item is not cut to this
// length.
const int kListViewMaxText = 260;

// Text and image of one item in a column after the first. Image -1 means none, and I_IMAGECALLBACK
// means the parent is asked each time the image is needed.
struct SubItem {
  cc::CallbackText text;
  int image = -1;
};

// One row or icon. Its own text and image serve column 0; the other columns live in sub, which
// grows only as far as data were set, so readers must check its size.
struct LvItem {
  cc::CallbackText text;
  int image = -1;
  LPARAM param = 0;
  // LVIS_ bits. The state image index sits in bits 12 and up: with check boxes 1 is unchecked and
  // 2 is checked. Focus and selection changes belong in SetState, which also keeps the focus index
  // and the notifications right.
  UINT state = 0;
  int indent = 0;
  std::vector<SubItem> sub;  // index = subitem number (0 unused)
};

// A column's position in cols is the subitem number used for texts, images and widths. The
// left-to-right display order is not kept here; the header control holds it and ColumnOrder asks
// for it.
struct Column {
  int fmt = LVCFMT_LEFT;
  int cx = 60;
  std::string text;
  int subItem = 0;
  int image = -1;
};

// State of one list window, found through g_listViewStates. It is removed at WM_NCDESTROY, and a
// parent may destroy the window while handling a notification, so code that has notified looks the
// state up again before going on.
struct ListView {
  std::vector<LvItem> items;
  std::vector<Column> cols;
  HWND header = nullptr;
  HIMAGELIST imgNormal = nullptr, imgSmall = nullptr, imgState = nullptr;
  DWORD exStyle = 0;
  // CLR_DEFAULT is stored as such and turned into a system colour only when a colour is needed, so
  // a change of the system colours shows at the next paint.
  COLORREF bk = CLR_DEFAULT, text = CLR_DEFAULT, textBk = CLR_DEFAULT;
  HFONT font = nullptr;
  // Index of the item carrying LVIS_FOCUSED, or -1. Inserting, deleting and sorting must adjust it
  // together with the items, otherwise the keyboard would go on from the wrong row.
  int focus = -1;
  int mark = -1;  // selection anchor
  int hot = -1;
  int top = 0;      // first row (report) / first column (list) scrolled to
  int scrollX = 0;  // pixels (report)
  int scrollY = 0;  // pixels (icon views)
  UINT callbackMask = 0;
  // The open label editor, or null. The callback given in BeginEditListView clears it together
  // with editItem when editing ends.
  HWND edit = nullptr;
  int editItem = -1;
  // Mouse tracking for drag detection and delayed label editing.
  int downItem = -1;
  // Where the button went down: the drag distance is measured from here, and LVN_BEGINDRAG reports
  // this point rather than the current one.
  POINT downPt{};
  // True from a left press on an item until release, start of a drag or loss of the capture.
  bool downActive = false;
  // The press hit the label of the item that was already focused and the only one selected.
  // Together with LVS_EDITLABELS this lets the release start the timer for label editing.
  bool clickedFocused = false;
  // Letters typed so far for the search by prefix; a pause of more than a second starts a new
  // search.
  std::string search;
  ULONGLONG searchTime = 0;
};
cc::States<ListView> g_listViewStates;

DWORD StyleListView(HWND h) { return (DWORD)GetWindowLongA(h, GWL_STYLE); }
// The view is read from the window style on every call, so nothing has to be converted when the
// style changes; WM_STYLECHANGED only lays out and repaints.
DWORD View(HWND h) { return StyleListView(h) & LVS_TYPEMASK; }

COLORREF BkColor(const ListView* lv) { return lv->bk == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : lv->bk; }
COLORREF TextColor(const ListView* lv) { return lv->text == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : lv->text; }

// Checked on entry and again after notifications, because the parent may delete items while it
// handles one.
bool ValidItem(const ListView* lv, int i) { return i >= 0 && i < (int)lv->items.size(); }

// ---- Text and images of items (with callbacks) ----------------------------------------------

std::string ItemTextListView(HWND h, ListView* lv, int i, int sub) {
  // The caller must pass a valid item index. A subitem without stored data gives an empty string.
  LvItem& it = lv->items[(size_t)i];
  const cc::CallbackText* t = nullptr;
  if (sub == 0)
    t = &it.text;
  else if ((size_t)sub < it.sub.size())
    t = &it.sub[(size_t)sub].text;
  if (!t) return std::string();
  if (!t->callback) return t->text;
  // The parent may either write into this zeroed buffer or point pszText at a string of its own;
  // both are read through di.item.pszText after the call.
  char buf[kListViewMaxText + 1] = {};
  NMLVDISPINFOA di{};
  di.item.mask = LVIF_TEXT;
  di.item.iItem = i;
  di.item.iSubItem = sub;
  di.item.lParam = it.param;
  di.item.pszText = buf;
  di.item.cchTextMax = kListViewMaxText;
  cc::SendNotify(h, &di.hdr, LVN_GETDISPINFOA);
  // The reference taken at the top may be stale from here on, since the handler can insert or
  // delete items. Only the index is used again, after this check.
  if (!ValidItem(lv, i)) return std::string();
  std::string s = (di.item.pszText && di.item.pszText != LPSTR_TEXTCALLBACKA) ? di.item.pszText : "";
  // LVIF_DI_SETITEM in the answer asks the list to keep the text. Set replaces the callback mark
  // with it, so the parent is not asked for this text again.
  if (di.item.mask & LVIF_DI_SETITEM) {
    LvItem& again = lv->items[(size_t)i];
    if (sub == 0)
      again.text.Set(s.c_str());
    else if ((size_t)sub < again.sub.size())
      again.sub[(size_t)sub].text.Set(s.c_str());
  }
  return s;
}

// Image index of an item or subitem, -1 for none. With I_IMAGECALLBACK the parent is asked; if it
// leaves iImage alone the preset -1 is returned. An answer with LVIF_DI_SETITEM is stored for
// subitem 0 only. The index i must be valid.
int ItemImage(HWND h, ListView* lv, int i, int sub = 0) {
  LvItem& it = lv->items[(size_t)i];
  int img = sub == 0 ? it.image : ((size_t)sub < it.sub.size() ? it.sub[(size_t)sub].image : -1);
  if (img != I_IMAGECALLBACK) return img;
  NMLVDISPINFOA di{};
  di.item.mask = LVIF_IMAGE;
  di.item.iItem = i;
  di.item.iSubItem = sub;
  di.item.lParam = it.param;
  di.item.iImage = -1;
  cc::SendNotify(h, &di.hdr, LVN_GETDISPINFOA);
  if (ValidItem(lv, i) && (di.item.mask & LVIF_DI_SETITEM) && sub == 0) lv->items[(size_t)i].image = di.item.iImage;
  return di.item.iImage;
}

// ---- Geometry -------------------------------------------------------------------------------------

int HeaderHeight(HWND h, ListView* lv) {
  // Zero outside report view or without a visible header, so the row formulas can add or subtract
  // the result without testing the view themselves.
  if (View(h) != LVS_REPORT || (StyleListView(h) & LVS_NOCOLUMNHEADER) || !lv->header) return 0;
  RECT r;
  // The height the header really has is measured, so LayoutHeader must have run before the rows
  // are computed.
  GetWindowRect(lv->header, &r);
  return r.bottom - r.top;
}

// Without an image list the size is 0 by 0, so layouts that add it simply leave no room for an
// image.
SIZE ImageSize(HIMAGELIST il) {
  int cx = 0, cy = 0;
  if (il) ImageList_GetIconSize(il, &cx, &cy);
  return SIZE{cx, cy};
}

// Icon cells hold an image of at least 32 pixels, two text lines and 10 pixels of spacing. With a
// font height of 13, fh is 15 and an icon cell without larger images is 32 + 30 + 10 = 72 high. A
// row with 16-pixel small images is max(16, 17) = 17 high.
int RowHeight(HWND h, ListView* lv) {
  int fh = cc::FontHeight(lv->font) + 2;
  if (View(h) == LVS_ICON) {
    SIZE s = ImageSize(lv->imgNormal);
    return std::max(s.cy, 32) + 2 * fh + 10;
  }
  SIZE s = ImageSize(lv->imgSmall);
  int r = std::max(fh + 1, s.cy + 1);
  if (lv->exStyle & LVS_EX_CHECKBOXES) r = std::max(r, 16);
  return r;
}

// Column indices from left to right. An order of {2, 0, 1} means column 2 is leftmost. The
// identity order filled in first is the answer when there is no header.
std::vector<int> ColumnOrder(ListView* lv) {
  std::vector<int> order(lv->cols.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = (int)i;
  if (lv->header && !order.empty()) SendMessageA(lv->header, HDM_GETORDERARRAY, order.size(), (LPARAM)order.data());
  return order;
}

// Sums the widths shown left of the column. With widths 100, 50 and 80 and the order {2, 0, 1},
// column 0 starts at 80 and column 1 at 180. Horizontal scrolling is not included; callers add the
// left edge of the item bounds, which has it.
int ColumnLeft(ListView* lv, int col) {
  int x = 0;
  for (int c : ColumnOrder(lv)) {
    if (c == col) return x;
    x += lv->cols[(size_t)c].cx;
  }
  return x;
}

int TotalWidth(ListView* lv) {
  int w = 0;
  for (const Column& c : lv->cols) w += c.cx;
  return w;
}

// Width of list / small-icon cells: image + widest label.
int ListCellWidth(HWND h, ListView* lv) {
  // Labels count with at least 40 and at most 300 pixels. A widest label of 90 with 16-pixel
  // images and no check boxes gives 90 + 16 + 12 = 118.
  int w = 0;
  // Only the first 2000 items are measured, to bound the cost: this runs for each rectangle in
  // list and small-icon view, and callback texts are requested from the parent every time.
  for (int i = 0; i < (int)lv->items.size() && i < 2000; ++i)
    w = std::max(w, cc::TextWidth(lv->font, ItemTextListView(h, lv, i, 0)));
  SIZE s = ImageSize(lv->imgSmall);
  return std::min(std::max(w, 40), 300) + s.cx + 12 + ((lv->exStyle & LVS_EX_CHECKBOXES) ? 16 : 0);
}

// At least 1 even in a window lower than one row, because callers divide by the result.
int RowsPerColumn(HWND h, ListView* lv) {
  CRect rc;
  GetClientRect(h, &rc);
  return std::max(1, rc.Height() / RowHeight(h, lv));
}

// Whole cells that fit side by side, at least 1 since callers divide by it. A client width of 400
// with 76-pixel cells gives 5.
int IconColumns(HWND h, ListView*, int cellW) {
  CRect rc;
  GetClientRect(h, &rc);
  return std::max(1, rc.Width() / cellW);
}

int SmallIconCellW(HWND h, ListView* lv) { return std::max(ListCellWidth(h, lv), 120); }

// Whole item rectangle (LVIR_BOUNDS) in client coordinates.
CRect ItemBounds(HWND h, ListView* lv, int i) {
  // Pure arithmetic on the index and the scroll position: the index is not checked, and items
  // scrolled out of sight get coordinates outside the client area, which EnsureVisibleListView and
  // PaintListView rely on.
  int rowH = RowHeight(h, lv);
  switch (View(h)) {
    case LVS_REPORT: {
      // With a 20-pixel header, 17-pixel rows and top at 5, item 7 starts at 20 + 2 * 17 = 54.
      int y = HeaderHeight(h, lv) + (i - lv->top) * rowH;
      return CRect(-lv->scrollX, y, TotalWidth(lv) - lv->scrollX, y + rowH);
    }
    case LVS_LIST: {
      int rows = RowsPerColumn(h, lv);
      int w = ListCellWidth(h, lv);
      // Items run down a column first. With 10 rows and top at 1, item 23 is in visible column 2 -
      // 1 = 1, row 3.
      int col = i / rows - lv->top, row = i % rows;
      return CRect(col * w, row * rowH, col * w + w, row * rowH + rowH);
    }
    case LVS_SMALLICON: {
      int w = SmallIconCellW(h, lv);
      int cols = IconColumns(h, lv, w);
      int x = (i % cols) * w, y = (i / cols) * rowH - lv->scrollY;
      return CRect(x, y, x + w, y + rowH);
    }
    default: {
      int cols = IconColumns(h, lv, kIconCellW);
      // Items fill rows from left to right. With 5 columns item 7 is in column 2 of row 1, so x is
      // 152.
      int x = (i % cols) * kIconCellW, y = (i / cols) * rowH - lv->scrollY;
      return CRect(x, y, x + kIconCellW, y + rowH);
    }
  }
}

// Part rectangles: LVIR_ICON, LVIR_LABEL, LVIR_BOUNDS, LVIR_SELECTBOUNDS.
CRect ItemPart(HWND h, ListView* lv, int i, int code) {
  CRect b = ItemBounds(h, lv, i);
  if (View(h) == LVS_ICON) {
    SIZE s = ImageSize(lv->imgNormal);
    // The 32-pixel minimum matches the one in RowHeight, so the label keeps its height when there
    // is no image list or a smaller one.
    int iw = std::max<int>(s.cx, 32), ih = std::max<int>(s.cy, 32);
    CRect icon(b.left + (b.Width() - iw) / 2, b.top + 2, b.left + (b.Width() + iw) / 2, b.top + 2 + ih);
    CRect label(b.left + 1, icon.bottom, b.right - 1, b.bottom - 2);
    if (code == LVIR_ICON) return icon;
    if (code == LVIR_LABEL) return label;
    return b;
  }
  int x = b.left + 2;
  // Column 0 carries the icon and label but may have been dragged elsewhere, so its real position
  // is looked up.
  if (View(h) == LVS_REPORT && !lv->cols.empty()) x = b.left + ColumnLeft(lv, 0) + 2;
  // The check box takes the 16 pixels left of the icon. HitTestListView and DrawItemListView find
  // it from icon.left - 16, so the three places must change together.
  if (lv->exStyle & LVS_EX_CHECKBOXES) x += 16;
  // An indent step is as wide as one small image and therefore has no effect without a small image
  // list.
  x += lv->items[(size_t)i].indent * ImageSize(lv->imgSmall).cx;
  SIZE s = ImageSize(lv->imgSmall);
  CRect icon(x, b.top, x + s.cx, b.bottom);
  int labelRight = b.right;
  if (View(h) == LVS_REPORT && !lv->cols.empty()) labelRight = b.left + ColumnLeft(lv, 0) + lv->cols[0].cx;
  CRect label(icon.right + (s.cx ? 2 : 0), b.top, labelRight, b.bottom);
  // Outside report view the label ends just after its text, so a click in the empty rest of the
  // cell does not hit the item.
  if (View(h) != LVS_REPORT) {
    int tw = cc::TextWidth(lv->font, ItemTextListView(h, lv, i, 0)) + 6;
    label.right = std::min<int>(label.right, label.left + tw);
  }
  switch (code) {
    case LVIR_ICON:
      return icon;
    case LVIR_LABEL:
      return label;
    case LVIR_SELECTBOUNDS: {
      // With full-row selection the selected area is the whole row; otherwise it runs from the
      // icon to the end of the label.
      if (View(h) == LVS_REPORT && (lv->exStyle & LVS_EX_FULLROWSELECT)) return b;
      return CRect(icon.left, b.top, label.right, b.bottom);
    }
    default:
      if (View(h) == LVS_REPORT) return b;
      return CRect(b.left, b.top, label.right, b.bottom);
  }
}

CRect SubItemRect(HWND h, ListView* lv, int i, int sub, int code) {
  CRect b = ItemBounds(h, lv, i);
  // For column 0, LVIR_BOUNDS falls through to the cell of that column alone, while ItemPart would
  // give the whole row in report view. The other codes have the same meaning for the item and for
  // subitem 0.
  if (sub == 0 && code != LVIR_BOUNDS) return ItemPart(h, lv, i, code);
  if (sub < 0 || sub >= (int)lv->cols.size()) return CRect();
  int left = b.left + ColumnLeft(lv, sub);
  CRect r(left, b.top, left + lv->cols[(size_t)sub].cx, b.bottom);
  if (code == LVIR_ICON) {
    SIZE s = ImageSize(lv->imgSmall);
    return CRect(r.left + 2, r.top, r.left + 2 + s.cx, r.bottom);
  }
  return r;
}

// Counts completely visible rows, at least 1. A client height of 200 under a 20-pixel header with
// 17-pixel rows gives 180 / 17 = 10; the cut row at the bottom is left out, so
// EnsureVisibleListView scrolls it fully into view.
int VisibleRows(HWND h, ListView* lv) {
  CRect rc;
  GetClientRect(h, &rc);
  return std::max(1, (rc.Height() - HeaderHeight(h, lv)) / RowHeight(h, lv));
}

// Item under a point; flags get LVHT_*.
int HitTestListView(HWND h, ListView* lv, POINT pt, UINT* flags, int* sub = nullptr) {
  // Points outside the client area are sorted out first and return -1 with a direction flag. The
  // order above, below, left, right decides which flag a point beyond a corner gets.
  CRect rc;
  GetClientRect(h, &rc);
  if (sub) *sub = 0;
  *flags = LVHT_NOWHERE;
  // The header strip belongs to no item, so a point there gives LVHT_NOWHERE; only a negative y
  // counts as above.
  if (pt.y < HeaderHeight(h, lv)) {
    *flags = pt.y < 0 ? LVHT_ABOVE : LVHT_NOWHERE;
    return -1;
  }
  if (pt.y >= rc.bottom) {
    *flags = LVHT_BELOW;
    return -1;
  }
  if (pt.x < 0) {
    *flags = LVHT_TOLEFT;
    return -1;
  }
  if (pt.x >= rc.right) {
    *flags = LVHT_TORIGHT;
    return -1;
  }
  int n = (int)lv->items.size();
  int from = 0, to = n;
  // In report view the row follows directly from y, so at most one item is tested. The other views
  // go through all items.
  if (View(h) == LVS_REPORT) {
    int row = lv->top + (pt.y - HeaderHeight(h, lv)) / RowHeight(h, lv);
    from = std::max(0, row);
    to = std::min(n, row + 1);
  }
  for (int i = from; i < to; ++i) {
    CRect b = ItemBounds(h, lv, i);
    if (!b.PtInRect(pt)) continue;
    if (sub && View(h) == LVS_REPORT) {
      int x = b.left;
      // Columns are walked as displayed, but *sub receives the column index. Right of the last
      // column it keeps the 0 set at the start.
      for (int c : ColumnOrder(lv)) {
        if (pt.x >= x && pt.x < x + lv->cols[(size_t)c].cx) {
          *sub = c;
          break;
        }
        x += lv->cols[(size_t)c].cx;
      }
    }
    // The check box is tested before icon and label, since in a full row the label test would
    // claim it. In views other than report, a point inside the cell but off these parts is not a
    // hit.
    CRect icon = ItemPart(h, lv, i, LVIR_ICON), label = ItemPart(h, lv, i, LVIR_LABEL);
    bool full = View(h) == LVS_REPORT && (lv->exStyle & LVS_EX_FULLROWSELECT);
    if ((lv->exStyle & LVS_EX_CHECKBOXES) && View(h) != LVS_ICON && pt.x < icon.left && pt.x >= icon.left - 16)
      *flags = LVHT_ONITEMSTATEICON;
    else if (icon.PtInRect(pt))
      *flags = LVHT_ONITEMICON;
    else if (label.PtInRect(pt) || full)
      *flags = LVHT_ONITEMLABEL;
    else if (View(h) == LVS_REPORT)
      *flags = LVHT_ONITEMLABEL;  // the rest of the row belongs to the item too
    else
      continue;
    return i;
  }
  return -1;
}

// ---- Scrolling ---------------------------------------------------------------------------------------

int ContentHeight(HWND h, ListView* lv) {
  // Rows are rounded up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
  int n = (int)lv->items.size();
  int rowH = RowHeight(h, lv);
  if (View(h) == LVS_SMALLICON) return ((n + IconColumns(h, lv, SmallIconCellW(h, lv)) - 1) / IconColumns(h, lv, SmallIconCellW(h, lv))) * rowH;
  return ((n + IconColumns(h, lv, kIconCellW) - 1) / IconColumns(h, lv, kIconCellW)) * rowH;
}

// Brings the scroll position back into range and then sets the bars from it. Code that scrolls
// only has to prevent negative values; the upper limits are applied here.
void UpdateScrollListView(HWND h, ListView* lv) {
  // With LVS_NOSCROLL neither the bars nor the stored positions are touched.
  if (StyleListView(h) & LVS_NOSCROLL) return;
  CRect rc;
  GetClientRect(h, &rc);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  int n = (int)lv->items.size();
  switch (View(h)) {
    case LVS_REPORT: {
      int page = VisibleRows(h, lv);
      // The lower bound is applied last, so a list shorter than a page ends at 0. With 30 items
      // and a page of 10, top 25 becomes 20; with 5 items min gives -5 and max makes it 0.
      lv->top = std::max(0, std::min(lv->top, n - page));
      // nMax is the last index, not the count. With nMax 29 and nPage 10 the bar lets the thumb go
      // to 29 - 10 + 1 = 20, the same limit as for top.
      si.nMax = std::max(0, n - 1);
      si.nPage = (UINT)page;
      si.nPos = lv->top;
      SetScrollInfo(h, SB_VERT, &si, TRUE);
      int tw = TotalWidth(lv);
      // Horizontal scrolling counts pixels, unlike the vertical one, which counts rows. This keeps
      // columns wider than the window reachable.
      lv->scrollX = std::max(0, std::min(lv->scrollX, tw - rc.Width()));
      si.nMax = std::max(0, tw - 1);
      si.nPage = (UINT)std::max(0, (int)rc.Width());
      si.nPos = lv->scrollX;
      SetScrollInfo(h, SB_HORZ, &si, TRUE);
      break;
    }
    case LVS_LIST: {
      int rows = RowsPerColumn(h, lv);
      // In list view the scroll unit is a whole column and only the horizontal bar is used.
      int cols = (n + rows - 1) / rows;
      int w = ListCellWidth(h, lv);
      int page = std::max(1, (int)rc.Width() / w);
      lv->top = std::max(0, std::min(lv->top, cols - page));
      si.nMax = std::max(0, cols - 1);
      si.nPage = (UINT)page;
      si.nPos = lv->top;
      SetScrollInfo(h, SB_HORZ, &si, TRUE);
      break;
    }
    default: {
      int ch = ContentHeight(h, lv);
      // Both icon views scroll vertically in pixels.
      lv->scrollY = std::max(0, std::min(lv->scrollY, ch - rc.Height()));
      si.nMax = std::max(0, ch - 1);
      si.nPage = (UINT)std::max(0, (int)rc.Height());
      si.nPos = lv->scrollY;
      SetScrollInfo(h, SB_VERT, &si, TRUE);
      break;
    }
  }
}

// Asks the header for its place within the client area, then moves it left by the scrolled
// distance and widens it by the same amount, so it still ends at the right edge. With scrollX 40
// and a client width of 300 it runs from -40 to 300. When it is not wanted it is hidden with
// height 0.
void LayoutHeader(HWND h, ListView* lv) {
  if (!lv->header) return;
  bool show = View(h) == LVS_REPORT && !(StyleListView(h) & LVS_NOCOLUMNHEADER);
  CRect rc;
  GetClientRect(h, &rc);
  WINDOWPOS wp{};
  HDLAYOUT lay{&rc, &wp};
  SendMessageA(lv->header, HDM_LAYOUT, 0, (LPARAM)&lay);
  SetWindowPos(lv->header, nullptr, wp.x - lv->scrollX, wp.y, wp.cx + lv->scrollX, show ? wp.cy : 0,
               SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// Called after changes to items, columns, sizes or scroll positions. The header goes first because
// VisibleRows subtracts its actual height when the scroll range is computed.
void RefreshListView(HWND h, ListView* lv) {
  LayoutHeader(h, lv);
  UpdateScrollListView(h, lv);
  InvalidateRect(h, nullptr, TRUE);
}

// Scrolls by the smallest distance that shows the item and does nothing when it is visible
// already. Only the icon views look at partialOk.
void EnsureVisibleListView(HWND h, ListView* lv, int i, bool partialOk) {
  if (!ValidItem(lv, i)) return;
  CRect rc;
  GetClientRect(h, &rc);
  switch (View(h)) {
    case LVS_REPORT: {
      int page = VisibleRows(h, lv);
      // With a page of 10 and top at 0, item 12 sets top to 12 - 10 + 1 = 3, which makes it the
      // last full row.
      if (i < lv->top) lv->top = i;
      else if (i >= lv->top + page) lv->top = i - page + 1;
      else return;
      break;
    }
    case LVS_LIST: {
      int rows = RowsPerColumn(h, lv);
      int col = i / rows;
      int page = std::max(1, (int)rc.Width() / ListCellWidth(h, lv));
      if (col < lv->top) lv->top = col;
      else if (col >= lv->top + page) lv->top = col - page + 1;
      else return;
      break;
    }
    default: {
      CRect b = ItemBounds(h, lv, i);
      // A partly visible item is good enough when the caller allows it.
      if (partialOk && b.bottom > 0 && b.top < rc.bottom) return;
      // b.top is negative here, so adding it scrolls up to the upper edge of the item. Items
      // taller than the window are aligned at the top when they start above it.
      if (b.top < 0) lv->scrollY += b.top;
      else if (b.bottom > rc.bottom) lv->scrollY += b.bottom - rc.bottom;
      else return;
      break;
    }
  }
  RefreshListView(h, lv);
}

// ---- State changes with notifications -----------------------------------------------------------------

LRESULT NotifyItemListView(HWND h, UINT code, int item, int sub, UINT newState, UINT oldState, UINT changed,
                           LPARAM param, POINT pt = POINT{0, 0}) {
  // Fields that the notification does not use stay zero. The answer of the parent is returned as
  // it is; its meaning depends on the code, for LVN_ITEMCHANGING nonzero refuses the change.
  NMLISTVIEW nm{};
  nm.iItem = item;
  nm.iSubItem = sub;
  nm.uNewState = newState;
  nm.uOldState = oldState;
  nm.uChanged = changed;
  nm.ptAction = pt;
  nm.lParam = param;
  return cc::SendNotify(h, &nm.hdr, code);
}

// Sets (state & mask) on one item; false when refused or nothing changed.
bool SetState(HWND h, ListView* lv, int i, UINT state, UINT mask) {
  // All focus and selection changes by mouse, keyboard and messages come through here:
  // LVN_ITEMCHANGING, which can refuse, then the change, then LVN_ITEMCHANGED.
  if (!ValidItem(lv, i)) return false;
  UINT old = lv->items[(size_t)i].state;
  // Only bits in mask change. With focused (1) and selected (2) both set, old is 3; state 0 with
  // mask 2 gives 1, so the item is deselected and keeps the focus.
  UINT now = (old & ~mask) | (state & mask);
  // The other items are deselected first, each with its own notifications. The inner calls clear
  // the bit and so do not enter this branch again.
  if ((mask & LVIS_SELECTED) && (StyleListView(h) & LVS_SINGLESEL) && (now & LVIS_SELECTED)) {
    // Only one item may be selected.
    for (int k = 0; k < (int)lv->items.size(); ++k)
      if (k != i && (lv->items[(size_t)k].state & LVIS_SELECTED)) SetState(h, lv, k, 0, LVIS_SELECTED);
    if (!ValidItem(lv, i)) return false;
    // Those notifications may have changed this item too, so its state is read afresh.
    old = lv->items[(size_t)i].state;
    now = (old & ~mask) | (state & mask);
  }
  // An unchanged state sends nothing, so repeated calls with the same state cause no
  // notifications.
  if (now == old) return false;
  LPARAM param = lv->items[(size_t)i].param;
  if (NotifyItemListView(h, LVN_ITEMCHANGING, i, 0, now, old, LVIF_STATE, param)) return false;
  if (!ValidItem(lv, i)) return false;
  // The item that loses the focus is changed directly and reported with LVN_ITEMCHANGED only; it
  // cannot refuse.
  if ((mask & LVIS_FOCUSED) && (now & LVIS_FOCUSED)) {
    // One focused item.
    if (lv->focus >= 0 && lv->focus != i && ValidItem(lv, lv->focus)) {
      int f = lv->focus;
      UINT fo = lv->items[(size_t)f].state;
      lv->items[(size_t)f].state &= ~(UINT)LVIS_FOCUSED;
      NotifyItemListView(h, LVN_ITEMCHANGED, f, 0, fo & ~(UINT)LVIS_FOCUSED, fo, LVIF_STATE,
                         lv->items[(size_t)f].param);
    }
    lv->focus = i;
  } else if ((mask & LVIS_FOCUSED) && lv->focus == i) {
    lv->focus = -1;
  }
  // The new state is stored before LVN_ITEMCHANGED goes out, so a handler that asks the list sees
  // it already.
  lv->items[(size_t)i].state = now;
  InvalidateRect(h, nullptr, FALSE);
  NotifyItemListView(h, LVN_ITEMCHANGED, i, 0, now, old, LVIF_STATE, param);
  return true;
}

void SetStateAll(HWND h, ListView* lv, UINT state, UINT mask) {
  for (int i = 0; i < (int)lv->items.size(); ++i) SetState(h, lv, i, state, mask);
}

// Pass -1 to deselect everything. The size is read on every turn because a handler may delete
// items meanwhile.
void DeselectAllBut(HWND h, ListView* lv, int keep) {
  for (int i = 0; i < (int)lv->items.size(); ++i)
    if (i != keep && (lv->items[(size_t)i].state & LVIS_SELECTED)) SetState(h, lv, i, 0, LVIS_SELECTED);
}

// Both ends are included and may come in either order: 7 and 3 select items 3 to 7. Without
// clearOthers, items outside the range keep their selection.
void SelectRangeListView(HWND h, ListView* lv, int a, int b, bool clearOthers) {
  if (a > b) std::swap(a, b);
  for (int i = 0; i < (int)lv->items.size(); ++i) {
    bool in = i >= a && i <= b;
    if (in)
      SetState(h, lv, i, LVIS_SELECTED, LVIS_SELECTED);
    else if (clearOthers && (lv->items[(size_t)i].state & LVIS_SELECTED))
      SetState(h, lv, i, 0, LVIS_SELECTED);
  }
}

// ---- Items ------------------------------------------------------------------------------------------------

void SetSubText(LvItem& it, int sub, LPCSTR text) {
  // Slot 0 exists but is not used, so that a subitem number is its own index. Setting subitem 3 on
  // an empty vector makes four entries.
  if ((size_t)sub >= it.sub.size()) it.sub.resize((size_t)sub + 1);
  it.sub[(size_t)sub].text.Set(text);
}

// Case-insensitive order shared by sorted insertion, the search by typing and LVM_FINDITEM, so
// that they agree on which texts are equal.
int CompareTextListView(const std::string& a, const std::string& b) {
  CString ca(a.c_str()), cb(b.c_str());
  return ca.CompareNoCase(cb);
}

// Returns the index the item really got, which differs from the requested one when the list is
// sorted or the request is out of range, or -1 on failure. Subitems cannot be inserted, only set
// afterwards with SetItem.
int InsertItem(HWND h, ListView* lv, const LVITEMA* in) {
  if (!in || in->iSubItem != 0) return -1;
  LvItem it;
  if (in->mask & LVIF_TEXT) it.text.Set(in->pszText);
  if (in->mask & LVIF_IMAGE) it.image = in->iImage;
  if (in->mask & LVIF_PARAM) it.param = in->lParam;
  if (in->mask & LVIF_INDENT) it.indent = in->iIndent;
  UINT state = (in->mask & LVIF_STATE) ? (in->state & in->stateMask) : 0;
  int n = (int)lv->items.size();
  // An index past the end appends and a negative one inserts at the front.
  int at = std::max(0, std::min(in->iItem, n));
  DWORD style = StyleListView(h);
  // An item whose text comes from a callback has no text to compare yet and goes to the requested
  // place even in a sorted list.
  if ((style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) && !it.text.callback) {
    bool asc = (style & LVS_SORTASCENDING) != 0;
    at = 0;
    // Goes past all items that sort before or equal to the new one, so equal texts stay in the
    // order of insertion. Adding "fig" to "apple", "pear" in ascending order stops at "pear" and
    // returns 1.
    while (at < n) {
      int c = CompareTextListView(it.text.text, ItemTextListView(h, lv, at, 0));
      if (asc ? c < 0 : c > 0) break;
      ++at;
    }
  }
  lv->items.insert(lv->items.begin() + at, std::move(it));
  // Items from the insertion point on move up by one, and the indices pointing at them follow. The
  // value -1 is never shifted because at is not negative.
  if (lv->focus >= at) ++lv->focus;
  if (lv->mark >= at) ++lv->mark;
  NotifyItemListView(h, LVN_INSERTITEM, at, 0, 0, 0, 0, lv->items[(size_t)at].param);
  if (ValidItem(lv, at) && state) {
    // Focus and selection given at insertion go through the usual path.
    lv->items[(size_t)at].state = state & ~(UINT)(LVIS_FOCUSED | LVIS_SELECTED);
    // SetState compares with the stored state, so focus and selection were left out of it above;
    // otherwise nothing would seem to change and neither the focus index nor the notifications
    // would follow.
    SetState(h, lv, at, state, LVIS_FOCUSED | LVIS_SELECTED);
  }
  RefreshListView(h, lv);
  return at;
}

void EndEdit(HWND h, ListView* lv, bool commit);

// Removes one item and corrects the indices that point at or behind it. Deleting the focused item
// leaves no focus; it does not pass to a neighbour.
bool DeleteItem(HWND h, ListView* lv, int i, bool notify = true) {
  if (!ValidItem(lv, i)) return false;
  // The editor is cancelled while the item still exists, because its end callback looks the item
  // up by index.
  if (lv->editItem == i) EndEdit(h, lv, false);
  // Sent before the removal, so the parent can still read the item and release what its lParam
  // refers to.
  if (notify) NotifyItemListView(h, LVN_DELETEITEM, i, 0, 0, 0, 0, lv->items[(size_t)i].param);
  if (!ValidItem(lv, i)) return false;
  lv->items.erase(lv->items.begin() + i);
  if (lv->focus == i) lv->focus = -1;
  else if (lv->focus > i) --lv->focus;
  if (lv->mark == i) lv->mark = -1;
  else if (lv->mark > i) --lv->mark;
  if (lv->hot == i) lv->hot = -1;
  // An editor open on a later item stays open and must keep pointing at the same item.
  if (lv->editItem > i) --lv->editItem;
  RefreshListView(h, lv);
  return true;
}

// An empty list returns at once and sends no LVN_DELETEALLITEMS.
void DeleteAll(HWND h, ListView* lv) {
  if (lv->items.empty()) return;
  if (lv->edit) EndEdit(h, lv, false);
  // A TRUE answer to LVN_DELETEALLITEMS asks for no per-item notifications.
  bool quiet = NotifyItemListView(h, LVN_DELETEALLITEMS, -1, 0, 0, 0, 0, 0) != 0;
  if (!quiet)
    for (int i = 0; i < (int)lv->items.size(); ++i)
      NotifyItemListView(h, LVN_DELETEITEM, i, 0, 0, 0, 0, lv->items[(size_t)i].param);
  // Cleared only after the notifications, so handlers can still query the items. The horizontal
  // pixel position is left alone since the columns remain.
  lv->items.clear();
  lv->focus = lv->mark = lv->hot = -1;
  lv->top = lv->scrollY = 0;
  RefreshListView(h, lv);
}

// Subitems take text and image only and send no change notifications. For the item itself, a new
// lParam and new state bits go through the changing and changed pair. The result is true even when
// the parent refused one of these.
bool SetItem(HWND h, ListView* lv, const LVITEMA* in) {
  if (!in || !ValidItem(lv, in->iItem)) return false;
  LvItem& it = lv->items[(size_t)in->iItem];
  if (in->iSubItem > 0) {
    // A subitem is accepted only if its column exists: with 3 columns the numbers 1 and 2 are
    // valid.
    if (in->iSubItem >= (int)lv->cols.size() && in->iSubItem >= 1 && lv->cols.size() <= (size_t)in->iSubItem)
      return false;
    if (in->mask & LVIF_TEXT) SetSubText(it, in->iSubItem, in->pszText);
    if (in->mask & LVIF_IMAGE) {
      if ((size_t)in->iSubItem >= it.sub.size()) it.sub.resize((size_t)in->iSubItem + 1);
      it.sub[(size_t)in->iSubItem].image = in->iImage;
    }
    InvalidateRect(h, nullptr, FALSE);
    return true;
  }
  if (in->mask & LVIF_TEXT) it.text.Set(in->pszText);
  if (in->mask & LVIF_IMAGE) it.image = in->iImage;
  if (in->mask & LVIF_INDENT) it.indent = in->iIndent;
  if (in->mask & LVIF_PARAM) {
    // The new data goes through LVN_ITEMCHANGING / LVN_ITEMCHANGED.
    LPARAM oldParam = it.param;
    if (oldParam != in->lParam) {
      if (!NotifyItemListView(h, LVN_ITEMCHANGING, in->iItem, 0, 0, 0, LVIF_PARAM, oldParam) &&
          ValidItem(lv, in->iItem)) {
        // The item is indexed anew rather than through the earlier reference, which a handler may
        // have made stale by changing the list.
        lv->items[(size_t)in->iItem].param = in->lParam;
        NotifyItemListView(h, LVN_ITEMCHANGED, in->iItem, 0, 0, 0, LVIF_PARAM, in->lParam);
      }
    }
  }
  if ((in->mask & LVIF_STATE) && ValidItem(lv, in->iItem)) SetState(h, lv, in->iItem, in->state, in->stateMask);
  InvalidateRect(h, nullptr, FALSE);
  return true;
}

// Fills only the fields named in the mask; the item and subitem numbers come from the structure
// itself.
bool GetItemListView(HWND h, ListView* lv, LVITEMA* out) {
  if (!out || !ValidItem(lv, out->iItem)) return false;
  int i = out->iItem, sub = out->iSubItem;
  // Subitem 0 is allowed even without any columns, as in the icon views; higher numbers need a
  // matching column.
  if (sub < 0 || (sub > 0 && sub >= (int)std::max(lv->cols.size(), (size_t)1))) return false;
  if (out->mask & LVIF_TEXT) {
    const LvItem& it = lv->items[(size_t)i];
    bool callback = sub == 0 ? it.text.callback : ((size_t)sub < it.sub.size() && it.sub[(size_t)sub].text.callback);
    (void)callback;
    cc::CopyOut(ItemTextListView(h, lv, i, sub), out->pszText, out->cchTextMax);
  }
  // Fetching a callback text runs parent code, which may have deleted the item, so index and
  // reference are taken again.
  if (!ValidItem(lv, i)) return false;
  const LvItem& it = lv->items[(size_t)i];
  if (out->mask & LVIF_IMAGE) out->iImage = sub == 0 ? ItemImage(h, lv, i) : ItemImage(h, lv, i, sub);
  if (out->mask & LVIF_PARAM) out->lParam = it.param;
  // Only the bits the caller asked for in stateMask are reported.
  if (out->mask & LVIF_STATE) out->state = it.state & out->stateMask;
  if (out->mask & LVIF_INDENT) out->iIndent = it.indent;
  return true;
}

// ---- Label editing -----------------------------------------------------------------------------------------

void EndEdit(HWND, ListView* lv, bool commit) {
  // Does nothing without an open editor. The callback set up in BeginEditListView does the rest:
  // notification, storing the text and clearing edit.
  if (lv->edit) cc::EndLabelEdit(lv->edit, commit);
}

// Opens the label editor and returns its window, or null when the index is invalid, the parent
// refuses or the editor cannot be created.
HWND BeginEditListView(HWND h, ListView* lv, int i) {
  if (!ValidItem(lv, i)) return nullptr;
  // Only one editor can be open. Committing the previous one notifies the parent, which may delete
  // items, hence the second index check.
  if (lv->edit) EndEdit(h, lv, true);
  if (!ValidItem(lv, i)) return nullptr;
  // Scrolls before the label rectangle is computed, since that depends on the scroll position.
  EnsureVisibleListView(h, lv, i, false);
  std::string text = ItemTextListView(h, lv, i, 0);
  NMLVDISPINFOA di{};
  di.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
  di.item.iItem = i;
  di.item.lParam = lv->items[(size_t)i].param;
  di.item.state = lv->items[(size_t)i].state;
  char buf[kListViewMaxText + 1];
  cc::CopyOut(text, buf, sizeof buf);
  di.item.pszText = buf;
  di.item.cchTextMax = kListViewMaxText;
  if (cc::SendNotify(h, &di.hdr, LVN_BEGINLABELEDITA)) return nullptr;  // the parent refused
  if (!ValidItem(lv, i)) return nullptr;
  CRect r = ItemPart(h, lv, i, LVIR_LABEL);
  // Leaves at least 24 pixels beyond the text for typing, even if the label itself is narrower.
  r.right = std::max<int>(r.right, r.left + cc::TextWidth(lv->font, text) + 24);
  r.InflateRect(1, 1);
  lv->editItem = i;
  HWND self = h;
  // The callback keeps the window handle and not the state pointer, as the window may be gone when
  // editing ends.
  lv->edit = cc::BeginLabelEdit(h, r, text, lv->font, [self](bool commit, const std::string& s) {
    ListView* l = g_listViewStates.Get(self);
    if (!l) return;
    int item = l->editItem;
    // Both fields are cleared before the parent is notified, so the list already counts as not
    // editing while the handler runs.
    l->editItem = -1;
    l->edit = nullptr;
    if (!ValidItem(l, item)) return;
    NMLVDISPINFOA end{};
    end.item.mask = LVIF_TEXT | LVIF_PARAM;
    end.item.iItem = item;
    end.item.lParam = l->items[(size_t)item].param;
    std::string copy = s;
    // A null pszText tells the parent that editing was cancelled.
    end.item.pszText = commit ? copy.data() : nullptr;
    end.item.cchTextMax = (int)copy.size() + 1;
    // The text is stored only on a nonzero answer. The parent may also change the characters in
    // copy before that, as the stored text is taken from there.
    LRESULT keep = cc::SendNotify(self, &end.hdr, LVN_ENDLABELEDITA);
    l = g_listViewStates.Get(self);
    // For a callback item the parent holds the text, so the list keeps the callback mark and
    // stores nothing.
    if (l && commit && keep && ValidItem(l, item) && !l->items[(size_t)item].text.callback) {
      l->items[(size_t)item].text.Set(copy.c_str());
      InvalidateRect(self, nullptr, FALSE);
    }
    // Takes the focus back only if no window of this thread has it, so a window the user clicked
    // on keeps it.
    if (IsWindow(self) && GetFocus() == nullptr) SetFocus(self);
  });
  if (!lv->edit) lv->editItem = -1;
  return lv->edit;
}

// ---- Sorting -------------------------------------------------------------------------------------------------

bool Sort(HWND h, ListView* lv, PFNLVCOMPARE cmp, LPARAM sortParam, bool byIndex) {
  // Sorts a list of indices first and moves the items afterwards, so the list stays in its old
  // order while the parent's compare function runs.
  if (!cmp) return false;
  // editItem is an index and would point at another item after sorting.
  if (lv->edit) EndEdit(h, lv, true);
  std::vector<int> idx(lv->items.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = (int)i;
  // The data values are copied beforehand, so the comparison does not read the items while parent
  // code may be changing them.
  std::vector<LPARAM> params(lv->items.size());
  for (size_t i = 0; i < params.size(); ++i) params[i] = lv->items[i].param;
  // A stable sort keeps equal items in their present order, so sorting by one column and then by
  // another leaves ties ordered by the first.
  std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
    // LVM_SORTITEMSEX passes item indices to the callback, LVM_SORTITEMS the lParam values. The
    // indices refer to the order before the sort.
    return byIndex ? cmp((LPARAM)a, (LPARAM)b, sortParam) < 0 : cmp(params[(size_t)a], params[(size_t)b], sortParam) < 0;
  });
  if (!g_listViewStates.Get(h) || lv->items.size() != idx.size()) return false;  // the callback changed the list
  std::vector<LvItem> sorted;
  sorted.reserve(idx.size());
  int focus = -1, mark = -1;
  for (size_t k = 0; k < idx.size(); ++k) {
    // idx[k] is the old position of the item now at k. With idx {2, 0, 1} a focus on item 0 moves
    // to position 1.
    if (idx[k] == lv->focus) focus = (int)k;
    if (idx[k] == lv->mark) mark = (int)k;
    sorted.push_back(std::move(lv->items[(size_t)idx[k]]));
  }
  lv->items = std::move(sorted);
  lv->focus = focus;
  lv->mark = mark;
  RefreshListView(h, lv);
  return true;
}

// ---- Painting --------------------------------------------------------------------------------------------------

struct DrawCtx {
  HDC dc;
  bool focused;
  // The parent's answer to CDDS_PREPAINT; it decides whether the single items are announced as
  // well.
  LRESULT prepaint;
};

// A box of 13 by 13 pixels, 2 pixels from the left and centred vertically: in a cell 17 high it
// starts 2 pixels down.
void DrawCheck(HDC dc, const CRect& cell, bool checked) {
  CRect box(cell.left + 2, cell.top + (cell.Height() - 13) / 2, cell.left + 15, cell.top + (cell.Height() - 13) / 2 + 13);
  DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (checked ? DFCS_CHECKED : 0));
}

void DrawItemListView(HWND h, ListView* lv, DrawCtx& cx, int i) {
  HDC dc = cx.dc;
  LvItem& it = lv->items[(size_t)i];
  // The selection is hidden while the list lacks the focus, unless LVS_SHOWSELALWAYS is set; it
  // then appears in the button colours instead of the highlight colours.
  bool sel = (it.state & LVIS_SELECTED) && (cx.focused || (StyleListView(h) & LVS_SHOWSELALWAYS));
  bool drop = (it.state & LVIS_DROPHILITED) != 0;
  COLORREF selBk = cx.focused ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE);
  COLORREF selFg = cx.focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_BTNTEXT);

  NMLVCUSTOMDRAW cd{};
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = ItemBounds(h, lv, i);
  cd.nmcd.dwItemSpec = (DWORD_PTR)i;
  cd.nmcd.uItemState = ((it.state & LVIS_SELECTED) ? CDIS_SELECTED : 0) |
                       ((it.state & LVIS_FOCUSED) && cx.focused ? CDIS_FOCUS : 0) | (lv->hot == i ? CDIS_HOT : 0);
  cd.nmcd.lItemlParam = it.param;
  cd.clrText = TextColor(lv);
  cd.clrTextBk = lv->textBk == CLR_DEFAULT ? BkColor(lv) : lv->textBk;
  LRESULT itemAnswer = CDRF_DODEFAULT;
  HGDIOBJ savedFont = SelectObject(dc, cc::FontOr(lv->font));
  if (cx.prepaint & CDRF_NOTIFYITEMDRAW) {
    // The parent may change colours in cd or select another font into the DC. Both are picked up
    // after the call, so it has to come before any drawing of the item.
    itemAnswer = cc::CustomDraw(h, &cd.nmcd, CDDS_ITEMPREPAINT);
    if (!g_listViewStates.Get(h) || !ValidItem(lv, i)) return;
    if (itemAnswer & CDRF_SKIPDEFAULT) {
      SelectObject(dc, savedFont);
      return;
    }
  }
  // The font in the DC now is the one for this item, possibly chosen by the parent. It is selected
  // again after each drawn column, so a font set for one subitem does not carry over to the next.
  HFONT itemFont = (HFONT)GetCurrentObject(dc, OBJ_FONT);
  COLORREF fgItem = cd.clrText, bkItem = cd.clrTextBk;
  bool customColours = fgItem != TextColor(lv) || cd.clrTextBk != (lv->textBk == CLR_DEFAULT ? BkColor(lv) : lv->textBk);

  // Owner draw applies to report view only and hands over the whole row; the columns are not drawn
  // one by one.
  if (StyleListView(h) & LVS_OWNERDRAWFIXED && View(h) == LVS_REPORT) {
    UINT state = ((it.state & LVIS_SELECTED) ? ODS_SELECTED : 0) | ((it.state & LVIS_FOCUSED) ? ODS_FOCUS : 0);
    cc::SendDrawItem(h, ODT_LISTVIEW, i, state, dc, ItemBounds(h, lv, i), it.param);
    SelectObject(dc, savedFont);
    return;
  }

  SetBkMode(dc, TRANSPARENT);
  bool full = View(h) == LVS_REPORT && (lv->exStyle & LVS_EX_FULLROWSELECT);
  // A report without columns still draws column 0, the item itself.
  int ncols = View(h) == LVS_REPORT ? std::max(1, (int)lv->cols.size()) : 1;
  std::vector<int> order = View(h) == LVS_REPORT ? ColumnOrder(lv) : std::vector<int>{0};
  if (order.empty()) order.push_back(0);
  for (int sub : order) {
    if (sub >= ncols) continue;
    COLORREF fg = fgItem, bk = bkItem;
    if (itemAnswer & CDRF_NOTIFYSUBITEMDRAW) {
      cd.iSubItem = sub;
      // The colours are reset for each column, otherwise those the parent set for one cell would
      // run on into the following ones.
      cd.clrText = fgItem;
      cd.clrTextBk = bkItem;
      LRESULT r = cc::CustomDraw(h, &cd.nmcd, CDDS_ITEMPREPAINT | CDDS_SUBITEM);
      if (!g_listViewStates.Get(h) || !ValidItem(lv, i)) return;
      if (r & CDRF_SKIPDEFAULT) continue;
      fg = cd.clrText;
      bk = cd.clrTextBk;
      customColours = true;
    }
    CRect cell = View(h) == LVS_REPORT && !lv->cols.empty() ? SubItemRect(h, lv, i, sub, LVIR_BOUNDS)
                                                            : ItemPart(h, lv, i, LVIR_BOUNDS);
    std::string text = ItemTextListView(h, lv, i, sub);
    if (!g_listViewStates.Get(h) || !ValidItem(lv, i)) return;
    // Without full-row selection only column 0 is highlighted. Highlighted cells get no background
    // of their own because the selection colour is filled in later.
    bool highlight = (sel || drop) && (sub == 0 || full);
    if (customColours && bk != BkColor(lv) && bk != CLR_NONE && !highlight) {
      HBRUSH b = CreateSolidBrush(bk);
      FillRect(dc, &cell, b);
      DeleteObject(b);
    }
    if (sub == 0) {
      if (lv->exStyle & LVS_EX_CHECKBOXES) {
        CRect icon = ItemPart(h, lv, i, LVIR_ICON);
        CRect box(icon.left - 16, cell.top, icon.left, cell.bottom);
        // State image 2 means checked; 1 and also 0, no state image, are drawn as an empty box.
        DrawCheck(dc, box, ((it.state & LVIS_STATEIMAGEMASK) >> 12) == 2);
      } else if (lv->imgState && (it.state & LVIS_STATEIMAGEMASK)) {
        // State images count from 1 since 0 means none, so state 1 shows image 0 of the list.
        int si = (int)((it.state & LVIS_STATEIMAGEMASK) >> 12) - 1;
        CRect icon = ItemPart(h, lv, i, LVIR_ICON);
        SIZE s = ImageSize(lv->imgState);
        ImageList_Draw(lv->imgState, si, dc, icon.left - s.cx, cell.top + (cell.Height() - s.cy) / 2, ILD_TRANSPARENT);
      }
      int img = ItemImage(h, lv, i);
      if (!g_listViewStates.Get(h) || !ValidItem(lv, i)) return;
      HIMAGELIST il = View(h) == LVS_ICON ? lv->imgNormal : lv->imgSmall;
      CRect icon = ItemPart(h, lv, i, LVIR_ICON);
      if (il && img >= 0) {
        SIZE s = ImageSize(il);
        // The overlay number can be passed straight on because LVIS_OVERLAYMASK and the ILD_
        // overlay bits occupy the same positions.
        UINT style = ILD_TRANSPARENT | (it.state & LVIS_OVERLAYMASK) | (sel && !full && cx.focused ? ILD_SELECTED : 0);
        ImageList_Draw(il, img, dc, icon.left + (icon.Width() - s.cx) / 2, icon.top + (icon.Height() - s.cy) / 2, style);
      }
      CRect label = ItemPart(h, lv, i, LVIR_LABEL);
      CRect textRc = label;
      UINT fmt = DT_NOPREFIX | DT_END_ELLIPSIS;
      if (View(h) == LVS_ICON) {
        fmt |= DT_CENTER | DT_WORDBREAK | DT_TOP;
        // Measures the wrapped text first, so the selection rectangle fits around it; its height
        // is limited to what the label area offers.
        CRect calc(0, 0, label.Width(), 0);
        DrawTextA(dc, text.c_str(), (int)text.size(), &calc, fmt | DT_CALCRECT);
        textRc = CRect(label.left + (label.Width() - calc.Width()) / 2 - 1, label.top + 2,
                       label.left + (label.Width() + calc.Width()) / 2 + 1,
                       label.top + 2 + std::min<int>(calc.Height(), label.Height() - 2));
      } else {
        fmt |= DT_SINGLELINE | DT_VCENTER | DT_LEFT;
        // The highlight in a report ends with the text instead of filling the column, measured
        // with the font now in the DC.
        if (View(h) == LVS_REPORT && !full) {
          int tw = cc::TextWidth((HFONT)GetCurrentObject(dc, OBJ_FONT), text) + 6;
          textRc.right = std::min<int>(textRc.right, textRc.left + tw);
        }
      }
      if (full && (sel || drop)) {
        CRect row = ItemBounds(h, lv, i);
        // The fill begins right of the icon, so check box and icon keep their normal background.
        row.left = icon.right + 1;
        HBRUSH b = CreateSolidBrush(selBk);
        FillRect(dc, &row, b);
        DeleteObject(b);
      } else if (sel || drop) {
        HBRUSH b = CreateSolidBrush(selBk);
        FillRect(dc, &textRc, b);
        DeleteObject(b);
      }
      SetTextColor(dc, (sel || drop) ? selFg : fg);
      CRect tr = textRc;
      tr.DeflateRect(2, 0);
      DrawTextA(dc, text.c_str(), (int)text.size(), &tr, fmt);
      if ((it.state & LVIS_FOCUSED) && cx.focused && i == lv->focus) {
        CRect f = full ? CRect(icon.right + 1, cell.top, ItemBounds(h, lv, i).right, cell.bottom) : textRc;
        DrawFocusRect(dc, &f);
      }
    } else {
      CRect tr = cell;
      // The 6 pixels on each side are the 12 that AutoWidth adds to the text width; a smaller
      // allowance there would cut texts off with an ellipsis.
      tr.DeflateRect(6, 0);
      int simg = (lv->exStyle & LVS_EX_SUBITEMIMAGES) ? ItemImage(h, lv, i, sub) : -1;
      if (!g_listViewStates.Get(h) || !ValidItem(lv, i)) return;
      if (simg >= 0 && lv->imgSmall) {
        SIZE s = ImageSize(lv->imgSmall);
        ImageList_Draw(lv->imgSmall, simg, dc, tr.left, tr.top + (tr.Height() - s.cy) / 2, ILD_TRANSPARENT);
        tr.left += s.cx + 2;
      }
      int just = lv->cols[(size_t)sub].fmt & LVCFMT_JUSTIFYMASK;
      UINT align = just == LVCFMT_RIGHT ? DT_RIGHT : just == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
      SetTextColor(dc, (full && (sel || drop)) ? selFg : fg);
      DrawTextA(dc, text.c_str(), (int)text.size(), &tr, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    SelectObject(dc, itemFont);
  }
  // The item postpaint call is made only if the parent asked for it in its answer to the item
  // prepaint.
  if (itemAnswer & CDRF_NOTIFYPOSTPAINT) {
    cc::CustomDraw(h, &cd.nmcd, CDDS_ITEMPOSTPAINT);
  }
  SelectObject(dc, savedFont);
}

void PaintListView(HWND h, ListView* lv, HDC dc) {
  CRect rc;
  GetClientRect(h, &rc);
  HBRUSH bk = CreateSolidBrush(BkColor(lv));
  FillRect(dc, &rc, bk);
  DeleteObject(bk);
  // While a label is edited the focus is in the editor, but the list still counts as focused, so
  // the selection keeps its colour.
  DrawCtx cx{dc, GetFocus() == h || (lv->edit && GetFocus() == lv->edit), CDRF_DODEFAULT};
  NMLVCUSTOMDRAW cd{};
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = rc;
  cx.prepaint = cc::CustomDraw(h, &cd.nmcd, CDDS_PREPAINT);
  // The prepaint handler may have destroyed the window, so the state is fetched again before
  // anything else uses it.
  lv = g_listViewStates.Get(h);
  if (!lv || (cx.prepaint & CDRF_SKIPDEFAULT)) return;
  int hh = HeaderHeight(h, lv);
  // Keeps the items from drawing over the header. SelectClipRgn works with a copy, so the region
  // can be deleted at once.
  HRGN clip = CreateRectRgn(0, hh, rc.right, rc.bottom);
  SelectClipRgn(dc, clip);
  DeleteObject(clip);
  for (int i = 0; lv && i < (int)lv->items.size(); ++i) {
    CRect b = ItemBounds(h, lv, i);
    // Items entirely outside the visible area are skipped, which also saves their notifications
    // and text callbacks.
    if (b.bottom <= hh || b.top >= rc.bottom || b.right <= 0 || b.left >= rc.right) continue;
    DrawItemListView(h, lv, cx, i);
    lv = g_listViewStates.Get(h);
  }
  if (lv && View(h) == LVS_REPORT && (lv->exStyle & LVS_EX_GRIDLINES)) {
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ old = SelectObject(dc, pen);
    int rowH = RowHeight(h, lv);
    // Lines lie on the last pixel of each row and continue below the last item. With a 20-pixel
    // header and rows of 17 the first one is at y 36.
    for (int y = hh + rowH - 1; y < rc.bottom; y += rowH) {
      MoveToEx(dc, 0, y, nullptr);
      LineTo(dc, rc.right, y);
    }
    int x = -lv->scrollX;
    for (int c : ColumnOrder(lv)) {
      x += lv->cols[(size_t)c].cx;
      MoveToEx(dc, x - 1, hh, nullptr);
      LineTo(dc, x - 1, rc.bottom);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  // The clipping ends before the postpaint call, so the parent can draw on the whole client area.
  SelectClipRgn(dc, nullptr);
  if (lv && (cx.prepaint & CDRF_NOTIFYPOSTPAINT)) cc::CustomDraw(h, &cd.nmcd, CDDS_POSTPAINT);
}

// ---- Input --------------------------------------------------------------------------------------------------

UINT KeyFlags() {
  return (cc::CtrlDown() ? LVKF_CONTROL : 0) | (cc::ShiftDown() ? LVKF_SHIFT : 0) |
         (GetKeyState(VK_MENU) < 0 ? LVKF_ALT : 0);
}

// Item is -1 for a click into empty space; the parent gets the mouse notification in that case as
// well.
LRESULT NotifyActivate(HWND h, UINT code, int item, int sub, POINT pt) {
  NMITEMACTIVATE nm{};
  nm.iItem = item;
  nm.iSubItem = sub;
  nm.ptAction = pt;
  nm.uKeyFlags = KeyFlags();
  return cc::SendNotify(h, &nm.hdr, code);
}

// Anything but 2 becomes 2, so an item without a state image turns checked at the first toggle. As
// it goes through SetState, the parent can refuse the change.
void ToggleCheckListView(HWND h, ListView* lv, int i) {
  UINT img = (lv->items[(size_t)i].state & LVIS_STATEIMAGEMASK) >> 12;
  UINT next = img == 2 ? 1 : 2;
  SetState(h, lv, i, INDEXTOSTATEIMAGEMASK(next), LVIS_STATEIMAGEMASK);
}

// Click selection at item i (-1: empty space); keys: MK_ flags of the mouse message.
void ClickSelect(HWND h, ListView* lv, int i, bool right, WPARAM keys) {
  // In a single-selection list Ctrl and Shift are ignored and each click selects just the item
  // hit.
  bool single = (StyleListView(h) & LVS_SINGLESEL) != 0;
  bool ctrl = (keys & MK_CONTROL) && !single, shift = (keys & MK_SHIFT) && !single;
  if (i < 0) {
    // A click into empty space clears the selection, but not with Ctrl or Shift held.
    if (!ctrl && !shift) DeselectAllBut(h, lv, -1);
    return;
  }
  if (right) {
    // A right click keeps a selection it falls into.
    if (!(lv->items[(size_t)i].state & LVIS_SELECTED)) {
      DeselectAllBut(h, lv, i);
      SetState(h, lv, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      lv->mark = i;
    } else {
      SetState(h, lv, i, LVIS_FOCUSED, LVIS_FOCUSED);
    }
    return;
  }
  if (shift) {
    int anchor = lv->mark >= 0 ? lv->mark : 0;
    // The anchor stays where it is, so further Shift clicks stretch or shrink the range from the
    // same item. Ctrl with Shift adds the range to the selection.
    SelectRangeListView(h, lv, anchor, i, !ctrl);
    if (lv = g_listViewStates.Get(h); lv && ValidItem(lv, i)) SetState(h, lv, i, LVIS_FOCUSED, LVIS_FOCUSED);
  } else if (ctrl) {
    bool was = (lv->items[(size_t)i].state & LVIS_SELECTED) != 0;
    // Ctrl toggles one item, gives it the focus and makes it the new anchor.
    SetState(h, lv, i, (was ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    lv->mark = i;
  } else {
    DeselectAllBut(h, lv, i);
    // Deselecting the others has notified the parent, so window and item are checked again before
    // the new selection.
    if (lv = g_listViewStates.Get(h); lv && ValidItem(lv, i))
      SetState(h, lv, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (lv) lv->mark = i;
  }
}

// Keyboard move of the focus to item i, with selection by the modifiers.
void KeyMove(HWND h, ListView* lv, int i) {
  int n = (int)lv->items.size();
  if (n == 0) return;
  // Callers pass targets beyond either end on purpose: with 10 items, a step of 9 from item 8
  // gives 17, which becomes 9.
  i = std::max(0, std::min(n - 1, i));
  bool single = (StyleListView(h) & LVS_SINGLESEL) != 0;
  if (cc::ShiftDown() && !single) {
    int anchor = lv->mark >= 0 ? lv->mark : 0;
    // Selects exactly the range between anchor and target. The anchor does not move, so going back
    // shrinks the range again.
    SelectRangeListView(h, lv, anchor, i, true);
    if ((lv = g_listViewStates.Get(h))) SetState(h, lv, i, LVIS_FOCUSED, LVIS_FOCUSED);
  } else if (cc::CtrlDown() && !single) {
    // Ctrl moves only the focus. The selection stays, and the space bar can then toggle the
    // focused item.
    SetState(h, lv, i, LVIS_FOCUSED, LVIS_FOCUSED);
  } else {
    DeselectAllBut(h, lv, i);
    if ((lv = g_listViewStates.Get(h))) {
      SetState(h, lv, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      lv->mark = i;
    }
  }
  if ((lv = g_listViewStates.Get(h))) EnsureVisibleListView(h, lv, i, false);
}

// Number of items that Page Up and Page Down move. In a report it is one less than a page, so one
// row of the old page remains visible; in the list view it is one column, in the icon views one
// row of the grid.
int PageStep(HWND h, ListView* lv) {
  if (View(h) == LVS_REPORT) return std::max(1, VisibleRows(h, lv) - 1);
  if (View(h) == LVS_LIST) return RowsPerColumn(h, lv);
  return std::max(1, IconColumns(h, lv, View(h) == LVS_ICON ? kIconCellW : SmallIconCellW(h, lv)));
}

void OnKeyDown(HWND h, ListView* lv, WPARAM vk) {
  NMLVKEYDOWN kd{};
  kd.wVKey = (WORD)vk;
  // The parent hears of the key first and may destroy the window in response, hence the lookup
  // that follows.
  cc::SendNotify(h, &kd.hdr, LVN_KEYDOWN);
  if (!(lv = g_listViewStates.Get(h))) return;
  int n = (int)lv->items.size();
  int f = lv->focus >= 0 ? lv->focus : -1;
  int rows = View(h) == LVS_LIST ? RowsPerColumn(h, lv) : 1;
  // Up and down move by a whole grid row in the icon views: with 5 columns, Down goes from item 2
  // to item 7.
  int perRow = View(h) == LVS_ICON ? IconColumns(h, lv, kIconCellW)
             : View(h) == LVS_SMALLICON ? IconColumns(h, lv, SmallIconCellW(h, lv)) : 1;
  switch (vk) {
    case VK_UP:
      KeyMove(h, lv, f < 0 ? 0 : f - (View(h) == LVS_ICON || View(h) == LVS_SMALLICON ? perRow : 1));
      break;
    case VK_DOWN:
      KeyMove(h, lv, f < 0 ? 0 : f + (View(h) == LVS_ICON || View(h) == LVS_SMALLICON ? perRow : 1));
      break;
    case VK_LEFT:
      if (View(h) == LVS_REPORT) {
        // In a report the left and right keys scroll sideways by 20 pixels and leave focus and
        // selection alone. The limit on the right is applied by UpdateScrollListView.
        lv->scrollX = std::max(0, lv->scrollX - 20);
        RefreshListView(h, lv);
      } else {
        KeyMove(h, lv, f < 0 ? 0 : f - rows);
      }
      break;
    case VK_RIGHT:
      if (View(h) == LVS_REPORT) {
        lv->scrollX += 20;
        RefreshListView(h, lv);
      } else {
        // In list view one step to the right is a full column, that is, as many items as a column
        // has rows; in the icon views it is one item.
        KeyMove(h, lv, f < 0 ? 0 : f + rows);
      }
      break;
    case VK_HOME:
      KeyMove(h, lv, 0);
      break;
    case VK_END:
      KeyMove(h, lv, n - 1);
      break;
    case VK_PRIOR:
      KeyMove(h, lv, f - PageStep(h, lv));
      break;
    case VK_NEXT:
      KeyMove(h, lv, f + PageStep(h, lv));
      break;
    case VK_SPACE:
      if (f >= 0) {
        // With check boxes the space bar changes the check mark and not the selection.
        if (lv->exStyle & LVS_EX_CHECKBOXES)
          ToggleCheckListView(h, lv, f);
        else if (cc::CtrlDown() && !(StyleListView(h) & LVS_SINGLESEL))
          SetState(h, lv, f, (lv->items[(size_t)f].state & LVIS_SELECTED) ? 0 : LVIS_SELECTED, LVIS_SELECTED);
        else
          SetState(h, lv, f, LVIS_SELECTED, LVIS_SELECTED);
      }
      break;
    case VK_F2:
      if (f >= 0 && (StyleListView(h) & LVS_EDITLABELS)) BeginEditListView(h, lv, f);
      break;
    case VK_RETURN:
      // NM_RETURN goes out in any case; LVN_ITEMACTIVATE follows only if the window still exists
      // and an item had the focus.
      cc::SendSimpleNotify(h, NM_RETURN);
      if (g_listViewStates.Get(h) && f >= 0) NotifyActivate(h, LVN_ITEMACTIVATE, f, 0, POINT{0, 0});
      break;
  }
}

void OnCharListView(HWND h, ListView* lv, WPARAM ch) {
  // Control characters such as Enter, Backspace and Escape also arrive as WM_CHAR and must not
  // enter the search text.
  if (ch < 0x20 || lv->items.empty()) return;
  ULONGLONG now = cc::Now();
  if (now - lv->searchTime > 1000) lv->search.clear();
  lv->searchTime = now;
  lv->search += (char)ch;
  int n = (int)lv->items.size();
  int start = lv->focus >= 0 ? lv->focus : 0;
  if (lv->search.size() == 1) start = (start + 1) % n;  // one letter steps to the next match
  // Goes once around the list: with 5 items and start 3 the order is 3, 4, 0, 1, 2. From the
  // second letter on the search begins at the focused item itself, so it stays there as long as it
  // still matches.
  for (int k = 0; k < n; ++k) {
    int i = (start + k) % n;
    std::string t = ItemTextListView(h, lv, i, 0);
    if (t.size() >= lv->search.size() && CompareTextListView(t.substr(0, lv->search.size()), lv->search) == 0) {
      KeyMove(h, lv, i);
      return;
    }
  }
}

void Scroll(HWND h, ListView* lv, int dx, int dy) {
  switch (View(h)) {
    case LVS_REPORT: {
      int rowH = RowHeight(h, lv);
      // Pixels are converted to rows and any remainder counts as a whole row in the direction of
      // movement. With rows of 17, 20 pixels scroll two rows down and -20 two rows up, so even a
      // small distance has an effect.
      lv->top += dy / rowH;
      if (dy % rowH) lv->top += dy > 0 ? 1 : -1;
      lv->top = std::max(0, lv->top);
      lv->scrollX = std::max(0, lv->scrollX + dx);
      break;
    }
    case LVS_LIST: {
      int w = ListCellWidth(h, lv);
      // The same rounding away from zero, here with the column width.
      lv->top = std::max(0, lv->top + dx / w + (dx % w ? (dx > 0 ? 1 : -1) : 0));
      break;
    }
    default:
      lv->scrollY = std::max(0, lv->scrollY + dy);
      break;
  }
  RefreshListView(h, lv);
}

void OnScrollListView(HWND h, ListView* lv, int bar, WPARAM wp) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  GetScrollInfo(h, bar, &si);
  // Positions are in the units that UpdateScrollListView gave the bar: rows, columns or pixels,
  // depending on the view.
  int pos = si.nPos;
  int line = 1, page = (int)std::max<UINT>(1, si.nPage);
  // Where the bar counts pixels, a single one would be too small a step, so a line is 20 pixels
  // sideways in a report and one row of cells in the icon views.
  if (View(h) == LVS_REPORT && bar == SB_HORZ) line = 20;
  if (View(h) != LVS_REPORT && View(h) != LVS_LIST) line = RowHeight(h, lv);
  switch (LOWORD(wp)) {
    // The horizontal codes have the same values as the vertical ones (SB_LINELEFT equals
    // SB_LINEUP), so these cases serve both bars.
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    // The position comes from SCROLLINFO, because the one in the message has only 16 bits and
    // would wrap in long lists.
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = si.nMax; break;
    default: return;
  }
  if (View(h) == LVS_REPORT) {
    if (bar == SB_VERT) lv->top = std::max(0, pos);
    else lv->scrollX = std::max(0, pos);
  } else if (View(h) == LVS_LIST) {
    lv->top = std::max(0, pos);
  } else {
    lv->scrollY = std::max(0, pos);
  }
  RefreshListView(h, lv);
}

// ---- Columns -----------------------------------------------------------------------------------------------

void ColumnIn(Column& c, const LVCOLUMNA* in) {
  // Copies only the fields named in the mask, so the same function fills a new column over its
  // defaults and changes part of an existing one.
  if (in->mask & LVCF_FMT) c.fmt = in->fmt;
  // Negative widths become 0, which keeps the sums in ColumnLeft and TotalWidth from running
  // backwards.
  if (in->mask & LVCF_WIDTH) c.cx = std::max(0, in->cx);
  if (in->mask & LVCF_TEXT) c.text = (in->pszText && in->pszText != LPSTR_TEXTCALLBACKA) ? in->pszText : "";
  if (in->mask & LVCF_SUBITEM) c.subItem = in->iSubItem;
  if (in->mask & LVCF_IMAGE) c.image = in->iImage;
}

// Translates a column into a header item. Its text pointer refers to the string inside c, so the
// result may be used only while that column exists unchanged.
HDITEMA HeaderItemOf(const Column& c) {
  HDITEMA hi{};
  hi.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
  hi.cxy = c.cx;
  hi.pszText = const_cast<LPSTR>(c.text.c_str());
  int just = c.fmt & LVCFMT_JUSTIFYMASK;
  hi.fmt = HDF_STRING | (just == LVCFMT_RIGHT ? HDF_RIGHT : just == LVCFMT_CENTER ? HDF_CENTER : HDF_LEFT);
  if (c.fmt & LVCFMT_IMAGE) hi.fmt |= HDF_IMAGE;
  if (c.fmt & LVCFMT_BITMAP_ON_RIGHT) hi.fmt |= HDF_BITMAP_ON_RIGHT;
  hi.iImage = c.image;
  return hi;
}

// Creates the header once and hands it the font and small images set so far. It starts without
// WS_VISIBLE; LayoutHeader shows it in report view.
void EnsureHeader(HWND h, ListView* lv) {
  if (lv->header) return;
  lv->header = CreateWindowExA(0, WC_HEADERA, "", WS_CHILD | HDS_HORZ | HDS_BUTTONS | HDS_FULLDRAG, 0, 0, 0, 0, h,
                               nullptr, nullptr, nullptr);
  if (lv->header && lv->font) SendMessageA(lv->header, WM_SETFONT, (WPARAM)lv->font, FALSE);
  if (lv->header && lv->imgSmall) SendMessageA(lv->header, HDM_SETIMAGELIST, 0, (LPARAM)lv->imgSmall);
  LayoutHeader(h, lv);
}

// Width that shows all texts of the column without cutting them. Every item is read, callback
// texts included. Column 0 also needs room for the icon and the check box.
int AutoWidth(HWND h, ListView* lv, int col, bool useHeader) {
  int w = 0;
  for (int i = 0; i < (int)lv->items.size(); ++i)
    w = std::max(w, cc::TextWidth(lv->font, ItemTextListView(h, lv, i, col)));
  w += 12;
  if (col == 0) {
    w += ImageSize(lv->imgSmall).cx + 2;
    if (lv->exStyle & LVS_EX_CHECKBOXES) w += 16;
  }
  if (useHeader) {
    w = std::max(w, cc::TextWidth(lv->font, lv->cols[(size_t)col].text) + 14);
    // The last column fills the rest of the client area.
    std::vector<int> order = ColumnOrder(lv);
    if (!order.empty() && order.back() == col) {
      CRect rc;
      GetClientRect(h, &rc);
      // With a client width of 400 and columns of 350 in total, 80 of them in this one, the others
      // take 270 and the column gets at least 130.
      w = std::max(w, (int)rc.Width() - (TotalWidth(lv) - lv->cols[(size_t)col].cx));
    }
  }
  return w;
}

// The list keeps its own copy of the widths, which its geometry uses, so list and header must both
// be updated.
void SetColumnWidth(HWND h, ListView* lv, int col, int cx) {
  lv->cols[(size_t)col].cx = std::max(0, cx);
  if (lv->header) {
    HDITEMA hi{};
    hi.mask = HDI_WIDTH;
    hi.cxy = lv->cols[(size_t)col].cx;
    SendMessageA(lv->header, HDM_SETITEMA, (WPARAM)col, (LPARAM)&hi);
  }
  RefreshListView(h, lv);
}

// ---- Window procedure ---------------------------------------------------------------------------------------

LRESULT OnHeaderNotify(HWND h, ListView* lv, NMHDR* hdr) {
  // The header is a child of the list and notifies it first. The list takes what concerns its
  // layout and passes on everything except clicks.
  auto* nm = (NMHEADERA*)hdr;
  switch (hdr->code) {
    // A click on the header becomes LVN_COLUMNCLICK with the column as subitem and item -1; the
    // original notification is not passed on.
    case HDN_ITEMCLICKA: NotifyItemListView(h, LVN_COLUMNCLICK, -1, nm->iItem, 0, 0, 0, 0); return 0;
    case HDN_ITEMCHANGEDA:
      // After the user has dragged a divider the new width is copied, so the cells line up with
      // the header again.
      if (nm->pitem && (nm->pitem->mask & HDI_WIDTH) && nm->iItem >= 0 && nm->iItem < (int)lv->cols.size()) {
        lv->cols[(size_t)nm->iItem].cx = nm->pitem->cxy;
        UpdateScrollListView(h, lv);
        InvalidateRect(h, nullptr, TRUE);
      }
      break;
    case HDN_DIVIDERDBLCLICKA:
      if (nm->iItem >= 0 && nm->iItem < (int)lv->cols.size()) SetColumnWidth(h, lv, nm->iItem, AutoWidth(h, lv, nm->iItem, false));
      break;
  }
  // Header notifications go on to the list's parent (which may refuse a track or a change).
  HWND parent = GetParent(h);
  return parent ? SendMessageA(parent, WM_NOTIFY, hdr->idFrom, (LPARAM)hdr) : 0;
}

// Message handlers, each with the window, its state and the message.

LRESULT OnButtonDown(HWND h, ListView* lv, UINT msg, WPARAM wp, LPARAM lp) {
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  // An open editor is committed before the click is evaluated. The parent may reject the text,
  // delete items or close the window in its handler, so hit testing waits until afterwards.
  if (lv->edit) EndEdit(h, lv, true);
  if (!(lv = g_listViewStates.Get(h))) return 0;
  SetFocus(h);
  UINT flags = 0;
  int sub = 0;
  int i = HitTestListView(h, lv, pt, &flags, &sub);
  bool right = msg == WM_RBUTTONDOWN;
  // A click on the check box changes neither selection nor focus and starts no drag.
  if (!right && i >= 0 && flags == LVHT_ONITEMSTATEICON && (lv->exStyle & LVS_EX_CHECKBOXES)) {
    ToggleCheckListView(h, lv, i);
    if ((lv = g_listViewStates.Get(h))) NotifyActivate(h, NM_CLICK, i, sub, pt);
    return 0;
  }
  // Must be determined before ClickSelect, which would make the item focused and selected in any
  // case.
  bool wasOnlySelectedFocus = i >= 0 && i == lv->focus && (lv->items[(size_t)i].state & LVIS_SELECTED) &&
                              SendMessageA(h, LVM_GETSELECTEDCOUNT, 0, 0) == 1;
  ClickSelect(h, lv, i, right, wp);
  if (!(lv = g_listViewStates.Get(h))) return 0;
  lv->downItem = i;
  lv->downPt = pt;
  lv->downActive = i >= 0;
  // Remembers a plain left click on the label of the item already selected alone; only this may
  // lead to label editing.
  lv->clickedFocused = !right && wasOnlySelectedFocus && flags == LVHT_ONITEMLABEL && !(wp & (MK_CONTROL | MK_SHIFT));
  // With the capture the list gets the moves and the release even when the pointer leaves the
  // window.
  if (i >= 0) SetCapture(h);
  if (right) {
    if (i >= 0) ReleaseCapture();
    lv->downActive = false;
    NotifyActivate(h, NM_RCLICK, i, sub, pt);
  }
  return 0;
}

LRESULT OnMouseMoveListView(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM lp) {
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (lv->downActive && (wp & MK_LBUTTON)) {
    int dx = std::abs((int)(pt.x - lv->downPt.x)), dy = std::abs((int)(pt.y - lv->downPt.y));
    // The system drag distance keeps a slightly unsteady click from becoming a drag.
    if (dx > GetSystemMetrics(SM_CXDRAG) || dy > GetSystemMetrics(SM_CYDRAG)) {
      // Both flags are cleared before the notification, so one press starts at most one drag and
      // no label editing afterwards.
      lv->downActive = false;
      lv->clickedFocused = false;
      ReleaseCapture();
      if (ValidItem(lv, lv->downItem))
        NotifyItemListView(h, LVN_BEGINDRAG, lv->downItem, 0, 0, 0, 0, lv->items[(size_t)lv->downItem].param,
                           lv->downPt);
    }
  }
  return 0;
}

LRESULT OnLButtonUpListView(HWND h, ListView* lv, UINT, WPARAM, LPARAM lp) {
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  bool active = lv->downActive;
  lv->downActive = false;
  if (GetCapture() == h) ReleaseCapture();
  if (!(lv = g_listViewStates.Get(h))) return 0;
  UINT flags = 0;
  int sub = 0;
  int i = HitTestListView(h, lv, pt, &flags, &sub);
  (void)active;
  // Sent for clicks into empty space too, with item -1.
  NotifyActivate(h, NM_CLICK, i, sub, pt);
  // Editing waits for the double-click time, so a double click can still arrive; OnButtonDblClk
  // then stops the timer.
  if ((lv = g_listViewStates.Get(h)) && lv->clickedFocused && i == lv->downItem && (StyleListView(h) & LVS_EDITLABELS))
    SetTimer(h, 1, GetDoubleClickTime(), nullptr);  // a slow second click edits the label
  return 0;
}

LRESULT OnButtonDblClk(HWND h, ListView* lv, UINT msg, WPARAM, LPARAM lp) {
  // The second click came in time, so the pending label edit is dropped.
  KillTimer(h, 1);
  lv->clickedFocused = false;
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  UINT flags = 0;
  int sub = 0;
  int i = HitTestListView(h, lv, pt, &flags, &sub);
  if (msg == WM_LBUTTONDBLCLK) {
    // A fast second click on a check box arrives as a double click and has to toggle too,
    // otherwise every other quick click would be lost.
    if (i >= 0 && flags == LVHT_ONITEMSTATEICON && (lv->exStyle & LVS_EX_CHECKBOXES)) {
      ToggleCheckListView(h, lv, i);
      return 0;
    }
    NotifyActivate(h, NM_DBLCLK, i, sub, pt);
    // Double click and Enter both end in LVN_ITEMACTIVATE, so a parent can handle opening an item
    // in one place.
    if (g_listViewStates.Get(h) && i >= 0) NotifyActivate(h, LVN_ITEMACTIVATE, i, sub, pt);
  } else {
    NotifyActivate(h, NM_RDBLCLK, i, sub, pt);
  }
  return 0;
}

LRESULT OnMouseWheel(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM) {
  // The high word is signed: positive means turned away from the user, which scrolls up, hence the
  // minus signs below. One notch moves one column in list view and three rows otherwise.
  int notches = (short)HIWORD(wp) / WHEEL_DELTA;
  if (View(h) == LVS_LIST)
    Scroll(h, lv, -notches * ListCellWidth(h, lv), 0);
  else
    Scroll(h, lv, 0, -notches * 3 * RowHeight(h, lv));
  return 0;
}

LRESULT OnSetImageList(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM lp) {
  // An unknown list type returns 0 and changes nothing. The previous image list is returned and
  // not destroyed; from then on it is the caller's. The lists still set at WM_NCDESTROY are
  // destroyed there unless LVS_SHAREIMAGELISTS is set.
  HIMAGELIST* slot = wp == LVSIL_NORMAL ? &lv->imgNormal : wp == LVSIL_SMALL ? &lv->imgSmall : wp == LVSIL_STATE ? &lv->imgState : nullptr;
  if (!slot) return 0;
  HIMAGELIST old = *slot;
  *slot = (HIMAGELIST)lp;
  if (wp == LVSIL_SMALL && lv->header) SendMessageA(lv->header, HDM_SETIMAGELIST, 0, lp);
  RefreshListView(h, lv);
  return (LRESULT)old;
}

LRESULT OnGetNextItem(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM lp) {
  int n = (int)lv->items.size();
  int start = (int)wp;
  UINT flags = LOWORD(lp);
  // All requested states must be present at once. Without any, want is 0 and every item matches.
  UINT want = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
  auto match = [&](int i) { return (lv->items[(size_t)i].state & want) == want; };
  if (flags & (LVNI_ABOVE | LVNI_BELOW | LVNI_TOLEFT | LVNI_TORIGHT)) {
    // A direction needs a starting item, while the plain search below accepts -1 to begin with the
    // first one.
    if (!ValidItem(lv, start)) return -1;
    int step = 1;
    bool grid = View(h) == LVS_ICON || View(h) == LVS_SMALLICON;
    int perRow = grid ? IconColumns(h, lv, View(h) == LVS_ICON ? kIconCellW : SmallIconCellW(h, lv)) : 1;
    int perCol = View(h) == LVS_LIST ? RowsPerColumn(h, lv) : 1;
    if (flags & LVNI_ABOVE) step = grid ? -perRow : -1;
    else if (flags & LVNI_BELOW) step = grid ? perRow : 1;
    else if (flags & LVNI_TOLEFT) step = View(h) == LVS_LIST ? -perCol : grid ? -1 : 0;
    else step = View(h) == LVS_LIST ? perCol : grid ? 1 : 0;
    // A report has no neighbours to the left or right. Stepping by 0 would also keep the loop
    // below from ending.
    if (step == 0) return -1;
    // With 5 items per row, searching below item 7 tests 12, 17 and so on, always in the same
    // column.
    for (int i = start + step; i >= 0 && i < n; i += step)
      if (match(i)) return i;
    return -1;
  }
  for (int i = start + 1; i < n; ++i)
    if (match(i)) return i;
  return -1;
}

LRESULT OnFindItem(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM lp) {
  auto* fi = (const LVFINDINFOA*)lp;
  if (!fi) return -1;
  int n = (int)lv->items.size();
  // The search begins after the given item, so -1 starts at the first one and passing the last
  // result continues from there.
  int start = (int)wp + 1;
  for (int k = 0; k < n; ++k) {
    int i = start + k;
    if (i >= n) {
      // Without LVFI_WRAP the search stops at the end of the list; with it, it goes on from the
      // top until n items have been tried.
      if (!(fi->flags & LVFI_WRAP)) break;
      i -= n;
    }
    if (i < 0) i = 0;
    if (fi->flags & LVFI_PARAM) {
      if (lv->items[(size_t)i].param == fi->lParam) return i;
    } else if (fi->flags & (LVFI_STRING | LVFI_PARTIAL)) {
      std::string want = fi->psz ? fi->psz : "";
      std::string t = ItemTextListView(h, lv, i, 0);
      // A partial search compares only the beginning of the text: "apple" is cut to "app" when
      // that is wanted. A shorter text stays as it is and does not match.
      if (fi->flags & LVFI_PARTIAL) t = t.substr(0, std::min(t.size(), want.size()));
      if (CompareTextListView(t, want) == 0) return i;
    }
  }
  return -1;
}

LRESULT OnGetItemRect(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM lp) {
  // On input the left field of the rectangle holds the LVIR_ code; it is read before the result
  // overwrites it.
  RECT* r = (RECT*)lp;
  if (!r || !ValidItem(lv, (int)wp)) return FALSE;
  *r = ItemPart(h, lv, (int)wp, r->left);
  return TRUE;
}

LRESULT OnGetSubItemRect(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM lp) {
  RECT* r = (RECT*)lp;
  if (!r || !ValidItem(lv, (int)wp) || View(h) != LVS_REPORT) return FALSE;
  // Here the top field carries the subitem number and left the LVIR_ code, both replaced by the
  // result.
  int sub = r->top;
  if (sub < 0 || (sub > 0 && sub >= (int)lv->cols.size())) return FALSE;
  *r = SubItemRect(h, lv, (int)wp, sub, r->left);
  return TRUE;
}

LRESULT OnGetItemPosition(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM lp) {
  if (!lp || !ValidItem(lv, (int)wp)) return FALSE;
  CRect b = ItemPart(h, lv, (int)wp, LVIR_BOUNDS);
  *(POINT*)lp = POINT{b.left, b.top};
  return TRUE;
}

LRESULT OnHitTest(HWND h, ListView* lv, UINT msg, WPARAM, LPARAM lp) {
  auto* ht = (LVHITTESTINFO*)lp;
  if (!ht) return -1;
  int sub = 0;
  ht->iItem = HitTestListView(h, lv, ht->pt, &ht->flags, &sub);
  // The subitem is written only for LVM_SUBITEMHITTEST; for LVM_HITTEST the field stays as the
  // caller left it.
  if (msg == LVM_SUBITEMHITTEST) ht->iSubItem = ht->iItem >= 0 ? sub : 0;
  return ht->iItem;
}

LRESULT OnGetColumn(HWND, ListView* lv, UINT, WPARAM wp, LPARAM lp) {
  auto* c = (LVCOLUMNA*)lp;
  int i = (int)wp;
  if (!c || i < 0 || i >= (int)lv->cols.size()) return FALSE;
  const Column& col = lv->cols[(size_t)i];
  if (c->mask & LVCF_FMT) c->fmt = col.fmt;
  if (c->mask & LVCF_WIDTH) c->cx = col.cx;
  if (c->mask & LVCF_TEXT) cc::CopyOut(col.text, c->pszText, c->cchTextMax);
  if (c->mask & LVCF_SUBITEM) c->iSubItem = col.subItem;
  if (c->mask & LVCF_IMAGE) c->iImage = col.image;
  if (c->mask & LVCF_ORDER) {
    // The display position is found by searching the order: with {2, 0, 1}, column 0 is at
    // position 1.
    std::vector<int> order = ColumnOrder(lv);
    c->iOrder = (int)(std::find(order.begin(), order.end(), i) - order.begin());
  }
  return TRUE;
}

LRESULT OnSetColumn(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM lp) {
  auto* c = (const LVCOLUMNA*)lp;
  int i = (int)wp;
  if (!c || i < 0 || i >= (int)lv->cols.size()) return FALSE;
  ColumnIn(lv->cols[(size_t)i], c);
  if (lv->header) {
    HDITEMA hi = HeaderItemOf(lv->cols[(size_t)i]);
    // The display position is kept by the header alone, so it is passed on directly and not stored
    // in the column.
    if (c->mask & LVCF_ORDER) {
      hi.mask |= HDI_ORDER;
      hi.iOrder = c->iOrder;
    }
    SendMessageA(lv->header, HDM_SETITEMA, wp, (LPARAM)&hi);
  }
  RefreshListView(h, lv);
  return TRUE;
}

LRESULT OnInsertColumn(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM lp) {
  auto* c = (const LVCOLUMNA*)lp;
  if (!c) return -1;
  int i = std::max(0, std::min((int)wp, (int)lv->cols.size()));
  Column col;
  ColumnIn(col, c);
  if (i == 0) col.fmt &= ~LVCFMT_JUSTIFYMASK;  // the first column is always left-aligned
  // Inserting at 2 turns the old columns 2 and 3 into 3 and 4, and the subitems shift alike. Items
  // whose data end before that column need no new slot, as missing subitems read as empty.
  lv->cols.insert(lv->cols.begin() + i, col);
  // Subitem data move with the columns.
  for (LvItem& it : lv->items)
    if (i > 0 && (size_t)i < it.sub.size()) it.sub.insert(it.sub.begin() + i, SubItem{});
  // Makes sure there is a header to receive the column.
  EnsureHeader(h, lv);
  if (lv->header) {
    HDITEMA hi = HeaderItemOf(col);
    if (c->mask & LVCF_ORDER) {
      hi.mask |= HDI_ORDER;
      hi.iOrder = c->iOrder;
    }
    SendMessageA(lv->header, HDM_INSERTITEMA, (WPARAM)i, (LPARAM)&hi);
  }
  RefreshListView(h, lv);
  return i;
}

LRESULT OnDeleteColumn(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM) {
  int i = (int)wp;
  if (i < 0 || i >= (int)lv->cols.size()) return FALSE;
  lv->cols.erase(lv->cols.begin() + i);
  for (LvItem& it : lv->items) {
    if (i == 0) {
      // Column 0 is the item text: the next column's data move in.
      if (it.sub.size() > 1) {
        it.text = it.sub[1].text;
        // Slot 1 is removed, not the unused slot 0; later subitems then move down by one along
        // with their columns.
        it.sub.erase(it.sub.begin() + 1);
      } else {
        it.text.Set("");
      }
    } else if ((size_t)i < it.sub.size()) {
      it.sub.erase(it.sub.begin() + i);
    }
  }
  if (lv->header) SendMessageA(lv->header, HDM_DELETEITEM, wp, 0);
  RefreshListView(h, lv);
  return TRUE;
}

LRESULT OnGetColumnWidth(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM) {
  // A list view has no real columns, so the width of its item cells is reported whatever number is
  // given.
  if (View(h) == LVS_LIST) return ListCellWidth(h, lv);
  int i = (int)wp;
  return i >= 0 && i < (int)lv->cols.size() ? lv->cols[(size_t)i].cx : 0;
}

LRESULT OnSetColumnWidth(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM lp) {
  int i = (int)wp;
  if (i < 0 || i >= (int)lv->cols.size()) return FALSE;
  // The width is the signed low word, so the negative LVSCW_ values for automatic width are still
  // recognised.
  int cx = (int)(short)LOWORD(lp);
  if (cx == LVSCW_AUTOSIZE) cx = AutoWidth(h, lv, i, false);
  else if (cx == LVSCW_AUTOSIZE_USEHEADER) cx = AutoWidth(h, lv, i, true);
  SetColumnWidth(h, lv, i, cx);
  return TRUE;
}

LRESULT OnGetColumnOrderArray(HWND, ListView* lv, UINT, WPARAM wp, LPARAM lp) {
  // The count must match exactly, since as many integers as there are columns are written to the
  // caller's array.
  if (!lp || wp != lv->cols.size()) return FALSE;
  std::vector<int> order = ColumnOrder(lv);
  std::copy(order.begin(), order.end(), (int*)lp);
  return TRUE;
}

LRESULT OnSetColumnOrderArray(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM lp) {
  if (!lp || wp != lv->cols.size() || !lv->header) return FALSE;
  LRESULT ok = SendMessageA(lv->header, HDM_SETORDERARRAY, wp, lp);
  InvalidateRect(h, nullptr, TRUE);
  return ok;
}

LRESULT OnGetViewRect(HWND h, ListView* lv, UINT, WPARAM, LPARAM lp) {
  if (!lp) return FALSE;
  CRect r(0, 0, 0, 0);
  // The rectangles are in client coordinates, so the result moves with the scroll position.
  for (int i = 0; i < (int)lv->items.size(); ++i) r.UnionRect(r, ItemBounds(h, lv, i));
  *(RECT*)lp = r;
  return TRUE;
}

LRESULT OnGetCountPerPage(HWND h, ListView* lv, UINT, WPARAM, LPARAM) {
  // Items that fit completely into the window. The icon views answer with the number of all items
  // instead.
  if (View(h) == LVS_REPORT) return VisibleRows(h, lv);
  if (View(h) == LVS_LIST) {
    CRect rc;
    GetClientRect(h, &rc);
    return RowsPerColumn(h, lv) * std::max(1, (int)rc.Width() / ListCellWidth(h, lv));
  }
  return (LRESULT)lv->items.size();
}

LRESULT OnSetItemState(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM lp) {
  auto* it = (const LVITEMA*)lp;
  if (!it) return FALSE;
  // Item -1 applies the change to all items, each with its own notifications.
  if ((int)wp == -1) {
    SetStateAll(h, lv, it->state, it->stateMask);
    return TRUE;
  }
  if (!ValidItem(lv, (int)wp)) return FALSE;
  SetState(h, lv, (int)wp, it->state, it->stateMask);
  // Selecting an item by message also moves the anchor, so a following Shift click extends from
  // it.
  if ((lv = g_listViewStates.Get(h)) && (it->stateMask & it->state & LVIS_SELECTED)) lv->mark = (int)wp;
  return TRUE;
}

LRESULT OnGetItemText(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM lp) {
  auto* it = (LVITEMA*)lp;
  if (!it || !ValidItem(lv, (int)wp)) return 0;
  return cc::CopyOut(ItemTextListView(h, lv, (int)wp, it->iSubItem), it->pszText, it->cchTextMax);
}

LRESULT OnSetItemText(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM lp) {
  auto* it = (const LVITEMA*)lp;
  if (!it || !ValidItem(lv, (int)wp)) return FALSE;
  // The message gives the item in wParam and only subitem and text in the structure, so a clean
  // structure is built for SetItem instead of trusting the other fields.
  LVITEMA copy{};
  copy.mask = LVIF_TEXT;
  copy.iItem = (int)wp;
  copy.iSubItem = it->iSubItem;
  copy.pszText = it->pszText;
  return SetItem(h, lv, &copy);
}

LRESULT OnGetSelectedCount(HWND, ListView* lv, UINT, WPARAM, LPARAM) {
  int n = 0;
  for (const LvItem& it : lv->items)
    if (it.state & LVIS_SELECTED) ++n;
  return n;
}

LRESULT OnGetItemSpacing(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM) {
  // A nonzero wParam asks for the small-icon spacing, which is given except in the large-icon
  // view.
  int w = View(h) == LVS_ICON || wp == 0 ? kIconCellW : SmallIconCellW(h, lv);
  return MAKELONG((WORD)w, (WORD)RowHeight(h, lv));
}

LRESULT OnSetExtendedStyle(HWND h, ListView* lv, UINT, WPARAM wp, LPARAM lp) {
  DWORD old = lv->exStyle;
  // A mask of 0 means that all extended styles are replaced; otherwise only the bits in the mask
  // change.
  DWORD mask = wp ? (DWORD)wp : 0xFFFFFFFFu;
  lv->exStyle = (lv->exStyle & ~mask) | ((DWORD)lp & mask);
  // When check boxes are switched on, items without a state image become unchecked. The bits are
  // set directly, so no notifications are sent, and items that already have a state image keep it.
  if ((lv->exStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
    for (LvItem& it : lv->items)
      if (!(it.state & LVIS_STATEIMAGEMASK)) it.state |= INDEXTOSTATEIMAGEMASK(1);
  RefreshListView(h, lv);
  return old;
}

LRESULT CALLBACK ListViewProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ListView* lv = g_listViewStates.Get(h);
  // Before the state exists only WM_NCCREATE goes on; it reaches the default branch, where
  // DefControlProc is given the state table. Messages after the removal take the plain path as
  // well.
  if (!lv && msg != WM_NCCREATE) return DefWindowProcA(h, msg, wp, lp);
  switch (msg) {
    case WM_CREATE:
      EnsureHeader(h, lv);
      RefreshListView(h, lv);
      return 0;
    case WM_NCDESTROY: {
      // Items are deleted with notifications, and owned image lists destroyed.
      if (!lv->items.empty()) DeleteAll(h, lv);
      // The delete notifications may have had side effects, so the state is fetched again before
      // the image lists are read.
      if ((lv = g_listViewStates.Get(h)) && !(StyleListView(h) & LVS_SHAREIMAGELISTS)) {
        if (lv->imgNormal) ImageList_Destroy(lv->imgNormal);
        if (lv->imgSmall) ImageList_Destroy(lv->imgSmall);
        if (lv->imgState) ImageList_Destroy(lv->imgState);
      }
      g_listViewStates.Remove(h);
      break;
    }
    case WM_SIZE: RefreshListView(h, lv); return 0;
    case WM_STYLECHANGED: RefreshListView(h, lv); return 0;
    case WM_SETFONT:
      lv->font = (HFONT)wp;
      if (lv->header) SendMessageA(lv->header, WM_SETFONT, wp, lp);
      RefreshListView(h, lv);
      return 0;
    case WM_GETFONT:
      return (LRESULT)lv->font;
    case WM_GETDLGCODE:
      // In a dialog these codes make the arrow keys and characters reach the list; otherwise the
      // dialog would use the arrows to move between controls.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      // The selection colours and the focus rectangle depend on the focus, so the items must be
      // redrawn.
      InvalidateRect(h, nullptr, FALSE);
      cc::SendSimpleNotify(h, NM_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(h, nullptr, FALSE);
      cc::SendSimpleNotify(h, NM_KILLFOCUS);
      return 0;
    case WM_NOTIFY: {
      auto* hdr = (NMHDR*)lp;
      if (hdr && hdr->hwndFrom == lv->header) return OnHeaderNotify(h, lv, hdr);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      return OnButtonDown(h, lv, msg, wp, lp);
    case WM_MOUSEMOVE: return OnMouseMoveListView(h, lv, msg, wp, lp);
    case WM_LBUTTONUP: return OnLButtonUpListView(h, lv, msg, wp, lp);
    case WM_TIMER:
      if (wp == 1) {
        // Window timers repeat, so this one is stopped at its first tick.
        KillTimer(h, 1);
        // A drag or a double click in the meantime has cleared the flag, and the item may have
        // been deleted.
        if (lv->clickedFocused && ValidItem(lv, lv->downItem)) {
          lv->clickedFocused = false;
          BeginEditListView(h, lv, lv->downItem);
        }
      }
      return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
      return OnButtonDblClk(h, lv, msg, wp, lp);
    case WM_CAPTURECHANGED:
      // If another window takes the capture, no release will arrive here, so a waiting drag is
      // given up.
      lv->downActive = false;
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(h, lv, wp);
      return 0;
    case WM_CHAR: OnCharListView(h, lv, wp); return 0;
    case WM_VSCROLL:
    case WM_HSCROLL: OnScrollListView(h, lv, msg == WM_VSCROLL ? SB_VERT : SB_HORZ, wp); return 0;
    case WM_MOUSEWHEEL:
      return OnMouseWheel(h, lv, msg, wp, lp);

    // ---- Messages ----
    case LVM_GETBKCOLOR:
      return BkColor(lv);
    case LVM_SETBKCOLOR:
      lv->bk = (COLORREF)lp;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case LVM_GETTEXTCOLOR:
      return TextColor(lv);
    case LVM_SETTEXTCOLOR:
      lv->text = (COLORREF)lp;
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    case LVM_GETTEXTBKCOLOR:
      return lv->textBk == CLR_DEFAULT ? BkColor(lv) : lv->textBk;
    case LVM_SETTEXTBKCOLOR:
      lv->textBk = (COLORREF)lp;
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    case LVM_GETIMAGELIST:
      return (LRESULT)(wp == LVSIL_NORMAL ? lv->imgNormal : wp == LVSIL_SMALL ? lv->imgSmall : wp == LVSIL_STATE ? lv->imgState : nullptr);
    case LVM_SETIMAGELIST:
      return OnSetImageList(h, lv, msg, wp, lp);
    case LVM_GETITEMCOUNT:
      return (LRESULT)lv->items.size();
    case LVM_SETITEMCOUNT:
      // Only reserves memory ahead of many insertions; the number of items does not change.
      lv->items.reserve((size_t)wp);
      return TRUE;
    case LVM_GETITEMA: return GetItemListView(h, lv, (LVITEMA*)lp);
    case LVM_SETITEMA:
      return SetItem(h, lv, (const LVITEMA*)lp);
    case LVM_INSERTITEMA:
      return InsertItem(h, lv, (const LVITEMA*)lp);
    case LVM_DELETEITEM:
      return DeleteItem(h, lv, (int)wp);
    case LVM_DELETEALLITEMS:
      DeleteAll(h, lv);
      return TRUE;
    case LVM_GETCALLBACKMASK:
      return lv->callbackMask;
    case LVM_SETCALLBACKMASK:
      lv->callbackMask = (UINT)wp;
      return TRUE;
    case LVM_GETNEXTITEM:
      return OnGetNextItem(h, lv, msg, wp, lp);
    case LVM_FINDITEMA:
      return OnFindItem(h, lv, msg, wp, lp);
    case LVM_GETITEMRECT:
      return OnGetItemRect(h, lv, msg, wp, lp);
    case LVM_GETSUBITEMRECT:
      return OnGetSubItemRect(h, lv, msg, wp, lp);
    case LVM_GETITEMPOSITION:
      return OnGetItemPosition(h, lv, msg, wp, lp);
    case LVM_SETITEMPOSITION:
      return ValidItem(lv, (int)wp);  // items keep their arranged places
    case LVM_GETSTRINGWIDTHA:
      return lp ? cc::TextWidth(lv->font, (LPCSTR)lp) : 0;
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST:
      return OnHitTest(h, lv, msg, wp, lp);
    case LVM_ENSUREVISIBLE:
      if (!ValidItem(lv, (int)wp)) return FALSE;
      EnsureVisibleListView(h, lv, (int)wp, lp != 0);
      return TRUE;
    case LVM_SCROLL:
      Scroll(h, lv, (int)wp, (int)lp);
      return TRUE;
    case LVM_REDRAWITEMS:
    case LVM_UPDATE:
    case LVM_ARRANGE: RefreshListView(h, lv); return TRUE;
    case LVM_EDITLABELA:
      // A negative index cancels an open edit without storing the text.
      if ((int)wp < 0) {
        EndEdit(h, lv, false);
        return 0;
      }
      return (LRESULT)BeginEditListView(h, lv, (int)wp);
    case LVM_GETEDITCONTROL:
      return (LRESULT)lv->edit;
    case LVM_GETCOLUMNA:
      return OnGetColumn(h, lv, msg, wp, lp);
    case LVM_SETCOLUMNA:
      return OnSetColumn(h, lv, msg, wp, lp);
    case LVM_INSERTCOLUMNA:
      return OnInsertColumn(h, lv, msg, wp, lp);
    case LVM_DELETECOLUMN:
      return OnDeleteColumn(h, lv, msg, wp, lp);
    case LVM_GETCOLUMNWIDTH:
      return OnGetColumnWidth(h, lv, msg, wp, lp);
    case LVM_SETCOLUMNWIDTH:
      return OnSetColumnWidth(h, lv, msg, wp, lp);
    case LVM_GETCOLUMNORDERARRAY:
      return OnGetColumnOrderArray(h, lv, msg, wp, lp);
    case LVM_SETCOLUMNORDERARRAY:
      return OnSetColumnOrderArray(h, lv, msg, wp, lp);
    case LVM_GETHEADER:
      return (LRESULT)lv->header;
    case LVM_GETVIEWRECT:
      return OnGetViewRect(h, lv, msg, wp, lp);
    case LVM_GETTOPINDEX:
      if (View(h) == LVS_REPORT) return lv->top;
      // In list view top counts columns: with top 2 and 10 rows per column the first visible item
      // is 20.
      if (View(h) == LVS_LIST) return lv->top * RowsPerColumn(h, lv);
      return 0;
    case LVM_GETCOUNTPERPAGE:
      return OnGetCountPerPage(h, lv, msg, wp, lp);
    case LVM_GETORIGIN:
      if (!lp) return FALSE;
      *(POINT*)lp = POINT{0, View(h) == LVS_ICON || View(h) == LVS_SMALLICON ? lv->scrollY : 0};
      return View(h) == LVS_ICON || View(h) == LVS_SMALLICON;
    case LVM_SETITEMSTATE:
      return OnSetItemState(h, lv, msg, wp, lp);
    case LVM_GETITEMSTATE:
      return ValidItem(lv, (int)wp) ? (lv->items[wp].state & (UINT)lp) : 0;
    case LVM_GETITEMTEXTA:
      return OnGetItemText(h, lv, msg, wp, lp);
    case LVM_SETITEMTEXTA:
      return OnSetItemText(h, lv, msg, wp, lp);
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX:
      return Sort(h, lv, (PFNLVCOMPARE)lp, (LPARAM)wp, msg == LVM_SORTITEMSEX);
    case LVM_GETSELECTEDCOUNT:
      return OnGetSelectedCount(h, lv, msg, wp, lp);
    case LVM_GETITEMSPACING:
      return OnGetItemSpacing(h, lv, msg, wp, lp);
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
      return OnSetExtendedStyle(h, lv, msg, wp, lp);
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return lv->exStyle;
    case LVM_SETHOTITEM: {
      int old = lv->hot;
      lv->hot = (int)wp;
      InvalidateRect(h, nullptr, FALSE);
      return old;
    }
    case LVM_GETHOTITEM:
      return lv->hot;
    case LVM_GETSELECTIONMARK:
      return lv->mark;
    case LVM_SETSELECTIONMARK: {
      int old = lv->mark;
      lv->mark = (int)lp;
      return old;
    }
    // Remaining messages, painting included, go to the shared handler, which gets PaintListView as
    // the function that draws this control.
    default: return cc::DefControlProc(g_listViewStates, h, msg, wp, lp, PaintListView);
  }
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

// Ties the list view class name to ListViewProc. This is the only function visible outside;
// everything else lies in the unnamed namespace and is reached through window messages.
void CommctlRegisterListView() { cc::RegisterControlClass(WC_LISTVIEWA, ListViewProc, true); }
