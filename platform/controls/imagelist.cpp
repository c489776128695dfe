// Image lists: a row of equally sized pictures, each with a colour image and (with ILC_MASK)
// a transparency mask, drawn transparently, blended, as a mask, or through a raster
// operation; plus the drag image that follows the cursor.
//
// Pixels are kept as 32-bit BGRA. With ILC_MASK a pixel is transparent where the mask says so;
// the colour of a transparent pixel is black (so the classic AND-mask / OR-image raster
// sequence gives the same picture). In a 32-bit list an image whose pixels carry alpha is
// drawn with its alpha instead of the mask.
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "platform/controls/commctl_internal.h"
#include "platform/core/archive.h"
#include "platform/gdi/afxgdi.h"

namespace {

// Keeps picture lists in memory as one pixel array and one mask array per image, and draws them
// onto device contexts through temporary bitmaps. A handle is looked up in a map by Get before the
// list behind it is touched. Bitmaps and icons are read into pixels and cut up by AddStrip;
// drawing runs from ImageList_Draw through DrawImpl to ComposeImage. The drag functions share
// g_drag: ImageList_BeginDrag must come first, ImageList_DragEnter shows the popup, moves
// reposition it, and ImageList_EndDrag releases it all. ImageList_Write and ImageList_Read store a
// list in an archive and must agree on field order.
struct ImageList {
  int cx = 16;
  int cy = 16;
  UINT flags = 0;
  int grow = 4;
  // CLR_NONE means there is no background, so images are drawn transparently unless the caller
  // passes a colour of its own.
  COLORREF bk = CLR_NONE;
  // Runs parallel to mask: both have the same number of entries, and each entry holds cx * cy
  // values in row order. Whatever adds, removes or swaps an image has to do it in both.
  std::vector<std::vector<DWORD>> color;  // BGRA per image
  // Filled in for lists without ILC_MASK too, with zeros, so code can copy or index it without
  // asking whether the list is masked.
  std::vector<std::vector<BYTE>> mask;    // 1 = transparent
  // Image index for each overlay slot, -1 for none. Drawing treats slot 0 as "no overlay", so only
  // 1 to 15 can be set.
  int overlay[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  HBITMAP infoImage = nullptr;  // bitmaps handed out by GetImageInfo (rebuilt on demand)
  HBITMAP infoMask = nullptr;
  // Starts true so that the first ImageList_GetImageInfo builds the bitmaps.
  bool infoDirty = true;

  bool masked() const { return (flags & ILC_MASK) != 0; }
  int depth() const {
    // Drops the ILC_MASK bit and keeps the colour depth bits. A list with no stated depth, or a
    // device-dependent one, counts as 24-bit and therefore never uses alpha.
    UINT d = flags & 0xFE;
    return d == ILC_COLORDDB || d == 0 ? 24 : (int)d;
  }
  int count() const { return (int)color.size(); }
  // Has to follow every change to color or mask, otherwise ImageList_GetImageInfo goes on handing
  // out bitmaps of the old pictures.
  void Touch() { infoDirty = true; }
  // The info bitmaps belong to the list, so handles a caller got from ImageList_GetImageInfo end
  // with it.
  ~ImageList() {
    if (infoImage) DeleteObject(infoImage);
    if (infoMask) DeleteObject(infoMask);
  }
};

// The registry of live lists. As a function-local static it is built on first use, so it does not
// depend on the order in which globals are initialised.
std::map<HIMAGELIST, ImageList*>& Lists() {
  static std::map<HIMAGELIST, ImageList*> m;
  return m;
}

// Searches for the handle instead of casting it, so a null or unregistered handle gives nullptr
// and is never dereferenced.
ImageList* Get(HIMAGELIST h) {
  auto& m = Lists();
  auto it = m.find(h);
  return it == m.end() ? nullptr : it->second;
}

// The handle is the object's own address, registered in the map. The caller must have checked that
// the sizes are positive, since AddStrip divides by cx.
HIMAGELIST NewList(int cx, int cy, UINT flags, int grow) {
  auto* il = new ImageList;
  il->cx = cx;
  il->cy = cy;
  il->flags = flags;
  il->grow = grow;
  HIMAGELIST h = (HIMAGELIST)il;
  Lists()[h] = il;
  return h;
}

inline BYTE A(DWORD p) { return (BYTE)(p >> 24); }
// A COLORREF has red in the lowest byte while the stored pixels have blue there, so the two ends
// swap and alpha becomes 255. RGB(255, 128, 0) is 0x000080FF and turns into 0xFFFF8000.
inline DWORD BgraFromColorref(COLORREF c) {
  return 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}
inline COLORREF ColorrefFromBgra(DWORD p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

// 4- and 8-bit lists keep the source colours: the pictures given to them already use their
// palette, so nothing is lost by keeping them as they are.

bool HasAlpha(const std::vector<DWORD>& px) {
  // One nonzero alpha byte is enough to treat the whole picture as having alpha. If all are zero,
  // the source is taken to carry no alpha at all, rather than to be fully invisible.
  for (DWORD p : px)
    if (A(p) != 0) return true;
  return false;
}

// Cuts a strip (colour pixels w x h, optional transparency) into images and appends or
// replaces them. `trans` may be empty (all opaque).
int AddStrip(ImageList* il, int at, const std::vector<DWORD>& px, int w, int h, const std::vector<BYTE>& trans,
             bool keepAlpha) {
  // Only whole images count: a strip 50 wide with cx 16 gives 3 images and the last 2 columns are
  // ignored. A strip narrower than one image fails with -1.
  int n = w / il->cx;
  if (n <= 0) return -1;
  // A negative `at` appends, and the returned index is that of the first image written.
  int first = at < 0 ? il->count() : at;
  for (int k = 0; k < n; ++k) {
    std::vector<DWORD> img((size_t)il->cx * il->cy, 0);
    std::vector<BYTE> msk((size_t)il->cx * il->cy, 0);
    for (int y = 0; y < il->cy; ++y)
      for (int x = 0; x < il->cx; ++x) {
        size_t d = (size_t)y * il->cx + x;
        // The strip is shorter than the list's images. The missing rows become transparent in a
        // masked list and stay zero in an unmasked one.
        if (y >= h) {
          msk[d] = il->masked() ? 1 : 0;
          continue;
        }
        // Image k begins k * cx pixels into each strip row. With w 48, cx 16, image 2, y 1 and x 3
        // this is 48 + 32 + 3 = 83.
        size_t s = (size_t)y * w + (size_t)k * il->cx + x;
        DWORD p = px[s];
        // Sources without alpha are made opaque. In a 32-bit list this matters later: opaque
        // pixels then hold alpha 255 and masked ones 0, so drawing by alpha gives the same picture
        // as drawing by mask.
        if (!keepAlpha) p |= 0xFF000000u;
        bool t = !trans.empty() && trans[s];
        if (il->masked() && t) {
          msk[d] = 1;
          p = 0;  // transparent pixels hold black
        }
        img[d] = p;
      }
    // When replacing, images that run past the end of the list are appended instead.
    if (at >= 0 && at + k < il->count()) {
      il->color[at + k] = std::move(img);
      il->mask[at + k] = std::move(msk);
    } else {
      il->color.push_back(std::move(img));
      il->mask.push_back(std::move(msk));
    }
  }
  il->Touch();
  return first;
}

// The transparency of a mask bitmap: white (non-black) pixels are transparent.
bool ReadMask(HBITMAP hbm, int w, int h, std::vector<BYTE>* out) {
  std::vector<DWORD> px;
  int mw = 0, mh = 0;
  if (!cc::ReadBitmap(hbm, &mw, &mh, &px)) return false;
  // Starts as all opaque, so where the mask bitmap is smaller than w x h the uncovered part is
  // drawn. The result always has w * h entries, which AddStrip relies on when it indexes it like
  // the colour pixels.
  out->assign((size_t)w * h, 0);
  for (int y = 0; y < h && y < mh; ++y)
    for (int x = 0; x < w && x < mw; ++x) (*out)[(size_t)y * w + x] = (px[(size_t)y * mw + x] & 0xFFFFFF) != 0;
  return true;
}

// Reads both bitmaps completely before touching the list, so a failed read returns -1 and leaves
// the list as it was. A null mask means every pixel is opaque.
int AddBitmaps(ImageList* il, int at, HBITMAP image, HBITMAP maskBmp) {
  std::vector<DWORD> px;
  int w = 0, h = 0;
  if (!cc::ReadBitmap(image, &w, &h, &px)) return -1;
  std::vector<BYTE> trans;
  if (maskBmp && !ReadMask(maskBmp, w, h, &trans)) return -1;
  // Alpha survives only in a 32-bit list and only if the source really has some; otherwise
  // AddStrip sets it to 255.
  bool keepAlpha = il->depth() == 32 && HasAlpha(px);
  return AddStrip(il, at, px, w, h, trans, keepAlpha);
}

// One image composed for drawing: premultiplied BGRA, alpha 0 where nothing is drawn.
struct Composed {
  int cx = 0, cy = 0;
  std::vector<DWORD> px;
};

// Works on straight colour and leaves alpha alone, so it has to run before premultiplying.
inline DWORD Blend(DWORD p, COLORREF fg, int percent) {
  // percent of the foreground colour mixed into an opaque pixel.
  int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  int fr = GetRValue(fg), fgc = GetGValue(fg), fb = GetBValue(fg);
  // Adding 50 rounds to the nearest value: 255 mixed half and half with 0 gives (12750 + 50) / 100
  // = 128.
  r = (r * (100 - percent) + fr * percent + 50) / 100;
  g = (g * (100 - percent) + fgc * percent + 50) / 100;
  b = (b * (100 - percent) + fb * percent + 50) / 100;
  return (p & 0xFF000000u) | ((DWORD)r << 16) | ((DWORD)g << 8) | (DWORD)b;
}

// Whether pixel k of image i is drawn, and its straight (non-premultiplied) colour.
bool Visible(const ImageList* il, int i, size_t k, bool useAlpha) {
  // The alpha choice is made by the caller for the whole image, not per pixel: a 32-bit image with
  // no alpha at all falls back to the mask.
  if (useAlpha) return A(il->color[i][k]) != 0;
  return !(il->masked() && il->mask[i][k]);
}

// Lays one image over what `out` already holds, reading from (sx, sy) in the image. DrawImpl calls
// it once for the image and, if there is an overlay, again on the same buffer with overlayLayer
// set, so that the overlay's transparent pixels leave the base picture showing.
void ComposeImage(const ImageList* il, int i, int sx, int sy, int w, int h, UINT style, COLORREF bk, COLORREF fg,
                  Composed* out, bool overlayLayer) {
  const auto& img = il->color[i];
  bool useAlpha = il->depth() == 32 && HasAlpha(img);
  bool transparent = (style & ILD_TRANSPARENT) || bk == CLR_NONE || overlayLayer;
  // If both blend flags are set, the 50 percent one wins.
  int blend = (style & ILD_BLEND50) ? 50 : (style & ILD_BLEND25) ? 25 : 0;
  // CLR_NONE as foreground switches blending off, while CLR_DEFAULT blends towards the system
  // highlight colour, which gives the usual selected look.
  if (fg == CLR_NONE) blend = 0;
  if (fg == CLR_DEFAULT) fg = GetSysColor(COLOR_HIGHLIGHT);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int ix = sx + x, iy = sy + y;
      // Positions outside the image are left untouched, not even filled with the background.
      if (ix < 0 || iy < 0 || ix >= il->cx || iy >= il->cy) continue;
      size_t k = (size_t)iy * il->cx + ix;
      DWORD& d = out->px[(size_t)y * out->cx + x];
      bool vis = Visible(il, i, k, useAlpha);
      // ILD_IMAGE shows the stored colours without regard to mask or alpha; transparent pixels of
      // a masked list come out black, as AddStrip stored them.
      if (style & ILD_IMAGE) vis = true;
      if (!vis) {
        if (!transparent && !overlayLayer) d = BgraFromColorref(bk);
        continue;
      }
      DWORD p = img[k];
      if (!useAlpha || (style & ILD_IMAGE)) p |= 0xFF000000u;
      if (blend) p = Blend(p, fg, blend);
      int a = A(p);
      if (a == 255) {
        d = p;
      } else {
        // Premultiply, then lay over what is already composed.
        int r = ((p >> 16) & 0xFF) * a / 255, g = ((p >> 8) & 0xFF) * a / 255, b = (p & 0xFF) * a / 255;
        // Example: red at alpha 128 over opaque blue. Red premultiplies to 128, blue keeps 255 *
        // 127 / 255 = 127, and alpha becomes 128 + 127 = 255, so the result is 0xFF80007F.
        int da = A(d), dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
        r += dr * (255 - a) / 255;
        g += dg * (255 - a) / 255;
        b += db * (255 - a) / 255;
        da = a + da * (255 - a) / 255;
        d = ((DWORD)da << 24) | ((DWORD)r << 16) | ((DWORD)g << 8) | (DWORD)b;
      }
    }
}

// The single drawing routine behind ImageList_Draw, ImageList_DrawEx and ImageList_DrawIndirect.
// ILD_MASK is tested first, then ILD_ROP, and only then is the normal composition done, so a mask
// drawn with a raster operation is handled in the first branch.
BOOL DrawImpl(IMAGELISTDRAWPARAMS* p) {
  ImageList* il = Get(p->himl);
  if (!il || !p->hdcDst || p->i < 0 || p->i >= il->count()) return FALSE;
  // Zero or negative sizes mean the whole image, and larger ones are cut down to it; images are
  // never stretched.
  int w = p->cx > 0 ? std::min(p->cx, il->cx) : il->cx;
  int h = p->cy > 0 ? std::min(p->cy, il->cy) : il->cy;
  int sx = p->xBitmap, sy = p->yBitmap;
  // CLR_DEFAULT stands for the list's own background, which may itself be CLR_NONE and so mean
  // transparent.
  COLORREF bk = p->rgbBk == CLR_DEFAULT ? il->bk : p->rgbBk;
  UINT style = p->fStyle;

  if (style & ILD_MASK) {
    // The mask itself: black where the image is opaque, white where it is transparent.
    std::vector<DWORD> px((size_t)w * h);
    bool useAlpha = il->depth() == 32 && HasAlpha(il->color[p->i]);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int ix = sx + x, iy = sy + y;
        bool vis = ix >= 0 && iy >= 0 && ix < il->cx && iy < il->cy &&
                   Visible(il, p->i, (size_t)iy * il->cx + ix, useAlpha);
        // Combined with SRCAND, white keeps the destination and black clears it. Drawing the
        // colour image with SRCPAINT afterwards then fills only the cleared pixels. Positions
        // outside the image count as transparent.
        px[(size_t)y * w + x] = vis ? 0xFF000000u : 0xFFFFFFFFu;
      }
    HBITMAP dib = cc::MakeDib(w, h, px.data());
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, dib);
    DWORD rop = (style & ILD_ROP) ? p->dwRop : SRCCOPY;
    BitBlt(p->hdcDst, p->x, p->y, w, h, mem, 0, 0, rop);
    // The bitmap has to leave the device context before it is deleted, as GDI does not delete a
    // bitmap that is still selected. The other drawing paths follow the same order.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
    return TRUE;
  }

  if (style & ILD_ROP) {
    // The colour image (transparent pixels are black) through the caller's raster operation.
    std::vector<DWORD> px((size_t)w * h, 0xFF000000u);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int ix = sx + x, iy = sy + y;
        if (ix < 0 || iy < 0 || ix >= il->cx || iy >= il->cy) continue;
        px[(size_t)y * w + x] = il->color[p->i][(size_t)iy * il->cx + ix] | 0xFF000000u;
      }
    HBITMAP dib = cc::MakeDib(w, h, px.data());
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(p->hdcDst, p->x, p->y, w, h, mem, 0, 0, p->dwRop);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
    return TRUE;
  }

  Composed c;
  c.cx = w;
  c.cy = h;
  // Zero is alpha 0, so whatever ComposeImage skips stays undrawn.
  c.px.assign((size_t)w * h, 0);
  ComposeImage(il, p->i, sx, sy, w, h, style, bk, p->rgbFg, &c, false);
  // The overlay slot sits in bits 8 to 11 of the style: 0x0200 selects slot 2.
  int ov = (int)((style & ILD_OVERLAYMASK) >> 8);
  // The stored index is checked again at draw time, because images may have been removed since the
  // slot was set, or the slot may come from an archive.
  if (ov > 0 && ov < 16 && il->overlay[ov] >= 0 && il->overlay[ov] < il->count())
    ComposeImage(il, il->overlay[ov], sx, sy, w, h, ILD_TRANSPARENT | (style & (ILD_BLEND25 | ILD_BLEND50)), CLR_NONE,
                 p->rgbFg, &c, true);

  // Fully opaque composition: a plain copy; otherwise blend with per-pixel alpha.
  bool opaque = std::all_of(c.px.begin(), c.px.end(), [](DWORD v) { return A(v) == 255; });
  HBITMAP dib = cc::MakeDib(w, h, c.px.data());
  if (!dib) return FALSE;
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, dib);
  BOOL ok;
  if (opaque) {
    ok = BitBlt(p->hdcDst, p->x, p->y, w, h, mem, 0, 0, SRCCOPY);
  } else {
    // Without half-transparent pixels the copy needs no blending, so the stored colours reach the
    // destination without any alpha arithmetic.
    bool anyPartial = std::any_of(c.px.begin(), c.px.end(), [](DWORD v) { return A(v) != 0 && A(v) != 255; });
    if (!anyPartial) {
      // Only fully opaque and fully transparent pixels: copy the opaque runs exactly.
      ok = TRUE;
      for (int y = 0; y < h; ++y) {
        int x = 0;
        while (x < w) {
          while (x < w && A(c.px[(size_t)y * w + x]) == 0) ++x;
          // For a row with alphas 0, 0, 255, 255, 0 the run starts at 2 and ends at 4, so two
          // pixels are copied. The check on x > start skips the empty run at the end of a row.
          int start = x;
          while (x < w && A(c.px[(size_t)y * w + x]) != 0) ++x;
          if (x > start) BitBlt(p->hdcDst, p->x + start, p->y + y, x - start, 1, mem, start, y, SRCCOPY);
        }
      }
    } else {
      // AC_SRC_ALPHA expects premultiplied colours, which is why ComposeImage produces them.
      BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
      ok = AlphaBlend(p->hdcDst, p->x, p->y, w, h, mem, 0, 0, w, h, bf);
    }
  }
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(dib);
  return ok;
}

// ---- Drag image --------------------------------------------------------------------------
struct DragState {
  // Owned by the drag state, not by the caller. A null list means no drag is in progress, which is
  // what the drag functions test first.
  HIMAGELIST list = nullptr;  // private copy of the dragged image
  POINT hotspot{};
  HWND lock = nullptr;
  HWND popup = nullptr;
  bool shown = false;
  // The hotspot is not yet subtracted here; DragScreenPos does that.
  POINT pos{};  // relative to the lock window
};
DragState g_drag;
const char kDragClass[] = "TaverixDragImage";

LRESULT CALLBACK DragWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_NCHITTEST:
      // Lets the hit test pass on to the window beneath, so the drag image under the cursor does
      // not become the target itself.
      return HTTRANSPARENT;
    case WM_ERASEBKGND:
      // WM_PAINT fills the whole client area, so a separate erase would only add flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT rc;
      GetClientRect(h, &rc);
      // Must be the same colour as the key given to SetLayeredWindowAttributes in
      // DragUpdateWindow; with any other, the area around the image would show as a solid block.
      HBRUSH key = CreateSolidBrush(RGB(255, 0, 255));
      FillRect(dc, &rc, key);
      DeleteObject(key);
      if (g_drag.list) ImageList_Draw(g_drag.list, 0, dc, 0, 0, ILD_TRANSPARENT);
      EndPaint(h, &ps);
      return 0;
    }
  }
  return DefWindowProcA(h, msg, wp, lp);
}

// Turns the stored position into the popup's top-left corner. With pos (30, 40), hotspot (8, 8)
// and a lock window at (100, 200) the result is (122, 232). Without a lock window pos is already
// in screen coordinates.
POINT DragScreenPos() {
  POINT pt{g_drag.pos.x - g_drag.hotspot.x, g_drag.pos.y - g_drag.hotspot.y};
  if (g_drag.lock) {
    RECT wr;
    GetWindowRect(g_drag.lock, &wr);
    pt.x += wr.left;
    pt.y += wr.top;
  }
  return pt;
}

// Brings the popup into line with g_drag. The drag functions change the state first and then call
// this, which hides, creates, moves or repaints the window as needed.
void DragUpdateWindow() {
  if (!g_drag.list) return;
  if (!g_drag.shown) {
    if (g_drag.popup) ShowWindow(g_drag.popup, SW_HIDE);
    return;
  }
  int cx = 0, cy = 0;
  ImageList_GetIconSize(g_drag.list, &cx, &cy);
  if (!g_drag.popup) {
    // The window class outlives each popup, so it is registered once per process, although a popup
    // may be created for every drag.
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = DragWndProc;
      wc.lpszClassName = kDragClass;
      RegisterClassA(&wc);
      registered = true;
    }
    g_drag.popup = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_NOACTIVATE |
                                       WS_EX_TRANSPARENT,
                                   kDragClass, "", WS_POPUP, 0, 0, cx, cy, nullptr, nullptr, nullptr, nullptr);
    if (!g_drag.popup) return;
    SetLayeredWindowAttributes(g_drag.popup, RGB(255, 0, 255), 0, LWA_COLORKEY);
  }
  POINT pt = DragScreenPos();
  // SWP_NOACTIVATE keeps focus and activation with the window the user is dragging from.
  SetWindowPos(g_drag.popup, HWND_TOPMOST, pt.x, pt.y, cx, cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(g_drag.popup, nullptr, FALSE);
  // Paints at once instead of waiting for the message queue, so the image keeps up with the
  // cursor.
  UpdateWindow(g_drag.popup);
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow) {
  if (cx <= 0 || cy <= 0 || cInitial < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HIMAGELIST h = NewList(cx, cy, flags, cGrow);
  // Only reserves room: the new list has no images, whatever cInitial says.
  Get(h)->color.reserve((size_t)cInitial);
  return h;
}

BOOL ImageList_Destroy(HIMAGELIST himl) {
  ImageList* il = Get(himl);
  if (!il) return FALSE;
  if (g_drag.list == himl) ImageList_EndDrag();
  Lists().erase(himl);
  delete il;
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST himl) {
  ImageList* il = Get(himl);
  return il ? il->count() : 0;
}

// Shrinking drops images from the end. Added images are fully transparent in a masked list and
// zero-filled otherwise, waiting for ImageList_Replace.
BOOL ImageList_SetImageCount(HIMAGELIST himl, UINT uNewCount) {
  ImageList* il = Get(himl);
  if (!il) return FALSE;
  size_t n = (size_t)il->cx * il->cy;
  il->color.resize(uNewCount, std::vector<DWORD>(n, 0));
  il->mask.resize(uNewCount, std::vector<BYTE>(n, il->masked() ? 1 : 0));
  il->Touch();
  return TRUE;
}

// Returns the index of the first image added, or -1 on failure. The mask is ignored when the list
// was created without ILC_MASK.
int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask) {
  ImageList* il = Get(himl);
  if (!il) return -1;
  return AddBitmaps(il, -1, hbmImage, il->masked() ? hbmMask : nullptr);
}

// Derives the transparency from a colour instead of a mask bitmap: crMask itself, or the top-left
// pixel for CLR_DEFAULT. CLR_NONE adds the bitmap with nothing transparent.
int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask) {
  ImageList* il = Get(himl);
  if (!il) return -1;
  std::vector<DWORD> px;
  int w = 0, h = 0;
  if (!cc::ReadBitmap(hbmImage, &w, &h, &px)) return -1;
  std::vector<BYTE> trans;
  if (crMask != CLR_NONE && crMask != CLR_DEFAULT) {
    trans.resize(px.size());
    DWORD key = crMask & 0xFFFFFF;
    // The key is in COLORREF order, so each pixel is converted before comparing. The CLR_DEFAULT
    // case compares two stored pixels and needs no conversion.
    for (size_t k = 0; k < px.size(); ++k) trans[k] = (ColorrefFromBgra(px[k]) & 0xFFFFFF) == key;
  } else if (crMask == CLR_DEFAULT && !px.empty()) {
    // The colour of the top-left pixel is the transparent one.
    trans.resize(px.size());
    DWORD key = px[0] & 0xFFFFFF;
    for (size_t k = 0; k < px.size(); ++k) trans[k] = (px[k] & 0xFFFFFF) == key;
  }
  if (!il->masked()) {
    // Without a mask the transparent colour still turns black in the image, as the
    // system does, but nothing becomes transparent.
    for (size_t k = 0; k < trans.size(); ++k)
      if (trans[k]) px[k] = 0xFF000000u;
    trans.clear();
  }
  bool keepAlpha = il->depth() == 32 && HasAlpha(px);
  return AddStrip(il, -1, px, w, h, trans, keepAlpha);
}

// An index of -1 appends, any other must name an existing image. Returns the index written, or -1
// on failure.
int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon) {
  ImageList* il = Get(himl);
  if (!il || !hicon || i < -1 || i >= il->count()) return -1;
  ICONINFO ii{};
  if (!GetIconInfo(hicon, &ii)) return -1;
  std::vector<DWORD> px;
  std::vector<DWORD> mpx;
  int w = 0, h = 0, mw = 0, mh = 0;
  bool ok = cc::ReadBitmap(ii.hbmMask, &mw, &mh, &mpx);
  if (ii.hbmColor) {
    ok = ok && cc::ReadBitmap(ii.hbmColor, &w, &h, &px);
  } else if (ok) {
    // Monochrome icon: AND mask over XOR image in one bitmap twice as high.
    w = mw;
    // For a 32 x 64 mask bitmap h becomes 32: the first 1024 pixels are the AND mask and the rest
    // the XOR image.
    h = mh / 2;
    px.assign(mpx.begin() + (size_t)w * h, mpx.end());
    mpx.resize((size_t)w * h);
  }
  // GetIconInfo hands over copies that the caller must delete, so they are released here before
  // any early return for unusable pixels.
  if (ii.hbmColor) DeleteObject(ii.hbmColor);
  if (ii.hbmMask) DeleteObject(ii.hbmMask);
  if (!ok || w <= 0 || h <= 0) return -1;
  bool alpha = HasAlpha(px);
  // Scale the icon to the list's size (nearest pixel) when it differs.
  std::vector<DWORD> img((size_t)il->cx * il->cy);
  std::vector<BYTE> trans((size_t)il->cx * il->cy);
  for (int y = 0; y < il->cy; ++y)
    for (int x = 0; x < il->cx; ++x) {
      // Nearest-pixel mapping: from a 32-pixel icon to a 16-pixel list, column 5 reads source
      // column 10.
      int sx = x * w / il->cx, sy = y * h / il->cy;
      DWORD p = px[(size_t)sy * w + sx];
      bool t = mw > sx && mh > sy && (mpx[(size_t)sy * mw + sx] & 0xFFFFFF) != 0;
      // When the icon has alpha, that decides transparency and its AND mask is ignored.
      if (alpha) t = A(p) == 0;
      img[(size_t)y * il->cx + x] = p;
      trans[(size_t)y * il->cx + x] = t;
    }
  bool keepAlpha = il->depth() == 32 && alpha;
  if (!il->masked() && !keepAlpha) {
    // A list without mask keeps the icon drawn over its background colour.
    DWORD back = il->bk == CLR_NONE ? 0xFF000000u : BgraFromColorref(il->bk);
    for (size_t k = 0; k < img.size(); ++k)
      if (trans[k]) img[k] = back;
    trans.clear();
  }
  std::vector<BYTE> empty;
  return AddStrip(il, i, img, il->cx, il->cy, trans, keepAlpha);
}

BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask) {
  ImageList* il = Get(himl);
  if (!il || i < 0 || i >= il->count()) return FALSE;
  std::vector<DWORD> px;
  int w = 0, h = 0;
  if (!cc::ReadBitmap(hbmImage, &w, &h, &px)) return FALSE;
  std::vector<BYTE> trans;
  if (il->masked() && hbmMask && !ReadMask(hbmMask, w, h, &trans)) return FALSE;
  // Only the first image of the bitmap replaces image i.
  std::vector<DWORD> one((size_t)il->cx * h);
  std::vector<BYTE> oneT(trans.empty() ? 0 : (size_t)il->cx * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < il->cx; ++x) {
      size_t s = (size_t)y * w + x, d = (size_t)y * il->cx + x;
      // A bitmap narrower than the list's images is padded on the right with zero pixels, marked
      // transparent if a mask was given. Missing rows are left to AddStrip.
      one[d] = x < w ? px[s] : 0;
      if (!oneT.empty()) oneT[d] = x < w ? trans[s] : 1;
    }
  AddStrip(il, i, one, il->cx, h, oneT, il->depth() == 32 && HasAlpha(one));
  return TRUE;
}

// An index of -1 empties the list. Removing a single image moves the later ones down by one, so
// indexes held by callers shift.
BOOL ImageList_Remove(HIMAGELIST himl, int i) {
  ImageList* il = Get(himl);
  if (!il) return FALSE;
  if (i == -1) {
    il->color.clear();
    il->mask.clear();
  } else {
    if (i < 0 || i >= il->count()) return FALSE;
    il->color.erase(il->color.begin() + i);
    il->mask.erase(il->mask.begin() + i);
  }
  il->Touch();
  return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy) {
  ImageList* il = Get(himl);
  if (!il || !cx || !cy) return FALSE;
  *cx = il->cx;
  *cy = il->cy;
  return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy) {
  ImageList* il = Get(himl);
  if (!il || cx <= 0 || cy <= 0) return FALSE;
  il->cx = cx;
  il->cy = cy;
  // The stored arrays are sized for the old cx * cy, and every pixel index is worked out from cx,
  // so the images cannot stay. They are dropped even if the size is unchanged.
  il->color.clear();
  il->mask.clear();
  il->Touch();
  return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk) {
  ImageList* il = Get(himl);
  if (!il) return CLR_NONE;
  COLORREF old = il->bk;
  // No Touch is needed, because the info bitmaps do not depend on the background colour.
  il->bk = clrBk;
  return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST himl) {
  ImageList* il = Get(himl);
  return il ? il->bk : CLR_NONE;
}

// Stores the index, not a copy, so replacing that image later also changes the overlay. An iImage
// of -1 clears the slot.
BOOL ImageList_SetOverlayImage(HIMAGELIST himl, int iImage, int iOverlay) {
  ImageList* il = Get(himl);
  if (!il || iOverlay < 1 || iOverlay > 15 || iImage < -1 || iImage >= il->count()) return FALSE;
  il->overlay[iOverlay] = iImage;
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle) {
  // Zero sizes draw the whole image, and the two defaults pick the list's background and the
  // highlight colour.
  return ImageList_DrawEx(himl, i, hdcDst, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, fStyle);
}

BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
                      COLORREF rgbFg, UINT fStyle) {
  IMAGELISTDRAWPARAMS p{};
  p.cbSize = sizeof p;
  p.himl = himl;
  p.i = i;
  p.hdcDst = hdcDst;
  p.x = x;
  p.y = y;
  p.cx = dx;
  p.cy = dy;
  p.rgbBk = rgbBk;
  p.rgbFg = rgbFg;
  p.fStyle = fStyle;
  // DrawEx has no parameter for a raster operation, so ILD_ROP in the style amounts to a plain
  // copy of the colour image.
  p.dwRop = SRCCOPY;
  return DrawImpl(&p);
}

BOOL ImageList_DrawIndirect(IMAGELISTDRAWPARAMS* pimldp) {
  // Accepts the shorter structure that ends before fState. DrawImpl must therefore not read fState
  // or the fields after it.
  if (!pimldp || pimldp->cbSize < offsetof(IMAGELISTDRAWPARAMS, fState)) return FALSE;
  return DrawImpl(pimldp);
}

// Builds a new icon that the caller owns and must destroy. In the icon's mask white means
// transparent, matching the ILD_MASK drawing.
HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags) {
  ImageList* il = Get(himl);
  if (!il || i < 0 || i >= il->count()) return nullptr;
  bool useAlpha = il->depth() == 32 && HasAlpha(il->color[i]);
  std::vector<DWORD> col = il->color[i];
  std::vector<DWORD> mpx(col.size());
  for (size_t k = 0; k < col.size(); ++k) {
    bool vis = Visible(il, i, k, useAlpha);
    mpx[k] = vis ? 0xFF000000u : 0xFFFFFFFFu;
    // Without alpha, visible pixels are made opaque and the others become zero, since a
    // transparent icon pixel must be black for the AND and XOR drawing to leave the background
    // alone.
    if (!useAlpha) col[k] = vis ? (col[k] | 0xFF000000u) : 0;
  }
  (void)flags;
  HBITMAP c = cc::MakeDib(il->cx, il->cy, col.data());
  // The mask is a monochrome bitmap.
  HBITMAP m = CreateBitmap(il->cx, il->cy, 1, 1, nullptr);
  if (m) {
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, m);
    for (int y = 0; y < il->cy; ++y)
      for (int x = 0; x < il->cx; ++x)
        SetPixel(mem, x, y, (mpx[(size_t)y * il->cx + x] & 0xFFFFFF) ? RGB(255, 255, 255) : RGB(0, 0, 0));
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  ICONINFO ii{};
  ii.fIcon = TRUE;
  ii.hbmColor = c;
  ii.hbmMask = m;
  HICON icon = CreateIconIndirect(&ii);
  // CreateIconIndirect makes its own copies, so both bitmaps can be deleted whether or not it
  // succeeded.
  if (c) DeleteObject(c);
  if (m) DeleteObject(m);
  return icon;
}

// The bitmaps handed out stay owned by the list. They are deleted at the next call after the
// images have changed, so callers should neither delete nor keep them.
BOOL ImageList_GetImageInfo(HIMAGELIST himl, int i, IMAGEINFO* pImageInfo) {
  ImageList* il = Get(himl);
  if (!il || !pImageInfo || i < 0 || i >= il->count()) return FALSE;
  if (il->infoDirty) {
    // One strip holding all images, as the bitmaps a list is built on.
    if (il->infoImage) DeleteObject(il->infoImage);
    if (il->infoMask) DeleteObject(il->infoMask);
    int n = il->count();
    int w = il->cx * n;
    std::vector<DWORD> col((size_t)w * il->cy), msk((size_t)w * il->cy);
    for (int k = 0; k < n; ++k)
      for (int y = 0; y < il->cy; ++y)
        for (int x = 0; x < il->cx; ++x) {
          size_t s = (size_t)y * il->cx + x, d = (size_t)y * w + (size_t)k * il->cx + x;
          col[d] = il->color[k][s];
          msk[d] = il->mask[k][s] ? 0xFFFFFFFFu : 0xFF000000u;
        }
    il->infoImage = cc::MakeDib(w, il->cy, col.data());
    il->infoMask = il->masked() ? cc::MakeDib(w, il->cy, msk.data()) : nullptr;
    il->infoDirty = false;
  }
  pImageInfo->hbmImage = il->infoImage;
  pImageInfo->hbmMask = il->infoMask;
  pImageInfo->Unused1 = pImageInfo->Unused2 = 0;
  // Image 2 of a 16 x 16 list lies at {32, 0, 48, 16} in the strip.
  pImageInfo->rcImage = RECT{i * il->cx, 0, (i + 1) * il->cx, il->cy};
  return TRUE;
}

BOOL ImageList_Copy(HIMAGELIST himlDst, int iDst, HIMAGELIST himlSrc, int iSrc, UINT uFlags) {
  ImageList* d = Get(himlDst);
  ImageList* s = Get(himlSrc);
  if (!d || !s || d != s) return FALSE;  // the system only copies within one list
  if (iDst < 0 || iSrc < 0 || iDst >= d->count() || iSrc >= s->count()) return FALSE;
  if (uFlags & ILCF_SWAP) {
    std::swap(d->color[iDst], d->color[iSrc]);
    std::swap(d->mask[iDst], d->mask[iSrc]);
  } else {
    d->color[iDst] = s->color[iSrc];
    d->mask[iDst] = s->mask[iSrc];
  }
  d->Touch();
  return TRUE;
}

// The info bitmaps are deliberately not carried over: each list deletes its own, so sharing the
// handles would delete them twice. The copy builds its own when asked.
HIMAGELIST ImageList_Duplicate(HIMAGELIST himl) {
  ImageList* il = Get(himl);
  if (!il) return nullptr;
  HIMAGELIST h = NewList(il->cx, il->cy, il->flags, il->grow);
  ImageList* n = Get(h);
  n->bk = il->bk;
  n->color = il->color;
  n->mask = il->mask;
  std::copy(std::begin(il->overlay), std::end(il->overlay), n->overlay);
  return h;
}

// Makes a new one-image masked list, owned by the caller, from two images with the second offset
// by (dx, dy). Where both are visible, the second replaces the first without blending.
HIMAGELIST ImageList_Merge(HIMAGELIST himl1, int i1, HIMAGELIST himl2, int i2, int dx, int dy) {
  ImageList* a = Get(himl1);
  ImageList* b = Get(himl2);
  if (!a || !b || i1 < 0 || i1 >= a->count() || i2 < 0 || i2 >= b->count()) return nullptr;
  // The result is the box around both images. Two 16 x 16 images with dx 8 and dy -4 give left 0,
  // top -4, right 24 and bottom 16, so 24 x 20 with the first image starting at row 4.
  int left = std::min(0, dx), top = std::min(0, dy);
  int right = std::max(a->cx, dx + b->cx), bottom = std::max(a->cy, dy + b->cy);
  int w = right - left, h = bottom - top;
  HIMAGELIST hm = NewList(w, h, ILC_MASK | (a->flags & 0xFE), 1);
  ImageList* m = Get(hm);
  std::vector<DWORD> px((size_t)w * h, 0);
  // Everything starts transparent, and put clears the mark for each pixel it writes, so gaps
  // between the images stay undrawn.
  std::vector<BYTE> trans((size_t)w * h, 1);
  auto put = [&](ImageList* il, int i, int ox, int oy) {
    bool useAlpha = il->depth() == 32 && HasAlpha(il->color[i]);
    for (int y = 0; y < il->cy; ++y)
      for (int x = 0; x < il->cx; ++x) {
        size_t k = (size_t)y * il->cx + x;
        if (!Visible(il, i, k, useAlpha)) continue;
        // Subtracting left and top shifts negative offsets so that the box starts at 0.
        size_t d = (size_t)(y + oy - top) * w + (x + ox - left);
        px[d] = il->color[i][k] | (useAlpha ? 0 : 0xFF000000u);
        trans[d] = 0;
      }
  };
  put(a, i1, 0, 0);
  put(b, i2, dx, dy);
  AddStrip(m, -1, px, w, h, trans, m->depth() == 32 && HasAlpha(px));
  return hm;
}

HIMAGELIST ImageList_LoadImageA(HINSTANCE hi, LPCSTR lpbmp, int cx, int cGrow, COLORREF crMask, UINT uType,
                                UINT uFlags) {
  (void)hi;
  (void)uFlags;
  if (uType != IMAGE_BITMAP || !AfxLoadBitmapResource) return nullptr;
  HBITMAP bmp = AfxLoadBitmapResource(lpbmp);
  if (!bmp) return nullptr;
  BITMAP bm{};
  GetObjectA(bmp, sizeof bm, &bm);
  // Without a width the images are taken to be square, with the bitmap's height as their side.
  if (cx <= 0) cx = bm.bmHeight;
  HIMAGELIST h = nullptr;
  if (cx > 0 && bm.bmHeight > 0) {
    UINT depth = bm.bmBitsPixel >= 32 ? ILC_COLOR32 : bm.bmBitsPixel >= 24 ? ILC_COLOR24
               : bm.bmBitsPixel >= 8 ? ILC_COLOR8 : ILC_COLOR4;
    // ILC_MASK is set only when a transparent colour was asked for. CLR_DEFAULT counts as one and
    // makes ImageList_AddMasked use the top-left pixel.
    h = ImageList_Create(cx, bm.bmHeight, depth | (crMask != CLR_NONE ? ILC_MASK : 0), bm.bmWidth / cx, cGrow);
    if (crMask != CLR_NONE)
      ImageList_AddMasked(h, bmp, crMask);
    else
      ImageList_Add(h, bmp, nullptr);
  }
  // The list holds its own pixel copies, so the loaded bitmap is no longer needed.
  DeleteObject(bmp);
  return h;
}

// ---- Drag images ------------------------------------------------------------------------------

BOOL ImageList_BeginDrag(HIMAGELIST himlTrack, int iTrack, int dxHotspot, int dyHotspot) {
  ImageList* il = Get(himlTrack);
  if (!il || iTrack < 0 || iTrack >= il->count()) return FALSE;
  ImageList_EndDrag();
  // The copy is always masked, which works for unmasked sources too, because their mask arrays
  // exist and are all zero, meaning opaque.
  HIMAGELIST h = NewList(il->cx, il->cy, il->flags | ILC_MASK, 1);
  ImageList* d = Get(h);
  d->color.push_back(il->color[iTrack]);
  d->mask.push_back(il->mask[iTrack]);
  g_drag.list = h;
  g_drag.hotspot = POINT{dxHotspot, dyHotspot};
  return TRUE;
}

void ImageList_EndDrag() {
  if (g_drag.popup) DestroyWindow(g_drag.popup);
  HIMAGELIST l = g_drag.list;
  // The state is reset before the list is destroyed, so that ImageList_Destroy no longer sees it
  // as the current drag list and does not call back here.
  g_drag = DragState{};
  if (l) ImageList_Destroy(l);
}

// x and y are relative to the top-left corner of hwndLock's window rectangle, not its client area,
// or to the screen if it is null.
BOOL ImageList_DragEnter(HWND hwndLock, int x, int y) {
  if (!g_drag.list) return FALSE;
  g_drag.lock = hwndLock;
  g_drag.pos = POINT{x, y};
  g_drag.shown = true;
  DragUpdateWindow();
  return TRUE;
}

BOOL ImageList_DragLeave(HWND hwndLock) {
  (void)hwndLock;
  if (!g_drag.list) return FALSE;
  // Only hides the popup. The image and the window are kept, so the drag can enter another window.
  g_drag.shown = false;
  DragUpdateWindow();
  return TRUE;
}

BOOL ImageList_DragMove(int x, int y) {
  if (!g_drag.list) return FALSE;
  // Stored even while hidden, so the image appears at the latest position when it is shown again.
  g_drag.pos = POINT{x, y};
  if (g_drag.shown) DragUpdateWindow();
  return TRUE;
}

BOOL ImageList_DragShowNolock(BOOL fShow) {
  if (!g_drag.list) return FALSE;
  g_drag.shown = fShow != FALSE;
  DragUpdateWindow();
  return TRUE;
}

BOOL ImageList_SetDragCursorImage(HIMAGELIST himlDrag, int iDrag, int dxHotspot, int dyHotspot) {
  // The cursor image is merged over the drag image.
  if (!g_drag.list) return FALSE;
  HIMAGELIST merged = ImageList_Merge(g_drag.list, 0, himlDrag, iDrag, dxHotspot, dyHotspot);
  if (!merged) return FALSE;
  HIMAGELIST old = g_drag.list;
  // The merged list must be in place before the old one is destroyed, otherwise ImageList_Destroy
  // would take it for the current drag list and end the drag.
  g_drag.list = merged;
  ImageList_Destroy(old);
  if (g_drag.popup) {
    DestroyWindow(g_drag.popup);
    g_drag.popup = nullptr;
  }
  DragUpdateWindow();
  return TRUE;
}

// The returned list still belongs to the drag: ImageList_EndDrag destroys it and
// ImageList_SetDragCursorImage replaces it, so the caller must not destroy it.
HIMAGELIST ImageList_GetDragImage(POINT* ppt, POINT* pptHotspot) {
  if (!g_drag.list) return nullptr;
  if (ppt) *ppt = g_drag.pos;
  if (pptHotspot) *pptHotspot = g_drag.hotspot;
  return g_drag.list;
}

HWND ImageList_DragWindow() { return g_drag.shown ? g_drag.popup : nullptr; }

// ---- Archive form ----------------------------------------------------------------------------

BOOL ImageList_Write(HIMAGELIST himl, CArchive& ar) {
  ImageList* il = Get(himl);
  if (!il) return FALSE;
  ar << (DWORD)0x4C494D47u;  // "GMIL" tag
  ar << (LONG)il->cx << (LONG)il->cy << (DWORD)il->flags << (LONG)il->grow << (DWORD)il->bk;
  ar << (DWORD)il->count();
  for (int i = 0; i < 16; ++i) ar << (LONG)il->overlay[i];
  for (int i = 0; i < il->count(); ++i) {
    for (DWORD p : il->color[i]) ar << p;
    for (BYTE b : il->mask[i]) ar << b;
  }
  return TRUE;
}

// Mirrors ImageList_Write field by field, so a change to one needs the same change in the other.
// Returns a new list owned by the caller, or nullptr if the tag or the limits do not fit.
HIMAGELIST ImageList_Read(CArchive& ar) {
  DWORD tag = 0, flags = 0, bk = 0, n = 0;
  LONG cx = 0, cy = 0, grow = 0;
  ar >> tag;
  if (tag != 0x4C494D47u) return nullptr;
  ar >> cx >> cy >> flags >> grow >> bk >> n;
  // Checked before anything is allocated, since the sizes and the count decide how much memory and
  // archive data the loops below use.
  if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096 || n > 100000) return nullptr;
  HIMAGELIST h = NewList(cx, cy, flags, grow);
  ImageList* il = Get(h);
  il->bk = bk;
  for (int i = 0; i < 16; ++i) {
    LONG v = 0;
    ar >> v;
    il->overlay[i] = v;
  }
  size_t sz = (size_t)cx * cy;
  for (DWORD i = 0; i < n; ++i) {
    std::vector<DWORD> c(sz);
    std::vector<BYTE> m(sz);
    for (auto& p : c) ar >> p;
    for (auto& b : m) ar >> b;
    il->color.push_back(std::move(c));
    il->mask.push_back(std::move(m));
  }
  return h;
}
