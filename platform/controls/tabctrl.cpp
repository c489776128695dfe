// The tab control: a row (or rows with TCS_MULTILINE) of tabs above a page frame (below with
// TCS_BOTTOM), or push buttons with TCS_BUTTONS. Choosing a tab by mouse or keyboard asks the
// parent with TCN_SELCHANGING (non-zero keeps the current tab) and then reports
// TCN_SELCHANGE; TCM_SETCURSEL changes silently.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/commctl_internal.h"
#include "platform/controls/controls.h"

#ifndef ODT_TAB
#define ODT_TAB 101
#endif

namespace {

// rc and row are results of LayoutTab and go stale when tabs change, until it runs again. An image
// of -1 means none.
struct Tab {
  std::string text;
  int image = -1;
  LPARAM param = 0;
  DWORD state = 0;
  CRect rc;  // laid out rectangle
  int row = 0;
};

// cur and focus are indexes into items or -1, and inserting or deleting a tab must keep them in
// step. The image list and font are borrowed handles. A fixedCx or fixedCy of 0 means measured
// sizes, a negative minWidth means the default of 42, and rows stays at least 1 even without tabs.
struct TabCtrl {
  std::vector<Tab> items;
  int cur = -1;
  int focus = -1;
  HIMAGELIST images = nullptr;
  HFONT font = nullptr;
  int fixedCx = 0, fixedCy = 0;
  int padX = 6, padY = 3;
  int minWidth = -1;
  int rows = 1;
  bool pressed = false;
};
cc::States<TabCtrl> g_tabStates;

DWORD StyleTab(HWND h) { return (DWORD)GetWindowLongA(h, GWL_STYLE); }

// A fixed height wins; otherwise the taller of font and icon decides. With padY 3, a 13 pixel font
// gives 19 and a 16 pixel icon raises that to 22.
int TabHeight(TabCtrl* t) {
  if (t->fixedCy > 0) return t->fixedCy;
  int h = cc::FontHeight(t->font) + 2 * t->padY;
  int ix = 0, iy = 0;
  if (t->images && ImageList_GetIconSize(t->images, &ix, &iy)) h = std::max(h, iy + 2 * t->padY);
  return h;
}

int TabWidth(TabCtrl* t, const Tab& tab, DWORD style) {
  int ix = 0, iy = 0;
  bool img = t->images && tab.image >= 0 && ImageList_GetIconSize(t->images, &ix, &iy);
  if ((style & TCS_FIXEDWIDTH) && t->fixedCx > 0) return t->fixedCx;
  // The 3 is the gap between icon and text, as in DrawTab. A text of 50 with padX 6 and a 16 pixel
  // icon makes 50 + 12 + 19 = 81; a bare text of 10 makes 22 and is raised to 42.
  int w = cc::TextWidth(t->font, tab.text) + 2 * t->padX + (img ? ix + 3 : 0);
  int minW = t->minWidth >= 0 ? t->minWidth : 42;
  return std::max(w, minW);
}

// Works in two passes: the first sets x and breaks rows, the second sets y, which needs the final
// row count. Messages that change tabs merely invalidate, so code that reads tab.rc or rows calls
// this first.
void LayoutTab(HWND h, TabCtrl* t) {
  CRect rc;
  GetClientRect(h, &rc);
  DWORD style = StyleTab(h);
  int th = TabHeight(t);
  bool buttons = (style & TCS_BUTTONS) != 0;
  int gap = buttons ? 3 : 0;
  int x = 2, row = 0;
  int avail = rc.Width() - 4;
  for (Tab& tab : t->items) {
    int w = TabWidth(t, tab, style);
    // The x > 2 test lets a tab wider than the control stay at the start of its row instead of
    // leaving an empty row before it. With a client width of 200 the right limit is 198.
    if ((style & TCS_MULTILINE) && x > 2 && x + w > avail + 2) {
      ++row;
      x = 2;
    }
    tab.row = row;
    tab.rc = CRect(x, 0, x + w, th);
    x += w + gap;
  }
  t->rows = t->items.empty() ? 1 : row + 1;
  // Rows stack away from the page; with TCS_BOTTOM the tabs hang below it.
  int rowsH = t->rows * th;
  for (Tab& tab : t->items) {
    int r = t->rows - 1 - tab.row;  // last laid out row sits next to the page
    // With two rows of 20 on top, row 0 has r = 1 and y = 22, next to the page, and row 1 has r =
    // 0 and y = 2. With TCS_BOTTOM row 0 starts at rc.bottom - 40, again next to the page, with
    // row 1 below it.
    int y = (style & TCS_BOTTOM) ? rc.bottom - rowsH + (t->rows - 1 - r) * th : 2 + r * th;
    tab.rc.top = y;
    tab.rc.bottom = y + th;
  }
}

// Reads t->rows, so LayoutTab has to run first. One row of 20 takes 22 pixels off the client area.
CRect PageRect(HWND h, TabCtrl* t) {
  CRect rc;
  GetClientRect(h, &rc);
  int tabs = t->rows * TabHeight(t) + 2;
  if (StyleTab(h) & TCS_BOTTOM)
    rc.bottom -= tabs;
  else
    rc.top += tabs;
  return rc;
}

int HitTestTab(TabCtrl* t, POINT pt) {
  for (size_t i = 0; i < t->items.size(); ++i) {
    CRect r = t->items[i].rc;
    // Grown by 2 to match the size DrawTab gives the selected tab. Where it overlaps a neighbour,
    // the lower index wins.
    if ((int)i == t->cur) r.InflateRect(2, 2);
    if (r.PtInRect(pt)) return (int)i;
  }
  return -1;
}

// Shared by mouse, keyboard and TCM_SETCURFOCUS. The current tab or a bad index returns false
// without any notification.
bool SelectTab(HWND h, TabCtrl* t, int i) {
  if (i < 0 || i >= (int)t->items.size() || i == t->cur) return false;
  if (cc::SendSimpleNotify(h, TCN_SELCHANGING)) return false;
  // The parent may have destroyed the control while handling TCN_SELCHANGING, and then t must not
  // be touched.
  if (!IsWindow(h)) return false;
  // Set before TCN_SELCHANGE, so a parent that asks for the selection in its handler gets the new
  // tab.
  t->cur = t->focus = i;
  InvalidateRect(h, nullptr, FALSE);
  cc::SendSimpleNotify(h, TCN_SELCHANGE);
  return true;
}

void DrawTab(HWND h, TabCtrl* t, HDC dc, int i, DWORD style) {
  Tab& tab = t->items[(size_t)i];
  CRect r = tab.rc;
  bool sel = i == t->cur;
  bool buttons = (style & TCS_BUTTONS) != 0;
  bool bottom = (style & TCS_BOTTOM) != 0;
  if (buttons) {
    DrawEdge(dc, &r, sel ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT);
  } else {
    if (sel) {
      // The selected tab grows by 2 all round and 1 more towards the page, so its fill hides the
      // page edge: a top tab ending at 22 fills down to 25, over the edge that PaintTab drew from
      // 22.
      r.InflateRect(2, 2);
      if (bottom)
        r.top -= 1;
      else
        r.bottom += 1;
    }
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN black = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
    HGDIOBJ old = SelectObject(dc, light);
    if (!bottom) {
      // The lines run round three sides with clipped corners; the side towards the page stays open
      // so that tab and page look joined.
      MoveToEx(dc, r.left, r.bottom - 1, nullptr);
      LineTo(dc, r.left, r.top + 2);
      LineTo(dc, r.left + 2, r.top);
      LineTo(dc, r.right - 2, r.top);
      SelectObject(dc, black);
      MoveToEx(dc, r.right - 2, r.top + 1, nullptr);
      LineTo(dc, r.right - 1, r.top + 2);
      LineTo(dc, r.right - 1, r.bottom);
      SelectObject(dc, dark);
      MoveToEx(dc, r.right - 2, r.top + 2, nullptr);
      LineTo(dc, r.right - 2, r.bottom);
    } else {
      MoveToEx(dc, r.left, r.top, nullptr);
      LineTo(dc, r.left, r.bottom - 3);
      SelectObject(dc, black);
      LineTo(dc, r.left + 2, r.bottom - 1);
      LineTo(dc, r.right - 2, r.bottom - 1);
      LineTo(dc, r.right - 1, r.bottom - 3);
      LineTo(dc, r.right - 1, r.top - 1);
      SelectObject(dc, dark);
      MoveToEx(dc, r.right - 2, r.top, nullptr);
      LineTo(dc, r.right - 2, r.bottom - 2);
    }
    SelectObject(dc, old);
    DeleteObject(light);
    DeleteObject(dark);
    DeleteObject(black);
  }
  CRect inner = tab.rc;
  // The content of the selected tab shifts one pixel away from the page, which makes the tab look
  // raised.
  if (sel && !buttons) inner.OffsetRect(0, bottom ? 1 : -1);
  if (style & TCS_OWNERDRAWFIXED) {
    // The frame is already drawn; the parent paints the content, and icon, text and focus
    // rectangle are skipped.
    cc::SendDrawItem(h, ODT_TAB, i, sel ? ODS_SELECTED : 0, dc, inner, tab.param);
    return;
  }
  int ix = 0, iy = 0;
  bool img = t->images && tab.image >= 0 && ImageList_GetIconSize(t->images, &ix, &iy);
  int textW = cc::TextWidth(t->font, tab.text);
  int total = textW + (img ? ix + 3 : 0);
  // Centres icon and text but keeps at least padX on the left: in a width of 100, content of 60
  // starts at 20 and content of 96 starts at 6, not 2.
  int x = inner.left + std::max(t->padX, (inner.Width() - total) / 2);
  if (img) {
    ImageList_Draw(t->images, tab.image, dc, x, inner.top + (inner.Height() - iy) / 2, ILD_TRANSPARENT);
    x += ix + 3;
  }
  HGDIOBJ oldF = SelectObject(dc, cc::FontOr(t->font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(h) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  CRect tr(x, inner.top, inner.right, inner.bottom);
  DrawTextA(dc, tab.text.c_str(), (int)tab.text.size(), &tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  SelectObject(dc, oldF);
  if (sel && GetFocus() == h) {
    CRect f = inner;
    f.DeflateRect(3, 3);
    DrawFocusRect(dc, &f);
  }
}

void PaintTab(HWND h, TabCtrl* t, HDC dc) {
  CRect rc;
  GetClientRect(h, &rc);
  FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
  LayoutTab(h, t);
  DWORD style = StyleTab(h);
  if (!(style & TCS_BUTTONS)) {
    CRect page = PageRect(h, t);
    DrawEdge(dc, &page, EDGE_RAISED, BF_RECT);
  }
  for (int i = 0; i < (int)t->items.size(); ++i)
    if (i != t->cur) DrawTab(h, t, dc, i, style);
  if (t->cur >= 0) DrawTab(h, t, dc, t->cur, style);  // the selected tab overlaps its neighbours
}

void CopyItemOut(TabCtrl*, const Tab& tab, TCITEMA* it) {
  if (it->mask & TCIF_TEXT) cc::CopyOut(tab.text, it->pszText, it->cchTextMax);
  if (it->mask & TCIF_IMAGE) it->iImage = tab.image;
  if (it->mask & TCIF_PARAM) it->lParam = tab.param;
  if (it->mask & TCIF_STATE) it->dwState = tab.state & it->dwStateMask;
}

// Changes just the fields named in the mask; null or callback text becomes an empty label. For the
// state, old 1 with state mask 2 and new bits 3 gives 3: bit 1 is kept and bit 2 taken over.
void CopyItemIn(Tab& tab, const TCITEMA* it) {
  if (it->mask & TCIF_TEXT) tab.text = (it->pszText && it->pszText != LPSTR_TEXTCALLBACKA) ? it->pszText : "";
  if (it->mask & TCIF_IMAGE) tab.image = it->iImage;
  if (it->mask & TCIF_PARAM) tab.param = it->lParam;
  if (it->mask & TCIF_STATE) tab.state = (tab.state & ~it->dwStateMask) | (it->dwState & it->dwStateMask);
}

LRESULT CALLBACK TabProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  TabCtrl* t = g_tabStates.Get(h);
  switch (msg) {
    case WM_SIZE:
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      if (!t) return 0;
      LayoutTab(h, t);
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      int i = HitTestTab(t, pt);
      if (msg == WM_LBUTTONDOWN) {
        if (!(StyleTab(h) & TCS_FOCUSNEVER)) SetFocus(h);
        if (i >= 0) SelectTab(h, t, i);
        // The notifications sent by SelectTab may have destroyed the window.
        if (IsWindow(h)) cc::SendSimpleNotify(h, NM_CLICK);
      } else {
        cc::SendSimpleNotify(h, NM_RCLICK);
      }
      return 0;
    }
    case WM_KEYDOWN: {
      if (!t) return 0;
      NMTCKEYDOWN kd{};
      kd.wVKey = (WORD)wp;
      kd.flags = (UINT)HIWORD(lp);
      cc::SendNotify(h, &kd.hdr, TCN_KEYDOWN);
      int n = (int)t->items.size();
      if (n == 0) return 0;
      int i = t->cur;
      // With no current tab (-1) the left and right keys both lead to tab 0. At either end i stays
      // equal to cur, and SelectTab then sends nothing.
      if (wp == VK_LEFT || wp == VK_UP) i = std::max(0, i - 1);
      else if (wp == VK_RIGHT || wp == VK_DOWN) i = std::min(n - 1, i + 1);
      else if (wp == VK_HOME) i = 0;
      else if (wp == VK_END) i = n - 1;
      else break;
      SelectTab(h, t, i);
      return 0;
    }
    case TCM_GETIMAGELIST:
      return t ? (LRESULT)t->images : 0;
    case TCM_SETIMAGELIST: {
      if (!t) return 0;
      HIMAGELIST old = t->images;
      t->images = (HIMAGELIST)lp;
      InvalidateRect(h, nullptr, FALSE);
      return (LRESULT)old;
    }
    case TCM_GETITEMCOUNT:
      return t ? (LRESULT)t->items.size() : 0;
    case TCM_INSERTITEMA: {
      if (!t || !lp) return -1;
      // An index past the end appends: 100 with three tabs becomes 3.
      int i = std::max(0, std::min((int)wp, (int)t->items.size()));
      Tab tab;
      CopyItemIn(tab, (const TCITEMA*)lp);
      t->items.insert(t->items.begin() + i, tab);
      // Keeps the same tab current without a notification: with cur 2, inserting at 1 makes it 3.
      if (t->cur >= i) ++t->cur;
      if (t->focus >= i) ++t->focus;
      // This also applies after the current tab was deleted: the next insertion makes tab 0
      // current, wherever the new tab went.
      if (t->cur < 0) t->cur = t->focus = 0;  // the first tab becomes current
      InvalidateRect(h, nullptr, FALSE);
      return i;
    }
    case TCM_DELETEITEM: {
      int i = (int)wp;
      if (!t || i < 0 || i >= (int)t->items.size()) return FALSE;
      t->items.erase(t->items.begin() + i);
      // Deleting the current tab leaves none selected; no neighbour takes over and the parent is
      // not told.
      if (t->cur == i) t->cur = -1;
      else if (t->cur > i) --t->cur;
      if (t->focus == i) t->focus = -1;
      else if (t->focus > i) --t->focus;
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    }
    case TCM_DELETEALLITEMS:
      if (!t) return FALSE;
      t->items.clear();
      t->cur = t->focus = -1;
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    case TCM_GETITEMA:
    case TCM_SETITEMA: {
      int i = (int)wp;
      if (!t || !lp || i < 0 || i >= (int)t->items.size()) return FALSE;
      if (msg == TCM_GETITEMA)
        CopyItemOut(t, t->items[(size_t)i], (TCITEMA*)lp);
      else {
        CopyItemIn(t->items[(size_t)i], (const TCITEMA*)lp);
        InvalidateRect(h, nullptr, FALSE);
      }
      return TRUE;
    }
    case TCM_GETITEMRECT: {
      int i = (int)wp;
      if (!t || !lp || i < 0 || i >= (int)t->items.size()) return FALSE;
      LayoutTab(h, t);
      *(RECT*)lp = t->items[(size_t)i].rc;
      return TRUE;
    }
    case TCM_GETCURSEL:
      return t ? t->cur : -1;
    case TCM_SETCURSEL: {
      if (!t) return -1;
      int old = t->cur;
      int i = (int)wp;
      if (i < 0 || i >= (int)t->items.size()) return -1;
      t->cur = t->focus = i;
      InvalidateRect(h, nullptr, FALSE);
      return old;
    }
    case TCM_GETCURFOCUS:
      return t ? t->focus : -1;
    case TCM_SETCURFOCUS:
      // Unlike TCM_SETCURSEL this goes through SelectTab, so the parent is notified and can
      // refuse.
      if (t) SelectTab(h, t, (int)wp);
      return 0;
    case TCM_HITTEST: {
      if (!t || !lp) return -1;
      LayoutTab(h, t);
      auto* ht = (TCHITTESTINFO*)lp;
      int i = HitTestTab(t, ht->pt);
      ht->flags = i >= 0 ? TCHT_ONITEM : TCHT_NOWHERE;
      return i;
    }
    case TCM_ADJUSTRECT: {
      if (!t || !lp) return 0;
      LayoutTab(h, t);
      RECT* r = (RECT*)lp;
      // Same strip height as in PageRect. With one row of 20 on top, tabs is 22, so the top edge
      // moves by 24 and the other sides by 4; the two directions undo each other.
      int tabs = t->rows * TabHeight(t) + 2;
      bool bottom = (StyleTab(h) & TCS_BOTTOM) != 0;
      if (wp) {  // display rectangle -> window rectangle
        r->left -= 4;
        r->right += 4;
        if (bottom) {
          r->top -= 4;
          r->bottom += tabs + 2;
        } else {
          r->top -= tabs + 2;
          r->bottom += 4;
        }
      } else {
        r->left += 4;
        r->right -= 4;
        if (bottom) {
          r->top += 4;
          r->bottom -= tabs + 2;
        } else {
          r->top += tabs + 2;
          r->bottom -= 4;
        }
      }
      return 0;
    }
    case TCM_SETITEMSIZE: {
      if (!t) return 0;
      // Returns the height in use, measured if none was set, but the plain fixedCx, which is 0
      // until set.
      LRESULT old = MAKELONG((WORD)(t->fixedCx), (WORD)TabHeight(t));
      t->fixedCx = (int)(short)LOWORD(lp);
      t->fixedCy = (int)(short)HIWORD(lp);
      InvalidateRect(h, nullptr, FALSE);
      return old;
    }
    case TCM_SETPADDING:
      if (t) {
        t->padX = (int)(short)LOWORD(lp);
        t->padY = (int)(short)HIWORD(lp);
      }
      return 0;
    case TCM_SETMINTABWIDTH: {
      if (!t) return 0;
      int old = t->minWidth;
      t->minWidth = (int)lp;
      return old;
    }
    case TCM_GETROWCOUNT:
      // rows is only as fresh as the last layout.
      if (t) LayoutTab(h, t);
      return t ? t->rows : 1;
    case TCM_HIGHLIGHTITEM: {
      int i = (int)wp;
      if (!t || i < 0 || i >= (int)t->items.size()) return FALSE;
      DWORD& s = t->items[(size_t)i].state;
      s = LOWORD(lp) ? (s | TCIS_HIGHLIGHTED) : (s & ~(DWORD)TCIS_HIGHLIGHTED);
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    }
    case TCM_DESELECTALL:
      if (t)
        for (Tab& tab : t->items) tab.state &= ~(DWORD)TCIS_BUTTONPRESSED;
      return 0;
    case TCM_SETITEMEXTRA:
      return TRUE;
    default: return cc::DefControlProc(g_tabStates, h, msg, wp, lp, PaintTab);
  }
  // Reached by the keys that WM_KEYDOWN above does not use.
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

void CommctlRegisterTab() { cc::RegisterControlClass(WC_TABCONTROLA, TabProc, true); }
