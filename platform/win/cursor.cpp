// Cursors and system icons: the system cursors drawn here in the classic 32 x 32 shapes
// (black outline, white fill, hot spot), cursors from bit planes, the current cursor and
// its show counter.
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "platform/gdi/dc_internal.h"
#include "platform/win/wm_internal.h"

using namespace win;

// Both hooks start null and are consulted only when a module handle is given. While one is null,
// such a load fails with last error 1814; requests with a null instance are answered from the
// shapes drawn below.
HCURSOR (*AfxLoadCursorResource)(HINSTANCE hInstance, LPCSTR name) = nullptr;
HICON (*AfxLoadIconResource)(HINSTANCE hInstance, LPCSTR name) = nullptr;

namespace {

// A 32 x 32 picture: 0 transparent, 1 black, 2 white, 3 inverts the screen.
struct Pic {
  int w = 32, h = 32;
  // One byte per pixel, row by row, all transparent at first. The size is fixed at 32 * 32, so
  // changing w or h alone would break the index y * w + x.
  std::vector<BYTE> px = std::vector<BYTE>(32 * 32, 0);
  // Hot spot. It stays at (0, 0) for the arrow shapes, whose tip is drawn there.
  int hx = 0, hy = 0;
  // Unchecked access for loops that stay inside the picture; set() is the variant that drops
  // pixels outside it.
  BYTE& at(int x, int y) { return px[(size_t)(y * w + x)]; }
  void set(int x, int y, BYTE v) {
    if (x >= 0 && y >= 0 && x < w && y < h) at(x, y) = v;
  }
  // Fills a polygon (even-odd rule on pixel centres) with `fill` and outlines it with black.
  void poly(const std::vector<POINT>& pts, BYTE fill) {
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        double px0 = x + 0.5, py0 = y + 0.5;
        bool in = false;
        // j trails i and starts at the last point, so the closing edge is tested as well.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          double xi = pts[i].x, yi = pts[i].y, xj = pts[j].x, yj = pts[j].y;
          // The first test passes only for edges that cross the height of the pixel centre, which
          // also keeps yj - yi from being zero. Each crossing to the right flips `in`. In the
          // arrow, the centre (0.5, 5.5) has one such crossing, the slanted edge at x = 5.5, so it
          // is inside.
          if ((yi > py0) != (yj > py0) && px0 < (xj - xi) * (py0 - yi) / (yj - yi) + xi) in = !in;
        }
        if (in) at(x, y) = fill;
      }
    // This goes over the whole picture, so earlier pixels of the same fill are outlined too if
    // they still touch transparent ones.
    outline(fill);
  }
  // Pixels of `fill` that touch transparent pixels (or the edge) become black.
  void outline(BYTE fill) {
    std::vector<BYTE> copy = px;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        if (copy[(size_t)(y * w + x)] != fill) continue;
        bool edge = false;
        for (int dy = -1; dy <= 1 && !edge; dy++)
          for (int dx = -1; dx <= 1; dx++) {
            // Diagonal neighbours do not count, which keeps the outline thin. Black or inverting
            // neighbours make no edge either, only value 0 does.
            if (dx && dy) continue;
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || copy[(size_t)(ny * w + nx)] == 0) edge = true;
          }
        if (edge) at(x, y) = 1;
      }
  }
  // Right and bottom are exclusive: rect(16, 8, 17, 24, 3) is one column wide and covers rows 8 to
  // 23.
  void rect(int l, int t, int r, int b, BYTE v) {
    for (int y = t; y < b; y++)
      for (int x = l; x < r; x++) set(x, y, v);
  }
};

// The points are scaled about the tip, then shifted, so the tip lands exactly on (ox, oy) at any
// scale.
std::vector<POINT> Arrow(int ox, int oy, double s = 1.0) {
  const POINT a[] = {{0, 0}, {0, 16}, {4, 12}, {7, 19}, {9, 18}, {6, 11}, {11, 11}};
  std::vector<POINT> v;
  for (const POINT& p : a) v.push_back({ox + (LONG)std::lround(p.x * s), oy + (LONG)std::lround(p.y * s)});
  return v;
}

// A double-headed arrow along the axis from (x0,y0) to (x1,y1) (length in pixels), drawn white
// with a black outline.
void DoubleArrow(Pic& p, double cx, double cy, double angle, double half) {
  double c = std::cos(angle), s = std::sin(angle);
  // u runs along the arrow and v across it. With centre 16, angle 0 and half 11 the tips fall at x
  // = 5 and x = 27. As y grows downwards, an angle of M_PI / 4 points to the lower right.
  auto pt = [&](double u, double v) { return POINT{(LONG)std::lround(cx + u * c - v * s), (LONG)std::lround(cy + u * s + v * c)}; };
  std::vector<POINT> v = {pt(-half, 0),        pt(-half + 5, -5), pt(-half + 5, -2), pt(half - 5, -2), pt(half - 5, -5),
                          pt(half, 0),         pt(half - 5, 5),   pt(half - 5, 2),   pt(-half + 5, 2), pt(-half + 5, 5)};
  p.poly(v, 2);
}

// An id without its own case gets the arrow, because `default` shares that branch. Callers that
// must refuse unknown ids have to check before they get here.
Pic MakePic(int which) {
  Pic p;
  switch (which) {
    case 32512:  // arrow
    default:
      p.poly(Arrow(0, 0), 2);
      break;
    case 32513:  // I-beam (inverting, as the original)
      p.hx = 16;
      p.hy = 16;
      // The serifs leave column 16 open in rows 7 and 24, and the stem fills rows 8 to 23 between
      // them.
      p.rect(13, 7, 16, 8, 3);
      p.rect(17, 7, 20, 8, 3);
      p.rect(16, 8, 17, 24, 3);
      p.rect(13, 24, 16, 25, 3);
      p.rect(17, 24, 20, 25, 3);
      break;
    case 32514: {  // hourglass
      p.hx = 16;
      p.hy = 16;
      p.poly({{8, 4}, {24, 4}, {24, 7}, {18, 16}, {24, 25}, {24, 28}, {8, 28}, {8, 25}, {14, 16}, {8, 7}}, 2);
      // This must follow poly(), whose white fill would otherwise cover the black block in the
      // lower half.
      p.rect(11, 22, 21, 25, 1);
      break;
    }
    case 32515:  // cross
      p.hx = 16;
      p.hy = 16;
      p.rect(16, 4, 17, 29, 3);
      p.rect(4, 16, 29, 17, 3);
      break;
    case 32516:  // up arrow
      p.hx = 16;
      p.hy = 2;
      p.poly({{16, 2}, {24, 10}, {19, 10}, {19, 28}, {13, 28}, {13, 10}, {8, 10}}, 2);
      break;
    case 32640:
    case 32646:  // size all
      p.hx = 16;
      p.hy = 16;
      DoubleArrow(p, 16, 16, 0, 12);
      // The fill of the second arrow paints over the first one's outline where they cross. No
      // transparent pixel is left there to be outlined against, so the two shafts join.
      DoubleArrow(p, 16, 16, M_PI / 2, 12);
      p.outline(2);
      break;
    case 32642:  // NW-SE
      p.hx = 16;
      p.hy = 16;
      DoubleArrow(p, 16, 16, M_PI / 4, 11);
      break;
    case 32643:  // NE-SW
      p.hx = 16;
      p.hy = 16;
      DoubleArrow(p, 16, 16, -M_PI / 4, 11);
      break;
    case 32644:  // W-E
      p.hx = 16;
      p.hy = 16;
      DoubleArrow(p, 16, 16, 0, 11);
      break;
    case 32645:  // N-S
      p.hx = 16;
      p.hy = 16;
      DoubleArrow(p, 16, 16, M_PI / 2, 11);
      break;
    case 32648: {  // no
      p.hx = 16;
      p.hy = 16;
      for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
          // Distances are taken from pixel centres to the middle (16, 16). The ring spans radius 7
          // to 11; the bar reaches to radius 8, so it overlaps the ring without a gap.
          double d = std::hypot(x + 0.5 - 16, y + 0.5 - 16);
          if (d <= 11 && d >= 7) p.at(x, y) = 1;
          // Distance from the falling diagonal x = y; the limit of 1.6 on both sides makes the bar
          // about three pixels wide.
          double along = std::fabs((x + 0.5 - 16) - (y + 0.5 - 16)) / std::sqrt(2.0);
          if (d < 8 && along <= 1.6) p.at(x, y) = 1;
        }
      break;
    }
    case 32649: {  // hand
      p.hx = 9;
      p.hy = 1;
      p.poly({{7, 2},  {8, 1},  {10, 1}, {11, 2}, {11, 10}, {13, 9}, {15, 9}, {16, 10}, {18, 10}, {19, 11},
              {21, 11}, {23, 13}, {23, 21}, {21, 25}, {21, 28}, {10, 28}, {10, 25}, {4, 18}, {4, 16}, {6, 15}, {7, 16}},
             2);
      break;
    }
    case 32650: {  // arrow with a small hourglass
      p.poly(Arrow(0, 0), 2);
      Pic g;
      // The hourglass gets its own picture, so its outline depends on its own shape alone. Only
      // its non-transparent pixels are then laid over the arrow.
      g.poly({{18, 14}, {28, 14}, {28, 16}, {24, 21}, {28, 26}, {28, 28}, {18, 28}, {18, 26}, {22, 21}, {18, 16}}, 2);
      for (int i = 0; i < 32 * 32; i++)
        if (g.px[(size_t)i]) p.px[(size_t)i] = g.px[(size_t)i];
      break;
    }
    case 32651: {  // arrow with a question mark
      p.poly(Arrow(0, 0), 2);
      const char* q[] = {"..XXXX..", ".XX..XX.", ".....XX.", "....XX..", "...XX...", "...XX...", "........",
                         "...XX...", "...XX..."};
      for (int y = 0; y < 9; y++)
        for (int x = 0; x < 8; x++)
          if (q[y][x] == 'X') p.set(17 + x, 6 + y, 1);
      break;
    }
  }
  return p;
}

// Without `colors`, value 1 becomes mask 0 with black, 2 mask 0 with white, 3 mask 1 with white
// (inverts) and 0 mask 1 with black (screen unchanged). With `colors`, the values decide only the
// mask, and the colour comes from the parallel array.
HICON PicToIcon(const Pic& p, bool isIcon, const std::vector<uint32_t>* colors = nullptr) {
  // Mask: set bits keep the screen; colour image: XORed onto the screen where the mask is set.
  int rowBytes = ((p.w + 15) / 16) * 2;
  // Mask rows are padded to 16-bit words: a width of 32 gives 4 bytes per row and 128 bytes in
  // all.
  std::vector<BYTE> mask((size_t)(rowBytes * p.h), 0);
  std::vector<uint32_t> color((size_t)(p.w * p.h), 0);
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      BYTE v = p.px[(size_t)(y * p.w + x)];
      bool maskBit = v == 0 || v == 3;
      uint32_t c = 0;
      if (colors) c = (*colors)[(size_t)(y * p.w + x)];
      else if (v == 2 || v == 3) c = 0xFFFFFF;
      // A transparent pixel must have colour 0, since anything else would be XORed onto the
      // screen.
      if (colors && v == 0) c = 0;
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the second byte of the row.
      if (maskBit) mask[(size_t)(y * rowBytes + x / 8)] |= (BYTE)(0x80 >> (x % 8));
      color[(size_t)(y * p.w + x)] = c;
    }
  HBITMAP hm = CreateBitmap(p.w, p.h, 1, 1, mask.data());
  HBITMAP hc = CreateBitmap(p.w, p.h, 1, 32, color.data());
  ICONINFO ii{isIcon, (DWORD)p.hx, (DWORD)p.hy, hm, hc};
  HICON icon = CreateIconIndirect(&ii);
  // Both bitmaps belong to this function and are released whether or not the icon was created.
  DeleteObject(hm);
  DeleteObject(hc);
  return icon;
}

// Handles by numeric id, so repeated loads return the same one. A cached handle is checked with
// gdi::LookupIcon before it is reused.
std::map<int, HCURSOR> g_sysCursors;
std::map<int, HICON> g_sysIcons;
HCURSOR g_current = nullptr;
// The cursor is visible while this is 0 or more. One ShowCursor(FALSE) from the start gives -1 and
// hides it; each hide needs its own show.
int g_showCount = 0;

// Without a backend nothing is sent, but the two globals keep the state for the next call.
void Tell() {
  if (Backend()) Backend()->SetCursor(g_current, g_showCount >= 0);
}

// The shape and `colors` must be filled together. A pixel that has a colour but value 0 is dropped
// by PicToIcon, and one with value 2 but no colour comes out black.
Pic IconPic(int which, std::vector<uint32_t>& colors) {
  Pic p;
  colors.assign(32 * 32, 0);
  auto disc = [&](uint32_t fill) {
    for (int y = 0; y < 32; y++)
      for (int x = 0; x < 32; x++) {
        double d = std::hypot(x + 0.5 - 16, y + 0.5 - 16);
        // Pixels beyond radius 13.5 form the black rim, the rest take `fill`.
        if (d <= 14.5) {
          p.at(x, y) = 2;
          colors[(size_t)(y * 32 + x)] = d > 13.5 ? 0x000000 : fill;
        }
      }
  };
  // set() clips but the colour index does not, so a glyph has to fit inside the picture. The
  // question mark at (11, 10) covers columns 11 to 20 and rows 10 to 20.
  auto glyph = [&](const char* const* rows, int n, int ox, int oy, uint32_t c) {
    for (int y = 0; y < n; y++)
      for (int x = 0; rows[y][x]; x++)
        if (rows[y][x] == 'X') {
          p.set(ox + x, oy + y, 2);
          colors[(size_t)((oy + y) * 32 + ox + x)] = c;
        }
  };
  switch (which) {
    case 32513: {  // hand / error: red disc with a white cross
      disc(0xFF0000);
      // Two diagonals, three pixels wide, over rows 10 to 22. They lie inside the disc, which is
      // already opaque, so only colours change.
      for (int i = -6; i <= 6; i++)
        for (int t = -1; t <= 1; t++) {
          colors[(size_t)((16 + i) * 32 + 16 + i + t)] = 0xFFFFFF;
          colors[(size_t)((16 + i) * 32 + 16 - i + t)] = 0xFFFFFF;
        }
      break;
    }
    case 32514: {  // question
      disc(0xFFFFFF);
      const char* q[] = {"..XXXXXX..", ".XXX..XXX.", ".XX....XX.", "......XXX.", ".....XXX..", "....XXX...",
                         "....XX....", "....XX....", "..........", "....XX....", "....XX...."};
      glyph(q, 11, 11, 10, 0x0000FF);
      break;
    }
    case 32515: {  // exclamation: yellow triangle
      for (int y = 3; y < 29; y++)
        for (int x = 0; x < 32; x++) {
          // The half width grows by 0.55 per row: row 3 is still empty, row 4 holds two pixels,
          // and row 28 reaches 13.75. Pixels within 1.2 of the slanted sides, and the last row,
          // are black.
          double half = (y - 3) * 0.55;
          if (std::fabs(x + 0.5 - 16) <= half) {
            p.at(x, y) = 2;
            colors[(size_t)(y * 32 + x)] = (std::fabs(x + 0.5 - 16) > half - 1.2 || y == 28) ? 0x000000 : 0xFFFF00;
          }
        }
      // The bar takes columns 15 and 16 in rows 11 to 21, the dot below it rows 24 and 25.
      for (int y = 11; y < 22; y++) colors[(size_t)(y * 32 + 15)] = colors[(size_t)(y * 32 + 16)] = 0;
      colors[(size_t)(24 * 32 + 15)] = colors[(size_t)(24 * 32 + 16)] = colors[(size_t)(25 * 32 + 15)] =
          colors[(size_t)(25 * 32 + 16)] = 0;
      break;
    }
    case 32516: {  // asterisk / information
      disc(0xFFFFFF);
      const char* ii[] = {"XX", "XX", "..", "XX", "XX", "XX", "XX", "XX", "XX", "XX"};
      glyph(ii, 10, 15, 9, 0x0000FF);
      break;
    }
    // Of the ids LoadIconA lets through, 32512 and 32517 end here.
    default: {  // application: a window
      for (int y = 4; y < 28; y++)
        for (int x = 3; x < 29; x++) {
          p.at(x, y) = 2;
          bool border = x == 3 || x == 28 || y == 4 || y == 27;
          colors[(size_t)(y * 32 + x)] = border ? 0x000000 : (y < 9 ? 0x000080 : 0xFFFFFF);
        }
      break;
    }
  }
  // Colour values are 0x00RRGGBB words.
  return p;
}

}  // namespace

namespace win {
HCURSOR SystemCursor(LPCSTR id) {
  int n = (int)(ULONG_PTR)id;
  // Mapping before the lookup lets both ids share one cached handle.
  if (n == 32641) n = 32512;  // IDC_ICON is obsolete
  auto it = g_sysCursors.find(n);
  // A system cursor destroyed by mistake comes back on the next use.
  if (it != g_sysCursors.end() && gdi::LookupIcon(it->second)) return it->second;
  HCURSOR c = PicToIcon(MakePic(n), false);
  g_sysCursors[n] = c;
  return c;
}
}  // namespace win

HCURSOR LoadCursorA(HINSTANCE inst, LPCSTR name) {
  if (!name) return nullptr;
  if (!inst) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    int n = (int)(ULONG_PTR)name;
    static const int known[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642,
                                32643, 32644, 32645, 32646, 32648, 32649, 32650, 32651};
    // Unknown ids must be stopped here, because SystemCursor would answer them with an arrow.
    for (int k : known)
      if (k == n) return SystemCursor(name);
    SetLastError(1814L);
    return nullptr;
  }
  if (AfxLoadCursorResource) return AfxLoadCursorResource(inst, name);
  SetLastError(1814L);
  return nullptr;
}

HICON LoadIconA(HINSTANCE inst, LPCSTR name) {
  if (!name) return nullptr;
  if (!inst) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    int n = (int)(ULONG_PTR)name;
    // The range check keeps other ids from getting the default window picture.
    if (n < 32512 || n > 32517) {
      SetLastError(1814L);
      return nullptr;
    }
    auto it = g_sysIcons.find(n);
    if (it != g_sysIcons.end() && gdi::LookupIcon(it->second)) return it->second;
    std::vector<uint32_t> colors;
    Pic p = IconPic(n, colors);
    HICON h = PicToIcon(p, true, &colors);
    g_sysIcons[n] = h;
    return h;
  }
  if (AfxLoadIconResource) return AfxLoadIconResource(inst, name);
  SetLastError(1814L);
  return nullptr;
}

HCURSOR CreateCursor(HINSTANCE, int hx, int hy, int w, int h, const void* andPlane, const void* xorPlane) {
  // The planes carry no length, so the caller must supply h full rows, each padded to 16 bits, for
  // both.
  if (w <= 0 || h <= 0 || !andPlane || !xorPlane || w > 256 || h > 256) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Monochrome cursor: the AND plane above the XOR plane in one bitmap of twice the height.
  int rowBytes = ((w + 15) / 16) * 2;
  // For 32 x 32 a row takes 4 bytes, so each plane has 128 bytes and the buffer 256.
  std::vector<BYTE> bits((size_t)(rowBytes * h * 2));
  memcpy(bits.data(), andPlane, (size_t)(rowBytes * h));
  memcpy(bits.data() + rowBytes * h, xorPlane, (size_t)(rowBytes * h));
  HBITMAP hm = CreateBitmap(w, h * 2, 1, 1, bits.data());
  // The null colour bitmap goes with the double-height mask, which already contains both planes.
  ICONINFO ii{FALSE, (DWORD)hx, (DWORD)hy, hm, nullptr};
  HCURSOR c = CreateIconIndirect(&ii);
  DeleteObject(hm);
  return c;
}

HCURSOR SetCursor(HCURSOR c) {
  HCURSOR old = g_current;
  // Setting the same cursor again does not reach the backend.
  if (c != g_current) {
    g_current = c;
    Tell();
  }
  return old;
}
HCURSOR GetCursor() { return g_current; }
int ShowCursor(BOOL show) {
  // Returns the new count, not the previous one. The backend is told even when visibility stays
  // the same.
  g_showCount += show ? 1 : -1;
  Tell();
  return g_showCount;
}
