// The progress bar: a sunken well filled from the minimum end up to the position, in blocks
// (or smooth with PBS_SMOOTH), horizontal or (PBS_VERTICAL) from the bottom up.
#include <algorithm>

#include "platform/controls/commctl_internal.h"

namespace {

// One record per window. CLR_DEFAULT in either colour is resolved to a system colour at each
// paint, so a changed system palette shows at the next repaint.
struct Progress {
  int low = 0;
  int high = 100;
  int pos = 0;
  int step = 10;
  COLORREF bar = CLR_DEFAULT;
  COLORREF back = CLR_DEFAULT;
};
cc::States<Progress> g_progressStates;

// The upper limit is applied first and the lower last, so with inverted limits the lower one wins:
// low 10, high 5 gives 10 for any v.
int Clamp(const Progress* p, int v) { return std::max(p->low, std::min(p->high, v)); }

void PaintProgress(HWND h, Progress* p, HDC dc) {
  CRect rc;
  GetClientRect(h, &rc);
  DWORD style = (DWORD)GetWindowLongA(h, GWL_STYLE);
  CRect well = rc;
  DrawEdge(dc, &well, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  HBRUSH bk = CreateSolidBrush(p->back == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : p->back);
  FillRect(dc, &well, bk);
  DeleteObject(bk);
  well.DeflateRect(1, 1);
  // An empty or inverted range leaves the well bare and keeps the division below from dividing by
  // zero.
  int range = p->high - p->low;
  if (range <= 0 || well.IsRectEmpty()) return;
  bool vert = (style & PBS_VERTICAL) != 0;
  int len = vert ? well.bottom - well.top : well.right - well.left;
  // The product is taken in 64 bits because position times length can exceed an int. Position 30
  // in 0..100 over 200 pixels fills 60.
  int filled = (int)((long long)(p->pos - p->low) * len / range);
  HBRUSH bar = CreateSolidBrush(p->bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : p->bar);
  if (style & PBS_SMOOTH) {
    RECT f = well;
    if (vert)
      f.top = f.bottom - filled;
    else
      f.right = f.left + filled;
    FillRect(dc, &f, bar);
  } else {
    // Blocks two thirds of the bar's thickness wide with a 2-pixel gap.
    int thick = vert ? well.right - well.left : well.bottom - well.top;
    int block = std::max(2, thick * 2 / 3);
    // A block that starts before the filled length is drawn whole and cut only at the end of the
    // well. With thickness 15 blocks are 10 wide and start at 0, 12, 24; a filled length of 30
    // shows three, ending at 34.
    for (int at = 0; at < filled; at += block + 2) {
      int n = std::min(block, len - at);
      RECT b = well;
      if (vert) {
        b.bottom = well.bottom - at;
        b.top = b.bottom - n;
      } else {
        b.left = well.left + at;
        b.right = b.left + n;
      }
      FillRect(dc, &b, bar);
    }
  }
  DeleteObject(bar);
}

// No erase is requested, since PaintProgress refills the whole well each time.
void RedrawProgress(HWND h) { InvalidateRect(h, nullptr, FALSE); }

LRESULT CALLBACK ProgressProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Progress* p = g_progressStates.Get(h);
  switch (msg) {
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
      if (!p) return 0;
      // Taken before the limits change; the reply has room for just the low 16 bits of each.
      LRESULT old = MAKELONG((WORD)p->low, (WORD)p->high);
      if (msg == PBM_SETRANGE) {
        // Going through short keeps the sign: 0xFFF6 becomes -10, not 65526.
        p->low = (int)(short)LOWORD(lp);
        p->high = (int)(short)HIWORD(lp);
      } else {
        p->low = (int)wp;
        p->high = (int)lp;
      }
      // PaintProgress relies on the position lying inside the range, so new limits pull it in at
      // once.
      p->pos = Clamp(p, p->pos);
      RedrawProgress(h);
      return old;
    }
    case PBM_GETRANGE: {
      if (!p) return 0;
      if (lp) {
        auto* r = (PBRANGE*)lp;
        r->iLow = p->low;
        r->iHigh = p->high;
      }
      return wp ? p->low : p->high;
    }
    case PBM_SETPOS:
    case PBM_DELTAPOS:
    case PBM_STEPIT: {
      if (!p) return 0;
      int old = p->pos;
      int v = msg == PBM_SETPOS ? (int)wp : msg == PBM_DELTAPOS ? p->pos + (int)wp : p->pos + p->step;
      if (msg == PBM_STEPIT && p->high > p->low) {
        // Stepping past an end starts over from the other end.
        int range = p->high - p->low;
        // With 0..100 and step 10, 95 goes to 105 and wraps to 5. With step -10, 5 goes to -5 and
        // wraps to 95. Landing exactly on a limit does not wrap.
        if (v > p->high) v = p->low + (v - p->high) % range;
        if (v < p->low) v = p->high - (p->low - v) % range;
      }
      // Setting or adding a delta stops at the limits here; a step has already been wrapped into
      // them.
      p->pos = Clamp(p, v);
      if (p->pos != old) RedrawProgress(h);
      return old;
    }
    case PBM_SETSTEP: {
      if (!p) return 0;
      int old = p->step;
      p->step = (int)wp;
      return old;
    }
    case PBM_GETPOS:
      return p ? p->pos : 0;
    case PBM_SETBARCOLOR:
    case PBM_SETBKCOLOR: {
      if (!p) return CLR_DEFAULT;
      COLORREF& c = msg == PBM_SETBARCOLOR ? p->bar : p->back;
      COLORREF old = c;
      c = (COLORREF)lp;
      RedrawProgress(h);
      return old;
    }
    default: return cc::DefControlProc(g_progressStates, h, msg, wp, lp, PaintProgress);
  }
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

void CommctlRegisterProgress() { cc::RegisterControlClass(PROGRESS_CLASSA, ProgressProc, false); }
