// Painting: update regions, WM_PAINT / WM_NCPAINT / WM_ERASEBKGND, window and screen device
// contexts on the top-levels' backing surfaces, scrolling of window pixels, the default
// non-client look (classic frame, caption, buttons, scroll bars) and the composition of the
// virtual screen.
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/gdi/dc_internal.h"
#include "platform/gdi/text.h"
#include "platform/win/menu.h"
#include "platform/win/wm_internal.h"

#define ERROR_INVALID_WINDOW_HANDLE 1400L

namespace win {
void NoteBeginPaint();
}

using namespace win;

namespace {

// What ReleaseDC must know about a handed-out DC. GetDCEx and BeginPaint register their DCs here.
// A DC missing from the map is not released by ReleaseDC (it returns 0) and marks nothing dirty.
struct DcInfo {
  HWND hwnd = nullptr;
  bool own = false;     // CS_OWNDC: survives ReleaseDC
  bool screen = false;  // a screen DC
};
std::unordered_map<HDC, DcInfo> g_dcs;
// The window given to LockWindowUpdate. It is kept as a handle and looked up at each use, so a
// window destroyed in the meantime no longer counts as locked.
HWND g_locked = nullptr;
cairo_surface_t* g_screen = nullptr;
// Screen area, in screen coordinates, that ComposeScreen has to rebuild. MarkScreenDirty adds to
// it, a change of screen size fills it completely, and ComposeScreen empties it.
gdi::Region g_screenDirty;
cairo_surface_t* g_scratch = nullptr;  // target of DCs of windows that are nowhere on screen

RECT Offset(RECT r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
// The window in its own coordinates, with the top-left corner at 0,0: a rect of {100, 50, 300,
// 200} gives {0, 0, 200, 150}.
RECT WindowBox(const Wnd* w) { return {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top}; }

gdi::Region SubtractRegion(const gdi::Region& a, const gdi::Region& b) { return gdi::Region::Combine(a, b, RGN_DIFF); }

// Window region of c (window coordinates of c) placed at `at`, or its rectangle.
gdi::Region ShapeOf(const Wnd* c, POINT at) {
  gdi::Region r;
  if (c->windowRgn) {
    r = *c->windowRgn;
    // The region may reach past the window, so it is cut to the window's box. Otherwise the window
    // would hide, or claim, pixels outside its own rectangle.
    r.IntersectWith(gdi::Region(WindowBox(c)));
  } else {
    r.SetRect(WindowBox(c));
  }
  r.Offset(at.x, at.y);
  return r;
}

// Wraps a copy of the region in a GDI handle for functions that take only handles. The caller owns
// the handle and must delete it.
HRGN NewRgn(const gdi::Region& r) {
  HRGN h = CreateRectRgn(0, 0, 0, 0);
  if (gdi::RegionObj* o = gdi::LookupRegion(h)) o->rgn = r;
  return h;
}

}  // namespace

// ---- Visible regions ---------------------------------------------------------------------------------------
namespace win {

// Computes the part of w that can be drawn on, starting from its shape and cutting away children,
// ancestors' limits and siblings above. The result is in window coordinates of w even when
// `client` is set, so callers that need client coordinates shift it by -client.left, -client.top.
// It is empty for a window that is not really visible.
gdi::Region VisibleRegion(const Wnd* w, bool client, bool clipChildren, bool clipSiblings) {
  gdi::Region vis;
  if (!ReallyVisible(w)) return vis;
  vis = client ? gdi::Region(w->client) : ShapeOf(w, POINT{0, 0});
  if (client && w->windowRgn) vis.IntersectWith(*w->windowRgn);
  POINT me = WindowOrigin(w);
  // Children of w, as far as they show: a child reaching past the client area (a maximised MDI
  // child's frame) is cut off at its edge and leaves w's borders to w.
  if (clipChildren || (w->style & WS_CLIPCHILDREN)) {
    for (const Wnd* c : w->children) {
      if (!(c->style & WS_VISIBLE)) continue;
      POINT at{w->client.left + c->rect.left, w->client.top + c->rect.top};
      gdi::Region shown = ShapeOf(c, at);
      shown.IntersectWith(gdi::Region(w->client));
      vis = SubtractRegion(vis, shown);
    }
  }
  // Ancestors' client areas and siblings above each level.
  const Wnd* cur = w;
  bool first = true;
  // The walk ends at the top-level window and ignores other top-levels in front of it. Each
  // top-level has its own surface, and ComposeScreen settles how they overlap.
  while (cur->parent && !IsTopLevel(cur)) {
    const Wnd* p = cur->parent;
    POINT pc = ClientOrigin(p);
    // The parent's client area expressed in w's window coordinates, by the difference of the two
    // origins. With the parent's client origin at 110,130 and w at 150,160, the rectangle starts
    // at -40,-30.
    RECT pcr = Offset(RECT{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top}, pc.x - me.x,
                      pc.y - me.y);
    vis.IntersectWith(gdi::Region(pcr));
    if (p->windowRgn) {
      POINT po = WindowOrigin(p);
      gdi::Region pr = *p->windowRgn;
      pr.Offset(po.x - me.x, po.y - me.y);
      vis.IntersectWith(pr);
    }
    // `clipSiblings` counts only for w itself. Further up, each ancestor's own WS_CLIPSIBLINGS
    // style decides.
    if ((cur->style & WS_CLIPSIBLINGS) || (first && clipSiblings)) {
      for (const Wnd* s : p->children) {
        // The children list runs from the topmost window to the bottom one, so only the siblings
        // before `cur` lie above it. Changing that order would break clipping here and the
        // painting order in ComposeScreen.
        if (s == cur) break;
        if (!(s->style & WS_VISIBLE)) continue;
        POINT so = WindowOrigin(s);
        vis = SubtractRegion(vis, ShapeOf(s, POINT{so.x - me.x, so.y - me.y}));
      }
    }
    first = false;
    cur = p;
  }
  return vis;
}

}  // namespace win

// ---- Invalidation --------------------------------------------------------------------------------------------
namespace win {

// Adds an area to the pending painting of w and passes it down to the children it touches. `rgn`
// is in window coordinates of w, while the stored update region is in client coordinates. A hidden
// window, or one with redraw switched off, stops the walk, so its children are left alone as well.
// No messages are sent.
void InvalidateWindowRegion(Wnd* w, const gdi::Region& rgn, bool erase, bool allChildren, bool frame) {
  if (!ReallyVisible(w) || w->redrawOff || rgn.IsEmpty()) return;
  gdi::Region part = rgn;
  part.IntersectWith(gdi::Region(w->client));
  if (!part.IsEmpty()) {
    part.Offset(-w->client.left, -w->client.top);
    w->update = gdi::Region::Combine(w->update, part, RGN_OR);
    if (erase) w->erase = true;
  }
  if (frame) {
    // The frame has no region of its own. Touching any part of it sets one flag, and the whole
    // frame is painted later.
    gdi::Region nc = SubtractRegion(rgn, gdi::Region(w->client));
    nc.IntersectWith(gdi::Region(WindowBox(w)));
    if (!nc.IsEmpty()) w->ncPaint = true;
  }
  // A window with WS_CLIPCHILDREN never draws over its children, so they need no repaint unless
  // the caller asks for all of them.
  if (allChildren || !(w->style & WS_CLIPCHILDREN)) {
    for (Wnd* c : w->children) {
      if (!(c->style & WS_VISIBLE)) continue;
      gdi::Region cr = rgn;
      // From w's window coordinates to the child's. With client.left 4 and the child at 10, an
      // edge at 20 becomes 20 - 14 = 6.
      cr.Offset(-(w->client.left + c->rect.left), -(w->client.top + c->rect.top));
      cr.IntersectWith(gdi::Region(WindowBox(c)));
      // `frame` is true for children whatever the caller passed, because a child's borders lie
      // inside its parent's client area and are damaged along with it.
      if (!cr.IsEmpty()) InvalidateWindowRegion(c, cr, erase, allChildren, true);
    }
  }
}

bool NeedsPaint(const Wnd* w) {
  return (!w->update.IsEmpty() || w->internalPaint || w->ncPaint) && !w->redrawOff && ReallyVisible(w);
}

// Searches depth first for the next window to paint, so a parent comes before its own descendants.
// The root itself is not tested. Hidden windows and windows with redraw off are skipped with
// everything below them.
Wnd* FindPaintWindow(Wnd* root, HWND filter) {
  for (Wnd* c : root->children) {
    if (!(c->style & WS_VISIBLE) || c->redrawOff) continue;
    // With a filter, only that window and its descendants match. The search still goes down
    // through windows that do not match, since the filter window may lie deeper.
    bool match = !filter || c->hwnd == filter || IsChild(filter, c->hwnd);
    if (match && NeedsPaint(c)) return c;
    if (Wnd* d = FindPaintWindow(c, filter)) return d;
  }
  return nullptr;
}

}  // namespace win

// Works in fixed steps: find the area, invalidate, validate, then paint at once if asked. Painting
// comes last so that it sees the update regions the earlier steps left. `rcUpdate` and `hrgn` are
// in client coordinates; the region wins when both are given, and both are ignored when h is null.
BOOL RedrawWindow(HWND h, const RECT* rcUpdate, HRGN hrgn, UINT flags) {
  Wnd* w = h ? FromHandle(h) : Desktop();
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (w == Desktop() && !h) {
    // The whole screen: every top-level.
    BOOL ok = TRUE;
    for (Wnd* c : std::vector<Wnd*>(w->children))
      if (FromHandle(c->hwnd)) ok &= RedrawWindow(c->hwnd, nullptr, nullptr, flags | RDW_FRAME);
    // The desktop background between the windows has to be composed again too, not only the
    // windows.
    MarkScreenDirty(Desktop()->rect);
    return ok;
  }
  // The area in window coordinates.
  gdi::Region area;
  if (hrgn) {
    gdi::RegionObj* o = gdi::LookupRegion(hrgn);
    // A handle that is not a region leaves the area empty, so nothing is invalidated or validated.
    if (o) area = o->rgn;
    area.Offset(w->client.left, w->client.top);
  } else if (rcUpdate) {
    area.SetRect(Offset(*rcUpdate, w->client.left, w->client.top));
  } else {
    area.SetRect((flags & RDW_FRAME) ? WindowBox(w) : w->client);
  }
  bool children = (flags & RDW_ALLCHILDREN) != 0;
  if (flags & RDW_INVALIDATE) {
    if (flags & RDW_NOCHILDREN) {
      // Only this window, whatever its clipping style.
      DWORD saved = w->style;
      std::vector<Wnd*> kids;
      // Taking the child list away for the call leaves InvalidateWindowRegion nothing to descend
      // into, even when w lacks WS_CLIPCHILDREN. The list must be put back before anything else
      // looks at the window tree.
      kids.swap(w->children);
      InvalidateWindowRegion(w, area, (flags & RDW_ERASE) != 0, false, (flags & RDW_FRAME) != 0);
      w->children.swap(kids);
      w->style = saved;
    } else {
      InvalidateWindowRegion(w, area, (flags & RDW_ERASE) != 0, children, (flags & RDW_FRAME) != 0);
    }
  }
  // This flag makes NeedsPaint true without any update region. BeginPaint then hands out a DC with
  // an empty visible area.
  if ((flags & RDW_INTERNALPAINT) && ReallyVisible(w)) w->internalPaint = true;
  if (flags & RDW_VALIDATE) {
    std::vector<Wnd*> todo{w};
    while (!todo.empty()) {
      Wnd* x = todo.back();
      todo.pop_back();
      gdi::Region a = area;
      if (x != w) {
        POINT xo = WindowOrigin(x), wo = WindowOrigin(w);
        // The area moves into the descendant's window coordinates. With w at 100,100 and x at
        // 130,120 the shift is -30,-20.
        a.Offset(wo.x - xo.x, wo.y - xo.y);
      }
      gdi::Region c = a;
      c.IntersectWith(gdi::Region(x->client));
      c.Offset(-x->client.left, -x->client.top);
      x->update = SubtractRegion(x->update, c);
      if (flags & RDW_NOERASE) x->erase = false;
      if (flags & RDW_NOFRAME) x->ncPaint = false;
      if (flags & RDW_NOINTERNALPAINT) x->internalPaint = false;
      // With nothing left to paint there is nothing to erase either. A leftover flag would erase
      // on the next invalidation even if that one did not ask for it.
      if (x->update.IsEmpty()) x->erase = false;
      if (children)
        for (Wnd* k : x->children) todo.push_back(k);
    }
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    // The handles are collected before any message goes out, parents ahead of their children.
    // Message handlers may destroy windows, so the loop below looks up each handle again instead
    // of keeping pointers.
    std::vector<HWND> order;
    std::vector<Wnd*> todo{w};
    while (!todo.empty()) {
      Wnd* x = todo.front();
      todo.erase(todo.begin());
      order.push_back(x->hwnd);
      if (!(flags & RDW_NOCHILDREN))
        for (Wnd* k : x->children) todo.push_back(k);
    }
    for (HWND o : order) {
      Wnd* x = FromHandle(o);
      if (!x || !NeedsPaint(x)) continue;
      if (flags & RDW_UPDATENOW) {
        SendMessageA(o, WM_PAINT, 0, 0);
        // A handler may answer WM_PAINT without calling BeginPaint. If no update region remains,
        // the leftover flags are dropped so the window does not ask to be painted forever. A
        // region that is still there stays pending.
        if ((x = FromHandle(o)) && NeedsPaint(x) && x->update.IsEmpty()) x->internalPaint = false, x->ncPaint = false;
      } else {
        // Only RDW_ERASENOW was given: frame and background are painted now, while the update
        // region stays for a later WM_PAINT. Both flags are cleared before their message is sent,
        // so a request made by the handler is not lost.
        if (x->ncPaint) {
          x->ncPaint = false;
          SendNcPaint(x, (HRGN)1);
        }
        if ((x = FromHandle(o)) && x->erase) {
          x->erase = false;
          HDC dc = GetDCEx(o, nullptr, DCX_CACHE | DCX_INTERSECTUPDATE);
          if (dc) {
            SendMessageA(o, WM_ERASEBKGND, (WPARAM)dc, 0);
            ReleaseDC(o, dc);
          }
        }
      }
    }
  }
  return TRUE;
}

BOOL InvalidateRect(HWND h, const RECT* rc, BOOL erase) {
  // Without a window the whole screen is repainted, and the background is erased whatever `erase`
  // says.
  if (!h) return RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return RedrawWindow(h, rc, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}
BOOL InvalidateRgn(HWND h, HRGN rgn, BOOL erase) {
  if (!rgn) return InvalidateRect(h, nullptr, erase);
  return RedrawWindow(h, nullptr, rgn, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}
BOOL ValidateRect(HWND h, const RECT* rc) {
  if (!h) return RedrawWindow(nullptr, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  Wnd* w = FromHandle(h);
  if (!w) return FALSE;
  BOOL r = RedrawWindow(h, rc, nullptr, RDW_VALIDATE);
  // Validating the whole window also cancels a pending internal paint, which has no region that
  // RDW_VALIDATE could remove. Validating only a rectangle leaves it pending.
  if (!rc && (w = FromHandle(h))) w->internalPaint = false;
  return r;
}
BOOL ValidateRgn(HWND h, HRGN rgn) {
  if (!rgn) return ValidateRect(h, nullptr);
  return RedrawWindow(h, nullptr, rgn, RDW_VALIDATE);
}
// Sends WM_PAINT directly to this one window if it has something pending. Children are not painted
// here; RedrawWindow with RDW_UPDATENOW does that.
BOOL UpdateWindow(HWND h) {
  Wnd* w = FromHandle(h);
  if (!w) return FALSE;
  if (NeedsPaint(w)) {
    SendMessageA(h, WM_PAINT, 0, 0);
    if ((w = FromHandle(h)) && w->update.IsEmpty()) w->internalPaint = false;
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND h, LPRECT rc, BOOL erase) {
  Wnd* w = FromHandle(h);
  if (!w) return FALSE;
  // A copy is taken first, so the result describes the area as it was before a WM_ERASEBKGND
  // handler could change it. The update region itself stays pending; only the erase flag is used
  // up.
  gdi::Region u = w->update;
  u.IntersectWith(gdi::Region(RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top}));
  if (rc) *rc = u.IsEmpty() ? RECT{0, 0, 0, 0} : u.Box();
  if (erase && w->erase && !u.IsEmpty()) {
    w->erase = false;
    HDC dc = GetDCEx(h, nullptr, DCX_CACHE | DCX_INTERSECTUPDATE);
    if (dc) {
      SendMessageA(h, WM_ERASEBKGND, (WPARAM)dc, 0);
      ReleaseDC(h, dc);
    }
  }
  return !u.IsEmpty();
}

int GetUpdateRgn(HWND h, HRGN rgn, BOOL erase) {
  Wnd* w = FromHandle(h);
  gdi::RegionObj* o = gdi::LookupRegion(rgn);
  if (!w || !o) return ERROR;
  // The region is copied before GetUpdateRect is called, because that call may send WM_ERASEBKGND,
  // whose handler can invalidate or validate the window.
  o->rgn = w->update;
  GetUpdateRect(h, nullptr, erase);
  return o->rgn.Kind();
}

int ExcludeUpdateRgn(HDC hdc, HWND h) {
  Wnd* w = FromHandle(h);
  if (!w || !gdi::LookupDC(hdc)) return ERROR;
  // ExtSelectClipRgn takes a handle and copies the region, so a temporary one is enough and is
  // deleted straight afterwards.
  HRGN r = NewRgn(w->update);
  int k = ExtSelectClipRgn(hdc, r, RGN_DIFF);
  DeleteObject(r);
  return k;
}

BOOL LockWindowUpdate(HWND h) {
  if (h) {
    // Only one window can be locked at a time. The request fails while another locked window still
    // exists, but a handle whose window is gone does not block it.
    if (g_locked && g_locked != h && FromHandle(g_locked)) return FALSE;
    if (!FromHandle(h)) return FALSE;
    g_locked = h;
    return TRUE;
  }
  HWND was = g_locked;
  g_locked = nullptr;
  // While the window was locked, MakeWindowDC gave it and its descendants an empty visible region,
  // so their drawing was lost. Everything is invalidated to bring the pixels up to date.
  if (FromHandle(was)) RedrawWindow(was, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return TRUE;
}

// ---- Device contexts ------------------------------------------------------------------------------------------
namespace {

// A lock covers the locked window and everything below it, so the parent chain is searched from w
// upwards.
bool LockedOut(const Wnd* w) {
  Wnd* l = FromHandle(g_locked);
  if (!l) return false;
  for (const Wnd* x = w; x; x = x->parent)
    if (x == l) return true;
  return false;
}

cairo_surface_t* Scratch() {
  if (!g_scratch) g_scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  return g_scratch;
}

// Places (or re-places) a DC on the window: origin at the window's or its client area's top-left
// in the top-level's surface, drawing limited to the visible part.
HDC MakeWindowDC(Wnd* w, bool window, bool clipChildren, bool clipSiblings, const gdi::Region* extra, int extraMode,
                 bool lockOverride, HDC reuse) {
  // A window with no top-level gets the scratch surface and an empty visible region, so the caller
  // still receives a usable DC although nothing it draws appears.
  Wnd* top = TopLevelOf(w);
  cairo_surface_t* surf = nullptr;
  POINT origin{0, 0};
  gdi::Region vis;
  if (top) {
    // A window that is not seen draws nothing (its visible region is empty): the DC of a hidden
    // window (a bar measuring its text while the frame is placed, say) leaves a surface that
    // waits for its size as it is, to be made once when the pixels are asked for.
    if (top->surfaceStale && !ReallyVisible(w)) {
      surf = top->surface ? top->surface : Scratch();
    } else {
      EnsureSurface(top);
      surf = top->surface;
    }
    POINT off = SurfaceOffset(w);
    origin = window ? off : POINT{off.x + w->client.left, off.y + w->client.top};
    vis = VisibleRegion(w, !window, clipChildren, clipSiblings);
    // VisibleRegion answers in window coordinates. A client DC has its origin at the client area,
    // so its region is shifted to match.
    if (!window) vis.Offset(-w->client.left, -w->client.top);
    if (extra) {
      // `extra` must already be in the coordinates of this DC: client coordinates for a client DC,
      // window coordinates for a window DC.
      vis = gdi::Region::Combine(vis, *extra, extraMode);
    }
    if (LockedOut(w) && !lockOverride) vis.SetEmpty();
  } else {
    surf = Scratch();
  }
  RECT box = vis.IsEmpty() ? RECT{0, 0, 0, 0} : vis.Box();
  HDC dc = reuse;
  gdi::DcRecord* rec = nullptr;
  if (dc) {
    // A CS_OWNDC context is placed again instead of being created anew. Its surface, origin,
    // visible box and clip are replaced, so what the program selected into it, such as a font,
    // stays.
    rec = gdi::LookupDC(dc);
    if (rec) {
      rec->surface = surf;
      rec->origin = origin;
      int sw = cairo_image_surface_get_width(surf), sh = cairo_image_surface_get_height(surf);
      // The surface's bounds in DC coordinates, which keep drawing inside the bitmap. An origin of
      // 10,30 in an 800 x 600 surface gives {-10, -30, 790, 570}.
      RECT lim{-origin.x, -origin.y, sw - origin.x, sh - origin.y};
      IntersectRect(&rec->visible, &box, &lim);
    }
  } else {
    dc = gdi::GdiCreateDCForSurface(surf, origin, box);
    rec = gdi::LookupDC(dc);
  }
  if (!rec) return nullptr;
  rec->hwnd = w->hwnd;
  // The visible region is finer than its box when children or siblings cut into it; the DC's
  // clip carries it (a later SelectClipRgn replaces it, as the DC offers no separate one).
  if (vis.Kind() == COMPLEXREGION)
    rec->st.clip = vis;
  else
    rec->st.clip.reset();
  return dc;
}

// Records that the window's pixels changed. What was actually drawn is not tracked, so the DC's
// whole visible box counts as dirty.
void MarkDcDirty(HDC hdc) {
  auto it = g_dcs.find(hdc);
  if (it == g_dcs.end()) return;
  if (it->second.screen) return;
  Wnd* w = FromHandle(it->second.hwnd);
  gdi::DcRecord* rec = gdi::LookupDC(hdc);
  if (!w || !rec) return;
  Wnd* top = TopLevelOf(w);
  if (!top) return;
  POINT off = SurfaceOffset(w);
  // Adding the DC origin gives surface coordinates, and subtracting the window's offset gives the
  // window coordinates MarkDirty expects. For a client DC with origin 14,40 in a window at 10,10,
  // a left edge of 0 becomes 4.
  RECT r = Offset(rec->visible, rec->origin.x - off.x, rec->origin.y - off.y);
  MarkDirty(w, r);
}

}  // namespace

// Turns the flags into a visible region and registers the DC for ReleaseDC. A null handle or the
// desktop gives a screen DC, and an unknown handle gives nullptr.
HDC GetDCEx(HWND h, HRGN clip, DWORD flags) {
  EnsureInit();
  Wnd* w = h ? FromHandle(h) : nullptr;
  if (h && !w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (!w || w == Desktop()) {
    HDC dc = GdiGetScreenDC();
    if (dc) g_dcs[dc] = DcInfo{nullptr, false, true};
    return dc;
  }
  bool window = (flags & DCX_WINDOW) != 0;
  if (flags & DCX_PARENTCLIP) {
    // The parent's visible area decides (the window draws over its siblings as the parent sees them).
    flags &= ~(DWORD)(DCX_CLIPSIBLINGS);
  }
  bool clipChildren = (flags & DCX_CLIPCHILDREN) != 0 || (w->style & WS_CLIPCHILDREN);
  bool clipSiblings = (flags & DCX_CLIPSIBLINGS) != 0;
  gdi::Region extra;
  const gdi::Region* ex = nullptr;
  int mode = RGN_AND;
  // The value 1 is the Win32 marker for the entire window, not a region handle, so it is never
  // looked up.
  if ((flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) && clip && clip != (HRGN)1) {
    if (gdi::RegionObj* o = gdi::LookupRegion(clip)) {
      extra = o->rgn;
      ex = &extra;
      mode = (flags & DCX_EXCLUDERGN) ? RGN_DIFF : RGN_AND;
    }
  }
  if (flags & DCX_INTERSECTUPDATE) {
    gdi::Region u = w->update;
    // The update region is stored in client coordinates, while a window DC counts from the corner
    // of the frame.
    if (window) u.Offset(w->client.left, w->client.top);
    if (ex)
      extra = gdi::Region::Combine(extra, u, RGN_AND);
    else extra = u;
    ex = &extra;
    mode = RGN_AND;
  }
  // The window's private DC serves only plain client requests. Window DCs, DCX_CACHE and requests
  // with an additional region get a temporary one, so their special clipping never ends up in the
  // private DC.
  bool own = (w->cls->style & CS_OWNDC) && !(flags & DCX_CACHE) && !window && !ex;
  HDC dc;
  if (own) {
    if (w->ownDC && gdi::LookupDC(w->ownDC)) {
      // The private DC is placed again on each request, because the window may have moved, changed
      // size or been covered since the last one.
      dc = MakeWindowDC(w, false, clipChildren, clipSiblings, nullptr, 0, false, w->ownDC);
    } else {
      dc = MakeWindowDC(w, false, clipChildren, clipSiblings, nullptr, 0, false, nullptr);
      w->ownDC = dc;
    }
  } else {
    dc = MakeWindowDC(w, window, clipChildren, clipSiblings, ex, mode, (flags & DCX_LOCKWINDOWUPDATE) != 0, nullptr);
  }
  if (!dc) return nullptr;
  g_dcs[dc] = DcInfo{h, own, false};
  // Validation has to follow the creation of the DC. Done earlier, it would empty the update
  // region that DCX_INTERSECTUPDATE has to clip to.
  if (flags & DCX_VALIDATE) ValidateRect(h, nullptr);
  return dc;
}

HDC GetDC(HWND h) { return GetDCEx(h, nullptr, 0); }
HDC GetWindowDC(HWND h) { return GetDCEx(h, nullptr, DCX_WINDOW | DCX_CACHE); }

// The window argument is ignored; the map knows which window the DC belongs to. Releasing is also
// what reports the drawing as dirty, so a DC that is never released may leave its output unshown.
int ReleaseDC(HWND, HDC hdc) {
  auto it = g_dcs.find(hdc);
  if (it == g_dcs.end()) return 0;
  // This must run before the entry is erased, since it finds the window through the map.
  MarkDcDirty(hdc);
  if (it->second.screen) {
    g_dcs.erase(it);
    MarkScreenDirty(RECT{0, 0, 0, 0});
    return GdiReleaseDC(hdc);
  }
  // A private DC stays alive and registered. Only its drawing is reported.
  if (it->second.own) return 1;
  g_dcs.erase(it);
  DeleteDC(hdc);
  return 1;
}

HWND WindowFromDC(HDC hdc) {
  gdi::DcRecord* r = gdi::LookupDC(hdc);
  if (!r) return nullptr;
  if (r->kind == gdi::DcKind::Screen) return GetDesktopWindow();
  return FromHandle(r->hwnd) ? r->hwnd : nullptr;
}

// Order matters here: the caret is hidden, the frame painted, the pending state taken over, the DC
// made, and the background erased through that DC. EndPaint must follow to release the DC and
// bring the caret back.
HDC BeginPaint(HWND h, LPPAINTSTRUCT ps) {
  Wnd* w = FromHandle(h);
  if (!w || !ps) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  NoteBeginPaint();
  CaretHideForPaint(w);
  if (w->ncPaint) {
    w->ncPaint = false;
    SendNcPaint(w, (HRGN)1);
    // The WM_NCPAINT handler may have destroyed the window, so the pointer is looked up again
    // before it is used.
    if (!(w = FromHandle(h))) return nullptr;
  }
  gdi::Region upd = w->update;
  bool erase = w->erase;
  // The pending state is cleared before the DC is made and WM_ERASEBKGND is sent. Whatever is
  // invalidated during painting then collects for the next WM_PAINT instead of being wiped out at
  // the end.
  w->update.SetEmpty();
  w->erase = false;
  w->internalPaint = false;
  w->inPaint = true;
  RECT cl{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  upd.IntersectWith(gdi::Region(cl));
  // A window that does not clip its children paints over them: they paint again afterwards
  // there, even when they had already painted since the area was invalidated.
  if (!(w->style & WS_CLIPCHILDREN) && !upd.IsEmpty())
    for (Wnd* c : w->children) {
      if (!(c->style & WS_VISIBLE)) continue;
      gdi::Region cr = upd;
      // `upd` is in client coordinates and so is the child's rect, so no client offset is needed
      // here, unlike in InvalidateWindowRegion.
      cr.Offset(-c->rect.left, -c->rect.top);
      cr.IntersectWith(gdi::Region(WindowBox(c)));
      if (!cr.IsEmpty()) InvalidateWindowRegion(c, cr, true, true, true);
    }
  HDC dc = MakeWindowDC(w, false, (w->style & WS_CLIPCHILDREN) != 0, false, &upd, RGN_AND, false, nullptr);
  memset(ps, 0, sizeof *ps);
  ps->hdc = dc;
  if (!dc) return nullptr;
  // `own` is false even for a CS_OWNDC class, because this DC is always a temporary one that
  // EndPaint deletes through ReleaseDC.
  g_dcs[dc] = DcInfo{h, false, false};
  // An empty update region (internal paint) gives an empty clip, as the original does.
  if (upd.IsEmpty()) {
    gdi::DcRecord* rec = gdi::LookupDC(dc);
    if (rec) rec->visible = {0, 0, 0, 0};
  }
  ps->rcPaint = upd.IsEmpty() ? RECT{0, 0, 0, 0} : upd.Box();
  // fErase tells the caller whether the background still has to be drawn. It ends as FALSE when no
  // erase was pending or when the WM_ERASEBKGND handler returned nonzero.
  ps->fErase = TRUE;
  if (erase && !upd.IsEmpty()) ps->fErase = SendMessageA(h, WM_ERASEBKGND, (WPARAM)dc, 0) ? FALSE : TRUE;
  else if (!erase) ps->fErase = FALSE;
  return dc;
}

BOOL EndPaint(HWND h, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  // The release comes first: it marks the painted area dirty and deletes the DC. The caret is put
  // back only after that, on the finished pixels.
  ReleaseDC(h, ps->hdc);
  Wnd* w = FromHandle(h);
  if (w) {
    w->inPaint = false;
    CaretRestoreAfterPaint(w);
  }
  return TRUE;
}

// ---- Scrolling ---------------------------------------------------------------------------------------------------
namespace {

// Moves the pixels of `dest` (device coordinates of the surface) from dest - (dx, dy).
void CopyPixels(cairo_surface_t* surf, const gdi::Region& dest, int dx, int dy) {
  if (dest.IsEmpty()) return;
  RECT b = dest.Box();
  RECT src = Offset(b, -dx, -dy);
  int w = b.right - b.left, h = b.bottom - b.top;
  cairo_surface_flush(surf);
  // Source and destination overlap on the same surface, so the pixels go through a temporary
  // image. Copying directly could read pixels that had already been overwritten.
  cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(tmp);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, surf, -src.left, -src.top);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(tmp);
  cr = cairo_create(surf);
  // The temporary image holds the bounding box, which may include pixels outside the region. The
  // clip limits the copy back to the region's own rectangles.
  for (const RECT& r : dest.Rects()) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, tmp, b.left, b.top);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(tmp);
  cairo_surface_mark_dirty(surf);
}

}  // namespace

// Moves the visible pixels, the pending update region and, if asked, the children; what could not
// be filled by the move is reported as uncovered. For a fully visible 100 x 100 client area and dy
// = -10, the destination is {0, 0, 100, 90} and the uncovered strip {0, 90, 100, 100}. Returns the
// kind of that region, or ERROR.
int ScrollWindowEx(HWND h, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags) {
  Wnd* w = FromHandle(h);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return ERROR;
  }
  RECT cl{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  RECT sr = prcScroll ? *prcScroll : cl;
  RECT cr = prcClip ? *prcClip : cl;
  IntersectRect(&sr, &sr, &cl);
  IntersectRect(&cr, &cr, &cl);
  bool scrollChildren = (flags & SW_SCROLLCHILDREN) != 0;
  // The caret has to be off the surface before the copy, or its image would be moved along with
  // the contents.
  CaretHideForPaint(w);
  // Children that do not scroll are cut out of the visible region, so their pixels are neither
  // moved nor overwritten.
  gdi::Region vis = VisibleRegion(w, true, !scrollChildren || (w->style & WS_CLIPCHILDREN), false);
  vis.Offset(-w->client.left, -w->client.top);
  if (LockedOut(w)) vis.SetEmpty();
  gdi::Region src = vis;
  src.IntersectWith(gdi::Region(sr));
  gdi::Region dst = src;
  dst.Offset(dx, dy);
  dst.IntersectWith(gdi::Region(cr));
  dst.IntersectWith(vis);
  gdi::Region affected(sr);
  affected.IntersectWith(gdi::Region(cr));
  // This also catches pixels inside the area whose source was hidden behind another window: they
  // have no valid content to move and must be painted.
  gdi::Region uncovered = SubtractRegion(affected, dst);
  Wnd* top = TopLevelOf(w);
  if (top && (dx || dy)) {
    EnsureSurface(top);
    POINT off = SurfaceOffset(w);
    gdi::Region d = dst;
    d.Offset(off.x + w->client.left, off.y + w->client.top);
    CopyPixels(top->surface, d, dx, dy);
    MarkDirty(w, Offset(cr, w->client.left, w->client.top));
  }
  // The pending update region moves with the pixels.
  if (!w->update.IsEmpty() && (dx || dy)) {
    gdi::Region inside = w->update;
    inside.IntersectWith(gdi::Region(sr));
    // Only the part inside the scroll rectangle moves. Damage elsewhere stays where it is, and
    // moved damage that leaves the clip rectangle is dropped.
    gdi::Region outside = SubtractRegion(w->update, inside);
    inside.Offset(dx, dy);
    inside.IntersectWith(gdi::Region(cr));
    w->update = gdi::Region::Combine(outside, inside, RGN_OR);
  }
  if (scrollChildren) {
    for (Wnd* c : std::vector<Wnd*>(w->children)) {
      RECT r = c->rect;
      RECT t;
      // With an explicit scroll rectangle only the children that touch it move; without one all of
      // them do.
      if (prcScroll && !IntersectRect(&t, &r, &sr)) continue;
      // SWP_NOREDRAW is used because the children's pixels have already been moved by the copy
      // above.
      SetWindowPos(c->hwnd, nullptr, r.left + dx, r.top + dy, 0, 0,
                   SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    // SetWindowPos can send messages whose handlers destroy this window, so it is looked up again
    // before more of its state is touched.
    if (!(w = FromHandle(h))) return ERROR;
  }
  if (flags & SW_INVALIDATE) {
    gdi::Region u = uncovered;
    // The uncovered region is in client coordinates, but InvalidateWindowRegion takes window
    // coordinates.
    u.Offset(w->client.left, w->client.top);
    InvalidateWindowRegion(w, u, (flags & SW_ERASE) != 0, scrollChildren, false);
  }
  if (hrgnUpdate)
    if (gdi::RegionObj* o = gdi::LookupRegion(hrgnUpdate)) o->rgn = uncovered;
  if (prcUpdate) *prcUpdate = uncovered.IsEmpty() ? RECT{0, 0, 0, 0} : uncovered.Box();
  CaretScrolled(w, dx, dy);
  CaretRestoreAfterPaint(w);
  return uncovered.Kind();
}

// Children move along only when the whole client area scrolls. With a rectangle they stay in place
// and are left out of the copy.
BOOL ScrollWindow(HWND h, int dx, int dy, const RECT* rc, const RECT* clip) {
  return ScrollWindowEx(h, dx, dy, rc, clip, nullptr, nullptr,
                        SW_INVALIDATE | SW_ERASE | (rc ? 0 : SW_SCROLLCHILDREN)) != ERROR;
}

// Does the same region arithmetic as ScrollWindowEx, but within the clip of one DC and without
// invalidating anything. The caller has to paint the uncovered part, returned in `hrgnUpdate` in
// device units and in `rcUpdate` in logical ones.
BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN hrgnUpdate, LPRECT rcUpdate) {
  gdi::DcRecord* rec = gdi::DcBeginDraw(hdc);
  if (!rec) return FALSE;
  gdi::Region vis = rec->EffectiveClip();
  auto toDev = [&](const RECT& r) {
    POINT a = rec->ToDevice(r.left, r.top), b = rec->ToDevice(r.right, r.bottom);
    // A mapping mode may flip an axis, so the corners are sorted. An inverted rectangle would
    // count as empty in the region code.
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  };
  RECT all = vis.IsEmpty() ? RECT{0, 0, 0, 0} : vis.Box();
  RECT sr = scroll ? toDev(*scroll) : all;
  RECT cr = clip ? toDev(*clip) : all;
  POINT o0 = rec->ToDevice(0, 0), od = rec->ToDevice(dx, dy);
  // The distance is the difference of two mapped points, so the DC's origins cancel out and only
  // the scale remains. With an origin of 20 and no scaling, dx = 3 gives 23 - 20 = 3.
  int ddx = od.x - o0.x, ddy = od.y - o0.y;
  gdi::Region src = vis;
  src.IntersectWith(gdi::Region(sr));
  gdi::Region dst = src;
  dst.Offset(ddx, ddy);
  dst.IntersectWith(gdi::Region(cr));
  dst.IntersectWith(vis);
  gdi::Region affected(sr);
  affected.IntersectWith(gdi::Region(cr));
  affected.IntersectWith(vis);
  gdi::Region uncovered = SubtractRegion(affected, dst);
  gdi::Region d = dst;
  // Device coordinates of the DC start at its window's origin, while CopyPixels works in
  // coordinates of the whole surface.
  d.Offset(rec->origin.x, rec->origin.y);
  CopyPixels(rec->surface, d, ddx, ddy);
  gdi::DcEndDraw(rec);
  if (hrgnUpdate)
    if (gdi::RegionObj* o = gdi::LookupRegion(hrgnUpdate)) o->rgn = uncovered;
  if (rcUpdate) {
    RECT b = uncovered.IsEmpty() ? RECT{0, 0, 0, 0} : uncovered.Box();
    POINT a = rec->ToLogical(b.left, b.top), c = rec->ToLogical(b.right, b.bottom);
    *rcUpdate = {a.x, a.y, c.x, c.y};
  }
  MarkDcDirty(hdc);
  return TRUE;
}

// ---- Background and non-client painting ---------------------------------------------------------------------------
namespace win {

void DefaultEraseBackground(Wnd* w, HDC hdc) {
  HBRUSH br = w->cls->background;
  // A class without a background brush leaves the pixels as they are.
  if (!br) return;
  RECT rc{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  FillRect(hdc, &rc, br);
}

// Lets the window paint its frame and marks its whole box dirty. The handler may destroy the
// window, so callers look up their pointer again afterwards, and they clear ncPaint before the
// call.
void SendNcPaint(Wnd* w, HRGN rgn) {
  if (!ReallyVisible(w)) return;
  // Sent even without a frame: the UI library paints its own frames and borders here.
  SendMessageA(w->hwnd, WM_NCPAINT, (WPARAM)rgn, 0);
  if ((w = FromHandle(w->hwnd))) MarkDirty(w, WindowBox(w));
}

}  // namespace win

namespace {

int CaptionH(const Wnd* w) {
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Both must be set, since a plain
  // border alone is not a caption.
  if ((w->style & WS_CAPTION) != WS_CAPTION) return 0;
  return GetSystemMetrics((w->exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

// Width of the outermost frame. The order of the tests matches DefaultNcPaint, and CaptionRect and
// HitTest build on the result, so a change to one needs the same change in the others.
int OuterFrame(const Wnd* w, bool vert) {
  if (w->style & WS_THICKFRAME) return GetSystemMetrics(vert ? SM_CYSIZEFRAME : SM_CXSIZEFRAME);
  if ((w->style & WS_DLGFRAME) || (w->exStyle & WS_EX_DLGMODALFRAME))
    return GetSystemMetrics(vert ? SM_CYDLGFRAME : SM_CXDLGFRAME);
  if (w->style & WS_BORDER) return 1;
  return 0;
}

// Caption rectangle (window coordinates), without the line below it.
RECT CaptionRect(const Wnd* w) {
  int fx = OuterFrame(w, false), fy = OuterFrame(w, true);
  RECT b = WindowBox(w);
  // The last row of the caption height is kept for the line that DrawCaption adds. With a frame of
  // 4, a caption height of 19 and a window 300 wide, the result is {4, 4, 296, 22} and the line
  // fills row 22.
  return {fx, fy, b.right - fx, fy + CaptionH(w) - 1};
}

enum Btn { kClose, kMax, kMin };

// Gives a button's rectangle in window coordinates, or FALSE when the window does not have it.
// DrawCaption and HitTest both use it, which keeps the drawn buttons and the clickable areas the
// same.
bool CaptionButton(const Wnd* w, Btn which, RECT* out) {
  if ((w->style & WS_CAPTION) != WS_CAPTION || !(w->style & WS_SYSMENU)) return false;
  bool tool = (w->exStyle & WS_EX_TOOLWINDOW) != 0;
  // Minimise and maximise come as a pair: either style shows both, and DrawCaption greys the one
  // whose style is missing. A tool window has only the close button.
  if (which != kClose && (tool || !(w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)))) return false;
  RECT c = CaptionRect(w);
  // For a caption of {4, 4, 296, 22} buttons are 16 x 14: close is {278, 6, 294, 20}, maximise
  // {260, 6, 276, 20} and minimise {244, 6, 260, 20}. There is a gap of 2 before close and none
  // between the other two.
  int bh = (c.bottom - c.top) - 4;
  int bw = tool ? bh : bh + 2;
  int right = c.right - 2;
  RECT close{right - bw, c.top + 2, right, c.top + 2 + bh};
  if (which == kClose) {
    *out = close;
    return true;
  }
  RECT max{close.left - 2 - bw, close.top, close.left - 2, close.bottom};
  if (which == kMax) {
    *out = max;
    return true;
  }
  *out = {max.left - bw, max.top, max.left, max.bottom};
  return true;
}

HFONT CaptionFont(bool small) {
  // Each font is created on first use and kept for the life of the program. Callers must not
  // delete it, and a later change of the system's caption font is not picked up.
  static HFONT f[2] = {nullptr, nullptr};
  if (!f[small]) {
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    f[small] = CreateFontIndirectA(small ? &ncm.lfSmCaptionFont : &ncm.lfCaptionFont);
  }
  return f[small];
}

void DrawCaption(Wnd* w, HDC dc) {
  RECT c = CaptionRect(w);
  bool active = w->activeFrame;
  COLORREF c1 = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  COLORREF c2 = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
  // GradientFill takes 16 bits per colour channel, so the 8-bit values are shifted up: 0xFF
  // becomes 0xFF00.
  TRIVERTEX v[2] = {{c.left, c.top, (USHORT)(GetRValue(c1) << 8), (USHORT)(GetGValue(c1) << 8),
                     (USHORT)(GetBValue(c1) << 8), 0},
                    {c.right, c.bottom, (USHORT)(GetRValue(c2) << 8), (USHORT)(GetGValue(c2) << 8),
                     (USHORT)(GetBValue(c2) << 8), 0}};
  GRADIENT_RECT gr{0, 1};
  GradientFill(dc, v, 2, &gr, 1, GRADIENT_FILL_RECT_H);
  // The line below the caption.
  RECT line{c.left, c.bottom, c.right, c.bottom + 1};
  FillRect(dc, &line, (HBRUSH)(COLOR_3DFACE + 1));
  int x = c.left + 2;
  bool tool = (w->exStyle & WS_EX_TOOLWINDOW) != 0;
  if ((w->style & WS_SYSMENU) && !tool && !(w->exStyle & WS_EX_DLGMODALFRAME)) {
    // The first icon present wins: the window's small one, its big one, the class's small one,
    // then the class's normal one.
    HICON icon = w->iconSmall ? w->iconSmall : w->iconBig ? w->iconBig : w->cls->iconSm ? w->cls->iconSm : w->cls->icon;
    if (icon) {
      int s = GetSystemMetrics(SM_CXSMICON);
      DrawIconEx(dc, x, c.top + ((c.bottom - c.top) - s) / 2, icon, s, s, 0, nullptr, DI_NORMAL);
      x += s + 2;
    }
  }
  RECT tr{x, c.top, c.right - 2, c.bottom};
  RECT b;
  // Tried from the left, so the first button found is the leftmost, and the title ends 2 pixels
  // before it. Without buttons the title keeps the full width.
  for (Btn k : {kMin, kMax, kClose})
    if (CaptionButton(w, k, &b)) {
      tr.right = b.left - 2;
      break;
    }
  HGDIOBJ oldFont = SelectObject(dc, CaptionFont(tool));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  DrawTextA(dc, w->text.c_str(), (int)w->text.size(), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  // The property holds the hit test code of the button being held down. The count is checked first
  // because indexing the map would add an empty entry to the window's properties.
  UINT pressed = (UINT)(uintptr_t)(w->props.count("__PRESSEDBTN") ? w->props["__PRESSEDBTN"] : nullptr);
  if (CaptionButton(w, kClose, &b))
    DrawFrameControl(dc, &b, DFC_CAPTION, DFCS_CAPTIONCLOSE | (pressed == HTCLOSE ? DFCS_PUSHED : 0));
  if (CaptionButton(w, kMax, &b))
    DrawFrameControl(dc, &b, DFC_CAPTION,
                     ((w->style & WS_MAXIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX) |
                         (!(w->style & WS_MAXIMIZEBOX) ? DFCS_INACTIVE : 0) | (pressed == HTMAXBUTTON ? DFCS_PUSHED : 0));
  if (CaptionButton(w, kMin, &b))
    DrawFrameControl(dc, &b, DFC_CAPTION,
                     ((w->style & WS_MINIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN) |
                         (!(w->style & WS_MINIMIZEBOX) ? DFCS_INACTIVE : 0) | (pressed == HTMINBUTTON ? DFCS_PUSHED : 0));
}

void DrawMenuBarArea(Wnd* w, HDC dc, const RECT& bar) {
  FillRect(dc, &bar, (HBRUSH)(COLOR_MENU + 1));
  HMENU m = w->menu;
  int n = GetMenuItemCount(m);
  if (n <= 0) return;
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  int x = bar.left + 6;
  for (int i = 0; i < n; i++) {
    char text[256];
    // Items without text, such as separators, take up no room in the bar.
    if (GetMenuStringA(m, (UINT)i, text, sizeof text, MF_BYPOSITION) <= 0) continue;
    UINT st = GetMenuState(m, (UINT)i, MF_BYPOSITION);
    SetTextColor(dc, GetSysColor((st & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    RECT calc{0, 0, 0, 0};
    DrawTextA(dc, text, -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    // Each item is its text width plus 12 pixels, with the text centred: a text 30 wide gives an
    // item 42 wide, and the next one starts right after it.
    RECT r{x, bar.top, x + (calc.right - calc.left) + 12, bar.bottom - 1};
    DrawTextA(dc, text, -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    x = r.right;
  }
  SelectObject(dc, old);
}

}  // namespace

namespace win {

// Draws the whole frame from the outside in. `r` shrinks past each part before the next is drawn,
// so the order of the steps fixes the layout: frame, caption, menu bar, then the inner edges.
void DefaultNcPaint(Wnd* w, HRGN rgn) {
  (void)rgn;
  RECT box = WindowBox(w);
  // A client area as large as the window leaves no frame to draw.
  if (EqualRect(&w->client, &box)) return;
  HDC dc = GetDCEx(w->hwnd, nullptr, DCX_WINDOW | DCX_CACHE);
  if (!dc) return;
  // Never over the client area.
  HRGN cl = CreateRectRgnIndirect(&w->client);
  ExtSelectClipRgn(dc, cl, RGN_DIFF);
  DeleteObject(cl);
  RECT r = box;
  if (w->style & WS_THICKFRAME) {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    // DrawEdge has already used the outer 2 pixels, so the remaining rings are the metric minus 2:
    // a frame of 4 gets two more.
    int t = GetSystemMetrics(SM_CXSIZEFRAME) - 2;
    HBRUSH br = GetSysColorBrush(w->activeFrame ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    for (int i = 0; i < t; i++) {
      FrameRect(dc, &r, br);
      InflateRect(&r, -1, -1);
    }
  } else if ((w->style & WS_DLGFRAME) || (w->exStyle & WS_EX_DLGMODALFRAME)) {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    int t = GetSystemMetrics(SM_CXDLGFRAME) - 2;
    for (int i = 0; i < t; i++) {
      FrameRect(dc, &r, (HBRUSH)(COLOR_3DFACE + 1));
      InflateRect(&r, -1, -1);
    }
  } else if (w->style & WS_BORDER) {
    FrameRect(dc, &r, (HBRUSH)(COLOR_WINDOWFRAME + 1));
    InflateRect(&r, -1, -1);
  }
  if (CaptionH(w)) {
    DrawCaption(w, dc);
    r.top += CaptionH(w);
  }
  if (w->menu && !(w->style & WS_CHILD)) {
    int mh = GetSystemMetrics(SM_CYMENU);
    RECT bar{r.left, r.top, r.right, r.top + mh};
    DrawMenuBarArea(w, dc, bar);
    r.top += mh;
  }
  if (w->exStyle & WS_EX_CLIENTEDGE) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  if (w->exStyle & WS_EX_STATICEDGE) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  RECT sb;
  bool v = ScrollBarRect(w, SB_VERT, &sb);
  if (v) DrawScrollBar(w, dc, SB_VERT);
  bool hz = ScrollBarRect(w, SB_HORZ, &sb);
  if (hz) DrawScrollBar(w, dc, SB_HORZ);
  // With both scroll bars present, neither covers the square where they meet, so it is filled
  // separately.
  if (v && hz) {
    RECT vr, hr;
    ScrollBarRect(w, SB_VERT, &vr);
    ScrollBarRect(w, SB_HORZ, &hr);
    RECT corner{vr.left, hr.top, vr.right, hr.bottom};
    FillRect(dc, &corner, (HBRUSH)(COLOR_3DFACE + 1));
  }
  ReleaseDC(w->hwnd, dc);
}

// Names the part of the window under a screen point. The client area is tested early, so the later
// tests only deal with the frame. The geometry comes from the same helpers the painting uses.
UINT HitTest(Wnd* w, POINT screen) {
  POINT o = WindowOrigin(w);
  POINT p{screen.x - o.x, screen.y - o.y};
  RECT box = WindowBox(w);
  if (!PtInRect(&box, p)) return HTNOWHERE;
  if (w->windowRgn && !w->windowRgn->Contains(p.x, p.y)) return HTNOWHERE;
  // The whole of a minimised window acts as its caption.
  if (w->style & WS_MINIMIZE) return HTCAPTION;
  if (PtInRect(&w->client, p)) return HTCLIENT;
  RECT sb;
  if (ScrollBarRect(w, SB_VERT, &sb) && PtInRect(&sb, p)) return HTVSCROLL;
  if (ScrollBarRect(w, SB_HORZ, &sb) && PtInRect(&sb, p)) return HTHSCROLL;
  RECT vr, hr;
  if (ScrollBarRect(w, SB_VERT, &vr) && ScrollBarRect(w, SB_HORZ, &hr)) {
    RECT corner{vr.left, hr.top, vr.right, hr.bottom};
    if (PtInRect(&corner, p)) return (w->style & WS_THICKFRAME) ? HTGROWBOX : HTNOWHERE;
  }
  int fx = OuterFrame(w, false), fy = OuterFrame(w, true);
  if ((w->style & WS_THICKFRAME) && !(w->style & WS_MAXIMIZE)) {
    // The corner zones reach further along the edges than the frame is thick, which makes them
    // easier to grab. With a frame of 4 and a size metric of 18 the zone is 22 long: the point
    // 10,1 is the top-left corner, while 30,1 is the top edge.
    int cornerX = GetSystemMetrics(SM_CXSIZE) + fx, cornerY = GetSystemMetrics(SM_CYSIZE) + fy;
    bool left = p.x < fx, right = p.x >= box.right - fx, top = p.y < fy, bottom = p.y >= box.bottom - fy;
    if (left || right || top || bottom) {
      bool nearLeft = p.x < cornerX, nearRight = p.x >= box.right - cornerX;
      bool nearTop = p.y < cornerY, nearBottom = p.y >= box.bottom - cornerY;
      if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
      if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
      if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
      if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
      if (left) return HTLEFT;
      if (right) return HTRIGHT;
      if (top) return HTTOP;
      return HTBOTTOM;
    }
  }
  if (CaptionH(w)) {
    RECT c = CaptionRect(w);
    // The line below the caption belongs to it for the mouse, although CaptionRect leaves it out.
    c.bottom++;
    if (PtInRect(&c, p)) {
      RECT b;
      if (CaptionButton(w, kClose, &b) && PtInRect(&b, p)) return HTCLOSE;
      if (CaptionButton(w, kMax, &b) && PtInRect(&b, p)) return HTMAXBUTTON;
      if (CaptionButton(w, kMin, &b) && PtInRect(&b, p)) return HTMINBUTTON;
      if ((w->style & WS_SYSMENU) && !(w->exStyle & WS_EX_TOOLWINDOW) && p.x < c.left + 2 + GetSystemMetrics(SM_CXSMICON))
        return HTSYSMENU;
      return HTCAPTION;
    }
  }
  if (w->menu && !(w->style & WS_CHILD)) {
    int top = fy + CaptionH(w);
    if (p.y >= top && p.y < top + GetSystemMetrics(SM_CYMENU)) return HTMENU;
  }
  return HTBORDER;
}

// ---- Printing a window into a DC ---------------------------------------------------------------------------------
void PrintWindowInto(Wnd* w, HDC hdc, UINT flags) {
  HWND h = w->hwnd;
  if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(h)) return;
  if (flags & PRF_NONCLIENT) {
    // The frame is copied from the window's existing pixels, not painted again. The copy includes
    // the client area, which the messages below then draw over.
    HDC src = GetWindowDC(h);
    RECT b = WindowBox(w);
    BitBlt(hdc, 0, 0, b.right, b.bottom, src, 0, 0, SRCCOPY);
    ReleaseDC(h, src);
  }
  POINT old;
  bool shift = (flags & PRF_NONCLIENT) != 0;
  if (shift) {
    GetViewportOrgEx(hdc, &old);
    // Moves the origin so that the client area's 0,0 lands inside the copied frame. It is restored
    // at the end, because the caller's DC must come back unchanged.
    SetViewportOrgEx(hdc, old.x + w->client.left, old.y + w->client.top, nullptr);
  }
  if (flags & PRF_ERASEBKGND) SendMessageA(h, WM_ERASEBKGND, (WPARAM)hdc, 0);
  if ((flags & PRF_CLIENT) && FromHandle(h)) SendMessageA(h, WM_PRINTCLIENT, (WPARAM)hdc, (LPARAM)flags);
  if ((flags & PRF_CHILDREN) && (w = FromHandle(h))) {
    std::vector<HWND> kids;
    // Collected from the bottom window to the top one, so overlapping siblings cover each other as
    // on screen. Handles are kept because a handler may destroy a child in between.
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
      if ((*it)->style & WS_VISIBLE) kids.push_back((*it)->hwnd);
    for (HWND k : kids) {
      Wnd* c = FromHandle(k);
      if (!c) continue;
      int saved = SaveDC(hdc);
      POINT vp;
      GetViewportOrgEx(hdc, &vp);
      SetViewportOrgEx(hdc, vp.x + c->rect.left, vp.y + c->rect.top, nullptr);
      // Children are printed with frame and contents whatever the caller asked for themselves.
      // SaveDC and RestoreDC keep what one child does to the DC away from the next.
      SendMessageA(k, WM_PRINT, (WPARAM)hdc, (LPARAM)(flags | PRF_NONCLIENT | PRF_CLIENT));
      RestoreDC(hdc, saved);
    }
  }
  if (shift) SetViewportOrgEx(hdc, old.x, old.y, nullptr);
}

}  // namespace win

BOOL PrintWindow(HWND h, HDC hdc, UINT) {
  Wnd* w = FromHandle(h);
  if (!w || !gdi::LookupDC(hdc)) return FALSE;
  // Pending painting is done first, since the copy below reads the window's stored pixels and
  // would otherwise show outdated ones.
  RedrawWindow(h, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  HDC src = GetWindowDC(h);
  RECT b = WindowBox(w);
  BOOL ok = BitBlt(hdc, 0, 0, b.right, b.bottom, src, 0, 0, SRCCOPY);
  ReleaseDC(h, src);
  return ok;
}

// ---- Presenting and composing ---------------------------------------------------------------------------------------
namespace win {

// Takes a rectangle in window coordinates of w and adds it to its top-level's dirty area. That
// area is one bounding box: {0, 0, 10, 10} and {90, 90, 100, 100} together mark the full 100 x
// 100.
void MarkDirty(Wnd* w, const RECT& r) {
  Wnd* top = TopLevelOf(w);
  if (!top) return;
  POINT off = SurfaceOffset(w);
  RECT t = Offset(r, off.x, off.y);
  RECT box = WindowBox(top);
  if (!IntersectRect(&t, &t, &box)) return;
  UnionRect(&top->dirty, &top->dirty, &t);
}

void MarkScreenDirty(const RECT& r) {
  if (IsRectEmpty(&r)) return;
  g_screenDirty = gdi::Region::Combine(g_screenDirty, gdi::Region(r), RGN_OR);
}

// Hands each top-level's dirty box to the backend and adds it, in screen coordinates, to the area
// ComposeScreen rebuilds. A hidden window's box is dropped without being shown.
void PresentDirty() {
  Wnd* d = Desktop();
  for (Wnd* t : d->children) {
    if (IsRectEmpty(&t->dirty)) continue;
    RECT r = t->dirty;
    // Cleared before the backend is called, so that anything marked during the call is kept for
    // the next round.
    t->dirty = {0, 0, 0, 0};
    if (t->surface) cairo_surface_flush(t->surface);
    if (t->style & WS_VISIBLE) {
      if (Backend()) Backend()->Present(t->hwnd, r);
      POINT o = WindowOrigin(t);
      MarkScreenDirty(Offset(r, o.x, o.y));
    }
  }
}

// Gives up what this file holds for a window. The DCs go before the surface they draw on, and the
// screen area is marked so that what lay behind the window appears.
void ReleaseWindowResources(Wnd* w) {
  for (auto it = g_dcs.begin(); it != g_dcs.end();) {
    if (it->second.hwnd == w->hwnd) {
      HDC dc = it->first;
      // The entry is erased before its DC is deleted, and the loop goes on from the iterator that
      // erase returns. Using the old one would be invalid.
      it = g_dcs.erase(it);
      DeleteDC(dc);
    } else {
      ++it;
    }
  }
  w->ownDC = nullptr;
  if (g_locked == w->hwnd) g_locked = nullptr;
  if (IsTopLevel(w) && (w->style & WS_VISIBLE)) MarkScreenDirty(ScreenWindowRect(w));
  if (w->surface) {
    cairo_surface_destroy(w->surface);
    w->surface = nullptr;
  }
}

cairo_surface_t* ScreenCanvas() {
  SIZE s = Backend()->ScreenSize();
  // A change of screen size replaces the canvas and marks all of it dirty. A pointer obtained from
  // an earlier call is then no longer valid.
  if (!g_screen || cairo_image_surface_get_width(g_screen) != s.cx || cairo_image_surface_get_height(g_screen) != s.cy) {
    if (g_screen) cairo_surface_destroy(g_screen);
    g_screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s.cx, s.cy);
    g_screenDirty = gdi::Region(RECT{0, 0, s.cx, s.cy});
  }
  return g_screen;
}

// Rebuilds the dirty part of the virtual screen: desktop colour first, then the top-levels from
// back to front. The returned surface belongs to this file and is reused by later calls.
cairo_surface_t* ComposeScreen() {
  Wnd* d = Desktop();
  ScreenCanvas();
  SIZE s{cairo_image_surface_get_width(g_screen), cairo_image_surface_get_height(g_screen)};
  // This must run before the test below, because it is what moves the windows' dirty boxes into
  // the screen's dirty region.
  PresentDirty();
  if (g_screenDirty.IsEmpty()) return g_screen;
  gdi::Region dirty = g_screenDirty;
  g_screenDirty.SetEmpty();
  // The loops below write straight into the pixel memory, so the region must not reach past the
  // canvas.
  dirty.IntersectWith(gdi::Region(RECT{0, 0, s.cx, s.cy}));
  cairo_surface_flush(g_screen);
  uint8_t* base = cairo_image_surface_get_data(g_screen);
  int stride = cairo_image_surface_get_stride(g_screen);
  uint32_t desk = gdi::ColorToPixel(GetSysColor(COLOR_DESKTOP));
  std::vector<RECT> rects = dirty.Rects();
  for (const RECT& r : rects)
    for (int y = r.top; y < r.bottom; y++) {
      uint32_t* row = (uint32_t*)(base + (ptrdiff_t)y * stride);
      for (int x = r.left; x < r.right; x++) row[x] = desk;
    }
  // The children list starts with the topmost window, so it is walked backwards and upper windows
  // overwrite lower ones.
  for (auto it = d->children.rbegin(); it != d->children.rend(); ++it) {
    Wnd* t = *it;
    if (!(t->style & WS_VISIBLE) || !t->surface) continue;
    // The surface is brought up to date before its data pointer, stride and size are read below.
    if (t->surfaceStale) EnsureSurface(t);
    RECT wr = ScreenWindowRect(t);
    cairo_surface_flush(t->surface);
    uint8_t* sb = cairo_image_surface_get_data(t->surface);
    int ss = cairo_image_surface_get_stride(t->surface);
    int sw = cairo_image_surface_get_width(t->surface), sh = cairo_image_surface_get_height(t->surface);
    bool layered = (t->exStyle & WS_EX_LAYERED) && t->layeredSet;
    bool useKey = layered && (t->layeredFlags & LWA_COLORKEY);
    bool useAlpha = layered && (t->layeredFlags & LWA_ALPHA);
    // A layered window that never got its attributes is not shown, as with the original.
    if ((t->exStyle & WS_EX_LAYERED) && !t->layeredSet) continue;
    uint32_t key = gdi::ColorToPixel(t->colorKey);
    int a = useAlpha ? t->alpha : 255;
    for (const RECT& r0 : rects) {
      RECT r;
      if (!IntersectRect(&r, &r0, &wr)) continue;
      for (int y = r.top; y < r.bottom; y++) {
        int wy = y - wr.top;
        if (wy < 0 || wy >= sh) continue;
        uint32_t* dst = (uint32_t*)(base + (ptrdiff_t)y * stride);
        const uint32_t* src = (const uint32_t*)(sb + (ptrdiff_t)wy * ss);
        // The window's rectangle and its surface may differ in size, so the columns are limited to
        // both; the test on `wy` does the same for the rows.
        int xa = std::max(r.left, wr.left), xb = std::min(r.right, wr.left + sw);
        if (!t->windowRgn && !useKey && a == 255) {  // an opaque rectangular window: a plain copy
          for (int x = xa; x < xb; x++) dst[x] = src[x - wr.left] & 0xFFFFFF;
          continue;
        }
        for (int x = xa; x < xb; x++) {
          int wx = x - wr.left;
          if (t->windowRgn && !t->windowRgn->Contains(wx, wy)) continue;
          // The top byte of an RGB24 pixel is undefined, so it is masked off. Otherwise the
          // comparison with the colour key could fail for equal colours.
          uint32_t p = src[wx] & 0xFFFFFF;
          if (useKey && p == key) continue;
          if (a == 255) {
            dst[x] = p;
          } else if (a > 0) {
            uint32_t q = dst[x];
            uint32_t out = 0;
            for (int sh8 = 0; sh8 < 24; sh8 += 8) {
              int cs = (int)((p >> sh8) & 0xFF), cd = (int)((q >> sh8) & 0xFF);
              // Mixes one channel, with 127 added so the division rounds to the nearest value. For
              // 200 over 100 at alpha 128: (25600 + 12700 + 127) / 255 = 150.
              out |= (uint32_t)((cs * a + cd * (255 - a) + 127) / 255) << sh8;
            }
            dst[x] = out;
          }
        }
      }
    }
  }
  // Cairo has to be told that the pixels were changed directly, or it may go on using what it had
  // cached.
  cairo_surface_mark_dirty(g_screen);
  return g_screen;
}

}  // namespace win
