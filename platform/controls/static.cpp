// The "Static" class: text labels (alignment, word wrap, ellipses, & prefixes), frames and
// filled rectangles, etched lines, icons and bitmaps, owner-drawn statics, click
// notifications with SS_NOTIFY.
#include <cstdlib>

#include "platform/controls/ctl_internal.h"
#include "platform/win/loadimage.h"

namespace {

// Per-window state, created by StaticProc at WM_NCCREATE and dropped at WM_NCDESTROY. The font is
// borrowed from the sender of WM_SETFONT; the image may be borrowed or owned, as ownsImage tells.
struct StaticState {
  HFONT font = nullptr;
  HANDLE image = nullptr;  // icon or bitmap
  bool ownsImage = false;  // loaded from the resource named at creation
};

ctl::StateTable<StaticState> g_statics;

DWORD StyleOfStatic(HWND h) { return (DWORD)GetWindowLongA(h, GWL_STYLE); }

// Draws the picture at its natural size, in the top left corner or centred with SS_CENTERIMAGE. It
// does not fill behind the picture, so PaintStatic must paint the background first.
void DrawImage(HWND h, HDC dc, const RECT& rc, StaticState* st, DWORD style) {
  if (!st->image) return;
  DWORD type = style & SS_TYPEMASK;
  int w = 0, hh = 0;
  if (type == SS_BITMAP) {
    BITMAP bm{};
    if (!GetObjectA(st->image, sizeof(bm), &bm)) return;
    w = bm.bmWidth;
    hh = bm.bmHeight;
  } else {
    // GetIconInfo hands out fresh copies of the icon's bitmaps. They serve to learn the size here,
    // and both have to be deleted below or each paint would leak them.
    ICONINFO ii{};
    if (GetIconInfo((HICON)st->image, &ii)) {
      BITMAP bm{};
      if (ii.hbmColor && GetObjectA(ii.hbmColor, sizeof(bm), &bm)) {
        w = bm.bmWidth;
        hh = bm.bmHeight;
      } else if (ii.hbmMask && GetObjectA(ii.hbmMask, sizeof(bm), &bm)) {
        w = bm.bmWidth;
        // A monochrome icon has no colour bitmap and its mask stacks two images, so a 32 by 64
        // mask means an icon 32 high.
        hh = bm.bmHeight / (ii.hbmColor ? 1 : 2);
      }
      if (ii.hbmColor) DeleteObject(ii.hbmColor);
      if (ii.hbmMask) DeleteObject(ii.hbmMask);
    }
    if (w <= 0) w = GetSystemMetrics(SM_CXICON);
    if (hh <= 0) hh = GetSystemMetrics(SM_CYICON);
  }
  int x = rc.left, y = rc.top;
  if (style & SS_CENTERIMAGE) {
    // A picture wider than the control gets a negative offset and is cropped evenly: 32 in a
    // client width of 20 gives x = -6.
    x = rc.left + (rc.right - rc.left - w) / 2;
    y = rc.top + (rc.bottom - rc.top - hh) / 2;
  }
  if (type == SS_BITMAP) {
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, st->image);
    BitBlt(dc, x, y, w, hh, mem, 0, 0, SRCCOPY);
    // Takes st->image out of the memory DC again; a bitmap that is still selected cannot be
    // deleted later.
    SelectObject(mem, old);
    DeleteDC(mem);
  } else {
    DrawIconEx(dc, x, y, (HICON)st->image, w, hh, 0, nullptr, DI_NORMAL);
  }
  (void)h;
}

void PaintStatic(HWND h, HDC dc, StaticState* st) {
  RECT rc;
  GetClientRect(h, &rc);
  DWORD style = StyleOfStatic(h);
  DWORD type = style & SS_TYPEMASK;
  bool enabled = IsWindowEnabled(h);
  // Selected before the switch so that an owner-draw parent also finds the control's font in the
  // DC.
  HGDIOBJ oldFont = SelectObject(dc, ctl::FontOr(st->font));
  switch (type) {
    case SS_OWNERDRAW: {
      DRAWITEMSTRUCT dis{};
      dis.CtlType = ODT_STATIC;
      dis.CtlID = (UINT)GetDlgCtrlID(h);
      dis.itemAction = ODA_DRAWENTIRE;
      if (!enabled) dis.itemState |= ODS_DISABLED;
      dis.hwndItem = h;
      dis.hDC = dc;
      dis.rcItem = rc;
      HWND p = ctl::NotifyTarget(h);
      if (p) SendMessageA(p, WM_DRAWITEM, dis.CtlID, (LPARAM)&dis);
      break;
    }
    case SS_BLACKRECT: FillRect(dc, &rc, GetSysColorBrush(COLOR_3DDKSHADOW)); break;
    case SS_GRAYRECT: FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW)); break;
    case SS_WHITERECT: FillRect(dc, &rc, GetSysColorBrush(COLOR_3DHILIGHT)); break;
    case SS_BLACKFRAME: FrameRect(dc, &rc, GetSysColorBrush(COLOR_3DDKSHADOW)); break;
    case SS_GRAYFRAME: FrameRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW)); break;
    case SS_WHITEFRAME: FrameRect(dc, &rc, GetSysColorBrush(COLOR_3DHILIGHT)); break;
    case SS_ETCHEDFRAME: DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT); break;
    case SS_ETCHEDHORZ: DrawEdge(dc, &rc, EDGE_ETCHED, BF_TOP); break;
    case SS_ETCHEDVERT: DrawEdge(dc, &rc, EDGE_ETCHED, BF_LEFT); break;
    case SS_ICON:
    case SS_BITMAP: {
      HBRUSH br = ctl::CtlColor(h, dc, WM_CTLCOLORSTATIC);
      FillRect(dc, &rc, br);
      DrawImage(h, dc, rc, st, style);
      break;
    }
    default: {
      HBRUSH br = ctl::CtlColor(h, dc, WM_CTLCOLORSTATIC);
      FillRect(dc, &rc, br);
      // The buffer limits the drawn label to 2047 characters; longer text is cut.
      char buf[2048];
      int n = GetWindowTextA(h, buf, (int)sizeof(buf));
      if (n > 0) {
        UINT fmt = DT_EXPANDTABS;
        if (type == SS_CENTER) fmt |= DT_CENTER | DT_WORDBREAK;
        else if (type == SS_RIGHT) fmt |= DT_RIGHT | DT_WORDBREAK;
        else if (type == SS_LEFT) fmt |= DT_LEFT | DT_WORDBREAK;
        else fmt |= DT_LEFT | DT_SINGLELINE;  // SS_SIMPLE, SS_LEFTNOWORDWRAP
        if (style & SS_NOPREFIX) fmt |= DT_NOPREFIX;
        // The ellipsis styles are values of a two-bit field, not separate flags, so they are
        // compared whole.
        DWORD ell = style & SS_ELLIPSISMASK;
        if (ell == SS_ENDELLIPSIS) fmt |= DT_END_ELLIPSIS | DT_SINGLELINE;
        else if (ell == SS_PATHELLIPSIS) fmt |= DT_PATH_ELLIPSIS | DT_SINGLELINE;
        else if (ell == SS_WORDELLIPSIS) fmt |= DT_WORD_ELLIPSIS | DT_SINGLELINE;
        if ((style & SS_CENTERIMAGE) && (fmt & DT_SINGLELINE)) fmt |= DT_VCENTER;
        // DT_VCENTER works only on a single line, so SS_CENTERIMAGE gives up word wrap even for
        // SS_LEFT text.
        if (style & SS_CENTERIMAGE) fmt = (fmt | DT_SINGLELINE | DT_VCENTER) & ~(UINT)DT_WORDBREAK;
        SetBkMode(dc, TRANSPARENT);
        if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        RECT tr = rc;
        DrawTextA(dc, buf, n, &tr, fmt);
      }
      break;
    }
  }
  if (style & SS_SUNKEN) {
    RECT e = rc;
    DrawEdge(dc, &e, BDR_SUNKENOUTER, BF_RECT);
  }
  SelectObject(dc, oldFont);
}

LRESULT CALLBACK StaticProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  StaticState* st = g_statics.Get(h);
  if (!st) {
    // The state exists from WM_NCCREATE on. Messages before that, and WM_NCCREATE itself, get
    // default handling, which also stores the window text.
    if (msg == WM_NCCREATE) g_statics.Create(h);
    return DefWindowProcA(h, msg, wp, lp);
  }
  switch (msg) {
    case WM_CREATE: {
      // An icon or bitmap static names its picture in its text ("name" or "#id").
      auto* cs = (LPCREATESTRUCTA)lp;
      DWORD type = StyleOfStatic(h) & SS_TYPEMASK;
      if ((type == SS_ICON || type == SS_BITMAP) && cs && cs->lpszName) {
        LPCSTR name = cs->lpszName;
        // "#101" becomes resource id 101. IS_INTRESOURCE is tested first because an id packed into
        // the pointer must not be dereferenced.
        if (!IS_INTRESOURCE(name) && name[0] == '#') name = MAKEINTRESOURCEA(atoi(name + 1));
        if (IS_INTRESOURCE(name) || name[0]) {
          st->image = type == SS_ICON ? (HANDLE)LoadIconA(cs->hInstance, name) : (HANDLE)LoadBitmapA(cs->hInstance, name);
          // LoadIconA returns a shared icon that must not be destroyed, whereas a bitmap from
          // LoadBitmapA belongs to the caller, so only the bitmap is marked as owned.
          st->ownsImage = type == SS_BITMAP && st->image;
        }
      }
      return 0;
    }
    case WM_NCDESTROY:
      // The bitmap goes first, as st must not be used once the state is removed.
      if (st->ownsImage && st->image) DeleteObject(st->image);
      g_statics.Remove(h);
      return DefWindowProcA(h, msg, wp, lp);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: return ctl::PaintMessage(h, msg, wp, [&](HDC dc) { PaintStatic(h, dc, st); });
    case WM_NCHITTEST:
      // Without SS_NOTIFY a static lets the mouse through to its parent.
      if (!(StyleOfStatic(h) & SS_NOTIFY)) return HTTRANSPARENT;
      return HTCLIENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETFONT:
      st->font = (HFONT)wp;
      if (LOWORD(lp)) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return (LRESULT)st->font;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcA(h, msg, wp, lp);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case WM_ENABLE:
      // PaintStatic greys the text of a disabled control, so a change of state needs a repaint.
      InvalidateRect(h, nullptr, TRUE);
      if (StyleOfStatic(h) & SS_NOTIFY) ctl::Notify(h, wp ? STN_ENABLE : STN_DISABLE);
      return 0;
    case WM_LBUTTONDOWN:
      if (StyleOfStatic(h) & SS_NOTIFY) ctl::Notify(h, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (StyleOfStatic(h) & SS_NOTIFY) ctl::Notify(h, STN_DBLCLK);
      return 0;
    case STM_SETICON: {
      // This also passes on a bitmap loaded at creation: the caller must delete it from now on,
      // and WM_NCDESTROY leaves the new picture alone.
      st->ownsImage = false;  // the caller gets the old picture back
      HANDLE old = st->image;
      st->image = (HANDLE)wp;
      InvalidateRect(h, nullptr, TRUE);
      return (LRESULT)old;
    }
    case STM_GETICON: return (LRESULT)st->image;
    case STM_SETIMAGE: {
      if (wp != IMAGE_BITMAP && wp != IMAGE_ICON && wp != IMAGE_CURSOR) return 0;
      st->ownsImage = false;  // the caller gets the old picture back
      HANDLE old = st->image;
      st->image = (HANDLE)lp;
      InvalidateRect(h, nullptr, TRUE);
      return (LRESULT)old;
    }
    case STM_GETIMAGE: return (LRESULT)st->image;
    default: return DefWindowProcA(h, msg, wp, lp);
  }
}

}  // namespace

void CtlRegisterStatic() {
  WNDCLASSA wc{};
  // CS_DBLCLKS makes WM_LBUTTONDBLCLK, and so STN_DBLCLK, arrive; CS_GLOBALCLASS lets other
  // modules in the process create the class.
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = StaticProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "Static";
  RegisterClassA(&wc);
}
