// The rebar: a bar of bands, each holding a child window (usually a toolbar) after an
// optional gripper and caption, laid out left to right in rows (RBBS_BREAK starts a new
// row; the last band of a row takes the rest of the width). The band records can be read,
// changed and reordered (RB_GETBANDINFO, RB_SETBANDINFO, RB_MOVEBAND) so that a program can
// save and restore the bar's arrangement.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/commctl_internal.h"

namespace {

// Width set aside for the gripper. Layout, painting and hit testing share it, so a change here
// moves all three together.
const int kGripper = 10;
const int kBorder = 2;
// Records shorter than this lack the fields from cyChild on.
const UINT kSizeWithoutChildSizes = 56;

// In `info`, cx is the width asked for, while `rc` is what the last layout gave; an empty `rc`
// marks a hidden band. Of info.fMask only the RBBIM_HEADERSIZE bit is kept, as a sign that
// cxHeader was set by the caller.
struct Band {
  REBARBANDINFOA info{};  // lpText unused; the text lives in `text`
  std::string text;
  CRect rc;
  int row = 0;
};

// `rows` and `height` are results of the last LayoutRebar, not settings. The image list and font
// are borrowed handles that this code never destroys.
struct Rebar {
  std::vector<Band> bands;
  HIMAGELIST images = nullptr;
  COLORREF bk = CLR_DEFAULT, fg = CLR_DEFAULT;
  HFONT font = nullptr;
  int rows = 0;
  int height = 0;
};
cc::States<Rebar> g_rebarStates;

DWORD StyleRebar(HWND h) { return (DWORD)GetWindowLongA(h, GWL_STYLE); }

// Callers may pass a short or a full record. ValidSize is the least that can be read at all; the
// fields from cyChild on may be touched only when Full holds.
bool ValidSize(UINT cb) { return cb >= kSizeWithoutChildSizes; }
bool Full(UINT cb) { return cb >= REBARBANDINFOA_STORED_SIZE; }

// Width from the band's left edge to where its child area begins. A gripper, a 30-pixel caption
// and no image give 10 + 30 + 6 = 46; a 16-pixel image adds 18 more. A header width set by the
// caller replaces the whole sum.
int HeaderWidth(Rebar* r, const Band& b) {
  if (b.info.fMask & RBBIM_HEADERSIZE) return (int)b.info.cxHeader;
  // RBBS_GRIPPERALWAYS overrides both flags that remove the gripper. PaintRebar repeats this test,
  // and the two must agree or the caption is drawn over the child.
  int w = (b.info.fStyle & (RBBS_NOGRIPPER | RBBS_FIXEDSIZE)) && !(b.info.fStyle & RBBS_GRIPPERALWAYS) ? 2 : kGripper;
  if (!b.text.empty() && !(b.info.fStyle & RBBS_HIDETITLE)) w += cc::TextWidth(r->font, b.text) + 6;
  if (r->images && b.info.iImage >= 0) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(r->images, &cx, &cy);
    w += cx + 2;
  }
  return w;
}

// A child of height 22 gives 26 with the borders; a band with no child size still gets 16 + 4 =
// 20. cyChild counts only for variable-height bands, and only when it exceeds the minimum.
int BandHeight(const Band& b) {
  int ch = (int)b.info.cyMinChild;
  if ((b.info.fStyle & RBBS_VARIABLEHEIGHT) && b.info.cyChild > 0) ch = std::max(ch, (int)b.info.cyChild);
  return std::max(ch, 16) + 2 * kBorder;
}

// Recomputes all band rectangles, places the children and, if resizeSelf is set, fits the bar to
// the result. Changes to the bands pass true. WM_SIZE passes false, because resizing the window
// from there would raise WM_SIZE again.
void LayoutRebar(HWND h, Rebar* r, bool resizeSelf) {
  CRect rc;
  GetClientRect(h, &rc);
  HWND parent = GetParent(h);
  // The width to lay out in comes from the parent, as the bar's own client width may still be the
  // old one.
  if (resizeSelf && parent && !(StyleRebar(h) & CCS_NORESIZE)) {
    CRect pr;
    GetClientRect(parent, &pr);
    rc.right = rc.left + pr.Width();
  }
  int y = 0;
  // These point into r->bands, so no band may be added or removed while the layout runs.
  std::vector<Band*> visible;
  for (Band& b : r->bands) {
    if (b.info.fStyle & RBBS_HIDDEN) {
      b.rc = CRect();
      if (b.info.hwndChild && IsWindow(b.info.hwndChild)) ShowWindow(b.info.hwndChild, SW_HIDE);
      continue;
    }
    visible.push_back(&b);
  }
  // Rows: a break flag or a full row starts the next one.
  std::vector<std::vector<Band*>> rows;
  for (Band* b : visible) {
    // Whether a band joins the row depends on its minimum width, not its cx, while bands already
    // there count with the larger of the two. In a 300-pixel bar with 200 used, a minimum of 120
    // starts a new row and one of 80 stays.
    int minW = HeaderWidth(r, *b) + (int)b->info.cxMinChild + 2 * kBorder;
    int used = 0;
    if (!rows.empty())
      for (Band* o : rows.back()) used += std::max((int)o->info.cx, HeaderWidth(r, *o) + (int)o->info.cxMinChild + 2 * kBorder);
    // A band wider than the bar still gets a row, since the new row takes it without a further
    // check.
    if (rows.empty() || (b->info.fStyle & RBBS_BREAK) || (used + minW > rc.Width() && !rows.back().empty()))
      rows.emplace_back();
    rows.back().push_back(b);
  }
  for (size_t ri = 0; ri < rows.size(); ++ri) {
    int hgt = 0;
    for (Band* b : rows[ri]) hgt = std::max(hgt, BandHeight(*b));
    int bx = 0;
    for (size_t k = 0; k < rows[ri].size(); ++k) {
      Band* b = rows[ri][k];
      int minW = HeaderWidth(r, *b) + (int)b->info.cxMinChild + 2 * kBorder;
      int w = std::max((int)b->info.cx, minW);
      // The last band fills what is left: in a 300-pixel bar, a band of 80 starting at 180 becomes
      // 120 wide.
      if (k + 1 == rows[ri].size()) w = std::max(w, (int)rc.Width() - bx);
      b->rc = CRect(bx, y, bx + w, y + hgt);
      b->row = (int)ri;
      if (b->info.hwndChild && IsWindow(b->info.hwndChild)) {
        // With bx 0, width 200 and a header of 46, the child starts at 48 and is 150 wide. The
        // clamp keeps a wide caller-set header from producing a negative width.
        int cx0 = bx + HeaderWidth(r, *b) + kBorder;
        int cw = std::max(0, bx + w - kBorder - cx0);
        int chh = BandHeight(*b) - 2 * kBorder;
        // Centred vertically when another band makes the row taller. SWP_SHOWWINDOW brings back a
        // child that was hidden along with its band.
        SetWindowPos(b->info.hwndChild, nullptr, cx0, y + (hgt - chh) / 2, cw, chh,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      }
      bx += w;
    }
    y += hgt;
  }
  r->rows = (int)rows.size();
  // The new height is stored before the bar resizes itself. That resize raises WM_SIZE, whose
  // nested layout compares against r->height and would otherwise report the same change a second
  // time.
  int old = r->height;
  r->height = y;
  if (resizeSelf && !(StyleRebar(h) & CCS_NORESIZE)) {
    RECT wr;
    GetWindowRect(h, &wr);
    if (wr.bottom - wr.top != y || wr.right - wr.left != rc.Width())
      SetWindowPos(h, nullptr, 0, 0, rc.Width(), y, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(h, nullptr, TRUE);
  // Sent last, so that a parent querying the bar from its handler finds finished rectangles and
  // the new height.
  if (old != y) cc::SendSimpleNotify(h, RBN_HEIGHTCHANGE);
}

// Merges a caller's record into a band: only fields named in the caller's fMask change, so one
// call can alter a single property. The text is copied, and the caller's buffer need not outlive
// the call. The caller must have checked ValidSize first.
void BandIn(Band& b, const REBARBANDINFOA* in) {
  UINT m = in->fMask;
  REBARBANDINFOA& o = b.info;
  if (m & RBBIM_STYLE) o.fStyle = in->fStyle;
  if (m & RBBIM_COLORS) {
    o.clrFore = in->clrFore;
    o.clrBack = in->clrBack;
  }
  if (m & RBBIM_TEXT) b.text = in->lpText ? in->lpText : "";
  if (m & RBBIM_IMAGE) o.iImage = in->iImage;
  if (m & RBBIM_CHILD) {
    // A replaced child is hidden, not destroyed; it remains a child window of the bar.
    if (o.hwndChild && o.hwndChild != in->hwndChild && IsWindow(o.hwndChild)) ShowWindow(o.hwndChild, SW_HIDE);
    o.hwndChild = in->hwndChild;
  }
  if (m & RBBIM_CHILDSIZE) {
    o.cxMinChild = in->cxMinChild;
    o.cyMinChild = in->cyMinChild;
    // A short record ends before these fields, so reading them would run past the caller's memory.
    if (Full(in->cbSize)) {
      o.cyChild = in->cyChild;
      o.cyMaxChild = in->cyMaxChild;
      o.cyIntegral = in->cyIntegral;
    }
  }
  if (m & RBBIM_SIZE) o.cx = in->cx;
  if (m & RBBIM_BACKGROUND) o.hbmBack = in->hbmBack;
  if (m & RBBIM_ID) o.wID = in->wID;
  if (Full(in->cbSize)) {
    if (m & RBBIM_IDEALSIZE) o.cxIdeal = in->cxIdeal;
    if (m & RBBIM_LPARAM) o.lParam = in->lParam;
    if (m & RBBIM_HEADERSIZE) o.cxHeader = in->cxHeader;
  }
  o.fMask |= m & (RBBIM_HEADERSIZE);
}

// The counterpart of BandIn: fills only what the caller's fMask asks for, and the later fields
// only if the record is long enough to hold them.
void BandOut(Rebar* r, const Band& b, REBARBANDINFOA* out) {
  UINT m = out->fMask;
  const REBARBANDINFOA& o = b.info;
  if (m & RBBIM_STYLE) out->fStyle = o.fStyle;
  if (m & RBBIM_COLORS) {
    out->clrFore = o.clrFore;
    out->clrBack = o.clrBack;
  }
  if (m & RBBIM_TEXT) {
    // lpText is the caller's buffer and cch its size; without both, no text is written.
    if (out->lpText && out->cch) cc::CopyOut(b.text, out->lpText, (int)out->cch);
  }
  if (m & RBBIM_IMAGE) out->iImage = o.iImage;
  if (m & RBBIM_CHILD) out->hwndChild = o.hwndChild;
  if (m & RBBIM_CHILDSIZE) {
    out->cxMinChild = o.cxMinChild;
    out->cyMinChild = o.cyMinChild;
    if (Full(out->cbSize)) {
      out->cyChild = o.cyChild;
      out->cyMaxChild = o.cyMaxChild;
      out->cyIntegral = o.cyIntegral;
    }
  }
  // Reports the width on screen, so a band with cx 100 stretched to 300 reads back as 300. A
  // hidden band has no rectangle and reports its cx.
  if (m & RBBIM_SIZE) out->cx = b.rc.IsRectEmpty() ? o.cx : (UINT)b.rc.Width();
  if (m & RBBIM_BACKGROUND) out->hbmBack = o.hbmBack;
  if (m & RBBIM_ID) out->wID = o.wID;
  if (Full(out->cbSize)) {
    if (m & RBBIM_IDEALSIZE) out->cxIdeal = o.cxIdeal;
    if (m & RBBIM_LPARAM) out->lParam = o.lParam;
    // The effective width, measured if the caller never set one.
    if (m & RBBIM_HEADERSIZE) out->cxHeader = (UINT)HeaderWidth(r, b);
  }
}

void PaintRebar(HWND h, Rebar* r, HDC dc) {
  CRect rc;
  GetClientRect(h, &rc);
  HBRUSH bk = CreateSolidBrush(r->bk == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : r->bk);
  FillRect(dc, &rc, bk);
  DeleteObject(bk);
  HGDIOBJ of = SelectObject(dc, cc::FontOr(r->font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, r->fg == CLR_DEFAULT ? GetSysColor(COLOR_BTNTEXT) : r->fg);
  for (const Band& b : r->bands) {
    if (b.rc.IsRectEmpty()) continue;
    CRect e = b.rc;
    if (StyleRebar(h) & RBS_BANDBORDERS) DrawEdge(dc, &e, EDGE_ETCHED, BF_RECT);
    // Starting kBorder in and giving the caption 4 spare pixels uses up the 6 that HeaderWidth
    // adds: with a gripper and a 30-pixel caption, 2 + 10 + 30 + 4 ends at 46, just where the
    // header does.
    int x = b.rc.left + kBorder;
    bool grip = !((b.info.fStyle & (RBBS_NOGRIPPER | RBBS_FIXEDSIZE)) && !(b.info.fStyle & RBBS_GRIPPERALWAYS));
    if (grip) {
      CRect g(x + 1, b.rc.top + 3, x + 4, b.rc.bottom - 3);
      DrawEdge(dc, &g, BDR_RAISEDINNER, BF_RECT);
      x += kGripper;
    }
    if (r->images && b.info.iImage >= 0) {
      int cx = 0, cy = 0;
      ImageList_GetIconSize(r->images, &cx, &cy);
      ImageList_Draw(r->images, b.info.iImage, dc, x, b.rc.top + (b.rc.Height() - cy) / 2, ILD_TRANSPARENT);
      x += cx + 2;
    }
    if (!b.text.empty() && !(b.info.fStyle & RBBS_HIDETITLE)) {
      CRect t(x, b.rc.top, x + cc::TextWidth(r->font, b.text) + 4, b.rc.bottom);
      DrawTextA(dc, b.text.c_str(), (int)b.text.size(), &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
  }
  SelectObject(dc, of);
}

LRESULT CALLBACK RebarProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Rebar* r = g_rebarStates.Get(h);
  // Past this line r is null only for WM_NCCREATE, which has no case of its own and so reaches
  // DefControlProc. A new case can use r unchecked as long as it is for another message.
  if (!r && msg != WM_NCCREATE) return DefWindowProcA(h, msg, wp, lp);
  switch (msg) {
    case WM_SETFONT:
      r->font = (HFONT)wp;
      return 0;
    case WM_GETFONT:
      return (LRESULT)r->font;
    case WM_SIZE: LayoutRebar(h, r, false); return 0;
    case WM_NOTIFY:
    case WM_COMMAND: {
      // Children's messages go on to the rebar's parent.
      HWND parent = GetParent(h);
      return parent ? SendMessageA(parent, msg, wp, lp) : 0;
    }
    case RB_INSERTBANDA: {
      auto* in = (const REBARBANDINFOA*)lp;
      if (!in || !ValidSize(in->cbSize)) return FALSE;
      // An index of -1, or one past the end, appends the band.
      int at = (int)wp < 0 || (int)wp > (int)r->bands.size() ? (int)r->bands.size() : (int)wp;
      Band b;
      b.info.cbSize = sizeof(REBARBANDINFOA);
      // Defaults go in before BandIn so that the caller's fields override them. Index -1 means no
      // image; the zero left by initialisation would show the first one.
      b.info.iImage = -1;
      b.info.clrFore = CLR_DEFAULT;
      b.info.clrBack = CLR_DEFAULT;
      BandIn(b, in);
      // LayoutRebar positions children in the bar's client coordinates, so the bar must be their
      // parent by then.
      if (b.info.hwndChild && GetParent(b.info.hwndChild) != h) SetParent(b.info.hwndChild, h);
      r->bands.insert(r->bands.begin() + at, b);
      LayoutRebar(h, r, true);
      return TRUE;
    }
    case RB_DELETEBAND: {
      int i = (int)wp;
      if (i < 0 || i >= (int)r->bands.size()) return FALSE;
      // Fetched before the erase, which destroys the band's record. The window itself survives,
      // hidden.
      HWND child = r->bands[(size_t)i].info.hwndChild;
      r->bands.erase(r->bands.begin() + i);
      if (child && IsWindow(child)) ShowWindow(child, SW_HIDE);
      LayoutRebar(h, r, true);
      return TRUE;
    }
    case RB_GETBANDCOUNT:
      return (LRESULT)r->bands.size();
    case RB_GETBANDINFOA:
    case RB_GETBANDINFO_OLD: {
      int i = (int)wp;
      auto* out = (REBARBANDINFOA*)lp;
      if (!out || !ValidSize(out->cbSize) || i < 0 || i >= (int)r->bands.size()) return FALSE;
      BandOut(r, r->bands[(size_t)i], out);
      return TRUE;
    }
    case RB_SETBANDINFOA: {
      int i = (int)wp;
      auto* in = (const REBARBANDINFOA*)lp;
      if (!in || !ValidSize(in->cbSize) || i < 0 || i >= (int)r->bands.size()) return FALSE;
      BandIn(r->bands[(size_t)i], in);
      HWND child = r->bands[(size_t)i].info.hwndChild;
      if (child && GetParent(child) != h) SetParent(child, h);
      LayoutRebar(h, r, true);
      return TRUE;
    }
    case RB_MOVEBAND: {
      // `to` is the index the band ends up with, counted after its removal: moving 0 to 2 in A B C
      // D gives B C A D. Since `to` is below n, the insert position is valid even in the shortened
      // list.
      int from = (int)wp, to = (int)lp, n = (int)r->bands.size();
      if (from < 0 || from >= n || to < 0 || to >= n) return FALSE;
      Band b = r->bands[(size_t)from];
      r->bands.erase(r->bands.begin() + from);
      r->bands.insert(r->bands.begin() + to, b);
      LayoutRebar(h, r, true);
      return TRUE;
    }
    case RB_SHOWBAND: {
      int i = (int)wp;
      if (i < 0 || i >= (int)r->bands.size()) return FALSE;
      UINT& st = r->bands[(size_t)i].info.fStyle;
      // Only the flag changes here; the layout that follows hides or shows the child.
      st = lp ? (st & ~(UINT)RBBS_HIDDEN) : (st | RBBS_HIDDEN);
      LayoutRebar(h, r, true);
      return TRUE;
    }
    case RB_IDTOINDEX:
      for (size_t i = 0; i < r->bands.size(); ++i)
        if (r->bands[i].info.wID == (UINT)wp) return (LRESULT)i;
      return -1;
    case RB_GETRECT: {
      int i = (int)wp;
      if (!lp || i < 0 || i >= (int)r->bands.size()) return FALSE;
      *(RECT*)lp = r->bands[(size_t)i].rc;
      return TRUE;
    }
    case RB_GETBANDBORDERS: {
      int i = (int)wp;
      if (!lp || i < 0 || i >= (int)r->bands.size()) return FALSE;
      *(RECT*)lp = RECT{HeaderWidth(r, r->bands[(size_t)i]) + kBorder, kBorder, kBorder, kBorder};
      return TRUE;
    }
    case RB_GETROWCOUNT:
      return r->rows;
    case RB_GETBARHEIGHT:
      return r->height;
    // wp is a band index, not a row number. All bands of a row share its height, so any of them
    // gives the answer; a hidden band gives 0.
    case RB_GETROWHEIGHT: {
      int i = (int)wp;
      if (i < 0 || i >= (int)r->bands.size()) return 0;
      return r->bands[(size_t)i].rc.Height();
    }
    case RB_MINIMIZEBAND:
    case RB_MAXIMIZEBAND: {
      int i = (int)wp;
      if (i < 0 || i >= (int)r->bands.size()) return 0;
      Band& b = r->bands[(size_t)i];
      // Minimizing asks for the least width the layout would grant anyway. Maximizing asks for the
      // ideal width if lp is set and one is known, otherwise for 0x7fff, which uses up the row and
      // sends the next visible band to a new one.
      if (msg == RB_MINIMIZEBAND)
        b.info.cx = (UINT)(HeaderWidth(r, b) + (int)b.info.cxMinChild + 2 * kBorder);
      else
        b.info.cx = lp && b.info.cxIdeal ? b.info.cxIdeal + HeaderWidth(r, b) + 2 * kBorder : 0x7fff;
      LayoutRebar(h, r, true);
      return 0;
    }
    case RB_HITTEST: {
      auto* ht = (RBHITTESTINFO*)lp;
      if (!ht) return -1;
      ht->iBand = -1;
      ht->flags = RBHT_NOWHERE;
      for (size_t i = 0; i < r->bands.size(); ++i) {
        const Band& b = r->bands[i];
        // Hidden bands have an empty rectangle, which contains no point, so they are never hit.
        if (!b.rc.PtInRect(ht->pt)) continue;
        ht->iBand = (int)i;
        int hx = b.rc.left + HeaderWidth(r, b);
        // For a band at 0 with a header of 46, x 5 is on the gripper, 30 on the caption and 60 on
        // the client part.
        ht->flags = ht->pt.x < b.rc.left + kGripper ? RBHT_GRABBER : ht->pt.x < hx ? RBHT_CAPTION : RBHT_CLIENT;
        break;
      }
      return ht->iBand;
    }
    case RB_SETBARINFO: {
      auto* bi = (const REBARINFO*)lp;
      if (!bi) return FALSE;
      if (bi->fMask & RBIM_IMAGELIST) r->images = bi->himl;
      // The image width is part of every header that shows an image, so the children may have to
      // move.
      LayoutRebar(h, r, true);
      return TRUE;
    }
    case RB_GETBARINFO: {
      auto* bi = (REBARINFO*)lp;
      if (!bi) return FALSE;
      if (bi->fMask & RBIM_IMAGELIST) bi->himl = r->images;
      return TRUE;
    }
    case RB_SETBKCOLOR:
    case RB_SETTEXTCOLOR: {
      COLORREF& c = msg == RB_SETBKCOLOR ? r->bk : r->fg;
      COLORREF old = c;
      c = (COLORREF)lp;
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case RB_GETBKCOLOR:
      // Answers with the colour actually painted, so CLR_DEFAULT is not returned here, though
      // RB_SETBKCOLOR may return it as the old value.
      return r->bk == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : r->bk;
    case RB_GETTEXTCOLOR:
      return r->fg == CLR_DEFAULT ? GetSysColor(COLOR_BTNTEXT) : r->fg;
    case RB_SIZETORECT: LayoutRebar(h, r, false); return TRUE;
    default: return cc::DefControlProc(g_rebarStates, h, msg, wp, lp, PaintRebar);
  }
  return DefWindowProcA(h, msg, wp, lp);
}

// Lowest byte first whatever the machine's own order: 0x12345678 is written as 78 56 34 12. Get32
// reads the same order back.
void Put32(BYTE* p, DWORD v) {
  p[0] = (BYTE)v;
  p[1] = (BYTE)(v >> 8);
  p[2] = (BYTE)(v >> 16);
  p[3] = (BYTE)(v >> 24);
}
DWORD Get32(const BYTE* p) { return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24); }

}  // namespace

void CommctlRegisterRebar() { cc::RegisterControlClass(REBARCLASSNAMEA, RebarProc, true); }

// Writes 20 fields of 4 bytes each, 80 in all, at fixed offsets that do not depend on the pointer
// size of the build. Text pointer, child window and bitmap are written as 0, as they mean nothing
// outside the running process. lParam keeps only its low 32 bits.
void RebarBandInfoToStored(const REBARBANDINFOA& b, BYTE out[REBARBANDINFOA_STORED_SIZE]) {
  const DWORD f[20] = {b.cbSize, b.fMask, b.fStyle, b.clrFore, b.clrBack, 0 /*lpText*/, b.cch, (DWORD)b.iImage,
                       0 /*hwndChild*/, b.cxMinChild, b.cyMinChild, b.cx, 0 /*hbmBack*/, b.wID, b.cyChild,
                       b.cyMaxChild, b.cyIntegral, b.cxIdeal, (DWORD)b.lParam, b.cxHeader};
  for (int i = 0; i < 20; ++i) Put32(out + 4 * i, f[i]);
}

// The offsets must match the field order in RebarBandInfoToStored; 20, 32 and 48 are skipped, so
// the pointer and handles stay null. fMask returns as stored: if it still has RBBIM_TEXT or
// RBBIM_CHILD, BandIn would take those nulls as an empty caption or no child, so fill them in or
// clear the bits first.
void RebarBandInfoFromStored(const BYTE in[REBARBANDINFOA_STORED_SIZE], REBARBANDINFOA* b) {
  *b = REBARBANDINFOA{};
  b->cbSize = Get32(in);
  b->fMask = Get32(in + 4);
  b->fStyle = Get32(in + 8);
  b->clrFore = Get32(in + 12);
  b->clrBack = Get32(in + 16);
  b->cch = Get32(in + 24);
  b->iImage = (int)Get32(in + 28);
  b->cxMinChild = Get32(in + 36);
  b->cyMinChild = Get32(in + 40);
  b->cx = Get32(in + 44);
  b->wID = Get32(in + 52);
  b->cyChild = Get32(in + 56);
  b->cyMaxChild = Get32(in + 60);
  b->cyIntegral = Get32(in + 64);
  b->cxIdeal = Get32(in + 68);
  // Going through LONG restores the sign in a 64-bit build: a stored 0xFFFFFFFF becomes -1 again.
  b->lParam = (LPARAM)(LONG)Get32(in + 72);
  b->cxHeader = Get32(in + 76);
}
