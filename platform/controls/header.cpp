// The header control: a row of column buttons with text, image or bitmap, whose right edges
// (dividers) can be dragged to change the widths. Tracking reports HDN_BEGINTRACK (non-zero
// refuses), HDN_TRACK while moving (HDN_ITEMCHANGING/ITEMCHANGED with HDS_FULLDRAG) and
// HDN_ENDTRACK, then the width change as HDN_ITEMCHANGING (non-zero refuses) and
// HDN_ITEMCHANGED. A click on a button (HDS_BUTTONS) reports HDN_ITEMCLICK.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "platform/controls/commctl_internal.h"
#include "platform/controls/controls.h"

#ifndef ODT_HEADER
// Implements the header control as one window procedure over per-window state. HeaderProc looks up
// the Header for the window, answers the HDM_ messages from it and turns mouse input into either a
// divider drag or a button press, each kept in the state until the button comes up or capture is
// lost. Columns are stored by index while a separate order list gives their left-to-right
// placement, so drawing, hit testing and rectangles walk that list and add up widths. Width
// changes made by dragging go through ChangeWidth, which lets the parent refuse or adjust them.
#define ODT_HEADER 100
#endif

namespace {

const int kDivider = 4;  // pixels either side of a divider that grab it

// One column. An image of -1 means none, and hbm is only a handle held for drawing: nothing here
// deletes it.
struct HItem {
  int cxy = 50;
  std::string text;
  HBITMAP hbm = nullptr;
  int fmt = HDF_LEFT | HDF_STRING;
  LPARAM param = 0;
  int image = -1;
};

// The order list must remain a permutation of 0 to items.size() - 1. The walks use its entries as
// indices without checking, and inserting, deleting and reordering each keep it that way. The
// value -1 in tracking or pressed means that no such action is under way.
struct Header {
  std::vector<HItem> items;
  std::vector<int> order;  // display order: item indices
  HIMAGELIST images = nullptr;
  HFONT font = nullptr;
  int tracking = -1;  // item whose divider is dragged
  int trackStartX = 0;
  int trackStartW = 0;
  int pressed = -1;  // button held down
  bool pressedIn = false;
};
// The lookup in HeaderProc can yield null, so the message cases test d before using it.
cc::States<Header> g_headerStates;

DWORD StyleHeader(HWND h) { return (DWORD)GetWindowLongA(h, GWL_STYLE); }

// Adds up the widths to the left of the item in display order. With widths 50, 70, 30 and order 2,
// 0, 1, item 0 spans 30 to 80. An item not found in the order gives an empty rectangle.
CRect ItemRectHeader(HWND h, Header* d, int item) {
  CRect rc;
  GetClientRect(h, &rc);
  int x = 0;
  for (int idx : d->order) {
    const HItem& it = d->items[(size_t)idx];
    if (idx == item) return CRect(x, 0, x + it.cxy, rc.bottom);
    x += it.cxy;
  }
  return CRect();
}

// Item under a point and whether the point grabs a divider (of *divider).
int HitTestHeader(HWND h, Header* d, POINT pt, UINT* flags, int* divider = nullptr) {
  CRect rc;
  GetClientRect(h, &rc);
  if (divider) *divider = -1;
  if (pt.y < rc.top || pt.y >= rc.bottom) {
    *flags = pt.y < rc.top ? HHT_ABOVE : HHT_BELOW;
    return -1;
  }
  if (pt.x < 0) {
    *flags = HHT_TOLEFT;
    return -1;
  }
  // Dividers first (the rightmost item whose edge is near wins, so zero-width items can be
  // pulled open).
  int x = 0, found = -1;
  // The loop does not stop at the first match. With widths 50, 0, 30 the edges lie at 50, 50 and
  // 80, so a point at 50 selects the zero-width item 1.
  for (int idx : d->order) {
    x += d->items[(size_t)idx].cxy;
    if (pt.x >= x - kDivider && pt.x < x + kDivider) found = idx;
  }
  if (found >= 0) {
    *flags = HHT_ONDIVIDER;
    if (divider) *divider = found;
    return found;
  }
  x = 0;
  for (int idx : d->order) {
    int w = d->items[(size_t)idx].cxy;
    if (pt.x >= x && pt.x < x + w) {
      *flags = HHT_ONHEADER;
      return idx;
    }
    x += w;
  }
  *flags = HHT_NOWHERE;
  return -1;
}

// Returns the parent's answer, which callers use as a refusal where the notification allows one.
// The item pointer may be null, as it is for clicks.
LRESULT NotifyItemHeader(HWND h, UINT code, int item, int button, HDITEMA* pitem) {
  NMHEADERA nm{};
  nm.iItem = item;
  nm.iButton = button;
  nm.pitem = pitem;
  return cc::SendNotify(h, &nm.hdr, code);
}

// Width change through the notifications; false when the parent refuses.
bool ChangeWidth(HWND h, Header* d, int item, int w) {
  HDITEMA hi{};
  hi.mask = HDI_WIDTH;
  hi.cxy = std::max(0, w);
  if (NotifyItemHeader(h, HDN_ITEMCHANGINGA, item, 0, &hi)) return false;
  // The parent may have destroyed the window while handling the notification, and d belongs to
  // that window.
  if (!IsWindow(h)) return false;
  // The width is read back from hi rather than taken from w, so a parent that edits the structure
  // during HDN_ITEMCHANGING decides the final value.
  d->items[(size_t)item].cxy = hi.cxy;
  InvalidateRect(h, nullptr, FALSE);
  NotifyItemHeader(h, HDN_ITEMCHANGEDA, item, 0, &hi);
  return true;
}

// Each part drawn narrows the area left for the next one, so the text comes last and is shortened
// with an ellipsis if it does not fit.
void DrawItemHeader(HWND h, Header* d, HDC dc, int idx, const CRect& r) {
  const HItem& it = d->items[(size_t)idx];
  bool down = d->pressed == idx && d->pressedIn;
  CRect b = r;
  FillRect(dc, &b, GetSysColorBrush(COLOR_BTNFACE));
  // The parent draws the whole button, edge included, over the plain background.
  if (it.fmt & HDF_OWNERDRAW) {
    cc::SendDrawItem(h, ODT_HEADER, idx, down ? ODS_SELECTED : 0, dc, r, it.param);
    return;
  }
  DrawEdge(dc, &b, down ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT | (down ? BF_FLAT : 0));
  CRect area = r;
  area.DeflateRect(6, 0);
  // Moving the content by one pixel makes the button look pushed in.
  if (down) area.OffsetRect(1, 1);
  // Image (left of the text), bitmap (left or right), then the text in what is left.
  int ix = 0, iy = 0;
  if ((it.fmt & HDF_IMAGE) && d->images && it.image >= 0 && ImageList_GetIconSize(d->images, &ix, &iy)) {
    ImageList_Draw(d->images, it.image, dc, area.left, area.top + std::max(0, (area.Height() - iy) / 2),
                   ILD_TRANSPARENT);
    area.left += ix + 4;
  }
  if ((it.fmt & (HDF_BITMAP | HDF_BITMAP_ON_RIGHT)) && it.hbm) {
    BITMAP bm{};
    GetObjectA(it.hbm, sizeof bm, &bm);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, it.hbm);
    int y = area.top + std::max(0, (area.Height() - (int)bm.bmHeight) / 2);
    // The bitmap is cut to the space that is left, and taller bitmaps start at the top instead of
    // above it.
    int w = std::min((int)bm.bmWidth, std::max(0, area.Width()));
    if (it.fmt & HDF_BITMAP_ON_RIGHT) {
      BitBlt(dc, area.right - w, y, w, bm.bmHeight, mem, 0, 0, SRCCOPY);
      area.right -= w + 2;
    } else {
      BitBlt(dc, area.left, y, w, bm.bmHeight, mem, 0, 0, SRCCOPY);
      area.left += w + 2;
    }
    // A bitmap can be selected into only one DC at a time, so it is released before the memory DC
    // goes.
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  // An item without any picture flag is drawn as text even if HDF_STRING is missing.
  if ((it.fmt & HDF_STRING) || !(it.fmt & (HDF_BITMAP | HDF_BITMAP_ON_RIGHT | HDF_IMAGE))) {
    HGDIOBJ oldF = SelectObject(dc, cc::FontOr(d->font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(h) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    UINT align = (it.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT ? DT_RIGHT
               : (it.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER : DT_LEFT;
    DrawTextA(dc, it.text.c_str(), (int)it.text.size(), &area,
              align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, oldF);
  }
  if (it.fmt & (HDF_SORTUP | HDF_SORTDOWN)) {
    // A small triangle at the right edge.
    int cx = r.right - 10, cy = r.top + r.Height() / 2;
    POINT tri[3];
    if (it.fmt & HDF_SORTUP) {
      tri[0] = POINT{cx - 4, cy + 2};
      tri[1] = POINT{cx + 4, cy + 2};
      tri[2] = POINT{cx, cy - 2};
    } else {
      tri[0] = POINT{cx - 4, cy - 2};
      tri[1] = POINT{cx + 4, cy - 2};
      tri[2] = POINT{cx, cy + 2};
    }
    HGDIOBJ ob = SelectObject(dc, GetSysColorBrush(COLOR_BTNSHADOW));
    // Without a pen the triangle is filled only and gets no outline.
    HGDIOBJ op = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, tri, 3);
    SelectObject(dc, ob);
    SelectObject(dc, op);
  }
}

void PaintHeader(HWND h, Header* d, HDC dc) {
  CRect rc;
  GetClientRect(h, &rc);
  int x = 0;
  for (int idx : d->order) {
    int w = d->items[(size_t)idx].cxy;
    if (w > 0) {
      CRect r(x, 0, x + w, rc.bottom);
      // Clipping to the button stops wide images or owner drawing from spilling into neighbours.
      // SelectClipRgn works with a copy, so the region is deleted here.
      HRGN clip = CreateRectRgn(r.left, r.top, r.right, r.bottom);
      SelectClipRgn(dc, clip);
      DrawItemHeader(h, d, dc, idx, r);
      SelectClipRgn(dc, nullptr);
      DeleteObject(clip);
    }
    x += w;
  }
  // The space right of the last column is drawn as one blank raised button.
  if (x < rc.right) {
    CRect rest(x, 0, rc.right, rc.bottom);
    FillRect(dc, &rest, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT);
  }
}

// Copies only the fields named in the mask. A text callback is not supported as such: it is stored
// as empty text.
void ItemInHeader(HItem& it, const HDITEMA* hi) {
  if (hi->mask & HDI_WIDTH) it.cxy = std::max(0, hi->cxy);
  if (hi->mask & HDI_TEXT) it.text = (hi->pszText && hi->pszText != LPSTR_TEXTCALLBACKA) ? hi->pszText : "";
  if (hi->mask & HDI_BITMAP) it.hbm = hi->hbm;
  if (hi->mask & HDI_FORMAT) it.fmt = hi->fmt;
  if (hi->mask & HDI_LPARAM) it.param = hi->lParam;
  if (hi->mask & HDI_IMAGE) it.image = hi->iImage;
}

void ItemOut(Header* d, int idx, HDITEMA* hi) {
  const HItem& it = d->items[(size_t)idx];
  if (hi->mask & HDI_WIDTH) hi->cxy = it.cxy;
  if (hi->mask & HDI_TEXT) cc::CopyOut(it.text, hi->pszText, hi->cchTextMax);
  if (hi->mask & HDI_BITMAP) hi->hbm = it.hbm;
  if (hi->mask & HDI_FORMAT) hi->fmt = it.fmt;
  if (hi->mask & HDI_LPARAM) hi->lParam = it.param;
  if (hi->mask & HDI_IMAGE) hi->iImage = it.image;
  // The position is not stored with the item; it is looked up in the order list.
  if (hi->mask & HDI_ORDER)
    hi->iOrder = (int)(std::find(d->order.begin(), d->order.end(), idx) - d->order.begin());
}

LRESULT CALLBACK HeaderProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Header* d = g_headerStates.Get(h);
  switch (msg) {
    case WM_SETCURSOR: {
      if (!d) break;
      POINT pt;
      GetCursorPos(&pt);
      ScreenToClient(h, &pt);
      UINT flags = 0;
      HitTestHeader(h, d, pt, &flags);
      // The resize cursor also stays during a drag, when the pointer may have left the divider.
      if (flags & HHT_ONDIVIDER || d->tracking >= 0) {
        SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
        return TRUE;
      }
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!d) return 0;
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      UINT flags = 0;
      int div = -1;
      int idx = HitTestHeader(h, d, pt, &flags, &div);
      if (div >= 0) {
        if (msg == WM_LBUTTONDBLCLK) {
          NotifyItemHeader(h, HDN_DIVIDERDBLCLICKA, div, 0, nullptr);
          return 0;
        }
        HDITEMA hi{};
        hi.mask = HDI_WIDTH;
        hi.cxy = d->items[(size_t)div].cxy;
        if (NotifyItemHeader(h, HDN_BEGINTRACKA, div, 0, &hi)) return 0;
        d->tracking = div;
        d->trackStartX = pt.x;
        // The drag keeps its starting point and width, so each move computes the width afresh and
        // no rounding or clamping adds up.
        d->trackStartW = d->items[(size_t)div].cxy;
        SetCapture(h);
        return 0;
      }
      if (idx >= 0) {
        if (msg == WM_LBUTTONDBLCLK) {
          NotifyItemHeader(h, HDN_ITEMDBLCLICKA, idx, 0, nullptr);
          return 0;
        }
        if (StyleHeader(h) & HDS_BUTTONS) {
          d->pressed = idx;
          d->pressedIn = true;
          SetCapture(h);
          InvalidateRect(h, nullptr, FALSE);
        }
      }
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (!d) return 0;
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      if (d->tracking >= 0) {
        // A drag begun at x = 100 on a 50 pixel column gives 80 at x = 130; at x = 40 the result
        // would be -10 and is held at 0.
        int w = std::max(0, d->trackStartW + pt.x - d->trackStartX);
        HDITEMA hi{};
        hi.mask = HDI_WIDTH;
        hi.cxy = w;
        if (StyleHeader(h) & HDS_FULLDRAG) {
          ChangeWidth(h, d, d->tracking, w);
        } else if (NotifyItemHeader(h, HDN_TRACKA, d->tracking, 0, &hi)) {
          // The parent stops the tracking.
          int item = d->tracking;
          // Tracking is cleared before ReleaseCapture, which sends WM_CAPTURECHANGED straight back
          // into this procedure; otherwise that case would report HDN_ENDTRACK a second time.
          d->tracking = -1;
          ReleaseCapture();
          NotifyItemHeader(h, HDN_ENDTRACKA, item, 0, &hi);
        }
        return 0;
      }
      if (d->pressed >= 0) {
        CRect r = ItemRectHeader(h, d, d->pressed);
        // Leaving the button while holding it raises it again, and coming back presses it; only
        // the change causes a repaint.
        bool in = r.PtInRect(pt);
        if (in != d->pressedIn) {
          d->pressedIn = in;
          InvalidateRect(h, nullptr, FALSE);
        }
      }
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
      if (!d) return 0;
      if (d->tracking >= 0) {
        int item = d->tracking;
        // If capture is lost without a button release, the current width is kept, so the end of
        // tracking is reported but no change follows.
        int w = d->items[(size_t)item].cxy;
        if (msg == WM_LBUTTONUP) w = std::max(0, d->trackStartW + GET_X_LPARAM(lp) - d->trackStartX);
        d->tracking = -1;
        if (msg == WM_LBUTTONUP) ReleaseCapture();
        HDITEMA hi{};
        hi.mask = HDI_WIDTH;
        hi.cxy = w;
        NotifyItemHeader(h, HDN_ENDTRACKA, item, 0, &hi);
        // With HDS_FULLDRAG the moves have usually applied this width already, and then no further
        // change is sent.
        if (IsWindow(h) && w != d->items[(size_t)item].cxy) ChangeWidth(h, d, item, w);
        return 0;
      }
      if (d->pressed >= 0) {
        int item = d->pressed;
        bool in = d->pressedIn;
        // Cleared before ReleaseCapture for the same reason as tracking, so the nested message
        // finds nothing pressed and the click is reported once.
        d->pressed = -1;
        d->pressedIn = false;
        if (msg == WM_LBUTTONUP) ReleaseCapture();
        InvalidateRect(h, nullptr, FALSE);
        if (in && msg == WM_LBUTTONUP) NotifyItemHeader(h, HDN_ITEMCLICKA, item, 0, nullptr);
      }
      return 0;
    }
    case WM_RBUTTONUP:
      cc::SendSimpleNotify(h, NM_RCLICK);
      return 0;
    case HDM_GETITEMCOUNT:
      return d ? (LRESULT)d->items.size() : 0;
    case HDM_INSERTITEMA: {
      if (!d || !lp) return -1;
      // An index past the end appends, and a negative one inserts at the front.
      int i = std::max(0, std::min((int)wp, (int)d->items.size()));
      HItem it;
      const auto* hi = (const HDITEMA*)lp;
      ItemInHeader(it, hi);
      d->items.insert(d->items.begin() + i, it);
      // Existing indices from i up move by one to match the item vector. Order 1, 0 with an insert
      // at 0 becomes 2, 1, and then the new 0 goes in at its display position.
      for (int& o : d->order)
        if (o >= i) ++o;
      int at = (hi->mask & HDI_ORDER) ? std::max(0, std::min(hi->iOrder, (int)d->order.size())) : i;
      at = std::min(at, (int)d->order.size());
      d->order.insert(d->order.begin() + at, i);
      InvalidateRect(h, nullptr, FALSE);
      return i;
    }
    case HDM_DELETEITEM: {
      int i = (int)wp;
      if (!d || i < 0 || i >= (int)d->items.size()) return FALSE;
      d->items.erase(d->items.begin() + i);
      // The entry is removed before the rest are renumbered: deleting item 0 from order 2, 0, 1
      // leaves 2, 1, which becomes 1, 0.
      d->order.erase(std::find(d->order.begin(), d->order.end(), i));
      for (int& o : d->order)
        if (o > i) --o;
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    }
    case HDM_GETITEMA: {
      int i = (int)wp;
      if (!d || !lp || i < 0 || i >= (int)d->items.size()) return FALSE;
      ItemOut(d, i, (HDITEMA*)lp);
      return TRUE;
    }
    case HDM_SETITEMA: {
      int i = (int)wp;
      if (!d || !lp || i < 0 || i >= (int)d->items.size()) return FALSE;
      // The parent sees a copy, so its edits during HDN_ITEMCHANGING take effect without touching
      // the sender's structure.
      HDITEMA hi = *(const HDITEMA*)lp;
      if (NotifyItemHeader(h, HDN_ITEMCHANGINGA, i, 0, &hi)) return FALSE;
      if (!IsWindow(h)) return FALSE;
      ItemInHeader(d->items[(size_t)i], &hi);
      if (hi.mask & HDI_ORDER) {
        auto it = std::find(d->order.begin(), d->order.end(), i);
        d->order.erase(it);
        // The limit is taken after the removal: moving item 0 to position 2 in order 0, 1, 2
        // leaves 1, 2 and then gives 1, 2, 0.
        int at = std::max(0, std::min(hi.iOrder, (int)d->order.size()));
        d->order.insert(d->order.begin() + at, i);
      }
      InvalidateRect(h, nullptr, FALSE);
      NotifyItemHeader(h, HDN_ITEMCHANGEDA, i, 0, &hi);
      return TRUE;
    }
    case HDM_LAYOUT: {
      auto* lay = (HDLAYOUT*)lp;
      if (!d || !lay || !lay->prc || !lay->pwpos) return FALSE;
      RECT* r = lay->prc;
      // The height is the font height plus 7, or zero for a hidden header, which then takes no
      // room from the caller's rectangle.
      int hh = (StyleHeader(h) & HDS_HIDDEN) ? 0 : cc::FontHeight(d->font) + 7;
      lay->pwpos->hwnd = h;
      lay->pwpos->hwndInsertAfter = nullptr;
      lay->pwpos->x = r->left;
      lay->pwpos->y = r->top;
      lay->pwpos->cx = r->right - r->left;
      lay->pwpos->cy = hh;
      lay->pwpos->flags = SWP_NOZORDER | SWP_NOACTIVATE;
      // What remains in the rectangle is the area below the header, for the caller's own content.
      r->top += hh;
      return TRUE;
    }
    case HDM_HITTEST: {
      auto* ht = (HDHITTESTINFO*)lp;
      if (!d || !ht) return -1;
      ht->iItem = HitTestHeader(h, d, ht->pt, &ht->flags);
      return ht->iItem;
    }
    case HDM_GETITEMRECT: {
      int i = (int)wp;
      if (!d || !lp || i < 0 || i >= (int)d->items.size()) return FALSE;
      *(RECT*)lp = ItemRectHeader(h, d, i);
      return TRUE;
    }
    case HDM_SETIMAGELIST: {
      if (!d) return 0;
      HIMAGELIST old = d->images;
      d->images = (HIMAGELIST)lp;
      return (LRESULT)old;
    }
    case HDM_GETIMAGELIST:
      return d ? (LRESULT)d->images : 0;
    case HDM_ORDERTOINDEX:
      // A position outside the order comes back unchanged.
      return d && wp < d->order.size() ? d->order[wp] : (LRESULT)wp;
    case HDM_GETORDERARRAY: {
      // The count must match exactly, since the copy writes that many integers into the caller's
      // array.
      if (!d || !lp || wp != d->order.size()) return FALSE;
      std::copy(d->order.begin(), d->order.end(), (int*)lp);
      return TRUE;
    }
    case HDM_SETORDERARRAY: {
      if (!d || !lp || wp != d->order.size()) return FALSE;
      std::vector<int> o((const int*)lp, (const int*)lp + wp);
      std::vector<int> s = o;
      // Sorted, a valid order reads 0, 1, 2 and so on. For 0, 0, 2 the second entry is 0 instead
      // of 1, and the old order stays.
      std::sort(s.begin(), s.end());
      for (size_t k = 0; k < s.size(); ++k)
        if (s[k] != (int)k) return FALSE;  // not a permutation
      d->order = o;
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    }
    default: return cc::DefControlProc(g_headerStates, h, msg, wp, lp, PaintHeader);
  }
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

// Ties the header class name to HeaderProc, which must happen before a window of this class can be
// created.
void CommctlRegisterHeader() { cc::RegisterControlClass(WC_HEADERA, HeaderProc, true); }
