// Windows: classes, creation and destruction, the window tree (parents, owners, z-order),
// window data (longs, properties, text), geometry (SetWindowPos, ShowWindow, placement),
// regions and layered attributes, the desktop and monitors, and the start of the window
// system (backend choice).
#include <cairo.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "platform/core/coordrange.h"
#include "platform/core/module.h"
#include "platform/gdi/dc_internal.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "platform/win/wm_internal.h"

// Holds the table of window objects and the tree they form, and builds the window calls on it.
// Callers use HWNDs, which FromHandle resolves to an object, or to null once the window is gone.
// Messages and hooks run code that may destroy the window, so the handle is resolved again after
// them before the object is used. Below g_desktop and g_messageRoot, child lists run from the top
// of the z-order down. ShowWindow, MoveWindow and deferred batches end in SetWindowPos, which
// changes rectangle, client area, order and visibility and then tells the backend. EnsureInit has
// to run before the tree is used.
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_INVALID_INDEX 1413L
#define ERROR_ACCESS_DENIED_WIN 5L

// Internal SetWindowPos flags: the client area kept its size / position.
#define SWP_NOCLIENTSIZE 0x0800
#define SWP_NOCLIENTMOVE 0x1000

namespace win {

namespace {

std::unordered_map<uintptr_t, Wnd*> g_windows;
// Handles grow by 4 and are not handed out again, so a stale HWND finds nothing instead of a newer
// window.
uintptr_t g_nextHandle = 0x10010;
std::vector<std::unique_ptr<WndClass>> g_classes;
ATOM g_nextAtom = 0xC100;
Wnd* g_desktop = nullptr;
Wnd* g_messageRoot = nullptr;  // parent of message-only windows
std::vector<Wnd*> g_graveyard;  // destroyed while messages to them were still running
bool g_initialised = false;
bool g_initialising = false;
bool g_desktopUnavailable = false;
bool g_inRegistrar = false;  // classes registered now are the system's predefined ones
DWORD g_uiThread = 0;
std::vector<void (*)()> g_registrars;
int g_cascade = 0;
// The map is built on first use, so a backend can register itself during static initialisation,
// whatever the order in which files are initialised.
std::map<std::string, BackendFactory>& Factories() {
  static std::map<std::string, BackendFactory> f;
  return f;
}
WinBackend* g_backend = nullptr;

bool SameName(const std::string& a, LPCSTR b) { return strcasecmp(a.c_str(), b) == 0; }

// Looks a class up by atom or, ignoring case, by name. The instance plays no part. With a name, a
// system class is only remembered while the search goes on, because a program class of the same
// name must win.
WndClass* FindClass(LPCSTR name, HINSTANCE inst) {
  (void)inst;
  if (!name) return nullptr;
  if (IS_INTRESOURCE(name)) {
    ATOM a = (ATOM)(ULONG_PTR)name;
    for (auto& c : g_classes)
      if (c->atom == a) return c.get();
    return nullptr;
  }
  WndClass* found = nullptr;
  for (auto& c : g_classes)
    if (SameName(c->name, name)) {
      if (!c->system) return c.get();  // the program's own class comes first
      found = c.get();
    }
  return found;
}

// Enters the window in the handle table but not in the tree. The caller links it with LinkAt; the
// two root windows stay without a parent.
Wnd* NewWnd() {
  Wnd* w = new Wnd;
  w->hwnd = (HWND)g_nextHandle;
  g_nextHandle += 4;
  g_windows[(uintptr_t)w->hwnd] = w;
  return w;
}

// The window keeps its handle and its own children; only the link to the parent goes. A window
// without a parent is left as it is.
void Unlink(Wnd* w) {
  if (!w->parent) return;
  auto& v = w->parent->children;
  v.erase(std::remove(v.begin(), v.end(), w), v.end());
  w->parent = nullptr;
}

bool IsTopmost(const Wnd* w) { return (w->exStyle & WS_EX_TOPMOST) != 0; }

// Inserts w among its parent's children: after `after` (HWND_TOP / HWND_BOTTOM / a sibling),
// keeping top-level topmost windows above the others.
void LinkAt(Wnd* w, Wnd* parent, HWND after) {
  w->parent = parent;
  auto& v = parent->children;
  // Taking w out first lets the same code insert a new window and restack a linked one. The
  // positions below are counted without w.
  v.erase(std::remove(v.begin(), v.end(), w), v.end());
  size_t pos;
  bool band = parent == g_desktop;
  // The first place w may take. With top-level children T1, T2, A, B, where the T windows are
  // topmost, an ordinary w may stand from index 2 to 4 and a topmost one from 0 to 2. Below other
  // parents there are no bands and the whole list is open.
  auto bandStart = [&]() -> size_t {
    if (!band || IsTopmost(w)) return 0;
    size_t i = 0;
    while (i < v.size() && IsTopmost(v[i])) i++;
    return i;
  };
  auto bandEnd = [&]() -> size_t {
    if (!band || !IsTopmost(w)) return v.size();
    size_t i = 0;
    while (i < v.size() && IsTopmost(v[i])) i++;
    return i;
  };
  if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    pos = bandStart();
  } else if (after == HWND_BOTTOM) {
    pos = bandEnd();
  } else {
    Wnd* a = FromHandle(after);
    auto it = a ? std::find(v.begin(), v.end(), a) : v.end();
    // An unknown sibling, or one under another parent, counts as the top of the band. A found one
    // gives the place just below it, which the clamp then pulls into w's band: an ordinary window
    // put after T1 in the list T1, T2, A gets index 1 and is moved to 2.
    pos = it == v.end() ? bandStart() : (size_t)(it - v.begin()) + 1;
    pos = std::clamp(pos, bandStart(), bandEnd());
  }
  v.insert(v.begin() + (ptrdiff_t)pos, w);
}

// Whether `owner` owns w, directly or through the windows that own w's owner.
bool OwnedBy(const Wnd* w, const Wnd* owner) {
  int depth = 0;  // ownership set through window data may loop
  for (const Wnd* o = w->owner; o && depth < 64; o = o->owner, ++depth)
    if (o == owner) return true;
  return false;
}

// Moved in the z-order, a top-level takes every window it owns, directly or through the
// windows they own (a dialog opened from a palette of a frame), to just above itself, in the
// order they stood: an owned window always stands above its owner and its owner's owner.
// Windows owned across the topmost band stay where the band keeps them.
void KeepOwnedAbove(Wnd* w) {
  auto& v = g_desktop->children;
  std::vector<Wnd*> owned;  // top-most first, as they stand
  for (Wnd* o : v)
    if (o != w && IsTopmost(o) == IsTopmost(w) && OwnedBy(o, w)) owned.push_back(o);
  if (owned.empty()) return;
  // The owned windows are taken out and put back in front of w in their old order. With the list
  // X, W, D, P and both D and P owned by W, removal leaves X, W and the insertion gives X, D, P,
  // W.
  v.erase(std::remove_if(v.begin(), v.end(),
                         [&](Wnd* o) { return std::find(owned.begin(), owned.end(), o) != owned.end(); }),
          v.end());
  auto at = std::find(v.begin(), v.end(), w);
  v.insert(at, owned.begin(), owned.end());
}

// The handle stops resolving at once, but the object must outlive calls that are still using it
// further up the stack. While sendDepth is above 0 it waits in the graveyard for ReleaseGraveyard.
void FreeWnd(Wnd* w) {
  g_windows.erase((uintptr_t)w->hwnd);
  w->dead = true;
  if (w->sendDepth > 0)
    g_graveyard.push_back(w);
  else
    delete w;
}

RECT OffsetRectBy(RECT r, int dx, int dy) {
  return {ClampCoord((long long)r.left + dx), ClampCoord((long long)r.top + dy), ClampCoord((long long)r.right + dx),
          ClampCoord((long long)r.bottom + dy)};
}

// A rectangle a caller or a frame's code hands the window layer, its edges brought into the
// coordinate range (see coordrange.h).
RECT ClampWindowRectCoords(RECT r) {
  return {ClampCoord(r.left), ClampCoord(r.top), ClampCoord(r.right), ClampCoord(r.bottom)};
}

// The backend hears only of top-levels; a child's move is a change inside its top-level's surface.
void NotifyBackendGeometry(Wnd* w) {
  if (IsTopLevel(w) && g_backend) g_backend->TopLevelMoved(w->hwnd, w->rect);
}

}  // namespace

// ---- Table ----------------------------------------------------------------------------------------
Wnd* FromHandle(HWND h) {
  // Null, unknown and dead handles all give null, so one test covers every way a window can be
  // gone.
  if (!h) return nullptr;
  auto it = g_windows.find((uintptr_t)h);
  if (it == g_windows.end() || it->second->dead) return nullptr;
  return it->second;
}

// Frees the destroyed windows that no message call uses any more. After an erase the next entry
// has moved into slot i, so i advances only past entries that stay.
void ReleaseGraveyard() {
  for (size_t i = 0; i < g_graveyard.size();) {
    if (g_graveyard[i]->sendDepth <= 0) {
      delete g_graveyard[i];
      g_graveyard.erase(g_graveyard.begin() + (ptrdiff_t)i);
    } else {
      i++;
    }
  }
}

Wnd* Desktop() {
  EnsureInit();
  return g_desktop;
}
// Only direct children of the desktop count. The desktop itself and message-only windows are not
// top-levels.
bool IsTopLevel(const Wnd* w) { return w && w->parent && w->parent == g_desktop; }
// Climbs to the ancestor just below the desktop. The result is null for the desktop and for
// anything under the message root, so callers have to check it.
Wnd* TopLevelOf(Wnd* w) {
  while (w && w->parent && w->parent != g_desktop && w->parent != g_messageRoot) w = w->parent;
  return w && w->parent == g_desktop ? w : nullptr;
}

// Origins are sums down the parent chain and rectangles an origin plus an extent: each is taken
// in 64 bits and clamped into the coordinate range, however deep the chain.
POINT WindowOrigin(const Wnd* w) {
  // rect is relative to the parent's client area and client is relative to the window's own
  // corner, so this and ClientOrigin call each other up to the desktop. A top-level at x 100 whose
  // client starts at 4, with a child at 10, puts the child at 100 + 4 + 10 = 114.
  if (!w->parent || w == g_desktop) return {w->rect.left, w->rect.top};
  POINT p = ClientOrigin(w->parent);
  return {ClampCoord((long long)p.x + w->rect.left), ClampCoord((long long)p.y + w->rect.top)};
}
POINT ClientOrigin(const Wnd* w) {
  POINT p = WindowOrigin(w);
  return {ClampCoord((long long)p.x + w->client.left), ClampCoord((long long)p.y + w->client.top)};
}
RECT ScreenWindowRect(const Wnd* w) {
  POINT p = WindowOrigin(w);
  return {p.x, p.y, ClampCoord((long long)p.x + w->rect.right - w->rect.left),
          ClampCoord((long long)p.y + w->rect.bottom - w->rect.top)};
}
RECT ScreenClientRect(const Wnd* w) {
  POINT p = ClientOrigin(w);
  return {p.x, p.y, ClampCoord((long long)p.x + w->client.right - w->client.left),
          ClampCoord((long long)p.y + w->client.bottom - w->client.top)};
}
// Where the window's corner lies in the surface of its top-level, which begins at the top-level's
// own corner and not at its client area. Windows outside any top-level get 0, 0.
POINT SurfaceOffset(const Wnd* w) {
  Wnd* top = TopLevelOf(const_cast<Wnd*>(w));
  if (!top) return {0, 0};
  POINT a = WindowOrigin(w), b = WindowOrigin(top);
  return {ClampCoord((long long)a.x - b.x), ClampCoord((long long)a.y - b.y)};
}
// A window shows only if it and each ancestor below the desktop have WS_VISIBLE. Whatever hangs
// under the message root is not visible, whatever its style says.
bool ReallyVisible(const Wnd* w) {
  for (; w && w != g_desktop; w = w->parent) {
    if (!(w->style & WS_VISIBLE)) return false;
    if (w->parent == g_messageRoot || !w->parent) return false;
  }
  return w == g_desktop;
}

bool OnUiThread() { return GetCurrentThreadId() == g_uiThread; }
DWORD UiThreadId() { return g_uiThread; }

namespace {
int g_surfacesMade = 0;
}  // namespace

int TopLevelSurfacesMade() { return g_surfacesMade; }

namespace {
// Fills what lies beyond `keep` (the top-left part) of a top-level's new surface with the
// window's background: its class brush, aligned as the erasing of its client area aligns it,
// or white when the class has none.
void FillSurfaceBackground(const Wnd* top, cairo_surface_t* s, SIZE keep) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // Drawing coordinates start at the client corner, so that a patterned brush lines up with what
  // the client area's own erasing paints. Surface pixel (0, 0) is therefore at minus the origin.
  const POINT origin{top->client.left, top->client.top};
  HDC dc = gdi::GdiCreateDCForSurface(s, origin, RECT{-origin.x, -origin.y, w - origin.x, h - origin.y});
  if (!dc) return;
  HBRUSH br = top->cls ? top->cls->background : nullptr;
  if (!br) br = (HBRUSH)GetStockObject(WHITE_BRUSH);
  // The uncovered L shape is split into two rectangles that do not overlap. For a 300 by 200
  // surface that keeps 200 by 150, beside spans x 200 to 300 over the full height and below spans
  // y 150 to 200 under the kept part.
  const RECT beside{keep.cx, 0, w, h}, below{0, keep.cy, keep.cx, h};
  for (RECT r : {beside, below}) {
    OffsetRect(&r, -origin.x, -origin.y);
    if (!IsRectEmpty(&r)) FillRect(dc, &r, br);
  }
  DeleteDC(dc);
}
}  // namespace

// Brings the surface to the window's current size, with a minimum of 1 by 1 so that an empty
// window still has one. Resizes are put off by ResizeSurfaceLater, which marks the surface stale;
// this call settles them and clears the mark.
void EnsureSurface(Wnd* top) {
  int w = std::max(1, (int)(top->rect.right - top->rect.left)), h = std::max(1, (int)(top->rect.bottom - top->rect.top));
  const bool stale = top->surfaceStale;
  top->surfaceStale = false;
  if (top->surface) {
    int ow = cairo_image_surface_get_width(top->surface), oh = cairo_image_surface_get_height(top->surface);
    // Back at its size, having kept all of it on the way, the surface is the one it has.
    if (ow == w && oh == h && (!stale || (top->surfaceKeep.cx >= w && top->surfaceKeep.cy >= h))) return;
  }
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  ++g_surfacesMade;
  // A first surface is white until the window paints it. A surface made again holds the old
  // pixels where they were; beyond them (where the window grew) it shows the window's
  // background until the window paints there.
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  if (top->surface) {
    cairo_set_source_surface(cr, top->surface, 0, 0);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  // The part that keeps what it had: all of a first surface, the old size of one made again,
  // and after resizes put off while hidden (since the window was made, or since its last
  // surface) only what every size in between kept.
  SIZE keep{w, h};
  if (top->surface)
    keep = {std::min(w, cairo_image_surface_get_width(top->surface)),
            std::min(h, cairo_image_surface_get_height(top->surface))};
  // Pixels outside surfaceKeep were cut off at some point and count as lost, even if the old
  // surface still has them. A 200 by 100 window narrowed to 120 and widened again while hidden
  // keeps 120 by 100, and x 120 to 200 is filled with background.
  if (stale) keep = {std::min(keep.cx, top->surfaceKeep.cx), std::min(keep.cy, top->surfaceKeep.cy)};
  if (keep.cx < w || keep.cy < h) FillSurfaceBackground(top, s, keep);
  if (top->surface) cairo_surface_destroy(top->surface);
  top->surface = s;
}

// Drops any surface and allocates nothing. The size of this moment becomes the kept part, so the
// first real surface is white over that area and only growth beyond it gets the background brush.
void MakeSurfaceLater(Wnd* top) {
  if (top->surface) cairo_surface_destroy(top->surface);
  top->surface = nullptr;
  top->surfaceStale = true;
  top->surfaceKeep = {std::max(1, (int)(top->rect.right - top->rect.left)), std::max(1, (int)(top->rect.bottom - top->rect.top))};
}

void ResizeSurfaceLater(Wnd* top) {
  if (!top->surface && !top->surfaceStale) return;  // made when first asked for
  const LONG w = std::max(1, (int)(top->rect.right - top->rect.left)), h = std::max(1, (int)(top->rect.bottom - top->rect.top));
  // The first resize put off starts from the size of the surface that exists. Later ones only
  // shrink the kept part to the smallest width and height passed through.
  if (!top->surfaceStale) {
    top->surfaceStale = true;
    top->surfaceKeep = {cairo_image_surface_get_width(top->surface), cairo_image_surface_get_height(top->surface)};
  }
  top->surfaceKeep.cx = std::min(top->surfaceKeep.cx, w);
  top->surfaceKeep.cy = std::min(top->surfaceKeep.cy, h);
}

// ---- Non-client metrics ---------------------------------------------------------------------------
namespace {
// Thickness of one side of the frame. The sizing frame wins over the dialog frame and that over
// the plain border, so only one of them counts, while the client and static edges are added on
// top.
int FrameThickness(DWORD style, DWORD exStyle, bool vertical) {
  int t = 0;
  if (style & WS_THICKFRAME)
    t = GetSystemMetrics(vertical ? SM_CYSIZEFRAME : SM_CXSIZEFRAME);
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    t = GetSystemMetrics(vertical ? SM_CYDLGFRAME : SM_CXDLGFRAME);
  else if (style & WS_BORDER)
    t = GetSystemMetrics(vertical ? SM_CYBORDER : SM_CXBORDER);
  if (exStyle & WS_EX_CLIENTEDGE) t += GetSystemMetrics(vertical ? SM_CYEDGE : SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) t += GetSystemMetrics(vertical ? SM_CYBORDER : SM_CXBORDER);
  return t;
}
int CaptionHeight(DWORD style, DWORD exStyle) {
  // WS_CAPTION consists of two bits, one of them WS_BORDER. Testing for any bit would give a
  // caption to a window that has only a border.
  if ((style & WS_CAPTION) != WS_CAPTION) return 0;
  return GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}
}  // namespace

// Takes the frame, caption, menu bar and scroll bars off a window rectangle and answers in the
// same coordinates as wr. It reads only styles and the menu, which lets AdjustWindowRectEx call it
// with a temporary Wnd that is in no table.
RECT DefaultClientRect(const Wnd* w, const RECT& wr) {
  RECT r = wr;
  // A minimised window has an empty client area at its corner. MaximizedRect measures the frame
  // through this function, so the minimised bit must be cleared before it is called.
  if (w->style & WS_MINIMIZE) return {r.left, r.top, r.left, r.top};
  int fx = FrameThickness(w->style, w->exStyle, false), fy = FrameThickness(w->style, w->exStyle, true);
  r.left += fx;
  r.right -= fx;
  r.top += fy + CaptionHeight(w->style, w->exStyle);
  r.bottom -= fy;
  if (w->menu && !(w->style & WS_CHILD)) r.top += GetSystemMetrics(SM_CYMENU);
  if (w->style & WS_VSCROLL) r.right -= GetSystemMetrics(SM_CXVSCROLL);
  if (w->style & WS_HSCROLL) r.bottom -= GetSystemMetrics(SM_CYHSCROLL);
  // In a window smaller than its own frame the edges would cross; the client area becomes empty
  // instead of inverted.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

}  // namespace win

using namespace win;

int HeadlessDefaultPositionStep() { return g_cascade; }
void HeadlessSetDefaultPositionStep(int step) { g_cascade = step; }

// ---- Start --------------------------------------------------------------------------------------------
namespace win {

void RegisterBackendFactory(const char* name, BackendFactory factory) {
  if (name && factory) Factories()[name] = factory;
}
WinBackend* CurrentBackend() {
  EnsureInit();
  return g_backend;
}
// Does not start the window system, unlike CurrentBackend, so it returns null before the start and
// callers have to check.
WinBackend* Backend() { return g_backend; }

void EnsureInit() {
  // The second flag matters during the start itself: calls made from there that also ask for
  // initialisation return at once instead of recursing.
  if (!g_initialised && !g_initialising) AfxInitWindowSystem();
}

}  // namespace win

namespace {
cairo_surface_t* ScreenSurfaceForGdi() { return win::ComposeScreen(); }
cairo_surface_t* ScreenCanvasForGdi() { return win::ScreenCanvas(); }
SIZE ScreenSizeForGdi() { return g_backend ? g_backend->ScreenSize() : SIZE{1280, 1024}; }

BOOL SetLayeredThunk(HWND h, COLORREF k, BYTE a, DWORD f) { return SetLayeredWindowAttributes(h, k, a, f); }
}  // namespace

// Chosen backend name ("headless" forces the headless backend; used by HeadlessInit).
namespace win {
const char* g_forcedBackend = nullptr;
}

bool AfxDesktopUnavailable() { return g_desktopUnavailable; }

// Starts the window system once, on the thread that becomes the UI thread. The order counts: the
// backend comes first, since the clock, the screen size and the work area are read from it, then
// the desktop and message root, and last the registrars, which may already use windows.
void AfxInitWindowSystem() {
  if (g_initialised || g_initialising) return;
  g_initialising = true;
  g_uiThread = GetCurrentThreadId();
  std::string choice;
  // A forced name wins over TAVERIX_BACKEND, and that over the guess from the display variables.
  // Variables that are set but empty count as unset.
  if (g_forcedBackend) {
    choice = g_forcedBackend;
  } else if (const char* env = getenv("TAVERIX_BACKEND"); env && *env) {
    choice = env;
  } else {
    const char* d = getenv("DISPLAY");
    const char* wl = getenv("WAYLAND_DISPLAY");
    choice = ((d && *d) || (wl && *wl)) ? "sdl" : "headless";
  }
  // An unknown name, a factory that returns null and a failing Init all leave g_backend null, and
  // the headless backend takes over below.
  if (choice != "headless") {
    auto it = Factories().find(choice);
    if (it != Factories().end()) {
      WinBackend* b = it->second();
      if (b && b->Init())
        g_backend = b;
      else
        delete b;
    }
  }
  // A desktop was asked for (by name or by the environment naming a display) and could not be
  // had: the program runs on, windowless, only if its caller does not end it (see
  // AfxDesktopUnavailable).
  g_desktopUnavailable = choice != "headless" && !g_backend;
  if (!g_backend) {
    g_backend = CreateHeadlessBackend();
    g_backend->Init();
  }
  // The tick count follows the backend's clock, so time read through it agrees with the time the
  // backend reports.
  AfxSetTickCountSource([]() -> ULONGLONG { return g_backend->Now(); });
  gdi::ScreenProvider sp;
  sp.surface = ScreenSurfaceForGdi;
  sp.canvas = ScreenCanvasForGdi;
  sp.size = ScreenSizeForGdi;
  gdi::SetScreenProvider(sp);
  // Application bars reserve strips of the screen, so the backend's area is reduced by them before
  // it is stored as the system's work area.
  RECT work = win::AppBarWorkArea(g_backend->WorkArea());
  SystemParametersInfoA(SPI_SETWORKAREA, 0, &work, 0);
  AfxRegisterProcAddress("user32.dll", "SetLayeredWindowAttributes", (FARPROC)(void*)&SetLayeredThunk);

  // The desktop window covers the screen; top-level windows are its children.
  WNDCLASSA dc{};
  dc.lpfnWndProc = DefWindowProcA;
  dc.hbrBackground = (HBRUSH)(COLOR_DESKTOP + 1);
  dc.lpszClassName = "#32769";
  RegisterClassA(&dc);
  // RegisterClassA marks a class as predefined only while registrars run, so the mark is set by
  // hand here. back() is the class just registered.
  g_classes.back()->system = true;
  g_desktop = NewWnd();
  g_desktop->cls = g_classes.back().get();
  g_desktop->proc = DefWindowProcA;
  g_desktop->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_POPUP;
  SIZE s = g_backend->ScreenSize();
  g_desktop->rect = {0, 0, s.cx, s.cy};
  g_desktop->client = {0, 0, s.cx, s.cy};
  g_desktop->created = true;
  WNDCLASSA mc{};
  mc.lpfnWndProc = DefWindowProcA;
  mc.lpszClassName = "Message";
  RegisterClassA(&mc);
  g_classes.back()->system = true;
  g_messageRoot = NewWnd();
  g_messageRoot->cls = g_classes.back().get();
  g_messageRoot->proc = DefWindowProcA;
  g_messageRoot->created = true;
  // Set before the registrars run, so that one which adds a further registrar has it run at once
  // by AfxAddSystemClassRegistrar.
  g_initialised = true;
  g_initialising = false;
  g_inRegistrar = true;
  // Walks a copy, because a registrar may add to g_registrars and growth of the vector would
  // invalidate the loop.
  for (auto r : std::vector<void (*)()>(g_registrars)) r();
  g_inRegistrar = false;
}

// Before the start the function is only queued; after it, it also runs right away. Either way its
// classes are registered with g_inRegistrar set and count as predefined.
void AfxAddSystemClassRegistrar(void (*registrar)()) {
  if (!registrar) return;
  g_registrars.push_back(registrar);
  if (g_initialised) {
    g_inRegistrar = true;
    registrar();
    g_inRegistrar = false;
  }
}

namespace win {
RECT BackendWorkArea() {
  if (g_backend) return g_backend->WorkArea();
  RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return r;
}

// The desktop's size and the work area are updated before WM_DISPLAYCHANGE goes out, so handlers
// that ask for them get the new values. The message carries the colour depth, 32, and the new
// screen size.
void ScreenChanged() {
  if (!g_desktop || !g_backend) return;
  SIZE s = g_backend->ScreenSize();
  g_desktop->rect = {0, 0, s.cx, s.cy};
  g_desktop->client = g_desktop->rect;
  RECT work = AppBarWorkArea(g_backend->WorkArea());
  SystemParametersInfoA(SPI_SETWORKAREA, 0, &work, 0);
  MarkScreenDirty(g_desktop->rect);
  for (Wnd* w : std::vector<Wnd*>(g_desktop->children)) SendMessageA(w->hwnd, WM_DISPLAYCHANGE, 32, MAKELPARAM(s.cx, s.cy));
}
}  // namespace win

// ---- Classes ----------------------------------------------------------------------------------------------
ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  // The structure size must match exactly, and the extra byte counts are bounded from both sides
  // because they become buffer sizes here and in CreateWindowExA.
  if (!wc || !wc->lpszClassName || wc->cbSize != sizeof(WNDCLASSEXA) || wc->cbClsExtra < 0 || wc->cbWndExtra < 0 ||
      wc->cbClsExtra > 40000 || wc->cbWndExtra > 40000) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!IS_INTRESOURCE(wc->lpszClassName) && !*wc->lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A program class may shadow a predefined one of the same name; anything else is a duplicate.
  if (WndClass* old = FindClass(wc->lpszClassName, wc->hInstance)) {
    if (!old->system || g_inRegistrar) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  }
  auto c = std::make_unique<WndClass>();
  // A class registered by atom gets the name # plus the number, and a string name such as #123
  // gets atom 123, so both spellings lead to the same class. Other names draw the next free atom.
  if (IS_INTRESOURCE(wc->lpszClassName)) {
    c->atom = (ATOM)(ULONG_PTR)wc->lpszClassName;
    c->name = "#" + std::to_string(c->atom);
  } else {
    c->name = wc->lpszClassName;
    if (c->name[0] == '#' && c->name.size() > 1 && isdigit((unsigned char)c->name[1]))
      c->atom = (ATOM)atoi(c->name.c_str() + 1);
    else
      c->atom = g_nextAtom++;
  }
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->clsExtra = wc->cbClsExtra;
  c->wndExtra = wc->cbWndExtra;
  c->instance = wc->hInstance;
  c->icon = wc->hIcon;
  c->iconSm = wc->hIconSm;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  if (wc->lpszMenuName) {
    if (IS_INTRESOURCE(wc->lpszMenuName))
      c->menuId = (ULONG_PTR)wc->lpszMenuName;
    else
      c->menuName = wc->lpszMenuName;
  }
  // The class's extra bytes start as zeros and are read and written by GetClassLongPtrA and
  // SetClassLongPtrA at byte offsets.
  c->extra.assign((size_t)wc->cbClsExtra, 0);
  c->system = g_inRegistrar;
  ATOM a = c->atom;
  g_classes.push_back(std::move(c));
  return a;
}

// Forwards to RegisterClassExA with the small icon left null, so the checks and the duplicate rule
// exist in one place.
ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof ex;
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.cbClsExtra = wc->cbClsExtra;
  ex.cbWndExtra = wc->cbWndExtra;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return RegisterClassExA(&ex);
}

BOOL UnregisterClassA(LPCSTR name, HINSTANCE inst) {
  WndClass* c = FindClass(name, inst);
  if (!c || c->system) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // Windows hold a plain pointer to their class, so a class with windows has to stay. The count is
  // raised in CreateWindowExA and lowered when a window is freed.
  if (c->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  g_classes.erase(std::find_if(g_classes.begin(), g_classes.end(), [&](auto& p) { return p.get() == c; }));
  return TRUE;
}

// Returns the class atom, which serves as TRUE. The menu name, and the class name when asked for
// by atom, point into the class object, so they are good only while the class stays registered.
// hInstance is the caller's own value, not the registered one.
BOOL GetClassInfoExA(HINSTANCE inst, LPCSTR name, LPWNDCLASSEXA wc) {
  EnsureInit();
  WndClass* c = FindClass(name, inst);
  if (!c || !wc) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  wc->style = c->style;
  wc->lpfnWndProc = c->proc;
  wc->cbClsExtra = c->clsExtra;
  wc->cbWndExtra = c->wndExtra;
  wc->hInstance = inst;
  wc->hIcon = c->icon;
  wc->hIconSm = c->iconSm;
  wc->hCursor = c->cursor;
  wc->hbrBackground = c->background;
  wc->lpszMenuName = c->menuId ? (LPCSTR)c->menuId : (c->menuName.empty() ? nullptr : c->menuName.c_str());
  wc->lpszClassName = IS_INTRESOURCE(name) ? c->name.c_str() : name;
  return c->atom;
}

BOOL GetClassInfoA(HINSTANCE inst, LPCSTR name, LPWNDCLASSA wc) {
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof ex;
  if (!wc || !GetClassInfoExA(inst, name, &ex)) return FALSE;
  wc->style = ex.style;
  wc->lpfnWndProc = ex.lpfnWndProc;
  wc->cbClsExtra = ex.cbClsExtra;
  wc->cbWndExtra = ex.cbWndExtra;
  wc->hInstance = ex.hInstance;
  wc->hIcon = ex.hIcon;
  wc->hCursor = ex.hCursor;
  wc->hbrBackground = ex.hbrBackground;
  wc->lpszMenuName = ex.lpszMenuName;
  wc->lpszClassName = ex.lpszClassName;
  return TRUE;
}

int GetClassNameA(HWND h, LPSTR buf, int max) {
  Wnd* w = FromHandle(h);
  if (!w || !buf || max <= 0) {
    SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Cuts the name to fit and terminates it in every case: Button in a buffer of 4 becomes But, and
  // the result is 3.
  int n = std::min((int)w->cls->name.size(), max - 1);
  memcpy(buf, w->cls->name.data(), (size_t)n);
  buf[n] = 0;
  return n;
}

ULONG_PTR GetClassLongPtrA(HWND h, int index) {
  Wnd* w = FromHandle(h);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  WndClass* c = w->cls;
  // A non-negative index is a byte offset into the class's extra bytes and the whole value must
  // fit. memcpy is used because the offset need not be aligned.
  if (index >= 0) {
    if (index + (int)sizeof(ULONG_PTR) > c->clsExtra) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    ULONG_PTR v;
    memcpy(&v, c->extra.data() + index, sizeof v);
    return v;
  }
  switch (index) {
    case GCLP_MENUNAME: return c->menuId ? c->menuId : (ULONG_PTR)(c->menuName.empty() ? nullptr : c->menuName.c_str());
    case GCLP_HBRBACKGROUND: return (ULONG_PTR)c->background;
    case GCLP_HCURSOR: return (ULONG_PTR)c->cursor;
    case GCLP_HICON: return (ULONG_PTR)c->icon;
    case GCLP_HICONSM: return (ULONG_PTR)c->iconSm;
    case GCLP_HMODULE: return (ULONG_PTR)c->instance;
    case GCL_CBWNDEXTRA: return (ULONG_PTR)c->wndExtra;
    case GCL_CBCLSEXTRA: return (ULONG_PTR)c->clsExtra;
    case GCLP_WNDPROC: return (ULONG_PTR)c->proc;
    case GCL_STYLE: return c->style;
    case GCW_ATOM: return c->atom;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

// Acts on the class, which all its windows share. A new GCLP_WNDPROC reaches only windows created
// later, because each window copies the procedure when it is made; fields read through the class
// take effect at once. Returns the previous value.
ULONG_PTR SetClassLongPtrA(HWND h, int index, LONG_PTR v) {
  Wnd* w = FromHandle(h);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  WndClass* c = w->cls;
  ULONG_PTR old = GetClassLongPtrA(h, index);
  if (index >= 0) {
    if (index + (int)sizeof(ULONG_PTR) > c->clsExtra) return 0;
    memcpy(c->extra.data() + index, &v, sizeof v);
    return old;
  }
  switch (index) {
    case GCLP_HBRBACKGROUND: c->background = (HBRUSH)v; break;
    case GCLP_HCURSOR: c->cursor = (HCURSOR)v; break;
    case GCLP_HICON: c->icon = (HICON)v; break;
    case GCLP_HICONSM: c->iconSm = (HICON)v; break;
    case GCLP_WNDPROC: c->proc = (WNDPROC)v; break;
    case GCL_STYLE: c->style = (UINT)v; break;
    case GCLP_HMODULE: c->instance = (HINSTANCE)v; break;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
  return old;
}
DWORD GetClassLongA(HWND h, int i) { return (DWORD)GetClassLongPtrA(h, i); }
DWORD SetClassLongA(HWND h, int i, LONG v) { return (DWORD)SetClassLongPtrA(h, i, v); }

// ---- Creation -------------------------------------------------------------------------------------------------
namespace {

// Tells the parent, then each further ancestor, of a child's creation or destruction. It stops
// after the first ancestor that is not a child itself or opts out: for a button in a panel in a
// frame, the panel and then the frame are told. Every message names the original window, not the
// one in between.
void SendParentNotify(Wnd* w, UINT event) {
  if (!(w->style & WS_CHILD) || (w->exStyle & WS_EX_NOPARENTNOTIFY)) return;
  Wnd* child = w;
  Wnd* p = w->parent;
  while (p && p != g_desktop && p != g_messageRoot) {
    SendMessageA(p->hwnd, WM_PARENTNOTIFY, MAKEWPARAM(event, (WORD)w->id), (LPARAM)w->hwnd);
    if (!(p->style & WS_CHILD) || (p->exStyle & WS_EX_NOPARENTNOTIFY)) break;
    child = p;
    p = p->parent;
  }
  (void)child;
}

void DefaultPosition(int& x, int& y, int& cx, int& cy, bool posDefault, bool sizeDefault) {
  SIZE s = g_backend->ScreenSize();
  if (posDefault) {
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME);
    // Default positions step down a diagonal and start over after eight windows. With a step of 22
    // they run 0, 22, up to 154, and the ninth is back at 0.
    x = y = step * (g_cascade++ % 8);
  }
  if (sizeDefault) {
    // The default size is three quarters of the screen, 960 by 768 on a screen of 1280 by 1024.
    cx = s.cx * 3 / 4;
    cy = s.cy * 3 / 4;
  }
}

RECT MaximizedRect(Wnd* w);

}  // namespace

// Makes the object, links it, and then lets the window's own code take part: the CBT hook,
// WM_GETMINMAXINFO for sizable top-levels, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE,
// WM_MOVE, the parent's notification and the showing. Any of these may destroy the window, so the
// handle is checked after each, and null is returned if it is gone.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy,
                     HWND hParent, HMENU hMenu, HINSTANCE inst, LPVOID param) {
  EnsureInit();
  WndClass* cls = FindClass(className, inst);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  Wnd* parent = nullptr;
  Wnd* owner = nullptr;
  if (hParent == HWND_MESSAGE) {
    parent = g_messageRoot;
    // Message-only windows are neither children nor shown, whatever style was asked for.
    style &= ~(DWORD)(WS_CHILD | WS_VISIBLE);
  } else if (style & WS_CHILD) {
    parent = FromHandle(hParent);
    if (!parent) {
      SetLastError(hParent ? ERROR_INVALID_WINDOW_HANDLE : ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
  } else {
    parent = g_desktop;
    if (hParent) {
      Wnd* o = FromHandle(hParent);
      if (!o) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
      }
      // An owner is a top-level window. If a control is given as the parent of a popup, the
      // top-level that contains it becomes the owner; the desktop counts as no owner.
      owner = o == g_desktop ? nullptr : TopLevelOf(o);
    }
  }
  bool overlapped = !(style & (WS_CHILD | WS_POPUP)) && parent == g_desktop;
  if (overlapped) {
    style |= WS_CLIPSIBLINGS | WS_CAPTION;
    if (x == CW_USEDEFAULT || cx == CW_USEDEFAULT) {
      // x alone decides whether the position is a default and cx alone whether the size is; y and
      // cy are then replaced with them.
      bool posDef = x == CW_USEDEFAULT, sizeDef = cx == CW_USEDEFAULT;
      DefaultPosition(x, y, cx, cy, posDef, sizeDef);
    }
  } else {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (cx == CW_USEDEFAULT) cx = cy = 0;
  }
  if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    if (!(style & WS_CHILD)) exStyle |= WS_EX_WINDOWEDGE;
  // The place and size enter the coordinate range.
  x = ClampCoord(x);
  y = ClampCoord(y);
  cx = ClampExtent(cx);
  cy = ClampExtent(cy);

  Wnd* w = NewWnd();
  w->cls = cls;
  // This count keeps the class from being unregistered. Each way out that frees the window has to
  // lower it again.
  cls->windows++;
  w->proc = cls->proc;
  // The window starts hidden. WS_VISIBLE stays in the local style and is acted on at the end, so
  // nothing is painted before the window's code has set it up.
  w->style = style & ~(DWORD)WS_VISIBLE;
  w->exStyle = exStyle;
  w->owner = owner;
  w->instance = inst;
  w->extra.assign((size_t)cls->wndExtra, 0);
  // The menu argument has two meanings: for a child it is the control id that GetDlgItem searches
  // for, for other windows the menu.
  if (style & WS_CHILD)
    w->id = (LONG_PTR)hMenu;
  else if (hMenu)
    w->menu = hMenu;
  w->rect = {x, y, x + cx, y + cy};
  // Children go to the bottom, so the list keeps the order in which they were created. Other
  // windows open on top of their band.
  LinkAt(w, parent, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);

  CREATESTRUCTA cs{};
  cs.lpCreateParams = param;
  cs.hInstance = inst;
  cs.hMenu = hMenu;
  cs.hwndParent = parent == g_desktop || parent == g_messageRoot ? (owner ? owner->hwnd : nullptr) : parent->hwnd;
  cs.x = x;
  cs.y = y;
  cs.cx = cx;
  cs.cy = cy;
  cs.style = (LONG)style;
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  HWND h = w->hwnd;

  if (HasHooks(WH_CBT)) {
    CBT_CREATEWNDA cbt{&cs, HWND_TOP};
    // A hook may refuse the window. None of its creation messages has been sent yet, so it is
    // taken apart by hand here and not through DestroyWindow, which would send the destruction
    // messages.
    if (CallHooks(WH_CBT, HCBT_CREATEWND, (WPARAM)h, (LPARAM)&cbt)) {
      Unlink(w);
      cls->windows--;
      FreeWnd(w);
      return nullptr;
    }
    if (!FromHandle(h)) return nullptr;
  }

  if (IsTopLevel(w)) {
    MINMAXINFO mmi{};
    SIZE s = g_backend->ScreenSize();
    mmi.ptMaxSize = {s.cx + 8, s.cy + 8};
    mmi.ptMaxPosition = {-4, -4};
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    if ((style & WS_THICKFRAME) || overlapped) {
      SendMessageA(h, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
      if (!FromHandle(h)) return nullptr;
      // std::clamp needs a lower bound that is not above the upper one, and the window's code may
      // answer otherwise. The minimum wins: with a minimum of 112 and a maximum of 100 the range
      // is 112 to 112.
      cx = ClampExtent(
          std::clamp(cx, (int)mmi.ptMinTrackSize.x, std::max((int)mmi.ptMinTrackSize.x, (int)mmi.ptMaxTrackSize.x)));
      cy = ClampExtent(
          std::clamp(cy, (int)mmi.ptMinTrackSize.y, std::max((int)mmi.ptMinTrackSize.y, (int)mmi.ptMaxTrackSize.y)));
      w->rect = {x, y, x + cx, y + cy};
    }
    // No pixels are allocated for a window that may stay hidden; the size is recorded and
    // EnsureSurface makes the surface when it is needed.
    MakeSurfaceLater(w);
    g_backend->TopLevelCreated(h);
  }
  w->normalRect = w->rect;
  // A top-level window created maximised but hidden is already maximised when it is shown:
  // it takes the maximised rectangle now and keeps its given one to restore to.
  if (IsTopLevel(w) && (style & WS_MAXIMIZE) && !(style & (WS_VISIBLE | WS_MINIMIZE))) {
    RECT max = MaximizedRect(w);
    if (!(w = FromHandle(h))) return nullptr;
    w->rect = max;
    cs.x = max.left;
    cs.y = max.top;
    cs.cx = max.right - max.left;
    cs.cy = max.bottom - max.top;
    ResizeSurfaceLater(w);
    NotifyBackendGeometry(w);
  }

  // An answer of 0 to WM_NCCREATE cancels the creation, as -1 does for WM_CREATE below. The
  // handler may have destroyed the window itself, hence the check before DestroyWindow.
  if (!SendMessageA(h, WM_NCCREATE, 0, (LPARAM)&cs)) {
    if (FromHandle(h)) DestroyWindow(h);
    return nullptr;
  }
  if (!FromHandle(h)) return nullptr;
  // From here on a failed creation also gets WM_DESTROY: DestroyWindow sends it only to windows
  // marked as created, so one refused at WM_NCCREATE gets WM_NCDESTROY alone.
  w->created = true;
  RECT rc = w->rect;
  SendMessageA(h, WM_NCCALCSIZE, FALSE, (LPARAM)&rc);
  if (!FromHandle(h)) return nullptr;
  // The handler answers in the coordinates of w->rect, while client is stored relative to the
  // window's corner. A window at x 100 whose client edge comes back as 104 stores 4.
  w->client = OffsetRectBy(ClampWindowRectCoords(rc), -w->rect.left, -w->rect.top);
  if (SendMessageA(h, WM_CREATE, 0, (LPARAM)&cs) == -1) {
    if (FromHandle(h)) DestroyWindow(h);
    return nullptr;
  }
  if (!FromHandle(h)) return nullptr;
  if (IsTopLevel(w) && windowName && g_backend) g_backend->TopLevelTitle(h, w->text.c_str());

  // The window learns its size and position, then its parent learns of it, then it is shown.
  SendMessageA(h, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
  if (!FromHandle(h)) return nullptr;
  SendMessageA(h, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
  if (!FromHandle(h)) return nullptr;
  SendParentNotify(w, WM_CREATE);
  if (!FromHandle(h)) return nullptr;
  if (style & WS_VISIBLE) {
    int cmd = SW_SHOW;
    if (style & WS_MAXIMIZE)
      cmd = SW_SHOWMAXIMIZED;
    else if (style & WS_MINIMIZE)
      cmd = SW_SHOWMINIMIZED;
    // ShowWindow changes the state only if the style bit is not set yet. With the bits left in
    // place it would neither compute the maximised or minimised rectangle nor save the normal one.
    w->style &= ~(DWORD)(WS_MAXIMIZE | WS_MINIMIZE);
    // Showing a child, or a window that refuses activation, must not take activation away from the
    // current window.
    if ((style & WS_CHILD) || (exStyle & WS_EX_NOACTIVATE)) cmd = cmd == SW_SHOW ? SW_SHOWNA : cmd;
    ShowWindow(h, cmd);
  }
  return FromHandle(h) ? h : nullptr;
}

// ---- Destruction -------------------------------------------------------------------------------------------------
namespace {

// WM_DESTROY travels from the top down: a parent hears it while its children still exist.
// SendNcDestroyAndFree then works from the bottom up, so children are freed before their parent.
void SendDestroy(Wnd* w) {
  w->destroying = true;
  HWND h = w->hwnd;
  CaretWindowGone(w);
  SendMessageA(h, WM_DESTROY, 0, 0);
  if (!FromHandle(h)) return;
  for (Wnd* c : std::vector<Wnd*>(w->children))
    if (FromHandle(c->hwnd)) SendDestroy(c);
}

void SendNcDestroyAndFree(Wnd* w) {
  for (Wnd* c : std::vector<Wnd*>(w->children))
    if (FromHandle(c->hwnd)) SendNcDestroyAndFree(c);
  HWND h = w->hwnd;
  if (!FromHandle(h)) return;
  // The raised depth keeps the object in memory should it be freed while its handler runs; FreeWnd
  // then parks it in the graveyard.
  w->sendDepth++;
  SendMessageA(h, WM_NCDESTROY, 0, 0);
  w->sendDepth--;
  KillWindowTimers(w);
  ForgetCompositionWindow(w);
  DestroyWindowMenus(w);
  ReleaseWindowResources(w);
  // The backend is told before Unlink, because IsTopLevel looks at the parent and would be false
  // afterwards.
  if (IsTopLevel(w) && g_backend) g_backend->TopLevelDestroyed(h);
  Unlink(w);
  w->cls->windows--;
  FreeWnd(w);
}

}  // namespace

// Removes the window with its owned windows and children. Owned windows go first, then the parent
// is notified and the window is hidden, WM_DESTROY runs down the tree, and WM_NCDESTROY with the
// freeing runs up it. A window that disappears in one of the handlers counts as success.
BOOL DestroyWindow(HWND h) {
  Wnd* w = FromHandle(h);
  if (!w || w == g_desktop || w == g_messageRoot) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (!OnUiThread()) {
    SetLastError(ERROR_ACCESS_DENIED_WIN);
    return FALSE;
  }
  // Reached when a handler destroys a window whose destruction is already running; the outer call
  // finishes the work.
  if (w->destroying) return TRUE;
  // The hook is asked before anything has changed, so a refusal leaves the window as it was.
  if (HasHooks(WH_CBT) && CallHooks(WH_CBT, HCBT_DESTROYWND, (WPARAM)h, 0)) return FALSE;
  if (!FromHandle(h)) return TRUE;
  w->destroying = true;
  // Owned windows go first. They are taken by handle: destroying one destroys the windows it
  // owns, which may come later in the list.
  if (IsTopLevel(w)) {
    // An owned window can hang under either root, so both lists are searched.
    for (Wnd* root : {g_desktop, g_messageRoot}) {
      std::vector<HWND> tops;
      for (Wnd* o : root->children) tops.push_back(o->hwnd);
      for (HWND t : tops)
        if (Wnd* o = FromHandle(t); o && o->owner == w) DestroyWindow(t);
    }
  }
  if (!FromHandle(h)) return TRUE;
  SendParentNotify(w, WM_DESTROY);
  if (!FromHandle(h)) return TRUE;
  if (w->style & WS_VISIBLE) {
    // A finished window is hidden through SetWindowPos, which also passes activation on and marks
    // the screen for redrawing. One whose creation was cut short only loses the style bit.
    if (w->created)
      SetWindowPos(h, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                       (IsTopLevel(w) ? 0u : (UINT)SWP_NOREDRAW));
    else
      w->style &= ~(DWORD)WS_VISIBLE;
    if (!FromHandle(h)) return TRUE;
    if (!IsTopLevel(w) && w->parent) {
      RECT r = w->rect;
      InvalidateRect(w->parent->hwnd, nullptr, FALSE);
      (void)r;
    }
  }
  WindowGoingAway(w);
  if (!FromHandle(h)) return TRUE;
  if (w->created) SendDestroy(w);
  if (!FromHandle(h)) return TRUE;
  SendNcDestroyAndFree(w);
  // Objects parked by this or earlier destructions are freed here if no message call uses them any
  // more.
  ReleaseGraveyard();
  return TRUE;
}

// ---- Queries -------------------------------------------------------------------------------------------------
BOOL IsWindow(HWND h) { return FromHandle(h) != nullptr; }
BOOL IsWindowVisible(HWND h) {
  Wnd* w = FromHandle(h);
  return w && ReallyVisible(w);
}
BOOL IsWindowEnabled(HWND h) {
  Wnd* w = FromHandle(h);
  return w && !(w->style & WS_DISABLED);
}
// Climbs only as long as the window is a WS_CHILD, so an owned popup is not a child of its owner.
// A window is not its own child.
BOOL IsChild(HWND hp, HWND h) {
  Wnd* p = FromHandle(hp);
  Wnd* w = FromHandle(h);
  if (!p || !w) return FALSE;
  while (w && (w->style & WS_CHILD)) {
    w = w->parent;
    if (w == p) return TRUE;
  }
  return FALSE;
}
BOOL IsIconic(HWND h) {
  Wnd* w = FromHandle(h);
  return w && (w->style & WS_MINIMIZE);
}
BOOL IsZoomed(HWND h) {
  Wnd* w = FromHandle(h);
  return w && (w->style & WS_MAXIMIZE);
}
BOOL IsWindowUnicode(HWND) { return FALSE; }

// Answers by style: a child gets its parent, a popup its owner. An overlapped window gets null
// even if it has an owner, which GetWindow with GW_OWNER does return.
HWND GetParent(HWND h) {
  Wnd* w = FromHandle(h);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (w->style & WS_CHILD) return w->parent && w->parent != g_desktop ? w->parent->hwnd : nullptr;
  if (w->style & WS_POPUP) return w->owner ? w->owner->hwnd : nullptr;
  return nullptr;
}

HWND GetAncestor(HWND h, UINT flags) {
  Wnd* w = FromHandle(h);
  if (!w || w == g_desktop) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->parent ? w->parent->hwnd : nullptr;
    case GA_ROOT: {
      while (w->parent && w->parent != g_desktop && w->parent != g_messageRoot) w = w->parent;
      return w->hwnd;
    }
    // After climbing to the top-level this also follows the owners, so a dialog leads to the frame
    // that owns it, where GA_ROOT stops at the dialog.
    case GA_ROOTOWNER: {
      while (w->parent && w->parent != g_desktop && w->parent != g_messageRoot) w = w->parent;
      while (w->owner) w = w->owner;
      return w->hwnd;
    }
  }
  return nullptr;
}

HWND SetParent(HWND hChild, HWND hNewParent) {
  Wnd* w = FromHandle(hChild);
  if (!w || w == g_desktop) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  Wnd* np = hNewParent ? FromHandle(hNewParent) : g_desktop;
  if (hNewParent == HWND_MESSAGE) np = g_messageRoot;
  if (!np) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // The new parent may not be the window itself or lie below it; the link would close a loop and
  // every walk up the tree would run forever.
  for (Wnd* a = np; a; a = a->parent)
    if (a == w) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  Wnd* old = w->parent;
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  // Hidden before the move so that the old place is repainted, and shown again after it so that
  // the new place is.
  if (wasVisible) ShowWindow(hChild, SW_HIDE);
  bool wasTop = IsTopLevel(w);
  // The window keeps its position relative to the new parent's client area (as Windows does).
  Unlink(w);
  LinkAt(w, np, HWND_TOP);
  bool isTop = IsTopLevel(w);
  // Only top-levels have a surface and are known to the backend. One that becomes a child gives up
  // both, and a child that becomes a top-level gets both before it is shown again.
  if (wasTop && !isTop) {
    if (g_backend) g_backend->TopLevelDestroyed(hChild);
    if (w->surface) {
      cairo_surface_destroy(w->surface);
      w->surface = nullptr;
    }
  } else if (!wasTop && isTop) {
    EnsureSurface(w);
    if (g_backend) g_backend->TopLevelCreated(hChild);
  }
  if (wasVisible) ShowWindow(hChild, SW_SHOWNA);
  // A former top-level gets the desktop's handle here, so null is left for failure or for a window
  // that had no parent.
  return old == g_desktop || old == g_messageRoot ? GetDesktopWindow() : (old ? old->hwnd : nullptr);
}

HWND GetWindow(HWND h, UINT cmd) {
  Wnd* w = FromHandle(h);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  auto siblings = [&]() -> std::vector<Wnd*>* { return w->parent ? &w->parent->children : nullptr; };
  switch (cmd) {
    case GW_CHILD: return w->children.empty() ? nullptr : w->children.front()->hwnd;
    case GW_OWNER: return w->owner ? w->owner->hwnd : nullptr;
    case GW_HWNDFIRST: {
      auto* s = siblings();
      return s && !s->empty() ? s->front()->hwnd : nullptr;
    }
    case GW_HWNDLAST: {
      auto* s = siblings();
      return s && !s->empty() ? s->back()->hwnd : nullptr;
    }
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
      auto* s = siblings();
      if (!s) return nullptr;
      auto it = std::find(s->begin(), s->end(), w);
      if (it == s->end()) return nullptr;
      // Lists run from the top of the z-order down, so next is the window just below and previous
      // the one just above.
      if (cmd == GW_HWNDNEXT) return it + 1 == s->end() ? nullptr : (*(it + 1))->hwnd;
      return it == s->begin() ? nullptr : (*(it - 1))->hwnd;
    }
    case GW_ENABLEDPOPUP: {
      // Finds the top-most visible and enabled window that this one owns directly, or null.
      for (Wnd* o : g_desktop->children)
        if (o->owner == w && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) return o->hwnd;
      return nullptr;
    }
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

HWND GetTopWindow(HWND h) {
  Wnd* w = h ? FromHandle(h) : Desktop();
  if (!w || w->children.empty()) return nullptr;
  return w->children.front()->hwnd;
}

HWND GetLastActivePopup(HWND h) {
  Wnd* w = FromHandle(h);
  if (!w) return nullptr;
  // The active window when w owns it, directly or through the windows it owns (a box opened
  // from a dialog of the frame belongs to the frame's popups too).
  Wnd* a = FromHandle(g_active);
  if (a && OwnedBy(a, w) && (a->style & WS_VISIBLE)) return a->hwnd;
  return h;
}

namespace {
// Visits each child before its own children. The handles are copied first because the callback may
// create, destroy or reorder windows, and those gone meanwhile are skipped. A callback that
// returns 0 ends the whole walk, not just this level.
bool EnumChildrenRec(Wnd* w, WNDENUMPROC fn, LPARAM lp) {
  std::vector<HWND> kids;
  for (Wnd* c : w->children) kids.push_back(c->hwnd);
  for (HWND k : kids) {
    Wnd* c = FromHandle(k);
    if (!c) continue;
    if (!fn(k, lp)) return false;
    if ((c = FromHandle(k)) && !EnumChildrenRec(c, fn, lp)) return false;
  }
  return true;
}
}  // namespace

BOOL EnumChildWindows(HWND hp, WNDENUMPROC fn, LPARAM lp) {
  Wnd* p = hp ? FromHandle(hp) : Desktop();
  if (!p || !fn) return FALSE;
  return EnumChildrenRec(p, fn, lp) ? TRUE : FALSE;
}

BOOL EnumWindows(WNDENUMPROC fn, LPARAM lp) {
  Wnd* d = Desktop();
  if (!fn) return FALSE;
  std::vector<HWND> tops;
  for (Wnd* c : d->children) tops.push_back(c->hwnd);
  for (HWND t : tops)
    if (FromHandle(t) && !fn(t, lp)) return FALSE;
  return TRUE;
}

BOOL EnumThreadWindows(DWORD tid, WNDENUMPROC fn, LPARAM lp) {
  EnsureInit();
  // One thread owns all windows, so any other thread id has none to list.
  if (tid != g_uiThread) return FALSE;
  return EnumWindows(fn, lp);
}

HWND FindWindowExA(HWND hp, HWND after, LPCSTR cls, LPCSTR title) {
  Wnd* p = hp ? (hp == HWND_MESSAGE ? (EnsureInit(), g_messageRoot) : FromHandle(hp)) : Desktop();
  if (!p) return nullptr;
  // The search begins below the window given as after. If that is not a child of p, the loop never
  // starts matching and the result is null.
  bool started = after == nullptr;
  WndClass* wc = cls ? FindClass(cls, nullptr) : nullptr;
  if (cls && !wc) return nullptr;
  for (Wnd* c : p->children) {
    if (!started) {
      if (c->hwnd == after) started = true;
      continue;
    }
    if (wc && c->cls != wc) continue;
    // Compares the stored text exactly, case included, and sends no message to the window.
    if (title && c->text != title) continue;
    return c->hwnd;
  }
  return nullptr;
}
HWND FindWindowA(LPCSTR cls, LPCSTR title) { return FindWindowExA(nullptr, nullptr, cls, title); }

HWND GetDesktopWindow() { return Desktop()->hwnd; }
HWND GetShellWindow() { return nullptr; }
DWORD GetWindowThreadProcessId(HWND h, LPDWORD pid) {
  if (!FromHandle(h)) return 0;
  if (pid) *pid = (DWORD)getpid();
  return g_uiThread;
}

HWND GetDlgItem(HWND hDlg, int id) {
  Wnd* d = FromHandle(hDlg);
  if (!d) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Looks at direct children only; controls inside a nested panel are not found. With equal ids
  // the one higher in the z-order is returned.
  for (Wnd* c : d->children)
    if ((c->style & WS_CHILD) && (int)c->id == id) return c->hwnd;
  return nullptr;
}
int GetDlgCtrlID(HWND h) {
  Wnd* w = FromHandle(h);
  return w && (w->style & WS_CHILD) ? (int)w->id : 0;
}
int SetDlgCtrlID(HWND h, int id) {
  Wnd* w = FromHandle(h);
  if (!w) return 0;
  int old = (int)w->id;
  w->id = id;
  return old;
}
LRESULT SendDlgItemMessageA(HWND d, int id, UINT m, WPARAM wp, LPARAM lp) {
  HWND c = GetDlgItem(d, id);
  return c ? SendMessageA(c, m, wp, lp) : 0;
}
BOOL SetDlgItemTextA(HWND d, int id, LPCSTR s) {
  HWND c = GetDlgItem(d, id);
  return c ? SetWindowTextA(c, s) : FALSE;
}
UINT GetDlgItemTextA(HWND d, int id, LPSTR buf, int max) {
  HWND c = GetDlgItem(d, id);
  if (!c) {
    // A missing control leaves an empty string instead of whatever the buffer held.
    if (buf && max > 0) *buf = 0;
    return 0;
  }
  return (UINT)GetWindowTextA(c, buf, max);
}

// ---- Properties -------------------------------------------------------------------------------------------
namespace {
// Builds the map key of a property. Integer names become # and the number, others are put in upper
// case, so that lookups ignore case.
std::string PropKey(LPCSTR s) {
  if (IS_INTRESOURCE(s)) return std::string(1, '#').append(std::to_string((ULONG_PTR)s));
  std::string k = s;
  for (char& c : k) c = (char)toupper((unsigned char)c);
  return k;
}
}  // namespace
BOOL SetPropA(HWND h, LPCSTR name, HANDLE data) {
  Wnd* w = FromHandle(h);
  if (!w || !name) return FALSE;
  // An existing property of the same name is overwritten. The map only keeps the handle: removing
  // the property returns it and frees nothing.
  w->props[PropKey(name)] = data;
  return TRUE;
}
HANDLE GetPropA(HWND h, LPCSTR name) {
  Wnd* w = FromHandle(h);
  if (!w || !name) return nullptr;
  auto it = w->props.find(PropKey(name));
  return it == w->props.end() ? nullptr : it->second;
}
HANDLE RemovePropA(HWND h, LPCSTR name) {
  Wnd* w = FromHandle(h);
  if (!w || !name) return nullptr;
  auto it = w->props.find(PropKey(name));
  if (it == w->props.end()) return nullptr;
  HANDLE v = it->second;
  w->props.erase(it);
  return v;
}

// ---- Text -------------------------------------------------------------------------------------------------
int GetWindowTextA(HWND h, LPSTR buf, int max) {
  if (!buf || max <= 0) return 0;
  *buf = 0;
  if (!FromHandle(h)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // The text comes from the window's own procedure and not from the stored string, so a window
  // that answers WM_GETTEXT itself is respected. The buffer was emptied first in case it writes
  // nothing.
  return (int)SendMessageA(h, WM_GETTEXT, (WPARAM)max, (LPARAM)buf);
}
BOOL SetWindowTextA(HWND h, LPCSTR s) {
  if (!FromHandle(h)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return SendMessageA(h, WM_SETTEXT, 0, (LPARAM)s) ? TRUE : FALSE;
}
int GetWindowTextLengthA(HWND h) {
  if (!FromHandle(h)) return 0;
  return (int)SendMessageA(h, WM_GETTEXTLENGTH, 0, 0);
}

namespace {

// Copies the T at byte `index` of the window's extra bytes to *old and, given `value`,
// stores *value in its place; false (and *old untouched) when the bytes are not all there.
template <class T>
bool ExchangeExtra(Wnd* w, int index, T* old, const T* value = nullptr) {
  // The value must fit whole: with 8 extra bytes an 8-byte value is allowed at index 0, while at
  // index 4 it would end at 12 and is refused.
  if (index < 0 || index + (int)sizeof(T) > (int)w->extra.size()) return false;
  memcpy(old, w->extra.data() + index, sizeof(T));
  if (value) memcpy(w->extra.data() + index, value, sizeof(T));
  return true;
}

}  // namespace

// ---- Window longs -----------------------------------------------------------------------------------------
LONG_PTR GetWindowLongPtrA(HWND h, int index) {
  Wnd* w = FromHandle(h);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (index >= 0) {
    LONG_PTR v = 0;
    if (!ExchangeExtra(w, index, &v)) SetLastError(ERROR_INVALID_INDEX);
    return v;
  }
  switch (index) {
    case GWLP_WNDPROC: return (LONG_PTR)w->proc;
    case GWLP_HINSTANCE: return (LONG_PTR)w->instance;
    case GWLP_HWNDPARENT: return (LONG_PTR)GetParent(h);
    case GWL_STYLE: return (LONG_PTR)(LONG)w->style;
    case GWL_EXSTYLE: return (LONG_PTR)(LONG)w->exStyle;
    case GWLP_USERDATA: return w->userData;
    case GWLP_ID: return w->id;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

// Non-negative indexes store into the window's extra bytes, negative ones set a field. The old
// value is returned, so 0 may be a real value as well as a failure.
LONG_PTR SetWindowLongPtrA(HWND h, int index, LONG_PTR v) {
  Wnd* w = FromHandle(h);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (index >= 0) {
    LONG_PTR old = 0;
    if (!ExchangeExtra(w, index, &old, &v)) SetLastError(ERROR_INVALID_INDEX);
    return old;
  }
  switch (index) {
    case GWLP_WNDPROC: {
      LONG_PTR old = (LONG_PTR)w->proc;
      w->proc = (WNDPROC)v;
      return old;
    }
    case GWLP_HINSTANCE: {
      LONG_PTR old = (LONG_PTR)w->instance;
      w->instance = (HINSTANCE)v;
      return old;
    }
    case GWLP_HWNDPARENT: {
      LONG_PTR old = (LONG_PTR)(w->owner ? w->owner->hwnd : nullptr);
      // Sets the owner, not the place in the tree, and any window given stands for its top-level.
      // For a child nothing is changed.
      if (!(w->style & WS_CHILD)) w->owner = v ? TopLevelOf(FromHandle((HWND)v)) : nullptr;
      return old;
    }
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      DWORD& field = index == GWL_STYLE ? w->style : w->exStyle;
      STYLESTRUCT ss{field, (DWORD)v};
      // The handler may change styleNew, so the value stored below is read back from the structure
      // and not taken from v.
      SendMessageA(h, WM_STYLECHANGING, (WPARAM)index, (LPARAM)&ss);
      if (!(w = FromHandle(h))) return 0;
      DWORD old = field;
      DWORD nv = ss.styleNew;
      if (index == GWL_STYLE) {
        // Visibility changes through ShowWindow only.
        nv = (nv & ~(DWORD)WS_VISIBLE) | (old & WS_VISIBLE);
      }
      field = nv;
      ss.styleOld = old;
      ss.styleNew = nv;
      SendMessageA(h, WM_STYLECHANGED, (WPARAM)index, (LPARAM)&ss);
      if (index == GWL_EXSTYLE && ((old ^ nv) & (WS_EX_LAYERED | WS_EX_TOPMOST)) && IsTopLevel(w)) {
        // Losing WS_EX_LAYERED forgets the attributes. Setting the style again later does not
        // bring them back; SetLayeredWindowAttributes has to be called anew.
        if (!(nv & WS_EX_LAYERED)) w->layeredSet = false, w->layeredFlags = 0;
        MarkScreenDirty(ScreenWindowRect(w));
        if (g_backend) g_backend->TopLevelShapeChanged(h);
      }
      return (LONG_PTR)(LONG)old;
    }
    case GWLP_USERDATA: {
      LONG_PTR old = w->userData;
      w->userData = v;
      return old;
    }
    case GWLP_ID: {
      LONG_PTR old = w->id;
      w->id = v;
      return old;
    }
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

LONG GetWindowLongA(HWND h, int i) {
  Wnd* w = FromHandle(h);
  // Extra bytes are accessed here as a 4-byte LONG. A window with 4 extra bytes can use index 0
  // through this function, while the pointer-sized version would find too few bytes there.
  if (w && i >= 0) {
    LONG v = 0;
    if (!ExchangeExtra(w, i, &v)) SetLastError(ERROR_INVALID_INDEX);
    return v;
  }
  return (LONG)GetWindowLongPtrA(h, i);
}
LONG SetWindowLongA(HWND h, int i, LONG v) {
  Wnd* w = FromHandle(h);
  if (w && i >= 0) {
    LONG old = 0;
    if (!ExchangeExtra(w, i, &old, &v)) SetLastError(ERROR_INVALID_INDEX);
    return old;
  }
  return (LONG)SetWindowLongPtrA(h, i, i == GWL_STYLE || i == GWL_EXSTYLE ? (LONG_PTR)(DWORD)v : (LONG_PTR)v);
}
WORD GetWindowWord(HWND h, int i) {
  Wnd* w = FromHandle(h);
  WORD v = 0;
  // There are no word-sized fields at negative indexes: ExchangeExtra refuses them and the result
  // stays 0.
  if (w) ExchangeExtra(w, i, &v);
  return v;
}
WORD SetWindowWord(HWND h, int i, WORD v) {
  Wnd* w = FromHandle(h);
  WORD old = 0;
  if (w) ExchangeExtra(w, i, &old, &v);
  return old;
}

// ---- Geometry queries -------------------------------------------------------------------------------------------
BOOL GetWindowRect(HWND h, LPRECT rc) {
  Wnd* w = FromHandle(h);
  if (!w || !rc) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rc = ScreenWindowRect(w);
  return TRUE;
}
BOOL GetClientRect(HWND h, LPRECT rc) {
  Wnd* w = FromHandle(h);
  if (!w || !rc) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rc = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}
// Adds the client origin to the point. The inner clamp bounds what the caller passed and the outer
// one the sum, so extreme input ends at the edge of the range instead of overflowing.
// ScreenToClient does the reverse.
BOOL ClientToScreen(HWND h, LPPOINT p) {
  Wnd* w = FromHandle(h);
  if (!w || !p) return FALSE;
  POINT o = ClientOrigin(w);
  p->x = ClampCoord((long long)ClampCoord(p->x) + o.x);
  p->y = ClampCoord((long long)ClampCoord(p->y) + o.y);
  return TRUE;
}
BOOL ScreenToClient(HWND h, LPPOINT p) {
  Wnd* w = FromHandle(h);
  if (!w || !p) return FALSE;
  POINT o = ClientOrigin(w);
  p->x = ClampCoord((long long)ClampCoord(p->x) - o.x);
  p->y = ClampCoord((long long)ClampCoord(p->y) - o.y);
  return TRUE;
}
// Moves points from one client area to another, null standing for the screen. With client origins
// at (100, 50) and (30, 20) every point shifts by (70, 30), and the result packs that shift into
// two words.
int MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT n) {
  POINT a{0, 0}, b{0, 0};
  if (from) {
    Wnd* w = FromHandle(from);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    a = ClientOrigin(w);
  }
  if (to) {
    Wnd* w = FromHandle(to);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    b = ClientOrigin(w);
  }
  // Both origins lie in the coordinate range, so their difference fits an int.
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; pts && i < n; i++) {
    pts[i].x = ClampCoord((long long)ClampCoord(pts[i].x) + dx);
    pts[i].y = ClampCoord((long long)ClampCoord(pts[i].y) + dy);
  }
  // A shift of 0, 0 also returns 0, so the cleared error code is what tells it from a failure.
  SetLastError(0);
  return MAKELONG((WORD)(short)dx, (WORD)(short)dy);
}

BOOL AdjustWindowRectEx(LPRECT rc, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rc) return FALSE;
  Wnd tmp;
  tmp.style = style & ~(DWORD)(WS_VSCROLL | WS_HSCROLL);
  if (!(style & (WS_CHILD | WS_POPUP))) tmp.style |= WS_CAPTION;
  tmp.exStyle = exStyle;
  tmp.menu = menu ? (HMENU)1 : nullptr;
  // Measures the frame on a sample rectangle and adds it to the caller's. With a frame of 4 and a
  // caption of 19 the client comes out as 4, 23, 996, 996, so the caller's edges move out by 4,
  // 23, 4 and 4.
  RECT probe{0, 0, 1000, 1000};
  RECT c = DefaultClientRect(&tmp, probe);
  rc->left -= c.left;
  rc->top -= c.top;
  rc->right += 1000 - c.right;
  rc->bottom += 1000 - c.bottom;
  return TRUE;
}
BOOL AdjustWindowRect(LPRECT rc, DWORD style, BOOL menu) { return AdjustWindowRectEx(rc, style, menu, 0); }

// ---- SetWindowPos ---------------------------------------------------------------------------------------------
namespace {

// Holds a size to the track limits the window gives in WM_GETMINMAXINFO. Children, minimised or
// maximised windows and those without a sizing frame keep the size asked for. The handler may
// destroy w, so the caller must resolve the handle again.
void ClampToMinMax(Wnd* w, int& cx, int& cy) {
  if ((w->style & WS_CHILD) || (w->style & (WS_MINIMIZE | WS_MAXIMIZE))) return;
  if (!(w->style & WS_THICKFRAME) && !IsTopLevel(w)) return;
  MINMAXINFO mmi{};
  SIZE s = g_backend->ScreenSize();
  mmi.ptMaxSize = {s.cx + 8, s.cy + 8};
  mmi.ptMaxPosition = {-4, -4};
  mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  if (!(w->style & WS_THICKFRAME)) return;
  SendMessageA(w->hwnd, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
  cx = std::clamp(cx, (int)mmi.ptMinTrackSize.x, std::max((int)mmi.ptMinTrackSize.x, (int)mmi.ptMaxTrackSize.x));
  cy = std::clamp(cy, (int)mmi.ptMinTrackSize.y, std::max((int)mmi.ptMinTrackSize.y, (int)mmi.ptMaxTrackSize.y));
}

// Invalidates the part of the parent (and the siblings below) that the window covered and no
// longer covers. Where the window still lies it repaints itself; the parent, painting there
// first without clipping its children, would cover grandchildren that nothing repaints (a bar
// in a dock strip lost its frame and gripper whenever the strip grew by a row).
// With bWhole the whole old rectangle is exposed (the window's shape changed within it).
void ExposeParentArea(Wnd* w, const RECT& oldRectInParent, bool bWhole = false) {
  Wnd* p = w->parent;
  if (!p) return;
  if (p == g_desktop) {
    POINT o{0, 0};
    // Under the desktop there is no parent to repaint; the screen area is marked for composing
    // again.
    MarkScreenDirty(OffsetRectBy(oldRectInParent, o.x, o.y));
    return;
  }
  if (p == g_messageRoot) return;
  // The rectangle is relative to the parent's client area, and InvalidateWindowRegion is given
  // coordinates from the parent's window corner, hence the shift by the client offset.
  RECT r = OffsetRectBy(oldRectInParent, p->client.left, p->client.top);
  gdi::Region rg(r);
  // Only the uncovered strip remains: a window moved from x 0 to 100 over to 30 to 130 exposes 0
  // to 30.
  if ((w->style & WS_VISIBLE) && !bWhole)
    rg = gdi::Region::Combine(rg, gdi::Region(OffsetRectBy(w->rect, p->client.left, p->client.top)), RGN_DIFF);
  InvalidateWindowRegion(p, rg, true, true, false);
}

}  // namespace

// Every change of place, size, order or visibility goes through here. The window may adjust the
// request, the client area is worked out, the new state is stored, the backend and the invalid
// areas are updated, WM_WINDOWPOSCHANGED reports the outcome, and activation and focus follow
// last.
BOOL SetWindowPos(HWND h, HWND after, int x, int y, int cx, int cy, UINT flags) {
  Wnd* w = FromHandle(h);
  if (!w || w == g_desktop) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (!OnUiThread()) return FALSE;
  if (after == HWND_MESSAGE) after = HWND_TOP;
  // Topmost is a matter of top-levels. For a child both values mean the top of its siblings.
  if ((w->style & WS_CHILD) && (after == HWND_TOPMOST || after == HWND_NOTOPMOST)) after = HWND_TOP;
  bool visible = (w->style & WS_VISIBLE) != 0;
  // Showing a visible window or hiding a hidden one is dropped from the flags, so from here on
  // these two flags mean a real change.
  if ((flags & SWP_SHOWWINDOW) && visible) flags &= ~(UINT)SWP_SHOWWINDOW;
  if ((flags & SWP_HIDEWINDOW) && !visible) flags &= ~(UINT)SWP_HIDEWINDOW;
  if (h == after) flags |= SWP_NOZORDER;

  // The place and size enter the coordinate range, and again after the window's own code has
  // changed them.
  WINDOWPOS wp{h, after, ClampCoord(x), ClampCoord(y), ClampExtent(cx), ClampExtent(cy), flags};
  // The handler sees the real position and size even where the caller said to ignore them.
  if (flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
  }
  // The structure is open to change in the handler, its flags included, which is why flags is read
  // back.
  if (!(flags & SWP_NOSENDCHANGING)) {
    SendMessageA(h, WM_WINDOWPOSCHANGING, 0, (LPARAM)&wp);
    if (!(w = FromHandle(h))) return FALSE;
    flags = wp.flags;
  }
  if (!(flags & SWP_NOSIZE) && !(flags & SWP_NOSENDCHANGING)) ClampToMinMax(w, wp.cx, wp.cy);
  if (!(w = FromHandle(h))) return FALSE;
  wp.x = ClampCoord(wp.x);
  wp.y = ClampCoord(wp.y);
  wp.cx = ClampExtent(wp.cx);
  wp.cy = ClampExtent(wp.cy);

  RECT oldRect = w->rect, oldClient = w->client;
  RECT oldScreen = ScreenWindowRect(w);
  RECT newRect = {wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
  // The ignored parts are taken from the old rectangle once more, so values a handler wrote there
  // without clearing the flag have no effect.
  if (flags & SWP_NOMOVE) newRect = {oldRect.left, oldRect.top, oldRect.left + wp.cx, oldRect.top + wp.cy};
  if (flags & SWP_NOSIZE) newRect.right = newRect.left + (oldRect.right - oldRect.left),
                          newRect.bottom = newRect.top + (oldRect.bottom - oldRect.top);
  bool sizeChanged = (newRect.right - newRect.left) != (oldRect.right - oldRect.left) ||
                     (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);
  bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;

  RECT newClient = oldClient;
  if (sizeChanged || (flags & SWP_FRAMECHANGED) || moved) {
    // A plain move skips the frame calculation: client is stored relative to the window's corner
    // and stays right.
    if (sizeChanged || (flags & SWP_FRAMECHANGED)) {
      NCCALCSIZE_PARAMS p{};
      p.rgrc[0] = newRect;
      p.rgrc[1] = oldRect;
      p.rgrc[2] = OffsetRectBy(oldClient, oldRect.left, oldRect.top);
      WINDOWPOS copy = wp;
      copy.x = newRect.left;
      copy.y = newRect.top;
      copy.cx = newRect.right - newRect.left;
      copy.cy = newRect.bottom - newRect.top;
      p.lppos = &copy;
      w->rect = newRect;  // the frame code sees the new size
      SendMessageA(h, WM_NCCALCSIZE, TRUE, (LPARAM)&p);
      if (!(w = FromHandle(h))) return FALSE;
      newClient = OffsetRectBy(ClampWindowRectCoords(p.rgrc[0]), -newRect.left, -newRect.top);
    }
  }
  w->rect = newRect;
  w->client = newClient;

  // Z-order.
  if (!(flags & SWP_NOZORDER) && w->parent) {
    // The style bit is changed before LinkAt runs, because LinkAt picks the band from it.
    if (after == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
    if (after == HWND_NOTOPMOST) w->exStyle &= ~(DWORD)WS_EX_TOPMOST;
    LinkAt(w, w->parent, after);
    // Owned windows have to follow, or the raised window would cover its own dialogs.
    if (IsTopLevel(w) && !(flags & SWP_NOOWNERZORDER)) KeepOwnedAbove(w);
    if (IsTopLevel(w) && g_backend) g_backend->ZOrderChanged();
  }
  // Visibility.
  if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) w->style &= ~(DWORD)WS_VISIBLE;

  bool top = IsTopLevel(w);
  if (top) {
    // A hidden window's pixels are not seen: its surface follows its size when they are.
    if (sizeChanged) ResizeSurfaceLater(w);
    if (w->style & WS_VISIBLE) EnsureSurface(w);
    if (moved || sizeChanged) NotifyBackendGeometry(w);
    if (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) g_backend->TopLevelShown(h, (w->style & WS_VISIBLE) != 0);
    // Both the old and the new area need composing: what lay under the window reappears, and the
    // window shows in its new place.
    MarkScreenDirty(oldScreen);
    MarkScreenDirty(ScreenWindowRect(w));
  }
  bool geometryChanged = moved || sizeChanged || (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED));
  if (geometryChanged && !(flags & SWP_NOREDRAW)) {
    if (!top && (visible || (flags & SWP_HIDEWINDOW)) && (moved || sizeChanged || (flags & SWP_HIDEWINDOW)))
      ExposeParentArea(w, oldRect);
    // A top-level that only moved keeps its pixels in its surface and needs no painting. A child
    // has no surface of its own and is painted again in its new place.
    if ((w->style & WS_VISIBLE) && (!top || sizeChanged || (flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED)))) {
      gdi::Region all(RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top});
      InvalidateWindowRegion(w, all, true, true, true);
    }
  } else if ((flags & SWP_FRAMECHANGED) && (w->style & WS_VISIBLE)) {
    w->ncPaint = true;
  }
  // A child that changed its place among its siblings may now show parts they had covered, so all
  // of it is painted.
  if (!(flags & SWP_NOZORDER) && !(flags & SWP_NOREDRAW) && !top && (w->style & WS_VISIBLE)) {
    gdi::Region all(RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top});
    InvalidateWindowRegion(w, all, true, true, true);
  }

  wp.x = newRect.left;
  wp.y = newRect.top;
  wp.cx = newRect.right - newRect.left;
  wp.cy = newRect.bottom - newRect.top;
  // From here wp describes what happened, not what was asked. The two client flags are cleared
  // first, so a handler cannot have set them, and are then derived from the rectangles.
  wp.flags = flags & ~(UINT)(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE);
  if ((newClient.right - newClient.left) == (oldClient.right - oldClient.left) &&
      (newClient.bottom - newClient.top) == (oldClient.bottom - oldClient.top))
    wp.flags |= SWP_NOCLIENTSIZE;
  // Compares the client corner in the parent's coordinates. A thicker frame moves it although the
  // window stays put, from 100 + 4 to 100 + 6 for example.
  if (newRect.left + newClient.left == oldRect.left + oldClient.left &&
      newRect.top + newClient.top == oldRect.top + oldClient.top)
    wp.flags |= SWP_NOCLIENTMOVE;
  if (!moved) wp.flags |= SWP_NOMOVE;
  if (!sizeChanged) wp.flags |= SWP_NOSIZE;
  SendMessageA(h, WM_WINDOWPOSCHANGED, 0, (LPARAM)&wp);
  // The change itself is done, so a window destroyed by its handler still counts as success.
  if (!(w = FromHandle(h))) return TRUE;

  // Activation of top-levels.
  if (top) {
    // Showing activates a top-level, and so does raising a visible one that is not active, unless
    // the flags or WS_EX_NOACTIVATE forbid it. Sending it to the bottom does not.
    if ((flags & SWP_SHOWWINDOW) && !(flags & SWP_NOACTIVATE) && !(w->exStyle & WS_EX_NOACTIVATE))
      ActivateWindow(w, WA_ACTIVE, true);
    else if (!(flags & SWP_NOACTIVATE) && !(flags & SWP_NOZORDER) && (w->style & WS_VISIBLE) &&
             after != HWND_BOTTOM && g_active != h && !(w->exStyle & WS_EX_NOACTIVATE))
      ActivateWindow(w, WA_ACTIVE, true);
  }
  if (flags & SWP_HIDEWINDOW) {
    Wnd* f = FromHandle(g_focus);
    // Focus may not stay in a hidden child or anything inside it, so it goes to the parent.
    if (f && (f == w || IsChild(h, g_focus)) && !top) SetFocus(w->parent && w->parent != g_desktop ? w->parent->hwnd : nullptr);
    if (top && g_active == h) {
      // Activate the owner or the next visible top-level.
      Wnd* next = w->owner && (w->owner->style & WS_VISIBLE) && !(w->owner->style & WS_DISABLED) ? w->owner : nullptr;
      if (!next)
        for (Wnd* c : g_desktop->children)
          if (c != w && (c->style & WS_VISIBLE) && !(c->exStyle & WS_EX_NOACTIVATE) && !(c->style & WS_DISABLED) &&
              (c->style & WS_CAPTION)) {
            next = c;
            break;
          }
      ActivateWindow(next, WA_ACTIVE, true);
    }
  }
  return TRUE;
}

BOOL MoveWindow(HWND h, int x, int y, int cx, int cy, BOOL repaint) {
  return SetWindowPos(h, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND h) { return SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// ---- ShowWindow and placement -------------------------------------------------------------------------------
namespace {

RECT MaximizedRect(Wnd* w) {
  // A maximised child fills its parent with its client area and the frame hangs outside. In a
  // parent of 400 by 300, with a frame of 4 and a caption of 19, the rectangle is -4, -23, 404,
  // 304.
  if (!IsTopLevel(w)) {
    Wnd* p = w->parent;
    RECT c{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
    // The frame lies outside the parent's client area, as with the original's maximised children.
    RECT probe{0, 0, 1000, 1000};
    RECT in = DefaultClientRect(w, probe);
    return {c.left - in.left, c.top - in.top, c.right + (1000 - in.right), c.bottom + (1000 - in.bottom)};
  }
  // A window with a caption stops at the work area; one without (a full-screen show) covers
  // the whole screen, the strips that application bars reserve included.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if ((w->style & WS_CAPTION) != 0) SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  int fx = 0, fy = 0;
  if (w->style & WS_THICKFRAME) {
    fx = GetSystemMetrics(SM_CXSIZEFRAME);
    fy = GetSystemMetrics(SM_CYSIZEFRAME);
  } else if (w->style & (WS_DLGFRAME | WS_BORDER)) {
    fx = FrameThickness(w->style, 0, false);
    fy = FrameThickness(w->style, 0, true);
  }
  MINMAXINFO mmi{};
  // The frame is pushed past the edges of the area: a work area of 1280 by 994 with a frame of 4
  // gives 1288 by 1002 at -4, -4. These are only proposals, which the window may change in
  // WM_GETMINMAXINFO.
  mmi.ptMaxSize = {work.right - work.left + 2 * fx, work.bottom - work.top + 2 * fy};
  mmi.ptMaxPosition = {work.left - fx, work.top - fy};
  mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  SendMessageA(w->hwnd, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
  return {mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
          mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
}

// A minimised top-level is parked far off the screen, a minimised child in the bottom left corner
// of its parent's client area.
RECT MinimizedRect(Wnd* w) {
  int cx = GetSystemMetrics(SM_CXMINIMIZED), cy = GetSystemMetrics(SM_CYMINIMIZED);
  if (IsTopLevel(w)) return {-32000, -32000, -32000 + cx, -32000 + cy};
  Wnd* p = w->parent;
  int ph = p->client.bottom - p->client.top;
  return {0, ph - cy, cx, ph};
}

}  // namespace

// Turns a show command into a state change, a target rectangle and SetWindowPos flags. The result
// tells whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND h, int cmd) {
  Wnd* w = FromHandle(h);
  if (!w || w == g_desktop) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  bool child = (w->style & WS_CHILD) != 0;
  UINT swp = SWP_NOZORDER | SWP_NOSIZE | SWP_NOMOVE;
  bool show = true;
  bool changeState = false;
  RECT target{};
  DWORD newState = w->style & (WS_MINIMIZE | WS_MAXIMIZE);
  bool activate = !child;
  switch (cmd) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      show = false;
      activate = false;
      break;
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
    case SW_MINIMIZE:
      activate = false;
      [[fallthrough]];
    case SW_SHOWMINIMIZED:
      if (!(w->style & WS_MINIMIZE)) {
        changeState = true;
        newState = WS_MINIMIZE;
        // Remembers that the window was maximised, so that SW_RESTORE leads back there instead of
        // to the normal size.
        w->restoreToMax = (w->style & WS_MAXIMIZE) != 0;
      }
      break;
    case SW_SHOWMAXIMIZED:
      if (!(w->style & WS_MAXIMIZE)) {
        changeState = true;
        newState = WS_MAXIMIZE;
      }
      break;
    case SW_SHOWNA:
      activate = false;
      break;
    case SW_SHOW:
      break;
    case SW_SHOWNOACTIVATE:
      activate = false;
      [[fallthrough]];
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    case SW_RESTORE:
      if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
        changeState = true;
        // Only SW_RESTORE returns a minimised window to the maximised state. SW_SHOWNORMAL and the
        // others go straight to the normal rectangle.
        newState = (w->style & WS_MINIMIZE) && w->restoreToMax && cmd == SW_RESTORE ? WS_MAXIMIZE : 0;
      }
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
  if (changeState) {
    // The hook can refuse a state change; nothing has been altered at this point.
    if (HasHooks(WH_CBT) && CallHooks(WH_CBT, HCBT_MINMAX, (WPARAM)h, cmd)) return wasVisible;
    if (!(w = FromHandle(h))) return FALSE;
    // The normal rectangle is saved only when leaving the normal state. Going from maximised to
    // minimised must not replace it with the maximised one.
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normalRect = w->rect;
    if (w->style & WS_MINIMIZE) w->minPos = {w->rect.left, w->rect.top};
    // The style has to change before the target is computed: MaximizedRect measures the frame from
    // it, and with WS_MINIMIZE still set the client area would come out empty.
    w->style = (w->style & ~(DWORD)(WS_MINIMIZE | WS_MAXIMIZE)) | newState;
    if (newState == WS_MAXIMIZE)
      target = MaximizedRect(w);
    else if (newState == WS_MINIMIZE)
      target = MinimizedRect(w);
    else
      target = w->normalRect;
    if (!(w = FromHandle(h))) return FALSE;
    // Moving and sizing are now wanted, so SWP_NOMOVE and SWP_NOSIZE go, and the frame is worked
    // out again because the state affects it.
    swp = SWP_NOZORDER | SWP_FRAMECHANGED;
    if (newState == WS_MINIMIZE && g_active == h) {
      // A minimised window gives up activation and focus.
      swp |= SWP_NOACTIVATE;
    }
  }
  // WM_SHOWWINDOW marks a real change of visibility and is sent before it takes place.
  if (show != wasVisible) {
    SendMessageA(h, WM_SHOWWINDOW, show, 0);
    if (!(w = FromHandle(h))) return wasVisible;
  }
  if (show && !wasVisible) swp |= SWP_SHOWWINDOW;
  if (!show) swp |= SWP_HIDEWINDOW;
  if (!activate || child) swp |= SWP_NOACTIVATE;
  if (activate && show && !child && !(swp & SWP_NOACTIVATE) && wasVisible) swp &= ~(UINT)SWP_NOZORDER;
  if (changeState) {
    const SIZE sizeBefore{w->client.right - w->client.left, w->client.bottom - w->client.top};
    SetWindowPos(h, HWND_TOP, target.left, target.top, target.right - target.left, target.bottom - target.top, swp);
    // A window minimised, maximised or restored hears of its new state even when its client
    // size stays the same (a child that already fills its parent is maximised).
    if ((w = FromHandle(h)) != nullptr && sizeBefore.cx == w->client.right - w->client.left &&
        sizeBefore.cy == w->client.bottom - w->client.top) {
      WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
      SendMessageA(h, WM_SIZE, kind, MAKELPARAM(sizeBefore.cx, sizeBefore.cy));
    }
  } else if (swp & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, swp);
  else if (activate && !child && !(swp & SWP_NOACTIVATE) && (w->style & WS_VISIBLE))
    ActivateWindow(w, WA_ACTIVE, true);
  if (!(w = FromHandle(h))) return wasVisible;
  if (changeState && newState == WS_MINIMIZE && g_active == h) {
    Wnd* next = nullptr;
    // A minimised window gives activation to the highest visible top-level that is not minimised
    // and accepts activation.
    for (Wnd* c : g_desktop->children)
      if (c != w && (c->style & WS_VISIBLE) && !(c->style & WS_MINIMIZE) && !(c->exStyle & WS_EX_NOACTIVATE) &&
          (c->style & WS_CAPTION)) {
        next = c;
        break;
      }
    ActivateWindow(next, WA_ACTIVE, true);
    // If no other window took over, at least the focus leaves the minimised one.
    if (g_active == h) SetFocus(nullptr);
  }
  if (changeState && !child && FromHandle(h) && (w->style & WS_VISIBLE) && (swp & SWP_NOACTIVATE) == 0 && activate)
    ActivateWindow(w, WA_ACTIVE, true);
  return wasVisible;
}

BOOL ShowWindowAsync(HWND h, int cmd) { return ShowWindow(h, cmd); }
BOOL CloseWindow(HWND h) { return ShowWindow(h, SW_MINIMIZE), TRUE; }
BOOL OpenIcon(HWND h) { return ShowWindow(h, SW_RESTORE), TRUE; }

// Hides or shows the popups the window owns directly. Each one hidden here is marked with a
// property, so that showing brings back only those and leaves alone the ones that were hidden
// already.
BOOL ShowOwnedPopups(HWND h, BOOL show) {
  Wnd* w = FromHandle(h);
  if (!w) return FALSE;
  for (Wnd* o : std::vector<Wnd*>(g_desktop->children))
    if (o->owner == w && (o->style & WS_POPUP)) {
      if (!show && (o->style & WS_VISIBLE)) {
        o->props["__HIDDENPOPUP"] = (HANDLE)1;
        ShowWindow(o->hwnd, SW_HIDE);
      } else if (show && o->props.count("__HIDDENPOPUP")) {
        o->props.erase("__HIDDENPOPUP");
        ShowWindow(o->hwnd, SW_SHOWNA);
      }
    }
  return TRUE;
}

BOOL GetWindowPlacement(HWND h, WINDOWPLACEMENT* wp) {
  Wnd* w = FromHandle(h);
  if (!w || !wp) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  wp->length = sizeof(WINDOWPLACEMENT);
  wp->flags = w->restoreToMax && (w->style & WS_MINIMIZE) ? WPF_RESTORETOMAXIMIZED : 0;
  wp->showCmd = (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  wp->ptMinPosition = w->minPos;
  wp->ptMaxPosition = w->maxPos;
  // While minimised or maximised the current rectangle is not the one to restore to, so the saved
  // one is reported.
  wp->rcNormalPosition = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->normalRect : w->rect;
  return TRUE;
}

namespace {
// The farthest a window's edge may be placed from the screen's origin (the window system's own
// coordinates are 16 bits).
constexpr LONG kPlacementLimit = 32767;
}  // namespace

// Applies a stored placement: first the normal rectangle, then the show command. A structure whose
// length does not match is refused.
BOOL SetWindowPlacement(HWND h, const WINDOWPLACEMENT* wp) {
  Wnd* w = FromHandle(h);
  if (!w || !wp || wp->length != sizeof(WINDOWPLACEMENT)) {
    SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  RECT r = wp->rcNormalPosition;
  // Edges given in the wrong order are swapped, so width and height cannot be negative.
  if (r.right < r.left) std::swap(r.left, r.right);
  if (r.bottom < r.top) std::swap(r.top, r.bottom);
  // Stored placements may hold any values: the edges are kept within reach of every screen, so
  // that sizes and the sums of positions stay far inside an int.
  for (LONG* pEdge : {&r.left, &r.top, &r.right, &r.bottom})
    *pEdge = std::clamp<LONG>(*pEdge, -kPlacementLimit, kPlacementLimit);
  w->minPos = wp->ptMinPosition;
  w->maxPos = wp->ptMaxPosition;
  bool minmax = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0;
  // A minimised or maximised window stays where it is, and only the rectangle it will return to
  // changes. Otherwise the window moves there now.
  if (minmax)
    w->normalRect = r;
  else
    SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (!(w = FromHandle(h))) return FALSE;
  // Stored again because the code run by SetWindowPos may have changed the saved rectangle.
  w->normalRect = r;
  UINT cmd = wp->showCmd;
  if (cmd == SW_SHOWMINIMIZED || cmd == SW_MINIMIZE || cmd == SW_SHOWMINNOACTIVE)
    w->restoreToMax = (wp->flags & WPF_RESTORETOMAXIMIZED) != 0;
  if (cmd == SW_HIDE) {
    ShowWindow(h, SW_HIDE);
  } else if (cmd == SW_SHOWMAXIMIZED || cmd == SW_SHOWMINIMIZED || cmd == SW_MINIMIZE ||
             cmd == SW_SHOWMINNOACTIVE) {
    ShowWindow(h, (int)cmd);
  } else if (minmax || (w->style & WS_VISIBLE) || cmd != SW_SHOWNORMAL) {
    ShowWindow(h, (int)(cmd == SW_SHOWNORMAL && minmax ? SW_RESTORE : cmd));
  } else {
    ShowWindow(h, (int)cmd);
  }
  return TRUE;
}

// ---- Deferred positioning -------------------------------------------------------------------------------------
namespace {
// One batch of position changes between BeginDeferWindowPos and EndDeferWindowPos.
struct DeferInfo {
  DWORD magic = 0x50575744;  // "DWWP"
  std::vector<WINDOWPOS> items;
};
std::vector<DeferInfo*> g_defers;
// The handle is the batch's own address, but it is compared with the live batches before it is
// used. One that was ended or abandoned gives null instead of a read of freed memory.
DeferInfo* LookupDefer(HDWP h) {
  for (DeferInfo* d : g_defers)
    if (d == h) return d;
  return nullptr;
}
}  // namespace

HDWP BeginDeferWindowPos(int n) {
  if (n < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  DeferInfo* d = new DeferInfo;
  // n only reserves room; the batch may grow beyond it.
  d->items.reserve((size_t)n);
  g_defers.push_back(d);
  return d;
}
HDWP DeferWindowPos(HDWP hd, HWND h, HWND after, int x, int y, int cx, int cy, UINT flags) {
  DeferInfo* d = LookupDefer(hd);
  if (!d) return nullptr;
  if (!FromHandle(h)) {
    // The whole batch is abandoned, as the original does.
    g_defers.erase(std::find(g_defers.begin(), g_defers.end(), d));
    delete d;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  for (auto& it : d->items)
    if (it.hwnd == h) {
      // A second entry for the same window merges into the first.
      if (!(flags & SWP_NOMOVE)) it.x = x, it.y = y, it.flags &= ~(UINT)SWP_NOMOVE;
      // Each part is taken over only if the new call really sets it. An entry that first only
      // moves and then gets a size becomes one that does both.
      if (!(flags & SWP_NOSIZE)) it.cx = cx, it.cy = cy, it.flags &= ~(UINT)SWP_NOSIZE;
      if (!(flags & SWP_NOZORDER)) it.hwndInsertAfter = after, it.flags &= ~(UINT)SWP_NOZORDER;
      it.flags |= flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED | SWP_NOREDRAW);
      return hd;
    }
  d->items.push_back({h, after, x, y, cx, cy, flags});
  return hd;
}
BOOL EndDeferWindowPos(HDWP hd) {
  DeferInfo* d = LookupDefer(hd);
  if (!d) return FALSE;
  // The batch leaves the list and is freed before anything is applied, because SetWindowPos runs
  // window code that may begin, extend or end batches. The entries live on in the local vector.
  g_defers.erase(std::find(g_defers.begin(), g_defers.end(), d));
  std::vector<WINDOWPOS> items = std::move(d->items);
  delete d;
  BOOL ok = TRUE;
  // Windows destroyed since they were added are skipped and do not count as failures. One refused
  // change does not stop the rest.
  for (auto& it : items)
    if (FromHandle(it.hwnd) && !SetWindowPos(it.hwnd, it.hwndInsertAfter, it.x, it.y, it.cx, it.cy, it.flags)) ok = FALSE;
  return ok;
}

// ---- Regions and layered windows ---------------------------------------------------------------------------------
int SetWindowRgn(HWND h, HRGN rgn, BOOL redraw) {
  Wnd* w = FromHandle(h);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (rgn) {
    gdi::RegionObj* r = gdi::LookupRegion(rgn);
    if (!r) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    // The region is copied and the caller's handle deleted, so the caller must not use it after
    // success. When the call fails the handle remains the caller's.
    w->windowRgn = std::make_unique<gdi::Region>(r->rgn);
    DeleteObject(rgn);  // the system owns it now
  } else {
    w->windowRgn.reset();
  }
  if (IsTopLevel(w)) {
    MarkScreenDirty(ScreenWindowRect(w));
    if (g_backend) g_backend->TopLevelShapeChanged(h);
  } else if (redraw && w->parent) {
    // The window's rectangle is the same but its shape is not, so the parent has to repaint all of
    // it and not just the difference.
    ExposeParentArea(w, w->rect, true);
  }
  if (redraw) RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
  return 1;
}

int GetWindowRgn(HWND h, HRGN rgn) {
  Wnd* w = FromHandle(h);
  gdi::RegionObj* r = gdi::LookupRegion(rgn);
  // The caller supplies an existing region, which is overwritten with a copy. A window without a
  // region of its own gives ERROR.
  if (!w || !r || !w->windowRgn) return ERROR;
  r->rgn = *w->windowRgn;
  return r->rgn.Kind();
}

BOOL SetLayeredWindowAttributes(HWND h, COLORREF key, BYTE alpha, DWORD flags) {
  Wnd* w = FromHandle(h);
  // The window needs WS_EX_LAYERED first; the attributes are not accepted in advance.
  if (!w || !(w->exStyle & WS_EX_LAYERED)) {
    SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Only the three colour bytes are kept, so that the top byte cannot spoil a comparison with
  // pixels.
  w->colorKey = key & 0xFFFFFF;
  w->alpha = alpha;
  w->layeredFlags = flags & (LWA_ALPHA | LWA_COLORKEY);
  w->layeredSet = true;
  if (IsTopLevel(w)) {
    MarkScreenDirty(ScreenWindowRect(w));
    if (g_backend) g_backend->TopLevelShapeChanged(h);
  }
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND h, COLORREF* key, BYTE* alpha, DWORD* flags) {
  Wnd* w = FromHandle(h);
  if (!w || !(w->exStyle & WS_EX_LAYERED) || !w->layeredSet) return FALSE;
  if (key) *key = w->colorKey;
  if (alpha) *alpha = w->alpha;
  if (flags) *flags = w->layeredFlags;
  return TRUE;
}

namespace win {
// Gives the values in effect, where GetLayeredWindowAttributes fails if none were set: such a
// window reports an alpha of 255 and no flags. False means only that the window does not exist.
bool GetLayeredAttributes(HWND h, COLORREF* key, BYTE* alpha, DWORD* flags) {
  Wnd* w = FromHandle(h);
  if (!w) return false;
  bool on = (w->exStyle & WS_EX_LAYERED) && w->layeredSet;
  if (key) *key = w->colorKey;
  if (alpha) *alpha = on ? w->alpha : 255;
  if (flags) *flags = on ? w->layeredFlags : 0;
  return true;
}
cairo_surface_t* TopLevelSurface(HWND h) {
  Wnd* w = FromHandle(h);
  if (!w || !IsTopLevel(w)) return nullptr;
  // Resizes put off while the window was hidden are carried out now, so the caller gets a surface
  // of the current size.
  if (w->surfaceStale) EnsureSurface(w);
  return w->surface;
}
// Lists the visible top-levels from the bottom up, the reverse of the child list, so that drawing
// them in this order leaves the top-most on top.
std::vector<HWND> TopLevelsInZOrder() {
  std::vector<HWND> v;
  Wnd* d = Desktop();
  for (auto it = d->children.rbegin(); it != d->children.rend(); ++it)
    if ((*it)->style & WS_VISIBLE) v.push_back((*it)->hwnd);
  return v;
}
}  // namespace win

BOOL FlashWindow(HWND h, BOOL) { return FromHandle(h) && h == g_active; }
UINT ArrangeIconicWindows(HWND) { return 0; }

// ---- Monitors -------------------------------------------------------------------------------------------------------
namespace {
const HMONITOR kPrimary = (HMONITOR)(uintptr_t)0x4D4F4E31;
RECT ScreenRect() {
  SIZE s = CurrentBackend()->ScreenSize();
  return {0, 0, s.cx, s.cy};
}
bool Intersects(const RECT& a, const RECT& b) {
  // Right and bottom edges are exclusive: rectangles that only touch, such as 0 to 100 and 100 to
  // 200, do not intersect.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
}  // namespace

HMONITOR MonitorFromPoint(POINT pt, DWORD flags) {
  RECT s = ScreenRect();
  if (pt.x >= s.left && pt.x < s.right && pt.y >= s.top && pt.y < s.bottom) return kPrimary;
  // With a single monitor the nearest and the primary one are the same, so only
  // MONITOR_DEFAULTTONULL can give null.
  return flags == MONITOR_DEFAULTTONULL ? nullptr : kPrimary;
}
HMONITOR MonitorFromRect(LPCRECT rc, DWORD flags) {
  if (!rc) return nullptr;
  RECT s = ScreenRect();
  if (Intersects(*rc, s)) return kPrimary;
  return flags == MONITOR_DEFAULTTONULL ? nullptr : kPrimary;
}
HMONITOR MonitorFromWindow(HWND h, DWORD flags) {
  Wnd* w = FromHandle(h);
  if (!w) return flags == MONITOR_DEFAULTTONULL ? nullptr : kPrimary;
  if (w->style & WS_MINIMIZE) return kPrimary;  // minimised windows belong to where they were
  RECT r = ScreenWindowRect(w);
  return MonitorFromRect(&r, flags);
}
BOOL GetMonitorInfoA(HMONITOR m, LPMONITORINFO mi) {
  // The caller's cbSize tells which of the two structures it passed. The device name exists only
  // in the larger one and is written only then.
  if (m != kPrimary || !mi || (mi->cbSize != sizeof(MONITORINFO) && mi->cbSize != sizeof(MONITORINFOEXA))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  mi->rcMonitor = ScreenRect();
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &mi->rcWork, 0);
  mi->dwFlags = MONITORINFOF_PRIMARY;
  if (mi->cbSize == sizeof(MONITORINFOEXA)) strcpy(((MONITORINFOEXA*)mi)->szDevice, "\\\\.\\DISPLAY1");
  return TRUE;
}
// Calls fn at most once, with the screen cut down to the DC's clip box and to the clip rectangle
// where these are given. If nothing is left there is no call and the result is still TRUE;
// otherwise it is what fn returned.
BOOL EnumDisplayMonitors(HDC hdc, LPCRECT clip, MONITORENUMPROC fn, LPARAM data) {
  if (!fn) return FALSE;
  RECT r = ScreenRect();
  if (hdc) {
    RECT box;
    if (GetClipBox(hdc, &box) == ERROR) return FALSE;
    if (!IntersectRect(&r, &r, &box)) return TRUE;
  }
  if (clip && !IntersectRect(&r, &r, clip)) return TRUE;
  return fn(kPrimary, hdc, &r, data);
}
